#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace rh {

class Camera;
class CameraShake;
class Engine;
class GameObject;
class MeshRenderer;
class ParticleEmitter;
class Scenery;

// What the renderer reads of a scene each frame, gathered from the shown objects in scene
// order and kept while the engine's structure stays as it is: walking every object and asking
// it for its components each frame cost more than the meshes out of view. Switches that do not
// change the structure (a component's enabled flag, an emitter's replacesMesh) are read each
// frame.
class DrawIndex {
 public:
  struct Drawn {
    GameObject* object = nullptr;
    // The object's first of each, if any: what it draws.
    const MeshRenderer* mesh = nullptr;
    const Scenery* scenery = nullptr;
    // The object's effects that may stand in for its mesh (a blast's fireball for its ball).
    std::vector<const ParticleEmitter*> standIns;

    // Whether the mesh is to be drawn now: enabled, and no effect stands in for it.
    bool MeshShown() const;
    bool SceneryShown() const;
  };

  // Gathers again when the engine's structure changed since the last call (or it is another
  // engine).
  void Refresh(const Engine& engine);

  const std::vector<Drawn>& drawn() const { return drawn_; }
  const std::vector<const ParticleEmitter*>& emitters() const { return emitters_; }
  // The objects that carry a Canvas, for UiDrawList.
  const std::vector<GameObject*>& canvases() const { return canvases_; }
  // As Camera::Active: the enabled camera of the highest depth, the first of equals.
  const Camera* ActiveCamera() const;
  // The eye's offset of every enabled shake, in the camera's frame.
  glm::vec3 ShakeOffset() const;

 private:
  unsigned long long version_ = 0;
  std::vector<Drawn> drawn_;
  std::vector<const ParticleEmitter*> emitters_;
  std::vector<GameObject*> canvases_;
  std::vector<const Camera*> cameras_;
  std::vector<const CameraShake*> shakes_;
};

}  // namespace rh

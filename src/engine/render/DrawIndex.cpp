/*
 * Caches raw pointers to the components a frame draws from, so the scene is walked only when its
 * structure changes. Refresh fills the lists, and the other methods read them without walking the
 * scene, so it has to run before them. Enabled flags, camera depths and shake offsets are read
 * through the pointers at each call and stay current.
 */
#include "engine/render/DrawIndex.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Scenery.h"
#include "engine/ui/Canvas.h"

namespace rh {

bool DrawIndex::Drawn::MeshShown() const {
  if (!mesh || !mesh->enabled()) return false;
  for (const ParticleEmitter* e : standIns)
    if (e->replacesMesh && e->enabled()) return false;
  return true;
}

bool DrawIndex::Drawn::SceneryShown() const {
  return scenery && scenery->enabled();
}

void DrawIndex::Refresh(const Engine& engine) {
  if (version_ == engine.structureVersion()) return;
  version_ = engine.structureVersion();
  drawn_.clear();
  emitters_.clear();
  canvases_.clear();
  cameras_.clear();
  shakes_.clear();
  engine.ForEachObject([&](GameObject& o) {
    // Hidden objects are not gathered, so showing or hiding one takes effect here only once the
    // version changes.
    if (!o.activeInHierarchy()) return;
    Drawn d;
    d.object = &o;
    const CameraShake* firstShake = nullptr;
    for (const auto& c : o.components()) {
      const Component* component = c.get();
      if (auto* m = dynamic_cast<const MeshRenderer*>(component); m && !d.mesh) d.mesh = m;
      if (auto* s = dynamic_cast<const Scenery*>(component); s && !d.scenery) d.scenery = s;
      if (auto* e = dynamic_cast<const ParticleEmitter*>(component)) {
        d.standIns.push_back(e);
        emitters_.push_back(e);
      }
      if (auto* cam = dynamic_cast<const Camera*>(component)) cameras_.push_back(cam);
      if (auto* shake = dynamic_cast<const CameraShake*>(component); shake && !firstShake)
        firstShake = shake;
    }
    if (firstShake) shakes_.push_back(firstShake);
    if (o.GetComponent<Canvas>()) canvases_.push_back(&o);
    // With no mesh there is nothing to stand in for; the emitters stay listed in emitters_.
    if (!d.mesh) d.standIns.clear();
    if (d.mesh || d.scenery) drawn_.push_back(std::move(d));
  });
}

const Camera* DrawIndex::ActiveCamera() const {
  const Camera* best = nullptr;
  for (const Camera* cam : cameras_)
    if (cam->enabled() && (!best || cam->depth > best->depth)) best = cam;
  return best;
}

// A shake that has run out returns a zero offset, so it can stay listed.
glm::vec3 DrawIndex::ShakeOffset() const {
  glm::vec3 sum(0.0f);
  for (const CameraShake* shake : shakes_)
    if (shake->enabled()) sum += shake->offset();
  return sum;
}

}  // namespace rh

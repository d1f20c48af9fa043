#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace rh {

class Engine;

// A loaded scene: a name and a list of root objects. It is built while not live (no
// lifecycle callbacks) and goes live when it becomes the active scene.
class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  GameObject& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  bool live() const { return live_; }
  // Objects carry a reference to their scene; survivors move to the engine's own list.
  std::unique_ptr<GameObject> Release(GameObject& root);
  void Adopt(std::unique_ptr<GameObject> root);

 private:
  friend class Engine;
  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool live_ = false;
};

}  // namespace rh

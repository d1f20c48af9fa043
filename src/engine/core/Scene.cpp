/*
 * Owns the root objects of a scene and passes them on whole: Release gives up ownership of a root,
 * Adopt takes one over, and the engine is told of each change to the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rh {

Scene::~Scene() = default;

GameObject& Scene::CreateRoot(std::string name) {
  auto o = std::make_unique<GameObject>(engine_, std::move(name));
  o->scene_ = this;
  roots_.push_back(std::move(o));
  engine_.StructureChanged();
  return *roots_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
  // Not a root of this scene, so nothing changes hands.
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  engine_.StructureChanged();
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
  root->AttachTo(this);
  roots_.push_back(std::move(root));
  engine_.StructureChanged();
}

}  // namespace rh

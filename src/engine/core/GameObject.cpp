/*
 * Keeps the object tree and runs component callbacks as objects become shown or hidden. Nothing
 * runs until the object's scene is live; SetActive and AddComponent then call Awake and OnEnable
 * at once and leave Start to the engine's queue. Flags on each component record what has already
 * run, so the two routes can overlap, as when an Awake adds a component, without repeating a
 * callback. Changes to the tree, the components or an active flag are also reported to the engine,
 * which keeps lists built from them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace rh {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool GameObject::live() const {
  return scene_ && scene_->live();
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  engine_.StructureChanged();
  if (!active) {
    // Asked before the flag drops, since activeInHierarchy counts this object's own flag. Under a
    // hidden parent the object was not shown, so no OnDisable is due.
    bool wasShown = activeInHierarchy();
    active_ = false;
    if (wasShown && live()) PropagateHidden();
    return;
  }
  active_ = true;
  if (live() && activeInHierarchy()) PropagateShown();
}

// Awake and OnEnable, object by object, depth first. A callback may switch things off or add
// components and children, so sizes are read afresh and the shown state checked each time.
void GameObject::PropagateShown() {
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy()) return;
    Component& c = *components_[i];
    if (!c.awoken_) {
      // Set before the call, so that switching this object off and on inside Awake does not run
      // Awake a second time.
      c.awoken_ = true;
      c.Awake();
      if (!activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
      c.enableCalled_ = true;
      c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) engine_.QueueStart(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!activeInHierarchy()) return;
    if (children_[i]->active_) children_[i]->PropagateShown();
  }
}

void GameObject::PropagateHidden() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.enableCalled_) {
      // Cleared before the call, so a nested hide from OnDisable does not disable this component
      // twice.
      c.enableCalled_ = false;
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->PropagateHidden();
}

GameObject& GameObject::CreateChild(std::string name) {
  return CreateChild(std::move(name), children_.size());
}

GameObject& GameObject::CreateChild(std::string name, size_t index) {
  auto child = std::make_unique<GameObject>(engine_, std::move(name));
  child->parent_ = this;
  child->transform_.parent_ = &transform_;
  child->scene_ = scene_;
  GameObject& made = *child;
  // The index is clamped to the end: with 3 children, 10 inserts at 3.
  children_.insert(
      children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
      std::move(child));
  engine_.StructureChanged();
  return made;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name: for "A/B", a first A without a B is passed over and the next A is
    // tried.
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and class info are in place before Awake can use them; typeid on the reference yields
  // the derived class.
  c.owner_ = this;
  c.info_ = Registry::Get().Of(typeid(c));
  components_.push_back(std::move(component));
  engine_.StructureChanged();
  if (live() && activeInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && activeInHierarchy() && !c.enableCalled_) {
      c.enableCalled_ = true;
      c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) engine_.QueueStart(c);
  }
  return c;
}

Component* GameObject::GetComponentByClass(std::string_view className) const {
  for (auto& c : components_)
    if (c->info_ && c->info_->name == className) return c.get();
  return nullptr;
}

void GameObject::AttachTo(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->AttachTo(scene);
}

}  // namespace rh

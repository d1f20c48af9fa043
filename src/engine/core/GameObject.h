#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace rh {

class Engine;
class Scene;

// A node of the scene tree: name, tag, own active flag, transform, components, children.
// It is shown when it and every parent are active. Owned by its parent, or by its scene when
// it is a root.
class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Switching on runs Awake (first time) and OnEnable of every component that becomes shown,
  // inside this call; switching off runs OnDisable of those that stop being shown.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Creates a child object (active). Its lifecycle runs as soon as it carries components and
  // is shown in a live scene.
  GameObject& CreateChild(std::string name);
  // The same, placed at `index` among the children (past the end: last). Children are drawn,
  // and so cover one another, in their order.
  GameObject& CreateChild(std::string name, size_t index);
  // A direct or deeper child by name or "A/B" path, shown or not.
  GameObject* FindChild(std::string_view path) const;
  // Full path from the root, "Root/Child/Leaf", for messages.
  std::string path() const;

  // Adds a component; in a live scene on a shown object, Awake and OnEnable run at once and
  // Start before its first Update.
  Component& AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  Component* GetComponentByClass(std::string_view className) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return engine_; }
  Scene* scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }
  std::weak_ptr<const int> lifeToken() const { return life_; }
  // In the active scene (or among the survivors), as opposed to a scene still being built.
  bool live() const;

 private:
  friend class Engine;
  friend class Scene;

  void AttachTo(Scene* scene);
  // Lifecycle propagation over the shown part of the subtree.
  void PropagateShown();
  void PropagateHidden();

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyPending_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_ = NewLifeToken();
};

}  // namespace rh

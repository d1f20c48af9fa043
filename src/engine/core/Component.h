#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace rh {

class ClassInfo;
class Engine;
class GameObject;
class Transform;
class Routine;

// Base of every component. The engine calls the hooks in this order: Awake (once, when the
// object is first shown), OnEnable, Start (once, before the first Update), then Update every
// frame and FixedUpdate every fixed step; OnDisable when it stops being shown or is disabled;
// OnDestroy when it goes.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions note that the class has none of its own, so the engine stops calling them.
  virtual void Update() { noUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerStay(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(GameObject& /*other*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Calls the method registered under `method` after `seconds` of scaled time; never in the
  // frame that asked. Unknown names write one log line and do nothing.
  void Invoke(std::string_view method, double seconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  // Runs a waiting routine until its first wait, then resumes it as its waits end.
  void StartRoutine(Routine routine);

  // The class description this component was registered with (null for unregistered test
  // classes).
  const ClassInfo* classInfo() const { return info_; }
  std::string className() const;
  std::weak_ptr<const int> lifeToken() const { return life_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  const ClassInfo* info_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool noUpdate_ = false;
  bool noFixedUpdate_ = false;
  LifeToken life_ = NewLifeToken();
};

}  // namespace rh

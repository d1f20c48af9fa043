#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"

namespace rh {

class TweenRunner;
class PhysicsWorld;

// Builds a scene's objects into a fresh, not yet live scene. Returns false with a message
// when the scene cannot be built; the current scene then stays.
using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;

// The engine: the frame loop, the active scene and the objects that survive loads, the
// clock, the delayed-call queue, tweens, physics, the random generator and saved progress.
class Engine {
 public:
  explicit Engine(std::unique_ptr<Store> store = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame, the phases in order.
  void Frame(double unscaledDelta);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Store& prefs();
  TweenRunner& tweens();
  PhysicsWorld& physics();
  bool hasPhysics() const { return physics_ != nullptr; }

  // Scenes.
  void AddScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Replaces the active scene at the end of this frame. The first request of a frame wins;
  // an unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  // Replaces the active scene now; for application start and tests.
  bool LoadSceneNow(const std::string& name);
  // Why the latest scene whose file failed to build did not load (as logged); empty while none
  // has. Hosts stop on it: the game cannot go on without the scene. (An unknown name only logs.)
  const std::string& loadFailure() const { return loadFailure_; }
  Scene* activeScene() const { return active_.get(); }
  std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);

  // Objects.
  GameObject& CreateObject(std::string name);
  // Removes the object and its subtree at the end of the frame (after `delay` scaled seconds).
  void Destroy(GameObject& object, double delay = 0.0);
  // Shown objects only; "A/B" paths start from a root. Survivors are searched first.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // Every object in scene order (survivors first), depth first, shown or not.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  // The first component of class T in that order, shown or not; null when there is none.
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    ForEachObject([&found](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
    });
    return found;
  }

  // Hooks of the hosting application: input (phase 1) and drawing (phase 7).
  void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
  // Runs once in the input phase of the next frame (the scenario runner's actions).
  void QueueInput(std::function<void()> action) { inputQueue_.push_back(std::move(action)); }
  // A screen that takes the player's presses before its UI sees them (an opening that any
  // press hurries): `take` says whether it takes this one, and is asked while `owner` lives.
  void AddPressTaker(Component& owner, std::function<bool()> take);
  // For the front ends, at every pointer press, key down and pad button down: true when a
  // taker took it, and then nothing else may act on it.
  bool OfferPress();

  // Event trace for the scenario runner: "scene Menu", "timescale 0", ...
  using TraceSink = std::function<void(std::string_view event)>;
  void SetTraceSink(TraceSink sink) { trace_ = std::move(sink); }
  void Trace(std::string_view event) const {
    if (trace_) trace_(event);
  }

  // Internal, used by components and objects.
  void QueueStart(Component& c);
  void ComponentDestroyed(Component& c);
  // Any change to which objects or components exist or are switched on; the shown-component
  // list is then rebuilt before the next phase that needs it.
  void StructureChanged() { structureVersion_ = NextVersion(); }
  // Changes with every change of structure, and differs from every other engine's, so that
  // what is kept for one scene is never taken for another's.
  unsigned long long structureVersion() const { return structureVersion_; }
  long long AdoptRoutine(Routine::Handle h, Component& owner);
  void ScheduleRoutineResume(long long id, double seconds);

 private:
  void RunInput();
  void RunPendingStarts();
  void RunFixedSteps();
  void RunUpdates();
  void FlushDestroys();
  void ApplySceneLoad();
  void Render();

  void SwapScene(std::unique_ptr<Scene> next);
  void TearDown(GameObject& object);
  void ResumeRoutine(long long id);
  enum class Pass { kUpdate, kFixedUpdate };
  void CollectComponents(Pass pass, std::vector<Component*>& out);
  void RunPass(Pass pass, std::vector<Component*>& comps);

  Time time_;
  Random random_;
  Scheduler scheduler_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;

  std::map<std::string, SceneBuilder> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::string loadFailure_;

  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroys_;
  std::vector<std::function<void()>> inputQueue_;
  std::function<void()> inputHook_;
  struct PressTaker {
    Ref<Component> owner;
    std::function<bool()> take;
  };
  std::vector<PressTaker> pressTakers_;
  std::function<void()> renderHook_;
  TraceSink trace_;
  double fixedAccumulator_ = 0.0;
  // The shown components with an Update / a FixedUpdate of their own, in tree order, kept
  // between phases while nothing changes; walking the tree every fixed step dominated a
  // headless level.
  std::vector<Component*> updates_;
  std::vector<Component*> fixedUpdates_;
  static unsigned long long NextVersion();
  unsigned long long structureVersion_ = NextVersion();
  unsigned long long shownVersion_ = 0;

  struct RoutineRecord {
    Routine::Handle handle;
    Ref<Component> owner;
    const Component* ownerKey;
  };
  std::map<long long, RoutineRecord> routines_;
  long long nextRoutine_ = 1;
};

}  // namespace rh

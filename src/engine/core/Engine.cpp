#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenRunner.h"

namespace rh {

unsigned long long Engine::NextVersion() {
  static std::atomic<unsigned long long> last{0};
  return ++last;
}

Engine::Engine(std::unique_ptr<Store> store)
    : store_(std::move(store)),
      tweens_(std::make_unique<TweenRunner>()),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
  persistent_->live_ = true;
  time_.OnScaleChange([this](double scale) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "timescale %g", scale);
    Trace(buf);
  });
}

Engine::~Engine() {
  // Every component hears OnDisable and OnDestroy, as on a scene change, so that nothing it
  // registered elsewhere (an instance pointer, a subscription) outlives it.
  if (active_)
    for (size_t i = 0; i < active_->roots_.size(); ++i) TearDown(*active_->roots_[i]);
  for (size_t i = 0; i < persistent_->roots_.size(); ++i) TearDown(*persistent_->roots_[i]);
  // Routines not owned by a component; end those before the objects go.
  for (auto& [id, r] : routines_) r.handle.destroy();
  routines_.clear();
  active_.reset();
  persistent_.reset();
  physics_.reset();
}

Store& Engine::prefs() {
  if (!store_) store_ = std::make_unique<Store>();
  return *store_;
}

TweenRunner& Engine::tweens() {
  return *tweens_;
}

PhysicsWorld& Engine::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
  return *physics_;
}

void Engine::Frame(double unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  RunInput();                                           // (1) input and UI events
  RunPendingStarts();                                   // (2) Start before first Update
  RunFixedSteps();                                      // (3) FixedUpdate, physics, contacts
  RunUpdates();                                         // (4) Update
  scheduler_.RunDue(time_.time(), time_.frameCount());  // (5) delayed calls and routines
  tweens_->Update(time_.deltaTime());                   // (6) tweens
  Render();                                             // (7) draw
  FlushDestroys();                                      // (8) destroys
  ApplySceneLoad();                                     // (9) a requested scene load
}

void Engine::RunInput() {
  if (inputHook_) inputHook_();
  auto actions = std::move(inputQueue_);
  inputQueue_.clear();
  for (auto& a : actions) a();
}

void Engine::AddPressTaker(Component& owner, std::function<bool()> take) {
  pressTakers_.push_back({Ref<Component>(&owner), std::move(take)});
}

bool Engine::OfferPress() {
  std::erase_if(pressTakers_, [](const PressTaker& t) { return !t.owner; });
  // Every taker hears the press, so that each component of a screen can end its own opening; a
  // taker may add another while it is asked.
  auto takers = pressTakers_;
  bool taken = false;
  for (const PressTaker& t : takers)
    if (t.owner && t.take()) taken = true;
  return taken;
}

void Engine::QueueStart(Component& c) {
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void Engine::RunPendingStarts() {
  // A Start may enable further components; they start in this same phase.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // Switched off since it was queued: it is queued again when it is shown.
      if (c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

namespace {
// Components under a switched-off object are never enabled, so whole switched-off subtrees (a
// level's content while another level plays) are skipped rather than walked every phase.
void CollectShown(const GameObject& o, std::vector<Component*>& out) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) out.push_back(c.get());
  for (size_t i = 0; i < o.children().size(); ++i) CollectShown(*o.children()[i], out);
}
}  // namespace

// A copy of the cached list, so callbacks that change the tree do not disturb the pass.
void Engine::CollectComponents(Pass pass, std::vector<Component*>& out) {
  if (shownVersion_ != structureVersion_) {
    std::vector<Component*> shown;
    for (size_t i = 0; i < persistent_->roots_.size(); ++i)
      CollectShown(*persistent_->roots_[i], shown);
    if (active_)
      for (size_t i = 0; i < active_->roots_.size(); ++i) CollectShown(*active_->roots_[i], shown);
    updates_.clear();
    fixedUpdates_.clear();
    for (Component* c : shown) {
      if (!c->noUpdate_) updates_.push_back(c);
      if (!c->noFixedUpdate_) fixedUpdates_.push_back(c);
    }
    shownVersion_ = structureVersion_;
  }
  const auto& list = pass == Pass::kUpdate ? updates_ : fixedUpdates_;
  out.assign(list.begin(), list.end());
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime();
  // A long frame (a stall, a debugger) must not snowball into ever longer frames.
  fixedAccumulator_ = std::min(fixedAccumulator_, 10 * Time::kFixedDeltaTime);
  std::vector<Component*> comps;
  while (fixedAccumulator_ + Time::kEpsilon >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    RunPass(Pass::kFixedUpdate, comps);
    if (physics_) {
      physics_->Step(Time::kFixedDeltaTime);
      physics_->DispatchContacts();
    }
  }
}

void Engine::RunUpdates() {
  // Objects are only removed at the end of the frame, so the snapshot stays valid; components
  // added during Update wait for their Start next frame.
  std::vector<Component*> comps;
  RunPass(Pass::kUpdate, comps);
}

void Engine::RunPass(Pass pass, std::vector<Component*>& comps) {
  CollectComponents(pass, comps);
  bool fixed = pass == Pass::kFixedUpdate;
  bool dropped = false;
  for (Component* c : comps) {
    if (!c->started_ || !c->enableCalled_) continue;
    if (fixed) {
      c->FixedUpdate();
      dropped |= c->noFixedUpdate_;
    } else {
      c->Update();
      dropped |= c->noUpdate_;
    }
  }
  // A base hook just ran for the first time: leave that component out from now on.
  if (dropped) StructureChanged();
}

void Engine::Render() {
  if (renderHook_) renderHook_();
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (size_t i = 0; i < persistent_->roots_.size(); ++i) walk(*persistent_->roots_[i]);
  if (active_)
    for (size_t i = 0; i < active_->roots_.size(); ++i) walk(*active_->roots_[i]);
}

GameObject& Engine::CreateObject(std::string name) {
  if (!active_) {
    // Before any scene: an empty one, so objects always belong to a scene.
    active_ = std::make_unique<Scene>(*this, "");
    active_->live_ = true;
  }
  return active_->CreateRoot(std::move(name));
}

void Engine::Destroy(GameObject& object, double delay) {
  if (delay > 0.0) {
    Ref<GameObject> target(&object);
    scheduler_.Schedule(nullptr, "", time_.time() + delay, time_.frameCount(), [this, target] {
      if (GameObject* o = target.get()) Destroy(*o, 0.0);
    });
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroys_.push_back(&object);
}

namespace {
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name) {
  for (auto& r : roots) {
    if (!r->activeSelf()) continue;
    if (r->name() == name) return r.get();
    if (GameObject* found = FindIn(r->children(), name)) return found;
  }
  return nullptr;
}

GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots) {
    if (!r->activeSelf() || r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* found = FindPath(r->children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (const Scene* s : {persistent_.get(), active_.get()}) {
    if (!s) continue;
    GameObject* found = isPath ? FindPath(s->roots_, nameOrPath) : FindIn(s->roots_, nameOrPath);
    if (found) return found;
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.CompareTag(tag) && o.activeInHierarchy()) found = &o;
  });
  return found;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.parent()) {
    Log::Error("DontDestroyOnLoad: '" + object.path() + "' is not a root object");
    return;
  }
  if (object.scene() == persistent_.get()) return;
  Scene* from = object.scene();
  if (!from) return;
  if (auto owned = from->Release(object)) persistent_->Adopt(std::move(owned));
}

// OnDisable of everything still enabled, then OnDestroy, children after their parent.
void Engine::TearDown(GameObject& object) {
  if (object.activeInHierarchy() && object.live()) object.PropagateHidden();
  std::function<void(GameObject&)> destroy = [&](GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.awoken_) c.OnDestroy();
      ComponentDestroyed(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) destroy(*o.children_[i]);
  };
  destroy(object);
}

void Engine::FlushDestroys() {
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : batch) {
      GameObject* o = ref.get();
      if (!o) continue;  // went with a parent already
      TearDown(*o);
      if (GameObject* p = o->parent()) {
        auto& kids = p->children_;
        kids.erase(std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == o; }));
        StructureChanged();
      } else if (o->scene()) {
        o->scene()->Release(*o);  // the returned owner deletes it here
      }
    }
  }
}

void Engine::ComponentDestroyed(Component& c) {
  scheduler_.Forget(&c);
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->second.ownerKey == &c) {
      it->second.handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
}

long long Engine::AdoptRoutine(Routine::Handle h, Component& owner) {
  long long id = nextRoutine_++;
  h.promise().engine = this;
  h.promise().id = id;
  routines_[id] = RoutineRecord{h, Ref<Component>(&owner), &owner};
  ResumeRoutine(id);
  return id;
}

void Engine::ScheduleRoutineResume(long long id, double seconds) {
  scheduler_.Schedule(nullptr, "", time_.time() + seconds, time_.frameCount(),
                      [this, id] { ResumeRoutine(id); });
}

void Engine::ResumeRoutine(long long id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (!it->second.owner) {
    it->second.handle.destroy();
    routines_.erase(it);
    return;
  }
  Routine::Handle h = it->second.handle;
  h.resume();
  if (h.done()) {
    h.destroy();
    routines_.erase(id);
  }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().engine->ScheduleRoutineResume(h.promise().id, seconds);
}

void Engine::AddScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
  return scenes_.count(name) > 0;
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named '" + name + "'");
    return;
  }
  if (!pendingLoad_.empty()) {
    Log::Write("LoadScene: '" + name + "' ignored, '" + pendingLoad_ +
               "' was requested first this frame");
    return;
  }
  pendingLoad_ = name;
}

void Engine::ApplySceneLoad() {
  if (pendingLoad_.empty()) return;
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  LoadSceneNow(name);
}

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("LoadScene: no scene named '" + name + "'");
    return false;
  }
  auto next = std::make_unique<Scene>(*this, name);
  std::string error;
  if (!it->second(*next, error)) {
    loadFailure_ = "LoadScene: scene '" + name + "' did not load: " + error;
    Log::Error(loadFailure_);
    return false;
  }
  SwapScene(std::move(next));
  return true;
}

void Engine::SwapScene(std::unique_ptr<Scene> next) {
  if (active_) {
    for (size_t i = 0; i < active_->roots_.size(); ++i) TearDown(*active_->roots_[i]);
    active_.reset();
  }
  StructureChanged();
  active_ = std::move(next);
  active_->live_ = true;
  Trace("scene " + active_->name());
  for (size_t i = 0; i < active_->roots_.size(); ++i)
    if (active_->roots_[i]->activeSelf()) active_->roots_[i]->PropagateShown();
}

}  // namespace rh

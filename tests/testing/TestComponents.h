#pragma once
// Component classes for the scenario tests: small, and each field there to be looked at.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace rockhaul::test {

// Counts, moves along x at `speed` units per scaled second of its own lifetime, ticks once a
// second when asked, and notes what touches it.
class TestCounter : public rh::Component {
 public:
  static constexpr std::string_view kName = "TestCounter";
  static inline int total = 0;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  bool flag = false;
  bool tickOnStart = false;
  bool drawOnStart = false;
  int bumpFrame = -1;
  bool bumpBeforeUpdate = false;
  int contacts = 0;
  int ticks = 0;

  void Start() override {
    if (drawOnStart) count = engine().random().Range(0, 1000);
    if (tickOnStart) Invoke("Tick", 1.0);
  }
  void Update() override {
    elapsed_ += engine().time().deltaTime();
    transform().localPosition.x = static_cast<float>(speed * elapsed_);
    updatedFrame_ = engine().time().frameCount();
  }
  void OnTriggerEnter(rh::GameObject& other) override { Touch("enter", other); }
  void OnTriggerStay(rh::GameObject& other) override { Touch("stay", other); }
  void OnTriggerExit(rh::GameObject& other) override { Touch("exit", other); }
  void OnCollisionEnter(rh::GameObject& other) override { Touch("hit", other); }

  void Bump() {
    ++count;
    bumpFrame = static_cast<int>(engine().time().frameCount());
    bumpBeforeUpdate = updatedFrame_ != engine().time().frameCount();
    rh::Log::Write("bump " + std::to_string(count));
  }
  void Add(int n) { count += n; }
  void Say(std::string text) { rh::Log::Write("say " + text); }
  void SetSpeed(float s) { speed = s; }
  void Draw() { count = engine().random().Range(0, 1000); }
  void Tick() {
    ++count;
    ++ticks;
    rh::Log::Write("tick " + std::to_string(ticks));
    Invoke("Tick", 1.0);
  }
  // Writes an engine trace event, as the platform services do ("ad request", "url ...").
  void Emit(std::string event) { engine().Trace(event); }
  void Pause() { engine().time().SetTimeScale(0.0); }

  static void Describe(rh::ClassBuilder<TestCounter>& c) {
    c.field("count", &TestCounter::count)
        .field("speed", &TestCounter::speed)
        .field("label", &TestCounter::label)
        .field("flag", &TestCounter::flag)
        .field("tickOnStart", &TestCounter::tickOnStart)
        .field("drawOnStart", &TestCounter::drawOnStart)
        .field("bumpFrame", &TestCounter::bumpFrame)
        .field("bumpBeforeUpdate", &TestCounter::bumpBeforeUpdate)
        .field("contacts", &TestCounter::contacts)
        .field("ticks", &TestCounter::ticks)
        .staticField("total", &TestCounter::total)
        .method("Bump", &TestCounter::Bump)
        .method("Add", &TestCounter::Add)
        .method("Say", &TestCounter::Say)
        .method("SetSpeed", &TestCounter::SetSpeed)
        .method("Draw", &TestCounter::Draw)
        .method("Tick", &TestCounter::Tick)
        .method("Emit", &TestCounter::Emit)
        .method("Pause", &TestCounter::Pause);
  }

 private:
  void Touch(const char* what, rh::GameObject& other) {
    ++contacts;
    label = std::string(what) + " " + other.name();
  }

  double elapsed_ = 0.0;
  int64_t updatedFrame_ = -1;
};

// Points at other objects, so that `Class.Field` references have something to follow.
class TestLinker : public rh::Component {
 public:
  static constexpr std::string_view kName = "TestLinker";
  rh::Ref<rh::GameObject> target;
  std::vector<rh::Ref<rh::GameObject>> items;

  static void Describe(rh::ClassBuilder<TestLinker>& c) {
    c.field("target", &TestLinker::target).field("items", &TestLinker::items);
  }
};

// Moves its object to the survivors when it starts, as the game's long-lived managers do.
class TestKeeper : public rh::Component {
 public:
  static constexpr std::string_view kName = "TestKeeper";
  void Start() override { engine().DontDestroyOnLoad(gameObject()); }
};

inline void RegisterTestComponents() {
  rh::Registry::Get().Add<TestCounter>();
  rh::Registry::Get().Add<TestLinker>();
  rh::Registry::Get().Add<TestKeeper>();
}

}  // namespace rockhaul::test

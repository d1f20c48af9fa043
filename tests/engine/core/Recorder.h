#pragma once
// A component that writes each callback it gets to a shared journal, for lifecycle tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace rh::test {

class Recorder : public Component {
 public:
  static constexpr std::string_view kName = "Recorder";
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;
  // Optional behaviour for a test, run inside Update.
  std::function<void(Recorder&)> onUpdate;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }

  static void Describe(ClassBuilder<Recorder>& c) {
    c.field("label", &Recorder::label)
        .method("Ping", &Recorder::Ping)
        .method("Pong", &Recorder::Pong);
  }
  static void Register() { Registry::Get().Add<Recorder>(); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + "." + what);
  }
};

// Builds a scene from a function, for scenes made in code.
inline SceneBuilder Build(std::function<void(Scene&)> fn) {
  return [fn](Scene& s, std::string&) {
    fn(s);
    return true;
  };
}

}  // namespace rh::test

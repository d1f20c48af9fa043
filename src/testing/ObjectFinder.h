#pragma once
#include <string>

#include "testing/ScenarioParser.h"

namespace rh {
class Component;
class Engine;
class GameObject;
}  // namespace rh

namespace rockhaul {

// Finds what a scenario's references name, in scene order (objects that survive loads first).
class ObjectFinder {
 public:
  explicit ObjectFinder(rh::Engine& engine) : engine_(engine) {}

  struct Found {
    rh::GameObject* object = nullptr;
    std::string missing;  // why there is no object, for a failure message
    std::string error;    // the reference cannot name an object at all (exit status 2)
  };

  // The first instance of the class that is shown and enabled, or with `includeHidden` the
  // first of all instances.
  rh::Component* Instance(const std::string& className, bool includeHidden) const;
  // Shown objects only, as the game finds them; with `includeHidden` shown or not.
  Found Object(const ScenarioRef& ref, bool includeHidden = false) const;

  // An error text when the reference names a class or field that does not exist, or a field
  // that cannot point at an object; "" when it may name one.
  static std::string CheckNames(const ScenarioRef& ref);

 private:
  Found FieldObject(const ScenarioRef& ref, bool includeHidden) const;
  rh::GameObject* AnyNamed(const std::string& nameOrPath) const;
  rh::GameObject* AnyTagged(const std::string& tag) const;

  rh::Engine& engine_;
};

}  // namespace rockhaul

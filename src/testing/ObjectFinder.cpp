/*
 * Turns a scenario's reference into a live object, or into the reason there is none. Object
 * branches on the kind of reference: class and field references look for a component instance
 * first, while names and tags go to the engine's own lookup or, when hidden objects count, to a
 * walk over the objects. A result separates "missing", which depends on what the scene holds at
 * that moment, from "error", where the reference itself is wrong. CheckNames needs only the class
 * registry, so it can judge a reference with no scene loaded.
 */
#include "testing/ObjectFinder.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

namespace {

bool IsList(const rh::FieldInfo& f) {
  return f.kind == "an array";
}

// An array passes whatever its elements are, and handler kinds are matched by prefix because more
// text may follow "a handler".
bool CanPointAtObjects(const rh::FieldInfo& f) {
  return IsList(f) || f.kind == "an object reference" || f.kind == "a component reference" ||
         f.kind.rfind("a handler", 0) == 0;
}

std::string Describe(const std::string& className, bool includeHidden) {
  return includeHidden ? "no " + className + " at all" : "no shown, enabled " + className;
}

}  // namespace

rh::Component* ObjectFinder::Instance(const std::string& className, bool includeHidden) const {
  rh::Component* found = nullptr;
  engine_.ForEachObject([&](rh::GameObject& o) {
    // The callback returns nothing that could end the walk, so once a match is set the remaining
    // calls do nothing and the first match stands.
    if (found) return;
    for (const auto& c : o.components()) {
      if (c->className() != className) continue;
      if (includeHidden || c->isActiveAndEnabled()) {
        found = c.get();
        return;
      }
    }
  });
  return found;
}

ObjectFinder::Found ObjectFinder::Object(const ScenarioRef& ref, bool includeHidden) const {
  Found out;
  switch (ref.kind) {
    case ScenarioRef::Kind::kClass:
      if (rh::Component* c = Instance(ref.className, includeHidden)) {
        out.object = &c->gameObject();
      } else {
        out.missing = Describe(ref.className, includeHidden);
      }
      return out;
    case ScenarioRef::Kind::kField:
      return FieldObject(ref, includeHidden);
    case ScenarioRef::Kind::kName:
      // Without hidden objects the engine's own lookup answers, so a scenario finds what the game
      // would find.
      out.object = includeHidden ? AnyNamed(ref.name) : engine_.Find(ref.name);
      if (!out.object)
        out.missing = (includeHidden ? "no object named " : "no shown object named ") + ref.name;
      return out;
    case ScenarioRef::Kind::kTag:
      out.object = includeHidden ? AnyTagged(ref.name) : engine_.FindWithTag(ref.name);
      if (!out.object)
        out.missing = (includeHidden ? "no object tagged " : "no shown object tagged ") + ref.name;
      return out;
  }
  return out;
}

ObjectFinder::Found ObjectFinder::FieldObject(const ScenarioRef& ref, bool includeHidden) const {
  Found out;
  const rh::ClassInfo* info = rh::Registry::Get().Find(ref.className);
  const rh::FieldInfo* field = info ? info->FindField(ref.field) : nullptr;
  if (!field) {
    // CheckNames repeats the failed lookup to word the error, telling an unknown class from an
    // unknown field.
    out.error = CheckNames(ref);
    return out;
  }
  // Stays null for a static field, which is read without an instance.
  const rh::Component* instance = nullptr;
  if (!field->isStatic) {
    instance = Instance(ref.className, includeHidden);
    if (!instance) {
      out.missing = Describe(ref.className, includeHidden);
      return out;
    }
  }
  // A negative index means the reference was written without [i]. An array needs an index and
  // anything else must not have one.
  if (IsList(*field) != (ref.index >= 0)) {
    out.error = ref.index >= 0
                    ? ref.className + "." + ref.field + " is not a list"
                    : ref.className + "." + ref.field + " is a list: write " + ref.written + "[i]";
    return out;
  }
  std::vector<rh::GameObject*> objects = field->objects(instance);
  // A single reference is read as element 0. Index 3 on a list of 2 ends as "has 2 element(s)".
  size_t i = ref.index >= 0 ? static_cast<size_t>(ref.index) : 0;
  if (i >= objects.size()) {
    out.missing =
        ref.className + "." + ref.field + " has " + std::to_string(objects.size()) + " element(s)";
    return out;
  }
  // The slot can exist and still hold null, which is reported as missing rather than as an error.
  out.object = objects[i];
  if (!out.object) out.missing = ref.written + " is bound to nothing (or its object is gone)";
  return out;
}

rh::GameObject* ObjectFinder::AnyNamed(const std::string& nameOrPath) const {
  std::string_view wanted = nameOrPath;
  // One leading slash is dropped before the choice between path and name: "/Canvas/Play" is
  // compared with whole paths as "Canvas/Play", but "/Canvas" becomes a plain name that matches at
  // any depth.
  if (!wanted.empty() && wanted.front() == '/') wanted.remove_prefix(1);
  bool isPath = wanted.find('/') != std::string_view::npos;
  rh::GameObject* found = nullptr;
  engine_.ForEachObject([&](rh::GameObject& o) {
    if (!found && (isPath ? o.path() == wanted : o.name() == wanted)) found = &o;
  });
  return found;
}

rh::GameObject* ObjectFinder::AnyTagged(const std::string& tag) const {
  rh::GameObject* found = nullptr;
  engine_.ForEachObject([&](rh::GameObject& o) {
    if (!found && o.CompareTag(tag)) found = &o;
  });
  return found;
}

std::string ObjectFinder::CheckNames(const ScenarioRef& ref) {
  // Whether a name or tag exists depends on the scene, so there is nothing to check here.
  if (ref.kind != ScenarioRef::Kind::kClass && ref.kind != ScenarioRef::Kind::kField) return "";
  const rh::ClassInfo* info = rh::Registry::Get().Find(ref.className);
  if (!info) return "no component class named '" + ref.className + "'";
  if (ref.kind == ScenarioRef::Kind::kClass) return "";
  const rh::FieldInfo* field = info->FindField(ref.field);
  if (!field) return ref.className + " has no field '" + ref.field + "'";
  if (!CanPointAtObjects(*field))
    return ref.className + "." + ref.field + " is " + field->kind + ", not an object reference";
  // Known from the class alone, so told before the run rather than when the line is reached.
  if (IsList(*field) != (ref.index >= 0))
    return ref.index >= 0
               ? ref.className + "." + ref.field + " is not a list"
               : ref.className + "." + ref.field + " is a list: write " + ref.written + "[i]";
  return "";
}

}  // namespace rockhaul

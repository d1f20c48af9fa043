/*
 * Turns JSON and dynamic Values into typed component fields, and finds classes, fields and methods
 * by name. A codec's Bind reads JSON, while Get and Set, where present, exchange Values; input is
 * checked before it is assigned, so a refused value leaves the field as it was and the reason
 * comes back as text. Handler::Bind resolves names to a component and a method once, and
 * Handler::Call then uses them without another lookup. The Registry singleton finds a ClassInfo by
 * name or by C++ type, and Create and ClassNameOf build on it.
 */
#include "engine/reflect/Registry.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Compat.h"
#include "engine/core/Log.h"

namespace rh {

using Type = JsonValue::Type;

namespace {

std::string Expected(const char* kind, const JsonValue& j) {
  return std::string("expected ") + kind + ", found " + j.Describe();
}

// Numbers in messages as they would be written back: shortest text that reads the same.
std::string NumberText(double d) {
  char text[32];
  // The string is built from the range because the end pointer, not a terminator, marks where the
  // text stops. The shortest text of a double takes at most 24 characters, so 32 are enough.
  auto end = ToChars(text, text + sizeof text, d).ptr;
  return std::string(text, end);
}
std::string NumberText(const JsonValue& j) {
  // Integers are printed from their own members, since a double cannot hold every 64-bit integer
  // exactly and the message could show a different number.
  return j.is(Type::Integer)    ? std::to_string(j.integer)
         : j.is(Type::Unsigned) ? std::to_string(j.uinteger)
                                : NumberText(j.number);
}

// A value out of range would wrap or turn infinite when cast, so it is refused instead.
constexpr const char* kIntRange = "an integer from -2147483648 to 2147483647";
constexpr const char* kFloatRange = "a number of magnitude at most 3.4028235e+38";
constexpr const char* kFiniteRange = "a finite number";

// Call it only after IsInteger: whatever is not Type::Integer is read through uinteger. An
// unsigned value needs just the upper bound, so 3000000000 is refused there.
bool FitsInt(const JsonValue& j) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return j.is(Type::Integer) ? j.integer >= lo && j.integer <= hi
                             : j.uinteger <= static_cast<uint64_t>(hi);
}
bool FitsInt(int64_t i) {
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}
// Rounding to float may still land on the largest float, which is fine; beyond it is not.
bool FitsFloat(double d) {
  // 3.4028235e+38 lies slightly above the largest float but rounds down to it and passes; 3.5e+38
  // becomes infinite as a float and fails. The first test refuses NaN and infinities.
  return std::isfinite(d) && std::isfinite(static_cast<float>(d));
}
bool FitsFloat(const JsonValue& j) {
  // Integers need no test: 64 bits reach about 1.8e+19, far inside the range of a float.
  return !j.is(Type::Float) || FitsFloat(j.number);
}

std::string OutOfRange(const char* range, const JsonValue& j) {
  return std::string("expected ") + range + ", found " + NumberText(j);
}

// Checks every element in a first pass and assigns in a second, so an error in the last element
// cannot leave a half-written vector. The size test comes first because it keeps the element index
// in bounds. Element numbers in messages count from 0.
template <int N>
std::string BindVec(glm::vec<N, float>& out, const JsonValue& j, const char* kind) {
  if (!j.is(Type::Array) || j.size != N) return Expected(kind, j);
  for (int i = 0; i < N; ++i) {
    if (!j.elements[i].IsNumber()) return Expected(kind, j);
    if (!FitsFloat(j.elements[i]))
      return "element " + std::to_string(i) + ": " + OutOfRange(kFloatRange, j.elements[i]);
  }
  for (int i = 0; i < N; ++i) out[i] = j.elements[i].As<float>();
  return "";
}

// Unlike Expected, the text starts with the kind itself, without a leading "expected".
std::string ValueExpected(const char* kind, const Value& v) {
  return std::string(kind) + ", found " + KindName(v);
}
std::string ValueOutOfRange(const char* range, double d) {
  return std::string(range) + ", found " + NumberText(d);
}

}  // namespace

// Scalars.
std::string FieldCodec<bool>::Bind(bool& out, const JsonValue& j, BindContext&) {
  if (!j.is(Type::Boolean)) return Expected(kKind, j);
  out = j.boolean;
  return "";
}
Value FieldCodec<bool>::Get(const bool& v) {
  return v;
}
std::string FieldCodec<bool>::Set(bool& out, const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) {
    out = *b;
    return "";
  }
  return ValueExpected(kKind, v);
}

std::string FieldCodec<int>::Bind(int& out, const JsonValue& j, BindContext&) {
  if (!j.IsInteger()) return Expected(kKind, j);
  // Must follow the IsInteger test, because FitsInt does not check the kind.
  if (!FitsInt(j)) return OutOfRange(kIntRange, j);
  out = j.As<int>();
  return "";
}
Value FieldCodec<int>::Get(const int& v) {
  // Widened to int64_t because that is the alternative Set looks for, so what Get returns can be
  // handed back to Set.
  return static_cast<int64_t>(v);
}
std::string FieldCodec<int>::Set(int& out, const Value& v) {
  // A double is refused even when it is whole: a Value holding 2.0 has no int64_t to get.
  if (auto* i = std::get_if<int64_t>(&v)) {
    if (!FitsInt(*i)) return std::string(kIntRange) + ", found " + std::to_string(*i);
    out = static_cast<int>(*i);
    return "";
  }
  return ValueExpected(kKind, v);
}

std::string FieldCodec<float>::Bind(float& out, const JsonValue& j, BindContext&) {
  if (!j.IsNumber()) return Expected(kKind, j);
  if (!FitsFloat(j)) return OutOfRange(kFloatRange, j);
  out = j.As<float>();
  return "";
}
Value FieldCodec<float>::Get(const float& v) {
  // Widening is exact, so a finite float survives Get followed by Set unchanged.
  return static_cast<double>(v);
}
std::string FieldCodec<float>::Set(float& out, const Value& v) {
  if (!IsNumber(v)) return ValueExpected(kKind, v);
  // Tested as a double, before the cast: 1e+39 would otherwise be stored as infinity.
  if (!FitsFloat(AsDouble(v))) return ValueOutOfRange(kFloatRange, AsDouble(v));
  out = static_cast<float>(AsDouble(v));
  return "";
}

std::string FieldCodec<double>::Bind(double& out, const JsonValue& j, BindContext&) {
  if (!j.IsNumber()) return Expected(kKind, j);
  out = j.As<double>();
  return "";
}
Value FieldCodec<double>::Get(const double& v) {
  return v;
}
std::string FieldCodec<double>::Set(double& out, const Value& v) {
  if (!IsNumber(v)) return ValueExpected(kKind, v);
  // The type matches here, so NaN and infinity are all that is left to refuse.
  if (!std::isfinite(AsDouble(v))) return ValueOutOfRange(kFiniteRange, AsDouble(v));
  out = AsDouble(v);
  return "";
}

std::string FieldCodec<std::string>::Bind(std::string& out, const JsonValue& j, BindContext&) {
  if (!j.is(Type::String)) return Expected(kKind, j);
  out = j.string();
  return "";
}
Value FieldCodec<std::string>::Get(const std::string& v) {
  return v;
}
std::string FieldCodec<std::string>::Set(std::string& out, const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) {
    out = *s;
    return "";
  }
  return ValueExpected(kKind, v);
}

std::string FieldCodec<glm::vec2>::Bind(glm::vec2& out, const JsonValue& j, BindContext&) {
  return BindVec<2>(out, j, kKind);
}
// Vectors do not travel as Values: Get returns a default Value whatever the vector holds, and Set
// refuses every input without touching the field. The vec3 and vec4 codecs do the same, which
// leaves Bind as their way in.
Value FieldCodec<glm::vec2>::Get(const glm::vec2&) {
  return {};
}
std::string FieldCodec<glm::vec2>::Set(glm::vec2&, const Value& v) {
  return ValueExpected(kKind, v);
}
std::string FieldCodec<glm::vec3>::Bind(glm::vec3& out, const JsonValue& j, BindContext&) {
  return BindVec<3>(out, j, kKind);
}
Value FieldCodec<glm::vec3>::Get(const glm::vec3&) {
  return {};
}
std::string FieldCodec<glm::vec3>::Set(glm::vec3&, const Value& v) {
  return ValueExpected(kKind, v);
}
std::string FieldCodec<glm::vec4>::Bind(glm::vec4& out, const JsonValue& j, BindContext&) {
  return BindVec<4>(out, j, kKind);
}
Value FieldCodec<glm::vec4>::Get(const glm::vec4&) {
  return {};
}
std::string FieldCodec<glm::vec4>::Set(glm::vec4&, const Value& v) {
  return ValueExpected(kKind, v);
}

// References.
std::string FieldCodec<Ref<GameObject>>::Bind(Ref<GameObject>& out, const JsonValue& j,
                                              BindContext& ctx) {
  // Null clears the reference on purpose, whereas an id that resolves to nothing is an error and
  // keeps the old reference.
  if (j.is(Type::Null)) {
    out = nullptr;
    return "";
  }
  if (!j.is(Type::String)) return Expected("an object id (string) or null", j);
  GameObject* o = ctx.ResolveObject(j.string());
  if (!o) return "reference '" + std::string(j.string()) + "' names no object";
  out = o;
  return "";
}

// Resolves in order: object by id, component by class name, method by name. Each step needs the
// one before, so the object must already carry the component when the handler is bound. The target
// and method are stored together at the end, so a failure never leaves a mix of old and new.
std::string FieldCodec<Handler>::Bind(Handler& out, const JsonValue& j, BindContext& ctx) {
  const JsonValue* parts[3] = {j.Find("object"), j.Find("component"), j.Find("method")};
  for (const JsonValue* part : parts)
    if (!part || !part->is(Type::String)) return Expected(kKind, j);
  const std::string_view id = parts[0]->string(), cls = parts[1]->string(),
                         method = parts[2]->string();
  GameObject* o = ctx.ResolveObject(id);
  if (!o) return "handler object '" + std::string(id) + "' names no object";
  Component* c = o->GetComponentByClass(cls);
  if (!c) return "handler object '" + o->path() + "' carries no " + std::string(cls);
  const MethodInfo* m = c->classInfo() ? c->classInfo()->FindMethod(method) : nullptr;
  if (!m) return "component " + std::string(cls) + " has no method '" + std::string(method) + "'";
  // Call has a single argument to offer, so a method that needs two could never be run from a
  // handler.
  if (m->arity > 1) return "method '" + std::string(method) + "' takes more than one argument";
  out.target = c;
  // Points into the component's ClassInfo, so that entry must outlive the handler and its methods
  // must not move.
  out.method = m;
  return "";
}

// Does nothing when the target or method is null. The argument goes only to a method that takes
// one; a method with none is called without it. An error is logged rather than returned, so a
// caller looping over handlers, as TriggerEvents does, goes on to the next.
void Handler::Call(const Value& dynamicArg) const {
  Component* c = target.get();
  if (!c || !method) return;
  std::vector<Value> args;
  if (method->arity == 1) args.push_back(dynamicArg);
  std::string err = method->call(*c, args);
  if (!err.empty()) Log::Error(c->className() + "." + method->name + ": " + err);
}

// Classes.
const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  // The first match wins if a name occurs twice, and the pointer leads into the fields of this
  // ClassInfo.
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
  for (auto& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

Registry& Registry::Get() {
  // Built on the first call, so code that runs during static initialisation can already use it.
  static Registry registry;
  return registry;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::Of(const std::type_info& type) const {
  // Matches the exact type; a class derived from a registered one is not found through its base.
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::Create(std::string_view name) const {
  const ClassInfo* info = Find(name);
  // An unknown name gives null, which the caller must check; otherwise the caller owns the new
  // component.
  return info ? info->create() : nullptr;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, info] : byName_) out.push_back(name);
  return out;
}

std::string ClassNameOf(const std::type_info& type) {
  const ClassInfo* info = Registry::Get().Of(type);
  // An unregistered type falls back to the compiler's own name for it, which varies by platform
  // and may be hard to read.
  return info ? info->name : std::string(type.name());
}

std::string CallMethod(Component& c, std::string_view method, const std::vector<Value>& args) {
  const ClassInfo* info = c.classInfo();
  const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
  if (!m) return c.className() + " has no method '" + std::string(method) + "'";
  // The count must match exactly, where Handler::Call adapts to the method instead. Calling WakeUp
  // on a Rigidbody with one argument reports that it takes 0 and was given 1.
  if (static_cast<int>(args.size()) != m->arity)
    return c.className() + "." + m->name + " takes " + std::to_string(m->arity) +
           " argument(s), given " + std::to_string(args.size());
  return m->call(c, args);
}

}  // namespace rh

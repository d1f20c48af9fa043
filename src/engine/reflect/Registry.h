#pragma once
#include <cassert>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/data/JsonReader.h"

namespace rh {

struct MethodInfo;

// What the scene loader offers to resolve references while binding fields.
class BindContext {
 public:
  virtual ~BindContext() = default;
  // The object with that id, or null.
  virtual GameObject* ResolveObject(std::string_view id) = 0;
};

// A button click or slider change handler: a component and one of its named methods.
struct Handler {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  // Runs the method; a slider passes its value to handlers whose method takes one number.
  void Call(const Value& dynamicArg = {}) const;
};

struct FieldInfo {
  std::string name;
  std::string kind;  // "an integer", "an object reference", ... for messages
  bool isStatic = false;
  // Only changes how the object looks (a surface, a model): state hashes skip it, so a new
  // look leaves every trace as it was.
  bool looksOnly = false;
  // Binds the field from a scene file's value; returns an error text or "".
  std::function<std::string(Component*, const JsonValue&, BindContext&)> bind;
  // Reads the field as a value (none for references and lists).
  std::function<Value(const Component*)> get;
  // Writes a value; returns an error text or "".
  std::function<std::string(Component*, const Value&)> set;
  // The objects a reference field points at (elements of a list in order).
  std::function<std::vector<GameObject*>(const Component*)> objects;
  // The numbers of a vector field (a colour, an offset), which `get` gives no value for; unset
  // for other kinds. State hashes read them.
  std::function<std::vector<float>(const Component*)> numbers;
  // What the class needs of the field once the scene is bound; returns an error text or "".
  // Unset for fields the class copes without.
  std::function<std::string(const Component*)> check;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  std::string argKind;
  // Calls with the given arguments; returns an error text or "".
  std::function<std::string(Component&, const std::vector<Value>&)> call;
};

class ClassInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // True when a scene or scenario may create it without binding anything.
  bool needsBindings = false;
  // The whole component only changes how its object looks; state hashes skip it.
  bool looksOnly = false;
  // Its object, with all it carries and everything below it, only changes the look (a readout,
  // a passing message); state hashes skip the whole branch.
  bool looksOnlyObject = false;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

// How each field type binds from a scene file, reads and writes as a value, and which
// objects it points at. Scalars are defined in Registry.cpp.
template <class T>
struct FieldCodec;

#define RH_SCALAR_CODEC(T, KIND)                                           \
  template <>                                                              \
  struct FieldCodec<T> {                                                   \
    static constexpr const char* kKind = KIND;                             \
    static std::string Bind(T& out, const JsonValue& j, BindContext& ctx); \
    static Value Get(const T& v);                                          \
    static std::string Set(T& out, const Value& v);                        \
    static void Objects(const T&, std::vector<GameObject*>&) {}            \
  };
RH_SCALAR_CODEC(bool, "a boolean")
RH_SCALAR_CODEC(int, "an integer")
RH_SCALAR_CODEC(float, "a number")
RH_SCALAR_CODEC(double, "a number")
RH_SCALAR_CODEC(std::string, "a string")
RH_SCALAR_CODEC(glm::vec2, "an array of 2 numbers")
RH_SCALAR_CODEC(glm::vec3, "an array of 3 numbers")
RH_SCALAR_CODEC(glm::vec4, "an array of 4 numbers")
#undef RH_SCALAR_CODEC

template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr const char* kKind = "an object reference";
  static std::string Bind(Ref<GameObject>& out, const JsonValue& j, BindContext& ctx);
  static Value Get(const Ref<GameObject>&) { return {}; }
  static std::string Set(Ref<GameObject>&, const Value&) { return "an object reference"; }
  static void Objects(const Ref<GameObject>& v, std::vector<GameObject*>& out) {
    out.push_back(v.get());
  }
};

// A reference to a component: the scene names the object, which must carry one.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kKind = "a component reference";
  static std::string Bind(Ref<T>& out, const JsonValue& j, BindContext& ctx) {
    Ref<GameObject> object;
    std::string err = FieldCodec<Ref<GameObject>>::Bind(object, j, ctx);
    if (!err.empty()) return err;
    if (!object) {
      out = nullptr;
      return "";
    }
    T* c = object->template GetComponent<T>();
    if (!c) return "object '" + object->path() + "' carries no " + ComponentName();
    out = c;
    return "";
  }
  static Value Get(const Ref<T>&) { return {}; }
  static std::string Set(Ref<T>&, const Value&) { return "a component reference"; }
  static void Objects(const Ref<T>& v, std::vector<GameObject*>& out) {
    out.push_back(v ? &v->gameObject() : nullptr);
  }
  static std::string ComponentName();
};

template <>
struct FieldCodec<Handler> {
  static constexpr const char* kKind = "a handler {\"object\", \"component\", \"method\"}";
  static std::string Bind(Handler& out, const JsonValue& j, BindContext& ctx);
  static Value Get(const Handler&) { return {}; }
  static std::string Set(Handler&, const Value&) { return "a handler"; }
  static void Objects(const Handler& h, std::vector<GameObject*>& out) {
    out.push_back(h.target ? &h.target->gameObject() : nullptr);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kKind = "an array";
  static std::string Bind(std::vector<T>& out, const JsonValue& j, BindContext& ctx) {
    if (!j.is(JsonValue::Type::Array))
      return std::string("expected an array, found ") + j.Describe();
    out.clear();
    out.resize(j.size);
    for (size_t i = 0; i < out.size(); ++i) {
      std::string err = FieldCodec<T>::Bind(out[i], j.elements[i], ctx);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
    return "";
  }
  static Value Get(const std::vector<T>& v) { return static_cast<int64_t>(v.size()); }
  static std::string Set(std::vector<T>&, const Value&) { return "an array"; }
  static void Objects(const std::vector<T>& v, std::vector<GameObject*>& out) {
    for (auto& e : v) FieldCodec<T>::Objects(e, out);
  }
};

std::string ClassNameOf(const std::type_info& type);
template <class T>
std::string FieldCodec<Ref<T>>::ComponentName() {
  return ClassNameOf(typeid(T));
}

// A class that describes C's fields and methods: C itself or one of its bases, so that one
// body can describe the thin named classes built on it.
template <class B, class C>
concept MemberOwner = std::is_base_of_v<B, C>;

// Describes one component class: its fields and named methods, once, with member pointers.
template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class T, MemberOwner<C> B>
  ClassBuilder& field(const char* name, T B::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<T>::kKind;
    f.bind = [member](Component* c, const JsonValue& j, BindContext& ctx) {
      return FieldCodec<T>::Bind(static_cast<C*>(c)->*member, j, ctx);
    };
    f.get = [member](const Component* c) {
      return FieldCodec<T>::Get(static_cast<const C*>(c)->*member);
    };
    f.set = [member](Component* c, const Value& v) {
      return FieldCodec<T>::Set(static_cast<C*>(c)->*member, v);
    };
    f.objects = [member](const Component* c) {
      std::vector<GameObject*> out;
      FieldCodec<T>::Objects(static_cast<const C*>(c)->*member, out);
      return out;
    };
    if constexpr (IsVector<T>::value)
      f.numbers = [member](const Component* c) {
        return Numbers(static_cast<const C*>(c)->*member);
      };
    info_.needsBindings = info_.needsBindings || IsReference<T>::value;
    info_.fields.push_back(std::move(f));
    lastIsReference_ = IsReference<T>::value;
    return *this;
  }

  // A field read and written through the class's getter and setter, for values the class
  // keeps in range (a fill amount, a slider value). Scene files bind it in key order.
  template <class T, class A, MemberOwner<C> B>
  ClassBuilder& property(const char* name, T (B::*getter)() const, void (B::*setter)(A)) {
    static_assert(std::is_same_v<T, std::remove_cvref_t<A>>, "getter and setter types differ");
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<T>::kKind;
    f.bind = [getter, setter](Component* c, const JsonValue& j, BindContext& ctx) {
      T v = (static_cast<C*>(c)->*getter)();
      std::string err = FieldCodec<T>::Bind(v, j, ctx);
      if (err.empty()) (static_cast<C*>(c)->*setter)(v);
      return err;
    };
    f.get = [getter](const Component* c) {
      return FieldCodec<T>::Get((static_cast<const C*>(c)->*getter)());
    };
    f.set = [getter, setter](Component* c, const Value& value) {
      T v = (static_cast<C*>(c)->*getter)();
      std::string err = FieldCodec<T>::Set(v, value);
      if (err.empty()) (static_cast<C*>(c)->*setter)(v);
      return err;
    };
    f.objects = [getter](const Component* c) {
      std::vector<GameObject*> out;
      FieldCodec<T>::Objects((static_cast<const C*>(c)->*getter)(), out);
      return out;
    };
    if constexpr (IsVector<T>::value)
      f.numbers = [getter](const Component* c) {
        return Numbers((static_cast<const C*>(c)->*getter)());
      };
    info_.fields.push_back(std::move(f));
    lastIsReference_ = false;
    return *this;
  }

  // A static field: scenarios read and write it as Class.Field; scene files may not bind it.
  template <class T>
  ClassBuilder& staticField(const char* name, T* var) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<T>::kKind;
    f.isStatic = true;
    f.bind = [](Component*, const JsonValue&, BindContext&) {
      return std::string("a static field cannot be set by a scene");
    };
    f.get = [var](const Component*) { return FieldCodec<T>::Get(*var); };
    f.set = [var](Component*, const Value& v) { return FieldCodec<T>::Set(*var, v); };
    f.objects = [var](const Component*) {
      std::vector<GameObject*> out;
      FieldCodec<T>::Objects(*var, out);
      return out;
    };
    info_.fields.push_back(std::move(f));
    lastIsReference_ = false;
    return *this;
  }

  // The reference field described last must point at an object when the scene has loaded (each
  // element, for a list), and that object must carry each of Needs: the class uses it without
  // looking, so a scene that leaves it out fails at load rather than when it is used.
  template <class... Needs>
  ClassBuilder& required() {
    assert(lastIsReference_ && "required() follows the reference field it is about");
    FieldInfo& f = info_.fields.back();
    f.check = [objects = f.objects](const Component* c) {
      const std::vector<GameObject*> list = objects(c);
      for (size_t i = 0; i < list.size(); ++i) {
        std::string at = list.size() > 1 ? "element " + std::to_string(i) + ": " : "";
        if (!list[i]) return at + "required, but bound to nothing";
        std::string missing = MissingOf<Needs...>(*list[i]);
        if (!missing.empty()) return at + "object '" + list[i]->path() + "' carries no " + missing;
      }
      return std::string();
    };
    return *this;
  }

  // The field described last only changes how the object looks; state hashes skip it.
  ClassBuilder& looksOnly() {
    info_.fields.back().looksOnly = true;
    return *this;
  }

  // The class only changes how its object looks; state hashes skip it.
  ClassBuilder& looksOnlyClass() {
    info_.looksOnly = true;
    return *this;
  }

  // The class makes its object and everything below it only change the look; state hashes skip
  // the whole branch.
  ClassBuilder& looksOnlyObject() {
    info_.looksOnly = true;
    info_.looksOnlyObject = true;
    return *this;
  }

  // A further need of the field described last, for what a type alone cannot say: `need` gives
  // an error text or "" for the bound component, after the required() check passed.
  ClassBuilder& requirement(std::function<std::string(const C&)> need) {
    FieldInfo& f = info_.fields.back();
    f.check = [first = f.check, need = std::move(need)](const Component* c) {
      std::string err = first ? first(c) : "";
      return err.empty() ? need(*static_cast<const C*>(c)) : err;
    };
    return *this;
  }

  template <MemberOwner<C> B>
  ClassBuilder& method(const char* name, void (B::*m)()) {
    MethodInfo mi;
    mi.name = name;
    mi.call = [m](Component& c, const std::vector<Value>&) {
      (static_cast<C&>(c).*m)();
      return std::string();
    };
    info_.methods.push_back(std::move(mi));
    return *this;
  }

  template <class A, MemberOwner<C> B>
  ClassBuilder& method(const char* name, void (B::*m)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo mi;
    mi.name = name;
    mi.arity = 1;
    mi.argKind = FieldCodec<Arg>::kKind;
    mi.call = [m](Component& c, const std::vector<Value>& args) {
      if (args.size() != 1) return std::string("expects one argument");
      Arg a{};
      std::string err = FieldCodec<Arg>::Set(a, args[0]);
      if (!err.empty()) return "argument: expected " + err;
      (static_cast<C&>(c).*m)(a);
      return std::string();
    };
    info_.methods.push_back(std::move(mi));
    return *this;
  }

 private:
  // The name of the first of Needs that the object lacks, or "".
  template <class... Needs>
  static std::string MissingOf(GameObject& object) {
    std::string missing;
    ((missing.empty() && !object.template GetComponent<Needs>()
          ? void(missing = ClassNameOf(typeid(Needs)))
          : void()),
     ...);
    return missing;
  }

  template <class T>
  struct IsReference : std::false_type {};
  template <class T>
  struct IsReference<Ref<T>> : std::true_type {};
  template <class T>
  struct IsReference<std::vector<T>> : IsReference<T> {};
  template <class T>
  struct IsVector : std::false_type {};
  template <int N>
  struct IsVector<glm::vec<N, float>> : std::true_type {};
  template <int N>
  static std::vector<float> Numbers(const glm::vec<N, float>& v) {
    std::vector<float> out(N);
    for (int i = 0; i < N; ++i) out[static_cast<size_t>(i)] = v[i];
    return out;
  }

  ClassInfo& info_;
  bool lastIsReference_ = false;
};

// A component class says the name scene files and scenarios know it by, once, in the class:
// `static constexpr std::string_view kName = "Vehicle";`.
template <class C>
concept NamedComponent = std::is_base_of_v<Component, C> && requires {
  { C::kName } -> std::convertible_to<std::string_view>;
};

// A class's name as a template argument: `rh::Named<Rotator, "DimondRotate", ...>`.
template <size_t N>
struct ClassName {
  constexpr ClassName(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
  char text[N];
};

// A thin named class over one shared body: the name it is known by and the arguments the body
// is built with, said once in the class's head:
//   struct DimondRotate : rh::Named<Rotator, "DimondRotate", Rotator::Axis::kZ> {};
// Arguments that cannot be template arguments everywhere (clang 14 takes no floating-point
// ones) go through the constructor instead:
//   struct MenuBombs : rh::Named<BombSequence, "MenuBombs"> { MenuBombs() : Named(3.0) {} };
template <class Body, ClassName Name, auto... BodyArgs>
struct Named : Body {
  static constexpr std::string_view kName = Name.view();
  Named() : Body(BodyArgs...) {}

 protected:
  template <class... Args>
  explicit Named(Args... args) : Body(args...) {}
};

// The table of component classes by the name the game knows them by.
class Registry {
 public:
  static Registry& Get();

  // Registers C under C::kName (again: no effect), with its description from C::Describe.
  template <class C>
  ClassInfo& Add() {
    static_assert(NamedComponent<C>,
                  "a registered component class names itself: static constexpr "
                  "std::string_view kName = \"...\";");
    if (auto it = byType_.find(typeid(C)); it != byType_.end()) return *it->second;
    // A second class under a taken name would leave the first one's entry dangling; most often
    // a thin subclass that forgot its own kName and inherited its base's.
    assert(!byName_.contains(C::kName) && "two component classes under one name");
    auto info = std::make_unique<ClassInfo>();
    info->name = std::string(C::kName);
    info->create = [] { return std::make_unique<C>(); };
    ClassBuilder<C> builder(*info);
    if constexpr (requires { C::Describe(builder); }) C::Describe(builder);
    ClassInfo& ref = *info;
    byType_[typeid(C)] = info.get();
    byName_[ref.name] = std::move(info);
    return ref;
  }

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Of(const std::type_info& type) const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::map<std::type_index, ClassInfo*> byType_;
};

// Calls a named method of a component, with arguments; returns an error text or "".
std::string CallMethod(Component& c, std::string_view method, const std::vector<Value>& args = {});

}  // namespace rh

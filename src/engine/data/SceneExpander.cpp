/*
 * Turns the JSON description of a scene into game objects and components, expanding prefab
 * references on the way. Work runs in two passes that must keep their order: BuildRoots creates
 * the object tree, fills the id scopes and records field values as bindings, then BindFields binds
 * those values and runs the field checks. An object that names a prefab is assembled from a stack
 * of layers, innermost prefab first. Malformed input ends the work with a thrown Failure, after
 * which DiscardRoots can release the roots made so far. Bindings point into the parsed documents,
 * so these must live until BindFields is done.
 */
#include "engine/data/SceneExpander.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Component.h"
#include "engine/core/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/JsonReader.h"
#include "engine/reflect/Registry.h"

namespace rh::scene_file {

using Type = JsonValue::Type;

namespace {

enum class Kind { String, Boolean, Vec3, Array };
struct KeyKind {
  std::string_view key;
  Kind kind;
};
// The keys an object description may hold; CheckKeys refuses others and values of another kind.
constexpr KeyKind kObjectKeys[] = {
    {"id", Kind::String},      {"name", Kind::String},      {"tag", Kind::String},
    {"active", Kind::Boolean}, {"position", Kind::Vec3},    {"rotation", Kind::Vec3},
    {"scale", Kind::Vec3},     {"components", Kind::Array}, {"children", Kind::Array},
    {"prefab", Kind::String},  {"overrides", Kind::Array}};
constexpr std::string_view kOverrideKeys[] = {"object", "component", "field", "value"};

const KeyKind* FindKey(std::string_view key) {
  for (const KeyKind& k : kObjectKeys)
    if (k.key == key) return &k;
  return nullptr;
}

// Vec3 takes integers as well as floats, so [0, 1.5, 2] passes, while [0, 1] fails on its size.
bool IsKind(const JsonValue& j, Kind kind) {
  switch (kind) {
    case Kind::String:
      return j.is(Type::String);
    case Kind::Boolean:
      return j.is(Type::Boolean);
    case Kind::Vec3:
      return j.is(Type::Array) && j.size == 3 &&
             std::all_of(j.begin(), j.end(), [](const JsonValue& e) { return e.IsNumber(); });
    case Kind::Array:
      return j.is(Type::Array);
  }
  return false;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::String:
      return "a string";
    case Kind::Boolean:
      return "a boolean";
    case Kind::Vec3:
      return "an array of 3 numbers";
    case Kind::Array:
      return "an array";
  }
  return "";
}

// For example, "expected a string, found an array".
std::string Found(const char* expected, const JsonValue& j) {
  return std::string("expected ") + expected + ", found " + j.Describe();
}

const JsonValue* Member(const JsonValue& object, std::string_view key) {
  return object.Find(key);
}

// The string member `key`, or null when there is none or it is no string.
const JsonValue* StringMember(const JsonValue& object, std::string_view key) {
  const JsonValue* j = object.Find(key);
  return j && j->is(Type::String) ? j : nullptr;
}

// Reads three elements without looking at type or size, so the value must have passed IsKind with
// Kind::Vec3 first, as CheckKeys sees to.
glm::vec3 Vec3(const JsonValue& j) {
  return {j.elements[0].As<float>(), j.elements[1].As<float>(), j.elements[2].As<float>()};
}

// Resolves the bind context's ids in the scope of the text that holds the value.
class ScopeContext : public BindContext {
 public:
  explicit ScopeContext(const Scope& scope) : scope_(&scope) {}
  // BindFields calls this before each bind, as consecutive bindings may come from different texts.
  void Use(const Scope& scope) { scope_ = &scope; }
  GameObject* ResolveObject(std::string_view id) override { return scope_->Resolve(id); }

 private:
  const Scope* scope_;
};

}  // namespace

// Joins the parts with ": " and leaves out empty ones, so file "a.json" and what "missing name"
// with no path or where give "a.json: missing name".
std::string Message(const std::string& file, const std::string& path, const std::string& where,
                    const std::string& what) {
  std::string out = file;
  for (const std::string* part : {&path, &where, &what}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ": ";
    out += *part;
  }
  return out;
}

bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error) {
  return ReadRegularFile(file, kMaxFileBytes, out, error);
}

// The document keeps its own copy of the strings, so the caller's text may go afterwards.
JsonDocument Parse(std::string_view text, const std::string& file) {
  JsonDocument doc;
  JsonError error;
  if (!ReadJson(text, doc, error))
    throw Failure{Message(file, "", "", "malformed JSON: " + error.Message())};
  return doc;
}

// Follows one id per prefab level: "lamp/bulb" looks up "lamp" here and then "bulb" in the scope
// of that instance. Gives null for an unknown id, and for a path that goes on past an object that
// is no prefab instance.
GameObject* Scope::Resolve(std::string_view path) const {
  size_t slash = path.find('/');
  auto it = ids.find(std::string(path.substr(0, slash)));
  if (it == ids.end()) return nullptr;
  if (slash == std::string_view::npos) return it->second.object;
  return it->second.inner ? it->second.inner->Resolve(path.substr(slash + 1)) : nullptr;
}

Expander::Expander(Scene& scene, std::string file, std::filesystem::path prefabDir)
    : scene_(scene), file_(std::move(file)), prefabDir_(std::move(prefabDir)) {}

// The value must already be known to be an array, since its elements are read without a check.
// These objects share the scene's own scope, so their ids must differ from one another.
void Expander::BuildRoots(const JsonValue& objects) {
  for (size_t i = 0; i < objects.size; ++i)
    BuildObject(objects.elements[i], sceneScope_, file_, {nullptr, "objects", i});
}

// Binds in the order of recording, so where two bindings set the same field the later one wins;
// overrides rely on this. Runs once all objects exist, which lets a value name an object that
// stands further down in the text.
void Expander::BindFields() {
  ScopeContext context(sceneScope_);
  for (const Binding& b : bindings_) {
    context.Use(*b.scope);
    std::string err = b.field->bind(b.component, *b.value, context);
    if (!err.empty())
      throw Failure{Message(*b.file, b.component->gameObject().path(),
                            b.component->className() + "." + b.field->name, err)};
  }
  // Only now, as a prefab's field may be bound by the scene that holds it.
  for (Component* c : components_)
    for (const FieldInfo& f : c->classInfo()->fields)
      if (std::string err = f.check ? f.check(c) : ""; !err.empty())
        throw Failure{Message(file_, c->gameObject().path(), c->className() + "." + f.name, err)};
}

// Clearing the list makes a second call do nothing.
void Expander::DiscardRoots() {
  for (GameObject* root : roots_) scene_.Release(*root);
  roots_.clear();
}

// Names an object that may not exist yet, for error messages. The outermost layer with a name
// wins; with none, the position stands in, as in "Parent/children[0]".
std::string Expander::Slot::Path(const std::vector<Layer>& layers) const {
  std::string name = std::string(list) + "[" + std::to_string(index) + "]";
  for (const Layer& layer : layers)
    if (const JsonValue* n = StringMember(*layer.desc, "name")) name = n->string();
  return parent ? parent->path() + "/" + name : name;
}

void Expander::BuildObject(const JsonValue& desc, Scope& scope, const std::string& file,
                           const Slot& slot) {
  if (!desc.is(Type::Object))
    throw Failure{Message(file, slot.Path({}), "", Found("an object", desc))};

  // CollectLayers pushes the prefabs of this object, and they stay on the stack while its children
  // are built, so that a child naming an enclosing prefab is found to be a cycle.
  size_t outerPrefabs = prefabStack_.size();
  std::vector<Layer> layers = CollectLayers({&desc, &scope, &file}, slot);
  std::string_view name;
  for (const Layer& layer : layers)
    if (const JsonValue* n = StringMember(*layer.desc, "name")) name = n->string();
  // Cycles are caught elsewhere; this bounds growth without one. If each prefab holds two
  // instances of the next, ten levels below the first already make 1 + 2 + 4 + ... + 1024 = 2047
  // objects. A prefab instance counts once, however many layers it has.
  if (++objects_ > kMaxObjects)
    throw Failure{Message(file, slot.Path(layers), "",
                          "more than " + std::to_string(kMaxObjects) +
                              " objects in one scene (prefabs nested too deep?)")};
  GameObject& object = slot.parent ? slot.parent->CreateChild(std::string(name))
                                   : scene_.CreateRoot(std::string(name));
  // Noted at once, so that DiscardRoots finds this root even if a later step throws.
  if (!slot.parent) roots_.push_back(&object);

  // Each instance's keys replace its prefab root's, so apply the base first.
  for (size_t i = 0; i < layers.size(); ++i)
    ApplyLayer(object, layers[i], i > 0 ? layers[i - 1].scope : nullptr);
  // Components of all layers come before any children, the prefab's ahead of those the instance
  // adds.
  for (const Layer& layer : layers) AddComponents(object, layer);
  for (const Layer& layer : layers) BuildChildren(object, layer);
  // After the whole instance exists; outer instances come later so that their overrides win.
  for (size_t i = 1; i < layers.size(); ++i)
    ApplyOverrides(object, layers[i], *layers[i - 1].scope);
  // Takes this object's prefabs off again, so that a sibling may use the same ones.
  prefabStack_.resize(outerPrefabs);
}

// Follows the "prefab" keys inward and returns the layers base first. If the scene uses prefab A,
// whose root in turn uses B, the result is B, A, scene. Each layer's overrides then look up
// objects in the scope of the layer just before it.
std::vector<Expander::Layer> Expander::CollectLayers(const Layer& top, const Slot& slot) {
  std::vector<Layer> layers{top};
  for (;;) {
    // The insert at the end of the loop invalidates this reference, so it is taken anew on each
    // pass and not used after that insert.
    const Layer& base = layers.front();
    CheckKeys(base, slot, layers);
    const JsonValue* prefabValue = StringMember(*base.desc, "prefab");
    if (!prefabValue) break;
    std::string prefab(prefabValue->string());
    // The stack holds the prefabs of the enclosing objects as well as those of this chain. With a
    // and b on it, naming a again reports "a -> b -> a".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
      std::string chain;
      for (const std::string& p : prefabStack_) chain += p + " -> ";
      throw Failure{Message(*base.file, slot.Path(layers), "", "prefab cycle: " + chain + prefab)};
    }
    const Prefab& loaded = LoadPrefab(prefab, base, slot.Path(layers));
    prefabStack_.push_back(prefab);
    // A fresh scope per instance lets two instances of one prefab hold the same ids. The Scope is
    // allocated on its own, so its address stays put as the vector grows; id entries and bindings
    // keep pointers to it.
    instanceScopes_.push_back(std::make_unique<Scope>());
    layers.insert(layers.begin(),
                  Layer{&loaded.doc.root(), instanceScopes_.back().get(), &loaded.file});
  }
  // The innermost layer must have a name itself; one given by an outer layer does not make up for
  // it.
  if (!StringMember(*layers.front().desc, "name"))
    throw Failure{Message(*layers.front().file, slot.Path(layers), "", "missing name")};
  return layers;
}

const Expander::Prefab& Expander::LoadPrefab(const std::string& name, const Layer& from,
                                             const std::string& path) {
  // A name enters the cache only after passing the checks below, so a hit needs none, and a prefab
  // used many times is read and parsed once.
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
  // Only files of the prefab folder: a path in the name could read any JSON on the disk.
  if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos)
    throw Failure{Message(*from.file, path, "",
                          "prefab '" + name + "': a prefab is named by a plain file name")};
  std::filesystem::path file = prefabDir_ / (name + ".json");
  std::string text, error;
  std::error_code ec;
  // Passing the error code keeps exists from throwing; a failed query counts as an unknown prefab.
  if (name.empty() || !std::filesystem::exists(file, ec))
    throw Failure{Message(*from.file, path, "", "unknown prefab '" + name + "'")};
  if (!ReadFile(file, text, error))
    throw Failure{
        Message(*from.file, path, "",
                "prefab '" + name + "': " + file.string() + ": cannot read the file: " + error)};
  Prefab prefab{file.string(), Parse(text, file.string())};
  if (!prefab.doc.root().is(Type::Object))
    throw Failure{Message(prefab.file, "", "", "a prefab file holds one object")};
  // Layers and bindings keep pointers into the cached entry, so entries must neither move nor be
  // removed while those are in use.
  return prefabs_.emplace(name, std::move(prefab)).first->second;
}

// Sets up what ApplyLayer takes for granted: after this, "active" is a boolean and the vectors
// hold three numbers. The description must be an object, which BuildObject checks for the top
// layer and LoadPrefab for a prefab's root.
void Expander::CheckKeys(const Layer& layer, const Slot& slot,
                         const std::vector<Layer>& layers) const {
  const JsonValue& desc = *layer.desc;
  // Throws in all cases, so the code after a call may rely on the condition that was tested.
  auto fail = [&](const std::string& what) {
    throw Failure{Message(*layer.file, slot.Path(layers), "", what)};
  };
  for (const JsonMember* m = desc.members; m != desc.members + desc.size; ++m) {
    const KeyKind* k = FindKey(m->key);
    if (!k) fail("unknown key '" + std::string(m->key) + "'");
    if (!IsKind(m->value, k->kind))
      fail(std::string(m->key) + ": " + Found(KindName(k->kind), m->value));
  }
  // Scope::Resolve splits paths at '/', so an id holding one could not be found.
  if (const JsonValue* idValue = StringMember(desc, "id")) {
    std::string_view id = idValue->string();
    if (id.empty() || id.find('/') != std::string_view::npos)
      fail("id '" + std::string(id) + "': an id may be neither empty nor hold a '/'");
  }
  // Without a prefab there is no inner layer to override, and BuildObject would pass over the
  // entries silently.
  if (desc.Find("overrides") && !desc.Find("prefab")) fail("overrides without prefab");
}

// Writes only the keys present, so a missing one leaves what an inner layer set. The id goes into
// the layer's own scope: if a prefab root has id "body" and its instance id "lamp", both lead to
// the same object, each in its own text. `inner` is the scope that paths such as "lamp/bulb"
// continue in, null for the base layer.
void Expander::ApplyLayer(GameObject& object, const Layer& layer, Scope* inner) {
  const JsonValue& desc = *layer.desc;
  if (const JsonValue* tag = StringMember(desc, "tag")) object.setTag(std::string(tag->string()));
  // The scene is not live, so this only sets the flag.
  if (const JsonValue* active = Member(desc, "active")) object.SetActive(active->boolean);
  Transform& t = object.transform();
  if (const JsonValue* p = Member(desc, "position")) t.localPosition = Vec3(*p);
  if (const JsonValue* r = Member(desc, "rotation"))
    t.localRotation = Transform::FromEuler(Vec3(*r));
  if (const JsonValue* s = Member(desc, "scale")) t.localScale = Vec3(*s);
  if (const JsonValue* idValue = StringMember(desc, "id")) {
    std::string id(idValue->string());
    if (!layer.scope->ids.emplace(id, Scope::Entry{&object, inner}).second)
      throw Failure{Message(*layer.file, object.path(), "", "duplicate id '" + id + "'")};
  }
}

void Expander::AddComponents(GameObject& object, const Layer& layer) {
  if (const JsonValue* components = Member(*layer.desc, "components"))
    for (const JsonValue& entry : *components) AddComponent(object, entry, layer);
}

// Creates and attaches the component at once but only records its fields, since their values may
// refer to objects not built yet.
void Expander::AddComponent(GameObject& object, const JsonValue& entry, const Layer& layer) {
  auto fail = [&](const std::string& where, const std::string& what) {
    throw Failure{Message(*layer.file, object.path(), where, what)};
  };
  if (!entry.is(Type::Object)) fail("", "component: " + Found("an object", entry));
  const JsonValue* typeValue = StringMember(entry, "type");
  if (!typeValue) fail("", "component without a \"type\" string");
  std::string_view type = typeValue->string();
  std::unique_ptr<Component> created = Registry::Get().Create(type);
  if (!created) fail("", "unknown component type '" + std::string(type) + "'");
  Component& component = object.AddComponent(std::move(created));
  // BindFields checks the fields of all components listed here, including those the text does not
  // set.
  components_.push_back(&component);
  // In key order, as the fields bind.
  for (const JsonMember* m = entry.members; m != entry.members + entry.size; ++m) {
    if (m->key == "type") continue;
    if (m->key == "enabled") {
      if (!m->value.is(Type::Boolean))
        fail(std::string(type) + ".enabled", Found("a boolean", m->value));
      // Not live: only the flag changes.
      component.setEnabled(m->value.boolean);
      continue;
    }
    Record(component, m->key, m->value, layer);
  }
}

// Stores the layer's scope and file rather than the layer, which goes when BuildObject returns.
// The scope is that of the text holding the value, so ids in it mean what they mean in that text.
void Expander::Record(Component& component, std::string_view field, const JsonValue& value,
                      const Layer& layer) {
  const ClassInfo* info = component.classInfo();
  auto fail = [&](const std::string& what) {
    throw Failure{Message(*layer.file, component.gameObject().path(),
                          component.className() + "." + std::string(field), what)};
  };
  // A component without class info has no fields to set, so it ends in the same error.
  const FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) fail("unknown field");
  if (f->isStatic) fail("a static field cannot be set by a scene");
  bindings_.push_back({&component, f, &value, layer.scope, layer.file});
}

// Children share the scope and file of the layer that lists them, so a prefab's child ids stay
// inside that instance.
void Expander::BuildChildren(GameObject& object, const Layer& layer) {
  const JsonValue* children = Member(*layer.desc, "children");
  if (!children) return;
  for (size_t i = 0; i < children->size; ++i)
    BuildObject(children->elements[i], *layer.scope, *layer.file, {&object, "children", i});
}

void Expander::ApplyOverrides(GameObject& object, const Layer& layer, const Scope& inner) {
  if (const JsonValue* overrides = Member(*layer.desc, "overrides"))
    for (const JsonValue& entry : *overrides) ApplyOverride(object, entry, layer, inner);
}

// Two scopes meet here: the target is looked up in `inner`, the prefab's scope, while ids inside
// the value resolve in the scope of the layer that wrote the override.
void Expander::ApplyOverride(GameObject& object, const JsonValue& entry, const Layer& layer,
                             const Scope& inner) {
  auto fail = [&](const std::string& what) {
    throw Failure{Message(*layer.file, object.path(), "", "override: " + what)};
  };
  if (!entry.is(Type::Object)) fail(Found("an object", entry));
  for (const JsonMember* m = entry.members; m != entry.members + entry.size; ++m)
    if (std::find(std::begin(kOverrideKeys), std::end(kOverrideKeys), m->key) ==
        std::end(kOverrideKeys))
      fail("unknown key '" + std::string(m->key) + "'");
  const JsonValue* component = StringMember(entry, "component");
  const JsonValue* field = StringMember(entry, "field");
  // A JSON null counts as a value here, since Find returns null only when the key is missing.
  const JsonValue* value = Member(entry, "value");
  if (!component || !field || !value)
    fail("needs \"component\" and \"field\" strings and a \"value\"");
  // Without "object" the override applies to the instance's root.
  GameObject* target = &object;
  if (const JsonValue* id = Member(entry, "object")) {
    if (!id->is(Type::String)) fail("object: " + Found("a string", *id));
    // The path may cross nested instances: "arm/hand" is the object "hand" inside the prefab
    // instance "arm".
    target = inner.Resolve(id->string());
    if (!target) fail("no object '" + std::string(id->string()) + "' inside the prefab");
  }
  Component* c = target->GetComponentByClass(component->string());
  if (!c) fail("object '" + target->path() + "' carries no " + std::string(component->string()));
  // Recorded after the prefab's own value for that field, so it is bound later and replaces it.
  Record(*c, field->string(), *value, layer);
}

}  // namespace rh::scene_file

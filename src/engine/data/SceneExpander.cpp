#include "engine/data/SceneExpander.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace rh::scene_file {

using nlohmann::json;

namespace {

enum class Kind { String, Boolean, Vec3, Array };
struct KeyKind {
  std::string_view key;
  Kind kind;
};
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

bool IsKind(const nlohmann::json& j, Kind kind) {
  switch (kind) {
    case Kind::String:
      return j.is_string();
    case Kind::Boolean:
      return j.is_boolean();
    case Kind::Vec3:
      return j.is_array() && j.size() == 3 &&
             std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) { return e.is_number(); });
    case Kind::Array:
      return j.is_array();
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

std::string Found(const char* expected, const json& j) {
  return std::string("expected ") + expected + ", found " + json_access::Describe(j);
}

const json* Member(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const std::string* StringMember(const json& object, const char* key) {
  const json* j = Member(object, key);
  return j && j->is_string() ? &j->get_ref<const std::string&>() : nullptr;
}

glm::vec3 Vec3(const json& j) {
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Resolves the bind context's ids in the scope of the text that holds the value.
class ScopeContext : public BindContext {
 public:
  explicit ScopeContext(const Scope& scope) : scope_(&scope) {}
  void Use(const Scope& scope) { scope_ = &scope; }
  GameObject* ResolveObject(const std::string& id) override { return scope_->Resolve(id); }

 private:
  const Scope* scope_;
};

}  // namespace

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

json Parse(const std::string& text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Keep the parser's "parse error at line L, column C: ..." and drop its exception id.
    std::string what = e.what();
    size_t idEnd = what.find("] ");
    if (idEnd != std::string::npos) what = what.substr(idEnd + 2);
    throw Failure{Message(file, "", "", "malformed JSON: " + what)};
  }
}

GameObject* Scope::Resolve(std::string_view path) const {
  size_t slash = path.find('/');
  auto it = ids.find(std::string(path.substr(0, slash)));
  if (it == ids.end()) return nullptr;
  if (slash == std::string_view::npos) return it->second.object;
  return it->second.inner ? it->second.inner->Resolve(path.substr(slash + 1)) : nullptr;
}

Expander::Expander(Scene& scene, std::string file, std::filesystem::path prefabDir)
    : scene_(scene), file_(std::move(file)), prefabDir_(std::move(prefabDir)) {}

void Expander::BuildRoots(const json& objects) {
  for (size_t i = 0; i < objects.size(); ++i)
    BuildObject(objects[i], sceneScope_, file_, {nullptr, "objects", i});
}

void Expander::BindFields() {
  ScopeContext context(sceneScope_);
  for (const Binding& b : bindings_) {
    context.Use(*b.scope);
    std::string err = b.field->bind(b.component, *b.value, context);
    if (!err.empty())
      throw Failure{Message(*b.file, b.component->gameObject().path(),
                            b.component->className() + "." + b.field->name, err)};
  }
}

void Expander::DiscardRoots() {
  for (GameObject* root : roots_) scene_.Release(*root);
  roots_.clear();
}

std::string Expander::Slot::Path(const std::vector<Layer>& layers) const {
  std::string name = std::string(list) + "[" + std::to_string(index) + "]";
  for (const Layer& layer : layers)
    if (const std::string* n = StringMember(*layer.desc, "name")) name = *n;
  return parent ? parent->path() + "/" + name : name;
}

void Expander::BuildObject(const json& desc, Scope& scope, const std::string& file,
                           const Slot& slot) {
  if (!desc.is_object()) throw Failure{Message(file, slot.Path({}), "", Found("an object", desc))};

  size_t outerPrefabs = prefabStack_.size();
  std::vector<Layer> layers = CollectLayers({&desc, &scope, &file}, slot);
  const std::string* name = nullptr;
  for (const Layer& layer : layers)
    if (const std::string* n = StringMember(*layer.desc, "name")) name = n;
  GameObject& object = slot.parent ? slot.parent->CreateChild(*name) : scene_.CreateRoot(*name);
  if (!slot.parent) roots_.push_back(&object);

  // Each instance's keys replace its prefab root's, so apply the base first.
  for (size_t i = 0; i < layers.size(); ++i)
    ApplyLayer(object, layers[i], i > 0 ? layers[i - 1].scope : nullptr);
  for (const Layer& layer : layers) AddComponents(object, layer);
  for (const Layer& layer : layers) BuildChildren(object, layer);
  // After the whole instance exists; outer instances come later so that their overrides win.
  for (size_t i = 1; i < layers.size(); ++i)
    ApplyOverrides(object, layers[i], *layers[i - 1].scope);
  prefabStack_.resize(outerPrefabs);
}

std::vector<Expander::Layer> Expander::CollectLayers(const Layer& top, const Slot& slot) {
  std::vector<Layer> layers{top};
  for (;;) {
    const Layer& base = layers.front();
    CheckKeys(base, slot, layers);
    const std::string* prefab = StringMember(*base.desc, "prefab");
    if (!prefab) break;
    if (std::find(prefabStack_.begin(), prefabStack_.end(), *prefab) != prefabStack_.end()) {
      std::string chain;
      for (const std::string& p : prefabStack_) chain += p + " -> ";
      throw Failure{Message(*base.file, slot.Path(layers), "", "prefab cycle: " + chain + *prefab)};
    }
    const Prefab& loaded = LoadPrefab(*prefab, base, slot.Path(layers));
    prefabStack_.push_back(*prefab);
    instanceScopes_.push_back(std::make_unique<Scope>());
    layers.insert(layers.begin(), Layer{&loaded.root, instanceScopes_.back().get(), &loaded.file});
  }
  if (!StringMember(*layers.front().desc, "name"))
    throw Failure{Message(*layers.front().file, slot.Path(layers), "", "missing name")};
  return layers;
}

const Expander::Prefab& Expander::LoadPrefab(const std::string& name, const Layer& from,
                                             const std::string& path) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
  std::filesystem::path file = prefabDir_ / (name + ".json");
  std::ifstream in(file, std::ios::binary);
  if (name.empty() || !in)
    throw Failure{Message(*from.file, path, "", "unknown prefab '" + name + "'")};
  std::stringstream text;
  text << in.rdbuf();
  Prefab prefab{file.string(), Parse(text.str(), file.string())};
  if (!prefab.root.is_object())
    throw Failure{Message(prefab.file, "", "", "a prefab file holds one object")};
  return prefabs_.emplace(name, std::move(prefab)).first->second;
}

void Expander::CheckKeys(const Layer& layer, const Slot& slot,
                         const std::vector<Layer>& layers) const {
  const json& desc = *layer.desc;
  auto fail = [&](const std::string& what) {
    throw Failure{Message(*layer.file, slot.Path(layers), "", what)};
  };
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    const KeyKind* k = FindKey(it.key());
    if (!k) fail("unknown key '" + it.key() + "'");
    if (!IsKind(it.value(), k->kind)) fail(it.key() + ": " + Found(KindName(k->kind), it.value()));
  }
  if (const std::string* id = StringMember(desc, "id"))
    if (id->empty() || id->find('/') != std::string::npos)
      fail("id '" + *id + "': an id may be neither empty nor hold a '/'");
  if (desc.contains("overrides") && !desc.contains("prefab")) fail("overrides without prefab");
}

void Expander::ApplyLayer(GameObject& object, const Layer& layer, Scope* inner) {
  const json& desc = *layer.desc;
  if (const std::string* tag = StringMember(desc, "tag")) object.setTag(*tag);
  // The scene is not live, so this only sets the flag.
  if (const json* active = Member(desc, "active")) object.SetActive(active->get<bool>());
  Transform& t = object.transform();
  if (const json* p = Member(desc, "position")) t.localPosition = Vec3(*p);
  if (const json* r = Member(desc, "rotation")) t.localRotation = Transform::FromEuler(Vec3(*r));
  if (const json* s = Member(desc, "scale")) t.localScale = Vec3(*s);
  if (const std::string* id = StringMember(desc, "id")) {
    if (!layer.scope->ids.emplace(*id, Scope::Entry{&object, inner}).second)
      throw Failure{Message(*layer.file, object.path(), "", "duplicate id '" + *id + "'")};
  }
}

void Expander::AddComponents(GameObject& object, const Layer& layer) {
  if (const json* components = Member(*layer.desc, "components"))
    for (const json& entry : *components) AddComponent(object, entry, layer);
}

void Expander::AddComponent(GameObject& object, const json& entry, const Layer& layer) {
  auto fail = [&](const std::string& where, const std::string& what) {
    throw Failure{Message(*layer.file, object.path(), where, what)};
  };
  if (!entry.is_object()) fail("", "component: " + Found("an object", entry));
  const std::string* type = StringMember(entry, "type");
  if (!type) fail("", "component without a \"type\" string");
  std::unique_ptr<Component> created = Registry::Get().Create(*type);
  if (!created) fail("", "unknown component type '" + *type + "'");
  Component& component = object.AddComponent(std::move(created));
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() == "type") continue;
    if (it.key() == "enabled") {
      if (!it.value().is_boolean()) fail(*type + ".enabled", Found("a boolean", it.value()));
      // Not live: only the flag changes.
      component.setEnabled(it.value().get<bool>());
      continue;
    }
    Record(component, it.key(), it.value(), layer);
  }
}

void Expander::Record(Component& component, const std::string& field, const json& value,
                      const Layer& layer) {
  const ClassInfo* info = component.classInfo();
  auto fail = [&](const std::string& what) {
    throw Failure{Message(*layer.file, component.gameObject().path(),
                          component.className() + "." + field, what)};
  };
  const FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) fail("unknown field");
  if (f->isStatic) fail("a static field cannot be set by a scene");
  bindings_.push_back({&component, f, &value, layer.scope, layer.file});
}

void Expander::BuildChildren(GameObject& object, const Layer& layer) {
  const json* children = Member(*layer.desc, "children");
  if (!children) return;
  for (size_t i = 0; i < children->size(); ++i)
    BuildObject((*children)[i], *layer.scope, *layer.file, {&object, "children", i});
}

void Expander::ApplyOverrides(GameObject& object, const Layer& layer, const Scope& inner) {
  if (const json* overrides = Member(*layer.desc, "overrides"))
    for (const json& entry : *overrides) ApplyOverride(object, entry, layer, inner);
}

void Expander::ApplyOverride(GameObject& object, const json& entry, const Layer& layer,
                             const Scope& inner) {
  auto fail = [&](const std::string& what) {
    throw Failure{Message(*layer.file, object.path(), "", "override: " + what)};
  };
  if (!entry.is_object()) fail(Found("an object", entry));
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (std::find(std::begin(kOverrideKeys), std::end(kOverrideKeys), it.key()) ==
        std::end(kOverrideKeys))
      fail("unknown key '" + it.key() + "'");
  const std::string* component = StringMember(entry, "component");
  const std::string* field = StringMember(entry, "field");
  const json* value = Member(entry, "value");
  if (!component || !field || !value)
    fail("needs \"component\" and \"field\" strings and a \"value\"");
  // Without "object" the override applies to the instance's root.
  GameObject* target = &object;
  if (const json* id = Member(entry, "object")) {
    if (!id->is_string()) fail("object: " + Found("a string", *id));
    target = inner.Resolve(id->get_ref<const std::string&>());
    if (!target) fail("no object '" + id->get<std::string>() + "' inside the prefab");
  }
  Component* c = target->GetComponentByClass(*component);
  if (!c) fail("object '" + target->path() + "' carries no " + *component);
  Record(*c, *field, *value, layer);
}

}  // namespace rh::scene_file

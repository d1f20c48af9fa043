/*
 * Folds a scene's state into one 64-bit number. StateHash walks the engine's objects and feeds
 * them through a single Fnv1a, so the order of the visits and of the calls is part of the result.
 * Whatever is flagged as looks only, be it an object's whole branch, a component or a field, is
 * left out and cannot change the hash.
 */
#include "testing/StateHash.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Length first, so that "ab"+"c" and "a"+"bc" differ.
  void Text(std::string_view s) {
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Rounded to 1e-4, so that the last bits of a float sum do not count.
  void Number(double d) {
    // llround has no defined result for a value that does not fit: 1e14 * 1e4 = 1e18 stays below
    // the int64 limit of about 9.2e18. Larger values and infinities share one word per sign.
    if (!std::isfinite(d) || std::fabs(d) > 1e14) {
      Text(std::isnan(d) ? "nan" : d > 0 ? "big" : "-big");
      return;
    }
    // 0.12341 and 0.12344 both become 1234, but 0.12346 becomes 1235: close values on either side
    // of a half still differ.
    Int(std::llround(d * 1e4));
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddValue(Fnv1a& h, const rh::Value& v) {
  // The type's index goes first, so that true and the integer 1 differ though both end in Int(1).
  h.Int(static_cast<int64_t>(v.index()));
  if (auto* b = std::get_if<bool>(&v)) h.Int(*b);
  if (auto* i = std::get_if<int64_t>(&v)) h.Int(*i);
  if (auto* d = std::get_if<double>(&v)) h.Number(*d);
  if (auto* s = std::get_if<std::string>(&v)) h.Text(*s);
}

void AddTransform(Fnv1a& h, const rh::Transform& t) {
  glm::quat q = t.localRotation;
  // q and -q are the same rotation.
  if (q.w < 0.0f) q = -q;
  for (int i = 0; i < 3; ++i) h.Number(t.localPosition[i]);
  for (int i = 0; i < 4; ++i) h.Number(q[i]);
  for (int i = 0; i < 3; ++i) h.Number(t.localScale[i]);
}

bool LooksOnly(const rh::Component& c) {
  const rh::ClassInfo* info = c.classInfo();
  return info && info->looksOnly;
}

// On an object that only shows something, or below one.
bool InLooksOnlyBranch(const rh::GameObject& o) {
  for (const rh::GameObject* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (const rh::ClassInfo* info = c->classInfo(); info && info->looksOnlyObject) return true;
  return false;
}

void AddComponent(Fnv1a& h, const rh::Component& c) {
  h.Text(c.className());
  h.Int(c.enabled());
  const rh::ClassInfo* info = c.classInfo();
  if (!info) return;
  for (const rh::FieldInfo& f : info->fields) {
    if (f.isStatic || f.looksOnly) continue;
    h.Text(f.name);
    AddValue(h, f.get(&c));
    if (f.numbers)
      for (float x : f.numbers(&c)) h.Number(x);
  }
}

int64_t Depth(const rh::GameObject& o) {
  int64_t depth = 0;
  for (const rh::GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

uint64_t StateHash(const rh::Engine& engine) {
  Fnv1a h;
  h.Text(engine.activeSceneName());
  engine.ForEachObject([&](rh::GameObject& o) {
    if (InLooksOnlyBranch(o)) return;
    h.Int(Depth(o));
    h.Text(o.name());
    h.Text(o.tag());
    h.Int(o.activeSelf());
    AddTransform(h, o.transform());
    int64_t counted = 0;
    for (const auto& c : o.components()) counted += !LooksOnly(*c);
    // Says how many components follow, so that one object's data cannot run into the next one's.
    h.Int(counted);
    for (const auto& c : o.components())
      if (!LooksOnly(*c)) AddComponent(h, *c);
  });
  return h.value();
}

}  // namespace rockhaul

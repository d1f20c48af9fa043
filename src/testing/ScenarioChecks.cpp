/*
 * Carries out the built-in "expect" commands of a scenario. A table maps each command's name to a
 * function of one shared signature, and CheckBuiltin looks the name up and runs it. Each function
 * compares what the command wants with the engine's state or with the trace recorded since the
 * last mark, and answers held, failed with the expected and found texts, or error when the command
 * itself cannot be judged. The functions index arguments and unwrap their values directly, so a
 * command must arrive with the count and types its check reads.
 */
#include "testing/ScenarioChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "testing/StateHash.h"

namespace rockhaul {

namespace {

using Check = std::function<CheckResult(const ScenarioCommand&, const CheckEnv&)>;

// Formats a number for messages with up to six significant digits. Magnitudes below 5e-7 become
// plain 0, so -1e-8 prints as "0" and not as "-1e-08".
std::string Num(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::fabs(d) < 5e-7 ? 0.0 : d);
  return buf;
}

// Uses the engine's own text form of a string value, so messages quote strings the same way field
// values are shown.
std::string Quote(const std::string& s) {
  return rh::ToString(rh::Value(s));
}

const std::string& Written(const ScenarioArg& a) {
  return a.ref.written;
}

bool Near(double a, double b, double tol) {
  return std::fabs(a - b) <= tol + 1e-12;
}

// An object for a widget check, or the failure that explains why there is none.
struct Target {
  rh::GameObject* object = nullptr;
  // Set exactly when object is null, so callers test this and then use the object without a
  // further check.
  std::optional<CheckResult> failure;
};

Target Resolve(const ScenarioArg& ref, const CheckEnv& env, const std::string& expected,
               bool includeHidden = false) {
  ObjectFinder::Found f = env.finder.Object(ref.ref, includeHidden);
  // The error is tested first: a reference that can name nothing must not be reported as an
  // ordinary failed expectation.
  if (!f.error.empty()) return {nullptr, CheckResult::Error(f.error)};
  if (!f.object) return {nullptr, CheckResult::Failed(expected, f.missing)};
  return {f.object, std::nullopt};
}

CheckResult Scene(const ScenarioCommand& cmd, const CheckEnv& env) {
  std::string active = env.engine.activeSceneName();
  if (active == cmd.args[0].text) return CheckResult::Held();
  return CheckResult::Failed("scene " + cmd.args[0].text,
                             active.empty() ? "no scene" : "scene " + active);
}

// Compares one saved key with a quoted text, an integer or the bare word absent. The type counts
// as well as the value: a stored text "5" does not satisfy an expected 5, nor the reverse.
CheckResult Pref(const ScenarioCommand& cmd, const CheckEnv& env) {
  const std::string& key = cmd.args[0].text;
  const ScenarioArg& want = cmd.args[1];
  rh::Store& store = env.engine.prefs();
  std::string shown;
  // The dump supplies the printable form, used both in the failure message and to tell the stored
  // type.
  for (const auto& [k, v] : store.Dump())
    if (k == key) shown = v;
  bool has = store.HasKey(key);
  // A text is recognised by the opening quote of its dumped form. The emptiness test must come
  // before shown[0] is examined.
  bool isText = has && !shown.empty() && shown[0] == '"';
  std::string found = has ? "pref " + key + " = " + shown : "pref " + key + " absent";
  // Only the unquoted word asks for absence; a quoted "absent" is compared as a stored text like
  // any other.
  if (!want.quoted && want.text == "absent")
    return has ? CheckResult::Failed("pref " + key + " absent", found) : CheckResult::Held();
  if (want.quoted) {
    bool held = isText && store.GetString(key) == want.text;
    return held ? CheckResult::Held()
                : CheckResult::Failed("pref " + key + " = " + Quote(want.text), found);
  }
  // The wanted value must hold an int64_t here, since std::get throws on any other alternative.
  bool held = has && !isText && store.GetInt(key) == std::get<int64_t>(want.value);
  return held ? CheckResult::Held() : CheckResult::Failed("pref " + key + " = " + want.text, found);
}

// Treats an object that cannot be found as not shown, so expecting false also holds when nothing
// matches. Only an error in the reference itself stops the comparison.
CheckResult Active(const ScenarioCommand& cmd, const CheckEnv& env) {
  bool want = std::get<bool>(cmd.args[1].value);
  ObjectFinder::Found f = env.finder.Object(cmd.args[0].ref);
  if (!f.error.empty()) return CheckResult::Error(f.error);
  // Finding an object is not enough, because a field reference can lead to one that is inactive or
  // sits under an inactive parent.
  bool shown = f.object && f.object->activeInHierarchy();
  if (shown == want) return CheckResult::Held();
  std::string expected = Written(cmd.args[0]) + (want ? " shown" : " not shown");
  // There are three ways to describe what was found: shown, found but hidden (no missing text), or
  // not found, where the finder's own reason is used.
  return CheckResult::Failed(expected, shown               ? "it shown"
                                       : f.missing.empty() ? "it not shown"
                                                           : f.missing);
}

CheckResult Exists(const ScenarioCommand& cmd, const CheckEnv& env) {
  bool want = std::get<bool>(cmd.args[1].value);
  // Hidden objects count here, which is the difference from the active check: a hidden object
  // exists, yet is not shown.
  ObjectFinder::Found f = env.finder.Object(cmd.args[0].ref, true);
  if (!f.error.empty()) return CheckResult::Error(f.error);
  bool exists = f.object != nullptr;
  if (exists == want) return CheckResult::Held();
  std::string expected = Written(cmd.args[0]) + (want ? " to exist" : " gone");
  // When an unwanted object exists its full path is given, so the reader can tell which one
  // matched.
  return CheckResult::Failed(expected, exists ? "'" + f.object->path() + "'" : f.missing);
}

CheckResult TextCheck(const ScenarioCommand& cmd, const CheckEnv& env) {
  const ScenarioArg& want = cmd.args[1];
  std::string expected = (want.regex ? "text matching ~" + want.text : "text " + Quote(want.text)) +
                         " on " + Written(cmd.args[0]);
  Target t = Resolve(cmd.args[0], env, expected);
  if (t.failure) return *t.failure;
  const rh::Text* text = t.object->GetComponent<rh::Text>();
  if (!text) return CheckResult::Failed(expected, "no Text on '" + t.object->path() + "'");
  // regex_match must cover the whole text: the pattern "Coins" does not hold for "Coins 5", while
  // "Coins .*" does.
  bool held = want.regex
                  ? std::regex_match(text->text, std::regex(want.text, std::regex::ECMAScript))
                  : text->text == want.text;
  return held ? CheckResult::Held() : CheckResult::Failed(expected, Quote(text->text));
}

CheckResult Colour(const ScenarioCommand& cmd, const CheckEnv& env) {
  glm::vec4 want;
  std::string wanted;
  for (int i = 0; i < 4; ++i) {
    // Argument 0 is the object, so the channels are arguments 1 to 4, and each must carry a number
    // because the optional is dereferenced unchecked.
    want[i] = static_cast<float>(*cmd.args[i + 1].number);
    wanted += " " + cmd.args[i + 1].text;
  }
  std::string expected = "colour" + wanted + " on " + Written(cmd.args[0]);
  Target t = Resolve(cmd.args[0], env, expected);
  if (t.failure) return *t.failure;
  glm::vec4 have;
  // Text is looked for before Image, so on an object with both the text's colour is the one
  // compared.
  if (const rh::Text* text = t.object->GetComponent<rh::Text>()) {
    have = text->colour;
  } else if (const rh::Image* image = t.object->GetComponent<rh::Image>()) {
    have = image->colour;
  } else {
    return CheckResult::Failed(expected, "no Text or Image on '" + t.object->path() + "'");
  }
  bool held = true;
  std::string found = "colour";
  for (int i = 0; i < 4; ++i) {
    // The loop goes on after a mismatch so that the message lists all four channels. With a
    // tolerance of 0.01, a wanted 0.5 accepts 0.495 but not 0.52.
    held = held && Near(have[i], want[i], 0.01);
    found += " " + Num(have[i]);
  }
  return held ? CheckResult::Held() : CheckResult::Failed(expected, found);
}

CheckResult Fill(const ScenarioCommand& cmd, const CheckEnv& env) {
  std::string expected = "fill " + cmd.args[1].text + " on " + Written(cmd.args[0]);
  Target t = Resolve(cmd.args[0], env, expected);
  if (t.failure) return *t.failure;
  const rh::Image* image = t.object->GetComponent<rh::Image>();
  if (!image) return CheckResult::Failed(expected, "no Image on '" + t.object->path() + "'");
  // A fill amount may differ by 0.001, so a wanted 0.5 accepts 0.5004 but not 0.502.
  if (Near(image->fillAmount(), *cmd.args[1].number, 0.001)) return CheckResult::Held();
  return CheckResult::Failed(expected, "fill " + Num(image->fillAmount()));
}

// Reads a reflected field through the registry and compares it with a plain value. An unknown
// field or one with no plain value is an error, whereas having no shown, enabled instance to read
// from is only a failure.
CheckResult Field(const ScenarioCommand& cmd, const CheckEnv& env) {
  const ScenarioRef& ref = cmd.args[0].ref;
  const rh::ClassInfo* info = rh::Registry::Get().Find(ref.className);
  const rh::FieldInfo* field = info ? info->FindField(ref.field) : nullptr;
  if (!field) return CheckResult::Error("no field " + ref.written);
  const rh::Value& want = cmd.args[1].value;
  std::string expected = ref.written + " = " + rh::ToString(want);
  // A static field is read with this left null, so it can be checked while no instance exists.
  const rh::Component* instance = nullptr;
  if (!field->isStatic) {
    instance = env.finder.Instance(ref.className, false);
    if (!instance) return CheckResult::Failed(expected, "no shown, enabled " + ref.className);
  }
  rh::Value have = field->get(instance);
  // An empty value means the field's kind has no plain form to compare, and PlainFieldError words
  // that.
  if (std::holds_alternative<std::monostate>(have))
    return CheckResult::Error(PlainFieldError(*field, ref.written));
  if (FieldValueMatches(have, want)) return CheckResult::Held();
  return CheckResult::Failed(expected, ref.written + " = " + rh::ToString(have));
}

enum class Axes { kPosition, kEuler, kScale };

// Shared by the position, euler and scale checks, which differ in the value read, the default
// tolerance and how a difference is measured. The three components are arguments 1 to 3.
CheckResult Vector(const ScenarioCommand& cmd, const CheckEnv& env, Axes axes) {
  static const char* kNames[] = {"position", "euler", "scale"};
  // Scale is read only as the local scale, so it counts as local without the option; the message
  // adds "(local)" just for the other two.
  bool local = cmd.has("local") || axes == Axes::kScale;
  double tol = axes == Axes::kEuler ? 0.01 : 0.001;
  // A tolerance written in the command replaces the default for all three components.
  if (cmd.has("tol")) tol = *cmd.option("tol")[0].number;
  std::string expected = std::string(kNames[static_cast<int>(axes)]);
  for (int i = 1; i <= 3; ++i) expected += " " + cmd.args[i].text;
  expected +=
      std::string(local && axes != Axes::kScale ? " (local)" : "") + " on " + Written(cmd.args[0]);
  Target t = Resolve(cmd.args[0], env, expected);
  if (t.failure) return *t.failure;
  const rh::Transform& tr = t.object->transform();
  glm::vec3 have(0.0f);
  switch (axes) {
    case Axes::kPosition:
      have = local ? tr.localPosition : tr.position();
      break;
    case Axes::kEuler:
      have = local ? tr.localEulerAngles() : tr.eulerAngles();
      break;
    case Axes::kScale:
      have = tr.localScale;
      break;
  }
  bool held = true;
  std::string found = kNames[static_cast<int>(axes)];
  for (int i = 0; i < 3; ++i) {
    found += " " + Num(have[i]);
    const std::optional<double>& want = cmd.args[i + 1].number;
    // A component without a number is left unchecked, though its actual value still appears in the
    // message.
    if (!want) continue;
    double diff = std::fabs(have[i] - *want);
    if (axes == Axes::kEuler) {
      // Angles are compared the short way round the circle: 359 against 1 differs by 358, which
      // becomes min(358, 2) = 2. The remainder comes first because unwrapped angles can lie more
      // than a turn apart, as 725 and 5 do, which gives 0.
      diff = std::fmod(diff, 360.0);
      diff = std::min(diff, 360.0 - diff);
    }
    // The small addition lets a difference equal to the tolerance pass despite rounding. An
    // earlier miss stays a miss, since held is carried along.
    held = held && diff <= tol + 1e-9;
  }
  return held ? CheckResult::Held() : CheckResult::Failed(expected, found);
}

CheckResult TimeScale(const ScenarioCommand& cmd, const CheckEnv& env) {
  double have = env.engine.time().timeScale();
  if (Near(have, *cmd.args[0].number, 1e-6)) return CheckResult::Held();
  return CheckResult::Failed("timescale " + cmd.args[0].text, "timescale " + Num(have));
}

CheckResult Volume(const ScenarioCommand& cmd, const CheckEnv&) {
  // The listener volume is global to the audio system, so the environment is not needed.
  double have = rh::Audio::ListenerVolume();
  if (Near(have, *cmd.args[0].number, 1e-4)) return CheckResult::Held();
  return CheckResult::Failed("volume " + cmd.args[0].text, "volume " + Num(have));
}

// The lines since the mark, for a message: the last few, newest last.
std::string Listing(const std::vector<std::string>& lines, const std::string& what) {
  if (lines.empty()) return "no " + what + " since the last mark";
  std::string out = std::to_string(lines.size()) + " " + what + ":";
  // Keeps at most the last five lines. With 7 lines from is 2, so the message gives the full
  // count, then "...", then the third to the seventh. The size is compared before subtracting
  // because size_t would wrap below zero.
  size_t from = lines.size() > 5 ? lines.size() - 5 : 0;
  if (from > 0) out += " ...";
  for (size_t i = from; i < lines.size(); ++i) out += " " + Quote(lines[i]);
  return out;
}

// A line must match as a whole and exactly; part of a line does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

CheckResult LogLine(const ScenarioCommand& cmd, const CheckEnv& env) {
  const std::string& want = cmd.args[0].text;
  if (Contains(env.trace.logs(), want)) return CheckResult::Held();
  return CheckResult::Failed("log " + Quote(want) + " since the last mark",
                             Listing(env.trace.logs(), "log lines"));
}

// The counterpart of LogLine over the same span: it fails if the exact line occurs even once since
// the mark.
CheckResult NoLogLine(const ScenarioCommand& cmd, const CheckEnv& env) {
  const std::string& want = cmd.args[0].text;
  if (!Contains(env.trace.logs(), want)) return CheckResult::Held();
  return CheckResult::Failed("no log " + Quote(want) + " since the last mark", "it written");
}

// `expect ad KIND PLACEMENT`: the last of "ad interstitial P" / "ad video P" since the mark.
CheckResult Ad(const ScenarioCommand& cmd, const CheckEnv& env) {
  const std::string& kind = cmd.args[0].text;
  const std::string& placement = cmd.args[1].text;
  // Doubles as the value for no ad seen and as the kind a command writes to expect none, so one
  // comparison serves both. Later events overwrite earlier ones: an interstitial followed by a
  // video for the same placement leaves "video", and expecting the interstitial then fails.
  std::string last = "none";
  for (const std::string& e : env.trace.events())
    for (const char* k : {"interstitial", "video"})
      if (e == std::string("ad ") + k + " " + placement) last = k;
  if (last == kind) return CheckResult::Held();
  std::string expected = kind == "none" ? "no ad for " + placement + " since the last mark"
                                        : "ad " + kind + " " + placement + " since the last mark";
  return CheckResult::Failed(
      expected, last == "none" ? "no ad for " + placement : "ad " + last + " " + placement);
}

CheckResult AdRequests(const ScenarioCommand& cmd, const CheckEnv& env) {
  int64_t want = std::get<int64_t>(cmd.args[0].value);
  // The count must match exactly, so one request too many fails just as one too few does.
  int64_t have = std::count(env.trace.events().begin(), env.trace.events().end(), "ad request");
  if (have == want) return CheckResult::Held();
  return CheckResult::Failed(std::to_string(want) + " ad request(s) since the last mark",
                             std::to_string(have));
}

// Picks the events that begin with the prefix and returns what follows it, in the order they were
// recorded. The prefixes passed in end with a space, so "url " does not pick up a longer word that
// starts with url.
std::vector<std::string> EventsStarting(const CheckEnv& env, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : env.trace.events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

CheckResult Url(const ScenarioCommand& cmd, const CheckEnv& env) {
  std::vector<std::string> urls = EventsStarting(env, "url ");
  if (Contains(urls, cmd.args[0].text)) return CheckResult::Held();
  return CheckResult::Failed("url " + cmd.args[0].text + " opened since the last mark",
                             Listing(urls, "links"));
}

// The trace names the object the sound started on; a gone object is still known by name.
CheckResult Sound(const ScenarioCommand& cmd, const CheckEnv& env) {
  const ScenarioArg& ref = cmd.args[0];
  const std::string& clip = cmd.args[1].text;
  std::string expected = "sound " + clip + " on " + Written(ref) + " since the last mark";
  std::vector<std::string> names;
  // Hidden objects are included because the object may have been switched off after its sound
  // started.
  ObjectFinder::Found f = env.finder.Object(ref.ref, true);
  if (!f.error.empty()) return CheckResult::Error(f.error);
  if (f.object) {
    names.push_back(f.object->name());
  } else if (ref.ref.kind == ScenarioRef::Kind::kName) {
    // The trace is matched on the bare object name, so only the last part of a path is kept:
    // "/Canvas/Play" gives "Play". Without a slash rfind returns npos, and adding 1 wraps to 0,
    // which keeps the whole name.
    names.push_back(ref.ref.name.substr(ref.ref.name.rfind('/') + 1));
  } else {
    // A class, field or tag reference gives no object name to fall back on once the object is
    // gone.
    return CheckResult::Failed(expected, f.missing);
  }
  std::vector<std::string> sounds = EventsStarting(env, "sound ");
  for (const std::string& name : names)
    if (Contains(sounds, name + " " + clip)) return CheckResult::Held();
  return CheckResult::Failed(expected, Listing(sounds, "sounds"));
}

std::string HashText(uint64_t hash) {
  char buf[20];
  // Zero-padded to 16 hex digits so that two hashes line up in a message; with the terminator that
  // takes 17 of the 20 bytes.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

// Two moments of a run compared whole: everything a replay must repeat.
CheckResult Hash(const ScenarioCommand&, const CheckEnv& env) {
  // With no earlier hash there is nothing to compare with, so this is an error in the scenario and
  // not a failed expectation. It also guards the dereferences below.
  if (!env.printedHash) return CheckResult::Error("expect hash printed: no `print hash` before it");
  uint64_t now = StateHash(env.engine);
  if (now == *env.printedHash) return CheckResult::Held();
  return CheckResult::Failed("the state hash printed, " + HashText(*env.printedHash),
                             HashText(now));
}

const std::map<std::string, Check, std::less<>>& Checks() {
  using namespace std::placeholders;
  // Built once, on the first call, and shared by running and by name checking, so a new check
  // needs only an entry here. The transparent std::less<> lets IsBuiltinCheck search with a
  // string_view without making a string. Vector takes a third argument, which std::bind fixes to
  // give it the common signature.
  static const std::map<std::string, Check, std::less<>> checks = {
      {"expect scene", Scene},
      {"expect pref", Pref},
      {"expect active", Active},
      {"expect exists", Exists},
      {"expect text", TextCheck},
      {"expect colour", Colour},
      {"expect fill", Fill},
      {"expect field", Field},
      {"expect position", std::bind(Vector, _1, _2, Axes::kPosition)},
      {"expect euler", std::bind(Vector, _1, _2, Axes::kEuler)},
      {"expect scale", std::bind(Vector, _1, _2, Axes::kScale)},
      {"expect timescale", TimeScale},
      {"expect volume", Volume},
      {"expect log", LogLine},
      {"expect no-log", NoLogLine},
      {"expect ad", Ad},
      {"expect ad-requests", AdRequests},
      {"expect url", Url},
      {"expect sound", Sound},
      {"expect hash", Hash},
  };
  return checks;
}

}  // namespace

// Returns an empty text when the field's kind is one of the four that can be written as a plain
// value, otherwise the error to show.
std::string PlainFieldError(const rh::FieldInfo& field, const std::string& written) {
  for (const char* plain : {"a boolean", "an integer", "a number", "a string"})
    if (field.kind == plain) return "";
  return written + " is " + field.kind + ", which has no plain value";
}

bool FieldValueMatches(const rh::Value& actual, const rh::Value& expected) {
  if (rh::IsNumber(actual) && rh::IsNumber(expected)) {
    // Two integers are compared exactly: as doubles, large values beyond 2^53 could merge.
    if (std::holds_alternative<int64_t>(actual) && std::holds_alternative<int64_t>(expected))
      return std::get<int64_t>(actual) == std::get<int64_t>(expected);
    // With at least one non-integer a difference of 1e-4 is allowed, so 3 matches 3.00005 but not
    // 3.001.
    return Near(rh::AsDouble(actual), rh::AsDouble(expected), 1e-4);
  }
  // Values that are not both numbers must agree in type as well as content, so the text "5" does
  // not equal the number 5.
  return actual == expected;
}

// An empty optional means that the name is not in the table, which a caller must keep apart from a
// check that ran and failed.
std::optional<CheckResult> CheckBuiltin(const ScenarioCommand& expect, const CheckEnv& env) {
  auto it = Checks().find(expect.name);
  if (it == Checks().end()) return std::nullopt;
  return it->second(expect, env);
}

// Answers from the same table that CheckBuiltin uses, so the two cannot disagree about which names
// are built in.
bool IsBuiltinCheck(std::string_view name) {
  return Checks().count(name) > 0;
}

}  // namespace rockhaul

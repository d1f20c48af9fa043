/*
 * Checks the synthesised clips as plain sample vectors, without opening a device. Some tests walk
 * all of Names() for level, length and clean edges, others hold the set of names against a fixed
 * list and against the clip names found in the scene and prefab files. That last test reads the
 * JSON under ROCKHAUL_ASSET_DIR, so new content that names a clip the synthesiser lacks fails
 * here. Unknown names yield an empty vector, with Blip as a separate sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sdl/ClipSynth.h"
#include "engine/data/JsonReader.h"

namespace rh::clips {
namespace {

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  // A NaN never compares greater, so it would slip through here unnoticed; that is why finiteness
  // is tested separately.
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

float LargestStep(const std::vector<float>& s) {
  float step = 0.0f;
  // Covers neighbours inside the clip and not the jump from the last sample back to the first,
  // which the loop test compares with this result.
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(ClipSynth, EveryClipIsAudibleFiniteWithinFullScaleAndTheSameLengthAtAnyRate) {
  for (const std::string& name : Names()) {
    // Lengths are compared in seconds with 1 ms of slack, which is about 22 samples at 22050 and
    // 48 at 48000.
    std::vector<float> reference = Synthesise(name, 48000);
    for (int rate : {22050, 44100, 48000}) {
      std::vector<float> s = Synthesise(name, rate);
      ASSERT_FALSE(s.empty()) << name << " at " << rate;
      EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }))
          << name << " at " << rate;
      EXPECT_LE(Peak(s), 1.0f) << name << " clips at " << rate;
      EXPECT_GE(Peak(s), 0.2f) << name << " is barely audible at " << rate;
      // Recipes are written in seconds, not samples.
      EXPECT_NEAR(static_cast<double>(s.size()) / rate,
                  static_cast<double>(reference.size()) / 48000.0, 0.001)
          << name << " at " << rate;
    }
  }
}

TEST(ClipSynth, ClipsStartAndEndOnSilenceAndLoopsJoinWithoutAClick) {
  for (const std::string& name : Names()) {
    std::vector<float> s = Synthesise(name, 44100);
    ASSERT_GT(s.size(), 2u) << name;
    EXPECT_LT(std::abs(s.front()), 0.02f) << name << " starts with a click";
    EXPECT_LT(std::abs(s.back()), 0.05f) << name << " ends with a click";
    // One-shots are left out because their end never runs into their start.
    if (Loops(name)) {
      // Played round, the last sample runs into the first: no bigger a step than any inside.
      EXPECT_LE(std::abs(s.front() - s.back()), LargestStep(s) * 1.01f) << name;
    }
  }
}

TEST(ClipSynth, HasTheSoundsTheGameNeeds) {
  struct Want {
    const char* name;
    bool loops;
  };
  const Want wants[] = {
      {"horn1", false},    {"horn2", false}, {"horn3", false},     {"horn4", false},
      {"horn5", false},    {"brake", false}, {"drill", true},      {"engine", true},
      {"coin", false},     {"cry", false},   {"explosion", false}, {"click", false},
      {"hydraulic", true}, {"gravel", true},
  };
  // Vectors compare sample by sample and equal ones collapse into one entry, so five entries mean
  // that no two horns are identical.
  std::set<std::vector<float>> horns;
  for (const Want& w : wants) {
    std::vector<float> s = Synthesise(w.name, 44100);
    EXPECT_FALSE(s.empty()) << w.name;
    EXPECT_EQ(Loops(w.name), w.loops) << w.name;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (std::string(w.name).rfind("horn", 0) == 0) horns.insert(s);
  }
  EXPECT_EQ(horns.size(), 5u) << "the five horns must sound different";
}

// Every clip a scene or prefab names: an AudioSource's "clip", and the sound-clip fields of
// the game's components.
TEST(ClipSynth, KnowsEveryClipTheScenesName) {
  const std::set<std::string> clipFields = {"clip", "Coinsound", "Mansound"};
  std::set<std::string> named;
  // A std::function rather than a plain lambda, because it has to call itself by name.
  std::function<void(const JsonValue&)> collect = [&](const JsonValue& j) {
    if (j.is(JsonValue::Type::Object)) {
      for (const JsonMember* m = j.members; m != j.members + j.size; ++m) {
        // The name is copied into a string because the document it came from is gone when the next
        // file is read.
        if (clipFields.count(std::string(m->key)) && m->value.is(JsonValue::Type::String))
          named.insert(std::string(m->value.string()));
        collect(m->value);
      }
    } else if (j.is(JsonValue::Type::Array)) {
      for (const JsonValue& e : j) collect(e);
    }
  };
  namespace fs = std::filesystem;
  int files = 0;
  for (const char* dir : {"scenes", "prefabs"}) {
    fs::path root = fs::path(ROCKHAUL_ASSET_DIR) / dir;
    // Either folder may be absent; the file count checked after the loop catches the case where
    // nothing was read at all.
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      JsonDocument doc;
      JsonError error;
      ASSERT_TRUE(ReadJson(text, doc, error)) << entry.path() << ": " << error.Message();
      collect(doc.root());
      ++files;
    }
  }
  ASSERT_GT(files, 0) << "no scene files under " << ROCKHAUL_ASSET_DIR;
  for (const std::string& clip : named) {
    // An empty field names no clip, and Synthesise would rightly return nothing for it.
    if (!clip.empty()) {
      EXPECT_FALSE(Synthesise(clip, 44100).empty()) << "no clip '" << clip << "'";
    }
  }
}

TEST(ClipSynth, UnknownNamesGetNothingAndTheBlipIsShortAndGentle) {
  EXPECT_TRUE(Synthesise("no such clip", 44100).empty());
  EXPECT_TRUE(Synthesise("", 44100).empty());
  EXPECT_FALSE(Loops("no such clip"));
  std::vector<float> blip = Blip(44100);
  ASSERT_FALSE(blip.empty());
  // A quarter of a second: 11025 samples at this rate.
  EXPECT_LE(blip.size(), 44100u / 4) << "a stand-in should not outstay a real clip";
  EXPECT_LE(Peak(blip), 0.5f);
  EXPECT_GT(Peak(blip), 0.1f);
  EXPECT_LT(std::abs(blip.front()), 0.02f);
  EXPECT_LT(std::abs(blip.back()), 0.02f);
}

}  // namespace
}  // namespace rh::clips

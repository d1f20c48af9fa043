#include "testing/ScenarioTrace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "support/TempDir.h"

namespace rockhaul {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The player of a headless run learns from the trace, once, that progress is not being saved.
TEST(ScenarioTraceTest, SaysOnceThatProgressIsNotSaved) {
  struct Case {
    const char* name;
    bool blocked;  // prefs.db cannot be opened: a directory holds its place
  };
  for (const Case c : {Case{"writable", false}, Case{"blocked", true}}) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    if (c.blocked) std::filesystem::create_directories(dir.path() / "prefs.db");
    rh::Log::SetEcho(false);
    rh::Engine engine(std::make_unique<rh::Store>(dir.path()));
    std::ostringstream out;
    {
      ScenarioTrace trace(engine, out);
      engine.prefs().SetInt("coins", 5);
      engine.prefs().SetInt("coins", 6);
    }
    rh::Log::SetEcho(true);
    const std::string trace = out.str();
    EXPECT_EQ(Count(trace, "progress not saved: "), c.blocked ? 1u : 0u) << trace;
    EXPECT_EQ(Count(trace, (dir.path() / "prefs.db").string()), c.blocked ? 1u : 0u) << trace;
    EXPECT_EQ(Count(trace, "pref coins = "), 2u) << trace;
  }
}

}  // namespace
}  // namespace rockhaul

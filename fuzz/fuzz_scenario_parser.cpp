// Scenario file text through the parser the headless runner uses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "testing/ScenarioParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rockhaul::ParsedScenario parsed = rockhaul::ParseScenario(text, "fuzz.scn");
  // Messages quote commands back, so build them too.
  std::string shown;
  for (const rockhaul::ScenarioCommand& command : parsed.commands) shown += command.Written();
  if (!parsed.ok() && parsed.error.rfind("fuzz.scn:", 0) != 0) __builtin_trap();
  return 0;
}

#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rh {
class Engine;
}

namespace rockhaul {

// The event trace of a scenario run: while it lives, every engine trace event, log line and
// saved-progress write goes out as one line "[TIME fFRAME] EVENT", and the events and log
// lines since the last mark are kept for the checks that look back.
class ScenarioTrace {
 public:
  ScenarioTrace(rh::Engine& engine, std::ostream& out);
  ~ScenarioTrace();
  ScenarioTrace(const ScenarioTrace&) = delete;
  ScenarioTrace& operator=(const ScenarioTrace&) = delete;

  // A log line, traced and kept for the checks as the log's own are (for lines written before
  // the trace began).
  void Log(std::string_view line);
  // A line of the runner's own (print output, screenshots, failures); not kept for checks.
  void Write(std::string_view line);
  // Starts a new window for the checks that look back.
  void Mark();
  // Engine events ("scene Menu", "sound Horn honk", "ad request") since the last mark.
  const std::vector<std::string>& events() const { return events_; }
  // Log lines since the last mark.
  const std::vector<std::string>& logs() const { return logs_; }

 private:
  void Event(std::string_view event);

  rh::Engine& engine_;
  std::ostream& out_;
  int logSink_ = 0;
  std::vector<std::string> events_;
  std::vector<std::string> logs_;
};

}  // namespace rockhaul

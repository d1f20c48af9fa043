#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace rh {
namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int next = 1;
  bool echo = true;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(std::string_view line) {
  auto& s = State();
  if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  // Copy: a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(line);
}

void Log::Error(std::string_view line) {
  Write(std::string("error: ") + std::string(line));
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks.emplace(s.next, std::move(sink));
  return s.next++;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}
void Log::SetEcho(bool on) {
  State().echo = on;
}

}  // namespace rh

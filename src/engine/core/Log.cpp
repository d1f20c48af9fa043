/*
 * Sends each line to every sink and, depending on the echo level, to standard error. The functions
 * share one state, built on first use so that logging also works during static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace rh {
namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int next = 1;
  Log::Echo echo = Log::Echo::kAll;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

namespace {
void Emit(std::string_view line, Log::Echo least) {
  auto& s = State();
  // Relies on the order kNone < kNotices < kAll: at kNotices a Notice is printed and a Write is
  // not, while sinks get both.
  if (s.echo >= least) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  // Copy: a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(line);
}
}  // namespace

void Log::Write(std::string_view line) {
  Emit(line, Echo::kAll);
}

void Log::Notice(std::string_view line) {
  Emit(line, Echo::kNotices);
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
  State().echo = on ? Echo::kAll : Echo::kNone;
}
void Log::SetEcho(Echo echo) {
  State().echo = echo;
}

}  // namespace rh

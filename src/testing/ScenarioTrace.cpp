/*
 * Hooks four callbacks on an engine and the log and turns each call into a stamped line on the
 * output stream. Engine events and log lines are also kept in two vectors, which grow until Mark
 * empties them; preference writes and unsaved-progress notices are only printed.
 */
#include "testing/ScenarioTrace.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace rockhaul {

ScenarioTrace::ScenarioTrace(rh::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  engine_.SetTraceSink([this](std::string_view event) { Event(event); });
  logSink_ = rh::Log::AddSink([this](std::string_view line) { Log(line); });
  engine_.prefs().SetWriteObserver([this](const std::string& key, const std::string& shown) {
    Write("pref " + key + " = " + shown);
  });
  engine_.prefs().SetUnsavedObserver(
      [this](const std::string& reason) { Write("progress not saved: " + reason); });
}

// The callbacks capture `this`, so each is unhooked here. The engine and the stream are held by
// reference and must outlive the trace.
ScenarioTrace::~ScenarioTrace() {
  engine_.SetTraceSink(nullptr);
  rh::Log::RemoveSink(logSink_);
  engine_.prefs().SetWriteObserver(nullptr);
  engine_.prefs().SetUnsavedObserver(nullptr);
}

void ScenarioTrace::Write(std::string_view line) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "[%.3f f%lld] ", engine_.time().time(),
                static_cast<long long>(engine_.time().frameCount()));
  out_ << prefix << line << '\n';
}

void ScenarioTrace::Log(std::string_view line) {
  logs_.emplace_back(line);
  Write("log " + std::string(line));
}

void ScenarioTrace::Mark() {
  events_.clear();
  logs_.clear();
}

void ScenarioTrace::Event(std::string_view event) {
  events_.emplace_back(event);
  Write(event);
}

}  // namespace rockhaul

#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rh {

// The debug log: plain lines, no levels shown to the player. Sinks observe every line
// (the scenario runner records them; the desktop build prints them).
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Write(std::string_view line);
  // Errors are plain lines too, prefixed so that a reader of the trace can find them.
  static void Error(std::string_view line);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Standard error echo is on by default; tests and the headless runner turn it off.
  static void SetEcho(bool on);
};

}  // namespace rh

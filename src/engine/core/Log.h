#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rh {

// The debug log: plain lines, no levels shown to the player. Sinks observe every line
// (the scenario runner records them; the desktop build keeps them in a file).
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  // What reaches standard error besides the sinks: nothing, only notices, or every line.
  enum class Echo { kNone, kNotices, kAll };

  static void Write(std::string_view line);
  // Errors are plain lines too, prefixed so that a reader of the trace can find them.
  static void Error(std::string_view line);
  // A line for the person at the terminal as well (the game runs without sound): written as
  // Write does, and shown unless the echo is off.
  static void Notice(std::string_view line);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Standard error echo is on by default; tests and the headless runner turn it off, a
  // windowed run keeps only the notices.
  static void SetEcho(bool on);
  static void SetEcho(Echo echo);
};

}  // namespace rh

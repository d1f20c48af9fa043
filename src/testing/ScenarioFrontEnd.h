#pragma once
#include <filesystem>
#include <string>

#include "engine/input/InputEvent.h"

namespace rockhaul {

// What a scenario's frames run on: the bare game (headless), or a window with its renderer
// and its input path. The runner keeps the clock: every frame is the step it hands over.
class ScenarioFrontEnd {
 public:
  virtual ~ScenarioFrontEnd() = default;

  // One frame of `delta` seconds; "" or why it could not be done (a picture not written).
  virtual std::string Frame(double delta) = 0;
  // A key goes down or up before the next frame, as the keyboard would have it.
  virtual void Key(rh::Key key, bool down) = 0;
  // A pad button goes down or up before the next frame.
  virtual void Pad(rh::PadButton button, bool down) = 0;
  // Saves the next frame drawn as a PNG; false for a front end that draws nothing.
  virtual bool Screenshot(const std::filesystem::path& file) = 0;
  // After the last command: a picture still asked for is taken of the state left; "" or why not.
  virtual std::string Finish() { return ""; }
};

}  // namespace rockhaul

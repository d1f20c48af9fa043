#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Named animation clips; Play switches to one by name and records it, for the renderer to
// animate; unknown names are logged.
class Animation : public Component {
 public:
  static constexpr std::string_view kName = "Animation";
  std::vector<std::string> clips;
  std::string playAutomatically;

  // Switches to a clip of `clips`; an unknown name writes one log line and changes nothing.
  void Play(const std::string& clipName);
  void Stop();
  const std::string& playing() const { return playing_; }
  bool isPlaying() const { return !playing_.empty(); }

  void Start() override;

  static void Describe(ClassBuilder<Animation>& c);

 private:
  std::string playing_;
};

}  // namespace rh

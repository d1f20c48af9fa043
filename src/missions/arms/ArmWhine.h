#pragma once
#include <array>
#include <optional>

namespace rockhaul {

// The hydraulics' whine while an arm's joints move: louder and higher the faster they turn,
// dying away soon after they stop. Only heard; the joints never read it.
class ArmWhine {
 public:
  ArmWhine() = default;
  ~ArmWhine();
  ArmWhine(const ArmWhine&) = delete;
  ArmWhine& operator=(const ArmWhine&) = delete;

  // A joint's new angle; the first one a joint reports only sets where it stands.
  void Moved(size_t joint, float degrees);
  // Once a frame, with the frame's length in seconds.
  void Update(double seconds);
  // How hard the pump works, 0..1 (what the whine's volume and pitch follow).
  float level() const { return level_; }

  static constexpr size_t kJoints = 4;

 private:
  std::array<std::optional<float>, kJoints> angles_;
  float turned_ = 0.0f;  // degrees since the last frame, all joints together
  float level_ = 0.0f;
  int voice_ = -1;
};

}  // namespace rockhaul

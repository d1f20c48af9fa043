#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace rh {

// Runs every tween once a frame in scaled time. A tween's time starts at the scaled time of
// its request, as a delayed call's does, so one requested during a frame's updates does not
// advance in that frame. Tweens requested from a completion callback start with the next frame.
class TweenRunner {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Starts a tween on the object and returns its id (ids count up from 1). A From kind sets
  // the named axes at once; an unknown easing name logs one line and eases linearly.
  int Add(GameObject& object, TweenKind kind, TweenArgs args);
  // Stops the tween where it stands; its completion callback does not run.
  void Stop(int id);
  // Stops every tween of the object where it stands.
  void Stop(GameObject& object);
  // Runs the tween to its end now, delay and all: the end value is set and its completion
  // callback runs. A looping tween has no end and goes on; a finished one is left alone.
  void Finish(int id);
  // Whether the tween is still waiting or running (false once done, stopped or orphaned).
  bool IsRunning(int id) const;
  // Tweens waiting or running on live objects; counts them, for tests and diagnostics.
  size_t count() const;

  // Advances every tween by the frame's scaled time; drops those whose object is gone.
  void Update(double scaledDelta);

 private:
  struct Active {
    Ref<GameObject> target;
    std::function<void()> onComplete;
    double clock = 0.0;  // scaled seconds since the request
    double delay = 0.0;
    double duration = 0.0;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 euler{0.0f};  // rotation kinds: the Euler angles last written, and their result
    glm::quat wrote{1.0f, 0.0f, 0.0f, 0.0f};
    int id = 0;
    TweenKind kind = TweenKind::MoveTo;
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    uint8_t axes = 0;  // bit i: axis i is named
    bool local = false;
    bool started = false;
    bool wroteRotation = false;
    bool stopped = false;
  };

  static bool Live(const Active& a) { return !a.stopped && a.target; }
  // Advances one tween; false when it is finished or orphaned.
  bool Step(Active& a, double scaledDelta);
  // Sets the named axes to the eased fraction `f` of the way from `from` to `to`.
  static void Apply(Active& a, Transform& t, float f);
  static void WriteRotation(Active& a, Transform& t, const glm::vec3& degrees);
  void StopWhere(const std::function<bool(const Active&)>& match);

  std::vector<Active> active_;
  std::vector<Active> incoming_;  // requested while Update runs
  double clock_ = 0.0;            // the sum of the deltas given, scaled time as the runner sees it
  int nextId_ = 1;
  bool updating_ = false;
};

}  // namespace rh

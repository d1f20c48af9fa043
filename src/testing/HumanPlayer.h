#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rh {
class Engine;
class GameObject;
}  // namespace rh

namespace rockhaul {

// A player with a human's limits, for tests: sees the machine a reaction time late, steers for
// the next waypoint with more lock than it needs and corrects once it has overshot, and takes
// each step of its plan only a reaction time after the one before is done, the pedals still
// where they were. It plays through the same input layer as a player's keys.
class HumanPlayer {
 public:
  static constexpr double kReaction = 0.25;

  struct Step {
    enum class Kind {
      kDriveTo,
      kStop,
      kClick,
      kSlide,
      kWaitShown,
      kWaitGone,
      kWait,
      kWaitGoneBy,
      kWaitNear
    } kind;
    std::string object;     // kClick, kSlide, kWaitShown, kWaitGone, kWaitGoneBy, kWaitNear: the
                            // object's name or path
    glm::vec2 point{0.0f};  // kDriveTo, kWaitNear: world x and z; kWaitGoneBy: x of the road
                            // crossed
    float value = 0.0f;     // kDriveTo: cruising speed (m/s), below 0 backwards; kSlide: the
                            // value; kWait: seconds
    float radius = 4.0f;    // kDriveTo, kWaitNear: how near counts as there; kWaitGoneBy: half
                            // the width of the road crossed
  };
  static Step DriveTo(float x, float z, float speed, float radius = 4.0f);
  // Backs the machine's rear to the point, looking over the shoulder.
  static Step ReverseTo(float x, float z, float speed, float radius = 4.0f);
  static Step Stop();
  static Step Click(std::string object);
  static Step Slide(std::string object, float value);
  static Step WaitShown(std::string object);
  static Step WaitGone(std::string object);
  static Step Wait(float seconds);
  // Waits for traffic crossing the road at world x to go by: until the object has just left the
  // road's half width and is moving away. One seen coming, or about to turn back, keeps it waiting.
  static Step WaitGoneBy(std::string object, float x, float halfWidth);
  // Waits, pedals as they are, until the named object (a walker, a car) is that near the point:
  // where it has left the way clear.
  static Step WaitNear(std::string object, float x, float z, float radius);

  HumanPlayer(rh::Engine& engine, std::string machine, std::vector<Step> plan);

  // One frame's look and reaction; call before each engine frame.
  void Play();
  bool done() const { return next_ >= plan_.size(); }
  size_t stepsTaken() const { return next_; }
  // A step that could not be taken (its object missing), or empty.
  const std::string& problem() const { return problem_; }

 private:
  struct Seen {
    double time;
    glm::vec3 position;
    float heading;  // degrees about y, 0 along +z, 90 along +x
  };
  bool Look();
  const Seen& Delayed() const;
  float SpeedSeen() const;
  bool Take(const Step& step);
  bool Drive(const Step& step);
  bool GoneBy(const Step& step, const rh::GameObject& traffic);
  void Pedals(float throttle, float steer, float brake);

  rh::Engine& engine_;
  std::string machine_;
  std::vector<Step> plan_;
  size_t next_ = 0;
  double readyAt_ = 0.0;
  std::deque<Seen> seen_;
  std::optional<double> waitingSince_;
  std::optional<float> trafficOffSeen_;  // kWaitGoneBy: the traffic's distance off the road's line
  std::string problem_;
};

}  // namespace rockhaul

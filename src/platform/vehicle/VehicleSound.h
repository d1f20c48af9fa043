#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace rh {
class Engine;
}

namespace rockhaul::vehicle {

// What a driven machine sounds like: an engine note whose pitch and volume rise with throttle
// and speed, and gravel crunching under the tyres off the road. Only heard: the drive never
// reads it, and a headless run's null backend makes it silent.
class VehicleSound {
 public:
  struct Level {
    float volume, pitch;
  };
  // `speedShare` is the speed over the machine's top speed, `throttle` the pedal, both 0..1.
  static Level EngineNote(float throttle, float speedShare);
  // `offRoad` is the share of the wheels on the ground that stand off any road.
  static Level Gravel(float speedMetres, float speedShare, float offRoad);

  VehicleSound() = default;
  ~VehicleSound();
  VehicleSound(const VehicleSound&) = delete;
  VehicleSound& operator=(const VehicleSound&) = delete;

  // Once a frame; a machine nobody drives is quiet.
  void Follow(bool driven, float throttle, float speedShare, float speedMetres, float offRoad);
  void Silence();

 private:
  int engine_ = -1, gravel_ = -1;
};

// The roads of a scene: objects whose name holds "Road", each its box mesh's footprint. Roads
// are drawn slabs without colliders, so a wheel's ray hits the ground beneath them.
class RoadMap {
 public:
  void Read(rh::Engine& engine);
  bool OnRoad(const glm::vec3& world) const;

 private:
  std::vector<glm::mat4> toRoad_;  // world to a road's frame, its slab spanning -0.5..0.5
};

}  // namespace rockhaul::vehicle

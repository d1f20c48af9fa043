#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {
struct Effect;
}

namespace rockhaul::vehicle {

// Dust thrown up behind the wheels (or tracks) of the machine on its object while it drives
// off the paved road, more the faster it goes. Only a look: nothing of the game reads it.
class WheelDust : public rh::Component {
 public:
  static constexpr std::string_view kName = "WheelDust";
  glm::vec4 colour{0.86f, 0.8f, 0.7f, 1.0f};
  // Particles a second from each wheel per metre a second of speed, and the most a wheel
  // throws however fast it goes.
  float perSpeed = 2.5f;
  float mostPerWheel = 40.0f;
  // Below this speed (metres a second) a wheel throws none.
  float calm = 1.5f;

  void Update() override;

  static void Describe(rh::ClassBuilder<WheelDust>& c);

 private:
  // A paved surface, as its mesh lies: the world-to-mesh transform and the half sizes.
  struct Paved {
    glm::mat4 toLocal;
    glm::vec3 half;
  };
  void FindPavement();
  bool OnPavement(const glm::vec3& point) const;

  std::vector<Paved> paved_;
  // Levels switch their roads on after the scene starts, so the roads are looked up again now
  // and then rather than once.
  float sinceLookup_ = 1e9f;
  rh::Effect* dust_ = nullptr;
};

}  // namespace rockhaul::vehicle

#include "game/MachineModels.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/MeshShapes.h"
#include "engine/render/ModelLibrary.h"

namespace rockhaul {
namespace {

using rh::ModelBuilder;
using rh::PartAt;

constexpr float kPi = 3.14159265358979f;

// Colours of the parts that keep their own; painted parts are white, so they show the paint
// of the object that draws them (or a shade of it).
constexpr glm::vec3 kPaint{1.0f};
constexpr glm::vec3 kPaintShade{0.78f};
constexpr glm::vec3 kGlass{0.16f, 0.24f, 0.32f};
constexpr glm::vec3 kRubber{0.07f, 0.07f, 0.08f};
constexpr glm::vec3 kSteel{0.55f, 0.56f, 0.58f};
constexpr glm::vec3 kChrome{0.82f, 0.83f, 0.86f};
constexpr glm::vec3 kIron{0.22f, 0.22f, 0.24f};
constexpr glm::vec3 kLamp{1.0f, 0.96f, 0.78f};
constexpr glm::vec3 kTailLamp{0.85f, 0.08f, 0.06f};
constexpr glm::vec3 kAmber{1.0f, 0.55f, 0.05f};
constexpr glm::vec3 kSkin{0.9f, 0.72f, 0.55f};
constexpr glm::vec3 kCloth{0.2f, 0.22f, 0.38f};
constexpr glm::vec3 kBoot{0.25f, 0.16f, 0.1f};
constexpr glm::vec3 kCarGlass{0.24f, 0.34f, 0.44f};
constexpr glm::vec3 kHair{0.23f, 0.15f, 0.09f};
constexpr glm::vec3 kBrow{0.2f, 0.13f, 0.08f};

void Box(ModelBuilder& m, glm::vec3 at, glm::vec3 size, glm::vec3 colour, bool painted = false,
         float bevel = 0.0f, glm::vec3 degrees = glm::vec3(0.0f)) {
  m.Add(rh::BevelledBox(size, bevel), PartAt(at, degrees), colour, painted);
}

// A round bar from `from` to `to`.
void Rod(ModelBuilder& m, glm::vec3 from, glm::vec3 to, float radius, glm::vec3 colour,
         bool painted = false, int segments = 8) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-5f) return;
  const glm::vec3 y = d / length;
  const glm::vec3 side = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(y, side));
  const glm::vec3 z = glm::cross(x, y);
  const glm::mat4 place(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0),
                        glm::vec4((from + to) / 2.0f, 1));
  m.Add(rh::CappedCylinder(radius, length, segments), place, colour, painted);
}

// A side outline in (forward, up) pushed `width` across, centred on `at`.
void Side(ModelBuilder& m, const std::vector<glm::vec2>& outline, float width, glm::vec3 at,
          glm::vec3 colour, bool painted = false) {
  m.Add(rh::Extrusion(outline, width), PartAt(at, {0, -90, 0}), colour, painted);
}

// Fitted to the box its object's size stands for, so that mirrors, pipes and rails may stand
// out of it as they do out of the machine.
void Nominal(ModelBuilder& m, glm::vec3 size) {
  m.SetBounds(-size / 2.0f, size / 2.0f);
}

// A flat-fronted truck cab, forward +z: 2.5 x 2.0 x 1.9.
void TruckCab(ModelBuilder& m, float) {
  Nominal(m, {2.5f, 2.0f, 1.9f});
  Box(m, {0, -0.13f, 0}, {2.5f, 1.74f, 1.9f}, kPaint, true, 0.12f);
  // The roof rises to an air deflector at the back.
  Side(m, {{-0.95f, 0.72f}, {0.55f, 0.72f}, {-0.25f, 1.0f}, {-0.95f, 1.0f}}, 2.3f, {0, 0, 0},
       kPaint, true);
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 1.255f, 0.38f, 0.3f}, {0.02f, 0.62f, 0.9f}, kGlass);                // door window
    Box(m, {s * 1.255f, -0.45f, 0.55f}, {0.03f, 0.05f, 0.22f}, kIron);              // handle
    Box(m, {s * 0.9f, -0.56f, 0.955f}, {0.42f, 0.2f, 0.04f}, kLamp, false, 0.02f);  // headlight
    Box(m, {s * 1.18f, -0.56f, 0.95f}, {0.1f, 0.2f, 0.04f}, kAmber);                // indicator
    // Mirror on its arm.
    Rod(m, {s * 1.25f, 0.5f, 0.8f}, {s * 1.45f, 0.5f, 0.85f}, 0.025f, kIron);
    Box(m, {s * 1.47f, 0.3f, 0.85f}, {0.06f, 0.5f, 0.2f}, kIron, false, 0.02f);
    Box(m, {s * 1.0f, -0.92f, 0.3f}, {0.4f, 0.05f, 0.5f}, kIron);    // step
    Box(m, {s * 0.7f, 1.03f, 0.1f}, {0.14f, 0.08f, 0.12f}, kAmber);  // roof lamp
  }
  // The windscreen (a scene's own windscreen object may stand just in front of it).
  Box(m, {0, 0.35f, 0.955f}, {2.1f, 0.75f, 0.02f}, kGlass);
  // Grille between the headlights.
  Box(m, {0, -0.45f, 0.955f}, {1.2f, 0.45f, 0.03f}, kIron);
  for (int i = 0; i < 4; ++i)
    Box(m, {0, -0.62f + 0.11f * static_cast<float>(i), 0.975f}, {1.15f, 0.03f, 0.02f}, kChrome);
}

// The cargo box behind the cab: 2.6 x 2.4 x 4.6.
void TruckBox(ModelBuilder& m, float) {
  Nominal(m, {2.6f, 2.4f, 4.6f});
  Box(m, {0, 0.02f, 0}, {2.56f, 2.36f, 4.56f}, kPaint, true, 0.05f);
  for (int i = 0; i < 7; ++i) {
    const float z = -2.1f + 0.7f * static_cast<float>(i);
    for (float s : {-1.0f, 1.0f})
      Box(m, {s * 1.29f, 0.02f, z}, {0.04f, 2.3f, 0.1f}, kPaintShade, true);
  }
  Box(m, {0, -1.12f, 0}, {2.6f, 0.16f, 4.6f}, kIron);  // the floor's rail
  // Rear doors: the seam, locking bars and lamps.
  Box(m, {0, 0.05f, -2.29f}, {0.03f, 2.1f, 0.02f}, kIron);
  for (float x : {-0.6f, -0.3f, 0.3f, 0.6f})
    Rod(m, {x, -0.9f, -2.31f}, {x, 1.0f, -2.31f}, 0.025f, kChrome);
  for (float s : {-1.0f, 1.0f})
    Box(m, {s * 1.05f, -0.95f, -2.31f}, {0.35f, 0.14f, 0.04f}, kTailLamp);
}

// A tyre on an axle along y, from radius `ri` out to `ro` and `h` either side of the middle,
// its shoulders rounded off by `round`.
void Tyre(ModelBuilder& m, float ro, float ri, float h, float round, int segments) {
  m.Add(rh::Lathe({{ri, -h},
                   {ro - round, -h},
                   {ro, -h + round},
                   {ro, h - round},
                   {ro - round, h},
                   {ri, h},
                   {ri, -h}},
                  segments),
        glm::mat4(1.0f), kRubber);
}

// A road wheel on its axle along y: 1.2 across and 0.5 wide; a tyre with tread around a
// silver rim of five spokes, so its turning shows.
void Wheel(ModelBuilder& m, float) {
  const float ro = 0.6f, ri = 0.4f, h = 0.25f;
  Tyre(m, ro, ri, h, 0.06f, 24);
  for (int i = 0; i < 18; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 18.0f;
    Box(m, {ro * std::cos(a), 0, ro * std::sin(a)}, {0.05f, 0.4f, 0.1f}, kRubber, false, 0.0f,
        {0, -glm::degrees(a), 0});
  }
  m.Add(rh::CappedCylinder(ri, 2 * h - 0.08f, 20), glm::mat4(1.0f), kIron);  // the dark dish
  for (float s : {-1.0f, 1.0f}) {
    const float y = s * (h - 0.05f);
    m.Add(rh::Lathe({{0.33f, y - 0.03f},
                     {ri, y - 0.03f},
                     {ri, y + 0.03f},
                     {0.33f, y + 0.03f},
                     {0.33f, y - 0.03f}},
                    20),
          glm::mat4(1.0f), kChrome);  // the rim's lip
    for (int i = 0; i < 5; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
      const glm::vec3 dir(std::cos(a), 0, std::sin(a));
      Box(m, glm::vec3(0, y, 0) + dir * 0.22f, {0.24f, 0.05f, 0.09f}, kChrome, false, 0.0f,
          {0, -glm::degrees(a), 0});
    }
  }
  m.Add(rh::CappedCylinder(0.11f, 2 * h - 0.02f, 12), glm::mat4(1.0f), kChrome);  // hub
  m.Add(rh::CappedCylinder(0.05f, 2 * h, 6), glm::mat4(1.0f), kIron);             // axle nut
}

// The tanker's barrel, along z: 2.6 x 2.6 x 7.4, with bands, manholes, a walkway with rails,
// a ladder up the back and hoses in trays along the sides.
void TankerTank(ModelBuilder& m, float) {
  Nominal(m, {2.6f, 2.6f, 7.4f});
  const glm::mat4 alongZ = PartAt({0, 0, 0}, {90, 0, 0});
  m.Add(rh::Lathe({{0, -3.7f},
                   {0.6f, -3.63f},
                   {1.0f, -3.47f},
                   {1.24f, -3.22f},
                   {1.3f, -2.9f},
                   {1.3f, 2.9f},
                   {1.24f, 3.22f},
                   {1.0f, 3.47f},
                   {0.6f, 3.63f},
                   {0, 3.7f}},
                  28),
        alongZ, kPaint, true);
  for (float z : {-2.4f, -0.8f, 0.8f, 2.4f})
    m.Add(rh::Lathe({{1.3f, z - 0.06f},
                     {1.34f, z - 0.06f},
                     {1.34f, z + 0.06f},
                     {1.3f, z + 0.06f},
                     {1.3f, z - 0.06f}},
                    28),
          alongZ, kSteel);
  Box(m, {0, 1.31f, 0}, {0.7f, 0.05f, 5.8f}, kIron);  // walkway
  for (float z : {-1.6f, 0.0f, 1.6f}) {
    m.Add(rh::CappedCylinder(0.26f, 0.16f, 14), PartAt({0, 1.34f, z}), kSteel);
    m.Add(rh::CappedCylinder(0.16f, 0.06f, 10), PartAt({0, 1.44f, z}), kChrome);
  }
  for (float s : {-1.0f, 1.0f}) {
    Rod(m, {s * 0.4f, 1.75f, -2.9f}, {s * 0.4f, 1.75f, 2.9f}, 0.03f, kAmber);  // hand rail
    for (float z = -2.9f; z <= 2.95f; z += 1.45f)
      Rod(m, {s * 0.4f, 1.3f, z}, {s * 0.4f, 1.75f, z}, 0.025f, kSteel);
    // Hose trays along the foot of the barrel, a hose in each.
    Box(m, {s * 1.12f, -1.12f, -0.3f}, {0.3f, 0.12f, 5.4f}, kSteel);
    Rod(m, {s * 1.12f, -1.0f, -2.9f}, {s * 1.12f, -1.0f, 2.3f}, 0.08f, kRubber);
    Rod(m, {s * 1.02f, -0.95f, -2.9f}, {s * 1.02f, -0.95f, 2.3f}, 0.08f, kRubber);
    // Outlet valves under the back.
    Rod(m, {s * 0.5f, -1.2f, -3.1f}, {s * 0.5f, -1.45f, -3.1f}, 0.09f, kSteel);
    Box(m, {s * 0.5f, -1.45f, -3.1f}, {0.14f, 0.1f, 0.24f}, kAmber);
  }
  // Ladder up the back end.
  for (float s : {-1.0f, 1.0f})
    Rod(m, {s * 0.28f, -1.3f, -3.78f}, {s * 0.28f, 1.55f, -3.2f}, 0.035f, kSteel);
  for (int i = 0; i < 7; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    const glm::vec3 at(0, -1.1f + 2.5f * t, -3.74f + 0.5f * t);
    Rod(m, at + glm::vec3(-0.28f, 0, 0), at + glm::vec3(0.28f, 0, 0), 0.025f, kSteel);
  }
}

// A crawler track along z: 0.9 x 1.0 x 5.8, its belt round a sprocket, an idler and rollers.
void CrawlerTrack(ModelBuilder& m, float) {
  Nominal(m, {0.9f, 1.0f, 5.8f});
  std::vector<glm::vec2> belt;
  for (int i = 0; i <= 10; ++i) {  // the round ends, front then back
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 10.0f;
    belt.push_back({2.4f + 0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  for (int i = 0; i <= 10; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 10.0f;
    belt.push_back({-2.4f + 0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  Side(m, belt, 0.86f, {0, 0, 0}, kRubber);
  // Track shoes' grousers, top and bottom.
  for (int i = 0; i < 16; ++i) {
    const float z = -2.25f + 0.3f * static_cast<float>(i);
    Box(m, {0, 0.5f, z}, {0.9f, 0.05f, 0.06f}, kIron);
    Box(m, {0, -0.5f, z}, {0.9f, 0.05f, 0.06f}, kIron);
  }
  // The frame inside the belt and its wheels, seen from both sides.
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 0.44f, 0, 0}, {0.04f, 0.5f, 4.6f}, kPaint, true);
    for (float z : {2.4f, -2.4f})
      m.Add(rh::CappedCylinder(0.38f, 0.06f, 16), PartAt({s * 0.45f, 0, z}, {0, 0, 90}), kSteel);
    for (float z : {-1.5f, -0.5f, 0.5f, 1.5f})
      m.Add(rh::CappedCylinder(0.17f, 0.06f, 10), PartAt({s * 0.45f, -0.28f, z}, {0, 0, 90}),
            kSteel);
  }
}

// The excavator's upper works: 3.0 x 1.4 x 3.6, an engine hood with louvres, rails and a stack.
void ExcavatorHouse(ModelBuilder& m, float) {
  Nominal(m, {3.0f, 1.4f, 3.6f});
  Box(m, {0, -0.05f, 0}, {3.0f, 1.3f, 3.6f}, kPaint, true, 0.1f);
  m.Add(rh::CappedCylinder(1.3f, 0.12f, 24), PartAt({0, -0.66f, 0}), kIron);     // slewing ring
  Box(m, {-0.45f, 0.66f, -0.7f}, {1.9f, 0.1f, 1.9f}, kPaintShade, true, 0.04f);  // hood
  for (int i = 0; i < 6; ++i)
    Box(m, {-0.45f, 0.72f, -1.45f + 0.3f * static_cast<float>(i)}, {1.6f, 0.04f, 0.1f}, kIron);
  Rod(m, {-1.1f, 0.6f, -0.2f}, {-1.1f, 1.25f, -0.2f}, 0.08f, kIron);  // exhaust stack
  for (float x : {-1.4f, 1.4f}) Rod(m, {x, 0.65f, -1.6f}, {x, 0.65f, 0.6f}, 0.03f, kAmber);
  Box(m, {0, -0.3f, -1.81f}, {2.6f, 0.3f, 0.04f}, kIron);  // rear grille
  for (float s : {-1.0f, 1.0f}) Box(m, {s * 1.2f, -0.3f, -1.82f}, {0.2f, 0.12f, 0.03f}, kTailLamp);
}

// A small operator's cab, forward +z: a painted frame with glass all round and a visor.
void MachineCab(ModelBuilder& m, glm::vec3 size) {
  Nominal(m, size);
  const glm::vec3 h = size / 2.0f;
  Box(m, {0, 0, 0}, size * glm::vec3(1, 1, 1), kPaint, true, 0.06f);
  const float top = h.y * 0.85f, low = -h.y * 0.05f, mid = (top + low) / 2, tall = top - low;
  for (float s : {-1.0f, 1.0f})
    Box(m, {s * (h.x + 0.005f), mid, 0.05f * size.z}, {0.02f, tall, size.z * 0.75f}, kGlass);
  Box(m, {0, mid, h.z + 0.005f}, {size.x * 0.8f, tall, 0.02f}, kGlass);
  Box(m, {0, mid, -h.z - 0.005f}, {size.x * 0.7f, tall * 0.8f, 0.02f}, kGlass);
  Box(m, {0, h.y + 0.02f, 0.1f}, {size.x * 1.02f, 0.05f, size.z * 1.05f}, kPaintShade, true);
  Rod(m, {-size.x * 0.25f, low + 0.05f, h.z + 0.03f}, {size.x * 0.05f, top - 0.1f, h.z + 0.03f},
      0.015f, kIron);                                                               // wiper
  Box(m, {size.x * 0.32f, top + 0.04f, h.z - 0.1f}, {0.14f, 0.08f, 0.1f}, kAmber);  // beacon
}

// The boom, from its foot at -z to its tip at +z: 0.7 x 0.7 x 5.2, bent like a banana, with
// its lifting cylinder along the top and pins at both ends.
void ExcavatorBoom(ModelBuilder& m, float) {
  Nominal(m, {0.7f, 0.7f, 5.2f});
  Side(
      m,
      {{-2.6f, -0.3f}, {-0.3f, 0.05f}, {2.6f, -0.3f}, {2.6f, 0.15f}, {-0.2f, 0.35f}, {-2.6f, 0.1f}},
      0.6f, {0, 0, 0}, kPaint, true);
  // The cylinder's barrel and its chrome rod, riding above the boom.
  Rod(m, {0, 0.0f, -2.3f}, {0, 0.45f, -0.3f}, 0.11f, kPaintShade, true, 10);
  Rod(m, {0, 0.45f, -0.3f}, {0, 0.5f, 0.9f}, 0.06f, kChrome, false, 8);
  Rod(m, {0, 0.38f, 0.6f}, {0, 0.4f, 2.5f}, 0.08f, kPaintShade, true, 8);  // the stick's cylinder
  for (float z : {-2.45f, 2.45f})
    m.Add(rh::CappedCylinder(0.12f, 0.72f, 10), PartAt({0, -0.1f, z}, {0, 0, 90}), kIron);
}

// The stick hanging from the boom's tip down to the bucket: 0.45 x 1.9 x 0.45 along y, with
// the bucket's cylinder along its back.
void ExcavatorStick(ModelBuilder& m, float) {
  Nominal(m, {0.45f, 1.9f, 0.45f});
  Box(m, {0, 0, 0}, {0.36f, 1.9f, 0.34f}, kPaint, true, 0.05f);
  Rod(m, {0, 0.85f, -0.22f}, {0, -0.1f, -0.22f}, 0.07f, kPaintShade, true);
  Rod(m, {0, -0.1f, -0.22f}, {0, -0.7f, -0.2f}, 0.04f, kChrome);
  for (float y : {0.85f, -0.85f})
    m.Add(rh::CappedCylinder(0.09f, 0.46f, 10), PartAt({0, y, 0}, {0, 0, 90}), kIron);
}

// The digging bucket, its mouth forward (+z) and down: 1.8 x 1.0 x 1.3, with side plates and
// teeth along the lip.
void ExcavatorBucket(ModelBuilder& m, float) {
  Nominal(m, {1.8f, 1.0f, 1.3f});
  std::vector<glm::vec2> shell;  // a curved back plate, thick, from the top to the lip
  for (int i = 0; i <= 8; ++i) {
    const float a = kPi * 0.5f + kPi * 0.75f * static_cast<float>(i) / 8.0f;
    shell.push_back({0.1f + 0.55f * std::cos(a) * 1.05f, 0.05f + 0.5f * std::sin(a) * 0.95f});
  }
  for (int i = 8; i >= 0; --i) {
    const float a = kPi * 0.5f + kPi * 0.75f * static_cast<float>(i) / 8.0f;
    shell.push_back({0.1f + 0.47f * std::cos(a) * 1.05f, 0.05f + 0.42f * std::sin(a) * 0.95f});
  }
  for (glm::vec2& p : shell) p.x = -p.x;  // the back to -z, the lip towards +z
  Side(m, shell, 1.7f, {0, 0, 0}, kPaint, true);
  for (float s : {-1.0f, 1.0f})
    Box(m, {s * 0.86f, 0.0f, -0.05f}, {0.06f, 0.9f, 1.0f}, kPaint, true, 0.02f);
  for (int i = 0; i < 5; ++i) {
    const float x = -0.7f + 0.35f * static_cast<float>(i);
    Side(m, {{0.0f, 0.0f}, {0.22f, 0.04f}, {0.0f, 0.1f}}, 0.12f, {x, -0.33f, 0.38f}, kIron);
  }
  Box(m, {0, 0.5f, -0.1f}, {0.5f, 0.1f, 0.3f}, kIron);  // the hinge on top
}

// The crane's lattice boom along z: four chords laced on every side, 0.8 x 0.8 x 8.4.
void LatticeBoom(ModelBuilder& m, float) {
  Nominal(m, {0.8f, 0.8f, 8.4f});
  const float c = 0.35f, len = 8.4f;
  const int bays = 9;
  for (float x : {-c, c})
    for (float y : {-c, c}) Box(m, {x, y, 0}, {0.1f, 0.1f, len}, kPaint, true);
  const glm::vec2 corners[] = {{-c, -c}, {c, -c}, {c, c}, {-c, c}};
  for (int bay = 0; bay < bays; ++bay) {
    const float z0 = -len / 2 + len * static_cast<float>(bay) / bays;
    const float z1 = z0 + len / bays;
    for (int side = 0; side < 4; ++side) {
      const glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
      Rod(m, {a, z0}, {b, z0}, 0.03f, kPaintShade, true, 4);
      Rod(m, {a, z0}, {b, z1}, 0.03f, kPaintShade, true, 4);
    }
  }
  Box(m, {0, 0, len / 2 - 0.1f}, {0.82f, 0.82f, 0.2f}, kPaintShade, true);  // the head plate
  m.Add(rh::CappedCylinder(0.3f, 0.3f, 14), PartAt({0, -0.3f, len / 2 - 0.15f}, {0, 0, 90}), kIron);
}

// The crane's telescopic stick along z: 0.5 x 0.5 x 4.2, a sleeve and the section sliding out.
void CraneStick(ModelBuilder& m, float) {
  Nominal(m, {0.5f, 0.5f, 4.2f});
  Box(m, {0, 0, -0.8f}, {0.5f, 0.5f, 2.6f}, kPaint, true, 0.04f);
  Box(m, {0, 0, 1.0f}, {0.38f, 0.38f, 2.2f}, kSteel, false, 0.03f);
  Box(m, {0, 0, 0.52f}, {0.54f, 0.54f, 0.12f}, kPaintShade, true);
  Rod(m, {0, 0.3f, -2.0f}, {0, 0.3f, 0.4f}, 0.05f, kRubber);  // hydraulic line
}

// The foundry ladle: a steel bowl 1.8 across and 1.3 high, thick-rimmed, open at the top, on
// trunnions.
void Ladle(ModelBuilder& m, float) {
  Nominal(m, {1.8f, 1.3f, 1.8f});
  // The wall flares from 0.76 at the foot to 0.86 under the rim; the floor inside stands
  // 0.18 up, over what the ladle carries.
  auto wall = [](float y) { return 0.76f + 0.1f * (y + 0.65f) / 1.15f; };
  m.Add(rh::Lathe({{0, -0.65f},
                   {wall(-0.65f), -0.65f},
                   {wall(0.5f), 0.5f},
                   {0.9f, 0.52f},
                   {0.9f, 0.65f},
                   {0.78f, 0.65f},
                   {0.66f, -0.47f},
                   {0, -0.47f}},
                  28),
        glm::mat4(1.0f), kPaint, true);
  for (float y : {-0.3f, 0.2f})
    m.Add(rh::Lathe({{wall(y) - 0.01f, y - 0.05f},
                     {wall(y) + 0.05f, y - 0.05f},
                     {wall(y) + 0.05f, y + 0.05f},
                     {wall(y) - 0.01f, y + 0.05f},
                     {wall(y) - 0.01f, y - 0.05f}},
                    28),
          glm::mat4(1.0f), kPaintShade, true);  // stiffening bands
  for (float s : {-1.0f, 1.0f})
    m.Add(rh::CappedCylinder(0.12f, 0.3f, 10), PartAt({s * 0.95f, 0.25f, 0}, {0, 0, 90}), kIron);
  Side(m, {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.0f, 0.12f}}, 0.3f, {0, 0.6f, 0.88f}, kPaint,
       true);  // lip
}

// The drill's auger along y: a shaft 0.4 across and 2.8 long wound with a flight, on a tip.
void Auger(ModelBuilder& m, float) {
  Nominal(m, {0.4f, 2.8f, 0.4f});
  m.Add(rh::CappedCylinder(0.09f, 2.8f, 10), glm::mat4(1.0f), kSteel);
  constexpr int kSteps = 40;
  for (int i = 0; i < kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float a = t * 2.0f * kPi * 5.0f;
    Box(m, {0.13f * std::cos(a), -1.25f + 2.4f * t, 0.13f * std::sin(a)}, {0.14f, 0.03f, 0.12f},
        kPaint, true, 0.0f, {0, -glm::degrees(a), 20});
  }
  m.Add(rh::Lathe({{0.0f, -1.4f}, {0.16f, -1.2f}, {0.0f, -1.2f}}, 10), glm::mat4(1.0f), kIron);
}

// The dump truck's body: 3.4 x 1.8 x 5.6, a floor, high sides with a top rail and ribs, and a
// front wall that stands taller, guarding the cab.
void DumpBed(ModelBuilder& m, float) {
  Nominal(m, {3.4f, 1.8f, 5.6f});
  Box(m, {0, -0.8f, 0}, {3.3f, 0.2f, 5.5f}, kPaint, true, 0.03f);
  for (float s : {-1.0f, 1.0f}) {
    Side(m, {{-2.8f, -0.9f}, {2.8f, -0.9f}, {2.8f, 0.9f}, {-2.4f, 0.6f}, {-2.8f, 0.3f}}, 0.1f,
         {s * 1.62f, 0, 0}, kPaint, true);
    Box(m, {s * 1.68f, 0.72f, 0.2f}, {0.1f, 0.12f, 5.2f}, kPaintShade, true);  // top rail
    for (int i = 0; i < 5; ++i)
      Box(m, {s * 1.69f, -0.1f, -2.0f + 1.0f * static_cast<float>(i)}, {0.08f, 1.5f, 0.12f},
          kPaintShade, true);
  }
  Box(m, {0, 0.05f, 2.75f}, {3.4f, 1.9f, 0.12f}, kPaint, true, 0.02f);  // front wall
  Box(m, {0, 0.95f, 2.9f}, {3.4f, 0.08f, 0.4f}, kPaintShade, true);     // its lip
  Box(m, {0, -0.55f, -2.78f}, {3.1f, 0.7f, 0.08f}, kPaintShade, true);  // tail board
  for (float s : {-1.0f, 1.0f}) Box(m, {s * 1.4f, -0.85f, -2.82f}, {0.3f, 0.12f, 0.04f}, kTailLamp);
}

// A dump truck's frame under its cab and bed, 2.4 x 0.5 x 6.2: two rails on cross members, a
// fuel tank and a battery box on the sides, mud flaps behind the wheels.
void TruckChassis(ModelBuilder& m, float) {
  Nominal(m, {2.4f, 0.5f, 6.2f});
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 0.5f, 0.02f, 0}, {0.22f, 0.34f, 6.2f}, kIron, false, 0.02f);  // rail
    Box(m, {s * 1.0f, -0.02f, 0.55f}, {0.4f, 0.42f, 0.9f}, kSteel, false, 0.08f);
    Box(m, {s * 1.1f, -0.05f, -2.95f}, {0.45f, 0.5f, 0.03f}, kRubber);  // mud flap
  }
  for (int i = 0; i < 5; ++i)
    Box(m, {0, 0.02f, -2.8f + 1.4f * static_cast<float>(i)}, {0.8f, 0.2f, 0.16f}, kIron);
  Box(m, {0, -0.05f, 3.05f}, {2.3f, 0.36f, 0.12f}, kIron, false, 0.03f);  // front bumper
}

// A site cabin, 5 x 2.6 x 2.4, long side along x: painted walls with a row of windows on
// both long sides, a door at one end, and skids it stands on; the roof slab is its own part.
void SiteCabin(ModelBuilder& m, float) {
  Nominal(m, {5.0f, 2.6f, 2.4f});
  Box(m, {0, 0.1f, 0}, {5.0f, 2.4f, 2.4f}, kPaint, true, 0.04f);
  for (float z : {-1.0f, 1.0f}) {
    for (float x : {-1.5f, 0.0f, 1.5f}) {
      Box(m, {x, 0.45f, z * 1.205f}, {1.0f, 0.75f, 0.02f}, kGlass);
      Box(m, {x, 0.04f, z * 1.215f}, {1.1f, 0.06f, 0.04f}, kPaintShade, true);  // sill
    }
    for (float x : {-2.45f, 2.45f})
      Box(m, {x, 0.1f, z * 1.17f}, {0.12f, 2.44f, 0.12f}, kPaintShade, true);  // corner post
  }
  Box(m, {2.505f, -0.05f, 0.4f}, {0.02f, 1.9f, 0.85f}, kPaintShade, true);  // door
  Box(m, {2.52f, -0.05f, 0.1f}, {0.03f, 0.05f, 0.14f}, kIron);              // its handle
  for (float z : {-0.9f, 0.9f}) Box(m, {0, -1.2f, z}, {5.2f, 0.2f, 0.2f}, kIron);
}

// A walker's hips and legs, 0.5 x 0.9 x 0.35, swinging through one stride a cycle.
void WalkerLegs(ModelBuilder& m, float phase) {
  Nominal(m, {0.5f, 0.9f, 0.35f});
  const float swing = 28.0f * std::sin(2.0f * kPi * phase);
  Box(m, {0, 0.38f, 0}, {0.5f, 0.16f, 0.32f}, kPaint, true, 0.04f);
  for (float s : {-1.0f, 1.0f}) {
    const float a = glm::radians(s * swing);
    const glm::vec3 hip(s * 0.13f, 0.38f, 0);
    const glm::vec3 foot = hip + glm::vec3(0, -0.74f * std::cos(a), 0.74f * std::sin(a));
    m.Add(rh::BevelledBox({0.19f, 0.78f, 0.22f}, 0.05f),
          PartAt((hip + foot) / 2.0f, {-s * swing, 0, 0}), kPaint, true);
    Box(m, foot + glm::vec3(0, -0.04f, 0.05f), {0.2f, 0.12f, 0.32f}, kBoot, false, 0.03f,
        {-s * swing * 0.3f, 0, 0});
  }
}

// A walker's body, 0.62 x 0.7 x 0.42: the vest, shoulders and arms swinging against the legs.
void WalkerBody(ModelBuilder& m, float phase) {
  Nominal(m, {0.62f, 0.7f, 0.42f});
  const float swing = 24.0f * std::sin(2.0f * kPi * phase);
  Box(m, {0, 0, 0}, {0.58f, 0.7f, 0.38f}, kPaint, true, 0.08f);
  Rod(m, {0, 0.33f, 0}, {0, 0.45f, 0}, 0.09f, kSkin);  // neck
  for (float s : {-1.0f, 1.0f}) {
    // Each arm swings with the leg on the other side, so against its own side's leg.
    const float a = glm::radians(s * swing);
    const glm::vec3 shoulder(s * 0.36f, 0.27f, 0);
    const glm::vec3 hand = shoulder + glm::vec3(0, -0.62f * std::cos(a), 0.62f * std::sin(a));
    Rod(m, shoulder, hand, 0.07f, kCloth);
    m.Add(rh::BevelledBox({0.1f, 0.12f, 0.1f}, 0.03f), PartAt(hand, {-s * swing, 0, 0}), kSkin);
  }
}

// The blaster sitting on a crate by the detonator: 0.7 x 1.8 x 0.7 as the one standing was.
void SeatedBlaster(ModelBuilder& m, float) {
  Nominal(m, {0.7f, 1.8f, 0.7f});
  Box(m, {0, -0.62f, -0.1f}, {0.6f, 0.5f, 0.5f}, {0.55f, 0.4f, 0.22f}, false, 0.02f);  // crate
  Box(m, {0, 0.12f, 0}, {0.62f, 0.8f, 0.5f}, kPaint, true, 0.08f);  // body, inside the vest
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 0.14f, -0.3f, 0.14f}, {0.2f, 0.2f, 0.6f}, kCloth, false, 0.05f);    // thigh
    Box(m, {s * 0.14f, -0.62f, 0.42f}, {0.18f, 0.6f, 0.2f}, kCloth, false, 0.05f);  // shin
    Box(m, {s * 0.14f, -0.88f, 0.5f}, {0.2f, 0.12f, 0.32f}, kBoot, false, 0.03f);
    Rod(m, {s * 0.43f, 0.4f, 0.0f}, {s * 0.43f, 0.05f, 0.2f}, 0.07f, kCloth);    // upper arm
    Rod(m, {s * 0.43f, 0.05f, 0.2f}, {s * 0.15f, 0.02f, 0.55f}, 0.06f, kCloth);  // forearm
    Box(m, {s * 0.12f, 0.02f, 0.58f}, {0.1f, 0.1f, 0.1f}, kSkin, false, 0.03f);
  }
  m.Add(
      rh::Lathe({{0.0f, -0.2f}, {0.17f, -0.15f}, {0.2f, 0.05f}, {0.16f, 0.2f}, {0.0f, 0.24f}}, 14),
      PartAt({0, 0.68f, -0.08f}), kSkin);  // head, under the helmet
}

// The crane's carrier under its turret, forward +z: 3.0 x 1.4 x 8.0. A narrow frame between
// the wheels under a deck with fenders, outrigger beams and their jacks at both ends, toolboxes
// and the engine's housing at the back.
void CraneCarrier(ModelBuilder& m, float) {
  Nominal(m, {3.0f, 1.4f, 8.0f});
  Box(m, {0, -0.2f, 0}, {1.5f, 1.0f, 7.8f}, kIron, false, 0.05f);            // frame
  Box(m, {0, 0.5f, 0}, {3.0f, 0.4f, 7.6f}, kPaint, true, 0.08f);             // deck
  Box(m, {0, 0.72f, -0.5f}, {2.6f, 0.06f, 3.0f}, kPaintShade, true, 0.02f);  // turret plate
  for (float s : {-1.0f, 1.0f}) {
    // Hazard stripes along the deck's edge.
    for (int i = 0; i < 8; ++i)
      Box(m, {s * 1.51f, 0.5f, -3.5f + 1.0f * static_cast<float>(i)}, {0.02f, 0.3f, 0.4f},
          i % 2 ? kIron : kAmber);
    Box(m, {s * 1.1f, -0.25f, 1.0f}, {0.7f, 0.6f, 1.0f}, kSteel, false, 0.04f);  // toolbox
    for (float z : {3.9f, -3.9f}) {
      // An outrigger: its beam out of the deck's end, the jack and its pad, stowed up.
      Box(m, {s * 1.55f, 0.15f, z * 0.985f}, {0.5f, 0.32f, 0.36f}, kPaintShade, true, 0.03f);
      Rod(m, {s * 1.78f, 0.3f, z * 0.985f}, {s * 1.78f, -0.65f, z * 0.985f}, 0.1f, kSteel);
      Box(m, {s * 1.78f, -0.7f, z * 0.985f}, {0.5f, 0.08f, 0.5f}, kIron, false, 0.02f);
      Box(m, {s * 1.81f, 0.15f, z * 0.985f}, {0.02f, 0.3f, 0.3f}, kAmber);
    }
  }
  Box(m, {0, 0.1f, 3.95f}, {3.0f, 0.35f, 0.15f}, kIron, false, 0.03f);  // front bumper
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 1.2f, 0.1f, 4.03f}, {0.3f, 0.16f, 0.04f}, kLamp);
    Box(m, {s * 1.2f, 0.1f, -4.03f}, {0.3f, 0.16f, 0.04f}, kTailLamp);
  }
  // The engine's housing behind the turret, louvred.
  Box(m, {0, 1.0f, -3.1f}, {2.4f, 0.6f, 1.5f}, kPaintShade, true, 0.06f);
  for (int i = 0; i < 5; ++i)
    Box(m, {1.21f, 1.0f, -3.6f + 0.25f * static_cast<float>(i)}, {0.02f, 0.4f, 0.06f}, kIron);
  Rod(m, {-0.9f, 1.2f, -3.5f}, {-0.9f, 1.8f, -3.5f}, 0.07f, kIron);  // exhaust
}

// The crane's turret, 2.4 x 1.2 x 2.4: a slewing ring, the house with the boom's foot at the
// front and the counterweight slung at the back.
void CraneTurret(ModelBuilder& m, float) {
  Nominal(m, {2.4f, 1.2f, 2.4f});
  m.Add(rh::CappedCylinder(1.1f, 0.25f, 24), PartAt({0, -0.47f, 0}), kIron);
  Box(m, {0, 0.0f, 0.1f}, {2.1f, 0.75f, 2.0f}, kPaint, true, 0.08f);
  Box(m, {0, 0.05f, -1.0f}, {2.4f, 0.85f, 0.6f}, kIron, false, 0.08f);  // counterweight
  for (float s : {-1.0f, 1.0f}) {
    Side(m, {{-0.3f, 0.35f}, {0.9f, 0.35f}, {0.6f, 0.6f}, {0.1f, 0.6f}}, 0.12f, {s * 0.35f, 0, 0},
         kPaintShade, true);                                      // the boom's foot brackets
    Box(m, {s * 1.06f, 0.1f, 0.4f}, {0.02f, 0.3f, 0.9f}, kIron);  // vents
  }
  m.Add(rh::CappedCylinder(0.1f, 0.9f, 10), PartAt({0, 0.55f, 0.5f}, {0, 0, 90}), kSteel);
}

// The front blade of a dozer, its face forward (+z): 3.6 x 1.0 x 0.25. A curved mouldboard
// with a cutting edge, end bits, ribs behind and the push arms reaching back to the machine.
void DozerBlade(ModelBuilder& m, float) {
  Nominal(m, {3.6f, 1.0f, 0.25f});
  std::vector<glm::vec2> board;  // (forward, up): the face curves back, concave forward
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8.0f;
    const float a = -0.9f + 1.8f * t;
    board.push_back({0.45f * std::cos(a) - 0.33f, -0.5f + t});
  }
  for (int i = 8; i >= 0; --i) {
    const float t = static_cast<float>(i) / 8.0f;
    const float a = -0.9f + 1.8f * t;
    board.push_back({0.45f * std::cos(a) - 0.43f, -0.5f + t});
  }
  for (glm::vec2& p : board) p.x = -p.x;  // the hollow faces forward
  Side(m, board, 3.5f, {0, 0, 0}, kPaint, true);
  Box(m, {0, -0.48f, 0.08f}, {3.5f, 0.08f, 0.12f}, kSteel);  // cutting edge
  for (float s : {-1.0f, 1.0f}) {
    Side(m, {{-0.12f, -0.5f}, {0.14f, -0.5f}, {0.04f, 0.5f}, {-0.12f, 0.5f}}, 0.06f,
         {s * 1.77f, 0, 0}, kPaintShade, true);  // end bits
    Rod(m, {s * 1.0f, -0.2f, -0.05f}, {s * 1.1f, -0.35f, -1.1f}, 0.09f, kPaintShade, true);
    Rod(m, {s * 0.6f, 0.25f, -0.05f}, {s * 0.8f, 0.3f, -1.0f}, 0.06f, kChrome);  // tilt ram
  }
  for (float x : {-1.2f, -0.4f, 0.4f, 1.2f})
    Box(m, {x, 0.0f, -0.14f}, {0.08f, 0.8f, 0.1f}, kPaintShade, true);  // ribs
}

// A person's head, facing +z: 0.4 x 0.4 x 0.4, the skull in the object's colour (the skin),
// with eyes, brows, a nose, ears and a mouth on the face side.
void Face(ModelBuilder& m) {
  Nominal(m, {0.4f, 0.4f, 0.4f});
  m.Add(rh::Lathe({{0.0f, -0.2f},
                   {0.09f, -0.19f},
                   {0.14f, -0.12f},
                   {0.155f, -0.02f},
                   {0.15f, 0.08f},
                   {0.12f, 0.15f},
                   {0.06f, 0.19f},
                   {0.0f, 0.2f}},
                  16),
        glm::mat4(1.0f), kPaint, true);
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 0.055f, 0.03f, 0.142f}, {0.04f, 0.03f, 0.02f}, kIron, false, 0.005f);  // eye
    Box(m, {s * 0.055f, 0.07f, 0.14f}, {0.06f, 0.012f, 0.02f}, kBrow);
    Box(m, {s * 0.155f, 0.0f, 0.0f}, {0.03f, 0.08f, 0.05f}, kPaintShade, true, 0.01f);  // ear
  }
  Side(m, {{0.0f, -0.03f}, {0.05f, -0.05f}, {0.0f, 0.03f}}, 0.04f, {0, 0, 0.14f}, kPaintShade,
       true);                                                                 // nose
  Box(m, {0, -0.09f, 0.13f}, {0.07f, 0.012f, 0.02f}, {0.55f, 0.25f, 0.22f});  // mouth
}

// A hard hat, 0.46 x 0.2 x 0.46 in the object's colour: a dome with a ridge, on a brim with
// a peak at the front.
void HardHat(ModelBuilder& m, float) {
  Nominal(m, {0.46f, 0.2f, 0.46f});
  m.Add(rh::Lathe({{0.0f, -0.07f},
                   {0.2f, -0.07f},
                   {0.195f, -0.02f},
                   {0.16f, 0.05f},
                   {0.08f, 0.095f},
                   {0.0f, 0.1f}},
                  20),
        glm::mat4(1.0f), kPaint, true);
  m.Add(rh::CappedCylinder(0.225f, 0.02f, 20), PartAt({0, -0.085f, -0.01f}), kPaintShade, true);
  Box(m, {0, -0.085f, 0.2f}, {0.3f, 0.02f, 0.12f}, kPaintShade, true, 0.01f);  // the peak
  Box(m, {0, 0.06f, 0.0f}, {0.05f, 0.06f, 0.34f}, kPaintShade, true, 0.02f);   // the ridge
}

// A head with short hair over the crown and down the back.
void HairHead(ModelBuilder& m, float) {
  Face(m);
  m.Add(rh::Lathe({{0.0f, 0.09f},
                   {0.155f, 0.09f},
                   {0.16f, 0.12f},
                   {0.13f, 0.18f},
                   {0.07f, 0.212f},
                   {0.0f, 0.218f}},
                  16),
        PartAt({0, 0, -0.01f}), kHair);
  Box(m, {0, -0.01f, -0.09f}, {0.26f, 0.2f, 0.12f}, kHair, false, 0.05f);  // the back
}

// A small car's body, forward +z: 2.0 x 0.9 x 4.2, with arches over the wheels, bumpers,
// tail lamps (a scene's lamp strip is the front's), and the roof and pillars over its cabin (a
// scene's own cabin object holds the glass). A saloon steps down to a boot at the back; a
// hatchback's roof runs on to its tail.
void CarBody(ModelBuilder& m, bool hatch) {
  Nominal(m, {2.0f, 0.9f, 4.2f});
  // The side outline, bonnet to boot, with the wheel arches cut out of its foot.
  std::vector<glm::vec2> side = {{2.1f, -0.05f},  {2.05f, 0.3f},  {1.2f, 0.45f},   {-1.3f, 0.45f},
                                 {-2.0f, 0.38f},  {-2.1f, 0.1f},  {-2.1f, -0.3f},  {-1.78f, -0.3f},
                                 {-1.68f, -0.1f}, {-1.3f, 0.02f}, {-0.92f, -0.1f}, {-0.82f, -0.3f},
                                 {0.82f, -0.3f},  {0.92f, -0.1f}, {1.3f, 0.02f},   {1.68f, -0.1f},
                                 {1.78f, -0.3f},  {2.1f, -0.3f}};
  if (hatch) side[4] = {-2.05f, 0.45f};
  Side(m, side, 2.0f, {0, 0, 0}, kPaint, true);
  Box(m, {0, -0.3f, 0}, {1.7f, 0.1f, 3.4f}, kIron);  // the floor between the wheels
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 1.005f, 0.05f, 0}, {0.02f, 0.04f, 3.4f}, kPaintShade, true);  // swage line
    Box(m, {s * 1.005f, 0.15f, 0.45f}, {0.02f, 0.03f, 0.12f}, kIron);         // door handles
    Box(m, {s * 1.005f, 0.15f, -0.55f}, {0.02f, 0.03f, 0.12f}, kIron);
    Box(m, {s * 0.995f, -0.05f, 0.0f}, {0.03f, 0.5f, 0.015f}, kIron);  // door seam
    Box(m, {s * 0.72f, 0.3f, -2.09f}, {0.35f, 0.14f, 0.04f}, kTailLamp);
    Box(m, {s * 1.03f, 0.52f, 0.74f}, {0.08f, 0.1f, 0.16f}, kIron, false, 0.02f);  // mirror
  }
  Box(m, {0, -0.2f, 2.12f}, {2.0f, 0.18f, 0.1f}, kIron, false, 0.04f);  // bumpers
  Box(m, {0, -0.2f, -2.12f}, {2.0f, 0.18f, 0.1f}, kIron, false, 0.04f);
  Box(m, {0, -0.18f, -2.18f}, {0.5f, 0.12f, 0.02f}, {0.95f, 0.95f, 0.9f});  // number plate
  // Roof and pillars over the cabin, which sits 0.75 up and 0.3 back, 1.7 x 0.7 x 2.2.
  const float mid = 0.75f, back = -0.3f;
  Box(m, {0, mid + 0.37f, back}, {1.62f, 0.06f, 1.7f}, kPaint, true, 0.03f);
  for (float s : {-1.0f, 1.0f}) {
    Rod(m, {s * 0.86f, 0.45f, back + 1.1f}, {s * 0.8f, mid + 0.36f, back + 0.8f}, 0.05f, kPaint,
        true);  // A pillar
    Rod(m, {s * 0.86f, 0.45f, back + 0.05f}, {s * 0.84f, mid + 0.36f, back + 0.05f}, 0.04f, kPaint,
        true);  // B pillar
    Rod(m, {s * 0.86f, 0.45f, back - 1.1f}, {s * 0.8f, mid + 0.36f, back - 0.85f}, 0.06f, kPaint,
        true);  // C pillar
  }
}

// The glass of a car's cabin, 1.7 x 0.7 x 2.2: windscreen and back light raked, side windows,
// framed in black rubber. Tinted darker than the cabin's pale colour, so it reads as glass
// under the body-coloured roof.
void CarGlass(ModelBuilder& m, float) {
  Nominal(m, {1.7f, 0.7f, 2.2f});
  Side(m, {{1.1f, -0.35f}, {0.8f, 0.33f}, {-0.85f, 0.33f}, {-1.1f, -0.35f}}, 1.62f, {0, 0, 0},
       kCarGlass);
  for (float s : {-1.0f, 1.0f})
    Box(m, {s * 0.815f, -0.33f, 0}, {0.02f, 0.04f, 2.15f}, kRubber);  // the waist seal
}

// A car's wheel on its axle along y: a tyre round a silver wheel cover, 0.7 across and 0.3
// wide in a box of `box`.
void CarWheel(ModelBuilder& m, glm::vec3 box) {
  Nominal(m, box);
  const float ro = 0.35f, ri = 0.22f, h = 0.15f;
  Tyre(m, ro, ri, h, 0.04f, 20);
  m.Add(rh::CappedCylinder(ri, 2 * h - 0.04f, 16), glm::mat4(1.0f), kSteel);
  for (float s : {-1.0f, 1.0f}) {
    m.Add(rh::CappedCylinder(0.07f, 0.02f, 10), PartAt({0, s * (h - 0.01f), 0}), kIron);
    for (int i = 0; i < 6; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
      Box(m, {0.14f * std::cos(a), s * (h - 0.015f), 0.14f * std::sin(a)}, {0.09f, 0.02f, 0.05f},
          kIron, false, 0.0f, {0, -glm::degrees(a), 0});
    }
  }
}

// A car's front lamps and grille on a strip 1.6 x 0.2 x 0.05.
void CarLamps(ModelBuilder& m, float) {
  Nominal(m, {1.6f, 0.2f, 0.05f});
  Box(m, {0, 0, 0}, {0.8f, 0.16f, 0.04f}, kIron, false, 0.01f);  // grille
  for (int i = 0; i < 3; ++i)
    Box(m, {0, -0.05f + 0.05f * static_cast<float>(i), 0.022f}, {0.76f, 0.015f, 0.01f}, kChrome);
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * 0.62f, 0, 0}, {0.36f, 0.18f, 0.05f}, kLamp, false, 0.02f);
    Box(m, {s * 0.62f, 0, 0.02f}, {0.22f, 0.1f, 0.02f}, kChrome, false, 0.01f);
  }
}
// A traffic cone in the object's colour, 0.35 x 0.7 x 0.35: a square foot, the cone with a
// white band.
void TrafficCone(ModelBuilder& m, float) {
  Nominal(m, {0.35f, 0.7f, 0.35f});
  Box(m, {0, -0.33f, 0}, {0.35f, 0.04f, 0.35f}, kPaint, true, 0.02f);
  m.Add(rh::Lathe({{0.14f, -0.31f}, {0.03f, 0.34f}, {0.0f, 0.35f}}, 14), glm::mat4(1.0f), kPaint,
        true);
  m.Add(rh::Lathe(
            {{0.097f, 0.04f}, {0.075f, 0.17f}, {0.073f, 0.17f}, {0.095f, 0.04f}, {0.097f, 0.04f}},
            14),
        glm::mat4(1.0f), glm::vec3(0.95f));
}

}  // namespace

void RegisterMachineModels() {
  rh::ModelLibrary& library = rh::ModelLibrary::Get();
  library.Register("truck-cab", TruckCab);
  library.Register("truck-box", TruckBox);
  library.Register("wheel", Wheel);
  library.Register("tanker-tank", TankerTank);
  library.Register("crawler-track", CrawlerTrack);
  library.Register("excavator-house", ExcavatorHouse);
  library.Register("excavator-cab", [](ModelBuilder& m, float) {
    MachineCab(m, {1.3f, 1.5f, 1.6f});
  });
  library.Register("excavator-boom", ExcavatorBoom);
  library.Register("excavator-stick", ExcavatorStick);
  // The menu's excavator lays its stick along its object's length.
  library.Register("excavator-stick-along", [](ModelBuilder& m, float) {
    ModelBuilder stick;
    ExcavatorStick(stick, 0.0f);
    Nominal(m, {0.45f, 0.45f, 1.9f});
    m.Add(stick, PartAt({0, 0, 0}, {90, 0, 0}));
  });
  library.Register("excavator-bucket", ExcavatorBucket);
  library.Register("lattice-boom", LatticeBoom);
  library.Register("crane-stick", CraneStick);
  library.Register("crane-cab", [](ModelBuilder& m, float) { MachineCab(m, {1.2f, 1.4f, 1.6f}); });
  library.Register("ladle", Ladle);
  library.Register("auger", Auger);
  library.Register("dump-bed", DumpBed);
  library.Register("truck-chassis", TruckChassis);
  library.Register("site-cabin", SiteCabin);
  // A stride's swing is smooth enough in a dozen poses.
  library.Register("walker-legs", WalkerLegs, 12);
  library.Register("walker-body", WalkerBody, 12);
  library.Register("seated-blaster", SeatedBlaster);
  library.Register("traffic-cone", TrafficCone);
  library.Register("crane-carrier", CraneCarrier);
  library.Register("crane-turret", CraneTurret);
  library.Register("dozer-blade", DozerBlade);
  library.Register("hard-hat", HardHat);
  library.Register("head-hair", HairHead);
  library.Register("car-saloon", [](ModelBuilder& m, float) { CarBody(m, false); });
  library.Register("car-hatchback", [](ModelBuilder& m, float) { CarBody(m, true); });
  library.Register("car-glass", CarGlass);
  library.Register("car-lamps", CarLamps);
  library.Register("car-wheel", [](ModelBuilder& m, float) { CarWheel(m, {0.7f, 0.3f, 0.7f}); });
  // Some streets' wheels stand in a box half the wheel's height: drawn at full size round it.
  library.Register("car-wheel-low-box", [](ModelBuilder& m, float) {
    CarWheel(m, {0.35f, 0.7f, 0.7f});
  });
  // The vehicle choice's tank stands on end in its object, turned onto the chassis there.
  library.Register("tanker-tank-on-end", [](ModelBuilder& m, float) {
    ModelBuilder tank;
    TankerTank(tank, 0.0f);
    Nominal(m, {2.6f, 7.4f, 2.6f});
    m.Add(tank, PartAt({0, 0, 0}, {-90, 0, 0}));
  });
}

}  // namespace rockhaul

#include "platform/vehicle/VehicleSound.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rockhaul::vehicle {

namespace {

// Gravel is at its loudest from this speed on, in metres per second.
constexpr float kGravelFullAt = 6.0f;

void Keep(int& voice, const char* clip, VehicleSound::Level level) {
  rh::AudioBackend& audio = rh::Audio::Backend();
  if (voice < 0)
    voice = audio.PlayVoice(clip, {.volume = level.volume, .pitch = level.pitch, .loop = true});
  else
    audio.Tune(voice, level.volume, level.pitch);
}

void End(int& voice) {
  if (voice >= 0) rh::Audio::Backend().Stop(voice);
  voice = -1;
}

}  // namespace

VehicleSound::Level VehicleSound::EngineNote(float throttle, float speedShare) {
  const float t = std::clamp(std::abs(throttle), 0.0f, 1.0f);
  const float s = std::clamp(std::abs(speedShare), 0.0f, 1.0f);
  // The pedal lifts the revs a little at once; the speed carries them most of the way.
  return {0.35f + 0.3f * t + 0.35f * s, 1.0f + 0.35f * t + 1.6f * s};
}

VehicleSound::Level VehicleSound::Gravel(float speedMetres, float speedShare, float offRoad) {
  const float rolling = std::clamp(std::abs(speedMetres) / kGravelFullAt, 0.0f, 1.0f);
  const float s = std::clamp(std::abs(speedShare), 0.0f, 1.0f);
  return {0.7f * rolling * std::clamp(offRoad, 0.0f, 1.0f), 0.8f + 0.6f * s};
}

VehicleSound::~VehicleSound() {
  Silence();
}

void VehicleSound::Follow(bool driven, float throttle, float speedShare, float speedMetres,
                          float offRoad) {
  if (!driven) return Silence();
  Keep(engine_, "engine", EngineNote(throttle, speedShare));
  Keep(gravel_, "gravel", Gravel(speedMetres, speedShare, offRoad));
}

void VehicleSound::Silence() {
  End(engine_);
  End(gravel_);
}

void RoadMap::Read(rh::Engine& engine) {
  toRoad_.clear();
  engine.ForEachObject([this](rh::GameObject& o) {
    auto* mesh = o.GetComponent<rh::MeshRenderer>();
    if (!mesh || mesh->shape != "box") return;
    // Paved where the surface says so; a mesh without one, by its name.
    const bool road = mesh->surface.empty() ? o.name().find("Road") != std::string::npos
                                            : mesh->surface == "asphalt";
    if (!road) return;
    glm::mat4 slab = o.transform().worldMatrix() * glm::scale(glm::mat4(1.0f), mesh->size);
    toRoad_.push_back(glm::inverse(slab));
  });
}

bool RoadMap::OnRoad(const glm::vec3& world) const {
  return std::any_of(toRoad_.begin(), toRoad_.end(), [&world](const glm::mat4& m) {
    glm::vec3 p = glm::vec3(m * glm::vec4(world, 1.0f));
    // Above or below the slab still counts: the wheel's ray stops on the ground under it.
    return std::abs(p.x) <= 0.5f && std::abs(p.z) <= 0.5f;
  });
}

}  // namespace rockhaul::vehicle

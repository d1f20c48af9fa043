#include "missions/decor/TurnWith.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace rockhaul {

void TurnWith::Start() {
  start_ = Relative();
}

void TurnWith::Update() {
  auto* mesh = gameObject().GetComponent<rh::MeshRenderer>();
  if (!mesh || !spinner) return;
  // The spinner's turn since the start, said in this object's frame, where the renderer
  // applies it.
  mesh->turn = glm::normalize(Relative() * glm::inverse(start_));
}

glm::quat TurnWith::Relative() const {
  if (!spinner) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::inverse(transform().rotation()) * spinner->transform().rotation();
}

void TurnWith::Describe(rh::ClassBuilder<TurnWith>& c) {
  c.looksOnlyClass().field("spinner", &TurnWith::spinner).required();
}

}  // namespace rockhaul

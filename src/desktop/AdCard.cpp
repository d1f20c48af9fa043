/*
 * Keeps the state of an advertisement card laid over the game, decides which pointer events it
 * swallows, and lists the boxes and labels to draw. Show opens the card; a video is closed by
 * Update once its time is up, an interstitial by a press and release on its close button.
 * RoutePointer offers each event to the card first and passes it to the game only when the card is
 * closed. Times come in as `now`, which must be on the same clock for Show, Update and Drawing.
 */
#include "desktop/AdCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace rockhaul {

namespace {

using rh::gl::OverlayItem;

// Far outside any canvas: a release there clicks nothing.
constexpr glm::vec2 kNowhere{1.0e6f, 1.0e6f};

const char* KindName(AdCard::Kind kind) {
  return kind == AdCard::Kind::kVideo ? "video" : "interstitial";
}

OverlayItem Box(glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
  return {centre, size, colour, {}, 0.0f};
}

OverlayItem Label(glm::vec2 centre, std::string text, float size, glm::vec4 colour) {
  return {centre, {}, colour, std::move(text), size};
}

}  // namespace

// Showing over an open card replaces it without a "closed" log line. Clearing pressedClose_ keeps
// a press begun on the old card from closing the new one.
void AdCard::Show(Kind kind, const std::string& placement, double now) {
  open_ = true;
  kind_ = kind;
  placement_ = placement;
  shownAt_ = now;
  pressedClose_ = false;
}

void AdCard::Update(double now) {
  // The small tolerance lets a frame that lands on the end time close the card even if rounding
  // left it a hair short.
  if (open_ && kind_ == Kind::kVideo && now - shownAt_ >= kVideoSeconds - 1e-9) Close();
}

void AdCard::Close() {
  open_ = false;
  pressedClose_ = false;
  rh::Log::Write(std::string("ad closed: ") + KindName(kind_) + " " + placement_);
}

int AdCard::SecondsLeft(double now) const {
  if (!open_ || kind_ != Kind::kVideo) return 0;
  // Rounds up, so 2.3 s left shows 3. The tolerance keeps 2.0000000001 at 2 rather than 3.
  return std::max(0, static_cast<int>(std::ceil(kVideoSeconds - (now - shownAt_) - 1e-9)));
}

bool AdCard::OnClose(glm::vec2 at) const {
  glm::vec2 d = glm::abs(at - kClosePosition);
  return d.x <= kCloseSize.x / 2.0f && d.y <= kCloseSize.y / 2.0f;
}

bool AdCard::Move(glm::vec2 at) {
  // Remembered even while the card is closed, so that the close button's highlight is right as
  // soon as a card opens.
  pointer_ = at;
  pointerKnown_ = true;
  return open_;
}

bool AdCard::Press(glm::vec2 at) {
  Move(at);
  if (!open_) return false;
  // Only an interstitial can be armed for closing; a press on a video's countdown box is swallowed
  // without effect.
  pressedClose_ = kind_ == Kind::kInterstitial && OnClose(at);
  return true;
}

bool AdCard::Release(glm::vec2 at) {
  Move(at);
  if (!open_) return false;
  // Both press and release must be on the button, so sliding off before letting go keeps the card
  // open.
  if (pressedClose_ && OnClose(at)) Close();
  pressedClose_ = false;
  // Still true when this release closed the card, so the game does not get the end of that click.
  return true;
}

std::vector<OverlayItem> AdCard::Drawing(double now) const {
  if (!open_) return {};
  const glm::vec4 orange{0.96f, 0.62f, 0.12f, 1.0f};
  // The origin is the centre of a 1920 x 1080 canvas and y grows upwards: the card spans y from
  // -300 to 300, and the lowest stratum, centred at -282 and 36 high, ends on its bottom edge.
  std::vector<OverlayItem> d = {
      Box({0, 0}, {1920, 1080}, {0.02f, 0.03f, 0.05f, 0.82f}),
      Box({0, 0}, {1160, 600}, {0.11f, 0.13f, 0.17f, 0.98f}),
      Box({0, 290}, {1160, 20}, orange),
      // Rock strata along the bottom of the card: the game's ground, in three layers.
      Box({0, -215}, {1160, 40}, {0.45f, 0.33f, 0.22f, 1.0f}),
      Box({0, -250}, {1160, 30}, {0.36f, 0.26f, 0.18f, 1.0f}),
      Box({0, -282}, {1160, 36}, {0.27f, 0.20f, 0.15f, 1.0f}),
      Box({-300, -215}, {90, 14}, {0.85f, 0.75f, 0.30f, 1.0f}),  // a seam of ore
      Box({260, -252}, {60, 10}, {0.85f, 0.75f, 0.30f, 1.0f}),
      Label({-470, 240}, "HOUSE AD", 26, {0.60f, 0.63f, 0.68f, 1.0f}),
      Label({0, 140}, "ROCKHAUL PRO - dig deeper", 76, {1.0f, 0.86f, 0.48f, 1.0f}),
  };
  const glm::vec4 grey{0.86f, 0.88f, 0.92f, 1.0f};
  if (kind_ == Kind::kVideo) {
    int left = SecondsLeft(now);
    d.push_back(Label({0, 40}, "Sit back: your reward arrives when the clip ends.", 38, grey));
    d.push_back(Label({0, -80}, "Closes in " + std::to_string(left) + " s", 44, orange));
    d.push_back(Box(kClosePosition, kCloseSize, {0.30f, 0.32f, 0.36f, 1.0f}));
    d.push_back(Label(kClosePosition, std::to_string(left), 48, {1, 1, 1, 1}));
  } else {
    d.push_back(Label({0, 40}, "Bigger machines. Deeper mines. Twenty new sites.", 38, grey));
    d.push_back(Label({0, -80}, "Coming soon to your desktop", 44, orange));
    bool hot = pointerKnown_ && OnClose(pointer_);
    glm::vec4 red = pressedClose_ && hot ? glm::vec4(0.62f, 0.16f, 0.12f, 1.0f)
                    : hot                ? glm::vec4(0.93f, 0.33f, 0.25f, 1.0f)
                                         : glm::vec4(0.80f, 0.22f, 0.16f, 1.0f);
    d.push_back(Box(kClosePosition, kCloseSize, red));
    d.push_back(Label(kClosePosition, "X", 52, {1, 1, 1, 1}));
  }
  return d;
}

bool ParseAdKind(const std::string& name, AdCard::Kind& kind) {
  if (name == "interstitial") {
    kind = AdCard::Kind::kInterstitial;
    return true;
  }
  if (name == "video") {
    kind = AdCard::Kind::kVideo;
    return true;
  }
  return false;
}

void RoutePointer(AdCard& card, rh::UiPointers& game, PointerAction action, glm::vec2 at,
                  rh::PointerId id) {
  bool taken = false;
  switch (action) {
    case PointerAction::kMove:
      taken = card.Move(at);
      break;
    case PointerAction::kPress:
      taken = card.Press(at);
      break;
    case PointerAction::kRelease:
      taken = card.Release(at);
      break;
    case PointerAction::kCancel:
      // A release far away disarms the close button without closing the card.
      taken = card.Release(kNowhere);
      break;
  }
  if (taken) {
    // Drops presses the game was already holding when the card opened, so none can finish as a
    // click beneath it.
    game.CancelAll();
    return;
  }
  switch (action) {
    case PointerAction::kMove:
      game.Move(id, at);
      break;
    case PointerAction::kPress:
      game.Press(id, at);
      break;
    case PointerAction::kRelease:
      game.Release(id, at);
      break;
    case PointerAction::kCancel:
      game.Cancel(id);
      break;
  }
}

// RoutePointer cancels only when an event arrives; this covers fingers resting still while a card
// opens.
void LetGoOfFingersUnder(const AdCard& card, rh::UiPointers& game) {
  if (card.open()) game.CancelFingers();
}

}  // namespace rockhaul

#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/gl/Renderer.h"

#include "engine/ui/UiPointers.h"

namespace rockhaul {

// The house advertisement of the desktop run: a full-screen card over the game, which goes on
// behind it. While the card is up it takes every mouse event, so none reaches the game's UI.
// An interstitial closes with its "X"; a video plays out for kVideoSeconds of real time,
// counting down, and closes itself. Times are seconds of real (unscaled) time.
class AdCard {
 public:
  enum class Kind { kInterstitial, kVideo };
  static constexpr double kVideoSeconds = 5.0;
  // The close button, in canvas units (origin at the centre, y up).
  static constexpr glm::vec2 kClosePosition{520.0f, 230.0f};
  static constexpr glm::vec2 kCloseSize{84.0f, 84.0f};

  // A new card replaces one that is up.
  void Show(Kind kind, const std::string& placement, double now);
  // Closes a video whose time is up.
  void Update(double now);
  bool open() const { return open_; }
  Kind kind() const { return kind_; }
  // Whole seconds a video has left, rounded up; 0 for an interstitial or a closed card.
  int SecondsLeft(double now) const;

  // Mouse events in canvas units; true when the card took the event (while it is up, all).
  // A press and a release both on the "X" close an interstitial.
  bool Move(glm::vec2 at);
  bool Press(glm::vec2 at);
  bool Release(glm::vec2 at);

  // What to draw at `now`; empty while closed.
  std::vector<rh::gl::OverlayItem> Drawing(double now) const;

 private:
  void Close();
  bool OnClose(glm::vec2 at) const;

  bool open_ = false;
  Kind kind_ = Kind::kInterstitial;
  std::string placement_;
  double shownAt_ = 0.0;
  glm::vec2 pointer_{0.0f};
  bool pointerKnown_ = false;
  bool pressedClose_ = false;
};

// The "interstitial" and "video" of the advertising services; false for anything else.
bool ParseAdKind(const std::string& name, AdCard::Kind& kind);

enum class PointerAction { kMove, kPress, kRelease, kCancel };
// One mouse or finger event of the window, in canvas units: the card takes it while it is up,
// else it goes on to the game. Every game press still held when the card takes over is
// dropped, so letting go over the card clicks nothing behind it.
void RoutePointer(AdCard& card, rh::UiPointers& game, PointerAction action, glm::vec2 at,
                  rh::PointerId id = rh::PointerId::Mouse());
// Once a frame: while the card is up no finger holds anything behind it, even one held still
// (which sends no event for the card to take).
void LetGoOfFingersUnder(const AdCard& card, rh::UiPointers& game);

}  // namespace rockhaul

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The level-selection screen: a strip of twenty level buttons paged by two arrows, a lock
// over every level not yet unlocked. The strip's position is the page state.
class SelectLevel : public rh::Component {
 public:
  static constexpr std::string_view kName = "SelectLevel";
  static constexpr int kLevels = 20;
  static constexpr float kPageWidth = 2000.0f;
  static constexpr int kPages = 7;

  rh::Ref<rh::GameObject> HomeBtn, SettingsBtn, MoreBtn, NxtBtn, PrevBtn;
  // Lock overlays of levels 2 to 20, in level order.
  std::vector<rh::Ref<rh::GameObject>> Locks;

  void Start() override;
  void CheckLocks();
  void Next();
  void Prev();
  // Level1 ... Level20.
  template <int N>
  void Level() {
    StartLevel(N);
  }
  void Home();
  void rateus();
  void More() {}

  static void Describe(rh::ClassBuilder<SelectLevel>& c);

 private:
  void StartLevel(int level);
  // Moves the strip one page on (+1) or back (-1) when it rests on a stop.
  void Page(int step);
};

}  // namespace rockhaul

#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Builds the level named by "CurrentLevel" in the one gameplay scene: switches on that level's
// content, vehicle, help panel, panels and cameras, in each level's own order. Levels 16 to 20
// reuse the machines of the earlier ones in harder arrangements.
class Gamemanager : public rh::Component {
 public:
  static constexpr std::string_view kName = "Gamemanager";
  using Obj = rh::Ref<rh::GameObject>;

  Obj Truck1, Truck2, Truck3, Truck4;
  Obj Oiltanker;
  Obj Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10, Level11,
      Level12, Level13, Level14, Level15, Level16, Level17, Level18, Level19, Level20;
  Obj Chasecamera, maincamera, Controls;
  Obj Ladle, Drill;
  Obj cranecontrols, ladleimage, DrillImage, excavatorControls;
  Obj charecters, dimondbox, Stonehealthbar, drillbtn;
  Obj spawnPoint1, spawnPoint2, spawnPoint3, spawnPoint4, spawnPoint5, spawnPoint6, spawnPoint7,
      spawnPoint8, spawnPoint9, spawnPoint10, spawnPoint11, spawnPoint12, spawnPoint13,
      spawnPoint14, spawnPoint15, spawnPoint16, spawnPoint17, spawnPoint18, spawnPoint19,
      spawnPoint20;
  Obj Help2, Help3, Help4, Help5, Help6, Help7, Help8, Help9, Help10, Help11, Help12, Help13,
      Help14, Help15, Help16, Help17, Help18, Help19, Help20;

  void Start() override;
  void CalltoCamera();
  void CalltoMaincamera();
  // HelpNbtn: the help panel of level N off.
  template <int N>
  void HelpBtn();

  static void Describe(rh::ClassBuilder<Gamemanager>& c);

 private:
  void SetUpLevel(int level);
  static void On(const Obj& o);
  static void Off(const Obj& o);
  // X takes S's world position, then S's world rotation, switched on or not.
  static void Place(const Obj& x, const Obj& spawn);
  void PlaceAllTrucks(const Obj& spawn);
  Obj& HelpPanel(int n);
};

}  // namespace rockhaul

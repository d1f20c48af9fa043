/*
 * Adds the main menu's component classes to the shared registry: its controllers and intro, the
 * gift box, the panel switch and the rewards classes.
 */
#include "shell/MenuComponents.h"

#include "engine/reflect/Registry.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/rewards/TimedRewards.h"
#include "shell/DailyRewardPanel.h"
#include "shell/IntegrationDailyRewards.h"
#include "shell/IntegrationTimedRewards.h"
#include "shell/Menu.h"
#include "shell/MenuBombs.h"
#include "shell/Menuanim.h"
#include "shell/Menubtn.h"
#include "shell/ShowObject.h"
#include "shell/Watchvideobtn.h"

namespace rockhaul {

void RegisterMenuComponents() {
  auto& r = rh::Registry::Get();
  r.Add<Menuanim>();
  r.Add<Menu>();
  r.Add<Menubtn>();
  r.Add<MenuBombs>();
  r.Add<Watchvideobtn>();
  r.Add<ShowObject>();
  r.Add<rewards::DailyRewards>();
  r.Add<rewards::TimedRewards>();
  // These two subscribe to the claim events of the two rewards classes above and turn claims into
  // coins.
  r.Add<IntegrationDailyRewards>();
  r.Add<IntegrationTimedRewards>();
  r.Add<DailyRewardPanel>();
}

}  // namespace rockhaul

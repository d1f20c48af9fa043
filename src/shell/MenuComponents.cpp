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
  r.Add<Menuanim>("Menuanim");
  r.Add<Menu>("Menu");
  r.Add<Menubtn>("Menubtn");
  r.Add<MenuBombs>("MenuBombs");
  r.Add<Watchvideobtn>("Watchvideobtn");
  r.Add<ShowObject>("ShowObject");
  r.Add<rewards::DailyRewards>("DailyRewards");
  r.Add<rewards::TimedRewards>("TimedRewards");
  r.Add<IntegrationDailyRewards>("IntegrationDailyRewards");
  r.Add<IntegrationTimedRewards>("IntegrationTimedRewards");
  r.Add<DailyRewardPanel>("DailyRewardPanel");
}

}  // namespace rockhaul

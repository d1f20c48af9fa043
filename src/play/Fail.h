#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The level-failed screen: shows the saved reason; retry, home, more games.
class Fail : public rh::Component {
 public:
  static constexpr std::string_view kName = "Fail";
  rh::Ref<rh::GameObject> Retrybtn, MoreBtn, Homebtn;
  rh::Ref<rh::Text> Reason;

  void Start() override;
  void Retry();
  void Home();
  void More();

  static void Describe(rh::ClassBuilder<Fail>& c);

 private:
  void ShowReason();
};

}  // namespace rockhaul

#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A passenger that walks to the bus's climb point and is gone just before it gets there. The
// two passenger kinds differ only in how long that takes.
class BusPassenger : public rh::Component {
 public:
  void StartWalking();

  template <class C>
  static void Describe(rh::ClassBuilder<C>& c) {
    c.method("StartWalking", &BusPassenger::StartWalking)
        .method("DestroyChar", &BusPassenger::DestroyChar);
  }

 protected:
  // Seconds the walk takes, and after how many of them the passenger is gone.
  BusPassenger(float walkTime, double goneAfter) : walkTime_(walkTime), goneAfter_(goneAfter) {}

 private:
  void DestroyChar();

  float walkTime_;
  double goneAfter_;
};

}  // namespace rockhaul

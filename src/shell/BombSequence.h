#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Three bombs shown one after the other, from 5 s after the scene starts, each removed when the
// next appears; the last goes 5 s after it showed. The menu's and the level's differ only in the
// wait before the third.
class BombSequence : public rh::Component {
 public:
  rh::Ref<rh::GameObject> Bomb1, Bomb2, Bomb3;

  void Start() override;
  void CalltoBomb1();
  void Calltobomb2();
  void Calltobomb3();

  template <class C>
  static void Describe(rh::ClassBuilder<C>& c) {
    c.field("Bomb1", &BombSequence::Bomb1)
        .required()
        .field("Bomb2", &BombSequence::Bomb2)
        .required()
        .field("Bomb3", &BombSequence::Bomb3)
        .required()
        .method("CalltoBomb1", &BombSequence::CalltoBomb1)
        .method("Calltobomb2", &BombSequence::Calltobomb2)
        .method("Calltobomb3", &BombSequence::Calltobomb3);
  }

 protected:
  // Seconds from the second bomb to the third.
  explicit BombSequence(double thirdAfter) : thirdAfter_(thirdAfter) {}
  // Whether bombs are still to go off.
  bool pending() const { return !thirdShown_; }
  // The sequence's end at once, with no bomb set off: the steps to come are dropped and every
  // bomb is removed.
  void SkipToEnd();

 private:
  double thirdAfter_;
  bool thirdShown_ = false;
};

}  // namespace rockhaul

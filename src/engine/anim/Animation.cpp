/*
 * Tracks which clip is playing by name alone: Play checks the name against clips and stores it,
 * and Stop empties it, which means nothing is playing.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rh {

void Animation::Play(const std::string& clipName) {
  if (std::find(clips.begin(), clips.end(), clipName) == clips.end()) {
    Log::Write("Animation: '" + gameObject().path() + "' has no clip '" + clipName + "'");
    return;
  }
  playing_ = clipName;
}

void Animation::Stop() {
  playing_.clear();
}

void Animation::Start() {
  // Empty means no clip starts by itself; Play would look it up as a name.
  if (!playAutomatically.empty()) Play(playAutomatically);
}

void Animation::Describe(ClassBuilder<Animation>& c) {
  c.field("clips", &Animation::clips)
      .field("playAutomatically", &Animation::playAutomatically)
      .method("Play", &Animation::Play)
      .method("Stop", &Animation::Stop);
}

}  // namespace rh

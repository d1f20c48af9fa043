// Scene file text through the same entry point the engine loads scenes with, against every real
// component class and the real prefab folder, so prefab expansion and field codecs are reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "game/GameRegistry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rh::Log::SetEcho(false);
  rockhaul::RegisterAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const rh::SceneFiles files{ROCKHAUL_ASSET_DIR "/scenes", ROCKHAUL_ASSET_DIR "/prefabs"};
  static rh::Engine engine;
  rh::Scene scene(engine, "Fuzz");
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A failed build must say why.
  if (!files.BuildFromText(text, "fuzz.json", scene, error) && error.empty()) __builtin_trap();
  return 0;
}

// The bytes as prefs.db in a data directory of their own: open, read, write one key, close.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace fs = std::filesystem;

namespace {

// One directory per fuzzing process (-jobs runs several), emptied after every input.
fs::path g_dir;

void RemoveDir() {
  std::error_code ec;
  fs::remove_all(g_dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rh::Log::SetEcho(false);
  // Every write syncs; on tmpfs that costs nothing, which keeps the fuzzer fast.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  std::string pattern = (base / "rockhaul-fuzz-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  g_dir = pattern;
  atexit(RemoveDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream(g_dir / "prefs.db", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    rh::Store store(g_dir);
    // Keys the file may or may not hold, then every key it does.
    store.GetInt("Level");
    store.GetString("Sound");
    store.HasKey("fuzz");
    for (const auto& [key, shown] : store.Dump()) store.GetString(key);
    store.SetInt("fuzz", 1);
    if (store.GetInt("fuzz") != 1) __builtin_trap();
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(g_dir, ec)) fs::remove(entry.path(), ec);
  return 0;
}

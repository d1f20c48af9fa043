#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ROCKHAUL_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROCKHAUL_TEST_LSAN 1
#endif
#endif

#ifdef ROCKHAUL_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace rh::test {

// For as long as it lives, the leak checker ignores what this thread allocates. Mesa's drivers
// keep allocations past exit in modules they unload, out of our reach; a test that opens a
// window in its own process holds one of these around the window.
#ifdef ROCKHAUL_TEST_LSAN
using LeakCheckOff = __lsan::ScopedDisabler;
#else
struct LeakCheckOff {};
#endif

}  // namespace rh::test

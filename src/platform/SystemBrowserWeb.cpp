#include <emscripten.h>

#include "engine/core/Log.h"
#include "platform/SystemBrowser.h"

namespace rockhaul::links {
namespace {

// A new tab, cut off from the game's page; false where there is no page (node).
// clang-format off
EM_JS(bool, OpenInNewTab, (const char* url), {
  if (typeof window === 'undefined') return false;
  window.open(UTF8ToString(url), '_blank', 'noopener');
  return true;
});
// clang-format on

}  // namespace

void OpenInSystemBrowser(const std::string& url) {
  if (!OpenInNewTab(url.c_str())) rh::Log::Error("links: no page to open " + url + " in");
}

}  // namespace rockhaul::links

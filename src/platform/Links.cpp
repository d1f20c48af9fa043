/*
 * Checks a link's form, then hands it to the installed opener or, when none is set, to the system
 * browser. A refused link reaches neither.
 */
#include "platform/Links.h"

#include <cctype>

#include "engine/core/Log.h"
#include "platform/SystemBrowser.h"

namespace rockhaul::links {
namespace {

std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

}  // namespace

bool IsSafeWebLink(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
  // The unsigned type matters: iscntrl and isspace are undefined for negative values, which
  // non-ASCII bytes give where char is signed.
  for (unsigned char c : url)
    if (std::iscntrl(c) || std::isspace(c)) return false;
  return true;
}

bool Open(const std::string& url) {
  if (!IsSafeWebLink(url)) {
    rh::Log::Write("links: refused to open '" + url + "': only http and https links are opened");
    return false;
  }
  if (auto& opener = Opener()) {
    opener(url);
  } else {
    OpenInSystemBrowser(url);
  }
  return true;
}

void SetOpener(std::function<void(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace rockhaul::links

#pragma once
#include <functional>
#include <string>

namespace rockhaul::links {

// Opens a link in the system browser: with xdg-open, started directly (posix_spawnp, never a
// shell), on the desktop; in a new tab on the web. Only well-formed http and https links are
// opened; anything else is refused with a log line. Returns whether the link was handed on.
bool Open(const std::string& url);

// True for an http(s) link with a host and no spaces or control characters.
bool IsSafeWebLink(const std::string& url);

// Replaces the opener (the headless run traces "url LINK" instead); null restores xdg-open.
void SetOpener(std::function<void(const std::string&)> opener);

}  // namespace rockhaul::links

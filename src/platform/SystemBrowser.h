#pragma once
#include <string>

namespace rockhaul::links {

// The platform's own way to show a link that links::Open has already checked: xdg-open on the
// desktop (SystemBrowserDesktop.cpp), a new tab of the page on the web (SystemBrowserWeb.cpp).
void OpenInSystemBrowser(const std::string& url);

}  // namespace rockhaul::links

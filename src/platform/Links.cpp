#include "platform/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace rockhaul::links {
namespace {

std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

// Children still to reap: xdg-open hands over to the browser and exits soon after.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinished() {
  auto& kids = Children();
  std::erase_if(kids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SpawnXdgOpen(const std::string& url) {
  ReapFinished();
  std::vector<char> prog{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
  std::vector<char> arg(url.begin(), url.end());
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    rh::Log::Error("links: could not start xdg-open for " + url);
    return;
  }
  Children().push_back(pid);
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
    SpawnXdgOpen(url);
  }
  return true;
}

void SetOpener(std::function<void(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace rockhaul::links

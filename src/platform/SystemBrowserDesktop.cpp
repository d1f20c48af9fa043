/*
 * Starts xdg-open as a child process with the link as its single argument, and returns without
 * waiting for it. Finished children are collected at the start of the next call.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/core/Log.h"
#include "platform/SystemBrowser.h"

extern char** environ;

namespace rockhaul::links {
namespace {

// Children still to reap: xdg-open hands over to the browser and exits soon after.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinished() {
  auto& kids = Children();
  // With WNOHANG, 0 means still running, so that child is kept; its pid (reaped) or -1 (error)
  // drops it.
  std::erase_if(kids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

void OpenInSystemBrowser(const std::string& url) {
  ReapFinished();
  std::vector<char> prog{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
  // argv needs writable, null-terminated strings, hence the copy.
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

}  // namespace rockhaul::links

#pragma once
// A forked child that does one step, answers the parent with one character and then waits to be
// killed: for checking what a process leaves behind when SIGKILL ends it mid-run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

class PausedChild {
 public:
  explicit PausedChild(const std::function<char()>& step) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const char answer = step();
      if (write(fds[1], &answer, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(fds[1]);
    if (pid_ > 0 && read(fds[0], &answer_, 1) != 1) answer_ = 0;
    close(fds[0]);
  }
  ~PausedChild() { Kill(); }
  PausedChild(const PausedChild&) = delete;
  PausedChild& operator=(const PausedChild&) = delete;

  // The step's answer; 0 when the child could not be started or ended before answering.
  char answer() const { return answer_; }

  // Kills the child with SIGKILL and reaps it; true when that signal is what ended it.
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  char answer_ = 0;
};

}  // namespace test_support

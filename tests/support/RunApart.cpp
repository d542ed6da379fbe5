// Runs a test's command apart, so that however the test ends it leaves
// nothing behind: TMPDIR names a folder of its own, made as a test's
// folders are (see TempDirectory), and everything the command starts ends
// with it. Where it can, the command runs in a process namespace of its
// own, whose first process, and so all that is in it, ends as soon as this
// process is gone, killed outright too. Elsewhere this process takes in
// whatever the command's processes leave behind. Either
// way, once the command has ended, or a signal that ends a test (hang-up,
// interrupt, quit, terminate) comes, it ends every process below it and
// removes the folder; it then exits as the command did, or by that signal.
//
// usage: run-apart COMMAND [ARGUMENT...]

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/MountsOfItsOwn.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The processes below this one that have not ended, found by their
// parents' numbers.
std::vector<pid_t> runningBelow() {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat;
    std::getline(std::ifstream(entry->path() / "stat"), stat);
    const std::size_t named = stat.rfind(')');
    char state = 0;
    long parent = 0;
    if (named == std::string::npos || std::sscanf(stat.c_str() + named + 1, " %c %ld", &state, &parent) != 2) continue;
    if (state != 'Z' && state != 'X') children.emplace(parent, std::stol(name));
  }
  std::vector<pid_t> found;
  for (std::vector<pid_t> parents = {::getpid()}; !parents.empty();) {
    const pid_t parent = parents.back();
    parents.pop_back();
    for (auto [child, last] = children.equal_range(parent); child != last; ++child) {
      found.push_back(child->second);
      parents.push_back(child->second);
    }
  }
  return found;
}

// Kills every process below this one, again until none is left, as one
// may start another meanwhile, and collects them all.
void endAllBelow() {
  for (std::vector<pid_t> left = runningBelow(); !left.empty(); left = runningBelow()) {
    for (const pid_t pid : left) ::kill(pid, SIGKILL);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    ::usleep(10000);
  }
  while (::waitpid(-1, nullptr, 0) > 0) {
  }
}

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Forks a child that is killed as soon as this process is gone: 0 in the
// child. This process may be gone before the child could be told, which its
// parent's number does not show from a new namespace (0 either way); an
// open pidfd of it does.
pid_t forkBound() {
  const int parent = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    pollfd gone = {parent, POLLIN, 0};
    if (parent >= 0 && ::poll(&gone, 1, 0) != 0) ::_exit(125);
  }
  if (parent >= 0) ::close(parent);
  return pid;
}

// Runs the command with the signals unblocked as this process found them.
pid_t runCommand(char** argv, const sigset_t& found) {
  const pid_t pid = forkBound();
  if (pid == 0) {
    ::sigprocmask(SIG_SETMASK, &found, nullptr);
    ::execvp(argv[0], argv);
    std::fprintf(stderr, "run-apart: cannot run %s: %s\n", argv[0], std::strerror(errno));
    ::_exit(127);
  }
  return pid;
}

// The first process of the namespace: with a /proc of the namespace, as the
// command's processes look themselves up there, it runs the command, takes
// in every orphan and exits as the command did, which ends the rest.
[[noreturn]] void beFirst(char** argv, const sigset_t& found) {
  std::string why = testsupport::mountsOfItsOwn();
  if (why.empty() && ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
    why = std::string("no /proc of its own: ") + std::strerror(errno);
  }
  if (!why.empty()) {
    std::fprintf(stderr, "run-apart: a process namespace with %s\n", why.c_str());
    ::_exit(125);
  }
  const pid_t command = runCommand(argv, found);
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, 0);
    if (ended == command) ::_exit(exitCode(status));
    if (ended < 0 && errno == ECHILD) ::_exit(125);
  }
}

// Runs the command, in a process namespace of its own where one can be
// made, and exits as it did. A process that has made a namespace can start
// no other once the namespace's first process has ended, as a leak checker
// does at exit: so this is a child of its own, which leaves by _exit.
[[noreturn]] void runApart(char** argv, const sigset_t& found) {
  const bool apart = ::unshare(CLONE_NEWPID) == 0;
  const pid_t pid = apart ? forkBound() : runCommand(argv, found);
  if (apart && pid == 0) beFirst(argv, found);
  int status = 0;
  ::_exit(pid > 0 && ::waitpid(pid, &status, 0) == pid ? exitCode(status) : 125);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run-apart COMMAND [ARGUMENT...]\n");
    return 2;
  }
  ::signal(SIGCHLD, SIG_DFL);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t waited, found;
  sigemptyset(&waited);
  for (const int signal : kEndingSignals) sigaddset(&waited, signal);
  sigaddset(&waited, SIGCHLD);
  ::sigprocmask(SIG_BLOCK, &waited, &found);
  int code = 125;
  int endedBy = 0;
  {
    const testsupport::TempDirectory dir;
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    pid_t child = forkBound();
    if (child == 0) runApart(argv + 1, found);
    if (child < 0) std::fprintf(stderr, "run-apart: cannot start a process: %s\n", std::strerror(errno));
    while (child > 0) {
      int got = 0;
      ::sigwait(&waited, &got);
      if (got != SIGCHLD) {
        endedBy = got;
        break;
      }
      int status = 0;
      for (pid_t ended; (ended = ::waitpid(-1, &status, WNOHANG)) > 0;) {
        if (ended != child) continue;
        code = exitCode(status);
        child = 0;
      }
    }
    endAllBelow();
  }
  if (endedBy != 0) {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, endedBy);
    ::signal(endedBy, SIG_DFL);
    ::sigprocmask(SIG_UNBLOCK, &ending, nullptr);
    ::raise(endedBy);
    code = 128 + endedBy;
  }
  return code;
}

#include "tools/thudrokka/EndingSignals.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "framework/UnfinishedFiles.h"

namespace {

// The signals whose default action ends the process, but for SIGKILL, which
// no handler sees, and the real-time ones, which have no names.
const int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM,
                              SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

// Every ending signal, the real-time ones included.
template <class Visit>
void forEachEndingSignal(Visit visit) {
  for (int signal : kEndingSignals) visit(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

// As many as render-bank starts at most.
constexpr int kMaxWorkers = 256;
std::atomic<pid_t> gWorkers[kMaxWorkers];
static_assert(std::atomic<pid_t>::is_always_lock_free, "the signal handler reads the workers");

// Only calls that are safe in a signal handler. Every signal is held back
// from its entry, so copies of it or others arriving meanwhile (timeout
// sends its signal to the command and at once to its process group) wait
// until the cleanup is done; the handler stays installed, so none finds the
// default action before then.
void endCleanly(int signal) {
  const int savedErrno = errno;
  for (const auto& worker : gWorkers) {
    const pid_t pid = worker.load();
    if (pid > 0) endWorker(pid);
  }
  for (const auto& worker : gWorkers) {
    const pid_t pid = worker.load();
    if (pid <= 0) continue;
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  UnfinishedFiles::removeOwn();
  errno = savedErrno;
  // The process ends as the first signal would have ended it: by its
  // default action, once it is let through, and before any other held.
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
  sigset_t first;
  sigemptyset(&first);
  sigaddset(&first, signal);
  ::sigprocmask(SIG_UNBLOCK, &first, nullptr);
}

void handle(int signal, bool evenIfIgnored) {
  struct sigaction action = {};
  action.sa_handler = endCleanly;
  sigfillset(&action.sa_mask);
  struct sigaction previous = {};
  if (::sigaction(signal, nullptr, &previous) != 0) return;
  const bool ignored = !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN;
  const bool byDefault = !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_DFL;
  if (!byDefault && !(ignored && evenIfIgnored)) return;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void endCleanlyOnSignals() {
  forEachEndingSignal([](int signal) { handle(signal, false); });
}

bool addWorker(pid_t worker) {
  for (auto& slot : gWorkers) {
    pid_t expected = 0;
    if (slot.compare_exchange_strong(expected, worker)) return true;
  }
  return false;
}

void removeWorker(pid_t worker) {
  for (auto& slot : gWorkers) {
    pid_t expected = worker;
    slot.compare_exchange_strong(expected, 0);
  }
}

void endWorker(pid_t worker) {
  ::kill(worker, SIGTERM);
  // Stopped, it would see the terminate signal only once let go on.
  ::kill(worker, SIGCONT);
}

void becomeWorker(pid_t parent) {
  for (auto& slot : gWorkers) slot.store(0);
  handle(SIGTERM, true);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A parent gone before it could be told cannot tell any more.
  if (::getppid() != parent) ::raise(SIGTERM);
}

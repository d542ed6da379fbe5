// What a test starts takes every signal, whatever the test was started
// with, and what it writes cannot make the test grow without bound.

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

namespace {

using testsupport::ChildProcess;

// A test run in the background of a script ignores interrupt and quit; one
// may hold signals back on its thread, too.
TEST(ChildProcess, AProgramTakesTheSignalsTheTestIgnoresOrHolds) {
  struct sigaction ignore = {}, interrupt, quit;
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &interrupt);
  ::sigaction(SIGQUIT, &ignore, &quit);
  sigset_t held, before;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &held, &before);
  ChildProcess status({"/bin/cat", "/proc/self/status"});
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGINT, &interrupt, nullptr);
  ::sigaction(SIGQUIT, &quit, nullptr);
  const ChildProcess::End end = status.wait();
  ASSERT_TRUE(end.inTime);
  EXPECT_NE(end.out.find("\nSigBlk:\t0000000000000000\n"), std::string::npos) << end.out;
  EXPECT_NE(end.out.find("\nSigIgn:\t0000000000000000\n"), std::string::npos) << end.out;
}

TEST(ChildProcess, OnlySoMuchOfAStreamIsKept) {
  ChildProcess flood({"/usr/bin/head", "-c", std::to_string(3 * ChildProcess::kKeptBytes), "/dev/zero"});
  const ChildProcess::End end = flood.wait();
  ASSERT_TRUE(end.inTime);
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
  EXPECT_EQ(end.out.size(), ChildProcess::kKeptBytes);
}

}  // namespace

// What the tests mount (a folder that folds letter case, served by a program
// of their own, and a bind mount) goes with them however they end, and a
// test that cannot mount says why at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BindMount.h"
#include "tests/support/CaseFoldingFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::TempDirectory;

// The processes that run with text on their command line: one that has
// ended, even if not collected yet, runs nothing.
std::vector<pid_t> runningWith(const std::string& text) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string line, state;
    std::getline(std::ifstream(entry.path() / "cmdline"), line);
    if (line.find(text) == std::string::npos) continue;
    std::ifstream status(entry.path() / "status");
    while (std::getline(status, state) && state.rfind("State:", 0) != 0) {
    }
    if (state.find('Z') == std::string::npos) found.push_back(std::stoi(name));
  }
  return found;
}

// The mount points below folder that this process sees, deepest first.
std::vector<std::string> mountedBelow(std::string folder) {
  if (folder.back() != '/') folder += '/';
  std::vector<std::string> found;
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    if (point.rfind(folder, 0) == 0) found.insert(found.begin(), point);
  }
  return found;
}

// As a test that mounts runs until a signal ends it, in a process of its
// own that runs no destructor then: it says "mounted", or why it could not
// mount, and waits.
pid_t mountingTest(const TempDirectory& dir, int signal, std::string* said) {
  int told[2];
  if (::pipe2(told, O_CLOEXEC) != 0) return -1;
  const pid_t test = ::fork();
  if (test == 0) {
    ::close(told[0]);
    ::signal(signal, SIG_DFL);
    const testsupport::CaseFoldingFolder folding(THUDROKKA_CASEFOLDING_FS, dir.path("backing"), dir.path("folding"));
    const testsupport::BindMount bound(dir.path("b1"), dir.path("b2"));
    const std::string why = !folding.mounted() ? folding.why() : !bound.mounted() ? bound.why() : "mounted";
    if (::write(told[1], why.data(), why.size()) < 0) ::_exit(1);
    ::close(told[1]);
    for (;;) ::pause();
  }
  ::close(told[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) said->append(buffer, static_cast<std::size_t>(n));
  ::close(told[0]);
  return test;
}

// However the test ends: by the terminal's signal, timeout's, a hang-up or a
// kill, once it has ended its file system's server has ended too, and
// nothing it mounted is mounted where the machine looks.
TEST(TestMounts, WhatATestMountsGoesWithItWhateverSignalEndsIt) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    const TempDirectory dir;
    for (const char* folder : {"backing", "folding", "b1", "b2"}) std::filesystem::create_directory(dir.path(folder));
    std::string said;
    const pid_t test = mountingTest(dir, signal, &said);
    ASSERT_GT(test, 0);
    if (said != "mounted") {
      ::kill(test, SIGKILL);
      ::waitpid(test, nullptr, 0);
      GTEST_SKIP() << "cannot mount: " << said;
    }
    ::kill(test, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(test, &status, 0), test);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    const std::string server = dir.path("folding");
    EXPECT_TRUE(testsupport::eventually([&] { return runningWith(server).empty() && mountedBelow(dir.path()).empty(); },
                                        std::chrono::seconds(5)))
        << strsignal(signal) << ": " << runningWith(server).size() << " servers, " << mountedBelow(dir.path()).size()
        << " mounts left";
    // What a fault left goes, so that the machine is as it was.
    for (const pid_t left : runningWith(server)) ::kill(left, SIGKILL);
    for (const std::string& point : mountedBelow(dir.path())) ::umount2(point.c_str(), MNT_DETACH);
  }
}

// Where FUSE cannot mount (here its device is /dev/null, as a machine that
// withholds it may have it) a folder that folds case says so, with the
// server's reason, at once: its server has ended, though not yet collected.
TEST(TestMounts, AFoldingFolderThatCannotBeMountedSaysWhyAtOnce) {
  if (std::string(THUDROKKA_CASEFOLDING_FS).empty()) GTEST_SKIP() << "built without the FUSE library";
  const TempDirectory dir;
  std::filesystem::create_directory(dir.path("backing"));
  std::filesystem::create_directory(dir.path("folding"));
  std::optional<testsupport::BindMount> withheld;
  if (std::filesystem::exists("/dev/fuse")) {
    withheld.emplace("/dev/null", "/dev/fuse");
    if (!withheld->mounted()) GTEST_SKIP() << "cannot take the FUSE device away: " << withheld->why();
  }
  const auto start = std::chrono::steady_clock::now();
  const testsupport::CaseFoldingFolder folding(THUDROKKA_CASEFOLDING_FS, dir.path("backing"), dir.path("folding"));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(folding.mounted());
  const std::string cause = "casefolding-fs could not mount: ";
  EXPECT_EQ(folding.why().rfind(cause, 0), 0u) << folding.why();
  EXPECT_GT(folding.why().size(), cause.size()) << folding.why();
  EXPECT_LT(took, std::chrono::seconds(2))
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

}  // namespace

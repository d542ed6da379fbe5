// Where a test's temporary folder is the machine's, the folder of a test
// that a signal ended stays there until the next test process removes it:
// that of a test that has ended, and nothing else.

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::TempDirectory;
using Names = std::vector<std::string>;

// The name of the folder the test holds, above the one it works in.
std::string nameOf(const TempDirectory& dir) {
  return std::filesystem::path(dir.path()).parent_path().parent_path().filename();
}

// A test process whose temporary folder is folder, holding a folder of its
// own there until it is killed: the folder's name.
std::string folderOfAKilledTest(const std::string& folder) {
  int told[2];
  if (::pipe(told) != 0) return "";
  const pid_t test = ::fork();
  if (test == 0) {
    ::setenv("TMPDIR", folder.c_str(), 1);
    const TempDirectory held;
    std::ofstream(held.path("file")) << "data";
    const std::string name = nameOf(held);
    if (::write(told[1], name.data(), name.size()) < 0) ::_exit(1);
    ::close(told[1]);
    for (;;) ::pause();
  }
  ::close(told[1]);
  std::string name;
  char buffer[256];
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) name.append(buffer, static_cast<std::size_t>(n));
  ::close(told[0]);
  ::kill(test, SIGKILL);
  ::waitpid(test, nullptr, 0);
  return name;
}

TEST(TempDirectory, OnlyTheFoldersOfEndedTestsAreRemoved) {
  const TempDirectory dir;
  const std::string ended = folderOfAKilledTest(dir.path());
  ASSERT_FALSE(ended.empty());
  // A test that still runs: this one.
  const char* const machine = std::getenv("TMPDIR");
  const std::string before = machine ? machine : "";
  ::setenv("TMPDIR", dir.path().c_str(), 1);
  const TempDirectory live;
  machine ? ::setenv("TMPDIR", before.c_str(), 1) : ::unsetenv("TMPDIR");
  std::ofstream(live.path("file")) << "data";
  const std::string running = nameOf(live);
  // Folders that no test of ours made, whatever their names say (one with
  // a test folder's name, unheld, but without the mark), and what is no
  // folder.
  const Names others = {"thudrokka-test-1234", "thudrokka-test-12-x", "thudrokka-test--1", "thudrokka-test-1-",
                        "other-12-34", "thudrokka-test-34-56"};
  for (const std::string& name : others) std::filesystem::create_directory(dir.path(name));
  std::ofstream(dir.path("thudrokka-test-56-78")) << "a file";
  std::filesystem::create_directory(dir.path("target"));
  std::filesystem::create_directory_symlink("target", dir.path("thudrokka-test-90-12"));
  ASSERT_TRUE(std::filesystem::exists(dir.path(ended)));

  testsupport::removeAbandonedTestFolders(dir.path());
  Names expected = others;
  expected.insert(expected.end(), {"thudrokka-test-56-78", "target", "thudrokka-test-90-12", running});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.entries(), expected);
  EXPECT_EQ(testsupport::folderEntries(live.path()), Names{"file"});
}

}  // namespace

// What file names given by a user stand for.

#include "framework/FileNames.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/BindMount.h"
#include "tests/support/CaseFoldingFolder.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::TempDirectory;

struct NamePair {
  std::string a, b;
  bool same;
};

// Checks that one of the relations tells each pair as it says, whichever
// name comes first.
void expectBothWays(bool (*relation)(const std::string&, const std::string&), const std::vector<NamePair>& pairs) {
  for (const NamePair& c : pairs) {
    EXPECT_EQ(relation(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(relation(c.b, c.a), c.same) << c.b << " " << c.a;
  }
}

// One regular file, however each name reaches it; anything else is never
// the same file, not even as itself.
TEST(FileNames, TheSameFileByAnyOfItsNames) {
  const TempDirectory dir;
  std::ofstream(dir.path("a.txt")) << "a";
  std::ofstream(dir.path("b.txt")) << "a";
  ASSERT_EQ(::symlink(dir.path("a.txt").c_str(), dir.path("link").c_str()), 0);
  ASSERT_EQ(::link(dir.path("a.txt").c_str(), dir.path("hard").c_str()), 0);
  const int open = ::open(dir.path("a.txt").c_str(), O_RDONLY);
  ASSERT_GE(open, 0);
  const std::string descriptor = "/dev/fd/" + std::to_string(open);
  expectBothWays(FileNames::sameFile, {
      {dir.path("a.txt"), dir.path("a.txt"), true},
      {dir.path("a.txt"), dir.path("link"), true},
      {dir.path("hard"), dir.path("link"), true},
      {descriptor, dir.path("hard"), true},
      {dir.path("a.txt"), dir.path("b.txt"), false},
      {dir.path("a.txt"), dir.path("missing"), false},
      {dir.path("missing"), dir.path("missing"), false},
      {dir.path(), dir.path(), false},
      {"/dev/null", "/dev/null", false},
  });
  ::close(open);
}

// Two names written to end in one file: the file that is there, as
// sameFile tells, or else the one place where the file would be made.
TEST(FileNames, TheSameFileWrittenByAnyOfItsNames) {
  const TempDirectory dir;
  std::ofstream(dir.path("a.txt")) << "a";
  ASSERT_EQ(::mkdir(dir.path("sub").c_str(), 0777), 0);
  ASSERT_EQ(::symlink(dir.path("a.txt").c_str(), dir.path("link").c_str()), 0);
  ASSERT_EQ(::symlink(dir.path("new.txt").c_str(), dir.path("dangling").c_str()), 0);
  ASSERT_EQ(::symlink(dir.path("sub").c_str(), dir.path("folder-link").c_str()), 0);
  expectBothWays(FileNames::sameFileWritten, {
      {dir.path("a.txt"), dir.path("link"), true},
      {dir.path("new.txt"), dir.path("new.txt"), true},
      {dir.path("new.txt"), dir.path("sub/../new.txt"), true},
      {dir.path("new.txt"), dir.path("./new.txt"), true},
      {dir.path("new.txt"), dir.path("dangling"), true},
      {dir.path("sub/new.txt"), dir.path("folder-link/new.txt"), true},
      {dir.path("missing/new.txt"), dir.path("missing/./new.txt"), true},
      {dir.path("new.txt"), dir.path("other.txt"), false},
      {dir.path("new.txt"), dir.path("sub/new.txt"), false},
      {dir.path("a.txt"), dir.path("a.txt/x"), false},
      {"", "", false},
      {"/dev/null", "/dev/null", false},
  });
}

// Two names of files not made yet that differ only in letter case are one
// file where the file system folds case, as a file made under one and looked
// for under the other shows, and two elsewhere, whether told two at a time
// or all together; telling leaves nothing.
void expectCaseAsTheFolderFolds(const std::string& folder) {
  std::ofstream(folder + "/Case") << "";
  const bool folds = std::filesystem::exists(folder + "/cASE");
  const std::vector<std::string> entries = testsupport::folderEntries(folder);
  expectBothWays(FileNames::sameFileWritten, {
      {folder + "/new.txt", folder + "/NEW.txt", folds},
      {folder + "/Sub/new.txt", folder + "/sub/New.txt", folds},
      {folder + "/new.txt", folder + "/NEW.tx", false},
  });
  const std::vector<std::string> paths = {
      folder + "/new.txt", folder + "/Sub/new.txt", folder + "/NEW.txt", folder + "/sub/New.txt",
      folder + "/new.txt", folder + "/NEW.tx",      folder + "/Case",    folder + "/cASE",
  };
  const std::vector<std::size_t> unfolded = {0, 1, 2, 3, 0, 5, 6, 7}, folded = {0, 1, 0, 1, 0, 5, 6, 6};
  EXPECT_EQ(FileNames::filesWritten(paths), folds ? folded : unfolded);
  EXPECT_EQ(testsupport::folderEntries(folder), entries);
}

TEST(FileNames, NamesThatDifferInLetterCase) {
  const TempDirectory dir;
  expectCaseAsTheFolderFolds(dir.path());
}

TEST(FileNames, NamesThatDifferInLetterCaseInAFolderThatFoldsIt) {
  const TempDirectory dir;
  ASSERT_EQ(::mkdir(dir.path("backing").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(dir.path("folding").c_str(), 0777), 0);
  const testsupport::CaseFoldingFolder folding(THUDROKKA_CASEFOLDING_FS, dir.path("backing"), dir.path("folding"));
  if (!folding.mounted()) GTEST_SKIP() << "no folder that folds letter case: " << folding.why();
  ASSERT_TRUE(FileNames::sameFileWritten(dir.path("folding/a"), dir.path("folding/A")));
  expectCaseAsTheFolderFolds(dir.path("folding"));
}

// A folder reached by two names that no link or spelling ties together
// (a bind mount here) is one folder, as the file system says: a file not
// made yet has one place in it.
TEST(FileNames, OneFolderUnderTwoNames) {
  const TempDirectory dir;
  ASSERT_EQ(::mkdir(dir.path("b1").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(dir.path("b2").c_str(), 0777), 0);
  const testsupport::BindMount bound(dir.path("b1"), dir.path("b2"));
  if (!bound.mounted()) GTEST_SKIP() << "no bind mount to give a folder a second name: " << bound.why();
  std::ofstream(dir.path("b1/a.txt")) << "a";
  expectBothWays(FileNames::sameFileWritten, {
      {dir.path("b1/a.txt"), dir.path("b2/a.txt"), true},
      {dir.path("b1/new.txt"), dir.path("b2/new.txt"), true},
      {dir.path("b1/missing/new.txt"), dir.path("b2/missing/./new.txt"), true},
      {dir.path("b1/new.txt"), dir.path("b2/other.txt"), false},
      {dir.path("b1/new.txt"), dir.path("b2/missing/new.txt"), false},
  });
  EXPECT_EQ(FileNames::filesWritten({dir.path("b1/new.txt"), dir.path("b2/new.txt"), dir.path("b2/other.txt"),
                                     dir.path("b1/missing/new.txt"), dir.path("b2/missing/./new.txt"),
                                     dir.path("b2/a.txt"), dir.path("b1/a.txt")}),
            (std::vector<std::size_t>{0, 0, 2, 3, 3, 5, 5}));
}

}  // namespace

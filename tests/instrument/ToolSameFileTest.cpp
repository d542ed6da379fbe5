// No command writes over a file that it reads in the same run, however the
// two are named: the output is refused before any work, naming which is the
// output and which the input, as cp refuses to copy a file onto itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "lice/PNG.h"
#include "tests/instrument/ToolRun.h"
#include "tests/support/BindMount.h"
#include "tests/support/CaseFoldingFolder.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::readFile;
using tooltest::ToolRun;

const std::string kHost = THUDROKKA_TOOL;
const std::string kNote = " --rate 8000 --length 0.05 --tail 0";

TEST(ToolSameFile, AnOutputThatIsAnInputIsRefusedBeforeAnyWork) {
  const testsupport::TempDirectory dir;
  const std::string program = dir.path("p.qvp"), script = dir.path("s.txt");
  ASSERT_EQ(tooltest::tool("program save " + program + " --preset 5").status, 0);
  std::ofstream(script) << "tick\n";
  ASSERT_EQ(::symlink(program.c_str(), dir.path("link.qvp").c_str()), 0);
  ASSERT_EQ(::link(program.c_str(), dir.path("hard.qvp").c_str()), 0);
  ASSERT_EQ(::symlink(script.c_str(), dir.path("link.txt").c_str()), 0);
  std::filesystem::create_directory(dir.path("shots"));
  ASSERT_EQ(::symlink(program.c_str(), dir.path("shots/p.txt").c_str()), 0);
  const std::string kept = readFile(program), keptScript = readFile(script);
  const std::vector<std::string> entries = dir.entries();
  const struct {
    std::string command, error;
  } cases[] = {
      {kHost + " render --program " + program + kNote + " -o " + program,
       "render: -o '" + program + "' would write over the program '" + program + "'"},
      {kHost + " render --program " + program + kNote + " -o " + dir.path("link.qvp"),
       "render: -o '" + dir.path("link.qvp") + "' would write over the program '" + program + "'"},
      {kHost + " render --program " + dir.path("link.qvp") + kNote + " -o " + dir.path("hard.qvp"),
       "render: -o '" + dir.path("hard.qvp") + "' would write over the program '" + dir.path("link.qvp") + "'"},
      {kHost + " render --program - " + kNote + " -o " + program + " < " + program,
       "render: -o '" + program + "' would write over the program on standard input"},
      {kHost + " render --program " + program + kNote + " -o - >> " + program,
       "render: -o standard output would write over the program '" + program + "'"},
      {kHost + " editor --program " + program + " --dump " + dir.path("hard.qvp"),
       "editor: --dump '" + dir.path("hard.qvp") + "' would write over the program '" + program + "'"},
      {kHost + " editor --script " + script + " --shot " + dir.path("link.txt"),
       "editor: --shot '" + dir.path("link.txt") + "' would write over the script '" + script + "'"},
      {kHost + " editor --program " + program + " --folder " + dir.path("shots") + " --dump p.txt",
       "editor: --dump '" + dir.path("shots/p.txt") + "' would write over the program '" + program + "'"},
      // The listing of a program loaded goes to standard output, which may
      // not be the program's file either.
      {kHost + " program load " + program + " >> " + program,
       "program: the listing to standard output would write over the program '" + program + "'"},
      {kHost + " program load - < " + program + " >> " + program,
       "program: the listing to standard output would write over the program on standard input"},
      {kHost + " program load " + dir.path("link.qvp") + " >> " + dir.path("hard.qvp"),
       "program: the listing to standard output would write over the program '" + dir.path("link.qvp") + "'"},
  };
  for (const auto& c : cases) {
    const ToolRun run = tooltest::shell(c.command);
    EXPECT_EQ(run.status, 1) << c.command;
    EXPECT_EQ(run.err, "thudrokka " + c.error + "\n") << c.command;
    EXPECT_TRUE(readFile(program) == kept) << c.command;
    EXPECT_EQ(dir.entries(), entries) << c.command;
  }
  // A script's own shot over the script.
  std::ofstream(script) << "shot " << script << "\n";
  const ToolRun shotOverScript = tooltest::tool("editor --script " + script);
  EXPECT_EQ(shotOverScript.status, 1);
  EXPECT_EQ(shotOverScript.err,
            "thudrokka editor: " + script + ":1: shot '" + script + "' would write over the script '" + script + "'\n");
  EXPECT_EQ(readFile(script), "shot " + script + "\n");

  // Any other file is written as ever.
  const ToolRun other = tooltest::tool("render --program " + program + kNote + " -o " + dir.path("p.wav"));
  EXPECT_EQ(other.status, 0) << other.err;
}

// Runs the editor with outputs that are one file, as error names them:
// refused, and nothing written in dir.
void expectOneFileRefused(const testsupport::TempDirectory& dir, const std::string& arguments,
                          const std::string& error) {
  const std::vector<std::string> entries = dir.entries();
  const ToolRun run = tooltest::shell(kHost + " editor " + arguments);
  EXPECT_EQ(run.status, 1) << arguments;
  EXPECT_EQ(run.err, "thudrokka editor: " + error + " are one file, which can take one output\n") << arguments;
  EXPECT_EQ(dir.entries(), entries) << arguments;
}

// One file takes one output of a run, however each is named: a second
// would write over the first. Nothing is written when two are one file.
TEST(ToolSameFile, TwoOutputsOfOneRunAreNeverOneFile) {
  const testsupport::TempDirectory dir;
  const std::string file = dir.path("f"), link = dir.path("link"), hard = dir.path("hard"), script = dir.path("s.txt");
  const std::string dangling = dir.path("dangling");
  const std::string save = "\ndown 760 490\nup 760 490\n";
  const struct {
    std::string arguments, script, error;
  } cases[] = {
      {"--shot " + file + " --dump " + file, "", "--shot '" + file + "' and --dump '" + file + "'"},
      {"--shot " + link + " --dump " + hard, "", "--shot '" + link + "' and --dump '" + hard + "'"},
      {"--dump " + file + " --shot - >> " + file, "", "--shot standard output and --dump '" + file + "'"},
      {"--shot - --dump " + link + " >> " + file, "", "--shot standard output and --dump '" + link + "'"},
      // A save answered with the run's own --dump file.
      {"--dump " + file + " --script " + script, "file " + link + save,
       "--dump '" + file + "' and file (line 1 of " + script + ") '" + link + "'"},
      {"--folder " + dir.path("new") + " --shot a.png --script " + script, "tick\nshot ./a.png\n",
       "--shot '" + dir.path("new/a.png") + "' and shot (line 2 of " + script + ") '" + dir.path("new/./a.png") +
           "'"},
      // A link made before the file it names.
      {"--script " + script, "dump " + dir.path("n.txt") + "\nfile " + dangling + save,
       "dump (line 1 of " + script + ") '" + dir.path("n.txt") + "' and file (line 2 of " + script + ") '" +
           dangling + "'"},
  };
  ASSERT_EQ(::symlink(dir.path("n.txt").c_str(), dangling.c_str()), 0);
  for (const auto& c : cases) {
    std::ofstream(file) << "kept";
    std::filesystem::remove(link);
    std::filesystem::remove(hard);
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
    std::ofstream(script) << c.script;
    expectOneFileRefused(dir, c.arguments, c.error);
    EXPECT_EQ(readFile(file), "kept") << c.arguments;
  }

  // A panel's answers may name one file twice: a save, then a load of it.
  // Devices take what they are given.
  const std::string program = dir.path("p.qvp");
  std::ofstream(script) << "file " << program << save << "file " << program << "\ndown 710 490\nup 710 490\n";
  const ToolRun again = tooltest::tool("editor --preset 9 --shot /dev/null --dump /dev/null --script " + script);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(program), tooltest::tool("program save - --preset 9").out);
}

// A folder under two names that no link ties together (a bind mount) is
// one folder: two outputs not made yet, one in each, are one file.
TEST(ToolSameFile, OutputsInOneFolderUnderTwoNamesAreOneFile) {
  const testsupport::TempDirectory dir;
  const std::string b1 = dir.path("b1"), b2 = dir.path("b2"), script = dir.path("b1/s.txt");
  std::filesystem::create_directory(b1);
  std::filesystem::create_directory(b2);
  const testsupport::BindMount bound(b1, b2);
  if (!bound.mounted()) GTEST_SKIP() << "no bind mount to give a folder a second name: " << bound.why();
  std::ofstream(script) << "file " << b2 << "/p.txt\ndown 760 490\nup 760 490\n";
  const struct {
    std::string arguments, error;
  } cases[] = {
      {"--preset 5 --shot " + b1 + "/a.png --dump " + b2 + "/a.png",
       "--shot '" + b1 + "/a.png' and --dump '" + b2 + "/a.png'"},
      {"--dump " + b1 + "/p.txt --script " + script,
       "--dump '" + b1 + "/p.txt' and file (line 1 of " + script + ") '" + b2 + "/p.txt'"},
  };
  for (const auto& c : cases) expectOneFileRefused(dir, c.arguments, c.error);
  EXPECT_EQ(testsupport::folderEntries(b1), std::vector<std::string>{"s.txt"});
}

// Where the file system folds letter case, two names that differ only in
// case are one file.
TEST(ToolSameFile, OutputsWhoseNamesTheFolderFoldsIntoOneAreOneFile) {
  const testsupport::TempDirectory dir;
  const std::string backing = dir.path("backing"), folding = dir.path("folding");
  std::filesystem::create_directory(backing);
  std::filesystem::create_directory(folding);
  const testsupport::CaseFoldingFolder folder(THUDROKKA_CASEFOLDING_FS, backing, folding);
  if (!folder.mounted()) GTEST_SKIP() << "no folder that folds letter case: " << folder.why();
  expectOneFileRefused(dir, "--preset 5 --shot " + folding + "/a.png --dump " + folding + "/A.png",
                       "--shot '" + folding + "/a.png' and --dump '" + folding + "/A.png'");
  EXPECT_TRUE(testsupport::folderEntries(backing).empty());
}

// Every file below folder and what it holds.
std::map<std::string, std::string> contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = readFile(entry.path().string());
  }
  return files;
}

// The editor reads its images, its script and its program: no output writes
// over one, a save from its file panel included, and the run stops there.
// The images are a copy, so that a fault would spoil no build.
TEST(ToolSameFile, TheEditorWritesOverNoImageScriptOrProgramItReads) {
  const testsupport::TempDirectory dir;
  const std::string images = dir.path("images"), program = dir.path("p.qvp"), script = dir.path("s.txt");
  std::filesystem::copy(LICE_ResourceRoot(), images, std::filesystem::copy_options::recursive);
  const std::string folder = images + "/resources/img/quillvane", panel = folder + "/Controls_Background_920x690.png";
  ASSERT_TRUE(std::filesystem::exists(panel));
  ASSERT_EQ(tooltest::tool("program save " + program + " --preset 5").status, 0);
  const std::string editor = "THUDROKKA_RESOURCES=" + images + " " + kHost + " editor --program " + program;
  const std::string save = "\ndown 760 490\nup 760 490\n";
  const struct {
    std::string arguments, script, error;
  } cases[] = {
      {"--folder " + folder + " --shot Controls_Background_920x690.png", "",
       "--shot '" + panel + "' would write over the image '" + panel + "'"},
      {"--dump " + panel, "", "--dump '" + panel + "' would write over the image '" + panel + "'"},
      {"--script " + script, "tick\nshot " + panel + "\n",
       script + ":2: shot '" + panel + "' would write over the image '" + panel + "'"},
      {"--script " + script, "file " + program + save,
       script + ":2: a save to '" + program + "' would write over the program '" + program + "'"},
      {"--script " + script, "file " + script + save,
       script + ":2: a save to '" + script + "' would write over the script '" + script + "'"},
      {"--script " + script, "file " + panel + save,
       script + ":2: a save to '" + panel + "' would write over the image '" + panel + "'"},
  };
  for (const auto& c : cases) {
    std::ofstream(script) << c.script;
    const std::map<std::string, std::string> kept = contents(dir.path());
    const ToolRun run = tooltest::shell(editor + " " + c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.err, "thudrokka editor: " + c.error + "\n") << c.arguments;
    EXPECT_TRUE(contents(dir.path()) == kept) << c.arguments;
  }

  // The program loaded again, and saved elsewhere, as ever.
  std::ofstream(script) << "file " << program << "\ndown 710 490\nup 710 490\nfile " << dir.path("q.qvp") << save;
  const ToolRun other = tooltest::shell(editor + " --script " + script);
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(other.err, "");
  EXPECT_EQ(readFile(dir.path("q.qvp")), readFile(program));
}

}  // namespace

// A test that mounts, as the tests of what tests leave behind run it: makes
// its folder, mounts there a folder that folds case (served by the program
// FS, none when empty) and a bind mount, says so in the file SAID, or says
// why it could not, and waits until a signal ends it.
//
// usage: mounting-test FS SAID

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/BindMount.h"
#include "tests/support/CaseFoldingFolder.h"
#include "tests/support/TempDirectory.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mounting-test FS SAID\n");
    return 2;
  }
  const testsupport::TempDirectory dir;
  for (const char* folder : {"backing", "folding", "b1", "b2"}) std::filesystem::create_directory(dir.path(folder));
  const testsupport::CaseFoldingFolder folding(argv[1], dir.path("backing"), dir.path("folding"));
  const testsupport::BindMount bound(dir.path("b1"), dir.path("b2"));
  const std::string said = !folding.mounted() ? folding.why() : !bound.mounted() ? bound.why() : "mounted";
  // Whole or not at all, to one who waits for it.
  const std::string saying = std::string(argv[2]) + ".saying";
  std::ofstream(saying) << said;
  std::filesystem::rename(saying, argv[2]);
  for (;;) ::pause();
}

// The editor command as a user runs it, its script writing N dumps of the
// controls, each to a file of its own in one new folder: what the run costs
// should grow with N, the check that no two outputs are one file included.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace {

void BM_EditorRunOutputsInOneFolder(benchmark::State& state) {
  const int outputs = static_cast<int>(state.range(0));
  const testsupport::TempDirectory dir;
  const std::string script = dir.path("script.txt"), folder = dir.path("out");
  std::ofstream lines(script);
  for (int i = 0; i < outputs; ++i) lines << "dump d" << i << ".txt\n";
  lines.close();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
    testsupport::ChildProcess editor({THUDROKKA_TOOL, "editor", "--folder", folder, "--script", script});
    const testsupport::ChildProcess::End end = editor.wait();
    if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
      state.SkipWithError(("the editor failed: " + end.err).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * outputs);
}
BENCHMARK(BM_EditorRunOutputsInOneFolder)->Arg(15)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// A value that is the setting already in place is heard as nothing, however
// it arrives: every parameter of a preset sent back as a host reads it (as a
// float), every selector given its exact step (as the editor steps it and a
// program file names it), the preset saved to a program file and loaded
// again. Each comes 23 ms into a held note; the note is the untouched one,
// sample for sample, at 44.1 and 96 kHz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/ParameterRoutes.h"
#include "program/RirARorurProgram.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace changescan;
using Quillvane::Synth::eVstParameters;
using Quillvane::Synth::kNumParameters;

constexpr int kNote = 48;

// The preset's values as they come back from a program file saved with them.
Settings throughAProgramFile(int preset) {
  testsupport::TempDirectory dir;
  const std::string path = dir.path("again.qvp");
  Quillvane::RirARorurProgram saved;
  for (int p = 0; p < kNumParameters; ++p) saved.setParameterValue(static_cast<eVstParameters>(p), presetValue(preset, p));
  EXPECT_TRUE(saved.saveProgram(path.c_str()));
  Quillvane::RirARorurProgram loaded;
  EXPECT_TRUE(loaded.loadProgram(path.c_str()));
  Settings values;
  for (int p = 0; p < kNumParameters; ++p) {
    values.emplace_back(p, loaded.getParameterValue(static_cast<eVstParameters>(p), true));
  }
  return values;
}

struct Path {
  std::string name;
  Settings values;
};

std::vector<Path> pathsOfTheSameSetting(int preset) {
  const Settings reloaded = throughAProgramFile(preset);
  Path asRead{"every parameter sent back as a host reads it", {}};
  Path steps{"every selector given its exact step", {}};
  for (int p = 0; p < kNumParameters; ++p) {
    const double v = presetValue(preset, p);
    asRead.values.emplace_back(p, static_cast<float>(v));
    // The program file names a selector's step: it comes back as the exact
    // value of that step, which the editor steps through too.
    const auto step = parameterRoute(static_cast<eVstParameters>(p)).step;
    const double exact = reloaded[static_cast<std::size_t>(p)].second;
    if (step && step(exact) == step(v)) steps.values.emplace_back(p, exact);
  }
  return {asRead, steps, {"the program saved and loaded again", reloaded}};
}

class SameSetting : public ::testing::TestWithParam<int> {};

TEST_P(SameSetting, IsHeardAsNothing) {
  const int preset = GetParam();
  const std::vector<Path> paths = pathsOfTheSameSetting(preset);
  for (double rate : {44100.0, 96000.0}) {
    Unit unit(rate, 512);
    const int frames = unit.frames(0.4);
    const int again = unit.frames(0.023);
    const std::vector<double> untouched = unit.take(preset, {}, {noteOn(0, kNote, 127)}, frames);
    for (const Path& path : paths) {
      std::vector<Event> events = {noteOn(0, kNote, 127)};
      for (const auto& [p, v] : path.values) events.push_back(set(again, p, v));
      const std::vector<double> take = unit.take(preset, {}, events, frames);
      std::size_t differs = 0;
      while (differs < take.size() && take[differs] == untouched[differs]) ++differs;
      EXPECT_EQ(differs, take.size()) << "preset " << preset << " at " << rate << " Hz, " << path.name
                                      << ": the note differs from frame " << differs % frames;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, SameSetting, ::testing::ValuesIn(sample(everyPresetWith({73, 75, 70, 77}), 2)));

}  // namespace

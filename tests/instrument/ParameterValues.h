#pragma once

#include <vector>

#include "instrument/ParameterRoutes.h"
#include "instrument/Thudrokka.h"

// Every parameter's value, and what the live record the render thread plays
// from holds of each; a block makes them agree.
inline std::vector<double> ParameterValues(const IPlugBase* plug) {
  std::vector<double> values;
  for (int p = 0; p < plug->NParams(); ++p) values.push_back(plug->GetParam(p)->Value());
  return values;
}

// A whole set that changes no value, handed over as a sound chosen by the
// host or the editor is: what a part lets go of for it at the next block is
// what the settings before kept from the output.
inline void SetTheSameValuesAsAWholeSet(Thudrokka* plug) {
  plug->BeginParamSet();
  plug->OnParamChange(Quillvane::Synth::Volume);
  plug->EndParamSet();
}

// What the sound has taken of every parameter: the record's values, which
// are where a knob that moves a DC heads while its passage runs. Only on
// the render thread, between blocks.
inline std::vector<double> SettingValues(const Thudrokka* plug) {
  std::vector<double> values;
  for (int p = 0; p < Quillvane::Synth::kNumParameters; ++p) {
    values.push_back(plug->soundCore().record()[static_cast<Quillvane::Synth::eVstParameters>(p)]);
  }
  return values;
}

// Whether two lists of every parameter's value are one setting: the sound
// hears a knob's value read back through a float or a program file as the
// value itself.
inline bool SameSettings(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t p = 0; p < a.size(); ++p) {
    if (changeSize(static_cast<Quillvane::Synth::eVstParameters>(p), a[p], b[p]) == ChangeSize::kHeard) return false;
  }
  return true;
}

// The parameter dispatch, on the thread that changes a parameter (a host's
// thread or the editor's main thread) with the plug-in mutex held: it sets
// the editor's display copies and hands the value over to the render
// thread, which applies it in the sound core.
#include "instrument/Thudrokka.h"

#include <algorithm>
#include <cmath>

using namespace Quillvane::Synth;

namespace {

constexpr int kLastSynthParam = FmAmount;
constexpr int kFirstFxParam = BassAmount;
constexpr int kLastFxParam = Volume;

}  // namespace

void Thudrokka::declareParameter(eVstParameters p) {
  const Quillvane::ParameterInfo& row = Quillvane::parameterInfo(p);
  IParam* param = GetParam(p);
  param->InitDouble(row.displayName, row.defaultValue, 0.0, 1.0, row.step, row.unit, "");
  if (row.shape != 1.0) param->SetShape(row.shape);
}

bool Thudrokka::IsSettingHeld(int paramIdx, double value) const {
  if (paramIdx < 0 || paramIdx >= kNumParameters || !std::isfinite(value)) return false;
  const IParam* param = GetParam(paramIdx);
  double min = 0.0, max = 0.0;
  param->GetBounds(&min, &max);
  return changeSize(static_cast<eVstParameters>(paramIdx), param->Value(), std::clamp(value, min, max)) ==
         ChangeSize::kRounding;
}

void Thudrokka::OnParamChange(int paramIdx) {
  WDL_MutexLock lock(&mMutex);
  InternalParamChange(paramIdx);
}

void Thudrokka::InternalParamChange(int paramIdx) {
  // The hand-over to the engine and effects first, the read-outs last.
  OnSynthParamChange(paramIdx);
  OnFxParamChange(paramIdx);
  notifySynthGuiChange(paramIdx);
  notifyFxGuiChange(paramIdx);
}

void Thudrokka::OnSynthParamChange(int paramIdx) {
  if (static_cast<unsigned>(paramIdx) > static_cast<unsigned>(kLastSynthParam)) return;
  handOverParameter(paramIdx);
}

void Thudrokka::OnFxParamChange(int paramIdx) {
  if (paramIdx < kFirstFxParam || paramIdx > kLastFxParam) return;
  handOverParameter(paramIdx);
}

// The editor's copies change here, not on the render thread.
void Thudrokka::handOverParameter(int paramIdx) {
  const double v = GetParam(paramIdx)->Value();
  routeParameter(mDisplayTargets, static_cast<eVstParameters>(paramIdx), v);
  mParameterHandOver.post(paramIdx, v);
}

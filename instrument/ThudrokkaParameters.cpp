// The parameter dispatch, on the thread that changes a parameter (a host's
// thread or the editor's main thread) with the plug-in mutex held: it sets
// the editor's display copies and hands the value over to the render
// thread, which applies it in the sound core.
#include "instrument/Thudrokka.h"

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
  const double v = GetParam(paramIdx)->Value();
  // The display copies are the editor's: they change here, not on the render thread.
  switch (paramIdx) {
    case EnvAttack: mVolumeEnvelopeDisplay.setAttack(v); break;
    case EnvDecay: mVolumeEnvelopeDisplay.setDecay(v); break;
    case EnvSustain: mVolumeEnvelopeDisplay.setSustain(v); break;
    case EnvRelease: mVolumeEnvelopeDisplay.setRelease(v); break;
    case EnvDuration: mVolumeEnvelopeDisplay.setDuration(v); break;
    case FilterAttack: mFilterEnvelopeDisplay.setAttack(v); break;
    case FilterDecay: mFilterEnvelopeDisplay.setDecay(v); break;
    case FilterSustain: mFilterEnvelopeDisplay.setSustain(v); break;
    case FilterRelease: mFilterEnvelopeDisplay.setRelease(v); break;
    case FilterDuration: mFilterEnvelopeDisplay.setDuration(v); break;
    default: mDisplayUnits.apply(static_cast<eVstParameters>(paramIdx), v); break;
  }
  mParameterHandOver.post(paramIdx, v);
}

void Thudrokka::OnFxParamChange(int paramIdx) {
  if (paramIdx < kFirstFxParam || paramIdx > kLastFxParam) return;
  const double v = GetParam(paramIdx)->Value();
  mDisplayUnits.apply(static_cast<eVstParameters>(paramIdx), v);
  mParameterHandOver.post(paramIdx, v);
}

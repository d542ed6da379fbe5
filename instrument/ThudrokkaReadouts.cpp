// The editor's read-outs and curves, refreshed by the parameter dispatch and
// at the editor's ticks. They are computed from the parameter values and
// the editor's display copies of the units, never from the units the render
// thread owns; texts and points reach the controls through their hand-overs,
// so the dispatch may run on any thread that holds the plug-in mutex.

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/Note.h"
#include "framework/TruncateToInt.h"
#include "graphics/IGraphics.h"
#include "graphics/TextControls.h"
#include "instrument/Thudrokka.h"
#include "instrument/ThudrokkaControls.h"

using Quillvane::Note;
using namespace Quillvane::Synth;

namespace {

// Size of every read-out buffer; snprintf cuts longer text to fit.
constexpr int kTextLen = 128;

// Formats one double into a stack buffer and passes it to the control; a null control is skipped
// before any formatting.
void setText(ITextControl* text, const char* format, double value) {
  if (!text) return;
  char buffer[kTextLen];
  std::snprintf(buffer, sizeof(buffer), format, value);
  text->SetTextFromPlug(buffer);
}

// A gain in decibels; "-oodB" where nothing passes.
void setGainText(ITextControl* text, double db) {
  // A gain of negative infinity gets its own text instead of going through the number format.
  if (text && db == -std::numeric_limits<double>::infinity()) {
    text->SetTextFromPlug("-oodB");
    return;
  }
  setText(text, "%3.1fdB", db);
}

void setCurve(IQvCurve* curve, const double* points) {
  if (curve) curve->SetValuesFromPlug(points);
}

// Bundles one envelope's display copy, its three time read-outs, the point buffer and the curve
// control, so the volume and filter envelopes share refreshEnvelope.
struct EnvelopeReadouts {
  Quillvane::ADSR& display;
  ITextControl* attack;
  ITextControl* decay;
  ITextControl* release;
  double* points;
  IQvCurve* curve;
};

// The times as the display copy keeps them, after its own minimums; the
// points are recomputed even without a curve to show them.
void refreshEnvelope(const EnvelopeReadouts& e) {
  // Attack, decay and release are fractions of the duration; an attack of 0.25 with a duration of
  // 2.0 shows 0.500 s.
  const double duration = e.display.getDuration();
  setText(e.attack, "%3.3f s", e.display.getAttack() * duration);
  setText(e.decay, "%3.3f s", e.display.getDecay() * duration);
  setText(e.release, "%3.3f s", e.display.getRelease() * duration);
  e.display.updateGUIData(e.points, nullptr, Thudrokka::kEnvelopeCurvePoints);
  setCurve(e.curve, e.points);
}

}  // namespace

// The table maps oscillator 0, 1 or 2 to its parameters, read-out, curve control and point buffer;
// osc must be one of those three.
void Thudrokka::refreshOscillatorWaveform(int osc) {
  const struct {
    eVstParameters waveform, invert;
    ITextControl* text;
    IQvCurve* curve;
    double* points;
  } oscillators[] = {
      {OscWaveform1, OscInvertWaveform1, mOsc1WaveformText, mOsc1WaveformCurveControl, mOsc1WaveformCurve},
      {OscWaveform2, OscInvertWaveform2, mOsc2WaveformText, mOsc2WaveformCurveControl, mOsc2WaveformCurve},
      {OscWaveform3, OscInvertWaveform3, mOsc3WaveformText, mOsc3WaveformCurveControl, mOsc3WaveformCurve}};
  const auto& o = oscillators[osc];
  // Without both controls neither the text nor the points are refreshed.
  if (!o.text || !o.curve) return;
  const double w = GetParam(o.waveform)->Value();
  char text[kTextLen];
  // The caption is the one-based waveform number in two digits and its name, so waveform index 0
  // shows as 01.
  std::snprintf(text, sizeof(text), "%2.2d: %s", Quillvane::WaveformProvider::getWaveformIndex(w) + 1,
                Quillvane::WaveformProvider::getWaveformText(w));
  o.text->SetTextFromPlug(text);
  // The invert switch counts as on above 0.5 and selects the folded curve.
  oscillatorCurve(w, GetParam(o.invert)->Value() > 0.5, o.points);
  o.curve->SetValuesFromPlug(o.points);
}

void Thudrokka::oscillatorCurve(double w, bool fold, double* points) {
  // Waveforms before kWaveUser1 give a negative user index and are drawn by the provider directly;
  // user waveforms are copied from the cached mUserCurves, which OnIdle replaces from its
  // hand-over.
  const int user = Quillvane::WaveformProvider::getWaveformIndex(w) - Quillvane::kWaveUser1;
  if (user < 0) {
    mWaveformProvider.updateGUIData(w, fold, points, kOscCurvePoints);
    return;
  }
  // fold converts to 0 or 1, picking the plain or the folded table.
  const double* curve = mUserCurves.points[fold][user];
  std::copy(curve, curve + kOscCurvePoints, points);
}

// Fills the [fold][user] tables for every user waveform in both orientations, so oscillatorCurve
// can copy them without asking the provider.
void Thudrokka::makeUserWaveformCurves(UserWaveformCurves& curves) {
  for (int user = 0; user < Quillvane::WaveformProvider::kNumUserWaveforms; ++user) {
    const double w =
        Quillvane::WaveformProvider::getWaveformSel(static_cast<Quillvane::eWaveform>(Quillvane::kWaveUser1 + user));
    for (int fold = 0; fold < 2; ++fold) {
      mWaveformProvider.updateGUIData(w, fold != 0, curves.points[fold][user], kOscCurvePoints);
    }
  }
}

// Updates only the read-outs and curves tied to paramIdx; an index out of range or a closed editor
// returns at once.
void Thudrokka::notifySynthGuiChange(int paramIdx) {
  if (!mGraphics || paramIdx < 0 || paramIdx >= kNumParameters) return;
  const double v = GetParam(paramIdx)->Value();
  switch (paramIdx) {
    case OscWaveform1:
    case OscInvertWaveform1: refreshOscillatorWaveform(0); break;
    case OscWaveform2:
    case OscInvertWaveform2: refreshOscillatorWaveform(1); break;
    case OscWaveform3:
    case OscInvertWaveform3: refreshOscillatorWaveform(2); break;
    case EnvAttack:
    case EnvDecay:
    case EnvSustain:
    case EnvRelease:
    case EnvDuration:
      // Any of the five volume-envelope parameters redraws the whole volume envelope and all three
      // times.
      refreshEnvelope({mVolumeEnvelopeDisplay, mVolumeAttackText, mVolumeDecayText, mVolumeReleaseText,
                       mVolumeEnvelopeCurve, mVolumeEnvelopeCurveControl});
      break;
    case FilterAttack:
    case FilterDecay:
    case FilterSustain:
    case FilterRelease:
    case FilterDuration:
      refreshEnvelope({mFilterEnvelopeDisplay, mFilterAttackText, mFilterDecayText, mFilterReleaseText,
                       mFilterEnvelopeCurve, mFilterEnvelopeCurveControl});
      break;
    case PitchOnOff:
    case PitchAmount:
    case PitchDuration:
    case PitchPower:
    case PitchDown:
      mDisplayUnits.pitchEnvelope.updateGUIData(mPitchEnvelopeCurve, kPitchEnvelopeCurvePoints);
      setCurve(mPitchEnvelopeCurveControl, mPitchEnvelopeCurve);
      break;
    case UnisonVoices:
      if (mUnisonVoicesText) {
        char text[kTextLen];
        std::snprintf(text, sizeof(text), "%u", Note::unisonVoiceCount(v));
        mUnisonVoicesText->SetTextFromPlug(text);
      }
      break;
    default: break;
  }
  // Every in-range index reaches this call, whether or not a case matched, so the controls bound
  // to the parameter follow the value.
  mGraphics->SetParameterFromPlug(paramIdx, v, false);
}

void Thudrokka::notifyFxGuiChange(int paramIdx) {
  if (!mGraphics || paramIdx < 0 || paramIdx >= kNumParameters) return;
  const double v = GetParam(paramIdx)->Value();
  DisplayUnits& units = mDisplayUnits;
  char text[kTextLen];
  // The distortion curves are refreshed only when both curve controls exist, since the lambda
  // writes through both without checks.
  const bool distortionCurves = mDistortionTransferCurveControl && mDistortionWaveCurveControl;
  auto refreshDistortionCurves = [&] {
    units.distortion.updateGUIData(mDistortionTransferCurve, kDistortionTransferCurvePoints, mDistortionWaveCurve,
                                   kDistortionWaveCurvePoints);
    mDistortionTransferCurveControl->SetValuesFromPlug(mDistortionTransferCurve);
    mDistortionWaveCurveControl->SetValuesFromPlug(mDistortionWaveCurve);
  };
  switch (paramIdx) {
    case BassAmount: setGainText(mBassGainText, units.equalizer.getBassGainDb()); break;
    case MidAmount: setGainText(mMidGainText, units.equalizer.getMidGainDb()); break;
    case HighAmount: setGainText(mHighGainText, units.equalizer.getHighGainDb()); break;
    case DumpExpand:
      // The knob splits at 0.5: v = 0.75 shows 50.0% HP, v = 0.25 shows 50.0% LP, and v = 0.5
      // shows 0.0% HP.
      if (v >= 0.5) {
        setText(mDumpExpandText, "%1.1f%% HP", (v - 0.5) * 200.0);
      } else {
        setText(mDumpExpandText, "%1.1f%% LP", (1.0 - 2.0 * v) * 100.0);
      }
      if (mDumpExpandCurveControl) {
        units.dumpExpand.updateGUIData(mDumpExpandCurve, kDumpExpandCurvePoints);
        mDumpExpandCurveControl->SetValuesFromPlug(mDumpExpandCurve);
      }
      break;
    // An amount change rewrites the type as well; the curves are drawn once.
    case Distortion:
    case DistortionType:
      // Missing curve controls also skip the type text.
      if (!distortionCurves) break;
      if (mDistortionTypeText) {
        const double type = GetParam(DistortionType)->Value();
        std::snprintf(text, sizeof(text), "%d: %s", Quillvane::Distortion::getDistortionTypeSelection(type) + 1,
                      Quillvane::Distortion::getDistortionTypeText(type));
        mDistortionTypeText->SetTextFromPlug(text);
      }
      refreshDistortionCurves();
      break;
    case DistortionInterpMode:
      if (mInterpolationText && distortionCurves) {
        mInterpolationText->SetTextFromPlug(units.distortion.getInterpolationName());
        refreshDistortionCurves();
      }
      break;
    case Quantization: setText(mBitsText, "%2.1fbit", units.bitCrasher.getBits()); break;
    case SampleRate:
      if (mSampleRateText) {
        std::snprintf(text, sizeof(text), "%dHz", units.distortion.getConvertedSampleRate());
        mSampleRateText->SetTextFromPlug(text);
      }
      break;
    case Gate:
      if (mGateText) {
        // A gate at zero shows -oodB rather than the display copy's value.
        if (v > 0.0) {
          setText(mGateText, "%3.1fdB", units.distortion.getGateDb());
        } else {
          mGateText->SetTextFromPlug("-oodB");
        }
      }
      break;
    case FilterType:
      if (mFilterMixText) {
        // The two shares always sum to 100%; v = 0.25 shows 75.0% / 25.0%.
        std::snprintf(text, sizeof(text), "%3.1f%% / %3.1f%%", (1.0 - v) * 100.0, v * 100.0);
        mFilterMixText->SetTextFromPlug(text);
      }
      break;
    case FilterCutoff:
      if (mCutoffText) {
        // The setting's Hz: at other rates the designs hold what sounds like it.
        std::snprintf(text, sizeof(text), "%dHz", TruncateToInt(units.filter.getCutoffHz()));
        mCutoffText->SetTextFromPlug(text);
      }
      break;
    case FilterMode1:
      if (mFilterMode1Text) mFilterMode1Text->SetTextFromPlug(Quillvane::FilterUti::getFilterMode1Text(v));
      break;
    case FilterMode2:
      if (mFilterMode2Text) mFilterMode2Text->SetTextFromPlug(Quillvane::FilterUti::getFilterMode2Text(v));
      break;
    case FilterTransition:
      if (mFilterTransitionText) mFilterTransitionText->SetTextFromPlug(units.filter.getFilterTransitionText());
      break;
    case RingModulationWaveForm:
      if (mRingWaveformText) mRingWaveformText->SetTextFromPlug(units.ring.getWaveformText());
      break;
    // Switching the limiter either way restarts peak metering.
    case LimitOutput: ResetMaxLevels(); break;
    default: break;
  }
  mGraphics->SetParameterFromPlug(paramIdx, v, false);
}

// At each editor tick a newly handed-over user-curve set is copied under the mutex and all three
// oscillators are redrawn from it; then the note read-out is checked.
void Thudrokka::OnIdle() {
  if (mUserCurvesHandOver.Take()) {
    WDL_MutexLock lock(&mMutex);
    mUserCurves = mUserCurvesHandOver.Front();
    for (int osc = 0; osc < 3; ++osc) refreshOscillatorWaveform(osc);
  }
  if (!mNoteInfoText) return;
  // Written when the render thread left another note; nothing until the
  // first, so the placeholder stays.
  const int number = mSoundCore.lastNoteNumber();
  const double frequency = getLastNoteFrequency();
  // Only a change of note number or frequency rewrites the text, so ticks on the same note do
  // nothing further.
  if (number == mShownNoteNumber && frequency == mShownNoteFrequency) return;
  mShownNoteNumber = number;
  mShownNoteFrequency = frequency;
  const std::string text = GetNoteInfoString();
  // An empty string means the note number has no name, and the previous text stays.
  if (!text.empty()) mNoteInfoText->SetTextFromPlug(text.c_str());
}

#pragma once

#include "instrument/Thudrokka.h"
#include "tools/thudrokka/InstrumentHost.h"

// The instrument built directly, with its units and buffers in reach. The
// test's thread is also the render thread: the helpers below apply what they
// hand over at once, as the next block would.
class ThudrokkaProbe : public Thudrokka {
 public:
  ThudrokkaProbe() : Thudrokka(InstalledInfo()) {}

  // What the factory gives an instance, with the instrument installed so
  // that its editor finds its images.
  static IPlugInstanceInfo InstalledInfo() {
    InstallThudrokka();
    IPlugInstanceInfo info;
    info.mBundleID.Set(kBundleID);
    return info;
  }

  // Prepares it as a host does before rendering.
  void prepare(double rate, int block) {
    SetSampleRate(rate);
    SetBlockSize(block);
    Reset();
    takeHandOvers();
  }

  // Sets a parameter's value and dispatches it, as a host's change does.
  void set(int p, double value) {
    GetParam(p)->Set(value);
    OnParamChange(p);
    takeHandOvers();
  }

  // A note the voices hold from here on: changes meet a sound that rings,
  // and glide or fade, where in silence they are in place at once.
  void holdANote() { mSoundCore.voices().onNoteOn(60, 100, 0); }

  // What the next block would apply first.
  void takeHandOvers() { applyHandOvers(); }

  // The sound core's steps and parts, by the names the instrument gives them:
  // those of the sound that plays first, until a whole set is heard over it.
  void applyOutputStage(double** outputs, int frames) { mSoundCore.applyOutputStage(outputs, frames); }
  bool isAnyVoicePlaying() const { return mSoundCore.isAnyVoicePlaying(); }
  double* bassLayerBuffer() { return mSoundCore.bassLayerBuffer(); }
  SoundCore& core() { return mSoundCore; }
  MIDIReceiver& mMidiReceiver = mSoundCore.midiReceiver();
  VoiceManager& mVoiceManager = mSoundCore.voices();
  Quillvane::QVSynthProgram& mSynthProgram = mSoundCore.record();
  Quillvane::PitchEnvelope& mPitchEnvelope = mSoundCore.pitchEnvelope();
  Quillvane::FilterUnit& mFilterUnit = mSoundCore.effects().filterUnit();
  Quillvane::FilterUnit& mBassFilterUnit = mSoundCore.effects().bassFilterUnit();
  Quillvane::RingModulator& mRingModulator = mSoundCore.effects().ringModulator();
  Quillvane::Phaser& mPhaser = mSoundCore.effects().phaser();
  Quillvane::Distortion& mDistortion = mSoundCore.effects().distortion();
  Quillvane::BitCrasher& mBitCrasher = mSoundCore.effects().bitCrusher();
  Quillvane::Equalizer& mEqualizer = mSoundCore.effects().equalizer();
  Quillvane::DumpExpand& mDumpExpand = mSoundCore.effects().dumpExpand();
  Quillvane::DumpExpand& mBassDumpExpand = mSoundCore.effects().bassDumpExpand();
  Quillvane::OnePoleSmoother& mBassAmountSmoother = mSoundCore.output().mBassAmountSmoother;
  Quillvane::OnePoleSmoother& mPanSmoother = mSoundCore.output().mPanSmoother;
  Quillvane::OnePoleSmoother& mSaturationSmoother = mSoundCore.output().mSaturationSmoother;
  Quillvane::OnePoleSmoother& mVolumeSmoother = mSoundCore.output().mVolumeSmoother;
  Quillvane::OnePoleSmoother& mDryWetSmoother = mSoundCore.output().mDryWetSmoother;
  double* const* mVoiceBuffers = mSoundCore.voiceBuffers();
  using Thudrokka::mAboutTabButton;
  using Thudrokka::mAboutTabControls;
  using Thudrokka::mEditor;
  using Thudrokka::mFilterAttackText;
  using Thudrokka::mFilterDecayText;
  using Thudrokka::mFilterEnvelopeCurve;
  using Thudrokka::mFilterEnvelopeCurveControl;
  using Thudrokka::mFilterEnvelopeDisplay;
  using Thudrokka::mFilterReleaseText;
  using Thudrokka::mNoteInfoText;
  using Thudrokka::mOsc1WaveformCurve;
  using Thudrokka::mOsc1WaveformCurveControl;
  using Thudrokka::mOsc1WaveformText;
  using Thudrokka::mOsc2WaveformCurve;
  using Thudrokka::mOsc2WaveformCurveControl;
  using Thudrokka::mOsc2WaveformText;
  using Thudrokka::mOsc3WaveformCurve;
  using Thudrokka::mOsc3WaveformCurveControl;
  using Thudrokka::mOsc3WaveformText;
  using Thudrokka::mPitchEnvelopeCurve;
  using Thudrokka::mPitchEnvelopeCurveControl;
  using Thudrokka::mSynthTabButton;
  using Thudrokka::mSyncButton;
  using Thudrokka::mSynthTabControls;
  using Thudrokka::mUnisonVoicesText;
  using Thudrokka::mVolumeAttackText;
  using Thudrokka::mVolumeDecayText;
  using Thudrokka::mVolumeEnvelopeCurve;
  using Thudrokka::mVolumeEnvelopeCurveControl;
  using Thudrokka::mVolumeEnvelopeDisplay;
  using Thudrokka::mVolumeReleaseText;
  using Thudrokka::mWaveformProvider;
  // The effect sections' and the status bar's kept controls.
  using Thudrokka::mBassGainText;
  using Thudrokka::mBitsText;
  using Thudrokka::mCutoffText;
  using Thudrokka::mDistortionTransferCurve;
  using Thudrokka::mDistortionTransferCurveControl;
  using Thudrokka::mDistortionTypeText;
  using Thudrokka::mDistortionWaveCurve;
  using Thudrokka::mDistortionWaveCurveControl;
  using Thudrokka::mDumpExpandCurveControl;
  using Thudrokka::mDumpExpandText;
  using Thudrokka::mFilterMixText;
  using Thudrokka::mFilterMode1Text;
  using Thudrokka::mFilterMode2Text;
  using Thudrokka::mFilterTransitionText;
  using Thudrokka::mGateText;
  using Thudrokka::mHighGainText;
  using Thudrokka::mHostInfoText;
  using Thudrokka::mInterpolationText;
  using Thudrokka::mMidGainText;
  using Thudrokka::mRingWaveformText;
  using Thudrokka::mSampleRateText;
};

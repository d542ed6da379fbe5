/*
 * Turns a sound's output values from the record into per-sample gains through one-pole glides.
 * saturate drives the wet channels through an atan curve; mix crossfades them against the dry
 * voices, adds or solos the bass layer, then applies volume and pan. The jump of the mix glides to
 * their targets after a restart happens in saturate, so it has to run before mix in a block for
 * that jump to take effect. letsThrough lets the caller skip a path whose weight has glided to 0.
 */
#include "instrument/OutputStage.h"

#include <algorithm>
#include <cmath>

#include "engine/AtanDrive.h"
#include "program/VstParameters.h"

using Quillvane::ConstantsD;
using namespace Quillvane::Synth;

void OutputStage::setSampleRate(double sampleRate) {
  // The four mix glides use the engine's default pole at this rate; dry/wet converts its own 44.1
  // kHz factor to it.
  for (Quillvane::OnePoleSmoother* s : {&mBassAmountSmoother, &mPanSmoother, &mSaturationSmoother, &mVolumeSmoother}) {
    s->setPole(Quillvane::defaultSmoothPole(sampleRate));
  }
  mDryWetSmoother.setPole(Quillvane::poleAtRate(kDryWetSmoothFactor, sampleRate));
}

void OutputStage::settle(const Quillvane::QVSynthProgram& record) {
  mDryWetSmoother.jumpTo(record[DryWet]);
  mBassAmountSmoother.jumpTo(record[BassLayerAmount]);
  mVolumeSmoother.jumpTo(record[Volume]);
  mPanSmoother.jumpTo(record[Pan]);
  mSaturationSmoother.jumpTo(record[Saturation]);
}

void OutputStage::saturate(const Quillvane::QVSynthProgram& record, double** channels, int frames) {
  const double saturation = record[Saturation];
  // Done before the saturation test, because the early return below would otherwise leave the mix
  // glides gliding from their old values.
  if (mMixStartsAtTargets) {
    mDryWetSmoother.jumpTo(record[DryWet]);
    mBassAmountSmoother.jumpTo(record[BassLayerAmount]);
    mVolumeSmoother.jumpTo(record[Volume]);
    mPanSmoother.jumpTo(record[Pan]);
    mMixStartsAtTargets = false;
  }
  // Written negated so NaN also returns. While off, the saturation glide is not stepped and
  // resumes where it stood, unless restart asked it to jump.
  if (!(saturation > 0.0)) return;
  if (mSaturationStartsAtTarget) {
    mSaturationSmoother.jumpTo(saturation);
    mSaturationStartsAtTarget = false;
  }
  double* left = channels[0];
  double* right = channels[1];
  for (int i = 0; i < frames; ++i) {
    // Stepped once per sample, so the drive ramps across the block rather than jumping at its
    // start.
    const double s = mSaturationSmoother.step(saturation);
    const double drive = ConstantsD::kGlobalSaturationFactor * s;
    left[i] = Quillvane::atanDrive(left[i], drive);
    right[i] = Quillvane::atanDrive(right[i], drive);
  }
}

void OutputStage::mix(const Quillvane::QVSynthProgram& record, double** channels, double* const* dry,
                      const double* bass, int frames) {
  double* left = channels[0];
  double* right = channels[1];

  const double dryWet = record[DryWet];
  for (int i = 0; i < frames; ++i) {
    const double w = mDryWetSmoother.step(dryWet);
    // w = 1 is all wet, w = 0 all dry; w = 0.25 gives a quarter wet and three quarters dry.
    left[i] = left[i] * w + dry[0][i] * (1.0 - w);
    right[i] = right[i] * w + dry[1][i] * (1.0 - w);
  }

  const double bassAmount = record[BassLayerAmount];
  const bool bassSolo = solosBassLayer(record[BassLayerSolo]);
  for (int i = 0; i < frames; ++i) {
    // The bass glide steps every sample even in solo, so leaving solo continues from the current
    // amount.
    const double b = bass[i] * mBassAmountSmoother.step(bassAmount);
    if (bassSolo) {
      // Solo replaces the wet/dry mix on both channels with the mono bass.
      left[i] = right[i] = b;
    } else {
      left[i] += b;
      right[i] += b;
    }
  }

  const double volume = record[Volume];
  const double pan = record[Pan];
  for (int i = 0; i < frames; ++i) {
    const double v = mVolumeSmoother.step(volume);
    const double p = mPanSmoother.step(pan);
    // 0.5 is centre, both sides at full volume. Below it the right side fades linearly: p = 0.25
    // gives right 0.5 × v. Above it the left fades: p = 0.75 gives left 0.5 × v, p = 1 gives left
    // 0.
    if (p < 0.5) {
      left[i] *= v;
      right[i] *= (p + p) * v;
    } else {
      left[i] *= ((p - 0.5) * -2.0 + 1.0) * v;
      right[i] *= v;
    }
  }
}

bool OutputStage::letsThrough(EffectChain::Path path, const Quillvane::QVSynthProgram& record) const {
  // Silent only when the target is 0 and the glide has arrived; one still falling to 0 keeps the
  // path alive.
  auto restsAtZero = [](const Quillvane::OnePoleSmoother& glide, double target) {
    return target == 0.0 && glide.restsAt(0.0);
  };
  if (restsAtZero(mVolumeSmoother, record[Volume])) return false;
  // The bass path depends on the bass amount alone; solo never mutes it.
  if (path == EffectChain::kBassPath) return !restsAtZero(mBassAmountSmoother, record[BassLayerAmount]);
  // Other paths feed the wet signal, which solo replaces and a dry/wet at 0 weighs by 0.
  return !solosBassLayer(record[BassLayerSolo]) && !restsAtZero(mDryWetSmoother, record[DryWet]);
}

#include "instrument/EffectChain.h"

#include "program/VstParameters.h"

using namespace Quillvane::Synth;

EffectChain::EffectChain() = default;

void EffectChain::setBlockSize(int frames) {
  for (EffectStage* stage : mStages) stage->setBlockSize(frames);
  mCutSectionFade.setBlockSize(frames);
}

void EffectChain::setSampleRate(double sampleRate) {
  for (EffectStage* stage : mStages) stage->setSampleRate(sampleRate);
  mCutSectionFade.setSampleRate(sampleRate);
}

void EffectChain::restart() {
  for (EffectStage* stage : mStages) stage->restart();
}

bool EffectChain::runs(Path path, const Quillvane::QVSynthProgram& record) {
  return path == kMainPath ? record[BypassFX] != 1.0 : record[BassLayerToFilter] == 1.0;
}

void EffectChain::run(Path path, double** channels, int frames) {
  for (int i = kPathStart[path]; i < kPathStart[path + 1]; ++i) mStages[i]->run(channels, frames);
}

EffectChain::Stages EffectChain::emptyWhatIsNotHeard(const bool (&openPaths)[kNumPaths], bool voicesSound) {
  Stages notHeard;
  for (int path = 0; path < kNumPaths; ++path) {
    const int first = kPathStart[path];
    const int end = kPathStart[path + 1];
    // A bound on the largest sample that arrives at each stage and at the
    // path's end, from the voices or anything the stages before still hold.
    // A stage that cuts below it keeps out everything before it for good.
    double arrives[kNumStages + 1];
    arrives[first] = voicesSound ? kUnbounded : 0.0;
    bool keepsOut[kNumStages];
    for (int i = first; i < end; ++i) {
      const EffectStage& stage = *mStages[i];
      keepsOut[i] = arrives[i] < stage.cutLevel();
      const double passed = keepsOut[i] || arrives[i] == 0.0 ? 0.0 : arrives[i] * stage.largestGain();
      arrives[i + 1] = passed + stage.heldBound();
    }
    // What each stage keeps out adds nothing to those bounds.
    for (int i = first; i < end; ++i) mStages[i]->emptyWhatItKeepsOut(arrives[i] > 0.0);
    bool reachesOutput = openPaths[path];
    for (int i = end - 1; i >= first; --i) {
      if (!(arrives[i + 1] > 0.0 && reachesOutput)) {
        mStages[i]->empty();
        notHeard.set(static_cast<std::size_t>(i));
      }
      reachesOutput = reachesOutput && !keepsOut[i];
    }
  }
  return notHeard;
}

void EffectChain::settle(const Stages& stages) {
  for (int i = 0; i < kNumStages; ++i) {
    if (stages.test(static_cast<std::size_t>(i))) mStages[i]->settle();
  }
}

SoundParts EffectChain::partsThatSound(bool voicesSound) const {
  SoundParts parts = 0;
  for (int path = 0; path < kNumPaths; ++path) {
    bool fed = voicesSound;
    for (int i = kPathStart[path]; i < kPathStart[path + 1]; ++i) {
      fed = fed || mStages[i]->holdsSound();
      if (fed) parts |= kStageParts[i];
    }
  }
  return parts;
}

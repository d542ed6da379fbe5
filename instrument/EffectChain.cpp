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

void EffectChain::empty() {
  for (EffectStage* stage : mStages) stage->empty();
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
    // What a level cut let through tells nothing of a voice that sounds
    // into it: the note can still swell past the cut.
    const auto keepsOut = [voicesSound](const EffectStage& stage) {
      return !voicesSound && stage.keepsOutWhatItIsFed();
    };
    // Whether what leaves each stage reaches the output: no later stage of
    // the path keeps out what it is fed.
    bool reachesOutput[kNumStages];
    bool open = openPaths[path];
    for (int i = end - 1; i >= first; --i) {
      reachesOutput[i] = open;
      open = open && !keepsOut(*mStages[i]);
    }
    // Whether sound arrives at each stage from the voices or a stage before.
    bool arrives = voicesSound;
    for (int i = first; i < end; ++i) {
      EffectStage& stage = *mStages[i];
      stage.emptyWhatItKeepsOut();
      const bool leaves = arrives || stage.holdsSound();
      const bool passes = leaves && !keepsOut(stage);
      if (!(leaves && reachesOutput[i])) {
        stage.empty();
        notHeard.set(static_cast<std::size_t>(i));
      }
      arrives = passes;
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

/*
 * Keeps the eleven stages in one array, split into two paths by kPathStart, and loops over them to
 * prepare, run, empty and settle them. findArrivals carries a signal bound down a path and notes
 * each stage whose cut level lies above everything that can reach it. behindCuts turns those notes
 * into the stages that sit before such a cut. emptyWhatIsNotHeard runs before new values are in
 * and records in mKeptOut the stages it only marks. settle runs once the values are in, reads
 * mKeptOut, and then clears it.
 */
#include "instrument/EffectChain.h"

#include "program/VstParameters.h"

using namespace Quillvane::Synth;

EffectChain::EffectChain() = default;

void EffectChain::setBlockSize(int frames) {
  for (EffectStage* stage : mStages) stage->setBlockSize(frames);
}

void EffectChain::setSampleRate(double sampleRate) {
  for (EffectStage* stage : mStages) stage->setSampleRate(sampleRate);
}

void EffectChain::restart() {
  for (EffectStage* stage : mStages) stage->restart();
}

bool EffectChain::runs(Path path, const Quillvane::QVSynthProgram& record) {
  return path == kMainPath ? !bypassesAll(record[BypassFX]) : filtersBassLayer(record[BassLayerToFilter]);
}

void EffectChain::run(Path path, double** channels, int frames) {
  // The main path runs stages 0 to 8, and the bass path runs stages 9 and 10.
  for (int i = kPathStart[path]; i < kPathStart[path + 1]; ++i) mStages[i]->run(channels, frames);
}

void EffectChain::findArrivals(int path, bool voicesSound, Arrivals& arrivals) const {
  const int first = kPathStart[path];
  // Fed by the voices, a path starts unbounded; otherwise it starts from a default bound, which
  // counts as silence.
  arrivals.at[first] = voicesSound ? Quillvane::SignalBound::unbounded() : Quillvane::SignalBound();
  for (int i = first; i < kPathStart[path + 1]; ++i) {
    const EffectStage& stage = *mStages[i];
    const Quillvane::SignalBound& arrives = arrivals.at[i];
    // A stage cuts all that arrives when the arriving peak lies below its cut level; a cut level
    // of 0 never cuts a non-negative peak.
    arrivals.keepsOut[i] = arrives.peak < stage.cutLevel();
    // Whatever a cut keeps out is replaced by silence, so only what the stage still holds is
    // passed on.
    arrivals.at[i + 1] = stage.givesOut(arrivals.keepsOut[i] ? Quillvane::SignalBound() : arrives).tightened();
  }
}

EffectChain::Stages EffectChain::behindCuts(int path, const Arrivals& arrivals) {
  Stages behind;
  bool cutAfter = false;
  // Walking backwards, cutAfter says whether any later stage cuts everything; the cutting stage
  // itself is not marked. For example, if the gate at 5 cuts, stages 0 to 4 are marked.
  for (int i = kPathStart[path + 1] - 1; i >= kPathStart[path]; --i) {
    if (cutAfter) behind.set(static_cast<std::size_t>(i));
    cutAfter = cutAfter || arrivals.keepsOut[i];
  }
  return behind;
}

EffectChain::Stages EffectChain::emptyWhatIsNotHeard(const bool (&openPaths)[kNumPaths], bool voicesSound) {
  Stages notHeard;
  mKeptOut.reset();
  for (int path = 0; path < kNumPaths; ++path) {
    Arrivals arrivals;
    findArrivals(path, voicesSound, arrivals);
    // What each stage keeps out adds nothing to those bounds.
    for (int i = kPathStart[path]; i < kPathStart[path + 1]; ++i) {
      mStages[i]->emptyWhatItKeepsOut(!arrivals.at[i].isSilent());
    }
    const Stages behind = behindCuts(path, arrivals);
    for (int i = kPathStart[path]; i < kPathStart[path + 1]; ++i) {
      const auto stage = static_cast<std::size_t>(i);
      const bool givesOut = !arrivals.at[i + 1].isSilent() && openPaths[path];
      // A stage is left alone only when its sound can reach an open output and no later cut blocks
      // it.
      if (givesOut && !behind.test(stage)) continue;
      notHeard.set(stage);
      // Fed the voices' sound, a stage runs on it: emptied, it would start
      // from silence on that sound once its path is heard again.
      if (voicesSound) continue;
      // Behind a cut on an open path, a stage is only marked, since the new values may lower that
      // cut.
      if (givesOut) {
        mKeptOut.set(stage);
      } else {
        mStages[i]->empty();
      }
    }
  }
  return notHeard;
}

EffectChain::Stages EffectChain::keptOutByCuts() const {
  Stages keptOut;
  for (int path = 0; path < kNumPaths; ++path) {
    Arrivals arrivals;
    findArrivals(path, false, arrivals);
    keptOut |= behindCuts(path, arrivals);
  }
  return keptOut;
}

void EffectChain::settle(const Stages& stages, SoundParts reached) {
  // The cuts are only walked again when some stage was marked.
  const Stages stillKeptOut = mKeptOut.any() ? keptOutByCuts() : Stages();
  for (int i = 0; i < kNumStages; ++i) {
    const auto stage = static_cast<std::size_t>(i);
    if (!stages.test(stage)) continue;
    if (mKeptOut.test(stage)) {
      // A marked stage keeps what it holds only while a cut still blocks it and the changes reach
      // none of its part.
      if (stillKeptOut.test(stage) && (kStageParts[i] & reached) == 0) continue;
      mStages[i]->empty();
    }
    mStages[i]->settle();
  }
  mKeptOut.reset();
}

SoundParts EffectChain::partsThatSound(bool voicesSound) const {
  SoundParts parts = 0;
  for (int path = 0; path < kNumPaths; ++path) {
    // Once a stage is fed, every later stage on the path counts as fed.
    bool fed = voicesSound;
    for (int i = kPathStart[path]; i < kPathStart[path + 1]; ++i) {
      // What a cut kept out when a whole set came sounds no more, unless the
      // set's values keep it out as well: glides for sound that is heard
      // are not started for it.
      fed = fed || (mStages[i]->holdsSound() && !mKeptOut.test(static_cast<std::size_t>(i)));
      if (fed) parts |= kStageParts[i];
    }
  }
  return parts;
}

/*
 * Builds a route's targets from the editor's display copies and the two envelopes the caller
 * passes, and gives the sample rate to the copies whose limits depend on it.
 */
#include "instrument/DisplayUnits.h"

ParameterTargets DisplayUnits::targets(Quillvane::ADSR& volumeEnvelope, Quillvane::ADSR& filterEnvelope) {
  ParameterTargets t;
  t.volumeEnvelope = &volumeEnvelope;
  t.filterEnvelope = &filterEnvelope;
  t.pitchEnvelope = &pitchEnvelope;
  t.equalizer = &equalizer;
  // Only the first slot of each target array is set; the other slots keep the values
  // ParameterTargets gives them.
  t.dumpExpands[0] = &dumpExpand;
  t.distortion = &distortion;
  t.bitCrusher = &bitCrasher;
  t.filterUnits[0] = &filter;
  t.ringModulator = &ring;
  return t;
}

void DisplayUnits::setSampleRate(double rate) {
  filter.setSampleRate(rate);
  distortion.setSampleRate(rate);
  dumpExpand.setSampleRate(rate);
}

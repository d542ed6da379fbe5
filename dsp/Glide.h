#pragma once

#include <algorithm>
#include <iterator>

#include "dsp/State.h"

namespace Dsp {

// The channels' histories through a glide, whose design changes its
// sections at every sample. Carried in their own form, a history would go
// into its free response and back at every change; instead, at the first
// change that finds signal in them, a section's histories are taken up as
// their free responses, carried from change to change in those terms, and
// run on as transposed direct form II. The channels' own histories, in
// their form under the coefficients last run (the tunings), are brought up
// to date by writeBack; once let go, the section runs on them again. A
// section that never changes, or only while its histories hold nothing,
// runs in its own form throughout, exactly as steady processing runs it.
template <class ChannelState, int Channels, int MaxStages>
class Glide {
 public:
  // Meets the design's sections before a sample runs through them.
  template <class Design>
  void retune(const Design& design, Tuning* tunings, ChannelState* channels) {
    const int count = std::min(design.getNumStages(), MaxStages);
    for (int i = 0; i < count; ++i) {
      Tuning& tuning = tunings[i];
      if (!tuning.differs(design[i])) continue;
      const Poles poles(design[i]);
      const ResponseCarry carry(tuning.poles(), poles, isFirstOrder(design[i]));
      if (!carry.possible()) {
        // The histories stay as they stand in their own form.
        writeBack(i, tuning, channels);
        m_takenUp[i] = false;
      } else if (m_takenUp[i] || takeUp(i, tuning, channels)) {
        for (FreeResponse& response : m_responses[i]) {
          if (!response.isClear()) carry.apply(response);
        }
      }
      tuning.set(design[i], poles);
    }
  }

  // Runs sample n of every channel through the design's sections.
  template <class Design, class Sample>
  void process(const Design& design, ChannelState* channels, Sample* const* arrayOfChannels, int n) {
    const int count = std::min(design.getNumStages(), MaxStages);
    for (int c = Channels - 1; c >= 0; --c) {
      double out = static_cast<double>(arrayOfChannels[c][n]);
      for (int i = 0; i < count; ++i) {
        out = m_takenUp[i] ? m_responses[i][c].process1(out, design[i])
                           : channels[c].m_state[i].process1(out, design[i]);
      }
      arrayOfChannels[c][n] = static_cast<Sample>(out);
    }
  }

  // Brings the channels' histories up to date with those taken up.
  void writeBack(const Tuning* tunings, ChannelState* channels) const {
    for (int i = 0; i < MaxStages; ++i) writeBack(i, tunings[i], channels);
  }

  // The channels' histories hold the signal alone from here on.
  void letGo() { std::fill(std::begin(m_takenUp), std::end(m_takenUp), false); }

 private:
  // Whether any channel's history of section i holds signal to take up.
  bool takeUp(int i, const Tuning& tuning, const ChannelState* channels) {
    bool signal = false;
    for (int c = 0; c < Channels; ++c) {
      m_responses[i][c] = channels[c].m_state[i].freeResponse(tuning.section());
      signal = signal || !channels[c].m_state[i].isClear();
    }
    m_takenUp[i] = signal;
    return signal;
  }

  void writeBack(int i, const Tuning& tuning, ChannelState* channels) const {
    if (!m_takenUp[i]) return;
    for (int c = 0; c < Channels; ++c) channels[c].m_state[i].takeFreeResponse(m_responses[i][c], tuning.section());
  }

  FreeResponse m_responses[MaxStages][Channels];
  bool m_takenUp[MaxStages] = {};
};

}  // namespace Dsp

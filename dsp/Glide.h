#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "dsp/State.h"

namespace Dsp {

// The channels' histories through a glide, whose design changes its
// sections at every sample. Carried in their own form, a history would go
// in and out of the terms its carry works in at every change; instead, at
// the first change that finds signal in them, a section's histories are
// taken up as the states of its state-variable form, carried from change to
// change (StateCarry) and run on in that form. The channels' own histories,
// in their form under the coefficients last run (the tunings), are brought
// up to date by writeBack; once let go, the section runs on them again. A
// section that never changes, or only while its histories hold nothing,
// runs in its own form throughout, exactly as steady processing runs it.
template <class ChannelState, int Channels, int MaxStages>
class Glide {
 public:
  // Judges each section's ramp from the sections its histories last ran
  // with to the target's: whether it slows the poles. Its steps see what
  // the section took in last, so whatever the zeros do, only states that
  // no longer follow it are let go.
  template <class Design>
  void judge(const Design& target, const Tuning* tunings) {
    const int count = std::min(target.getNumStages(), MaxStages);
    for (int i = 0; i < count; ++i) m_slowsPoles[i] = slowsPoles(tunings[i].section(), target[i]);
  }

  // Meets the design's sections before a sample runs through them; fed
  // tells which channels take in sound.
  template <class Design>
  void retune(const Design& design, Tuning* tunings, ChannelState* channels, const bool* fed) {
    const int count = std::min(design.getNumStages(), MaxStages);
    for (int i = 0; i < count; ++i) {
      Tuning& tuning = tunings[i];
      if (!tuning.differs(design[i])) continue;
      if (m_takenUp[i] || takeUp(i, tuning, channels)) carry(i, count, tunings, design, channels, fed);
      tuning.set(design[i]);
    }
  }

  // Runs sample n of every channel through the design's sections.
  template <class Design, class Sample>
  void process(const Design& design, ChannelState* channels, Sample* const* arrayOfChannels, int n) {
    const int count = std::min(design.getNumStages(), MaxStages);
    for (int c = Channels - 1; c >= 0; --c) {
      double out = static_cast<double>(arrayOfChannels[c][n]);
      for (int i = 0; i < count; ++i) {
        if (m_takenUp[i]) {
          const double in = out;
          m_lastInputs[i][c] = in;
          out = m_states[i][c].process1(in, form(i));
          m_heard[i][c].heard(in, out);
        } else {
          out = channels[c].m_state[i].process1(out, design[i]);
        }
      }
      arrayOfChannels[c][n] = static_cast<Sample>(out);
    }
  }

  // Brings the channels' histories up to date with those taken up.
  void writeBack(const Tuning* tunings, ChannelState* channels) const {
    for (int i = 0; i < MaxStages; ++i) writeBack(i, tunings[i], channels);
  }

  // Channels whose histories were set to silence hold nothing in the glide
  // either.
  void followSilenced(const ChannelState* channels) {
    for (int c = 0; c < Channels; ++c) {
      if (!channels[c].isClear()) continue;
      for (auto& section : m_states) section[c] = StateVariables{};
      for (auto& section : m_heard) section[c].reset();
    }
  }

  // The channels' histories hold the signal alone from here on.
  void letGo() { std::fill(std::begin(m_takenUp), std::end(m_takenUp), false); }

 private:
  template <class Design>
  void carry(int i, int count, const Tuning* tunings, const Design& design, ChannelState* channels, const bool* fed) {
    const Tuning& tuning = tunings[i];
    const BiquadBase& to = design[i];
    StateVariableSection& next = m_forms[i][1 - m_form[i]];
    next.set(to);
    if (!next.possible()) {
      // The histories stay as they stand in their own form.
      writeBack(i, tuning, channels);
      m_takenUp[i] = false;
      return;
    }
    const StateCarry step(tuning.section(), form(i), to, next, m_slowsPoles[i]);
    bool held[Channels];
    bool anyHeld = false;
    for (int c = 0; c < Channels; ++c) {
      held[c] = step.carry(m_states[i][c], fed[c], &m_lastInputs[i][c]);
      anyHeld = anyHeld || held[c];
    }
    if (anyHeld) {
      const Poles poles(to);
      const double weight = followingWeight(i, count, tunings, design);
      for (int c = 0; c < Channels; ++c) {
        if (held[c]) step.cap(m_states[i][c], tuning.poles(), poles, weight);
      }
    }
    m_form[i] = 1 - m_form[i];
  }

  // Whether any channel's history of section i holds signal to take up,
  // which the section it last ran with can hold as states.
  bool takeUp(int i, const Tuning& tuning, const ChannelState* channels) {
    bool signal = false;
    for (int c = 0; c < Channels; ++c) signal = signal || !channels[c].m_state[i].isClear();
    if (!signal) return false;
    StateVariableSection& taken = m_forms[i][m_form[i]];
    taken.set(tuning.section());
    if (!taken.possible()) return false;
    for (int c = 0; c < Channels; ++c) {
      m_states[i][c] = channels[c].m_state[i].stateVariables(tuning.section(), taken);
      m_heard[i][c] = channels[c].m_state[i];
      // Taken for following its input until a sample has run.
      m_lastInputs[i][c] = m_states[i][c].low;
    }
    m_takenUp[i] = true;
    return true;
  }

  // The state-variable form of section i's tuning.
  const StateVariableSection& form(int i) const { return m_forms[i][m_form[i]]; }

  // Written from the section's history as heard, so that what it holds
  // never depends on how often it was written before: where the blocks
  // ended.
  void writeBack(int i, const Tuning& tuning, ChannelState* channels) const {
    if (!m_takenUp[i]) return;
    for (int c = 0; c < Channels; ++c) {
      channels[c].m_state[i] = m_heard[i][c];
      channels[c].m_state[i].takeStateVariables(m_states[i][c], tuning.section(), form(i));
    }
  }

  bool m_takenUp[MaxStages] = {};
  bool m_slowsPoles[MaxStages] = {};
  // The state-variable form of each taken-up section's tuning, and the one
  // its next change is worked out in: which is which swaps at each change.
  StateVariableSection m_forms[MaxStages][2];
  int m_form[MaxStages] = {};
  StateVariables m_states[MaxStages][Channels];
  // What each taken-up section took in at the last sample.
  double m_lastInputs[MaxStages][Channels] = {};
  // Each taken-up section's history in its own form as its samples ran.
  std::remove_reference_t<decltype(std::declval<ChannelState&>().m_state[0])> m_heard[MaxStages][Channels];
};

}  // namespace Dsp

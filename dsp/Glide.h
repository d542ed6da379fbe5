#pragma once

#include <algorithm>
#include <iterator>

#include "dsp/State.h"

namespace Dsp {

// The channels' histories through a glide, whose design changes its
// sections at every sample. Carried in their own form, a history would go
// in and out of the terms its carry works in at every change; instead, at
// the first change that finds signal in them, a section's histories are
// taken up in those terms and carried from change to change in them: as
// free responses run on as transposed direct form II where the ramp slows
// the poles alone while sound comes in (ResponseCarry), as the states of the
// state-variable form otherwise (StateCarry). The channels' own
// histories, in their form under the coefficients last run (the tunings),
// are brought up to date by writeBack; once let go, the section runs on
// them again. A section that never changes, or only while its histories
// hold nothing, runs in its own form throughout, exactly as steady
// processing runs it.
template <class ChannelState, int Channels, int MaxStages>
class Glide {
 public:
  // Judges how each section's histories are carried over a ramp from the
  // sections they last ran with to the target's, as a jump between its ends
  // would be (carriesAsResponse).
  template <class Design>
  void judge(const Design& target, const Tuning* tunings) {
    const int count = std::min(target.getNumStages(), MaxStages);
    for (int i = 0; i < count; ++i) m_asResponses[i] = carriesAsResponse(tunings[i].section(), target[i]);
  }

  // Meets the design's sections before a sample runs through them; fed
  // tells which channels take in sound.
  template <class Design>
  void retune(const Design& design, Tuning* tunings, ChannelState* channels, const bool* fed) {
    const int count = std::min(design.getNumStages(), MaxStages);
    const bool soundComesIn = std::any_of(fed, fed + Channels, [](bool f) { return f; });
    for (int i = 0; i < count; ++i) {
      Tuning& tuning = tunings[i];
      if (!tuning.differs(design[i])) continue;
      if (m_asResponses[i] && soundComesIn) {
        carryResponses(i, tuning, design[i], channels);
      } else {
        carryStates(i, tuning, design[i], channels, fed);
      }
    }
  }

  // Runs sample n of every channel through the design's sections.
  template <class Design, class Sample>
  void process(const Design& design, ChannelState* channels, Sample* const* arrayOfChannels, int n) {
    const int count = std::min(design.getNumStages(), MaxStages);
    for (int c = Channels - 1; c >= 0; --c) {
      double out = static_cast<double>(arrayOfChannels[c][n]);
      for (int i = 0; i < count; ++i) {
        switch (m_terms[i]) {
          case Terms::kOwn:
            out = channels[c].m_state[i].process1(out, design[i]);
            break;
          case Terms::kResponses:
            out = m_responses[i][c].process1(out, design[i]);
            break;
          case Terms::kStates:
            out = m_states[i][c].process1(out, m_forms[i]);
            break;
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
      for (int i = 0; i < MaxStages; ++i) {
        m_responses[i][c] = FreeResponse{};
        m_states[i][c] = StateVariables{};
      }
    }
  }

  // The channels' histories hold the signal alone from here on.
  void letGo() { std::fill(std::begin(m_terms), std::end(m_terms), Terms::kOwn); }

 private:
  enum class Terms { kOwn, kResponses, kStates };

  void carryResponses(int i, Tuning& tuning, const BiquadBase& to, ChannelState* channels) {
    const Poles poles(to);
    const ResponseCarry carry(tuning.poles(), poles, isFirstOrder(to));
    if (!carry.possible()) {
      leave(i, tuning, channels);
    } else if (takeUp(i, Terms::kResponses, tuning, channels)) {
      for (FreeResponse& response : m_responses[i]) {
        if (!response.isClear()) carry.apply(response);
      }
    }
    tuning.set(to, poles);
  }

  void carryStates(int i, Tuning& tuning, const BiquadBase& to, ChannelState* channels, const bool* fed) {
    const StateVariableSection form(to);
    if (!form.possible()) {
      leave(i, tuning, channels);
    } else if (takeUp(i, Terms::kStates, tuning, channels)) {
      const StateCarry carry(tuning.section(), m_forms[i], to, form);
      bool anyUnfed = false;
      for (int c = 0; c < Channels; ++c) {
        carry.damp(m_states[i][c]);
        anyUnfed = anyUnfed || !fed[c];
      }
      if (anyUnfed) {
        const Poles poles(to);
        for (int c = 0; c < Channels; ++c) {
          if (!fed[c]) carry.cap(m_states[i][c], tuning.poles(), poles);
        }
      }
      m_forms[i] = form;
    }
    tuning.set(to);
  }

  // The histories stay as they stand in their own form.
  void leave(int i, const Tuning& tuning, ChannelState* channels) {
    writeBack(i, tuning, channels);
    m_terms[i] = Terms::kOwn;
  }

  // Whether section i's histories hold signal to carry, taken up in the
  // terms asked for from the terms they are in.
  bool takeUp(int i, Terms terms, const Tuning& tuning, ChannelState* channels) {
    if (m_terms[i] == terms) return true;
    if (m_terms[i] == Terms::kOwn) {
      bool signal = false;
      for (int c = 0; c < Channels; ++c) signal = signal || !channels[c].m_state[i].isClear();
      if (!signal) return false;
    }
    if (terms == Terms::kStates) {
      m_forms[i] = StateVariableSection(tuning.section());
      // Histories whose section cannot be a state-variable one run on as
      // they stand.
      if (!m_forms[i].possible()) {
        leave(i, tuning, channels);
        return false;
      }
    }
    for (int c = 0; c < Channels; ++c) {
      if (terms == Terms::kResponses) {
        m_responses[i][c] = m_terms[i] == Terms::kStates ? m_states[i][c].freeResponse(m_forms[i], tuning.section())
                                                         : channels[c].m_state[i].freeResponse(tuning.section());
      } else {
        m_states[i][c] = m_terms[i] == Terms::kResponses
                             ? StateVariables::fromFreeResponse(m_responses[i][c], m_forms[i], tuning.section())
                             : channels[c].m_state[i].stateVariables(tuning.section(), m_forms[i]);
      }
    }
    m_terms[i] = terms;
    return true;
  }

  void writeBack(int i, const Tuning& tuning, ChannelState* channels) const {
    for (int c = 0; c < Channels; ++c) {
      if (m_terms[i] == Terms::kResponses) {
        channels[c].m_state[i].takeFreeResponse(m_responses[i][c], tuning.section());
      } else if (m_terms[i] == Terms::kStates) {
        channels[c].m_state[i].takeStateVariables(m_states[i][c], tuning.section(), m_forms[i]);
      }
    }
  }

  Terms m_terms[MaxStages] = {};
  bool m_asResponses[MaxStages] = {};
  FreeResponse m_responses[MaxStages][Channels];
  // The state-variable form of each section's tuning, while in its terms.
  StateVariableSection m_forms[MaxStages];
  StateVariables m_states[MaxStages][Channels];
};

}  // namespace Dsp

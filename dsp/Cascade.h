#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "dsp/Biquad.h"
#include "dsp/Layout.h"
#include "dsp/State.h"

namespace Dsp {

template <class ChannelState, int Channels, int MaxStages>
class Glide;

// A chain of second-order sections over storage owned by the enclosing design.
class Cascade {
 public:
  struct Storage {
    int maxStages;
    Biquad* stageArray;
  };

  Cascade() = default;
  Cascade(const Cascade&) = delete;
  Cascade& operator=(const Cascade&) = delete;

  void setCascadeStorage(const Storage& storage);

  int getNumStages() const { return m_numStages; }
  const Biquad& operator[](int index) const { return m_stageArray[index]; }

  // Loads one stage per pair, each later one at unit gain at the layout's
  // normal frequency, and scales the first so that the cascade's gain there
  // is the normal gain.
  void setLayout(const LayoutBase& proto);

  complex_t response(double normalizedFrequency) const;
  std::vector<PoleZeroPair> getPoleZeros() const;
  // Scales the first stage.
  void applyScale(double scale);

  // Filters one channel in place; a cascade without stages passes it through.
  template <class ChannelState, class Sample>
  void process(int numSamples, Sample* dest, ChannelState& state) const {
    processChain(m_stageArray, m_numStages, numSamples, dest, state);
  }

  // The per-sample loop shared by cascades and single-section designs; the
  // histories are taken to be in the sections' terms (retune).
  template <class Section, class ChannelState, class Sample>
  static void processChain(const Section* sections, int numSections, int numSamples,
                           Sample* dest, ChannelState& state) {
    if (numSections < 1) return;
    // Working on copies lets the compiler keep the history in registers:
    // stores to dest could otherwise alias it.
    auto histories = state.m_state;
    const int count = std::min(numSections, static_cast<int>(histories.size()));
    for (int n = 0; n < numSamples; ++n) {
      double out = histories[0].process1(static_cast<double>(dest[n]), sections[0]);
      for (int i = 1; i < count; ++i) out = histories[i].process1(out, sections[i]);
      dest[n] = static_cast<Sample>(out);
    }
    state.m_state = histories;
  }

  // Meets the sections the channels' histories are about to run with:
  // where a section differs from the one they last ran with (its tuning),
  // each history is carried over to it, and the tuning follows. fed tells
  // which channels take in sound; none where it is null.
  template <class ChannelState>
  void retune(Tuning* tunings, ChannelState* channels, int numChannels, const bool* fed) const {
    retune(m_stageArray, m_numStages, tunings, channels, numChannels, fed);
  }

  template <class Section, class ChannelState>
  static void retune(const Section* sections, int numSections, Tuning* tunings, ChannelState* channels,
                     int numChannels, const bool* fed) {
    const int count = numChannels > 0 ? std::min(numSections, static_cast<int>(channels[0].m_state.size())) : 0;
    for (int i = 0; i < count; ++i) {
      Tuning& tuning = tunings[i];
      if (!tuning.differs(sections[i])) continue;
      // Poles that do not decay leave the histories as they stand.
      const StateVariableSection from(tuning.section());
      const StateVariableSection to(sections[i]);
      if (from.possible() && to.possible()) {
        const Poles poles(sections[i]);
        // One step does not show what the section took in: every state
        // is let go where the poles slow, so only where they alone move.
        const StateCarry carry(tuning.section(), from, sections[i], to, slowsPolesAlone(tuning.section(), sections[i]));
        const double weight = followingWeight(i, count, tunings, sections);
        for (int c = 0; c < numChannels; ++c) {
          carryStates(channels[c].m_state[i], carry, fed && fed[c], tuning.poles(), poles, weight);
        }
      }
      tuning.set(sections[i]);
    }
  }

  // Bounds on what a channel's history could still give out without input,
  // each section's history under the coefficients it last ran with
  // (tunings): on every value, and on its size, the root of the sum of its
  // squares. What a section gives out of its own adds to what it makes of
  // the sections' before it, at most their bound times the sum of the sizes
  // of its impulse response, which bounds its gain in either measure.
  // Infinite where a section's poles do not decay.
  template <class ChannelState>
  static double freeResponseBound(const Tuning* tunings, const ChannelState& state) {
    return chainedFreeResponse(tunings, state, [](const Poles& poles, const FreeResponse& response) {
      return std::sqrt(poles.peakSquared(response));
    });
  }
  // A section's energy is exact; the response run sample by sample strays
  // from it by rounding, most where slow poles run long, by parts in 10^10.
  template <class ChannelState>
  static double freeResponseSize(const Tuning* tunings, const ChannelState& state) {
    constexpr double kRoundingRoom = 1 + 1e-6;
    return chainedFreeResponse(tunings, state, [](const Poles& poles, const FreeResponse& response) {
      return std::sqrt(poles.energyTimesDivisor(response) / poles.energyDivisor()) * kRoundingRoom;
    });
  }

  // A bound on the sum of the sizes of the section's impulse response, which
  // bounds how many times larger than its input its output can be, by
  // largest sample or by size: the lesser of its numerator's over the
  // recursion's, whose terms shrink at least as fast as those of
  // 1 / ((1 - r1) (1 - r2)) for poles of sizes r1 and r2, and its first
  // term and what its free response after it adds up to.
  static double impulseResponseSize(const BiquadBase& s);

  // Sets a channel's history to zero once no section could bring its output
  // back above kSilentOutput without input; the filters ask after a block
  // of exact silence.
  template <class ChannelState>
  void silenceIfRungOut(ChannelState& state) const {
    silenceIfRungOut(m_stageArray, m_numStages, state);
  }

  template <class Section, class ChannelState>
  static void silenceIfRungOut(const Section* sections, int numSections, ChannelState& state) {
    const int count = std::min(numSections, static_cast<int>(state.m_state.size()));
    for (int i = 0; i < count; ++i) {
      if (!state.m_state[i].isSilent(sections[i])) return;
    }
    state.reset();
  }

 private:
  template <class ChannelState, class Own>
  static double chainedFreeResponse(const Tuning* tunings, const ChannelState& state, Own own) {
    double bound = 0;
    for (std::size_t i = 0; i < state.m_state.size(); ++i) {
      const BiquadBase& section = tunings[i].section();
      const Poles& poles = tunings[i].poles();
      const double fed = bound > 0 ? bound * impulseResponseSize(section) : 0;
      double itsOwn = 0;
      if (!state.m_state[i].isClear()) {
        itsOwn = poles.decay() ? own(poles, state.m_state[i].freeResponse(section))
                               : std::numeric_limits<double>::infinity();
      }
      bound = fed + itsOwn;
    }
    return bound;
  }

  int m_numStages = 0;
  int m_maxStages = 0;
  Biquad* m_stageArray = nullptr;
};

// Fixed stage storage for a cascade, and the matching per-channel history.
template <int MaxStages>
class CascadeStages {
 public:
  // One channel's history through the whole cascade.
  template <class StateType>
  class State {
   public:
    void reset() {
      for (auto& history : m_state) history.reset();
    }
    bool isClear() const {
      return std::all_of(m_state.begin(), m_state.end(), [](const StateType& h) { return h.isClear(); });
    }

   private:
    friend class Cascade;
    template <class ChannelState, int Channels, int Stages>
    friend class Glide;
    std::array<StateType, MaxStages> m_state;
  };

  Cascade::Storage getCascadeStorage() { return Cascade::Storage{MaxStages, m_stages}; }

 private:
  Biquad m_stages[MaxStages];
};

}  // namespace Dsp

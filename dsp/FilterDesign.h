#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "dsp/Cascade.h"
#include "dsp/Filter.h"
#include "dsp/State.h"

namespace Dsp {

// A filter around one design object: everything that depends on the design
// only. DesignClass supplies the static kind, name and parameter list, and
// setParams, response and getPoleZeros.
template <class DesignClass>
class FilterDesignBase : public Filter {
 public:
  Kind getKind() const override { return DesignClass::getKind(); }
  std::string getName() const override { return DesignClass::getName(); }
  int getNumParams() const override { return DesignClass::getNumParams(); }
  ParamInfo getParamInfo(int index) const override { return DesignClass::getParamInfo(index); }
  std::vector<PoleZeroPair> getPoleZeros() const override { return m_design.getPoleZeros(); }
  complex_t response(double normalizedFrequency) const override {
    return m_design.response(normalizedFrequency);
  }
  void doSetTransitionSamples(int) override {}
  void settle() override {}

  // False until the first parameter set; an undesigned filter passes signal.
  bool isDesigned() const { return m_designed; }

 protected:
  void doSetParams(const Params& parameters) override {
    m_design.setParams(parameters);
    m_designed = true;
  }

  DesignClass m_design;

 private:
  bool m_designed = false;
};

// Adds the signal history of each channel and plain block processing; the
// histories meet any change of the design carried over to it.
template <class DesignClass, int Channels, class StateType>
class FilterDesign : public FilterDesignBase<DesignClass> {
 public:
  int getNumChannels() const override { return Channels; }

  // The checks for silence keep their places: they decide the sample a
  // later tail ends on, which a reset of a filter holding nothing must not
  // move.
  void reset() override {
    for (auto& state : m_state) state.reset();
    m_heardSound.fill(false);
  }

  // A glide is judged from the coefficients last run: kept over a restart,
  // the first glide after it would go another way than a new filter's.
  void restart() override {
    reset();
    m_sinceCheck = 0;
    std::fill(std::begin(m_tuning), std::end(m_tuning), Tuning());
  }

  bool holdsSignal() const override {
    return std::any_of(std::begin(m_state), std::end(m_state), [](const auto& state) { return !state.isClear(); });
  }

  double freeResponseBound() const override {
    double bound = 0;
    for (const auto& state : m_state) bound = std::max(bound, Cascade::freeResponseBound(m_tuning, state));
    return bound;
  }

  double freeResponseSize() const override {
    double size = 0;
    for (const auto& state : m_state) size = std::max(size, Cascade::freeResponseSize(m_tuning, state));
    return size;
  }

  // An undesigned filter passes its input.
  double gainBound() const override {
    double gain = 1;
    if (!this->isDesigned()) return gain;
    for (int i = 0; i < this->m_design.getNumStages(); ++i) gain *= Cascade::impulseResponseSize(this->m_design[i]);
    return gain;
  }

  void process(int numSamples, float* const* arrayOfChannels) override {
    processBlock(numSamples, arrayOfChannels);
  }

  void process(int numSamples, double* const* arrayOfChannels) override {
    processBlock(numSamples, arrayOfChannels);
  }

 protected:
  // A tail is ended only at fixed points of the filter's own count of
  // samples, after a stretch of exact silence, so that the samples it gives
  // never depend on how its input was cut into blocks. Between checks the
  // test stays out of the per-sample loop; a history gets from one check to
  // a subnormal only when it decays so fast that it passes through them in
  // a few samples. Only exact silence ends a tail, so no quiet signal loses
  // its history.
  static constexpr int kSilenceCheckSamples = 64;

  // Which channels took in sound since the last check, as far as they have
  // been heard: a change sees no further than the sample it meets, so what
  // it does never depends on how the input was cut into blocks.
  const bool* takesInSound() const { return m_heardSound.data(); }
  int samplesToCheck() const { return kSilenceCheckSamples - m_sinceCheck; }

  // Hears samples first .. first + count - 1 of every channel, asked before
  // they are overwritten; the scan stops at the first sound.
  template <class Sample>
  void listen(int first, int count, Sample* const* arrayOfChannels) {
    for (int i = 0; i < Channels; ++i) {
      if (m_heardSound[i]) continue;
      const Sample* x = arrayOfChannels[i] + first;
      m_heardSound[i] = std::any_of(x, x + count, [](Sample v) { return v != 0; });
    }
  }

  // Hears sample n of every channel, and finds the next sample before end
  // at which a channel not heard yet takes in sound: end if none does.
  template <class Sample>
  int listenUpToNextSound(int n, int end, Sample* const* arrayOfChannels) {
    int next = end;
    for (int i = 0; i < Channels; ++i) {
      if (m_heardSound[i]) continue;
      const Sample* x = arrayOfChannels[i];
      const int sound = static_cast<int>(std::find_if(x + n, x + end, [](Sample v) { return v != 0; }) - x);
      m_heardSound[i] = sound == n;
      if (sound > n) next = std::min(next, sound);
    }
    return next;
  }

  // After count more samples, at most up to the next check: there each
  // channel that took in only silence since the last one ends its tail once
  // it has rung out under the design that ran last.
  void advanceToCheck(int count, const DesignClass& design) {
    m_sinceCheck += count;
    if (m_sinceCheck < kSilenceCheckSamples) return;
    m_sinceCheck = 0;
    for (int i = 0; i < Channels; ++i) {
      if (!m_heardSound[i]) design.silenceIfRungOut(m_state[i]);
      m_heardSound[i] = false;
    }
  }

  // Every channel's history meets the coefficients of design.
  void retune(const DesignClass& design) { design.retune(m_tuning, m_state, Channels, takesInSound()); }

  // Runs samples first .. end - 1 of every channel through the design,
  // hearing them.
  template <class Sample>
  void processSteady(int first, int end, Sample* const* arrayOfChannels) {
    if (!this->isDesigned() || end - first < 1) return;
    listen(first, 1, arrayOfChannels);
    retune(this->m_design);
    listen(first + 1, end - first - 1, arrayOfChannels);
    for (int i = 0; i < Channels; ++i) {
      this->m_design.process(end - first, arrayOfChannels[i] + first, m_state[i]);
    }
  }

  typename DesignClass::template State<StateType> m_state[Channels];
  // The coefficients each section's histories last ran with.
  Tuning m_tuning[DesignClass::kMaxStages];

 private:
  template <class Sample>
  void processBlock(int numSamples, Sample* const* arrayOfChannels) {
    if (!this->isDesigned()) return;
    for (int first = 0; first < numSamples;) {
      const int count = std::min(numSamples - first, samplesToCheck());
      processSteady(first, first + count, arrayOfChannels);
      advanceToCheck(count, this->m_design);
      first += count;
    }
  }

  // Samples since the last check, and which channels took in sound then.
  int m_sinceCheck = 0;
  std::array<bool, Channels> m_heardSound{};
};

}  // namespace Dsp

// What a filter says it could still give out without input bounds every
// sample it then gives out, and the root of the sum of their squares, at
// any moment of its tail and through a glide its settings start there; a
// filter that holds nothing says 0. What it says of its gain bounds what it
// makes of what it is fed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dsp/Butterworth.h"
#include "dsp/ChebyshevI.h"
#include "dsp/RBJ.h"
#include "dsp/SmoothedFilterDesign.h"

namespace {

using Dsp::Filter;
using Dsp::ParamID;

constexpr double kRate = 44100.0;
constexpr int kBlock = 256;
constexpr int kTransition = 512;

struct Case {
  const char* name;
  std::function<std::unique_ptr<Filter>()> build;
  std::vector<std::pair<ParamID, double>> settings;
  // Where the glide that starts at the end of the input goes; empty for none.
  std::vector<std::pair<ParamID, double>> glideTo;
  double toneHz;
  double inputSeconds;
  bool oneSection;
};

template <class Design, class Form>
std::unique_ptr<Filter> make() {
  return std::make_unique<Dsp::SmoothedFilterDesign<Design, 2, Form>>(kTransition);
}

// The settings over the defaults, or where glide, over those set.
void set(Filter& filter, const std::vector<std::pair<ParamID, double>>& settings, bool glide = false) {
  Dsp::Params params = glide ? filter.getParams() : filter.getDefaultParams();
  for (const auto& [id, value] : settings) params[filter.findParamId(id)] = value;
  filter.setParams(params);
}

TEST(FreeResponseBound, BoundsEverySampleOfTheTail) {
  using namespace Dsp;
  const Case cases[] = {
      {"RBJ low-pass, resonant at its bottom", make<RBJ::Design::LowPass, DirectFormII>,
       {{idFrequency, 20.0}, {idQ, 16.0}}, {}, 20.0, 0.3, true},
      {"RBJ low-pass, cut short mid-cycle", make<RBJ::Design::LowPass, DirectFormII>,
       {{idFrequency, 200.0}, {idQ, 8.0}}, {}, 150.0, 0.1037, true},
      {"RBJ low-pass gliding down", make<RBJ::Design::LowPass, DirectFormII>,
       {{idFrequency, 2000.0}, {idQ, 4.0}}, {{idFrequency, 30.0}, {idQ, 16.0}}, 1900.0, 0.1, true},
      {"RBJ high-pass, direct form I", make<RBJ::Design::HighPass, DirectFormI>,
       {{idFrequency, 1000.0}, {idQ, 2.0}}, {}, 50.0, 0.05, true},
      {"Chebyshev I low-pass, 4 poles", make<ChebyshevI::Design::LowPass<4>, DirectFormII>,
       {{idOrder, 4.0}, {idFrequency, 100.0}, {idRippleDb, 6.0}}, {}, 95.0, 0.2, false},
      {"Chebyshev I high-pass, direct form I", make<ChebyshevI::Design::HighPass<2>, DirectFormI>,
       {{idOrder, 2.0}, {idFrequency, 10.0}, {idRippleDb, 0.01}}, {}, 3.0, 0.25, true},
      {"Butterworth band-stop", make<Butterworth::Design::BandStop<2>, DirectFormI>,
       {{idOrder, 2.0}, {idFrequency, 2400.0}, {idBandwidthHz, 200.0}}, {}, 2300.0, 0.1, false},
  };
  for (const Case& c : cases) {
    auto filter = c.build();
    set(*filter, c.settings);
    EXPECT_EQ(filter->freeResponseBound(), 0.0) << c.name << ": holds nothing yet";
    const int inputFrames = static_cast<int>(std::lround(c.inputSeconds * kRate));
    const int total = inputFrames + static_cast<int>(8 * kRate);
    std::vector<double> left(static_cast<std::size_t>(total)), right(left.size());
    for (int i = 0; i < inputFrames; ++i) {
      left[i] = 0.5 * std::sin(2 * M_PI * c.toneHz * i / kRate);
      right[i] = -0.3 * std::cos(2 * M_PI * c.toneHz * i / kRate);
    }
    // The bounds asked at the end of the input and at every block after.
    std::vector<double> bounds, sizes;
    for (int done = 0; done < total;) {
      const int n = std::min({kBlock, total - done, done < inputFrames ? inputFrames - done : kBlock});
      if (done == inputFrames && !c.glideTo.empty()) set(*filter, c.glideTo, true);
      if (done >= inputFrames) {
        bounds.push_back(filter->freeResponseBound());
        sizes.push_back(filter->freeResponseSize());
      }
      double* block[2] = {left.data() + done, right.data() + done};
      filter->process(n, block);
      done += n;
    }
    ASSERT_GT(bounds.front(), 0.0) << c.name;
    ASSERT_TRUE(std::isfinite(bounds.front())) << c.name;
    // What comes out from each sample on: its largest sample, and on each
    // channel the sum of its squares.
    std::vector<double> rest(left.size() + 1, 0.0), energyLeft(rest.size(), 0.0), energyRight(rest.size(), 0.0);
    for (std::size_t i = left.size(); i-- > 0;) {
      rest[i] = std::max({rest[i + 1], std::fabs(left[i]), std::fabs(right[i])});
      energyLeft[i] = energyLeft[i + 1] + left[i] * left[i];
      energyRight[i] = energyRight[i + 1] + right[i] * right[i];
    }
    for (std::size_t b = 0; b < bounds.size(); ++b) {
      const std::size_t from = static_cast<std::size_t>(inputFrames) + b * kBlock;
      ASSERT_LE(rest[from], bounds[b]) << c.name << ", asked " << b * kBlock << " samples into the tail";
      ASSERT_LE(std::sqrt(std::max(energyLeft[from], energyRight[from])), sizes[b])
          << c.name << ", asked " << b * kBlock << " samples into the tail";
    }
    // The energy a section's history holds is exact: its size is near what
    // it gives out.
    if (c.oneSection && c.glideTo.empty()) {
      const std::size_t from = static_cast<std::size_t>(inputFrames);
      EXPECT_LE(sizes.front(), 1.0001 * std::sqrt(std::max(energyLeft[from], energyRight[from]))) << c.name;
    }
    // One section's bound is near what it gives out, or a cut could never
    // tell that its tail is below it.
    if (c.oneSection) {
      EXPECT_LE(bounds.front(), 1.5 * rest[static_cast<std::size_t>(inputFrames)]) << c.name;
    }
    EXPECT_EQ(bounds.back(), 0.0) << c.name << ": the tail has ended";
    EXPECT_EQ(sizes.back(), 0.0) << c.name << ": the tail has ended";
    filter->reset();
    EXPECT_EQ(filter->freeResponseBound(), 0.0) << c.name;
    EXPECT_EQ(filter->freeResponseSize(), 0.0) << c.name;
  }
}

// What a steady filter makes of what it is fed is bounded by the sum of the
// sizes of its impulse response, the most any input of a given largest
// sample can bring out, and so any input of a given size too: its gain
// bound holds that sum, and for one section stays near it. While its
// settings glide it knows no bound.
struct SteadyCase {
  const char* name;
  std::function<std::unique_ptr<Filter>()> build;
  std::vector<std::pair<ParamID, double>> settings;
  double responseSeconds;  // long enough for the impulse response to die away
  bool oneSection;
};

TEST(FreeResponseBound, TheGainBoundHoldsTheSizesOfTheImpulseResponse) {
  using namespace Dsp;
  const SteadyCase cases[] = {
      {"RBJ low-pass, resonant", make<RBJ::Design::LowPass, DirectFormII>, {{idFrequency, 60.0}, {idQ, 16.0}}, 2.0,
       true},
      {"RBJ high-pass, damped", make<RBJ::Design::HighPass, DirectFormII>, {{idFrequency, 30.0}, {idQ, 0.3}}, 2.0,
       true},
      {"RBJ band-stop", make<RBJ::Design::BandStop, DirectFormII>, {{idFrequency, 1000.0}, {idBandwidth, 0.2}}, 1.0,
       true},
      {"Chebyshev I low-pass, 4 poles, rippling", make<ChebyshevI::Design::LowPass<4>, DirectFormII>,
       {{idOrder, 4.0}, {idFrequency, 80.0}, {idRippleDb, 12.0}}, 4.0, false},
      {"Chebyshev I high-pass, 4 poles", make<ChebyshevI::Design::HighPass<4>, DirectFormII>,
       {{idOrder, 4.0}, {idFrequency, 200.0}, {idRippleDb, 6.0}}, 2.0, false},
      {"Butterworth low shelf", make<Butterworth::Design::LowShelf<2>, DirectFormI>,
       {{idOrder, 2.0}, {idFrequency, 400.0}, {idGain, 24.0}}, 1.0, true},
  };
  for (const SteadyCase& c : cases) {
    auto filter = c.build();
    set(*filter, c.settings);
    const double gain = filter->gainBound();
    ASSERT_TRUE(std::isfinite(gain)) << c.name;
    const int frames = static_cast<int>(std::lround(c.responseSeconds * kRate));
    std::vector<double> left(static_cast<std::size_t>(frames)), right(left.size());
    left[0] = right[0] = 1.0;
    for (int done = 0; done < frames; done += kBlock) {
      double* block[2] = {left.data() + done, right.data() + done};
      filter->process(std::min(kBlock, frames - done), block);
    }
    ASSERT_EQ(left.back(), 0.0) << c.name << ": the response has not died away";
    double sizes = 0;
    for (double h : left) sizes += std::fabs(h);
    EXPECT_LE(sizes, gain) << c.name;
    if (c.oneSection) {
      EXPECT_LE(gain, 4.0 * sizes) << c.name;
    }
    set(*filter, {{idFrequency, 100.0}}, true);
    EXPECT_EQ(filter->gainBound(), std::numeric_limits<double>::infinity()) << c.name << ": gliding";
  }
}

}  // namespace

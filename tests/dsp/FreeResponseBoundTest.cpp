// What a filter says it could still give out without input bounds every
// sample it then gives out, at any moment of its tail and through a glide
// its settings start there; a filter that holds nothing says 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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
    // The bound asked at the end of the input and at every block after.
    std::vector<double> bounds;
    for (int done = 0; done < total;) {
      const int n = std::min({kBlock, total - done, done < inputFrames ? inputFrames - done : kBlock});
      if (done == inputFrames && !c.glideTo.empty()) set(*filter, c.glideTo, true);
      if (done >= inputFrames) bounds.push_back(filter->freeResponseBound());
      double* block[2] = {left.data() + done, right.data() + done};
      filter->process(n, block);
      done += n;
    }
    ASSERT_GT(bounds.front(), 0.0) << c.name;
    ASSERT_TRUE(std::isfinite(bounds.front())) << c.name;
    // What comes out from each sample on.
    std::vector<double> rest(left.size() + 1, 0.0);
    for (std::size_t i = left.size(); i-- > 0;) rest[i] = std::max({rest[i + 1], std::fabs(left[i]), std::fabs(right[i])});
    for (std::size_t b = 0; b < bounds.size(); ++b) {
      const std::size_t from = static_cast<std::size_t>(inputFrames) + b * kBlock;
      ASSERT_LE(rest[from], bounds[b]) << c.name << ", asked " << b * kBlock << " samples into the tail";
    }
    // One section's bound is near what it gives out, or a cut could never
    // tell that its tail is below it.
    if (c.oneSection) {
      EXPECT_LE(bounds.front(), 1.5 * rest[static_cast<std::size_t>(inputFrames)]) << c.name;
    }
    EXPECT_EQ(bounds.back(), 0.0) << c.name << ": the tail has ended";
    filter->reset();
    EXPECT_EQ(filter->freeResponseBound(), 0.0) << c.name;
  }
}

}  // namespace

#include "effects/Phaser.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "effects/DcFollow.h"

namespace Quillvane {

namespace {
// A silent chain decays geometrically; below this its states are flushed to
// zero before they turn denormal.
constexpr double kDenormalFloor = 1e-30;

double flushDenormal(double v) { return std::fabs(v) < kDenormalFloor ? 0.0 : v; }

// 1 - a^2 for the all-pass coefficient a = (1 - d) / (1 + d) at break
// frequency d; it grows with d below the Nyquist frequency.
double allPassWeight(double d) { return 4.0 * d / ((1.0 + d) * (1.0 + d)); }

// Room for rounding in a bound that holds exactly in real numbers.
constexpr double kRoundingRoom = 1.0 + 1e-6;
}  // namespace

Phaser::Phaser() {
  setBypassFadeSeconds(kDcFollowSeconds);
  updateSweep();
  setRate(mRate);
}

void Phaser::setSampleRate(double rate) {
  AudioProcessingUnit::setSampleRate(rate);
  updateSweep();
  setRate(mRate);
  mSmoothedDepth.setPole(defaultSmoothPole(rate));
}

void Phaser::settle() {
  AudioProcessingUnit::settle();
  mSmoothedDepth.jumpTo(mDepth);
}

void Phaser::reset() {
  mLeft = AllPassChain();
  mRight = AllPassChain();
}

void Phaser::restart() {
  reset();
  mPhase = 0.0;
}

bool Phaser::AllPassChain::isClear() const {
  return lastOutput == 0.0 && std::all_of(std::begin(state), std::end(state), [](double z) { return z == 0.0; });
}

bool Phaser::keepsChainsOut() const { return isFadedOut() || mDepth == 0.0; }

bool Phaser::holdsSound() const { return !keepsChainsOut() && !(mLeft.isClear() && mRight.isClear()); }

double Phaser::AllPassChain::energy(double weight) const {
  double sum = weight * lastOutput * lastOutput;
  for (double z : state) sum += z * z;
  return sum;
}

double Phaser::sweepKeeps() const {
  const double low = std::min(mSweepMin, mSweepMax);
  const double high = std::max(mSweepMin, mSweepMax);
  if (!(low > 0.0 && high < 1.0)) return 0.0;
  // The sweep d = c + r sin(phase) moves ln(1 - a^2) by (1 - d) / (1 + d)
  // r cos(phase) / d per radian, at most a_max r / sqrt(d_min d_max).
  const double largestCoefficient = (1.0 - low) / (1.0 + low);
  const double perRadian = largestCoefficient * 0.5 * (high - low) / std::sqrt(low * high);
  return std::exp(-perRadian * std::fabs(mPhaseIncrement));
}

// Each section's state z weighed by 1 / (1 - a^2) makes it lossless: its
// energy after a sample plus its output squared is its energy before plus
// its input squared. The chains' states and their last output y, the loop's
// input to come, make U = sum(z^2) + (1 - a^2) y^2, a the coefficient of the
// step that gave y. A sample fed x takes U to sum(z^2) + (1 - a'^2)
// (x + f y)^2 with the next coefficient a'; while the sweep keeps a share k
// > f^2 of 1 - a^2 from sample to sample, splitting that square takes U up
// by no more than (1 - a'^2) x^2 k / (k - f^2), and down by the share of y^2
// the loop loses. So U never outgrows what it holds and what comes in, every
// later output y' has (1 - a'^2) y'^2 within it, and all of them together
// are within U over what the loop loses of each.
SignalBound Phaser::givesOut(const SignalBound& fed) const {
  if (keepsChainsOut()) return fed;
  const bool holds = !(mLeft.isClear() && mRight.isClear());
  if (!holds && fed.isSilent()) return {};
  const double keeps = sweepKeeps();
  const double feedbackSquared = mFeedback * mFeedback;
  if (!(keeps > feedbackSquared)) return SignalBound::unbounded();
  const double weight = allPassWeight(sweepAt(mPhase));
  const double held = std::max(mLeft.energy(weight), mRight.energy(weight));
  const double lowestWeight = allPassWeight(std::min(mSweepMin, mSweepMax));
  const double highestWeight = allPassWeight(std::max(mSweepMin, mSweepMax));
  // Any one output: its weight is at least the lowest.
  const double peakHeld = std::sqrt(held / lowestWeight);
  const double peakPerSizeFed = std::sqrt(highestWeight * keeps / (keeps - feedbackSquared) / lowestWeight);
  // All outputs: with the square split at half the margin, the loop loses
  // at least (k - f^2) / 2 of each weighed one.
  const double lost = 0.5 * (keeps - feedbackSquared) * lowestWeight;
  const double sizeHeld = std::sqrt(held / lost);
  const double sizePerSizeFed =
      std::sqrt(highestWeight * (keeps + feedbackSquared) / (keeps - feedbackSquared) / lost);
  // The depth glides between where it stands and its target, and the fade
  // only falls while the bypass is on.
  const double depth = std::max(std::fabs(mDepth), std::fabs(mSmoothedDepth.state)) * (mBypass ? mFadeLevel : 1.0);
  const SignalBound chains{peakHeld + peakPerSizeFed * fed.size, sizeHeld + sizePerSizeFed * fed.size};
  return fed + chains.times(depth * kRoundingRoom);
}

void Phaser::emptyWhatItKeepsOut() {
  if (keepsChainsOut()) reset();
}

void Phaser::setRate(double x) {
  mRate = x;
  mPhaseIncrement = x / mSampleRate * ConstantsD::k2_Pi * kMaxPhaserRate;
}

void Phaser::setRange(double minHz, double maxHz) {
  mMinHz = minHz;
  mMaxHz = maxHz;
  updateSweep();
}

void Phaser::updateSweep() {
  mSweepMin = mMinHz / (mSampleRate / 2.0);
  mSweepMax = mMaxHz / (mSampleRate / 2.0);
}

double Phaser::AllPassChain::run(double in, double feedback, double coefficient) {
  double x = in + feedback * lastOutput;
  for (double& z : state) {
    const double y = z - coefficient * x;
    z = flushDenormal(x + coefficient * y);
    x = y;
  }
  lastOutput = flushDenormal(x);
  return x;
}

QVSample Phaser::process(QVSample in) {
  const double d = sweepAt(mPhase);
  mPhase += mPhaseIncrement;
  if (mPhase >= ConstantsD::k2_Pi) mPhase -= ConstantsD::k2_Pi;

  const double a = (1.0 - d) / (1.0 + d);
  const double yLeft = mLeft.run(in.left, mFeedback, a);
  const double yRight = mRight.run(in.right, mFeedback, a);

  const double g = mSmoothedDepth.step(mDepth) * mFadeLevel;
  const QVSample out{in.left + g * yLeft, in.right + g * yRight};
  advanceFade();
  return out;
}

template <typename Sample>
void Phaser::processBlock(Sample** channels, int n) {
  // With no depth the sweep, the chains and the glide all stand still.
  if (keepsChainsOut()) {
    advanceFade(n);
    return;
  }
  n = framesBeforeFadedOut(n);
  Sample* left = channels[0];
  Sample* right = channels[1];
  for (int i = 0; i < n; ++i) {
    // Silence in and chains that hold nothing give silence out, and the
    // sweep stands still there: a sound out of silence meets it where the
    // last one left it, whatever its rate was meanwhile.
    if (left[i] == 0 && right[i] == 0 && mLeft.isClear() && mRight.isClear()) {
      mSmoothedDepth.step(mDepth);
      advanceFade();
      continue;
    }
    const QVSample out = process(QVSample{left[i], right[i]});
    left[i] = static_cast<Sample>(out.left);
    right[i] = static_cast<Sample>(out.right);
  }
}

void Phaser::process(double** channels, int n) { processBlock(channels, n); }

void Phaser::process(float** channels, int n) { processBlock(channels, n); }

}  // namespace Quillvane

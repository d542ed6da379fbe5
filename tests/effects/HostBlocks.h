#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "tests/effects/StereoBuffer.h"

namespace effectstest {

// Runs signal through a unit in place in blocks as a host's: of blockSize
// frames, or for 0 of random sizes up to 128 (every unit's block size as
// made), each ending at the next of the frames of events, in order; at an
// event's frame atEvent(its index) runs first.
template <class AtEvent, class Run>
void inHostBlocks(StereoBuffer& signal, int blockSize, const std::vector<int>& events, AtEvent atEvent, Run run) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> size(1, 128);
  std::size_t next = 0;
  for (int at = 0; at < signal.size();) {
    for (; next < events.size() && events[next] == at; ++next) atEvent(next);
    int n = std::min(blockSize > 0 ? blockSize : size(random), signal.size() - at);
    if (next < events.size()) n = std::min(n, events[next] - at);
    double* block[2] = {signal.left().data() + at, signal.right().data() + at};
    run(block, n);
    at += n;
  }
}

}  // namespace effectstest

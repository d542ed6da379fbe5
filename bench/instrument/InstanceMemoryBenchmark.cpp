// What opening an instance costs: the heap it holds once the host has reset
// it for its largest block, and the time it takes to make and reset it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "instrument/Thudrokka.h"

namespace {

double heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_InstanceMemory(benchmark::State& state) {
  const int blockSize = static_cast<int>(state.range(0));
  double held = 0.0;
  for (auto _ : state) {
    const double before = heapInUse();
    std::unique_ptr<Thudrokka> plug(static_cast<Thudrokka*>(MakePlug()));
    plug->SetSampleRate(44100.0);
    plug->SetBlockSize(blockSize);
    plug->Reset();
    held = heapInUse() - before;
    state.PauseTiming();
    plug.reset();
    state.ResumeTiming();
  }
  state.counters["MB"] = held / 1e6;
}
BENCHMARK(BM_InstanceMemory)->Arg(512)->Arg(8192)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

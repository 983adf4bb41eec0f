// bench: the figures that matter, as ratios against a baseline measured in the same run.
//   build/release/bench [--benchmark_filter=REGEX]
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();

// Timing for the peer programs: batches of repeated steps after a warm-up, reported as the median batch mean.
#pragma once
#include <cstdint>
#include <functional>

namespace qm::bench::peers {

// Runs step(n) for n = 0, 1, ... : a warm-up, then batches of at least 20 ms each; returns the median of the batch
// means in milliseconds.
double MedianMilliseconds(const std::function<void(int64_t)>& step);

// One result line on standard output, the form bench/run reads: "peer <name> <milliseconds>".
void Report(const char* name, double milliseconds);

}  // namespace qm::bench::peers

/*
 * The handler only sets a flag, which the loop polls between frames, because little else is
 * allowed inside a signal handler.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void OnStopSignal(int) { stopRequested = 1; }
}  // namespace

void StopSignal::Install() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool StopSignal::Requested() { return stopRequested != 0; }

#pragma once

// The start of a shell command that runs the rest of it under a virtual X server of its own
// (tests/support/own-display.sh), so window tests run side by side.
//
// Leak checking is off for what runs there: when a windowed game exits, the window system's own threads
// can make the leak checker's tracer itself crash ("Tracer caught signal 11 ... LeakSanitizer has
// encountered a fatal error"), failing a run that leaked nothing. Headless runs of the game and every
// in-process test still check for leaks; without sanitizers the setting is ignored.
inline constexpr const char* kUnderXvfb =
    "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" sh '" TOWERHOLD_SOURCE_DIR "/tests/support/own-display.sh' ";

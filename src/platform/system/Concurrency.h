#pragma once

// Whether this build may start threads. The browser build is single-threaded: threads there need
// pages served with cross-origin isolation, which a player's phone on a plain web server does not
// get. Work that would run beside the game then runs on the main thread when it is needed.
namespace Concurrency {
#if defined(__EMSCRIPTEN__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif
}  // namespace Concurrency

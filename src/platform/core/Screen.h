#pragma once

// The drawable area in pixels. Screen coordinates start at the top-left corner, x grows to the right
// and y grows DOWNWARD (the window system's convention); every conversion in the engine uses this.
// The loop backends set the size after creating the World (a new World resets it to the defaults,
// a portrait phone of 1080 x 1920).
struct Screen {
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static inline int width = kDefaultWidth;
  static inline int height = kDefaultHeight;

  static void SetSize(int w, int h) {
    width = w;
    height = h;
  }
  static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }
};

#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/input/PointerInput.h"
#include "platform/render/Rect.h"
#include "platform/render/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;
class World;

// The game's window: opens it with a renderer, keeps Screen at its drawable size, and turns SDL's
// events into the engine's: every mouse and finger event goes to the pointer as its own event, focus, minimising and
// mobile background changes to the application hooks, closing the window to OnApplicationQuit; typed
// text, the input method's composition, editing keys and ctrl+v go to the focused InputField, and text
// input runs only while a field has the keyboard.
class SdlWindow {
 public:
  // Empty when a window can be seen; otherwise the one line that tells the player what to do.
  static std::string DisplayProblem();
  // Null, with a logged reason, when SDL's video system or the window cannot be started.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *renderer_; }

  // Whether what the player does in the window (mouse, fingers, keys, focus, minimising) reaches the
  // World. Off while a script plays the battle (a replay), so that nothing but the script changes it;
  // closing the window still closes it.
  bool playerInput = true;

  // Handles every pending event; false once the window has been asked to close (OnApplicationQuit
  // has then been sent).
  bool PollEvents(World& world);

 private:
  SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);
  void Handle(const SDL_Event& event, World& world);
  static void HandleKey(int keycode, unsigned modifiers);
  void SwitchTextInput(bool active, const Rect& screenRect) const;
  void UpdateScreenSize();
  Vec2 ToPixels(float windowX, float windowY) const;
  int FingerSlot(long long fingerId, bool pressing);

  SDL_Window* window_;
  std::unique_ptr<SdlRenderer> renderer_;
  bool open_ = true;
  bool paused_ = false;
  // Which SDL finger holds each of the pointer's touch slots.
  static constexpr long long kNoFinger = -1;
  std::array<long long, PointerInput::kMaxTouches> fingers_ = MakeFreeSlots();

  static std::array<long long, PointerInput::kMaxTouches> MakeFreeSlots() {
    std::array<long long, PointerInput::kMaxTouches> slots{};
    slots.fill(kNoFinger);
    return slots;
  }
};

#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/render/Rect.h"

class Image;
class Text;

// A one-line text box. A press on it gives it the keyboard and a press anywhere else takes it away.
// While it has the keyboard it shows a blinking caret and takes typed text, the input method's
// unfinished composition (shown at the caret, not yet part of the text), backspace and delete, the
// arrow, home and end keys, enter (submit) and escape (gives the keyboard up). Pasted text arrives as
// typed text. Line breaks,
// tabs and other control characters never enter the text, and bytes that are not UTF-8 are dropped.
//
// Only one field has the keyboard at a time; the window backend sends its key and text events to it
// through the static entry points below, which do nothing while no field has it.
class InputField : public Component {
 public:
  enum class Key { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

  Ref<Text> textComponent;  // shows the text; drawn left-aligned and scrolled to keep the caret in view
  Ref<Text> placeholder;    // shown while the field holds nothing
  Ref<Image> caret;         // a thin image, a child of the text's object, moved to the caret
  int characterLimit = 0;   // the most characters (code points) the text may hold; 0: no limit
  bool interactable = true;
  Event onValueChanged;  // the text changed by typing, deleting or pasting
  Event onSubmit;        // enter was pressed; the field has given up the keyboard by then

  const std::string& text() const { return text_; }
  // Replaces the text as is, cut to the limit, with the caret at its end; raises no event.
  void SetText(std::string_view value);
  std::size_t caretPosition() const { return caret_; }  // a byte offset at a character boundary
  const std::string& composition() const { return composition_; }
  bool isFocused() const { return Focused() == this; }
  void Focus();
  void Blur();

  // --- fed by the window backend; they act on the focused field --------------------------------------
  static InputField* Focused();
  static void TypeText(std::string_view utf8);
  // The input method's text being composed; empty when the composition ends or is cancelled.
  static void ComposeText(std::string_view utf8);
  static void PressKey(Key key);
  // Told when text input should run (a field got the keyboard) or stop, with the field's place on the
  // screen in pixels, so the platform can show its on-screen keyboard or input method window there.
  static inline std::function<void(bool active, const Rect& screenRect)> textInputSwitch;

  // Characters (code points) in valid UTF-8 text.
  static std::size_t CountCharacters(std::string_view utf8);

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEventData& data) override;

 private:
  void Insert(std::string_view utf8);
  void Erase(std::size_t from, std::size_t to);
  void Refresh();
  bool PressLandedOnThis() const;
  Rect ScreenRect() const;

  std::string text_;
  std::string composition_;
  std::size_t caret_ = 0;
  float scroll_ = 0.0f;       // canvas units the text is shifted left by to keep the caret in view
  double focusedAt_ = 0.0;    // real time, for the caret's blink
};

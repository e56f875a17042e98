/*
 * Edits one line of UTF-8 text for whichever field holds the single shared focus. Focus and Blur
 * move that focus and call textInputSwitch; TypeText, ComposeText and PressKey then act on the
 * focused field. Typed edits go through Insert or Erase, which move the caret, call Refresh to
 * update the visible text and placeholder, and then raise onValueChanged. caret_ is a byte offset
 * kept on a character boundary, and an unfinished composition stays outside text_. LateUpdate
 * measures the text before the caret to scroll the line and place the caret.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

InputField* focused = nullptr;
const bool kReset = StaticReset::Add([] { focused = nullptr; });

constexpr double kBlinkSeconds = 0.5;  // the caret is shown, then hidden, this long each

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates, nothing
// past U+10FFFF), with its code point; 0 when the bytes there are not one.
std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
  // to 0, which is below 0x80, and is rejected at the end.
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// C0 and C1 controls, delete and the Unicode line and paragraph separators: nothing a one-line box shows.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

// The printable characters of `utf8`, at most `limit` of them.
std::string Clean(std::string_view utf8, std::size_t limit) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size() && count < limit;) {
    char32_t cp = 0;
    const std::size_t n = DecodeAt(utf8, i, cp);
    if (n == 0) {
      ++i;  // a stray byte
      continue;
    }
    if (!IsControl(cp)) {
      out.append(utf8.substr(i, n));
      // Dropped controls and stray bytes do not count toward the limit.
      ++count;
    }
    i += n;
  }
  return out;
}

// Steps back one byte, then over continuation bytes to the character's first: with a two-byte
// character at offsets 1 and 2, 3 becomes 1.
std::size_t PreviousBoundary(const std::string& s, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

std::size_t NextBoundary(const std::string& s, std::size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}

// The byte offset after the first `characters` characters of `s`.
std::size_t OffsetOfCharacter(const std::string& s, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < characters && at < s.size(); ++k) at = NextBoundary(s, at);
  return at;
}

}  // namespace

std::size_t InputField::CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
  return count;
}

InputField* InputField::Focused() { return focused; }

// Cuts the value to characterLimit, where 0 or less means no limit, and puts the caret at the end.
// It does not raise onValueChanged.
void InputField::SetText(std::string_view value) {
  text_ = std::string(value);
  if (characterLimit > 0) text_.resize(OffsetOfCharacter(text_, static_cast<std::size_t>(characterLimit)));
  caret_ = text_.size();
  composition_.clear();
  Refresh();
}

void InputField::Focus() {
  if (!interactable || !gameObject().activeInHierarchy() || focused == this) return;
  // Must run before focused changes, because Blur returns early for a field that is not the
  // focused one.
  if (focused) focused->Blur();
  focused = this;
  caret_ = text_.size();
  focusedAt_ = Time::realtimeSinceStartup;
  if (textInputSwitch) textInputSwitch(true, ScreenRect());
  Refresh();
}

void InputField::Blur() {
  // Disabling or destroying an unfocused field must not switch off text input for the one that has
  // focus.
  if (focused != this) return;
  focused = nullptr;
  composition_.clear();
  if (textInputSwitch) textInputSwitch(false, {});
  Refresh();
}

void InputField::TypeText(std::string_view utf8) {
  if (!focused) return;
  // The typed text takes the place of the composition, which must be gone before Insert refreshes
  // the display.
  focused->composition_.clear();
  focused->Insert(utf8);
}

void InputField::ComposeText(std::string_view utf8) {
  if (!focused) return;
  focused->composition_ = Clean(utf8, std::string::npos);
  focused->Refresh();
}

void InputField::PressKey(Key key) {
  InputField* field = focused;
  // While the input method composes, the keys are its own.
  if (!field || !field->composition_.empty()) return;
  std::string& s = field->text_;
  std::size_t& at = field->caret_;
  switch (key) {
    case Key::Backspace:
      if (at > 0) field->Erase(PreviousBoundary(s, at), at);
      break;
    case Key::Delete:
      if (at < s.size()) field->Erase(at, NextBoundary(s, at));
      break;
    case Key::Left:
      at = PreviousBoundary(s, at);
      break;
    case Key::Right:
      at = NextBoundary(s, at);
      break;
    case Key::Home:
      at = 0;
      break;
    case Key::End:
      at = s.size();
      break;
    case Key::Submit:
      // Blurs first, so an onSubmit handler finds the focus released and can give it to this field
      // or another.
      field->Blur();
      field->onSubmit.Invoke();
      return;
    case Key::Cancel:
      field->Blur();
      return;
  }
  field->focusedAt_ = Time::realtimeSinceStartup;  // the caret shows while it moves
  field->Refresh();
}

void InputField::Insert(std::string_view utf8) {
  std::size_t room = std::string::npos;
  if (characterLimit > 0) {
    const std::size_t held = CountCharacters(text_);
    const auto limit = static_cast<std::size_t>(characterLimit);
    // The text may already be longer than the limit if that was lowered later, and the unsigned
    // difference would then wrap to a huge room.
    room = held < limit ? limit - held : 0;
  }
  const std::string clean = Clean(utf8, room);
  if (clean.empty()) {
    Refresh();  // a composition may have ended
    return;
  }
  text_.insert(caret_, clean);
  caret_ += clean.size();
  focusedAt_ = Time::realtimeSinceStartup;
  Refresh();
  onValueChanged.Invoke();
}

void InputField::Erase(std::size_t from, std::size_t to) {
  text_.erase(from, to - from);
  // Backspace passes the character before the caret and Delete the one after it, so from is the
  // right caret position for both.
  caret_ = from;
  focusedAt_ = Time::realtimeSinceStartup;
  Refresh();
  onValueChanged.Invoke();
}

void InputField::Refresh() {
  const bool composing = isFocused() && !composition_.empty();
  if (textComponent) {
    textComponent->alignment = Text::HorizontalAlignment::Left;
    // Shows the composition at the caret without storing it: text "abc" with the caret at 1 and
    // composition "x" is displayed as "axbc".
    textComponent->text = composing ? text_.substr(0, caret_) + composition_ + text_.substr(caret_) : text_;
  }
  if (placeholder) placeholder->SetEnabled(text_.empty() && !composing);
}

bool InputField::PressLandedOnThis() const {
  // Walks up through the parents, so a press on a child object counts as a press on the field.
  for (const GameObject* o = world().pointer().lastPressedObject(); o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

Rect InputField::ScreenRect() const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : Rect{};
}

void InputField::OnPointerDown(const PointerEventData&) { Focus(); }

void InputField::Update() {
  if (isFocused() && world().pointer().pressedThisFrame() && !PressLandedOnThis()) Blur();
}

void InputField::LateUpdate() {
  if (!textComponent) return;
  auto* textRect = textComponent->gameObject().GetComponent<RectTransform>();
  if (!textRect) return;
  // Where the caret falls in the text, in the text's canvas units.
  const std::string before = text_.substr(0, caret_) + (isFocused() ? composition_ : std::string());
  // Pixels per canvas unit. The text is measured at its on-screen pixel size and the width divided
  // by this to get back to canvas units.
  const float pixelScale = textRect->scaleFactor() * std::abs(textRect->CanvasFrame().scale.y);
  float caretX = 0.0f;
  if (pixelScale > 0.0f) {
    const int pixelSize = static_cast<int>(std::lround(textComponent->fontSize * pixelScale));
    if (const Font* font = Font::Get(textComponent->fontPath, textComponent->bold, pixelSize))
      caretX = static_cast<float>(font->Measure(before)) / pixelScale;
  }
  // Scroll just enough to keep the caret inside the field.
  const float visible = textRect->size().x;
  // In a field 100 wide, a caret at 130 sets scroll_ to 30. It stays there while the caret is
  // between 30 and 130; a caret at 20 then sets it to 20.
  if (caretX - scroll_ > visible) scroll_ = caretX - visible;
  if (caretX - scroll_ < 0.0f) scroll_ = caretX;
  textRect->anchoredPosition.x = -scroll_;

  if (!caret) return;
  // Counted from the last edit, caret move or focus, so the caret starts out shown: visible at 0.3
  // s, hidden at 0.7 s and visible again at 1.2 s.
  const bool blinkOn = std::fmod(Time::realtimeSinceStartup - focusedAt_, 2.0 * kBlinkSeconds) < kBlinkSeconds;
  caret->SetEnabled(isFocused() && blinkOn);
  auto& caretRect = RectTransform::Of(caret->gameObject());
  caretRect.anchorMin = caretRect.anchorMax = {0.0f, 0.5f};
  caretRect.anchoredPosition.x = caretX;
}

// Giving up focus here and in OnDestroy keeps focused from pointing at a disabled or destroyed
// field.
void InputField::OnDisable() { Blur(); }
void InputField::OnDestroy() { Blur(); }

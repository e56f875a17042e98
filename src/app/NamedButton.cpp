/*
 * Looks through the World's objects for buttons whose name matches, keeps the shown one on the
 * canvas with the highest sorting order, and only then tests whether that one can be pressed. If
 * it is switched off or covered, the search fails and does not fall back to a match lower down.
 * Press goes through Find first and then invokes the button's onClick directly, without moving the
 * pointer. `problem` is written only on failure.
 */
#include "app/NamedButton.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UiHitTester.h"

namespace {
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters: std::tolower is undefined for a negative char value other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Walks up the parents, so a hit on a label or icon inside the button counts as the button itself.
// A null hit gives false.
bool IsOrIsInside(const GameObject* hit, const GameObject& object) {
  for (const GameObject* o = hit; o; o = o->parent())
    if (o == &object) return true;
  return false;
}
}  // namespace

bool NamedButton::Matches(std::string_view objectName, std::string_view name) {
  constexpr std::string_view kSuffix = "Button";
  if (SameLetters(objectName, name)) return true;
  // The lengths are compared first, which keeps both substr calls in range: "NextButton" has 10
  // letters, "next" 4 and the suffix 6.
  return objectName.size() == name.size() + kSuffix.size() && SameLetters(objectName.substr(0, name.size()), name) &&
         SameLetters(objectName.substr(name.size()), kSuffix);
}

Button* NamedButton::Find(World& world, std::string_view name, std::string& problem) {
  Button* best = nullptr;
  int bestOrder = 0;
  bool hidden = false;
  for (const auto& object : world.objects()) {
    if (!Matches(object->name, name)) continue;
    Button* button = object->GetComponent<Button>();
    if (!button) continue;
    if (!object->activeInHierarchy() || object->isDestroyPending() || !button->enabled()) {
      // Remembered so that the message can tell a button that exists but is not shown from one
      // that does not exist.
      hidden = true;
      continue;
    }
    const auto* rt = object->GetComponent<RectTransform>();
    const UICanvas* canvas = rt ? rt->canvas() : nullptr;
    const int order = canvas ? canvas->sortingOrder : 0;
    // Testing `best` first lets a canvas with a negative order win when it is the only one; on
    // equal orders the earlier object stays.
    if (!best || order > bestOrder) {
      best = button;
      bestOrder = order;
    }
  }
  const std::string quoted = "'" + std::string(name) + "'";
  if (!best) {
    problem = hidden ? "the button " + quoted + " is not shown now" : "there is no button " + quoted;
    return nullptr;
  }
  if (!best->interactable) {
    problem = "the button " + quoted + " is shown but switched off";
    return nullptr;
  }
  if (const auto* rt = best->gameObject().GetComponent<RectTransform>()) {
    const GameObject* hit = UiHitTester::Shared().HitTest(rt->ScreenRect().center());
    if (!IsOrIsInside(hit, best->gameObject())) {
      problem = "the button " + quoted + " is covered by " + (hit ? "'" + hit->name + "'" : std::string("nothing that takes presses"));
      return nullptr;
    }
  }
  return best;
}

bool NamedButton::Press(World& world, std::string_view name, std::string& problem) {
  Button* button = Find(world, name, problem);
  if (!button) return false;
  button->onClick.Invoke();
  return true;
}

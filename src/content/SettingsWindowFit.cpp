/*
 * Rewrites the height of the window's RectTransform each LateUpdate; a missing group counts as
 * hidden.
 */
#include "content/SettingsWindowFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void SettingsWindowFit::LateUpdate() {
  if (auto* rect = gameObject().GetComponent<RectTransform>())
    rect->sizeDelta.y = group && group->activeSelf() ? heightWith : heightWithout;
}

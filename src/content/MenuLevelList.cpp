/*
 * Builds a grid of level buttons once, in Start, and afterwards only refreshes their state. Build
 * fills the button and label lists in step, so one index stands for the same level in both,
 * counted from 0. UpdateState reads progress from GameResources; it runs after Build, on enabling
 * and on each return to the menu, and does nothing while the lists are empty. The subscription
 * captures this, so OnDestroy has to drop it.
 */
#include "content/MenuLevelList.h"

#include "content/UiKit.h"
#include "flow/GameManager.h"
#include "persistence/GameResources.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr Vec2 kCell{230.0f, 200.0f};

// A missing list, or one too short for the level, counts as not won.
bool StarWon(const std::vector<bool>* stars, int level) {
  return stars && level < static_cast<int>(stars->size()) && (*stars)[static_cast<std::size_t>(level)];
}
}  // namespace

void MenuLevelList::Start() {
  Build();
  returnToMenu_ = GameManager::returnToMenu.Subscribe([this] { UpdateState(); });
  UpdateState();
}

void MenuLevelList::OnEnable() { UpdateState(); }

void MenuLevelList::OnDestroy() { GameManager::returnToMenu.Unsubscribe(returnToMenu_); }

void MenuLevelList::Build() {
  const int count = GameManager::Instance ? GameManager::Instance->NumberOfLevels : 0;
  for (int i = 0; i < count; ++i) {
    // Columns are centred around x 0 and rows go down: i = 5 is column 1, row 1, so (-115, -200).
    const Vec2 position{(static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kCell.x,
                        -static_cast<float>(i / kColumns) * kCell.y};
    const std::string name = "Level " + std::to_string(i + 1);
    Image& face = UiKit::AddButton(gameObject(), name.c_str(), {0.5f, 1.0f}, {200, 170}, position - Vec2{0, 100},
                                   std::to_string(i + 1), [i] {
                                     if (GameManager::Instance) GameManager::Instance->LoadGameplayAtLevel(i);
                                   });
    buttons_.emplace_back(face.gameObject().GetComponent<Button>());
    labels_.emplace_back(&UiKit::AddLabel(face.gameObject(), "Stars", {0.5f, 0.0f}, {200, 40}, {0, 6}, 30, ""));
  }
}

void MenuLevelList::UpdateState() {
  const GameResources* res = GameResources::Instance;
  const int reached = res ? res->LevelReached() : 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int level = static_cast<int>(i);
    // Levels count from 0, so with nothing reached yet the first button is still open.
    if (buttons_[i]) buttons_[i]->interactable = level <= reached;
    if (!labels_[i] || !res) continue;
    std::string stars;
    for (const GameResources::StarList& won : {res->Star1InLevels(), res->Star2InLevels(), res->Star3InLevels()})
      stars += StarWon(won.get(), level) ? "\u2605" : "\u2606";
    labels_[i]->text = level <= reached ? stars : "locked";
  }
}

/*
 * Describes where the player is and what the menu shows, as JSON for a test or tool to read. Scene
 * gives one word for the current screen, Json the panels, windows, end screen and map levels, and
 * Tutorial the menu tutorial's progress. They read the game's global instances without changing
 * them, and each instance may be absent, so a caller can ask at a point where part of the game
 * does not exist.
 */
#include "app/MenuState.h"

#include "flow/GameManager.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/ArcherTower.h"
#include "menu_ui/Barracs.h"
#include "menu_ui/CristalMine.h"
#include "menu_ui/GoldMine.h"
#include "menu_ui/HeroTower.h"
#include "menu_ui/MageTower.h"
#include "menu_ui/MenuTutSteps.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "menu_ui/map/BossLevelButton.h"
#include "menu_ui/map/RegularLevelButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {
// An object that is itself active but sits under an inactive parent does not count as shown.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// The stars shown in a star container (children 0 to 2), none while it is hidden.
int StarsShown(const GameObject* stars) {
  if (!stars || !stars->activeSelf()) return 0;  // the menu itself may be hidden behind a battle
  int count = 0;
  // Adds one for each child switched on: with two of three stars on, the result is 2.
  for (const GameObject* star : stars->children()) count += star->activeSelf() ? 1 : 0;
  return count;
}

// A button's state as the player reads it: pressable or not, stars shown or not.
const char* StateShown(const GameObject& button, bool starsShown) {
  const auto* press = button.GetComponent<Button>();
  // A button that cannot be pressed is "locked" even if its stars show. An object with no Button
  // falls through to the star test.
  if (press && !press->interactable) return "locked";
  return starsShown ? "done" : "current";
}

nlohmann::json Levels() {
  nlohmann::json levels = nlohmann::json::array();
  const MenuUIController* menu = MenuUIController::Instance;
  if (!menu || !menu->MapTilesContainer) return levels;
  // Tiles run from the top of the map down; levels are listed from level 1 up.
  for (int t = menu->MapTilesContainer->childCount() - 1; t >= 0; --t) {
    // Children that are neither kind of level button add nothing to the list.
    for (const GameObject* child : menu->MapTilesContainer->GetChild(t)->children()) {
      if (const auto* regular = child->GetComponent<RegularLevelButton>()) {
        const GameObject* stars = regular->StarContainer.get();
        // Looks at the container's own flag, not its parents', so a finished level still reads
        // "done" while a battle hides the map.
        const bool done = stars && stars->activeSelf();
        levels.push_back({{"levelNo", regular->levelNo}, {"kind", "regular"}, {"state", StateShown(*child, done)},
                          {"stars", done ? StarsShown(stars) : 0}});
      } else if (const auto* boss = child->GetComponent<BossLevelButton>()) {
        const GameObject* flag = boss->ActiveFlag.get();
        // A boss level keeps its stars as the flag's second child. The count check keeps
        // GetChild(1) in range; without that child the level has no stars and is not "done".
        const GameObject* stars = flag && flag->childCount() > 1 ? flag->GetChild(1) : nullptr;
        const bool done = stars && stars->activeSelf();
        levels.push_back({{"levelNo", boss->levelNo}, {"kind", "boss"}, {"state", StateShown(*child, done)},
                          {"stars", done ? StarsShown(stars) : 0}, {"stomping", boss->trollActive}});
      }
    }
  }
  return levels;
}

nlohmann::json EndGame(const UIManager& ui) {
  nlohmann::json end = {{"shown", Shown(ui.EndGameDimm)}};
  // Victory is tested first, so it is the answer if both panels show.
  end["panel"] = Shown(ui.VictoryPanel) ? "victory" : Shown(ui.DefeatPanel) ? "defeat" : "none";
  std::string buttons = "none";
  // There is no break, so the last group showing wins: with WinGameButtons and TutEndButtons both
  // up, the result is "TutEndButtons".
  for (const auto& [name, group] : {std::pair{"WinGameButtons", &ui.WinGameButtons},
                                    {"WinGameButtonsLastLevel", &ui.WinGameButtonsLastLevel},
                                    {"LoseGameButtons", &ui.LoseGameButtons}, {"TutEndButtons", &ui.TutEndButtons}})
    if (Shown(*group)) buttons = name;
  end["buttons"] = buttons;
  return end;
}
}  // namespace

std::string MenuState::Scene() {
  const GameManager* flow = GameManager::Instance;
  // The loading screen is tested before anything else, so a battle already built behind it is not
  // reported yet. The Play button showing is what separates "start" from "loading".
  if (GameManager::loadingScreenActive) return flow && Shown(flow->PlayButton) ? "start" : "loading";
  // The existence of a GameplayManager is the whole test for a battle, and it comes before the
  // menu test, so a battle wins if both are there.
  if (const GameplayManager* gm = GameplayManager::Instance) return gm->tutorialLevel ? "tutorial" : "battle";
  if (flow && Shown(flow->MenuContainer)) return "menu";
  return "loading";
}

// `windows`, `uiOpen` and `levels` are present in every result. `openPanel` and `transitioning`
// need the menu controller and `endGame` needs the UIManager, so a reader must allow for those
// keys being absent.
nlohmann::json MenuState::Json() {
  nlohmann::json menu = nlohmann::json::object();
  if (const MenuUIController* controller = MenuUIController::Instance) {
    menu["openPanel"] = controller->openPanel;
    menu["transitioning"] = controller->transitioning;
  }
  nlohmann::json windows = nlohmann::json::array();
  if (const UIManager* ui = UIManager::Instance) {
    // Each flag is checked on its own, so several windows can be listed at once, in this order;
    // with none open the array is empty.
    for (const auto& [name, open] : {std::pair{"settings", ui->settingsOpen}, {"notEnoughGold", ui->negOpen},
                                     {"notEnoughCrystals", ui->necOpen}, {"buildingUpgrade", ui->buildingUpgradeOpen},
                                     {"buildingInfo", ui->buildingInfoOpen}, {"speedUp", ui->speedUpOpen},
                                     {"endGame", ui->endGameOpen}})
      if (open) windows.push_back(name);
    menu["endGame"] = EndGame(*ui);
  }
  menu["windows"] = windows;
  // UIOpen is static, so it can be read even without a UIManager instance.
  menu["uiOpen"] = static_cast<bool>(UIManager::UIOpen);
  menu["levels"] = Levels();
  return menu;
}

nlohmann::json MenuState::Tutorial() {
  const MenuUIController* menu = MenuUIController::Instance;
  // Without the menu controller the whole result is null, not an object of defaults.
  if (!menu) return nullptr;
  std::string prompt = "none";
  // As with the end buttons, the last step showing wins.
  for (const auto& [name, step] : {std::pair{"Step1", &menu->Step1}, {"Step2", &menu->Step2}, {"Step3", &menu->Step3},
                                   {"Step4", &menu->Step4}, {"Step5", &menu->Step5}, {"Step6", &menu->Step6}})
    if (Shown(*step)) prompt = name;
  // Generic because it is applied to building references of different types; a missing building
  // reads as not enabled.
  const auto enabled = [](const auto& building) { return building && building->isEnabled; };
  const auto tab = [](const Ref<Button>& button) { return button && button->interactable; };
  // `step` comes from the controller's own progress and `prompt` from the step object on screen,
  // so comparing them shows whether the display follows the progress.
  return {{"started", menu->menuTutStarted},
          {"step", MenuTutStepName(menu->currentStep)},
          {"prompt", prompt},
          {"buildings",
           {{"goldMine", enabled(menu->goldMine)},
            {"crystalMine", enabled(menu->crystalMine)},
            {"barracs", enabled(menu->barracs)},
            {"archerTower", enabled(menu->archerTower)},
            {"mageTower", enabled(menu->mageTower)},
            {"heroTower", enabled(menu->heroTower)}}},
          {"tabs", {{"shop", tab(menu->ShopBtn)}, {"castle", tab(menu->CastleBtn)}, {"map", tab(menu->MapBtn)}}}};
}

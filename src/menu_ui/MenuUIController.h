#pragma once
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Button;
class ScrollView;

// The main menu's controller: the three views side by side (shop, castle, level map) in one panel
// container that slides, along its animation curve, to bring the chosen view on screen; the level map's
// refresh and scroll position; and the start of the menu tutorial.
class MenuUIController : public Component {
 public:
  enum Panel { kShop = 0, kCastle = 1, kMap = 2 };

  static inline MenuUIController* Instance = nullptr;
  static inline Event OnMovementFinished;

  // --- set with the scene ------------------------------------------------------------------------
  Ref<Button> ShopBtn, CastleBtn, MapBtn;
  Ref<GameObject> PanelsContainer;  // its anchored position is what slides
  Vec3 castlePosition{}, shopPosition{}, mapPosition{};
  float transitionTime = 0.4f;
  AnimationCurve movement = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // The map: a vertical scroll view whose content (its first child) holds the tiles from the top
  // down, each tile holding level buttons; a tile row is mapTilesRowSize high.
  Ref<ScrollView> MapContainerScroll;
  Ref<GameObject> MapTilesContainer;
  float mapTilesRowSize = 600.0f;

  // --- run time ----------------------------------------------------------------------------------
  int openPanel = kCastle;
  bool transitioning = false;
  bool menuTutStarted = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ClickedShop();
  void ClickedCastle();
  void ClickedMap();
  // Refreshes every level button on the map.
  void UpdateMap();
  // Scrolls the map so that the current level's tile is in view.
  void SetMapPosition();
  // The map content's anchored y for a = 0: with the current level's button on tile t of T tiles,
  // SetMapPosition puts the content at MapBasePosition() - mapTilesRowSize * (T - t - 3), which
  // centres tile t in the viewport.
  float MapBasePosition() const;

  // Starts the menu tutorial once; a player whose barracks is already built has nothing to learn
  // there, and the tutorial is marked finished instead.
  void StartTutorial();

 private:
  Routine FirstFrameCRTN();
  void SwitchTo(int view);
  Routine MoveTo(Vec3 end);
  Event::Token returnToMenu_ = 0;
};

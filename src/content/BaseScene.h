#pragma once
#include "helpers/ENUM_Device_Type.h"

class BattleContent;
class GameManager;
class GameObject;
class UIManager;
class World;

// The scene that is never unloaded: the camera, the managers that live for the whole run (game
// resources, the profile's loader and saver, the cloud connection, audio, analytics, the menu's UI
// manager and the game flow), the start screen with its loading screen, Play button and fader, the
// menu with its views, the stat bar and the UI manager's windows; and the battle scene registered for additive loading.
class BaseScene {
 public:
  static void Build(World& world, ENUM_Device_Type device, const BattleContent& battle);
  // The main camera frames the navigation grid: half-height 5.025 centred on y = 0.025 on phones,
  // 4.5 centred on 0 on tablets.
  static void FrameCamera(World& world, ENUM_Device_Type device);

 private:
  // The loading screen (with the Play button on it) and, over everything, the fader.
  static void BuildStartScreen(World& world, GameManager& flow);
  // The menu container with the stat bar and the three views (shop, castle, level map), the dock bar
  // with their tabs and the debug label.
  static void BuildMenu(World& world, GameManager& flow, UIManager& ui, const BattleContent& battle,
                        ENUM_Device_Type device);
};

#pragma once
#include "helpers/ENUM_Device_Type.h"

class World;
class BattleContent;

// The scene that is never unloaded: the camera and the managers that live for the whole run
// (game resources, the profile's loader and saver, the cloud connection, audio, analytics, the menu's
// UI manager and the game flow), and the battle scene registered for additive loading.
class BaseScene {
 public:
  static void Build(World& world, ENUM_Device_Type device, const BattleContent& battle);
  // The main camera frames the navigation grid: half-height 5.025 centred on y = 0.025 on phones,
  // 4.5 centred on 0 on tablets.
  static void FrameCamera(World& world, ENUM_Device_Type device);
};

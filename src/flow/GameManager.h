#pragma once
#include <string>

#include "helpers/DeviceTypeChecker.h"
#include "platform/core/Component.h"

// The game flow: start-up, the moves between the menu, battles and tutorials.
class GameManager : public Component {
 public:
  static inline GameManager* Instance = nullptr;
  static inline ENUM_Device_Type DEVICE_TYPE = ENUM_Device_Type::Phone;
  static inline bool loadingScreenActive = false;
  static inline bool fadedOut = false;
  static inline bool retryLevel = false;

  void Awake() override;
  void OnDestroy() override;

  void GoToMenu();
  // A line for the developer console, shown on screen in debug builds.
  void Debug(const std::string& text);
};

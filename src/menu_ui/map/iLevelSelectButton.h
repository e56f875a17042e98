#pragma once

// What the map asks of a level button, of either kind.
class iLevelSelectButton {
 public:
  virtual ~iLevelSelectButton() = default;
  // The button's level number, counting from 1.
  virtual int LevelNo() const = 0;
  // Shows the state the game state gives the level: locked, current or done with its stars.
  virtual void UpdateState() = 0;
  // Starts the level (the button's press).
  virtual void SelectLevel() = 0;
};

#pragma once

// What the in-battle upgrades cost, in the tower's soldiers: the tower line's two levels, the shield's
// two and the archer line's two. The tunables set them; the battle manager holds them for its towers.
struct UpgradeCosts {
  int tw1Cost = 0;
  int tw2Cost = 0;
  int sh1Cost = 0;
  int sh2Cost = 0;
  int arc1Cost = 0;
  int arc2Cost = 0;
};

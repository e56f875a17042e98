#pragma once

// The castle's buildings; the same numbering everywhere (profile, panel, info texts).
enum class BuildingType { GoldMine = 0, CrystalMine = 1, Barracs = 2, ArcherTower = 3, MageTower = 4, HeroTower = 5 };

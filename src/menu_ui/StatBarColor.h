#pragma once

// The two looks of the stat bar: over the menu and over a battle.
enum class StatBarColor { MENU = 0, GAME = 1 };

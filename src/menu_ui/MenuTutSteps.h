#pragma once

// The menu tutorial's steps; MenuUIController::currentStep holds these values.
enum class MenuTutSteps {
  Start = 0,             // preparing
  ExplainUpgrading = 1,  // an explanation page, advanced by its next button
  ClickBuilding = 2,     // waiting for a press on the barracks
  BuyUpgrade = 3,        // the upgrade window is open; waiting for the purchase
  CloseUpgrade = 4,      // the upgrade window has closed
  ExplainBenefits = 5,   // the page on what the upgrade brings has been read
  ClickMap = 6,          // the map tab has been pressed
  ClickLevel = 7,        // a level has been chosen; the tutorial is over
  End = 8,
};

const char* MenuTutStepName(int step);

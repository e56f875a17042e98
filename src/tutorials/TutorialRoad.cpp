#include "tutorials/TutorialRoad.h"

#include "persistence/GameResources.h"

int TutorialRoad::Due() {
  const GameResources* res = GameResources::Instance;
  // The first tutorial has its own way in, from Play; until it is done nothing else is due.
  if (!res || !res->Tut1Finished()) return kNone;
  if (!res->Tut2Finished()) return 1;
  const bool castleAllowsUpgrades = res->BarracsLevel() > 0 || res->ArcherTowerLevel() > 0;
  if (!res->Tut3Finished() && castleAllowsUpgrades) return 2;
  return kNone;
}

/*
 * Builds the castle screen: a keep in the middle and six building plots around it, in two columns
 * and three rows. AddBuilding creates each plot and writes its pictures straight into the menu
 * controller's fields, and Build then hangs a dust cloud and a celebration effect on the barracks
 * and the archer tower and gives those to the UI manager. Presses go from each plot's Button to
 * its component's Clicked. Pictures and dust clouds start inactive, so a plot shows no building
 * until one of its looks is switched on.
 */
#include "content/CastleView.h"

#include <functional>

#include "content/CastleArt.h"
#include "content/MenuArt.h"
#include "content/UiKit.h"
#include "content/UiParticles.h"
#include "menu_ui/ArcherTower.h"
#include "menu_ui/Barracs.h"
#include "menu_ui/Castle.h"
#include "menu_ui/CristalMine.h"
#include "menu_ui/GoldMine.h"
#include "menu_ui/HeroTower.h"
#include "menu_ui/MageTower.h"
#include "menu_ui/MenuParticleController.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/UIManager.h"
#include "menu_ui/UpgradeDustController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Shared by the pressable area, the pictures, the dust and the spark areas, so that they all cover
// the same square.
constexpr Vec2 kPlot{250, 250};
// The three rows of buildings, as shares of the view's height from its bottom: the view is 1920 units
// tall on a phone but only 1440 on a tablet, and the rows must clear both the title and the dock.
constexpr float kTopRow = 0.69f, kMiddleRow = 0.47f, kBottomRow = 0.25f, kKeepRow = 0.58f;
// Offset of each column from the middle: the plots' centres are 600 apart, which leaves 350
// between the columns for the keep, 260 wide.
constexpr float kColumn = 300.0f;

// Where the menu controller keeps a building's pictures; a building of one level has no level-2 one.
struct Pictures {
  // References to the controller's own fields: assigning through them fills the controller, with
  // nothing to copy back.
  Ref<GameObject>& base;
  Ref<GameObject>& silhouette;
  Ref<GameObject>& level1;
  // A pointer, because a reference could not stand for a missing picture.
  Ref<GameObject>* level2 = nullptr;
};

Ref<GameObject> AddLook(GameObject& plot, const char* name, BuildingType type, CastleArt::Look look) {
  Image& image = UiKit::AddPicture(plot, name, CastleArt::Building(type, look), kPlot, {0, 0});
  // All looks of a plot have the same size and place, so two active at once would lie on top of
  // each other.
  image.gameObject().SetActive(false);
  return Ref<GameObject>(&image.gameObject());
}

// A building's plot: a pressable area with the building's pictures and its name below.
template <typename BuildingT>
BuildingT& AddBuilding(GameObject& view, const char* name, const char* caption, BuildingType type, float x, float row,
                       const Pictures& pictures) {
  // The image is transparent and serves only as the area to press. Neighbouring rows are 0.22 of
  // the view apart, about 317 units on a view of 1440, which leaves some 67 between plots for the
  // caption, 56 high.
  Image& plot = UiKit::AddImage(view, name, {0.5f, row}, kPlot, {x, 0}, Color::Clear());
  GameObject& o = plot.gameObject();
  auto& building = o.AddComponent<BuildingT>();
  // The captured reference is to the component, not to a local, so it stays good after this
  // function returns; component and Button sit on the same object.
  o.AddComponent<Button>().onClick.Subscribe([&building] { building.Clicked(); });
  pictures.base = AddLook(o, "Base", type, CastleArt::Look::Base);
  pictures.silhouette = AddLook(o, "Silhouette", type, CastleArt::Look::Silhouette);
  pictures.level1 = AddLook(o, "Lvl1", type, CastleArt::Look::Level1);
  if (pictures.level2) *pictures.level2 = AddLook(o, "Lvl2", type, CastleArt::Look::Level2);
  Text& label = UiKit::AddLabel(o, "Name", {0.5f, 0.0f}, {320, 56}, {0, -30}, 40, caption);
  label.bold = true;
  return building;
}

ParticleEffect& AddSparks(GameObject& parent, const char* name, Color start, float direction, float spread) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place({0.5f, 0.5f}, kPlot, {0, 0});
  auto& effect = o.AddComponent<ParticleEffect>();
  effect.burst = 40;
  effect.duration = 0.6f;
  effect.rate = 30.0f;
  effect.lifetime = 1.1f;
  effect.speed = 270.0f;  // canvas units a second
  effect.speedJitter = 120.0f;
  effect.directionDegrees = direction;
  effect.spreadDegrees = spread;
  effect.drag = 0.8f;
  effect.size = 15.0f;
  effect.startColor = start;
  // The same colour with zero alpha, so the sparks fade out without changing hue.
  effect.endColor = Color{start.r, start.g, start.b, 0.0f};
  o.AddComponent<UiParticles>().effect = &effect;
  return effect;
}

MenuParticleController& AddCelebration(GameObject& plot) {
  GameObject& o = plot.world().CreateObject("ParticleFx", &plot);
  RectTransform::Of(o).Place({0.5f, 0.5f}, kPlot, {0, 0});
  auto& fx = o.AddComponent<MenuParticleController>();
  // Each effect gets a child object of its own. White has a spread of the full 360 degrees, while
  // gold and blue keep to 120 and 90.
  fx.particle1 = &AddSparks(o, "Gold", Color{1.0f, 0.85f, 0.2f, 1}, 90, 120);
  fx.particle2 = &AddSparks(o, "White", Color{1, 1, 1, 1}, 90, 360);
  fx.particle3 = &AddSparks(o, "Blue", Color{0.45f, 0.75f, 1.0f, 1}, 60, 90);
  return fx;
}

// The dust cloud that stands over a building during its upgrade, with its countdown and skip button.
GameObject& AddDust(GameObject& plot, BuildingType type) {
  GameObject& o = UiKit::AddPicture(plot, "UpgradeDust", CastleArt::Dust(), kPlot, {0, 0}).gameObject();
  auto& dust = o.AddComponent<UpgradeDustController>();
  dust.buildingType = type;
  Text& timer = UiKit::AddLabel(o, "Timer", {0.5f, 0.5f}, {240, 64}, {0, 30}, 46, "0:00:00");
  timer.bold = true;
  timer.color = Color{0.2f, 0.12f, 0.05f, 1};
  dust.timerText = &timer;
  // Every type but Barracs gets the archer tower's name. That fits the two calls in Build; dust on
  // a third building would need a name of its own here.
  const std::string skipName = std::string(type == BuildingType::Barracs ? "Barracs" : "ArcherTower") + "SkipButton";
  UiKit::AddButton(o, skipName.c_str(), {0.5f, 0.5f}, {190, 76}, {0, -60}, "Skip", [&dust] { dust.SkipClicked(); });
  auto& animator = o.AddComponent<Animator>();
  animator.AddState("Shown", 1.0f, true);
  // Not looped, unlike "Shown": it lasts 0.33 and the second transition then leads back to
  // "Shown", so the next upgrade finds the cloud in its normal state.
  animator.AddState("Closing", 0.33f);
  animator.AddTransition({.to = "Closing", .trigger = "Close"});
  animator.AddTransition({.from = "Closing", .to = "Shown", .atEnd = true});
  dust.anim = &animator;
  dust.upgradeParticles = &AddSparks(o, "DustParticles", Color{0.85f, 0.78f, 0.65f, 1}, 90, 180);
  // Hidden only once its label, button, animator and particles are in place.
  o.SetActive(false);
  return o;
}
}  // namespace

void CastleView::Build(GameObject& view, MenuUIController& menu, UIManager& ui) {
  UiKit::AddLabel(view, "Title", {0.5f, 1.0f}, {900, 110}, {0, -250}, 76, "Your castle").bold = true;

  // The keep's picture is visible from the start, unlike the buildings' looks. Its row, 0.58, lies
  // halfway between the top row at 0.69 and the middle row at 0.47.
  Image& keep = UiKit::AddImage(view, "CastleKeep", {0.5f, kKeepRow}, {260, 260}, {0, 0}, Color::White());
  keep.sprite = MenuArt::Castle();
  auto& castle = keep.gameObject().AddComponent<Castle>();
  keep.gameObject().AddComponent<Button>().onClick.Subscribe([&castle] { castle.Clicked(); });

  menu.barracs = &AddBuilding<Barracs>(view, "Barracs", "Barracks", BuildingType::Barracs, -kColumn, kTopRow,
                                       {menu.BarracsBuildingBase, menu.BarracsBuildingSilhouette,
                                        menu.BarracsBuildingLvl1, &menu.BarracsBuildingLvl2});
  // The plot has to exist first, since the dust and the celebration become children of its object.
  ui.BarracsUpgradeDust = &AddDust(menu.barracs->gameObject(), BuildingType::Barracs);
  ui.BarracsParticleFx = &AddCelebration(menu.barracs->gameObject());
  menu.archerTower = &AddBuilding<ArcherTower>(view, "ArcherTower", "Archer Tower", BuildingType::ArcherTower, kColumn,
                                               kTopRow,
                                               {menu.ArcherTowerBuildingBase, menu.ArcherTowerBuildingSilhouette,
                                                menu.ArcherTowerBuildingLvl1, &menu.ArcherTowerBuildingLvl2});
  ui.ArcherTowerUpgradeDust = &AddDust(menu.archerTower->gameObject(), BuildingType::ArcherTower);
  ui.ArcherTowerParticleFx = &AddCelebration(menu.archerTower->gameObject());
  // From here on the lists have three entries, so `level2` stays null and no level 2 picture is
  // made; these four buildings get no dust or celebration either.
  menu.mageTower = &AddBuilding<MageTower>(
      view, "MageTower", "Mage Tower", BuildingType::MageTower, -kColumn, kMiddleRow,
      {menu.MageTowerBuildingBase, menu.MageTowerBuildingSilhouette, menu.MageTowerBuildingLvl1});
  menu.heroTower = &AddBuilding<HeroTower>(
      view, "HeroTower", "Hall of Heroes", BuildingType::HeroTower, kColumn, kMiddleRow,
      {menu.HeroTowerBuildingBase, menu.HeroTowerBuildingSilhouette, menu.HeroTowerBuildingLvl1});
  // The bottom row's anchor is 360 units up on a view of 1440 and 480 on one of 1920, so the room
  // left for the dock grows with the view.
  menu.goldMine = &AddBuilding<GoldMine>(view, "GoldMine", "Gold Mine", BuildingType::GoldMine, -kColumn, kBottomRow,
                                         {menu.GoldMineBase, menu.GoldMineSilhouette, menu.GoldMineBuildingLvl1});
  menu.crystalMine = &AddBuilding<CristalMine>(
      view, "CrystalMine", "Crystal Mine", BuildingType::CrystalMine, kColumn, kBottomRow,
      {menu.CrystalMineBase, menu.CrystalMineSilhouette, menu.CrystalMineBuildingLvl1});
}

/*
 * Builds the object tree of the level map: a masked scroll view, a column of ground tiles, and one
 * regular or boss button per level placed on them. Build lays out all tiles first and then looks
 * them up by child index to hang the buttons, so tile order and level arithmetic depend on each
 * other. The helpers fill in the button components' references, sprites and timings, and a press
 * is passed on to those components. At the end the menu controller gets the scroll view, the tile
 * container and the row height.
 */
#include "content/LevelMapView.h"

#include <string>

#include "content/MenuArt.h"
#include "content/PoseView.h"
#include "content/UiKit.h"
#include "services/ButtonAudio.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/map/BossLevelButton.h"
#include "menu_ui/map/RegularLevelButton.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {
// Where the three buttons of a tile stand, from its bottom slot up (tile-local, centre origin); every
// other tile mirrors them, so the road zigzags up the map.
constexpr Vec2 kSlots[LevelMapView::kLevelsPerTile] = {{-250.0f, -190.0f}, {10.0f, -10.0f}, {260.0f, 180.0f}};


// The label starts empty and ignores raycasts, so the number does not catch presses meant for the
// button.
Text& AddNumber(GameObject& parent, Vec2 position) {
  Text& label = UiKit::AddLabel(parent, "Number", {0.5f, 0.5f}, {110, 70}, position, 54.0f, "");
  label.bold = true;
  label.raycastTarget = false;
  return label;
}

// Three stars in a row, for children 0, 1 and 2.
GameObject& AddStars(GameObject& parent, Vec2 position) {
  GameObject& stars = parent.world().CreateObject("Stars", &parent);
  RectTransform::Of(stars).Place({0.5f, 0.5f}, {200, 64}, position);
  // The stars stand at x -62, 0 and 62, the middle one 8 units higher.
  for (int s = 0; s < 3; ++s)
    UiKit::AddPicture(stars, ("Star" + std::to_string(s + 1)).c_str(), MenuArt::Star(), {58, 58},
               {(static_cast<float>(s) - 1.0f) * 62.0f, s == 1 ? 8.0f : 0.0f});
  return stars;
}

// The pressable area of a level, with the click sound; the press goes to the level button component.
Button& AddPressable(GameObject& o, const std::function<void()>& onClick) {
  auto& face = o.AddComponent<Image>();
  face.color = Color::Clear();
  auto& button = o.AddComponent<Button>();
  // No graphic follows the button's state by default. AddRegular sets its flag here afterwards,
  // while boss buttons stay without one.
  button.targetGraphic = nullptr;
  button.onClick.Subscribe(onClick);
  o.AddComponent<ButtonAudio>();
  return button;
}

void AddRegular(GameObject& tile, int levelNo, Vec2 at) {
  GameObject& o = tile.world().CreateObject("Level" + std::to_string(levelNo) + "Button", &tile);
  o.tag = "Level select button";
  RectTransform::Of(o).Place({0.5f, 0.5f}, {200, 230}, at);
  auto& level = o.AddComponent<RegularLevelButton>();
  // The handler keeps a Ref and tests it on each press, so an empty Ref makes the press do
  // nothing.
  Ref<RegularLevelButton> ref = &level;
  Button& button = AddPressable(o, [ref] {
    if (ref) ref->SelectLevel();
  });
  // Child 0: the flag, whose picture tells done from not done; the number flies on it.
  Image& flag = UiKit::AddPicture(o, "Flag", MenuArt::Flag(false, false), {150, 188}, {0, 20});
  button.targetGraphic = &flag;
  // The number is a child of the flag so that it moves with it; the stars hang on the button
  // itself and stay put.
  level.Label = &AddNumber(flag.gameObject(), {14, 44});
  level.StarContainer = &AddStars(o, {0, -95});
  level.levelNo = levelNo;
  level.CompleteFlag = MenuArt::Flag(true, false);
  level.IncompleteFlag = MenuArt::Flag(false, false);
}

// A boss button gets both flags, each with its own number, stars and shake. The left one mirrors
// the right one's offsets, and its number is added before its stars, which fixes their child
// order.
GameObject& AddBossFlag(GameObject& parent, bool left) {
  Image& flag = UiKit::AddPicture(parent, left ? "LevelFlagLeft" : "LevelFlagRight", MenuArt::Flag(false, left), {150, 188},
                           {left ? -150.0f : 150.0f, 10.0f});
  GameObject& o = flag.gameObject();
  AddNumber(o, {left ? -14.0f : 14.0f, 44.0f});
  AddStars(o, {0, -105});
  auto& animator = o.AddComponent<Animator>();
  PoseView::DefineShake(animator, o.AddComponent<PoseView>());
  return o;
}

// The giant: idles breathing, stomps (a hop and a heavy landing, "smash" as the foot lands,
// "end-smash" once it has recovered), and lies flattened once its level is won.
SkeletonAnimation& AddGiant(GameObject& parent) {
  Image& figure = UiKit::AddPicture(parent, "Giant", MenuArt::Giant(), {170, 212}, {0, 40});
  GameObject& o = figure.gameObject();
  auto& giant = o.AddComponent<SkeletonAnimation>();
  giant.AddAnimation("giant_idle", 1.6f);
  // The "smash" event sits at 0.45 of 0.9, the halfway point, to match the pose below, which
  // changes from hop to squash at t = 0.5. Move both together.
  giant.AddAnimation("giant_smash", 0.9f).AddEvent(0.45f, "smash").AddEvent(0.9f, "end-smash");
  giant.AddAnimation("giant_fall-idle", 2.0f);
  auto& view = o.AddComponent<PoseView>();
  view.skeleton = &giant;
  view.posing = [](std::string_view state, float t) {
    using Pose = PoseView::Pose;
    if (state == "giant_smash") {
      // A parabola that is zero at t = 0 and t = 0.5 and peaks between them: at t = 0.25 it gives
      // 4 * 0.25 * 0.5 * 60 = 30 units.
      const float hop = t < 0.5f ? 4.0f * t * (1.0f - 2.0f * t) * 60.0f : 0.0f;  // up and down by the landing
      // The height drops to 0.85 on landing and grows back to 1 at t = 1, so the stomp ends in the
      // normal stance.
      const float squash = t >= 0.5f ? 1.0f - 0.15f * (1.0f - (t - 0.5f) * 2.0f) : 1.0f;
      // At landing the figure sinks by 15 units and widens to 1.15 while its height is 0.85, which
      // reads as weight pressing down.
      return Pose{{0.0f, hop - (1.0f - squash) * 100.0f}, {2.0f - squash, squash}};
    }
    if (state == "giant_fall-idle") return Pose{{0.0f, -70.0f}, {1.25f, 0.4f}};
    // Every other state breathes. 6.2832 is a full turn, so the height swings between 0.97 and
    // 1.03 and meets itself again at t = 1.
    const float breathe = 1.0f + 0.03f * std::sin(t * 6.2832f);
    return Pose{{}, {1.0f, breathe}};
  };
  return giant;
}

void AddBoss(GameObject& tile, int levelNo, Vec2 at, bool flagOnLeft, const Tunables::MapSettings& giants) {
  GameObject& o = tile.world().CreateObject("Level" + std::to_string(levelNo) + "Button", &tile);
  o.tag = "Boss level button";
  RectTransform::Of(o).Place({0.5f, 0.5f}, {330, 300}, at);
  auto& boss = o.AddComponent<BossLevelButton>();
  Ref<BossLevelButton> ref = &boss;
  AddPressable(o, [ref] {
    if (ref) ref->SelectLevel();
  });
  boss.levelNo = levelNo;
  boss.flagOnLeft = flagOnLeft;
  boss.noOfHits = giants.stompsPerRound;
  boss.hitIntervalLowerBound = giants.stompIntervalLowerBound;
  boss.hitIntervalUpperBound = giants.stompIntervalUpperBound;
  GameObject& platform = UiKit::AddPicture(o, "Platform", MenuArt::Platform(), {240, 66}, {0, -70}).gameObject();
  boss.PlatformContainer = &platform;
  boss.characters.emplace_back(&AddGiant(o));
  boss.LevelFlagLeft = &AddBossFlag(o, true);
  boss.LevelFlagRight = &AddBossFlag(o, false);
  boss.CompleteFlagLeft = MenuArt::Flag(true, true);
  boss.CompleteFlagRight = MenuArt::Flag(true, false);
  boss.IncompleteFlagLeft = MenuArt::Flag(false, true);
  boss.IncompleteFlagRight = MenuArt::Flag(false, false);
}
}  // namespace

void LevelMapView::Build(GameObject& view, MenuUIController& menu, const std::vector<bool>& bossLevels,
                         const Tunables::MapSettings& giants) {
  World& world = view.world();
  const int levels = static_cast<int>(bossLevels.size());
  // Rounds the level count up to whole tiles and adds the summit: 7 levels give 1 + 9 / 3 = 4
  // tiles, and no levels leave the summit alone.
  const int tiles = 1 + (levels + kLevelsPerTile - 1) / kLevelsPerTile;

  // The viewport fills the view between the stat bar and the dock.
  GameObject& scrollObj = world.CreateObject("MapScroll", &view);
  auto& viewport = RectTransform::Of(scrollObj);
  viewport.anchorMin = {0.5f, 0.0f};
  viewport.anchorMax = {0.5f, 1.0f};
  // With the anchors stretched vertically, the negative height takes 370 units off the parent's.
  // The offset of 15 below then shifts the viewport up, leaving 200 free at the bottom and 170 at
  // the top.
  viewport.sizeDelta = {kTileWidth, -(kTopInset + kBottomInset)};
  viewport.anchoredPosition = {0.0f, (kBottomInset - kTopInset) * 0.5f};
  scrollObj.AddComponent<Image>().color = Color{0.2f, 0.35f, 0.18f, 1};
  scrollObj.AddComponent<Mask>();
  auto& scroll = scrollObj.AddComponent<ScrollView>();

  GameObject& content = world.CreateObject("MapTiles", &scrollObj);
  RectTransform::Of(content).Place({0.5f, 1.0f}, {kTileWidth, kTileHeight * static_cast<float>(tiles)}, {0, 0});
  scroll.content = content.GetComponent<RectTransform>();
  for (int t = 0; t < tiles; ++t) {
    GameObject& tile = world.CreateObject("Tile " + std::to_string(t), &content);
    RectTransform::Of(tile).Place({0.5f, 1.0f}, {kTileWidth, kTileHeight}, {0, -kTileHeight * static_cast<float>(t)});
    Image& ground = UiKit::AddBackdrop(tile, "Ground", Color::White());
    // Parity is counted from the bottom tile, as for the mirrored slots below, so the road drawn
    // on the ground and the buttons switch sides together.
    ground.sprite = t == 0 ? MenuArt::MapSummit() : MenuArt::MapTile((tiles - 1 - t) % 2 == 1);
  }
  for (int i = 0; i < levels; ++i) {
    // Levels fill tiles from the bottom up. With 7 levels on 4 tiles, indices 0 to 2 go to tile 3
    // and index 6 goes to tile 1; tile 0 gets no button.
    const int tileIndex = tiles - 1 - i / kLevelsPerTile;
    const bool mirrored = (tiles - 1 - tileIndex) % 2 == 1;  // counted from the bottom: level 1 always starts left
    Vec2 at = kSlots[i % kLevelsPerTile];
    if (mirrored) at.x = -at.x;
    // Works because the tiles are the container's children, created in index order. Another child
    // added before them would shift every button.
    GameObject& tile = *content.GetChild(tileIndex);
    if (bossLevels[static_cast<std::size_t>(i)]) {
      // A boss right of the centre line is told to use its left flag, the one towards the middle
      // of the map. Buttons carry 1-based numbers, hence i + 1.
      AddBoss(tile, i + 1, at, at.x > 0.0f, giants);
    } else {
      AddRegular(tile, i + 1, at);
    }
  }
  menu.MapContainerScroll = &scroll;
  menu.MapTilesContainer = &content;
  menu.mapTilesRowSize = kTileHeight;
}

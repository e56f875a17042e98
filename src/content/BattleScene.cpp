#include "content/BattleScene.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "content/BattleArt.h"
#include "content/BattleFeedback.h"
#include "content/SendForecastView.h"
#include "content/SideColours.h"
#include "content/SideTint.h"
#include "content/ContainerShake.h"
#include "content/BattleContent.h"
#include "content/BattleTemplates.h"
#include "content/CountdownView.h"
#include "content/HudLayout.h"
#include "content/HudWidthFit.h"
#include "services/ButtonAudio.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameSpeed.h"
#include "gameplay/GameplayUIController.h"
#include "gameplay/HalfDeployController.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

Text& AddLabel(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place(anchor, size, position);
  auto& text = o.AddComponent<Text>();
  text.fontSize = fontSize;
  text.bold = true;
  text.raycastTarget = false;
  return text;
}

Image& AddImage(GameObject& parent, const char* name, Color color) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  auto& image = o.AddComponent<Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

void BuildArrow(World& world, GameplayManager& gm) {
  GameObject& arrow = world.CreateObject("TowerArrow");
  auto& head = arrow.AddComponent<SpriteRenderer>();
  head.sprite = BattleArt::Get("drag_head");
  head.sortingOrder = 5000;
  GameObject& shaft = world.CreateObject("TowerArrowShaft", &arrow);
  shaft.transform.localPosition = {0.0f, -0.5f, 0.0f};
  auto& shaftSprite = shaft.AddComponent<SpriteRenderer>();
  shaftSprite.sprite = BattleArt::Get("drag_shaft");
  shaftSprite.sortingOrder = 4999;
  // The shaft hangs below the head and its length follows its Y scale: one world unit at scale 1.
  arrow.SetActive(false);
  gm.TowerArrow = &arrow;
  gm.TowerArrowShaft = &shaft;
}

// A HUD control: a plain face with a caption, its click bound to `onClick`.
Text& AddControl(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, const char* caption,
                 std::function<void()> onClick, Vec2 size = HudLayout::kControlSize) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  RectTransform::Of(o).Place(anchor, size, position);
  auto& face = o.AddComponent<Image>();
  face.color = Color{0.16f, 0.2f, 0.3f, 1.0f};  // opaque: the field (an archer's range ring) never shows through
  o.AddComponent<Button>().onClick.Subscribe(std::move(onClick));
  o.AddComponent<ButtonAudio>();
  Text& label = AddLabel(o, "Caption", {0.5f, 0.5f}, size - Vec2{10, 10}, {0, 0}, 38);
  label.text = caption;
  label.color = Color::White();
  return label;
}

void BuildCountdown(World& world, GameObject& hud, GameplayManager& gm) {
  GameObject& obj = world.CreateObject("Countdown", &hud);
  RectTransform::Of(obj).Stretch();
  auto& animator = obj.AddComponent<Animator>();
  auto& countdown = obj.AddComponent<Countdown>();
  CountdownView::DefineAnimation(animator, countdown);
  auto& view = obj.AddComponent<CountdownView>();
  view.label = &AddLabel(obj, "Number", {0.5f, 0.58f}, {900, 400}, {0, 0}, 260.0f);
  view.animator = &animator;
  obj.SetActive(false);
  gm.CountdownObj = &obj;
}

// The bar across the top of the battle: a back and a fill drawn from the left up to its fillAmount.
struct Bar {
  GameObject& bar;
  Image& fill;
};
Bar AddBar(GameObject& hud, const char* name, Color back, Color fill) {
  GameObject& bar = hud.world().CreateObject(name, &hud);
  RectTransform::Of(bar).Place({0.5f, 1.0f}, HudLayout::kBarSize, {0, -HudLayout::kBarFromTop});
  bar.AddComponent<HudWidthFit>().widthFor = HudLayout::BarWidth;
  RectTransform::Of(AddImage(bar, "Back", back).gameObject()).Stretch();
  Image& filled = AddImage(bar, "Fill", fill);
  RectTransform::Of(filled.gameObject()).Stretch();
  filled.type = Image::Type::Filled;
  filled.fillMethod = Image::FillMethod::Horizontal;
  return {bar, filled};
}

void BuildHud(World& world, GameplayManager& gm) {
  GameObject& hud = world.CreateObject("HUD");
  auto& canvas = hud.AddComponent<UICanvas>();
  canvas.referenceResolution = HudLayout::kReference;
  canvas.matchWidthOrHeight = HudLayout::kMatchWidthOrHeight;
  canvas.sortingOrder = 10;
  auto& ui = hud.AddComponent<GameplayUIController>();

  // Along the top edge: the balance bar, or the boss's health in its place.
  auto [bar, fill] = AddBar(hud, "UnitBar", Color{0.85f, 0.2f, 0.18f, 1}, Color{0.2f, 0.45f, 0.9f, 1});
  // Its halves in the sides' colours, the enemy's behind and the player's filling from the left.
  auto tint = [](Image& image, const char* side) {
    auto& t = image.gameObject().AddComponent<SideTint>();
    t.side = side;
    t.tone = SideTint::Tone::Art;
  };
  tint(*bar.GetChild(0)->GetComponent<Image>(), "enemy");
  tint(fill, "friendly");
  fill.fillAmount = 0.5f;
  ui.UnitBar = &bar;
  ui.UnitBarFill = &fill;
  ui.friendCounter = &AddLabel(bar, "Friends", {0.0f, 0.5f}, {160, 46}, {90, 0}, 34);
  ui.enemyCounter = &AddLabel(bar, "Enemies", {1.0f, 0.5f}, {160, 46}, {-90, 0}, 34);
  // Along the bottom edge, below the player's towers: the caption between the two controls.
  const float controlsY = HudLayout::kControlsFromBottom;
  const float captionY = controlsY + (HudLayout::kControlSize.y - HudLayout::kCaptionSize.y) / 2;
  ui.LevelCounter = &AddLabel(hud, "LevelCounter", {0.5f, 0.0f}, HudLayout::kCaptionSize, {0, captionY}, 44);
  ui.LevelCounter->shrinkToFit = true;
  ui.LevelCounter->gameObject().AddComponent<HudWidthFit>().widthFor = HudLayout::CaptionWidth;
  Ref<GameplayUIController> hudRef(&ui);
  AddControl(hud, "PauseButton", {0.0f, 0.0f}, {HudLayout::kControlsFromSide, controlsY}, "Pause", [hudRef] {
    if (hudRef) hudRef->PauseButtonClicked();
  });
  AddControl(hud, "SettingsButton", {1.0f, 0.0f}, {-HudLayout::kControlsFromSide, controlsY}, "Settings", [hudRef] {
    if (hudRef) hudRef->OpenSettings();
  });
  // The speed switch sits in the top band, right of the balance bar.
  auto speedLabel = std::make_shared<Ref<Text>>();
  Text& speed = AddControl(hud, "SpeedButton", {1.0f, 1.0f}, {-HudLayout::kSpeedFromRight, -HudLayout::kSpeedFromTop}, "", [speedLabel] {
    GameSpeed::Toggle();
    if (*speedLabel) (*speedLabel)->text = GameSpeed::Label();
  }, HudLayout::kSpeedSize);
  speed.text = GameSpeed::Label();
  *speedLabel = &speed;

  // On boss levels the bosses' remaining health takes the balance bar's place, in the troll's red.
  auto [bossHealth, bossFill] = AddBar(hud, "BossHealth", Color{0.12f, 0.08f, 0.08f, 0.85f}, Color{0.8f, 0.18f, 0.14f, 1});
  ui.BossHealthFill = &bossFill;
  AddLabel(bossHealth, "Name", {0.0f, 0.5f}, {220, 46}, {120, 0}, 32).text = "Troll";
  ui.BossHealthCounter = &AddLabel(bossHealth, "Health", {1.0f, 0.5f}, {160, 46}, {-90, 0}, 34);
  // One caption for both kinds of level, so a boss level never shows the last regular level's.
  ui.BossLevelCounter = ui.LevelCounter;
  bossHealth.SetActive(false);
  ui.BossHealth = &bossHealth;

  BuildCountdown(world, hud, gm);
}

}  // namespace

void BattleScene::Build(World& world, const BattleContent& content) {
  GameObject& managerObj = world.CreateObject("GameplayManager");
  auto& gm = managerObj.AddComponent<GameplayManager>();
  managerObj.AddComponent<HalfDeployController>().unmovedDistance = content.tunables.pointer.unmovedDistance;

  GameObject& levelContainer = world.CreateObject("LevelContainer");
  GameObject& unitContainer = world.CreateObject("UnitContainer");
  for (GameObject* container : {&levelContainer, &unitContainer}) {
    auto& animator = container->AddComponent<Animator>();
    ContainerShake::DefineAnimation(animator);
    container->AddComponent<ContainerShake>().animator = &animator;
  }
  gm.LevelContainer = &levelContainer;
  gm.UnitContainer = &unitContainer;

  std::size_t levelCount = 0;
  for (const ENUM_Device_Type device : {ENUM_Device_Type::Phone, ENUM_Device_Type::Tablet}) {
    const auto& levels = content.Levels(device);
    auto& regular = device == ENUM_Device_Type::Phone ? gm.levelsPhone : gm.levelsTablet;
    auto& tutorials = device == ENUM_Device_Type::Phone ? gm.tutorialLevelsPhone : gm.tutorialLevelsTablet;
    for (std::size_t i = 0; i < levels.regular.size(); ++i)
      regular.push_back(BattleContent::LevelTemplate(device, static_cast<int>(i)));
    for (std::size_t i = 0; i < levels.tutorial.size(); ++i)
      tutorials.push_back(BattleContent::TutorialTemplate(device, static_cast<int>(i)));
    levelCount = std::max(levelCount, levels.regular.size());
  }

  // One ground per level number: a battle shows the one of its level, a tutorial the first.
  GameObject& decorations = world.CreateObject("Decorations");
  for (std::size_t i = 0; i < std::max<std::size_t>(levelCount, 1); ++i) {
    GameObject& ground = world.CreateObject("Ground " + std::to_string(i + 1), &decorations);
    auto& sr = ground.AddComponent<SpriteRenderer>();
    sr.sprite = BattleArt::Get("ground_" + std::to_string(static_cast<int>(i) % BattleArt::kGroundLooks));
    sr.sortingOrder = -30000;
    ground.transform.localScale = {16.0f, 24.0f, 1.0f};
    ground.SetActive(false);
    gm.levelDecorations.emplace_back(&ground);
  }

  const Tunables& t = content.tunables;
  gm.costs = t.battle.costs;
  gm.towerDistToScale1 = t.battle.towerDistToScale1;
  gm.FriendTwr = BattleTemplates::kFriendTower;
  gm.EnemyTwr = BattleTemplates::kEnemyTower;
  gm.TowerRubble = BattleTemplates::kRubble;
  gm.FriendUnit = BattleTemplates::kFriendUnit;
  gm.EnemyUnit = BattleTemplates::kEnemyUnit;

  // Only towers and bosses take the pointer: soldiers walking over a tower and the archers' range
  // circles around it would otherwise swallow the presses meant for the tower.
  world.pointer().layerMask = 1 << BattleTemplates::Layer("Tower") | 1 << BattleTemplates::Layer("Boss");

  // The sides' colours as the player chose them, before the battle's towers and soldiers are made.
  SideColours::LoadSetting();
  SideColours::Repaint(world);
  BuildArrow(world, gm);
  SendForecastView::Build(world, t);
  BattleFeedback::Build(world);
  BuildHud(world, gm);
}

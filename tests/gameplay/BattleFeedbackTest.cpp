#include <gtest/gtest.h>

#include <cmath>

#include "content/BattleArt.h"
#include "content/BattleFeedback.h"
#include "content/SendForecastView.h"
#include "content/SideColours.h"
#include "content/UpgradeWheelButtonLook.h"
#include "gameplay/GameSpeed.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/InputBattleFixture.h"
#include "gameplay/Tower.h"
#include "menu_ui/UIManager.h"
#include "platform/input/Haptics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Side = LevelFile::Side;

class BattleFeedbackTest : public InputBattleFixture {
 protected:
  BattleFeedback& feedback() const { return *world->FindObjectOfType<BattleFeedback>(); }
  std::vector<const SpriteRenderer*> Shown(const char* name) const {
    std::vector<const SpriteRenderer*> shown;
    for (const GameObject* child : feedback().gameObject().children())
      if (child->name == name && child->activeSelf() && !child->isDestroyPending())
        shown.push_back(child->GetComponent<SpriteRenderer>());
    return shown;
  }
  GameObject* TowerObjectAt(Vec3 at, const char* tag) const {
    for (GameObject* o : world->FindGameObjectsWithTag(tag))
      if (std::hypot(o->transform.position().x - at.x, o->transform.position().y - at.y) < 0.01f) return o;
    return nullptr;
  }
};

// A stream is a line of beads from the source to its target while it runs, in the source's colour;
// a tower that changes hands bursts once in the new side's colour; a stream into a tower of one's own
// side changes no hands and bursts nothing.
TEST_F(BattleFeedbackTest, StreamsShowTheirLineAndOnlyACaptureBursts) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 20), Entry(Side::Neutral, 0.0f, 0.0f, 2), Entry(Side::Friendly, 2.0f, -4.0f, 0),
        Entry(Side::Enemy, 0.0f, 4.6f, 5)});
  EXPECT_EQ(feedback().StreamDotCount(), 0);
  Tower& source = TowerAt(0);
  const Vec3 from = source.transform().position(), neutral = TowerAt(1).transform().position();
  const Vec3 own = TowerAt(2).transform().position();
  source.DeployAllUnits(TowerAt(1).gameObject());
  Frames(3);
  const auto dots = Shown("StreamDot");
  ASSERT_GE(dots.size(), 5u) << "a four-unit stream shows a line of beads";
  EXPECT_EQ(static_cast<int>(dots.size()), feedback().StreamDotCount());
  for (const SpriteRenderer* dot : dots) {
    const Vec3 p = dot->transform().position();
    EXPECT_NEAR(p.x, from.x, 1e-4f);
    EXPECT_TRUE(p.y > from.y && p.y < neutral.y) << "a bead at y " << p.y << " is off the segment between the towers";
    const Color friendly = BattleArt::SideColor("friendly");
    EXPECT_FLOAT_EQ(dot->color.b, friendly.b);
  }
  const float firstBead = dots.front()->transform().position().y;
  Frames(3);
  EXPECT_NE(Shown("StreamDot").front()->transform().position().y, firstBead) << "the line does not move";

  ASSERT_TRUE(RunUntil([&] { return TowerObjectAt(neutral, "Friendly tower") != nullptr; }, 15.0f));
  EXPECT_EQ(feedback().BurstCount(), 1);
  Frames(2);
  const auto flash = Shown("CaptureSweep");
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_NEAR(flash[0]->transform().position().y, neutral.y, 1e-4f);
  EXPECT_FLOAT_EQ(flash[0]->color.b, BattleArt::SideColor("friendly").b);
  Seconds(BattleFeedback::kBurstSeconds + 0.1f);
  EXPECT_EQ(feedback().BurstCount(), 0);
  Frames(1);
  EXPECT_TRUE(Shown("CaptureFlash").empty() && Shown("CaptureRing").empty() && Shown("CaptureSweep").empty());

  // Reinforcing a tower of one's own: a stream line, no burst.
  source.StopDeployingUnits();
  Seconds(3.0f);  // a few new soldiers
  GameObject* ownTower = TowerObjectAt(own, "Friendly tower");
  ASSERT_NE(ownTower, nullptr);
  source.DeployAllUnits(*ownTower);
  bool burst = false, line = false;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    burst = burst || feedback().BurstCount() > 0;
    line = line || feedback().StreamDotCount() > 0;
  }
  EXPECT_TRUE(line);
  EXPECT_FALSE(burst);
  source.StopDeployingUnits();
  Frames(2);
  EXPECT_EQ(feedback().StreamDotCount(), 0) << "a stopped stream leaves its line behind";
}

// A device with a motor buzzes once as an attack on the player's tower begins, not on every soldier or
// frame of it (the pacing between attacks has its own test); with the effects off it stays still.
struct RecordingHaptics : Haptics {
  int buzzes = 0;
  void Vibrate(int) override { ++buzzes; }
};

class AttackBuzzTest : public BattleFeedbackTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AttackBuzzTest, AnAttackOnThePlayersTowerIsFeltOnceUnlessTheEffectsAreOff) {
  const bool effects = GetParam();
  RecordingHaptics motor;
  Haptics::SetCurrent(&motor);
  BattleFeedback::enabled = effects;
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 10), Entry(Side::Enemy, 0.0f, 1.0f, 8)});
  BattleFeedback::enabled = effects;
  Seconds(0.5f);
  TowerAt(1).DeployAllUnits(TowerAt(0).gameObject());
  Seconds(10.0f);  // the whole stream comes and is beaten off
  BattleFeedback::enabled = true;
  Haptics::SetCurrent(nullptr);
  EXPECT_EQ(motor.buzzes, effects ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(EffectsOnAndOff, AttackBuzzTest, ::testing::Bool());

// The player's tower pulses while enemy soldiers close on it, and stops once none is near.
TEST_F(BattleFeedbackTest, APlayersTowerUnderAttackPulsesUntilTheAttackIsOver) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 10), Entry(Side::Enemy, 0.0f, 1.0f, 4)});
  Seconds(0.5f);
  EXPECT_EQ(feedback().PulseCount(), 0);
  TowerAt(1).DeployAllUnits(TowerAt(0).gameObject());
  ASSERT_TRUE(RunUntil([&] { return feedback().PulseCount() == 1; }, 8.0f));
  const auto pulse = Shown("ThreatPulse");
  ASSERT_EQ(pulse.size(), 1u);
  EXPECT_NEAR(pulse[0]->transform().position().y, TowerAt(0).transform().position().y, 1e-4f);
  EXPECT_TRUE(RunUntil([&] { return FieldUnits(false) == 0; }, 15.0f));
  Frames(2);
  EXPECT_EQ(feedback().PulseCount(), 0);
  EXPECT_TRUE(Shown("ThreatPulse").empty());
}

// The field dims under a pause sign while the player has paused with the settings open; not under the
// countdown's or a tutorial's own pause, and not once the battle is over.
TEST_F(BattleFeedbackTest, ThePausedFieldIsDimmedOnlyWhileThePlayerPaused) {
  GameObject& ui = world->CreateObject("UI");
  auto& manager = ui.AddComponent<UIManager>();
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 2), Entry(Side::Enemy, 0.0f, 4.0f, 2)});
  struct Case {
    const char* what;
    bool paused, settingsOpen, gameOver, shown;
  };
  const Case cases[] = {
      {"running", false, false, false, false},
      {"settings open in a running battle", false, true, false, false},
      {"paused by the script", true, false, false, false},
      {"paused by the player", true, true, false, true},
      {"over", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm().paused = c.paused;
    manager.settingsOpen = c.settingsOpen;
    GameplayManager::gameOver = c.gameOver;
    Frames(1);
    EXPECT_EQ(feedback().PauseOverlay->activeSelf(), c.shown);
  }
  GameplayManager::gameOver = false;
}

// A wheel button whose price is more than the garrison is greyed with its price in red, and a tap on
// it shakes it and brings it back to its place.
TEST_F(BattleFeedbackTest, AnUnaffordableWheelButtonIsGreyWithARedPriceAndShakesOnATap) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 1), Entry(Side::Enemy, 0.0f, 4.6f, 20)});
  gm().BarracsLevel = 1;
  Tower& tower = TowerAt(0);
  tower.StopGeneratingUnits();
  tower.OpenUpgradeWheel();
  Seconds(0.4f);
  GameObject& button = *tower.TowerUpgradeButton;
  auto& look = *button.GetComponent<UpgradeWheelButtonLook>();
  ASSERT_LT(tower.unitCount, gm().costs.tw1Cost);
  EXPECT_TRUE(look.Unaffordable());
  EXPECT_EQ(look.face->color.r, UpgradeWheelButtonLook::kGrey.r);
  EXPECT_EQ(tower.towerCost->color.r, UpgradeWheelButtonLook::kPriceShort.r);
  EXPECT_EQ(tower.towerCost->color.g, UpgradeWheelButtonLook::kPriceShort.g);

  const Vec2 rest = RectTransform::Of(button).anchoredPosition;
  tower.UpgradeTower(false);
  float widest = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    widest = std::max(widest, std::abs(RectTransform::Of(button).anchoredPosition.x - rest.x));
  }
  EXPECT_GT(widest, 3.0f) << "the refused button did not shake";
  Seconds(0.5f);
  EXPECT_EQ(RectTransform::Of(button).anchoredPosition.x, rest.x) << "the shake left the button out of place";
  EXPECT_EQ(tower.towerLevel, 0);

  tower.unitCount = gm().costs.tw1Cost;
  Frames(1);
  EXPECT_FALSE(look.Unaffordable());
  EXPECT_EQ(tower.towerCost->color.g, 1.0f);
  EXPECT_NE(look.face->color.r, UpgradeWheelButtonLook::kGrey.r);
}

// Double speed plays two frames a shown frame only while a battle runs.
TEST_F(BattleFeedbackTest, DoubleSpeedHurriesOnlyARunningBattle) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 2), Entry(Side::Enemy, 0.0f, 4.0f, 2)});
  struct Case {
    const char* what;
    int setting;
    bool paused, gameOver;
    int frames;
  };
  const Case cases[] = {
      {"normal speed", 1, false, false, 1}, {"double speed", 2, false, false, 2},
      {"paused", 2, true, false, 1},        {"over", 2, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSpeed::framesPerShownFrame = c.setting;
    gm().paused = c.paused;
    GameplayManager::gameOver = c.gameOver;
    EXPECT_EQ(GameSpeed::FramesNow(), c.frames);
  }
  GameplayManager::gameOver = false;
  gm().paused = false;
  GameSpeed::Toggle();
  EXPECT_EQ(GameSpeed::Label(), "1x");
  GameSpeed::Toggle();
  EXPECT_EQ(GameSpeed::Label(), "2x");
  GameSpeed::framesPerShownFrame = 1;
}

}  // namespace

namespace {

// The settings' effects switch: off, a running stream shows no line and a capture no burst; the choice
// is kept in the preferences and read back on the next battle.
TEST_F(BattleFeedbackTest, TheEffectsSwitchTurnsTheFeedbackOffAndIsKept) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 20), Entry(Side::Neutral, 0.0f, 0.0f, 1), Entry(Side::Enemy, 0.0f, 4.6f, 5)});
  BattleFeedback::SetEnabled(false);
  EXPECT_EQ(Preferences::GetInt(BattleFeedback::kPreference, 1), 0);
  EXPECT_EQ(BattleFeedback::SwitchCaption(), "Effects: off");
  const Vec3 neutral = TowerAt(1).transform().position();
  TowerAt(0).DeployAllUnits(TowerAt(1).gameObject());
  bool shown = false;
  for (int i = 0; i < 300 && !TowerObjectAt(neutral, "Friendly tower"); ++i) {
    Frames(1);
    shown = shown || feedback().StreamDotCount() > 0 || feedback().BurstCount() > 0;
  }
  ASSERT_NE(TowerObjectAt(neutral, "Friendly tower"), nullptr);
  EXPECT_FALSE(shown);
  BattleFeedback::enabled = true;
  EXPECT_FALSE(BattleFeedback::LoadSetting()) << "the switch was not read back from the preferences";
  BattleFeedback::SetEnabled(true);
  EXPECT_TRUE(BattleFeedback::LoadSetting());
}

// While a drag is over a tower the plate says what the release would do, in the form "N → D" and a
// tick or a cross; it is gone over empty ground, after the release, and with the effects switched off.
TEST_F(BattleFeedbackTest, TheSendForecastFollowsTheDrag) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 20), Entry(Side::Neutral, -1.5f, 0.0f, 3), Entry(Side::Enemy, 1.5f, 0.0f, 30),
        Entry(Side::Friendly, 2.0f, -4.0f, 4)});
  const SendForecastView& view = *world->FindObjectOfType<SendForecastView>();
  auto shown = [&] { return view.plate->gameObject().activeInHierarchy(); };
  const Vec2 from = ScreenOf(TowerAt(0));
  MouseDown(from);
  EXPECT_FALSE(shown()) << "a press alone forecasts nothing";
  MouseMove(from + Vec2{0, -120});  // off the tower onto empty ground: the drag is on
  ASSERT_TRUE(gm().arrowActive);
  EXPECT_FALSE(shown()) << "over empty ground there is nothing to forecast";

  struct Case {
    int tower;
    const char* mark;
  };
  for (const Case c : {Case{1, "\u2713"}, Case{2, "\u2717"}, Case{3, ""}}) {
    MouseMove(ScreenOf(TowerAt(c.tower)));
    ASSERT_TRUE(shown()) << "over tower " << c.tower;
    const auto forecast = SendForecast::Of(TowerAt(0), TowerAt(c.tower), view.pace);
    ASSERT_TRUE(forecast);
    EXPECT_EQ(view.numbers->text, SendForecastView::Numbers(*forecast));
    EXPECT_EQ(view.mark->text, c.mark) << "over tower " << c.tower;
    // Beside the tower, clear of its walls, on the screen.
    const Vec2 tower = RectTransform::ScreenToCanvas(ScreenOf(TowerAt(c.tower)), view.plate->scaleFactor());
    const Vec2 at = view.plate->anchoredPosition;
    EXPECT_GT(std::abs(at.x - tower.x), 200.0f) << "over tower " << c.tower;
    EXPECT_NEAR(at.y, tower.y, 60.0f);
    EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << at.x << ", " << at.y;
  }
  EXPECT_EQ(view.numbers->text, "+20") << "onto a tower of one's own the soldiers join it";
  MouseMove(ScreenOf(TowerAt(1)));
  EXPECT_EQ(view.numbers->text.substr(0, 2), "20") << view.numbers->text;
  EXPECT_NE(view.numbers->text.find(" \u2192 "), std::string::npos);

  BattleFeedback::enabled = false;
  Frames(1);
  EXPECT_FALSE(shown()) << "the effects switch turns the forecast off too";
  BattleFeedback::enabled = true;
  Frames(1);
  EXPECT_TRUE(shown());
  MouseUp(ScreenOf(TowerAt(1)));
  EXPECT_FALSE(shown()) << "the release ends the forecast";
  EXPECT_TRUE(TowerAt(0).deployingUnits);
}

// The colour switch is kept in the preferences, and switching it repaints what the field already shows:
// a tower standing there shows the new painting of its body, and new soldiers come in the new colours.
TEST_F(BattleFeedbackTest, TheColourSwitchIsKeptAndRepaintsWhatTheFieldShows) {
  Play({Entry(Side::Friendly, 0.0f, -4.0f, 20), Entry(Side::Enemy, 0.0f, 4.6f, 5)});
  EXPECT_FALSE(SideColours::colourBlind) << "the usual colours until the player asks";
  auto body = [&] { return TowerAt(1).gameObject().GetChild(0)->GetComponent<SpriteRenderer>()->sprite; };
  const auto before = body();
  ASSERT_TRUE(before);
  const Color enemyBefore = BattleArt::SideColor("enemy");

  SideColours::SetColourBlind(true);
  SideColours::Repaint(*world);
  EXPECT_EQ(Preferences::GetInt(SideColours::kPreference, 0), 1);
  EXPECT_EQ(SideColours::SwitchCaption(), "Colour-blind: on");
  ASSERT_NE(body(), before) << "the tower still shows its old painting";
  EXPECT_EQ(body(), Sprite::Find(before->name()));
  EXPECT_NE(BattleArt::SideColor("enemy").g, enemyBefore.g);
  SideColours::colourBlind = false;
  EXPECT_TRUE(SideColours::LoadSetting()) << "the switch was not read back from the preferences";

  SideColours::SetColourBlind(false);
  SideColours::Repaint(*world);
  EXPECT_EQ(SideColours::SwitchCaption(), "Colour-blind: off");
  EXPECT_NE(body(), before) << "switching back paints the usual colours afresh";
  EXPECT_FLOAT_EQ(BattleArt::SideColor("enemy").g, enemyBefore.g);
}

}  // namespace


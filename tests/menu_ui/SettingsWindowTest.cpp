/*
 * Runs the settings window as a player would use it, over real profile loading and saving in a
 * temporary folder. SetUp points the global folder and browser at test doubles, builds the world
 * and steps it until a local profile exists; TearDown undoes this in the opposite order. The tests
 * then click, type or call the manager, step a counted number of frames and compare the window,
 * the battle's pause, the static sign-in state and the saved file. Time passes only through
 * Frames, so the frame counts decide whether an animation or a wait is over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/SettingsWindowView.h"
#include "gameplay/Countdown.h"
#include "gameplay/GameplayManager.h"
#include "menu_ui/SignInPanel.h"
#include "menu_ui/UIManager.h"
#include "persistence/AwsConnection.h"
#include "persistence/FacebookConnection.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/TempFolder.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/RecordingBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr int kClosingFrames = 10;  // 0.33 s of the closing animation, at 30 frames a second
// 0.18 s is 5.4 frames, so six cover it and the seventh is a margin.
constexpr int kOpeningFrames = 7;   // the window pops open in 0.18 s

// The base scene's overlay with the settings window, the profile managers on a first start (a fresh
// data folder) and a cloud connection that has no bucket, so nothing leaves the machine.
class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
    // The folder and the browser are set before the world exists, so that the profile made during
    // the first frames is written to the temporary folder.
    DataFolder::SetPath(folder.path());
    Browser::SetCurrent(&browser);
    Screen::SetSize(540, 960);
    world = std::make_unique<World>();
    GameObject& saving = world->CreateObject("Saving");
    loader = &saving.AddComponent<XmlLoader>();
    saving.AddComponent<XmlSaver>();
    aws = &saving.AddComponent<AwsConnection>();
    aws->Configure(CloudSettings{});
    auto& social = saving.AddComponent<FacebookConnection>();
    social.FacebookPageLink = "https://social.example.org/towerhold";
    social.InstagramPageLink = "https://photos.example.org/towerhold";

    GameObject& ui = world->CreateObject("UI");
    ui.AddComponent<UICanvas>().referenceResolution = {1080.0f, 1920.0f};
    manager = &ui.AddComponent<UIManager>();
    SettingsWindowView::Build(ui, *manager, social);
    // Relies on the order in which Build adds children: the sign-in panel has to be the second
    // one, index 1.
    panel = manager->SettingsContainer->GetChild(1)->GetComponent<SignInPanel>();
    Frames(3);  // the local profile is made and chosen
  }
  void TearDown() override {
    // The world goes first, while the folder and browser its components may use are still set. The
    // browser is a member of this fixture, so the global must let go of it before the fixture
    // dies.
    world.reset();
    Browser::SetCurrent(nullptr);
    DataFolder::SetPath({});
    Log::SetEcho(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  // A press and release on the middle of an element, as the player's finger would make them.
  void Click(const GameObject& element) {
    const Vec2 at = element.GetComponent<RectTransform>()->ScreenRect().center();
    // Down and up each get a step of their own, so the world sees both states; one click therefore
    // takes two frames.
    world->pointer().SetMouse(at, true, false, true);
    Frames(1);
    world->pointer().SetMouse(at, false, false, true);
    Frames(1);
  }
  // Opens the window and lets it finish popping open.
  void Open() {
    manager->OpenSettings();
    Frames(kOpeningFrames);
  }
  std::string Status() const { return panel->statusLabel->text; }
  // Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
  // empty string.
  static std::string LocalFileBytes() {
    std::ifstream in(DataFolder::Path() / LocalSave::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempFolder folder;
  RecordingBrowser browser;
  // Held by pointer so that SetUp and TearDown decide when it lives. The raw pointers below point
  // into it and are invalid once it is reset.
  std::unique_ptr<World> world;
  XmlLoader* loader = nullptr;
  AwsConnection* aws = nullptr;
  UIManager* manager = nullptr;
  SignInPanel* panel = nullptr;
};

TEST_F(SettingsWindowTest, OpensAndClosesAfterItsClosingTime) {
  const GameObject& container = *manager->SettingsContainer;
  EXPECT_FALSE(container.activeSelf());
  Open();
  EXPECT_TRUE(container.activeSelf());
  EXPECT_TRUE(manager->settingsOpen);
  EXPECT_TRUE(UIManager::UIOpen);

  Click(*world->Find("CloseButton"));
  // The button acts on the click's release frame. Nine frames later 0.30 s have passed and the
  // window must still count as open; the tenth makes 0.333 s, just past the 0.33 s animation.
  Frames(kClosingFrames - 1);
  EXPECT_TRUE(manager->settingsOpen);
  EXPECT_TRUE(container.activeSelf());
  Frames(1);
  EXPECT_FALSE(manager->settingsOpen);
  EXPECT_FALSE(UIManager::UIOpen);
  EXPECT_FALSE(container.activeSelf());
}

TEST_F(SettingsWindowTest, InBattleClosingResumesOnlyThePauseTheWindowMade) {
  struct Case {
    const char* name;
    bool countingDown, resetting, levelReady, pausedBefore;
    bool withPauseButton;
    bool endsWhileOpen;  // the battle is won or lost behind the open window
    // The expected value of gm.paused, first with the window open and then after its closing
    // animation.
    bool pausedWhileOpen, pausedAfterClose;
  };
  const std::vector<Case> cases = {
      {"the pause button pauses a running battle; closing resumes it", false, false, true, false, true, false, true, false},
      {"the settings button leaves a running battle running", false, false, true, false, false, false, false, false},
      {"a battle paused by the pause control stays held by it", false, false, true, true, false, false, true, true},
      {"a tutorial's pause stays when the pause button opened the window", false, false, true, true, true, false, true, true},
      {"during the countdown only the countdown stops and goes on", true, false, true, true, true, false, true, true},
      {"a level being reset stays paused", false, true, true, true, true, false, true, true},
      {"a battle that is over stays paused", false, false, false, true, true, false, true, true},
      {"a battle that ends while the window is open stays paused", false, false, true, false, true, true, true, true},
  };
  GameObject& battle = world->CreateObject("Gameplay");
  auto& gm = battle.AddComponent<GameplayManager>();
  auto& countdownAnimator = world->CreateObject("Countdown").AddComponent<Animator>();
  int unpauses = 0;
  GameplayManager::_unpause.Subscribe([&] { ++unpauses; });
  Frames(1);
  for (const Case& c : cases) {
    // The cases share one manager and several statics, so each sets everything it depends on
    // instead of inheriting it from the case before.
    Countdown::anim = &countdownAnimator;
    Countdown::countingDown = c.countingDown;
    countdownAnimator.speed = 1.0f;
    GameplayManager::gameOver = false;
    gm.resetting = c.resetting;
    gm.LevelReady = c.levelReady;
    gm.paused = c.pausedBefore;
    unpauses = 0;

    c.withPauseButton ? manager->PauseButtonClicked() : manager->OpenSettings();
    Frames(1);
    EXPECT_EQ(gm.paused, c.pausedWhileOpen) << c.name;
    // The countdown is held by setting its animator's speed to 0, separately from gm.paused, and
    // closing the window must bring it back to 1.
    EXPECT_EQ(countdownAnimator.speed, c.countingDown ? 0.0f : 1.0f) << c.name;
    // The battle ends after the window paused it, so closing has to look at the battle as it is
    // now; knowing that the window made the pause is not enough.
    if (c.endsWhileOpen) {
      GameplayManager::gameOver = true;
      gm.LevelReady = false;
    }
    manager->CloseSettings();
    Frames(kClosingFrames);
    EXPECT_FALSE(manager->settingsOpen) << c.name;
    EXPECT_EQ(gm.paused, c.pausedAfterClose) << c.name;
    // True for the first row alone, the one where the window both made the pause and may lift it.
    EXPECT_EQ(unpauses > 0, c.pausedWhileOpen && !c.pausedAfterClose) << c.name;
    EXPECT_EQ(countdownAnimator.speed, 1.0f) << c.name;
  }
}

TEST_F(SettingsWindowTest, OddEmailsShowWhyAndChangeNothing) {
  Open();
  const auto profile = XmlLoader::profile();
  const auto local = XmlLoader::localProfile;
  const auto fromCloud = XmlLoader::cloudProfile;
  const std::string file = LocalFileBytes();
  const std::string status = aws->text;
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(Status(), "Not signed in");

  // An address becomes the cloud file's name with .xml added, so a slash or a control character is
  // refused even when there is an @. The \x01 literal is split because a hex escape swallows the
  // hex digits after it, and b is one.
  struct Case {
    const char* email;
    const char* reason;
  } cases[] = {
      {"a/b@x", "cannot name a cloud copy"},
      {"..", "is not an e-mail address"},
      {"../x@example.org", "cannot name a cloud copy"},
      {"a\x01" "b@example.org", "cannot name a cloud copy"},
      {"ana@example.org\n", "cannot name a cloud copy"},
      {"", "is not an e-mail address"},
  };
  for (const Case& c : cases) {
    // Set as is: typing could not put control characters in the box.
    panel->emailField->SetText(c.email);
    Click(*world->Find("SignInButton"));
    // Searching backwards from position 0 can match only there, so this tests that the status
    // starts with the prefix.
    EXPECT_EQ(Status().rfind("Cannot sign in: ", 0), 0u) << Status();
    EXPECT_NE(Status().find(c.reason), std::string::npos) << Status();
    EXPECT_EQ(panel->refusal(), Status().substr(std::string("Cannot sign in: ").size()));
    // "empty" stands for nobody signed in, and the file name follows from it, so a refused address
    // must leave both untouched.
    EXPECT_EQ(AwsConnection::email, "empty") << c.email;
    EXPECT_EQ(AwsConnection::FileName, "empty.xml") << c.email;
    EXPECT_EQ(XmlLoader::profile(), profile) << c.email;
    EXPECT_EQ(profile->Email, "empty") << c.email;
    EXPECT_EQ(XmlLoader::localProfile, local) << c.email;
    EXPECT_EQ(XmlLoader::cloudProfile, fromCloud) << c.email;
    EXPECT_TRUE(loader->FinishedLoading()) << c.email;
    EXPECT_EQ(aws->text, status) << c.email;  // nothing was fetched
  }
  Frames(90);  // past any sign-in check's wait
  EXPECT_EQ(LocalFileBytes(), file);

  // Reopened, the window no longer shows the last refusal.
  manager->CloseSettings();
  Frames(kClosingFrames);
  Open();
  EXPECT_EQ(Status(), "Not signed in");
}

TEST_F(SettingsWindowTest, ATypedEmailSignsInOnEnterAndTheStatusFollowsTheCloudConnection) {
  Open();
  Click(*world->Find("EmailField"));
  // Typed text goes to the focused field, so the click has to have landed first.
  ASSERT_EQ(InputField::Focused(), panel->emailField.get());
  InputField::TypeText("ana+x@example.org");
  InputField::PressKey(InputField::Key::Submit);

  // No frame is stepped after Submit: the sign-in and the status text must be complete when the
  // key call returns.
  EXPECT_EQ(panel->refusal(), "");
  EXPECT_EQ(XmlLoader::profile()->Email, "ana+x@example.org");
  EXPECT_EQ(AwsConnection::email, "ana+x@example.org");
  EXPECT_EQ(AwsConnection::FileName, "ana+x@example.org.xml");
  // The sign-in check asked for the player's cloud copy; without a bucket the fetch cannot go out.
  EXPECT_EQ(Status(),
            "Signed in as ana+x@example.org\n"
            "fetching ana+x@example.org.xml from bucket \n"
            "Got Exception \n"
            "no bucket is set (S3BucketName in the cloud settings)");

  // With no cloud copy after its wait, the check keeps this device's progress under the new e-mail.
  Frames(70);
  EXPECT_TRUE(loader->FinishedLoading());
  EXPECT_EQ(XmlLoader::localProfile, XmlLoader::profile());
  EXPECT_EQ(XmlLoader::cloudProfile, XmlLoader::profile());
  // Two more frames give the saver time to write the profile before the file is read back.
  Frames(2);
  ASSERT_TRUE(LocalSave::Read().profile);
  EXPECT_EQ(LocalSave::Read().profile->Email, "ana+x@example.org");
}

TEST_F(SettingsWindowTest, LongStatusLinesAreCutAndOnlyTheFirstLinesShow) {
  Open();
  panel->emailField->SetText("ana@example.org");
  panel->SignIn();
  // The limit is 60 characters, not bytes. The first line loses 10 of its 70. The second starts
  // with a two-byte letter, so that letter and 59 y's are 60 characters in 61 bytes, and only the
  // z is cut. The fourth line is dropped.
  aws->text = std::string(70, 'x') + "\n\xC3\xA9" + std::string(59, 'y') + "z\nthird\nfourth";
  Frames(1);
  EXPECT_EQ(Status(), "Signed in as ana@example.org\n" + std::string(60, 'x') + "...\n\xC3\xA9" +
                          std::string(59, 'y') + "...\nthird");
}

TEST_F(SettingsWindowTest, SocialButtonsOpenTheirPages) {
  Open();
  Click(*world->Find("FacebookButton"));
  Click(*world->Find("InstagramButton"));
  // Comparing the whole list also checks the order and that neither click opened a page twice.
  EXPECT_EQ(browser.opened,
            (std::vector<std::string>{"https://social.example.org/towerhold", "https://photos.example.org/towerhold"}));
}

}  // namespace

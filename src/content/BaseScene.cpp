/*
 * Assembles the lasting part of the game in one pass: camera, services, UI canvas, game flow,
 * menu, start screen and windows, and finally the battle's templates and scene. Later steps use
 * objects made by earlier ones, through references or, for the menu, by name, so the order of the
 * calls carries meaning. The battle scene is only registered here and is built when its registered
 * function runs.
 */
#include "content/BaseScene.h"

#include "content/BattleContent.h"
#include "content/BattleScene.h"
#include "content/CastleWindowsView.h"
#include "content/LevelScreen.h"
#include "content/MenuTutorialView.h"
#include "content/MenuWindowsView.h"
#include "content/SettingsWindowView.h"
#include "content/SoundBank.h"
#include "services/AudioManager.h"
#include "flow/GameManager.h"
#include "services/analytics/FirebaseAnalyticsEvents.h"
#include "services/analytics/FirebaseAnalyticsSetup.h"
#include "services/analytics/FirebaseSDKInit.h"
#include "menu_ui/MenuUIController.h"
#include "menu_ui/SaveToast.h"
#include "menu_ui/UIManager.h"
#include "persistence/AwsConnection.h"
#include "persistence/FacebookConnection.h"
#include "persistence/GameResources.h"
#include "persistence/SaveDialogue.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UICanvas.h"

void BaseScene::FrameCamera(World& world, ENUM_Device_Type device) {
  // Reuses a camera already tagged as the main one, so a repeated call reframes it rather than
  // adding a second. The background colour is set only on a camera object created here, while size
  // and position are set every time.
  GameObject* cameraObj = world.FindWithTag("MainCamera");
  if (!cameraObj) {
    cameraObj = &world.CreateObject("Main Camera");
    cameraObj->tag = "MainCamera";
    cameraObj->dontDestroyOnLoad = true;
    cameraObj->AddComponent<Camera>().backgroundColor = Color{0.30f, 0.45f, 0.24f, 1.0f};
  }
  auto* camera = cameraObj->GetComponent<Camera>();
  if (!camera) camera = &cameraObj->AddComponent<Camera>();  // an object tagged as the camera, without one
  camera->orthographicSize = LevelScreen::CameraHalfHeight(device);
  cameraObj->transform.localPosition = {0.0f, LevelScreen::CameraCentreY(device), -10.0f};
}

void BaseScene::Build(World& world, ENUM_Device_Type device, const BattleContent& battle) {
  // Both statics are set before the objects below are created, so whatever those read from them is
  // already in place.
  GameManager::DEVICE_TYPE = device;
  Profile::LevelCount = battle.Levels(device).regular.size();
  FrameCamera(world, device);

  GameObject& resources = world.CreateObject("GameResources");
  resources.AddComponent<GameResources>();

  // These components share one object; the settings window below fetches the FacebookConnection
  // from it, so that one must stay on it.
  GameObject& saving = world.CreateObject("Saving");
  saving.AddComponent<XmlLoader>();
  saving.AddComponent<XmlSaver>();
  saving.AddComponent<AwsConnection>();
  saving.AddComponent<SaveDialogue>();
  saving.AddComponent<FacebookConnection>();

  GameObject& audio = world.CreateObject("AudioManager");
  SoundBank::Get().Fill(audio.AddComponent<AudioManager>());

  GameObject& analytics = world.CreateObject("Analytics");
  analytics.AddComponent<ZEK::FirebaseAnalytics::FirebaseAnalyticsEvents>();
  analytics.AddComponent<ZEK::FirebaseAnalytics::FirebaseAnalyticsSetup>();
  analytics.AddComponent<ZEK::FirebaseAnalytics::FirebaseSDKInit>();

  GameObject& ui = world.CreateObject("UI");
  auto& canvas = ui.AddComponent<UICanvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  // Above the menu canvas, which uses 20, so the windows built on this one appear over the menu.
  canvas.sortingOrder = 50;
  auto& manager = ui.AddComponent<UIManager>();
  world.CreateObject("SaveToast", &ui).AddComponent<SaveToast>();

  GameObject& flowObj = world.CreateObject("GameManager");
  auto& flow = flowObj.AddComponent<GameManager>();
  // The same count as Profile::LevelCount above; both come from the regular levels of this device
  // type and must stay equal.
  flow.NumberOfLevels = static_cast<int>(battle.Levels(device).regular.size());
  // Needs `manager` and `flow`, which it fills with references to the stat bar, the menu container
  // and the dock.
  BuildMenu(world, flow, manager, battle, device);
  BuildStartScreen(world, flow);

  // Keeps these roots, and the windows built under `ui`, when a scene is unloaded. The menu's root
  // sets the same flag for itself in BuildMenu.
  for (GameObject* root : {&resources, &saving, &audio, &analytics, &ui})
    root->dontDestroyOnLoad = true;

  SettingsWindowView::Build(ui, manager, *saving.GetComponent<FacebookConnection>());
  CastleWindowsView::Build(ui, manager);  // under the not-enough windows that its buttons open
  MenuWindowsView::BuildNotEnoughWindows(ui, manager);
  MenuWindowsView::BuildEndGameWindow(ui, manager);
  // The menu is found by name and used without a null check, so BuildMenu must have run before
  // this and must keep the name "Menu" and its MenuUIController.
  MenuTutorialView::Build(world, *world.Find("Menu")->GetComponent<MenuUIController>(), manager);
  battle.RegisterTemplates(world);
  // The function holds `world` and `battle` by reference, so both must outlive every later load of
  // the battle scene.
  SceneManager::RegisterScene(BattleScene::kName, [&world, &battle] { BattleScene::Build(world, battle); });
}

// The start screen of the base scene: the loading screen with its sword, glow, glint, loading bar and
// Play button, and the full-screen fader over everything.
#include <cmath>
#include <numbers>

#include "content/BaseScene.h"
#include "content/ClipView.h"
#include "content/LoadingScreenArt.h"
#include "content/UiKit.h"
#include "flow/DimmBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "flow/SwordGlow.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr Vec2 kReference{1080.0f, 1920.0f};
constexpr Vec2 kSwordSize{240.0f, 840.0f};
// Glow, sword and glint are all placed from this one point, so moving it keeps them together.
constexpr Vec2 kSwordPosition{0.0f, 120.0f};

// The higher sortingOrder is drawn on top, so the fader (200) covers the loading screen (100).
// With dontDestroyOnLoad set, both outlive a change of scene.
GameObject& AddCanvas(World& world, const char* name, int sortingOrder) {
  GameObject& o = world.CreateObject(name);
  auto& canvas = o.AddComponent<UICanvas>();
  canvas.referenceResolution = kReference;
  canvas.sortingOrder = sortingOrder;
  o.dontDestroyOnLoad = true;
  return o;
}


// The glow swells around the sword and dies away; it calls the loading screen back at its end.
Animator& AddGlow(GameObject& screen) {
  Image& glow = UiKit::AddPicture(screen, "SwordGlow", LoadingScreenArt::Glow(), {900, 1300}, kSwordPosition);
  GameObject& o = glow.gameObject();
  auto& animator = o.AddComponent<Animator>();
  LoadingScreenArt::DefineGlow(animator, o.AddComponent<SwordGlow>());
  auto& view = o.AddComponent<ClipView>();
  view.animator = &animator;
  view.graphic = &glow;
  view.restAlpha = 0.15f;
  // The sine is 0 at t = 0 and t = 1, so the curve starts and ends at restAlpha without a jump and
  // peaks at 0.15 + 0.85 = 1 halfway. The two 0.15s have to change together.
  view.alphaByState["Glow"] = [](float t) { return 0.15f + 0.85f * std::sin(t * std::numbers::pi_v<float>); };
  glow.color.a = view.restAlpha;
  return animator;
}

// The glint runs up the blade from the crossguard to the point.
Animator& AddGlare(GameObject& screen) {
  Image& glare = UiKit::AddPicture(screen, "SwordGlare", LoadingScreenArt::Glare(), {150, 75}, kSwordPosition);
  GameObject& o = glare.gameObject();
  auto& animator = o.AddComponent<Animator>();
  LoadingScreenArt::DefineGlare(animator);
  auto& view = o.AddComponent<ClipView>();
  view.animator = &animator;
  view.graphic = &glare;
  view.alphaByState["Glare"] = [](float t) { return std::sin(t * std::numbers::pi_v<float>); };
  // With the sword's y at 120, the glint climbs from 120 - 150 = -30 at t = 0 to -30 + 520 = 490
  // at t = 1. The alpha above is 0 at both ends, so it neither pops in nor stops in plain view.
  view.pathByState["Glare"] = [](float t) { return kSwordPosition + Vec2{0.0f, -150.0f + 520.0f * t}; };
  glare.color.a = 0.0f;
  return animator;
}
}  // namespace

void BaseScene::BuildStartScreen(World& world, GameManager& flow) {
  GameObject& screen = AddCanvas(world, "LoadingScreen", 100);
  auto& loading = screen.AddComponent<LoadingScreen>();
  Image& backdrop = UiKit::AddBackdrop(screen, "Backdrop", Color::White());
  backdrop.sprite = LoadingScreenArt::Backdrop();
  backdrop.raycastTarget = true;  // nothing under the loading screen can be pressed
  loading.animGlow = &AddGlow(screen);
  // Added after the glow and before the glint, so the sword lies over the one and under the other.
  UiKit::AddPicture(screen, "Sword", LoadingScreenArt::Sword(), kSwordSize, kSwordPosition);
  loading.animGlare = &AddGlare(screen);
  UiKit::AddLabel(screen, "Title", {0.5f, 1.0f}, {1000, 160}, {0, -170}, 120, "TOWERHOLD").bold = true;

  GameObject& bar = UiKit::AddImage(screen, "LoadingBar", {0.5f, 0.0f}, {700, 44}, {0, 260},
                                    Color{0.05f, 0.05f, 0.1f, 0.9f}).gameObject();
  // 684 x 28 inside 700 x 44 leaves a dark margin of 8 on each side. Progress shows through
  // fillAmount, so the size stays fixed.
  Image& fill = UiKit::AddImage(bar, "Fill", {0.5f, 0.5f}, {684, 28}, {0, 0}, Color{0.98f, 0.8f, 0.25f, 1});
  fill.type = Image::Type::Filled;
  fill.fillAmount = 0.0f;
  fill.raycastTarget = false;
  bar.SetActive(false);
  loading.LoadingBar = &bar;
  loading.LoadingBarFill = &fill.gameObject();

  // The press looks up GameManager::Instance when it happens instead of holding on to flow, and
  // does nothing if there is no manager.
  GameObject& play = UiKit::AddButton(screen, "PlayButton", {0.5f, 0.0f}, {460, 150}, {0, 300}, "PLAY", [] {
                       if (GameManager::Instance) GameManager::Instance->PlayButtonClicked();
                     }).gameObject();
  play.SetActive(false);
  flow.PlayButton = &play;
  flow.LoadingScreenGC = &screen;

  GameObject& fader = AddCanvas(world, "Fader", 200);
  Image& black = UiKit::AddBackdrop(fader, "Dimm", Color{0.0f, 0.0f, 0.0f, 0.0f});
  auto& animator = black.gameObject().AddComponent<Animator>();
  LoadingScreenArt::DefineFader(animator, black.gameObject().AddComponent<DimmBehaviour>());
  auto& view = black.gameObject().AddComponent<ClipView>();
  view.animator = &animator;
  view.graphic = &black;
  // Each state begins at the alpha where the one before it ends: FadeOut runs from 0 to 1, Dark
  // holds 1, FadeIn runs from 1 to 0. The screen therefore does not flash between them.
  view.alphaByState["FadeOut"] = [](float t) { return t; };
  view.alphaByState["Dark"] = [](float) { return 1.0f; };
  view.alphaByState["FadeIn"] = [](float t) { return 1.0f - t; };
  flow.Dimm = &animator;
}

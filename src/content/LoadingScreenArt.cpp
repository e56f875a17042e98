/*
 * Paints the loading screen's pictures in code and sets up the animators that play its light
 * effects and its fade. The paint functions draw on a Canvas back to front, and the public getters
 * hand them to Sprite under a fixed name. The Define functions fill an Animator with states,
 * triggers and end events; the glow and the fader pass their end events on to the SwordGlow or
 * DimmBehaviour they were given.
 */
#include "content/LoadingScreenArt.h"

#include <array>
#include <cmath>

#include "content/ArtKit.h"
#include "flow/DimmBehaviour.h"
#include "flow/SwordGlow.h"
#include "platform/anim/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace {

// Night sky over a dark hill line, with a soft light where the sword stands.
Canvas PaintBackdrop() {
  constexpr int w = 270, h = 480;
  Canvas c(w, h);
  c.FillRoundedRect({0, 0, w, h}, 0, Paint::Linear({0, 0}, {0, h}, Color{0.07f, 0.08f, 0.2f, 1}, Color{0.22f, 0.12f, 0.26f, 1}));
  // The radius of 170 is wider than half the canvas (135), so the light runs past both sides and
  // has no visible rim there.
  c.FillCircle({w * 0.5f, h * 0.45f}, 170, Paint::Radial({w * 0.5f, h * 0.45f}, 170, Color{0.45f, 0.4f, 0.7f, 0.45f}, Color::Clear()));
  for (int i = 0; i < 40; ++i) {
    const float x = ArtKit::Noise(static_cast<float>(i), 1.0f, 64, 7) * w;
    // The factor 0.55 keeps stars in the sky: a noise value of 1 gives y = 264, still above the
    // highest hill point at 336.
    const float y = ArtKit::Noise(static_cast<float>(i), 9.0f, 64, 3) * h * 0.55f;
    c.FillCircle({x, y}, 0.6f + ArtKit::Noise(static_cast<float>(i), 5.0f, 64, 1), Paint::Solid(Color{1, 1, 0.9f, 0.8f}));
  }
  // The last two points are the bottom corners, which close the shape so that the fill covers
  // everything below the hill line.
  const std::array<Vec2, 7> hills{Vec2{0, h * 0.78f}, {w * 0.25f, h * 0.72f}, {w * 0.5f, h * 0.76f}, {w * 0.8f, h * 0.7f},
                                  {static_cast<float>(w), h * 0.74f}, {static_cast<float>(w), static_cast<float>(h)},
                                  {0, static_cast<float>(h)}};
  c.FillPolygon(hills, Paint::Linear({0, h * 0.7f}, {0, h}, Color{0.1f, 0.12f, 0.18f, 1}, Color{0.03f, 0.03f, 0.06f, 1}));
  return c;
}

// A broadsword, point up: a steel blade with a darker fuller, a gold crossguard, a leather grip and
// a gold pommel, outlined like the battle art.
Canvas PaintSword() {
  constexpr int w = 240, h = 840;
  constexpr float cx = w * 0.5f;
  Canvas c(w, h);
  const float outline = 5.0f;
  // The blade ends at 590 and the crossguard starts at 588; the overlap of two pixels leaves no
  // gap between them.
  const std::array<Vec2, 5> blade{Vec2{cx, 20}, {cx + 34, 110}, {cx + 34, 590}, {cx - 34, 590}, {cx - 34, 110}};
  ArtKit::Outlined(c, blade, Paint::Linear({cx - 34, 0}, {cx + 34, 0}, ArtKit::kSteel, ArtKit::kSteelDark), outline);
  const std::array<Vec2, 4> fuller{Vec2{cx, 90}, {cx + 7, 130}, {cx + 7, 570}, {cx - 7, 570}};
  c.FillPolygon(fuller, Paint::Solid(ArtKit::WithAlpha(ArtKit::kSteelDark, 0.8f)));
  c.DrawLine({cx - 20, 130}, {cx - 20, 560}, 3, Paint::Solid(Color{1, 1, 1, 0.55f}));
  c.FillRoundedRect({cx - 110, 588, 220, 38}, 16, Paint::Linear({0, 588}, {0, 626}, ArtKit::kGold, ArtKit::kGoldDark));
  c.StrokeRoundedRect({cx - 110, 588, 220, 38}, 16, outline, Paint::Solid(ArtKit::kOutline));
  c.FillCircle({cx - 112, 607}, 16, Paint::Solid(ArtKit::kGold));
  c.StrokeCircle({cx - 112, 607}, 16, outline, Paint::Solid(ArtKit::kOutline));
  c.FillCircle({cx + 112, 607}, 16, Paint::Solid(ArtKit::kGold));
  c.StrokeCircle({cx + 112, 607}, 16, outline, Paint::Solid(ArtKit::kOutline));
  c.FillRoundedRect({cx - 20, 626, 40, 140}, 10, Paint::Linear({cx - 20, 0}, {cx + 20, 0}, ArtKit::kWood, ArtKit::kWoodDark));
  // Draws six slanted bands, from y = 640 to 750. The last one ends at 762, inside the grip's
  // lower edge at 766, and the outline drawn next covers the ends of the bands.
  for (float y = 640; y < 760; y += 22) c.DrawLine({cx - 18, y}, {cx + 18, y + 12}, 4, Paint::Solid(ArtKit::kWoodDark));
  c.StrokeRoundedRect({cx - 20, 626, 40, 140}, 10, outline, Paint::Solid(ArtKit::kOutline));
  // Drawn after the grip because its top edge at 756 hides the grip's end at 766. The gradient's
  // centre sits up and to the left, which makes the ball look lit from there.
  ArtKit::OutlinedCircle(c, {cx, 788}, 32, Paint::Radial({cx - 8, 780}, 34, ArtKit::Lighter(ArtKit::kGold, 0.4f), ArtKit::kGoldDark), outline);
  c.FillCircle({cx, 788}, 11, Paint::Solid(Color{0.75f, 0.12f, 0.15f, 1}));
  return c;
}

Canvas PaintGlow() {
  constexpr int s = 256;
  Canvas c(s, s);
  // The circle touches the canvas edges and its alpha reaches 0 exactly there, so the square
  // sprite shows no border.
  c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.5f,
               Paint::Radial({s * 0.5f, s * 0.5f}, s * 0.5f, Color{0.75f, 0.85f, 1.0f, 0.9f}, Color{0.5f, 0.6f, 1.0f, 0.0f}));
  return c;
}

// A slanted streak of light, bright in the middle and fading at both ends.
Canvas PaintGlare() {
  constexpr int w = 120, h = 60;
  Canvas c(w, h);
  const std::array<Vec2, 4> streak{Vec2{0, 40}, {w, 8}, {w, 22}, {0, 54}};
  c.FillPolygon(streak, Paint::Linear({0, 0}, {w, 0}, Color{1, 1, 1, 0}, Color{1, 1, 1, 0.95f}));
  const std::array<Vec2, 4> tail{Vec2{w * 0.5f, 26}, {w, 8}, {w, 22}, {w * 0.5f, 40}};
  c.FillPolygon(tail, Paint::Linear({w * 0.5f, 0}, {w, 0}, Color{1, 1, 1, 0.95f}, Color{1, 1, 1, 0}));
  return c;
}

// A clip played once from "Idle" on the trigger "Play", back to "Idle" at its end.
AnimationClip& AddPlayOnce(Animator& animator, const char* state, float length) {
  animator.AddState("Idle", 1.0f, true);
  AnimationClip& clip = animator.AddState(state, length, false);
  animator.AddTransition({.from = "", .to = state, .trigger = "Play"});
  animator.AddTransition({.from = state, .to = "Idle", .atEnd = true});
  return clip;
}

}  // namespace

// Keep each name tied to a single paint function, as the sprite is asked for by that name.
std::shared_ptr<const Sprite> LoadingScreenArt::Backdrop() { return Sprite::GetOrCreateDeferred("loading_backdrop", PaintBackdrop); }
std::shared_ptr<const Sprite> LoadingScreenArt::Sword() { return Sprite::GetOrCreateDeferred("loading_sword", PaintSword); }
std::shared_ptr<const Sprite> LoadingScreenArt::Glow() { return Sprite::GetOrCreateDeferred("loading_glow", PaintGlow); }
std::shared_ptr<const Sprite> LoadingScreenArt::Glare() { return Sprite::GetOrCreateDeferred("loading_glare", PaintGlare); }

void LoadingScreenArt::DefineGlow(Animator& animator, SwordGlow& glow) {
  // The event sits at the clip's full length, the same moment at which the state goes back to
  // "Idle".
  AddPlayOnce(animator, "Glow", kGlowLength).AddEvent(kGlowLength, "SwordGlowFinished");
  // The listener holds its own Ref and tests it before the call, so an event that finds it empty
  // does nothing.
  Ref<SwordGlow> target = &glow;
  animator.AddEventListener("SwordGlowFinished", [target] {
    if (target) target->SwordGlowFinished();
  });
}

// Adds no event, so nothing is told when the glare ends.
void LoadingScreenArt::DefineGlare(Animator& animator) { AddPlayOnce(animator, "Glare", kGlareLength); }

// Builds the cycle Clear, FadeOut, Dark, FadeIn and back to Clear. Clear and Dark have no end
// transition, so the fader rests there until a trigger arrives. The event names must match the
// listeners' below exactly, or DimmBehaviour never learns that a fade is over.
void LoadingScreenArt::DefineFader(Animator& animator, DimmBehaviour& dimm) {
  animator.AddState("Clear", 1.0f, true);
  animator.AddState("FadeOut", kFadeLength).AddEvent(kFadeLength, "FadeOutFinish");
  animator.AddState("Dark", 1.0f, true);
  animator.AddState("FadeIn", kFadeLength).AddEvent(kFadeLength, "FadeInFinish");
  animator.AddTransition({.from = "", .to = "FadeOut", .trigger = "FadeOut"});
  animator.AddTransition({.from = "", .to = "FadeIn", .trigger = "FadeIn"});
  animator.AddTransition({.from = "FadeOut", .to = "Dark", .atEnd = true});
  animator.AddTransition({.from = "FadeIn", .to = "Clear", .atEnd = true});
  Ref<DimmBehaviour> target = &dimm;
  animator.AddEventListener("FadeOutFinish", [target] {
    if (target) target->FadeOutFinish();
  });
  animator.AddEventListener("FadeInFinish", [target] {
    if (target) target->FadeInFinish();
  });
}

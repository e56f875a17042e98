// Soldiers: a footman with a helmet, a tabard in the side's colour, a shield cut in the side's shape
// and a sword. Each pose is a set of joint angles; the figure is built in its own upright frame
// (x forward, y up, feet at the origin) and turned into the canvas, which is how it falls when it dies.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/ArtKit.h"
#include "content/BattleArt.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 64;
constexpr float kFeetY = kHeight * 0.9f;  // the sprite's pivot is 10% up from the bottom
// The figure is built in units a little smaller than pixels; this fills the frame without clipping a swing.
constexpr float kScale = 1.12f;

constexpr float kThigh = 8.0f, kShin = 7.5f;
constexpr float kTorso = 13.5f;  // hip to neck
constexpr float kHeadRadius = 7.5f;
constexpr float kUpperArm = 5.5f, kForearm = 5.0f, kBlade = 17.0f;

float Rad(float degrees) { return degrees * kDegToRad; }

// A direction `degrees` away from straight down, turning towards the front (+x).
Vec2 Down(float degrees) { return {std::sin(Rad(degrees)), -std::cos(Rad(degrees))}; }

Vec2 Turn(Vec2 v, float degrees) {
  const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Leg {
  float thigh;  // degrees from straight down, forward positive
  float knee;   // bend, the shin turning back by this much
};

struct PoseAngles {
  Leg nearLeg{0, 0}, farLeg{0, 0};
  float lean = 0;                        // upper body, forward positive
  float swordArm = 50, swordElbow = 50;  // upper arm from down; the forearm turns further forward
  float sword = 150;                     // blade direction from down
  float shieldArm = 20;
  float fall = 0;                        // the whole body tipping backwards (dying)
  Vec2 shift{0, 0};                      // where the feet end up on the canvas, from the pivot
  float swoosh = -1;                     // degrees of sweep drawn behind the blade; none if negative
  bool swordDropped = false;             // the sword lies on the ground in front
};

PoseAngles PoseFor(std::string_view pose, int frame) {
  PoseAngles p;
  if (pose == "walk") {
    const float phase = 2 * kPi * static_cast<float>(frame) / BattleArt::kWalkFrames;
    const float swing = std::sin(phase) * 30;
    p.nearLeg = {swing, 32 * std::max(0.0f, std::cos(phase)) + 6};
    p.farLeg = {-swing, 32 * std::max(0.0f, -std::cos(phase)) + 6};
    p.lean = 6;
    p.swordArm = 50 - swing * 0.5f;
    p.sword = 150 - swing * 0.3f;
    p.shieldArm = 15 + swing * 0.5f;
  } else if (pose == "idle") {
    p.nearLeg = {8, 6};
    p.farLeg = {-8, 6};
  } else if (pose == "strike") {
    static constexpr std::array<PoseAngles, BattleArt::kStrikeFrames> frames{{
        {{-6, 10}, {14, 18}, -8, 170, -10, 240, -10, 0, {2, 0}, -1, false},  // wind up over the shoulder
        {{18, 14}, {-14, 8}, 10, 100, 0, 100, -20, 0, {1, 0}, 100, false},   // the cut, level with the eyes
        {{24, 20}, {-20, 6}, 18, 60, 5, 45, -25, 0, {2, 0}, 160, false},     // follow through, low in front
    }};
    return frames[static_cast<std::size_t>(std::clamp(frame, 0, BattleArt::kStrikeFrames - 1))];
  } else {  // death
    static constexpr std::array<PoseAngles, BattleArt::kDeathFrames> frames{{
        {{14, 22}, {-4, 16}, -14, 150, 20, 130, 40, 14, {4, 0}, -1, false},  // struck, reeling back
        {{35, 50}, {10, 30}, -4, 170, 10, 160, 60, 50, {19, 0}, -1, false},  // falling
        {{70, 110}, {55, 90}, 18, 180, 0, 170, 10, 88, {24, -3}, -1, true},  // lying on the ground
    }};
    return frames[static_cast<std::size_t>(std::clamp(frame, 0, BattleArt::kDeathFrames - 1))];
  }
  return p;
}

// Joint positions in the upright frame.
struct Skeleton {
  Vec2 hip, neck, head, nearKnee, nearFoot, farKnee, farFoot;
  Vec2 swordShoulder, swordElbow, swordHand, swordTip, shieldCentre;
};

Skeleton Build(const PoseAngles& p) {
  auto legReach = [](const Leg& l) {
    const Vec2 knee = Down(l.thigh) * kThigh;
    return knee + Down(l.thigh - l.knee) * kShin;
  };
  const Vec2 nearReach = legReach(p.nearLeg), farReach = legReach(p.farLeg);
  // The lower foot stands on the ground.
  const float hipY = -std::min(nearReach.y, farReach.y);
  Skeleton s;
  s.hip = {0, hipY};
  s.nearKnee = s.hip + Down(p.nearLeg.thigh) * kThigh;
  s.nearFoot = s.hip + nearReach;
  s.farKnee = s.hip + Down(p.farLeg.thigh) * kThigh + Vec2{-1.5f, 0};
  s.farFoot = s.hip + farReach + Vec2{-1.5f, 0};
  auto body = [&](Vec2 offset) { return s.hip + Turn(offset, -p.lean); };
  s.neck = body({0, kTorso});
  s.head = body({0.8f, kTorso + kHeadRadius - 0.5f});
  s.swordShoulder = body({-1.5f, kTorso - 2});
  s.swordElbow = s.swordShoulder + Down(p.swordArm) * kUpperArm;
  s.swordHand = s.swordElbow + Down(p.swordArm + p.swordElbow) * kForearm;
  s.swordTip = s.swordHand + Down(p.sword) * kBlade;
  s.shieldCentre = body({5.0f, kTorso - 4.5f}) + Down(p.shieldArm) * 2.0f;
  return s;
}

// Turns upright-frame points into canvas pixels: tipped by `fall`, feet at the pivot plus `shift`.
struct Placement {
  float fall;
  Vec2 shift;
  Vec2 operator()(Vec2 p) const {
    const Vec2 q = Turn(p, fall);
    return {kWidth * 0.5f + shift.x + q.x * kScale, kFeetY - shift.y - q.y * kScale};
  }
};

void DrawLeg(Canvas& c, const Placement& at, Vec2 hip, Vec2 knee, Vec2 foot, Color cloth) {
  ArtKit::Limb(c, at(hip), at(knee), 4.6f * kScale, cloth, 1.3f);
  ArtKit::Limb(c, at(knee), at(foot), 4.2f * kScale, cloth, 1.3f);
  // A boot pointing forward.
  ArtKit::Limb(c, at(foot + Vec2{-0.8f, 0.6f}), at(foot + Vec2{3.0f, 0.6f}), 3.6f * kScale, ArtKit::kWoodDark, 1.2f);
}

void DrawSword(Canvas& c, Vec2 hand, Vec2 tip) {
  const Vec2 along = (tip - hand).Normalized();
  const Vec2 across{-along.y, along.x};
  ArtKit::Limb(c, hand + along * 2.0f, tip, 2.6f * kScale, ArtKit::kSteel, 1.2f);
  c.DrawLine(hand + along * 3.0f, tip - along * 2.0f, 0.8f, Paint::Solid(Color::White()));
  // Cross-guard and pommel.
  ArtKit::Limb(c, hand + along * 2.0f + across * 3.2f, hand + along * 2.0f - across * 3.2f, 1.8f, ArtKit::kGold, 1);
  c.FillCircle(hand - along * 1.8f, 1.6f, Paint::Solid(ArtKit::kGoldDark));
}

void DrawHead(Canvas& c, Vec2 centre, float tilt, const ArtKit::SidePalette& look) {
  // Face first, then the helmet over its top half, then a crest in the side's colour.
  ArtKit::OutlinedCircle(c, centre, kHeadRadius * kScale, Paint::Radial(centre + Vec2{-2, -2}, 9, ArtKit::kSkin,
                                                                ArtKit::Darker(ArtKit::kSkin, 0.2f)), 1.6f);
  // Offsets in canvas pixels (y down) about the head's centre, turned with the head.
  auto local = [&](float x, float y) { return centre + Turn(Vec2{x, y} * kScale, tilt); };
  std::vector<Vec2> helmet;
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi * static_cast<float>(i) / 12;
    helmet.push_back(local(-std::cos(a) * 8.3f, -std::sin(a) * 8.6f + 0.5f));
  }
  helmet.push_back(local(8.6f, 1.8f));
  helmet.push_back(local(3.5f, 1.8f));
  helmet.push_back(local(2.6f, 5.5f));  // the nose guard
  helmet.push_back(local(1.2f, 5.5f));
  helmet.push_back(local(0.6f, 2.0f));
  helmet.push_back(local(-8.6f, 2.6f));
  ArtKit::Outlined(c, helmet, Paint::Radial(local(-3, -5), 11, Color{0.93f, 0.95f, 1.0f, 1}, ArtKit::kSteelDark), 1.5f);
  c.DrawLine(local(-7.2f, 0.3f), local(7.5f, 0.3f), 1.2f, Paint::Solid(ArtKit::WithAlpha(ArtKit::kOutline, 0.5f)));
  ArtKit::OutlinedCircle(c, local(4.6f, 3.2f), 0.9f, Paint::Solid(ArtKit::kOutline), 0);
  std::vector<Vec2> crest;
  for (int i = 0; i <= 8; ++i) {
    const float a = kPi * (0.15f + 0.75f * static_cast<float>(i) / 8);
    crest.push_back(local(-std::cos(a) * 9.5f - 1.5f, -std::sin(a) * 11.5f));
  }
  for (int i = 8; i >= 0; --i) {
    const float a = kPi * (0.15f + 0.75f * static_cast<float>(i) / 8);
    crest.push_back(local(-std::cos(a) * 6.5f - 1.0f, -std::sin(a) * 8.2f));
  }
  ArtKit::Outlined(c, crest, Paint::Linear(local(0, -12), local(0, -6), ArtKit::Lighter(look.main, 0.2f), look.main), 1.2f);
}

}  // namespace

Canvas BattleArt::Soldier(std::string_view side, std::string_view pose, int frame) {
  const ArtKit::SidePalette look = ArtKit::Side(side);
  const PoseAngles p = PoseFor(pose, frame);
  const Skeleton s = Build(p);
  const Placement at{p.fall, p.shift};
  Canvas c(kWidth, kHeight);

  // A soft shadow on the ground under the feet.
  const float lying = std::sin(Rad(p.fall));
  c.FillEllipse({kWidth * 0.5f + p.shift.x - lying * 16, kFeetY + 1}, {9 + lying * 14, 3.2f},
                Paint::Radial({kWidth * 0.5f + p.shift.x - lying * 16, kFeetY + 1}, 10 + lying * 14,
                              ArtKit::WithAlpha(ArtKit::kOutline, 0.45f), ArtKit::WithAlpha(ArtKit::kOutline, 0)));

  const Color trousers = ArtKit::Darker(look.main, 0.4f);
  const Color mail = Color{0.55f, 0.58f, 0.64f, 1};

  if (p.swoosh > 0) {
    // The blade's sweep, a pale arc behind the swing.
    std::vector<Vec2> arc;
    const Vec2 pivot = s.swordShoulder;
    const float reach = (s.swordTip - pivot).Length() * 0.82f;
    const float end = std::atan2(s.swordTip.x - pivot.x, -(s.swordTip.y - pivot.y)) / kDegToRad;
    for (int i = 0; i <= 10; ++i) arc.push_back(at(pivot + Down(end + p.swoosh * static_cast<float>(i) / 10) * reach));
    c.StrokePolyline(arc, 4.5f, Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.35f)));
    c.StrokePolyline(std::span(arc).subspan(0, 6), 2.5f, Paint::Solid(ArtKit::WithAlpha(Color::White(), 0.55f)));
  }

  auto swordArm = [&] {
    ArtKit::Limb(c, at(s.swordShoulder), at(s.swordElbow), 3.6f * kScale, ArtKit::Darker(mail, 0.15f), 1.2f);
    ArtKit::Limb(c, at(s.swordElbow), at(s.swordHand), 3.2f * kScale, ArtKit::Darker(mail, 0.15f), 1.2f);
    if (!p.swordDropped) DrawSword(c, at(s.swordHand), at(s.swordTip));
    ArtKit::OutlinedCircle(c, at(s.swordHand), 1.9f, Paint::Solid(ArtKit::kWoodDark), 1);
  };
  // Back to front: far leg, sword arm and sword, body, near leg, head, shield. A blade in mid-cut
  // sweeps in front of everything so the blow reads.
  const bool cutting = p.swoosh > 0;
  DrawLeg(c, at, s.hip, s.farKnee, s.farFoot, ArtKit::Darker(trousers, 0.25f));
  if (!cutting) swordArm();

  // Tabard over mail: a skirt flaring from the waist and a chest in the side's colour.
  const Vec2 waist = s.hip + Turn(Vec2{0, 2}, -p.lean);
  const std::array<Vec2, 4> skirt{at(waist + Vec2{-5.5f, 1}), at(waist + Vec2{5.0f, 1}), at(s.hip + Vec2{6.5f, -4.5f}),
                                  at(s.hip + Vec2{-7.0f, -4.5f})};
  ArtKit::Outlined(c, skirt, Paint::Solid(ArtKit::Darker(look.main, 0.2f)), 1.3f);
  ArtKit::Limb(c, at(s.hip + Turn(Vec2{0, 2.5f}, -p.lean)), at(s.neck + Turn(Vec2{0, -1.5f}, -p.lean)), 10.5f * kScale,
               look.main, 1.4f);
  c.DrawLine(at(s.hip + Turn(Vec2{-1.5f, 5}, -p.lean)), at(s.neck + Turn(Vec2{-1.5f, -3}, -p.lean)), 2.6f,
             Paint::Solid(ArtKit::WithAlpha(look.light, 0.55f)));
  ArtKit::Limb(c, at(waist + Turn(Vec2{-5, 0}, -p.lean)), at(waist + Turn(Vec2{5, 0}, -p.lean)), 2.2f,
               ArtKit::kWoodDark, 0.8f);

  DrawLeg(c, at, s.hip, s.nearKnee, s.nearFoot, trousers);
  DrawHead(c, at(s.head), p.lean * 0.6f - p.fall, look);
  ArtKit::Emblem(c, at(s.shieldCentre), 9.0f * kScale, side, 1.6f);
  if (cutting) swordArm();
  if (p.swordDropped) DrawSword(c, {30, kFeetY + 3.5f}, {46, kFeetY + 2});
  return c;
}

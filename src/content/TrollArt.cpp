// The troll: a hunched giant with a grey-green hide, long arms, small tusked head and a hide loincloth.
// Each frame is a set of joint angles, built in the figure's own upright frame (x right, y up, feet at
// the origin) and turned onto the canvas, which is how it topples when it falls.
#include "content/TrollArt.h"

#include <algorithm>
#include <cmath>

#include "content/ArtKit.h"
#include "platform/core/Log.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 200;
constexpr float kFeetY = kHeight * 0.92f;
constexpr float kPixelsPerUnit = 100.0f;

constexpr Color kHide{0.47f, 0.55f, 0.42f, 1};
constexpr Color kHideDark{0.33f, 0.40f, 0.30f, 1};
constexpr Color kHideLight{0.62f, 0.70f, 0.55f, 1};
constexpr Color kCloth{0.50f, 0.34f, 0.20f, 1};
constexpr Color kTusk{0.95f, 0.92f, 0.80f, 1};
constexpr Color kEye{1.0f, 0.78f, 0.20f, 1};

float Rad(float degrees) { return degrees * kDegToRad; }
// A direction `degrees` turned from straight down toward +x.
Vec2 Down(float degrees) { return {std::sin(Rad(degrees)), -std::cos(Rad(degrees))}; }

struct Arm {
  float shoulder;  // upper arm, degrees from down, outward (away from the body's middle) positive
  float elbow;     // forearm turned further outward by this much
};

struct TrollPose {
  Arm left{20, 10}, right{20, 10};
  float crouch = 0;    // hips lowered, in figure units
  float lean = 0;      // chest forward (+x), degrees
  float tilt = 0;      // the whole figure turned about the feet, degrees (falling)
  float jaw = 0;       // mouth open, 0..1
  bool rockInHand = false;
  float squint = 0;    // eyes shut, 0..1 (hurt)
};

TrollPose PoseFor(std::string_view pose, int frame) {
  TrollPose p;
  if (pose == "idle") {
    p.crouch = frame == 0 ? 0.0f : 2.0f;
    p.left = {18.0f + frame * 3.0f, 12};
    p.right = {18.0f + frame * 3.0f, 12};
  } else if (pose == "smash") {
    static const TrollPose frames[] = {
        {{120, 30}, {120, 30}, -2, -6, 0, 0.3f, false, 0},   // fists raised high
        {{165, 10}, {165, 10}, -4, -10, 0, 0.6f, false, 0},  // over the head, roaring
        {{60, -20}, {60, -20}, 8, 18, 0, 0.8f, false, 0},    // slammed into the ground
        {{35, 0}, {35, 0}, 4, 8, 0, 0.2f, false, 0},         // straightening up
    };
    return frames[std::clamp(frame, 0, 3)];
  } else if (pose == "throw") {
    static const TrollPose frames[] = {
        {{20, 10}, {150, 40}, 2, -8, 0, 0.1f, true, 0},    // boulder lifted behind the head
        {{40, 10}, {175, 30}, 4, -14, 0, 0.5f, true, 0},   // wound up
        {{30, 0}, {95, -10}, 2, 14, 0, 0.8f, false, 0},    // hurled forward
        {{22, 10}, {45, 10}, 0, 6, 0, 0.2f, false, 0},     // follow through
    };
    return frames[std::clamp(frame, 0, 3)];
  } else if (pose == "summon") {
    static const TrollPose frames[] = {
        {{100, 20}, {100, 20}, 0, -4, 0, 1.0f, false, 0},
        {{115, 30}, {115, 30}, -2, -6, 0, 1.0f, false, 0},
    };
    return frames[std::clamp(frame, 0, 1)];
  } else if (pose == "hurt") {
    p.left = {45, 40};
    p.right = {45, 40};
    p.lean = -12;
    p.squint = 1.0f;
    p.jaw = 0.5f;
  } else if (pose == "fall") {
    static const TrollPose frames[] = {
        {{50, 30}, {50, 30}, 2, -14, -8, 0.7f, false, 0.5f},
        {{80, 20}, {80, 20}, 6, -10, -35, 0.5f, false, 1},
        {{100, 10}, {100, 10}, 8, -4, -70, 0.3f, false, 1},
        {{95, 0}, {95, 0}, 10, 0, -88, 0.0f, false, 1},
    };
    return frames[std::clamp(frame, 0, 3)];
  } else {  // down: lying still
    return {{95, 0}, {95, 0}, 10, 0, -88, 0.0f, false, 1};
  }
  return p;
}

// The figure's joints in its upright frame, feet at the origin, in canvas-sized units.
void PaintTroll(Canvas& canvas, const TrollPose& pose) {
  const float outline = 2.5f;
  const Vec2 feet{kWidth * 0.5f, kFeetY};
  const float tilt = Rad(pose.tilt);
  // Figure frame (y up) to canvas (y down), turned about the feet; a toppled troll also sinks so it
  // lies on the ground rather than hanging in the air.
  auto at = [&](Vec2 p) {
    const float c = std::cos(tilt), s = std::sin(tilt);
    const Vec2 turned{p.x * c - p.y * s, p.x * s + p.y * c};
    const float sink = std::abs(std::sin(tilt)) * 38.0f;
    return Vec2{feet.x + turned.x - std::sin(tilt) * 20.0f, feet.y - turned.y - sink + std::abs(std::sin(tilt)) * 20.0f};
  };
  const float hipY = 46.0f - pose.crouch;
  const Vec2 hip{0, hipY};
  const Vec2 chest = hip + Vec2{std::sin(Rad(pose.lean)) * 44.0f, std::cos(Rad(pose.lean)) * 44.0f};
  const Vec2 neck = chest + Vec2{std::sin(Rad(pose.lean)) * 16.0f, std::cos(Rad(pose.lean)) * 16.0f};

  // Legs: short and thick, knees out.
  for (int side : {-1, 1}) {
    const Vec2 hipJoint = hip + Vec2{side * 16.0f, 0};
    const Vec2 knee = hipJoint + Vec2{side * 8.0f, -(hipY * 0.5f)};
    const Vec2 foot{side * 20.0f, 4.0f};
    ArtKit::Limb(canvas, at(hipJoint), at(knee), 22.0f, kHideDark, outline);
    ArtKit::Limb(canvas, at(knee), at(foot), 18.0f, kHideDark, outline);
    ArtKit::OutlinedCircle(canvas, at(foot + Vec2{side * 4.0f, -2.0f}), 9.0f, Paint::Solid(kHideDark), outline);
  }
  // Body: a big barrel of a chest over a belly.
  const Vec2 bodyCentre = (hip + chest) * 0.5f;
  auto bodyPoints = ArtKit::EllipsePoints(at(bodyCentre + Vec2{0, 4}), {40.0f, 36.0f}, -tilt - Rad(pose.lean), 28);
  ArtKit::Outlined(canvas, bodyPoints, Paint::Solid(kHide), outline);
  canvas.FillEllipse(at(bodyCentre + Vec2{-10, 14}), {16.0f, 12.0f}, Paint::Solid(ArtKit::WithAlpha(kHideLight, 0.7f)));
  // Loincloth.
  const std::vector<Vec2> cloth{at(hip + Vec2{-30, 8}), at(hip + Vec2{30, 8}), at(hip + Vec2{22, -16}),
                                at(hip + Vec2{4, -10}), at(hip + Vec2{-10, -18}), at(hip + Vec2{-26, -12})};
  ArtKit::Outlined(canvas, cloth, Paint::Solid(kCloth), outline);

  // Arms: long, hanging to the knees at rest; fists like boulders.
  auto arm = [&](int side, const Arm& a) {
    const Vec2 shoulder = chest + Vec2{side * 34.0f, -4.0f};
    const Vec2 upper = Down(a.shoulder);
    const Vec2 elbow = shoulder + Vec2{side * upper.x, upper.y} * 30.0f;
    const Vec2 lower = Down(a.shoulder + a.elbow);
    const Vec2 fist = elbow + Vec2{side * lower.x, lower.y} * 30.0f;
    ArtKit::Limb(canvas, at(shoulder), at(elbow), 20.0f, kHide, outline);
    ArtKit::Limb(canvas, at(elbow), at(fist), 18.0f, kHide, outline);
    ArtKit::OutlinedCircle(canvas, at(fist), 12.0f, Paint::Solid(kHideDark), outline);
    return fist;
  };
  arm(-1, pose.left);
  const Vec2 rightFist = arm(1, pose.right);
  if (pose.rockInHand) {
    ArtKit::OutlinedCircle(canvas, at(rightFist + Vec2{0, 14}), 17.0f, Paint::Solid(ArtKit::kStoneDark), outline);
    canvas.FillCircle(at(rightFist + Vec2{-5, 19}), 6.0f, Paint::Solid(ArtKit::kStone));
  }

  // Head: small for the body, sunk between the shoulders, with tusks and a heavy brow.
  const Vec2 head = neck + Vec2{0, 10};
  ArtKit::OutlinedCircle(canvas, at(head), 20.0f, Paint::Solid(kHide), outline);
  const float jaw = pose.jaw * 7.0f;
  canvas.FillEllipse(at(head + Vec2{0, -8 - jaw * 0.5f}), {10.0f, 2.0f + jaw}, Paint::Solid(ArtKit::kOutline));
  for (int side : {-1, 1}) {
    ArtKit::Limb(canvas, at(head + Vec2{side * 7.0f, -10}), at(head + Vec2{side * 9.0f, -1}), 4.0f, kTusk, 1.5f);
    const Vec2 eye = head + Vec2{side * 7.0f, 4};
    if (pose.squint > 0.5f) {
      canvas.DrawLine(at(eye + Vec2{-4, 0}), at(eye + Vec2{4, 0}), 2.5f, Paint::Solid(ArtKit::kOutline));
    } else {
      canvas.FillCircle(at(eye), 3.5f, Paint::Solid(kEye));
      canvas.FillCircle(at(eye), 1.5f, Paint::Solid(ArtKit::kOutline));
    }
  }
  canvas.DrawLine(at(head + Vec2{-13, 10}), at(head + Vec2{13, 10}), 4.0f, Paint::Solid(kHideDark));  // the brow
}

Canvas Boulder() {
  Canvas canvas(48, 48);
  const auto points = ArtKit::EllipsePoints({24, 24}, {20, 18}, 0.3f, 9);
  ArtKit::Outlined(canvas, points, Paint::Solid(ArtKit::kStoneDark), 2.5f);
  canvas.FillEllipse({19, 18}, {8, 6}, Paint::Solid(ArtKit::kStone));
  canvas.DrawLine({26, 30}, {34, 26}, 2.0f, Paint::Solid(ArtKit::kOutline));
  return canvas;
}

// A ring of dust the smash strikes: 2 units across at scale 1, so the zone's scale is its radius.
Canvas SmashRing() {
  Canvas canvas(128, 128);
  canvas.FillCircle({64, 64}, 62, Paint::Solid(Color{0.55f, 0.40f, 0.25f, 0.22f}));
  canvas.StrokeCircle({64, 64}, 60, 4.0f, Paint::Solid(Color{0.45f, 0.30f, 0.18f, 0.7f}));
  return canvas;
}

// The boulder's target: a red patch with a warning rim and a cross, 2 units across at scale 1.
Canvas DangerMarker() {
  Canvas canvas(128, 128);
  canvas.FillEllipse({64, 64}, {62, 62}, Paint::Solid(Color{0.9f, 0.12f, 0.08f, 0.30f}));
  canvas.StrokeEllipse({64, 64}, {60, 60}, 5.0f, Paint::Solid(Color{1.0f, 0.2f, 0.1f, 0.9f}));
  canvas.DrawLine({40, 40}, {88, 88}, 7.0f, Paint::Solid(Color{1.0f, 0.2f, 0.1f, 0.8f}));
  canvas.DrawLine({88, 40}, {40, 88}, 7.0f, Paint::Solid(Color{1.0f, 0.2f, 0.1f, 0.8f}));
  return canvas;
}

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

}  // namespace

const std::vector<TrollArt::PoseInfo>& TrollArt::Poses() {
  static const std::vector<PoseInfo> poses{{"idle", 2},   {"smash", 4}, {"throw", 4}, {"summon", 2},
                                           {"hurt", 1},   {"fall", 4},  {"down", 1}};
  return poses;
}

int TrollArt::Frames(std::string_view pose) {
  for (const PoseInfo& p : Poses())
    if (pose == p.name) return p.frames;
  return 0;
}

std::vector<std::string> TrollArt::Names() {
  std::vector<std::string> names;
  for (const PoseInfo& p : Poses())
    for (int f = 0; f < p.frames; ++f) names.push_back("troll_" + std::string(p.name) + "_" + std::to_string(f));
  for (const char* name : {"troll_boulder", "troll_smash_ring", "troll_danger_zone"}) names.emplace_back(name);
  return names;
}

Canvas TrollArt::PaintImage(std::string_view name) {
  if (name == "troll_boulder") return Boulder();
  if (name == "troll_smash_ring") return SmashRing();
  if (name == "troll_danger_zone") return DangerMarker();
  if (!StartsWith(name, "troll_")) return {};
  const std::string_view rest = name.substr(6);
  const auto cut = rest.rfind('_');
  if (cut == std::string_view::npos) return {};
  const std::string_view pose = rest.substr(0, cut);
  const int frames = Frames(pose);
  const std::string frameText(rest.substr(cut + 1));
  if (frames == 0 || frameText.empty() || !std::all_of(frameText.begin(), frameText.end(), ::isdigit)) return {};
  const int frame = std::stoi(frameText);
  if (frame >= frames) return {};
  Canvas canvas(kWidth, kHeight);
  PaintTroll(canvas, PoseFor(pose, frame));
  return canvas;
}

std::shared_ptr<const Sprite> TrollArt::Get(std::string_view name) {
  const bool figure = StartsWith(name, "troll_") && name != "troll_boulder" && name != "troll_smash_ring" &&
                      name != "troll_danger_zone";
  const Vec2 pivot = figure ? Vec2{0.5f, 1.0f - kFeetY / kHeight} : Vec2{0.5f, 0.5f};
  const float ppu = name == "troll_boulder" ? kPixelsPerUnit : figure ? kPixelsPerUnit : 64.0f;
  static const auto known = [] {
    const auto names = Names();
    return std::vector<std::string>(names.begin(), names.end());
  }();
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    Log::Error("No troll art named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return Sprite::GetOrCreate(name, [name] { return PaintImage(name); }, pivot, ppu);
}

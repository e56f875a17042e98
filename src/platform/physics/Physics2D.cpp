#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2DSim.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Boxes thinner than this (simulation units) are widened to it, so a zero size never builds a shape
// without area.
constexpr float kMinHalfExtent = b2_linearSlop;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

b2BodyType ToSimType(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of the points (monotone chain), or fewer than 3 points when they enclose no area.
// Checking here keeps the simulation's own asserts on bad outlines from ever firing.
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  const float weld = b2_linearSlop * b2_linearSlop;
  pts.erase(std::unique(pts.begin(), pts.end(), [weld](b2Vec2 a, b2Vec2 b) { return (a - b).LengthSquared() < weld; }),
            pts.end());
  if (pts.size() < 3) return pts;
  std::vector<b2Vec2> hull(2 * pts.size());
  std::size_t k = 0;
  for (const b2Vec2& p : pts) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k - 1);
  float area2 = 0.0f;
  for (std::size_t i = 0; i < hull.size(); ++i) area2 += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  if (area2 <= 2.0f * weld) hull.clear();
  return hull;
}

}  // namespace

Physics2D::Physics2D(World& world) : world_(world), sim_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  // Code moves bodies by their transforms; a sleeping body would miss those moves.
  sim_->SetAllowSleeping(false);
}

Physics2D::~Physics2D() = default;

Physics2D* Physics2D::Current() {
  World* world = World::Current();
  return world ? &world->physics() : nullptr;
}

// --- membership ------------------------------------------------------------------------------------

Physics2D::Body& Physics2D::AcquireBody(GameObject& object) {
  if (const auto it = bodyOf_.find(&object); it != bodyOf_.end()) return *it->second;
  auto entry = std::make_unique<Body>();
  entry->object = &object;
  const Vec3 position = object.transform.position();
  entry->position = position.xy();
  entry->rotation = object.transform.rotation();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToSim(entry->position);
  def.angle = entry->rotation * kDegToRad;
  entry->body = sim_->CreateBody(&def);
  entry->type = static_cast<int>(RigidbodyType2D::Static);
  Body& body = *entry;
  bodyOf_[&object] = &body;
  bodies_.push_back(std::move(entry));
  return body;
}

void Physics2D::ReleaseBodyIfUnused(GameObject& object) {
  const auto it = bodyOf_.find(&object);
  if (it == bodyOf_.end()) return;
  Body* body = it->second;
  if (!body->colliders.empty() || body->rigidbody) return;
  sim_->DestroyBody(body->body);
  bodyOf_.erase(it);
  std::erase_if(bodies_, [body](const std::unique_ptr<Body>& b) { return b.get() == body; });
}

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  collider.built_ = false;
  Body& body = AcquireBody(collider.gameObject());
  body.colliders.push_back(&collider);
  SyncBody(body);
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  if (!collider.registered_) return;
  collider.registered_ = false;

  // Take the collider out completely before anyone hears about it, so that handlers see a settled state.
  std::vector<std::pair<Touch, int>> exits;  // the touch and the side that hears the exit
  for (auto it = touches_.begin(); it != touches_.end();) {
    const Touch& touch = it->second;
    if (touch.a == &collider || touch.b == &collider) {
      const int listener = touch.a == &collider ? 1 : 0;
      if (touch.entered[listener]) exits.emplace_back(touch, listener);
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
  if (const auto it = bodyOf_.find(&collider.gameObject()); it != bodyOf_.end()) {
    Body& body = *it->second;
    if (collider.fixture_) body.body->DestroyFixture(collider.fixture_);
    std::erase(body.colliders, &collider);
    body.massDirty = true;
  }
  collider.fixture_ = nullptr;
  collider.built_ = false;
  ReleaseBodyIfUnused(collider.gameObject());

  if (world_.isTearingDown()) return;
  for (const auto& [touch, side] : exits) {
    const Collider2D* listener = side == 0 ? touch.a.get() : touch.b.get();
    if (listener && listener->isActiveAndEnabled()) SendContact(touch, side, false);
  }
}

void Physics2D::AddRigidbody(Rigidbody2D& rigidbody) {
  Body& body = AcquireBody(rigidbody.gameObject());
  body.rigidbody = &rigidbody;
  body.type = -1;  // apply every setting at the next sync
  body.drag = body.angularDrag = body.mass = -1.0f;
  SyncBody(body);
}

void Physics2D::RemoveRigidbody(Rigidbody2D& rigidbody) {
  const auto it = bodyOf_.find(&rigidbody.gameObject());
  if (it == bodyOf_.end() || it->second->rigidbody != &rigidbody) return;
  Body& body = *it->second;
  body.rigidbody = nullptr;
  // The object's colliders stay, as static ones.
  body.body->SetType(b2_staticBody);
  body.type = static_cast<int>(RigidbodyType2D::Static);
  ReleaseBodyIfUnused(rigidbody.gameObject());
}

// --- pushing code's changes in ---------------------------------------------------------------------

void Physics2D::SyncTransforms() {
  for (const auto& body : bodies_) SyncBody(*body);
}

void Physics2D::SyncBody(Body& b) {
  const Transform& t = b.object->transform;
  const Vec2 position = t.position().xy();
  const float rotation = t.rotation();
  if (position != b.position || rotation != b.rotation) {
    b.body->SetTransform(ToSim(position), rotation * kDegToRad);
    b.position = position;
    b.rotation = rotation;
  }
  if (const Rigidbody2D* rb = b.rigidbody) {
    if (static_cast<int>(rb->bodyType) != b.type) {
      b.body->SetType(ToSimType(rb->bodyType));
      b.type = static_cast<int>(rb->bodyType);
      b.massDirty = true;
      b.velocity = {kNaN, kNaN};  // a change of type resets the simulation's velocity: push ours again
      b.angularVelocity = kNaN;
    }
    if (rb->drag != b.drag) b.body->SetLinearDamping(b.drag = rb->drag);
    if (rb->angularDrag != b.angularDrag) b.body->SetAngularDamping(b.angularDrag = rb->angularDrag);
    if (rb->freezeRotation != b.freezeRotation) {
      b.body->SetFixedRotation(b.freezeRotation = rb->freezeRotation);
      b.massDirty = true;
    }
    if (rb->mass != b.mass) {
      b.mass = rb->mass;
      b.massDirty = true;
    }
    if (rb->velocity != b.velocity) {
      b.body->SetLinearVelocity(ToSim(rb->velocity));
      b.velocity = rb->velocity;
    }
    if (rb->angularVelocity != b.angularVelocity) {
      b.body->SetAngularVelocity(rb->angularVelocity * kDegToRad);
      b.angularVelocity = rb->angularVelocity;
    }
  }
  for (Collider2D* collider : b.colliders) SyncShape(b, *collider);
  if (b.massDirty) ApplyMass(b);
}

void Physics2D::SyncShape(Body& b, Collider2D& c) {
  const Vec3 lossy = c.transform().lossyScale();
  const Vec2 scale{lossy.x, lossy.y};
  ColliderGeometry g = c.geometry();
  if (c.built_ && c.builtScale_ == scale && c.builtTrigger_ == c.isTrigger && c.builtGeometry_ == g) return;
  if (c.fixture_) {
    b.body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
  }
  c.built_ = true;
  c.builtScale_ = scale;
  c.builtTrigger_ = c.isTrigger;
  b.massDirty = true;

  b2CircleShape circle;
  b2PolygonShape polygon;
  b2FixtureDef def;
  switch (g.kind) {
    case ColliderGeometry::Kind::Circle:
      circle.m_p = ToSim(Mul(g.offset, scale));
      circle.m_radius = ToSim(std::max(g.radius, 0.0f) * std::max(std::abs(scale.x), std::abs(scale.y)));
      def.shape = &circle;
      break;
    case ColliderGeometry::Kind::Box: {
      const float hx = std::max(ToSim(std::abs(g.size.x * scale.x)) * 0.5f, kMinHalfExtent);
      const float hy = std::max(ToSim(std::abs(g.size.y * scale.y)) * 0.5f, kMinHalfExtent);
      polygon.SetAsBox(hx, hy, ToSim(Mul(g.offset, scale)), 0.0f);
      def.shape = &polygon;
      break;
    }
    case ColliderGeometry::Kind::Polygon: {
      std::vector<b2Vec2> pts;
      for (Vec2 p : g.points) pts.push_back(ToSim(Mul(p + g.offset, scale)));
      const std::vector<b2Vec2> hull = ConvexHull(pts);
      if (g.points.size() > b2_maxPolygonVertices || hull.size() < 3) {
        Log::Error("PolygonCollider2D on '" + c.gameObject().name + "': " + std::to_string(g.points.size()) +
                   " points give no usable outline; give it 3 to 8 points around an area (at its current scale). "
                   "It takes no part in physics until then");
        c.builtGeometry_ = std::move(g);
        return;
      }
      polygon.Set(hull.data(), static_cast<int32>(hull.size()));
      def.shape = &polygon;
      break;
    }
  }
  c.builtGeometry_ = std::move(g);
  def.isSensor = c.isTrigger;
  def.density = 1.0f;
  def.friction = kFriction;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = b.body->CreateFixture(&def);
}

void Physics2D::ApplyMass(Body& b) {
  b.massDirty = false;
  const Rigidbody2D* rb = b.rigidbody;
  if (!rb || rb->bodyType != RigidbodyType2D::Dynamic || !(rb->mass > 0.0f)) return;
  // Start from the shapes' own mass (uniform density) and scale it, inertia included, to the asked mass.
  b.body->ResetMassData();
  b2MassData data;
  b.body->GetMassData(&data);
  if (data.mass > 0.0f) data.I *= rb->mass / data.mass;
  data.mass = rb->mass;
  b.body->SetMassData(&data);
}

// --- the step --------------------------------------------------------------------------------------

void Physics2D::Step(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  SyncTransforms();
  for (const auto& b : bodies_) {
    const b2Vec2 p = b->body->GetPosition();
    b->simPosition = {p.x, p.y};
    b->simAngle = b->body->GetAngle();
  }
  sim_->Step(deltaTime, kVelocityIterations, kPositionIterations);
  WriteBack();
  CollectContacts();

  // Handlers may change colliders: work on this step's own lists (swapped out, keeping both pairs of
  // lists' capacity from step to step).
  std::swap(ended_, dispatchingEnded_);
  std::swap(begun_, dispatchingBegun_);
  ended_.clear();
  begun_.clear();
  for (const Touch& touch : dispatchingEnded_) DispatchExit(touch);
  for (const PairKey& key : dispatchingBegun_) DispatchEnter(key);
  dispatchingEnded_.clear();
  dispatchingBegun_.clear();
}

void Physics2D::WriteBack() {
  for (const auto& entry : bodies_) {
    Body& b = *entry;
    Rigidbody2D* rb = b.rigidbody;
    if (!rb || b.body->GetType() == b2_staticBody) continue;
    const b2Vec2 p = b.body->GetPosition();
    const float angle = b.body->GetAngle();
    Transform& t = b.object->transform;
    if (p.x != b.simPosition.x || p.y != b.simPosition.y) {
      t.SetPosition({FromSim(p.x), FromSim(p.y), t.position().z});
      b.position = t.position().xy();
    }
    if (angle != b.simAngle) {
      t.SetRotation(angle / kDegToRad);
      b.rotation = t.rotation();
    }
    rb->velocity = FromSim(b.body->GetLinearVelocity());
    rb->angularVelocity = b.body->GetAngularVelocity() / kDegToRad;
    b.velocity = rb->velocity;
    b.angularVelocity = rb->angularVelocity;
  }
}

// --- the simulation's step timers ------------------------------------------------------------------

// Box2D times every step, and within it every island, for a profile this game never reads: with a few
// hundred soldiers each alone in its island that is over a thousand clock reads a step, a fifth of a
// 300-soldier battle frame. The program's own definitions of its timer take the place of the library's
// (the dynamic linker binds the library's calls to them; a static link never pulls the library's copy),
// so the clock is never read. Nothing in the simulation depends on these readings.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

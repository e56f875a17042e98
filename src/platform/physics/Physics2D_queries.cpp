// Queries: ray casts, point and overlap tests.
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DSim.h"

namespace {

// Longest ray the simulation is asked to cast, in world units (an "endless" ray stops here).
constexpr float kMaxRayLength = 1.0e5f;

// A layer outside 0 to 31 matches no mask, which also keeps the shift below the width of the mask.
// Layer 3 with mask 8 gives 8 >> 3 = 1, a match.
bool OnLayer(const Collider2D& c, int layerMask) {
  const int layer = c.gameObject().layer;
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, int layerMask) : point_(point), layerMask_(layerMask) {}
  // The simulation offers fixtures by bounding box alone, so the exact shape is tested here.
  // Returning true keeps the query going, as more than one collider may hold the point.
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = ColliderOf(fixture);
    if (OnLayer(*c, layerMask_) && fixture->TestPoint(point_)) found.push_back(c);
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  b2Vec2 point_;
  int layerMask_;
};

// Makes results independent of the order in which the simulation reports fixtures. Raycast relies
// on it when it takes the first entry as the oldest collider.
void SortByCreation(std::vector<Collider2D*>& colliders) {
  std::sort(colliders.begin(), colliders.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationIndex() < b->creationIndex(); });
}

class ClosestRay final : public b2RayCastCallback {
 public:
  explicit ClosestRay(int layerMask) : layerMask_(layerMask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    if (!OnLayer(*c, layerMask_)) return -1.0f;  // ignore it and go on
    // Equal distances go to the older collider, whatever order the simulation reports them in.
    if (!hit.collider || fraction < hit.fraction ||
        (fraction == hit.fraction && c->creationIndex() < hit.collider->creationIndex())) {
      hit.collider = c;
      hit.point = FromSim(point);
      hit.normal = {normal.x, normal.y};
      hit.fraction = fraction;
    }
    // Cuts the ray off at this hit, so shapes farther away need not be reported any more.
    return fraction;
  }
  RaycastHit2D hit;

 private:
  int layerMask_;
};

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  Physics2D* physics = Current();
  return physics ? physics->CollidersAt(point, layerMask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::CollidersAt(Vec2 point, int layerMask) {
  // Must come before the query, which sees only the simulation's own state.
  SyncTransforms();
  const b2Vec2 p = ToSim(point);
  PointQuery query(p, layerMask);
  b2AABB box;
  // The small margin gives the box some area; it adds no false hits, because PointQuery still
  // tests the exact point.
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  sim_->QueryAABB(&query, box);
  SortByCreation(query.found);
  // A plain return would copy the vector, since it is a member of a local object.
  return std::move(query.found);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, int layerMask) {
  Physics2D* physics = Current();
  if (!physics) return {};
  physics->SyncTransforms();
  // Read after the sync, so that the fixture and its box match the state being queried.
  const b2Fixture* self = collider.fixture_;
  if (!self) return {};
  FixturesInBox query;
  physics->sim_->QueryAABB(&query, self->GetAABB(0));
  std::vector<Collider2D*> found;
  for (b2Fixture* f : query.found) {
    Collider2D* other = ColliderOf(f);
    // The collider's own fixture lies in its own box and has to be skipped.
    if (other == &collider || !OnLayer(*other, layerMask)) continue;
    if (ShapesOverlap(*self, *f)) found.push_back(other);
  }
  SortByCreation(found);
  return found;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  Physics2D* physics = Current();
  const Vec2 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is turned away too.
  if (!physics || !(distance > 0.0f) || dir == Vec2{}) return {};
  const float length = std::min(distance, kMaxRayLength);

  // The simulation does not report shapes that contain the ray's start; the game expects them first.
  const std::vector<Collider2D*> inside = OverlapPointAll(origin, layerMask);
  if (!inside.empty()) {
    // Distance and fraction stay 0 here. No surface was crossed, so the normal simply points back
    // along the ray.
    RaycastHit2D hit;
    hit.collider = inside.front();
    hit.point = origin;
    hit.normal = -dir;
    return hit;
  }
  ClosestRay ray(layerMask);
  // No sync is needed at this point: OverlapPointAll has already done it through CollidersAt.
  physics->sim_->RayCast(&ray, ToSim(origin), ToSim(origin + dir * length));
  RaycastHit2D hit = ray.hit;
  // The fraction has no unit, so it scales the world length directly: 0.25 of a 40 unit ray is 10
  // world units.
  if (hit.collider) hit.distance = hit.fraction * length;
  return hit;
}

// Syncs just the one body it asks about, not the whole world. An object without a body contains no
// point.
bool Physics2D::TestPoint(const Collider2D& collider, Vec2 worldPoint) {
  const auto it = bodyOf_.find(&collider.gameObject());
  if (it == bodyOf_.end()) return false;
  SyncBody(*it->second);
  return collider.fixture_ && collider.fixture_->TestPoint(ToSim(worldPoint));
}

bool Physics2D::TestOverlap(const Collider2D& a, const Collider2D& b) {
  const auto ia = bodyOf_.find(&a.gameObject());
  const auto ib = bodyOf_.find(&b.gameObject());
  if (ia == bodyOf_.end() || ib == bodyOf_.end()) return false;
  SyncBody(*ia->second);
  SyncBody(*ib->second);
  // Checked after both syncs; a collider never counts as overlapping itself.
  if (!a.fixture_ || !b.fixture_ || &a == &b) return false;
  return ShapesOverlap(*a.fixture_, *b.fixture_);
}

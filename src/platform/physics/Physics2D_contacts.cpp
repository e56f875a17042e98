// Contacts: what began and ended in a step, and who hears about it.
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SendToComponents.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DSim.h"

void Physics2D::CollectContacts() {
  // The touching pairs after this step, ordered by creation order so the result never depends on the
  // order in which the simulation keeps its contacts. The list is kept from step to step, so a busy
  // battle's contacts cost no allocation, and a pair's contact point is only worked out when it begins.
  now_.clear();
  for (b2Contact* contact = sim_->GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    AddTouching(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), contact,
                contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor());
  }
  CollectKinematicTriggers();
  // By pair; a pair found twice keeps what was found first.
  std::sort(now_.begin(), now_.end(), [](const Touching& x, const Touching& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  now_.erase(std::unique(now_.begin(), now_.end(), [](const Touching& x, const Touching& y) { return x.key == y.key; }),
             now_.end());

  // Both lists are in pair order: what is only in the old one ended, what is only in the new one began.
  auto fresh = now_.begin();
  for (auto it = touches_.begin(); it != touches_.end();) {
    while (fresh != now_.end() && fresh->key < it->first) ++fresh;
    if (fresh == now_.end() || fresh->key != it->first) {
      ended_.push_back(it->second);
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Touching& t : now_) {
    const auto [at, began] = touches_.try_emplace(t.key);
    if (!began) continue;
    Touch& touch = at->second;
    touch.a = t.a;
    touch.b = t.b;
    touch.trigger = t.trigger;
    if (!t.trigger && t.contact) {
      b2WorldManifold manifold;
      t.contact->GetWorldManifold(&manifold);
      const int count = t.contact->GetManifold()->pointCount;
      b2Vec2 sum(0.0f, 0.0f);
      for (int i = 0; i < count; ++i) sum += manifold.points[i];
      if (count > 0) touch.point = FromSim(b2Vec2(sum.x / count, sum.y / count));
      touch.normal = t.swapped ? Vec2{-manifold.normal.x, -manifold.normal.y} : Vec2{manifold.normal.x, manifold.normal.y};
    }
    begun_.push_back(t.key);
  }
}

void Physics2D::AddTouching(Collider2D* a, Collider2D* b, b2Contact* contact, bool trigger) {
  const bool swapped = a->serial_ > b->serial_;
  if (swapped) std::swap(a, b);
  now_.push_back(Touching{PairKey{a->serial_, b->serial_}, static_cast<int>(now_.size()), a, b, contact, swapped, trigger});
}

void Physics2D::CollectKinematicTriggers() {
  // The simulation pairs shapes only when one body is dynamic. A trigger also reports a kinematic
  // body against a static or kinematic one (an arrow moved by code reaching a standing target):
  // those pairs are found here by shape overlap.
  for (const auto& entry : bodies_) {
    b2Body* body = entry->body;
    if (body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* mine = body->GetFixtureList(); mine; mine = mine->GetNext()) {
      FixturesInBox query;
      sim_->QueryAABB(&query, mine->GetAABB(0));
      for (b2Fixture* theirs : query.found) {
        const b2Body* other = theirs->GetBody();
        if (other == body || other->GetType() == b2_dynamicBody) continue;
        if (!mine->IsSensor() && !theirs->IsSensor()) continue;
        if (!ShapesOverlap(*mine, *theirs)) continue;
        AddTouching(ColliderOf(mine), ColliderOf(theirs), nullptr, true);
      }
    }
  }
}

void Physics2D::DispatchEnter(const PairKey& key) {
  const auto found = touches_.find(key);
  if (found == touches_.end()) return;
  const Touch began = found->second;
  for (int side = 0; side < 2; ++side) {
    const auto it = touches_.find(key);
    if (it != touches_.end()) {
      it->second.entered[side] = true;
      const Touch touch = it->second;
      SendContact(touch, side, true);
      continue;
    }
    // The first side's handler ended the touch by turning its own collider off. Both touched in this
    // step, so the second side still hears the contact begin (two soldiers who meet both strike), and
    // then that it is over. A listener whose own collider went off hears nothing.
    const Collider2D* listener = side == 0 ? began.a.get() : began.b.get();
    if (!listener || !listener->isActiveAndEnabled()) continue;
    SendContact(began, side, true);
    if (listener->isActiveAndEnabled()) SendContact(began, side, false);
  }
}

void Physics2D::DispatchExit(const Touch& touch) {
  for (int side = 0; side < 2; ++side) {
    if (!touch.entered[side]) continue;
    const Collider2D* listener = side == 0 ? touch.a.get() : touch.b.get();
    if (listener && listener->isActiveAndEnabled()) SendContact(touch, side, false);
  }
}

void Physics2D::SendContact(const Touch& touch, int side, bool begin) {
  Collider2D* self = side == 0 ? touch.a.get() : touch.b.get();
  Collider2D* other = side == 0 ? touch.b.get() : touch.a.get();
  if (!self || !other) return;
  if (touch.trigger) {
    SendToComponents(self->gameObject(), [&](Component& c) {
      if (begin) {
        c.OnTriggerEnter2D(*other);
      } else {
        c.OnTriggerExit2D(*other);
      }
    });
    return;
  }
  Collision2D collision;
  collision.collider = other;
  collision.otherCollider = self;
  collision.gameObject = &other->gameObject();
  collision.rigidbody = other->attachedRigidbody();
  collision.point = touch.point;
  collision.normal = side == 0 ? -touch.normal : touch.normal;
  SendToComponents(self->gameObject(), [&](Component& c) {
    if (begin) {
      c.OnCollisionEnter2D(collision);
    } else {
      c.OnCollisionExit2D(collision);
    }
  });
}

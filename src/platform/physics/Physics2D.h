#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit2D.h"

class b2Body;
class b2Contact;
class b2World;
class Collider2D;
class GameObject;
class Rigidbody2D;
class World;

// The 2D physics of a World, over Box2D with gravity 0.
//
// Each frame's Step: (1) positions, rotations, scales and fields changed by code are pushed into the
// simulation, (2) the simulation advances, (3) moving bodies write their position, rotation and
// velocity back, (4) the contacts that began and ended are dispatched to the components of both
// objects, ends first, then begins, each group ordered by the colliders' creation order (the older
// collider's object hears first). Nothing runs inside the simulation's own callbacks.
//
// Events reach only enabled components of active objects whose colliders are enabled. Disabling a
// collider (or deactivating or destroying its object) ends its contacts at once: the other side
// receives the exit event, the disabled side receives nothing more. Each side receives an exit only
// after it has received the matching enter.
//
// The simulation works in its own length unit, world units times 10 (Box2D is tuned for objects of
// 0.1 to 10 of its units, a soldier is a fraction of a world unit); nothing outside this class sees it.
class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit Physics2D(World& world);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // With deltaTime 0 (time scale 0) nothing moves and no contact changes.
  void Step(float deltaTime);

  // Queries on the current World. Positions set by code this frame are taken into account.
  // The first collider along the ray within `distance`, triggers included, on a layer of `layerMask`
  // (bit n = layer n). A collider that contains the origin is hit at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int layerMask = kAllLayers);
  // Every collider that contains the point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
  // The same query on this simulation, for those that hold their World (the pointer).
  std::vector<Collider2D*> CollidersAt(Vec2 point, int layerMask = kAllLayers);
  // Every other collider whose shape overlaps this one's now, in creation order, whatever their bodies
  // (static ones too). Unlike contact events this needs no step: a collider switched on for a moment
  // can ask at once what it covers.
  static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, int layerMask = kAllLayers);

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // One simulation body per object that has an enabled collider or Rigidbody2D.
  struct Body {
    GameObject* object = nullptr;  // outlives the entry: components leave before their object goes
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;   // the enabled Rigidbody2D of the object, if any
    std::vector<Collider2D*> colliders; // enabled colliders, in enable order
    // What was last pushed to or read from the simulation, to detect changes made by code.
    Vec2 position;
    float rotation = 0.0f;
    Vec2 velocity;
    float angularVelocity = 0.0f;
    int type = -1;
    float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
    bool freezeRotation = false;
    bool massDirty = true;
    Vec2 simPosition;  // simulation position and angle just before the step, to see what it moved
    float simAngle = 0.0f;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // (older serial, newer serial)
  struct Touch {
    Ref<Collider2D> a, b;  // a is the older collider
    bool trigger = false;
    Vec2 point;
    Vec2 normal;                      // from a toward b
    bool entered[2] = {false, false}; // whether a / b has heard the enter
  };

  static Physics2D* Current();

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddRigidbody(Rigidbody2D& rigidbody);
  void RemoveRigidbody(Rigidbody2D& rigidbody);
  Body& AcquireBody(GameObject& object);
  void ReleaseBodyIfUnused(GameObject& object);

  void SyncTransforms();
  void SyncBody(Body& body);
  void SyncShape(Body& body, Collider2D& collider);
  void ApplyMass(Body& body);
  void WriteBack();

  bool TestOverlap(const Collider2D& a, const Collider2D& b);
  bool TestPoint(const Collider2D& collider, Vec2 worldPoint);

  // A pair touching after the step, and the order it was found in.
  struct Touching {
    PairKey key;
    int order = 0;
    Collider2D* a = nullptr;  // the older collider
    Collider2D* b = nullptr;
    b2Contact* contact = nullptr;  // the simulation's contact, for its points; none for a kinematic trigger
    bool swapped = false;          // the contact's first fixture is b's
    bool trigger = false;
  };
  void CollectContacts();
  void AddTouching(Collider2D* a, Collider2D* b, b2Contact* contact, bool trigger);
  void CollectKinematicTriggers();
  void DispatchEnter(const PairKey& key);
  void DispatchExit(const Touch& touch);
  void SendContact(const Touch& touch, int side, bool begin);

  World& world_;
  std::unique_ptr<b2World> sim_;
  std::vector<std::unique_ptr<Body>> bodies_;  // creation order keeps the simulation deterministic
  std::unordered_map<const GameObject*, Body*> bodyOf_;
  std::map<PairKey, Touch> touches_;
  std::vector<PairKey> begun_;  // filled by CollectContacts, dispatched after the step
  std::vector<Touch> ended_;
  std::vector<PairKey> dispatchingBegun_;  // the step's lists while they are dispatched
  std::vector<Touch> dispatchingEnded_;
  std::vector<Touching> now_;  // CollectContacts' list, kept for its capacity
};

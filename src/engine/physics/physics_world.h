#pragma once
// The 2D physics system, on Box2D. Each fixed step (after the components' OnPhysicsStep):
//  1. Sync: bodies and shapes catch up with the scene (new, changed, (de)activated, destroyed
//     colliders and bodies; objects moved by code teleport their bodies; layer changes).
//  2. Pending MovePosition / MoveRotation become velocities for this one step.
//  3. Box2D steps (8 velocity and 3 position iterations).
//  4. The moved bodies get their own velocities back; every awake body writes its pose to its
//     object.
//  5. Contacts and overlaps that began, stayed or ended are sent to the hooks of the components
//     on both sides (see ContactTracker). Triggers on kinematic or static bodies are kept out of
//     Box2D (see QueryTriggers); their overlaps are found just before Box2D's step, at the poses
//     Box2D's own sensors would be tested at, and reported with the rest.
// Queries (Physics2D) sync first, so they see colliders added during the frame.
//
// Hooks go to every component of the objects involved, disabled ones too (a component that
// should ignore contacts while disabled checks Enabled() itself); never to objects that are
// inactive or being destroyed.
//
// Layers 0 to 31 with a symmetric collision matrix (all pairs collide by default). Box2D needs
// at least one dynamic body in a pair for a contact or overlap; two triggers overlap. A trigger
// on a kinematic body with UseFullKinematicContacts also overlaps static and kinematic bodies'
// colliders (see QueryTriggers).
//
// A Rigidbody2D that is disabled counts as not simulated. A collider's shape follows its own
// fields at once (rebuilt at the next sync); a change of its object's scale, or a move of a
// collider on a child object relative to its body, takes effect at its next rebuild.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

class b2World;
class b2Body;

namespace ink {

class Collider2D;
class EdgeCollider2D;
class Rigidbody2D;
class ContactTracker;
class Physics2DSettings;
class QueryTriggers;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The mask of one layer.
constexpr uint32_t LayerBit(int layer) {
  return 1u << layer;
}

class PhysicsWorld : public System {
 public:
  /// Joins `world` as a system and takes in the physics components already in it, and the
  /// Physics2DSettings asset when one is loaded. Make it after the World, destroy it before.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The physics of a world; null when it has none.
  static PhysicsWorld* Of(const World& world);

  /// Gravity and the ignored layer pairs of the settings (other pairs are left as they are).
  void Apply(const Physics2DSettings& settings);

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  /// Whether objects on layers a and b collide (and overlap); symmetric.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  /// The layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const;

  /// One step of `dt` seconds (the frame loop calls it once per fixed step).
  void FixedStep(float dt) override;
  /// Brings Box2D up to date with the scene; queries call it, code rarely needs to.
  void Sync();

  World& GetWorld() const { return *world_; }
  /// Box2D's world: for the physics code's own use only.
  b2World& Box2D() const { return *b2world_; }
  /// The triggers kept out of Box2D's contact manager: for the physics code's own use only.
  QueryTriggers& Triggers() const { return *triggers_; }
  /// Bodies Box2D holds (implicit static ones included); for tests.
  int BodyCount() const;

  int velocityIterations = 8;
  int positionIterations = 3;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class Callbacks;

  // Registration, called by the components' hooks.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void MarkBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  /// Queues a rebuild of the collider; `shape` false when only its activity changed (a shape
  /// that did not change is then kept, see RebuildCollider).
  void MarkCollider(Collider2D& c, bool shape = true);
  void MarkMass(Rigidbody2D& rb);
  void TypeChanged(Rigidbody2D& rb);
  void QueueMove(Rigidbody2D& rb);

  // Sync steps (physics_world_sync.cpp).
  void SyncBody(Rigidbody2D& rb);
  void CreateBody(Rigidbody2D& rb);
  void RebuildCollider(Collider2D& c);
  bool KeepShape(Collider2D& c);
  /// Adds the pieces of an edge's appended points, keeping those built; false when the edge
  /// has to be built whole.
  bool GrowEdge(Collider2D& c);
  bool MayGrow(const EdgeCollider2D& e) const;
  /// The nearest body registered here on the object or above it (what GetComponentInParent
  /// would find), without walking the objects' components.
  Rigidbody2D* RigidbodyFor(const SceneObject& o) const;
  bool BuildFixtures(Collider2D& c, b2Body& body, const SceneObject& bodyObject);
  void DestroyFixtures(Collider2D& c);
  void DropStaticBody(Collider2D& c);
  void DetachColliders(Rigidbody2D& rb);
  void ApplyMass(Rigidbody2D& rb);
  void FollowTransforms();
  void RefilterAll();
  void StartMoves(float dt);
  void EndMoves();
  void WritePoses();

  World* world_;
  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<QueryTriggers> triggers_;
  unsigned long long overlapPass_ = 1;
  uint32_t masks_[kLayerCount];
  bool refilterAll_ = false;
  bool syncing_ = false;
  unsigned long long nextColliderId_ = 1;

  std::vector<Rigidbody2D*> bodies_;                             // registration order
  std::unordered_map<const SceneObject*, Rigidbody2D*> bodyOf_;  // the first registered per object
  std::vector<Collider2D*> colliders_;                           // registration order
  std::vector<Rigidbody2D*> dirtyBodies_;
  std::vector<Collider2D*> dirtyColliders_;
  std::vector<Rigidbody2D*> massDirty_;
  std::vector<Rigidbody2D*> moves_;
  std::vector<Rigidbody2D*> moved_;  // moved in the step under way
};

}  // namespace ink

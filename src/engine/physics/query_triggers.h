#pragma once
// Internal to src/engine/physics: triggers on bodies that nothing pushes (kinematic or static).
// Box2D would pair such a sensor with every shape its box meets and keep each pair in both
// bodies' contact lists; a body of many shapes (a long stroke) then walks a list of thousands of
// contacts each time a small trigger flying by forms a new pair. These triggers stay out of
// Box2D's contact manager: their pieces live in a tree of our own, follow their bodies after
// every sync and step, and before each step one box query per piece plus an exact test find
// what they overlap, with Box2D's rules (a dynamic body on the other side, the layer matrix, a
// pair of two resting bodies keeps what it had). A kinematic body with full kinematic contacts
// lifts the first rule for its triggers: they meet every collider Box2D holds, static and
// kinematic ones too (not the triggers kept here, so that a swarm of such triggers flying close
// together does not pair with itself). The pairs join Box2D's in the ContactTracker,
// so the hooks, their order and their timing are those of any trigger. The physics queries
// search this tree beside Box2D's.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/shape_part.h"

namespace ink {

class Collider2D;
class ContactTracker;

/// One shape a query may test: a Box2D fixture's or a query trigger's piece.
struct QueryShape {
  const b2Shape* shape;
  b2Transform xf;
  Collider2D* collider;
};

class QueryTriggers {
 public:
  /// Whether a trigger on `body` goes here rather than into Box2D.
  static bool Takes(const Collider2D& c, const b2Body& body);

  /// Builds the collider's pieces (in the body's space) on `body`.
  void Add(Collider2D& c, b2Body& body, const std::vector<ShapePart>& parts);
  /// Drops the collider's pieces; nothing when it has none here.
  void Remove(Collider2D& c);
  /// Pieces follow their bodies' current poses.
  void Follow();
  /// Before a step: hands the tracker every pair that touches at the bodies' current poses.
  /// `pass` numbers the calls (colliders built since the previous one count as new pairs).
  void FindOverlaps(b2World& world, const uint32_t* masks, ContactTracker& tracker,
                    unsigned long long pass);

  /// Appends the pieces on enabled bodies, in the mask, whose boxes meet `box`.
  void Gather(const b2AABB& box, uint32_t mask, std::vector<QueryShape>& out) const;
  /// Offers every piece the segment crosses: `offer(collider, fraction, point, normal)`.
  template <class Offer>
  void RayCast(b2Vec2 from, b2Vec2 to, uint32_t mask, Offer offer) const;

 private:
  struct Entry;
  struct Piece {
    Entry* owner;
    ShapePart::Kind kind;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    int proxy = -1;
    const b2Shape& Shape() const;
  };
  struct Entry {
    Collider2D* collider;
    b2Body* body;
    std::vector<Piece> pieces;
    b2Transform at;  // the pose the proxies were placed at
  };
  class PieceOverlaps;
  static bool Visible(const Piece& p, uint32_t mask);

  b2DynamicTree tree_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

template <class Offer>
void QueryTriggers::RayCast(b2Vec2 from, b2Vec2 to, uint32_t mask, Offer offer) const {
  struct Callback {
    const QueryTriggers& self;
    uint32_t mask;
    Offer& offer;
    float RayCastCallback(const b2RayCastInput& in, int32 id) {
      const Piece& p = *static_cast<const Piece*>(self.tree_.GetUserData(id));
      if (!Visible(p, mask)) return in.maxFraction;
      b2RayCastOutput out;
      if (!p.Shape().RayCast(&out, in, p.owner->body->GetTransform(), 0)) return in.maxFraction;
      b2Vec2 point = (1.0f - out.fraction) * in.p1 + out.fraction * in.p2;
      offer(p.owner->collider, out.fraction, point, out.normal);
      return out.fraction;
    }
  };
  b2RayCastInput in;
  in.p1 = from;
  in.p2 = to;
  in.maxFraction = 1.0f;
  Callback cb{*this, mask, offer};
  tree_.RayCast(&cb, in);
}

}  // namespace ink

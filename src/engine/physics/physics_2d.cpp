/*
 * Answers casts and overlap tests in two stages: Candidates collects shapes whose bounding boxes
 * meet the query's box, from Box2D's tree and from the query triggers, and exact tests then
 * decide. LineCast tests its start that way, then casts a ray through both sources. Casts offer
 * their hits to a Nearest, which keeps the closest and breaks ties by registration id. Each public
 * query goes through Current, directly or by way of another query, so the physics is synced before
 * shapes are read.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/query_triggers.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink {
namespace {

/// Casts longer than this are cut to it: Box2D's tree cannot take an unbounded box.
constexpr float kMaxCastDistance = 10000.0f;

// Bit n of the mask stands for layer n: mask 5 lets layers 0 and 2 through. The shift needs a
// layer from 0 to 31.
bool InMask(const Collider2D* c, uint32_t mask) {
  return c && ((mask >> c->Layer()) & 1u);
}

/// Every fixture whose box meets `box` and whose collider's layer is in the mask.
class Gather : public b2QueryCallback {
 public:
  Gather(uint32_t mask, std::vector<QueryShape>& found) : mask_(mask), found_(found) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (Collider2D* c = ColliderOf(fixture); InMask(c, mask_))
      found_.push_back({fixture->GetShape(), fixture->GetBody()->GetTransform(), c});
    return true;
  }

 private:
  uint32_t mask_;
  std::vector<QueryShape>& found_;
};

/// The shapes in Box2D and among the query triggers whose boxes meet the box from lo to hi.
std::vector<QueryShape> Candidates(PhysicsWorld& pw, Vec2 lo, Vec2 hi, uint32_t mask) {
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  std::vector<QueryShape> found;
  Gather g(mask, found);
  pw.Box2D().QueryAABB(&g, box);
  pw.Triggers().Gather(box, mask, found);
  return found;
}

/// The nearest hit so far; equal distances go to the earliest registered collider.
struct Nearest {
  RaycastHit2D hit;
  unsigned long long id = 0;
  void Offer(Collider2D* c, unsigned long long cid, float fraction, Vec2 point, Vec2 normal) {
    // With fraction 0.25 held by id 7, an equal offer from id 3 replaces it and one from id 9 does
    // not. A later piece of the same collider at an equal fraction also replaces the earlier one.
    if (hit.collider && (fraction > hit.fraction || (fraction == hit.fraction && cid > id))) return;
    hit.collider = c;
    hit.fraction = fraction;
    hit.point = point;
    hit.normal = normal;
    id = cid;
  }
  RaycastHit2D Finish(Vec2 origin, Vec2 dir, float length) {
    if (!hit.collider) return {};
    hit.rigidbody = hit.collider->AttachedRigidbody();
    hit.object = hit.rigidbody ? &hit.rigidbody->Object() : &hit.collider->Object();
    hit.distance = hit.fraction * length;
    hit.centroid = origin + dir * hit.distance;
    return hit;
  }
};

class RayNearest : public b2RayCastCallback {
 public:
  // Collider2D lets Physics2D read id_ but not this class, so LineCast hands in a function that
  // reads it.
  RayNearest(uint32_t mask, Nearest& nearest, unsigned long long (*idOf)(const Collider2D*))
      : mask_(mask), nearest_(nearest), idOf_(idOf) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider2D* c = ColliderOf(f);
    // Returning -1 makes Box2D skip this fixture and go on; returning the fraction below cuts the
    // ray there, so farther fixtures drop out.
    if (!InMask(c, mask_)) return -1.0f;
    nearest_.Offer(c, idOf_(c), fraction, FromB2(point), FromB2(normal));
    return fraction;
  }

 private:
  uint32_t mask_;
  Nearest& nearest_;
  unsigned long long (*idOf_)(const Collider2D*);
};

b2Transform At(Vec2 p) {
  b2Transform t;
  t.Set(ToB2(p), 0.0f);
  return t;
}

}  // namespace

PhysicsWorld* Physics2D::Current() {
  PhysicsWorld* pw = World::HasCurrent() ? PhysicsWorld::Of(World::Current()) : nullptr;
  if (!pw) {
    // The flag is static, so the error is logged once per run, not once per query or world.
    static bool told = false;
    if (!told) Log::Error("Physics2D: the world has no PhysicsWorld; make one before querying.");
    told = true;
    return nullptr;
  }
  pw->Sync();
  return pw;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   uint32_t layerMask) {
  PhysicsWorld* pw = Current();
  if (!pw || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
  float r = radius > 0 && std::isfinite(radius) ? radius : 0.0f;
  Vec2 dir = direction.Normalized();
  // The negated test also turns a NaN distance into a cast of no length, which then reports just
  // what the circle overlaps at origin.
  float len = dir == Vec2{} || !(distance > 0) ? 0.0f : std::min(distance, kMaxCastDistance);
  Vec2 end = origin + dir * len;
  // The box covers the whole sweep: from (0, 0) by 5 along (1, 0) with radius 1 it spans (-1, -1)
  // to (6, 1).
  Vec2 lo{std::min(origin.x, end.x) - r, std::min(origin.y, end.y) - r};
  Vec2 hi{std::max(origin.x, end.x) + r, std::max(origin.y, end.y) + r};
  b2CircleShape circle;
  circle.m_radius = r;
  b2Transform start = At(origin);
  Nearest nearest;
  for (const QueryShape& q : Candidates(*pw, lo, hi, layerMask)) {
    Collider2D* c = q.collider;
    const b2Transform& xf = q.xf;
    if (b2TestOverlap(&circle, 0, q.shape, 0, start, xf)) {
      nearest.Offer(c, c->id_, 0.0f, origin, -dir);
      continue;
    }
    if (len <= 0) continue;
    b2ShapeCastInput in;
    in.proxyA.Set(q.shape, 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = ToB2(dir * len);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) continue;
    Vec2 point = FromB2(out.point), normal = FromB2(out.normal).Normalized();
    Vec2 centre = origin + dir * (len * out.lambda);
    // The normal is turned to face the circle's centre. With radius 0 the centre falls on the
    // touch point and gives no direction, so the reverse of the cast stands in.
    Vec2 facing = centre - point;
    if (facing.SqrLength() < 1e-12f) facing = -dir;
    if (Dot(normal, facing) < 0) normal = -normal;
    nearest.Offer(c, c->id_, out.lambda, point, normal);
  }
  return nearest.Finish(origin, dir, len);
}

RaycastHit2D Physics2D::LineCast(Vec2 start, Vec2 end, uint32_t layerMask) {
  PhysicsWorld* pw = Current();
  if (!pw) return {};
  Vec2 d = end - start;
  float len = d.Length();
  Vec2 dir = d.Normalized();
  Nearest nearest;
  // Box2D's ray cast finds no hit on a circle or polygon that holds the ray's start, so that case
  // is settled here at distance 0.
  if (Collider2D* inside = OverlapPoint(start, layerMask)) {
    nearest.Offer(inside, inside->id_, 0.0f, start, -dir);
    return nearest.Finish(start, dir, len);
  }
  // Box2D's ray cast asserts a ray of some length.
  if (!(d.SqrLength() > 1e-12f) || !std::isfinite(len)) return {};
  RayNearest ray(layerMask, nearest, [](const Collider2D* c) { return c->id_; });
  pw->Box2D().RayCast(&ray, ToB2(start), ToB2(end));
  pw->Triggers().RayCast(ToB2(start), ToB2(end), layerMask,
                         [&](Collider2D* c, float fraction, b2Vec2 point, b2Vec2 normal) {
                           nearest.Offer(c, c->id_, fraction, FromB2(point), FromB2(normal));
                         });
  return nearest.Finish(start, dir, len);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  // The default infinite distance becomes 10000, and the hit's fraction is measured against that:
  // a hit 50 away has fraction 0.005.
  float len = distance > 0 ? std::min(distance, kMaxCastDistance) : 0.0f;
  return LineCast(origin, origin + direction.Normalized() * len, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
  PhysicsWorld* pw = Current();
  if (!pw) return {};
  float r = radius > 0 && std::isfinite(radius) ? radius : 0.0f;
  b2CircleShape circle;
  circle.m_radius = r;
  b2Transform at = At(point);
  std::vector<Collider2D*> out;
  for (const QueryShape& q : Candidates(*pw, point - Vec2{r, r}, point + Vec2{r, r}, layerMask))
    if (b2TestOverlap(&circle, 0, q.shape, 0, at, q.xf)) out.push_back(q.collider);
  // A collider of several pieces can be found several times. Sorting by id puts its copies side by
  // side for unique: ids 4, 2, 4 become 2, 4.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->id_ < b->id_; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  PhysicsWorld* pw = Current();
  if (!pw) return nullptr;
  Collider2D* best = nullptr;
  // The margin just widens the search for candidates; TestPoint below decides on the exact point.
  Vec2 e{kLinearSlop, kLinearSlop};
  for (const QueryShape& q : Candidates(*pw, point - e, point + e, layerMask)) {
    Collider2D* c = q.collider;
    if (q.shape->TestPoint(q.xf, ToB2(point)) && (!best || c->id_ < best->id_)) best = c;
  }
  return best;
}

}  // namespace ink

// Overlap hooks of a trigger whatever its body: static (no body of its own), kinematic, or
// dynamic. A trigger's visitor is a dynamic ball flying through it at 2 m/s (0.04 a step); the
// hooks each side gets are logged with the number of the step that sent them and compared with
// one expected log per case, the same for every kind of trigger body.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace ink::test {
namespace {

// SetUp reads Static as no Rigidbody2D at all rather than as a body of static type; the other two
// values each add a body of that type.
enum class TriggerBody { Static, Kinematic, Dynamic };

const char* NameOf(TriggerBody b) {
  switch (b) {
    case TriggerBody::Static:
      return "Static";
    case TriggerBody::Kinematic:
      return "Kinematic";
    case TriggerBody::Dynamic:
      return "Dynamic";
  }
  // The switch has no default, so this answers only for a value outside the enumerators.
  return "?";
}

/// Counts the physics steps: its OnPhysicsStep runs before each one.
class StepClock : public Component {
 public:
  // Counting before the step means that a hook sent during step k reads k, and that the first step
  // is number 1.
  void OnPhysicsStep() override { ++step; }
  int step = 0;
};

/// Logs the hooks of its object as "Begin Other 34", merging a run of stays with one other
/// into "Stay Other 35-70".
class HookLog : public Component {
 public:
  void OnOverlapBegin2D(Collider2D* o) override { Add("Begin", o); }
  void OnOverlapStay2D(Collider2D* o) override { Add("Stay", o); }
  void OnOverlapEnd2D(Collider2D* o) override { Add("End", o); }
  // Solid contacts are logged only when they begin and end, so a contact that lasts adds nothing
  // to the log.
  void OnContactBegin2D(const Contact2D& c) override { Add("ContactBegin", c.otherCollider); }
  void OnContactEnd2D(const Contact2D& c) override { Add("ContactEnd", c.otherCollider); }

  // Joins the entries in the order they were opened. An entry covering a single step prints one
  // number, as in "Begin Visitor 34", a longer one prints its range, as in "Stay Visitor 35-70".
  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (!out.empty()) out += ", ";
      out += e.hook + " " + e.other + " " + std::to_string(e.first);
      if (e.last != e.first) out += "-" + std::to_string(e.last);
    }
    return out;
  }
  // Must be set before the first hook arrives, since Add reads it without a check; both fixtures
  // set it right after adding the component.
  StepClock* clock = nullptr;

 private:
  // Both step numbers are inclusive. They differ only in a "Stay" entry that Add has extended.
  struct Entry {
    std::string hook, other;
    int first, last;
  };
  void Add(const std::string& hook, Collider2D* other) {
    int step = clock->step;
    std::string name = other->Object().Name();
    // Looks back for the newest entry about the same other object, skipping entries about others,
    // so that stays with two objects in turn still merge into one run each. The run grows only if
    // it ended on the previous step. A skipped step, a second stay in the same step or a hook of
    // another kind in between opens a new entry, which makes a gap or a duplicate visible in the
    // text.
    if (hook == "Stay")
      for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        if (e->other != name) continue;
        if (e->hook == "Stay" && e->last + 1 == step) return void(e->last = step);
        break;
      }
    entries_.push_back({hook, name, step, step});
  }
  std::vector<Entry> entries_;
};

/// Moves its body by MovePosition, 0.04 a step in +x.
class Mover : public Component {
 public:
  void OnPhysicsStep() override {
    auto* rb = Object().GetComponent<Rigidbody2D>();
    // The target is computed afresh from the current position, so the moves add up over the steps.
    // A static trigger has no Rigidbody2D to fetch here, which is why the case using this
    // component sets needsBody.
    rb->MovePosition(rb->Position() + Vec2{0.04f, 0});
  }
};

// Declared ahead to break a circle: the fixture takes a TriggerParam, which points to a
// TriggerCase, whose script takes the fixture.
class TriggerScene;
using Script = void (*)(TriggerScene&);

struct TriggerCase {
  std::string name;
  Script script;
  // The texts expected from onTrigger and onVisitor, or kGone for a side that the script destroys.
  std::string triggerLog, visitorLog;
  bool needsBody = false;  // the case moves the trigger's own body
};

// One test: a case and the kind of body to run it on. The pointer leads into kCases, which lasts
// as long as the program.
struct TriggerParam {
  const TriggerCase* c;
  TriggerBody body;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe the
// parameter in a failure message.
void PrintTo(const TriggerParam& p, std::ostream* os) {
  *os << p.c->name << " on a " << NameOf(p.body) << " trigger";
}

class TriggerScene : public PhysicsTest, public testing::WithParamInterface<TriggerParam> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Without gravity the visitor keeps to the x axis and a dynamic trigger stays where it is put;
    // the step numbers in the logs depend on both.
    physics->SetGravity({0, 0});
    clock = world->CreateObject("Clock")->AddComponent<StepClock>();
    // The 3 here and the visitor's 4 below are the layers that the LayerMatrix case switches off
    // and on.
    trigger = Object("Trigger", {0, 0}, 3);
    if (GetParam().body != TriggerBody::Static) {
      auto* rb = trigger->AddComponent<Rigidbody2D>();
      rb->SetBodyType(GetParam().body == TriggerBody::Kinematic ? RigidbodyType2D::Kinematic
                                                                : RigidbodyType2D::Dynamic);
    }
    auto* zone = trigger->AddComponent<CircleCollider2D>();
    zone->SetRadius(0.5f);
    zone->SetIsTrigger(true);
    onTrigger = trigger->AddComponent<HookLog>();
    onTrigger->clock = clock;
    visitor = Ball({-2.04f, 0}, 0.25f, 4);
    visitor->SetName("Visitor");
    Body(visitor)->SetVelocity({2, 0});
    onVisitor = visitor->AddComponent<HookLog>();
    onVisitor->clock = clock;
  }

 public:
  // The scripts are lambdas converted to plain function pointers, so they reach the scene only
  // through what is public here, including the fixture members re-exposed by the using
  // declarations.
  StepClock* clock = nullptr;
  SceneObject* trigger = nullptr;
  SceneObject* visitor = nullptr;
  HookLog* onTrigger = nullptr;
  HookLog* onVisitor = nullptr;
  using PhysicsTest::Body;
  using PhysicsTest::physics;
  using PhysicsTest::Run;
  World& GetWorld() { return *world; }
  Collider2D* Zone() { return trigger->GetComponent<Collider2D>(); }
  // Needs a trigger with a body, so a case that calls it must set needsBody.
  void SwapBodyType() {
    Rigidbody2D* rb = Body(trigger);
    rb->SetBodyType(rb->BodyType() == RigidbodyType2D::Kinematic ? RigidbodyType2D::Dynamic
                                                                 : RigidbodyType2D::Kinematic);
  }
};

// The visitor's centre is at -2.04 + 0.04 (k - 1) when step k begins; the shapes overlap while
// it is within 0.75 of the trigger's centre: steps 34 to 70.
// The log of a side that the case destroys: not looked at.
const char* const kGone = "gone";

// A step lasts 0.02 s, so Run(1.0f) covers steps 1 to 50 and a change made after it first shows in
// step 51. The visitor is then at x = -0.04, well inside the trigger, so an End logged there comes
// from the change and not from the visitor leaving.
const TriggerCase kCases[] = {
    {"PassesThrough", [](TriggerScene& s) { s.Run(1.6f); },
     "Begin Visitor 34, Stay Visitor 35-70, End Visitor 71",
     "Begin Trigger 34, Stay Trigger 35-70, End Trigger 71"},
    {"VisitorDestroyed",
     [](TriggerScene& s) {
       s.Run(1.0f);
       // The destroyed object still counts in step 51, which the other side logs as one more stay,
       // and no End follows.
       s.GetWorld().Destroy(s.visitor);
       s.Run(0.2f);
     },
     "Begin Visitor 34, Stay Visitor 35-51", kGone},
    {"VisitorDeactivated",
     [](TriggerScene& s) {
       s.Run(1.0f);
       // Only the side that stays active is sent the End at step 51. The deactivated side's log
       // goes from its last stay straight to a new Begin at step 61, after the ten steps of the
       // pause.
       s.visitor->SetActive(false);
       s.Run(0.2f);
       s.visitor->SetActive(true);
       s.Run(0.1f);
     },
     "Begin Visitor 34, Stay Visitor 35-50, End Visitor 51, Begin Visitor 61, Stay Visitor 62-65",
     "Begin Trigger 34, Stay Trigger 35-50, Begin Trigger 61, Stay Trigger 62-65"},
    {"TriggerDestroyed",
     [](TriggerScene& s) {
       s.Run(1.0f);
       s.GetWorld().Destroy(s.trigger);
       s.Run(0.2f);
     },
     kGone, "Begin Trigger 34, Stay Trigger 35-51"},
    {"TriggerDeactivated",
     [](TriggerScene& s) {
       s.Run(1.0f);
       s.trigger->SetActive(false);
       s.Run(0.2f);
       s.trigger->SetActive(true);
       s.Run(0.1f);
     },
     "Begin Visitor 34, Stay Visitor 35-50, Begin Visitor 61, Stay Visitor 62-65",
     "Begin Trigger 34, Stay Trigger 35-50, End Trigger 51, Begin Trigger 61, Stay Trigger 62-65"},
    {"TriggerColliderDisabled",
     [](TriggerScene& s) {
       s.Run(1.0f);
       // Unlike deactivating the object, disabling just the collider sends End to both sides.
       s.Zone()->SetEnabled(false);
       s.Run(0.1f);
       s.Zone()->SetEnabled(true);
       s.Run(0.1f);
     },
     "Begin Visitor 34, Stay Visitor 35-50, End Visitor 51, Begin Visitor 56, Stay Visitor 57-60",
     "Begin Trigger 34, Stay Trigger 35-50, End Trigger 51, Begin Trigger 56, Stay Trigger 57-60"},
    {"LayerMatrix",
     [](TriggerScene& s) {
       s.physics->SetLayersCollide(3, 4, false);
       s.Run(1.0f);
       // Allowing the pair again takes effect a step later than forbidding it: the Begin comes in
       // step 52, not 51.
       s.physics->SetLayersCollide(3, 4, true);
       s.Run(0.2f);
       s.physics->SetLayersCollide(3, 5, false);
       // The visitor is at x = 0.36 in step 61, still overlapping, so the End is due to the new
       // layer alone.
       s.visitor->SetLayer(5);
       s.Run(0.2f);
     },
     "Begin Visitor 52, Stay Visitor 53-60, End Visitor 61",
     "Begin Trigger 52, Stay Trigger 53-60, End Trigger 61"},
    {"TwoTriggersInIdOrder",
     [](TriggerScene& s) {
       SceneObject* second = s.GetWorld().CreateObject("Second");
       // The offset of 0.1 is small enough to keep the same steps: at x = -0.72 the distance is
       // about 0.727, inside 0.75, and at x = -0.76 about 0.767, outside. Both triggers therefore
       // report in the same step, and the log shows their order.
       second->SetPosition({0, 0.1f});
       second->SetLayer(3);
       s.physics->SetLayersCollide(3, 3, false);  // the two triggers never pair
       auto* zone = second->AddComponent<CircleCollider2D>();
       zone->SetRadius(0.5f);
       zone->SetIsTrigger(true);
       s.Run(1.6f);
     },
     "Begin Visitor 34, Stay Visitor 35-70, End Visitor 71",
     "Begin Trigger 34, Begin Second 34, Stay Trigger 35-70, Stay Second 35-70, End Trigger 71, "
     "End Second 71"},
    {"StopsBeingATrigger",
     [](TriggerScene& s) {
       s.Run(1.0f);
       // Both hooks fall in step 51, and the new contact is reported before the old overlap ends.
       s.Zone()->SetIsTrigger(false);
       s.Run(0.04f);
     },
     "Begin Visitor 34, Stay Visitor 35-50, ContactBegin Visitor 51, End Visitor 51",
     "Begin Trigger 34, Stay Trigger 35-50, ContactBegin Trigger 51, End Trigger 51"},
    {"MovedByMovePosition",
     [](TriggerScene& s) {
       s.Body(s.visitor)->SetVelocity({});
       s.visitor->SetPosition({1.0f, 0});
       // The trigger is at -0.01 + 0.04 (k - 1) when step k begins. At step 7 it is at 0.23, 0.77
       // from the visitor; at step 8 it is at 0.27, 0.73 away, and the overlap begins. Step 45
       // puts it at 1.75, right on the limit, and step 46 at 1.79, beyond it.
       s.trigger->SetPosition({-0.01f, 0});
       s.trigger->AddComponent<Mover>();
       s.Run(1.0f);
     },
     "Begin Visitor 8, Stay Visitor 9-45, End Visitor 46",
     "Begin Trigger 8, Stay Trigger 9-45, End Trigger 46", true},
    {"BodyTypeSwapped",
     [](TriggerScene& s) {
       s.Run(1.0f);
       // Changing the type drops the pair and finds it again: End in step 51, Begin in step 52,
       // though the shapes overlap throughout.
       s.SwapBodyType();
       s.Run(0.6f);
     },
     "Begin Visitor 34, Stay Visitor 35-50, End Visitor 51, Begin Visitor 52, Stay Visitor 53-70, "
     "End Visitor 71",
     "Begin Trigger 34, Stay Trigger 35-50, End Trigger 51, Begin Trigger 52, Stay Trigger 53-70, "
     "End Trigger 71",
     true},
};

TEST_P(TriggerScene, SendsTheSameHooksOnEveryKindOfBody) {
  const TriggerCase& c = *GetParam().c;
  // What the destroyed side logged is gone with it: keep what the other one logs.
  std::string triggerLog = c.triggerLog == kGone ? kGone : "";
  std::string visitorLog = c.visitorLog == kGone ? kGone : "";
  c.script(*this);
  // An empty text means that the side still exists and its log can be read. A destroyed side
  // already holds kGone, so its pointer is not followed and its comparison below holds by itself.
  if (triggerLog.empty()) triggerLog = onTrigger->Text();
  if (visitorLog.empty()) visitorLog = onVisitor->Text();
  EXPECT_EQ(triggerLog, c.triggerLog);
  EXPECT_EQ(visitorLog, c.visitorLog);
}

// Pairs every case with the three kinds of body, leaving out Static where needsBody is set: nine
// cases on three kinds and two on two give 31 tests.
std::vector<TriggerParam> AllCases() {
  std::vector<TriggerParam> out;
  for (const TriggerCase& c : kCases)
    for (TriggerBody b : {TriggerBody::Static, TriggerBody::Kinematic, TriggerBody::Dynamic})
      if (!c.needsBody || b != TriggerBody::Static) out.push_back({&c, b});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerScene, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<TriggerParam>& info) {
                           // Yields names such as PassesThrough_Static. GoogleTest needs them
                           // unique and free of spaces and punctuation, so a new case name has to
                           // be a plain identifier.
                           return info.param.c->name + "_" + NameOf(info.param.body);
                         });

// Full kinematic contacts: a trigger of radius 0.25 flies at 2 m/s from x = -2.04 through a
// still circle of radius 0.5 at the origin (the same steps 34 to 70 as above). Which bodies the
// trigger meets depends on its own body's type and setting and on the other side's body.

enum class Still { Collider, StaticBody, KinematicBody, DynamicBody, StaticTrigger };

struct KinematicContactsCase {
  std::string name;
  RigidbodyType2D flier;
  // Passed to the flier's SetUseFullKinematicContacts, for a dynamic flier too.
  bool full;
  Still target;
  // Whether the two sides log the whole pass or nothing. It is not consulted when turnedOffAt1s is
  // set.
  bool meets;
  bool turnedOffAt1s = false;  // the setting is cleared after 50 steps
};

void PrintTo(const KinematicContactsCase& c, std::ostream* os) {
  *os << c.name;
}

class FullKinematicContacts : public PhysicsTest,
                              public testing::WithParamInterface<KinematicContactsCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    physics->SetGravity({0, 0});
    const KinematicContactsCase& c = GetParam();
    clock = world->CreateObject("Clock")->AddComponent<StepClock>();
    SceneObject* target = Object("Target", {0, 0});
    if (c.target != Still::Collider && c.target != Still::StaticTrigger) {
      // Indexed by the distance from Still::StaticBody, so StaticBody gives 0 and DynamicBody
      // gives 2. The three body values of Still must stay adjacent and in this order.
      static const RigidbodyType2D kTypes[] = {RigidbodyType2D::Static, RigidbodyType2D::Kinematic,
                                               RigidbodyType2D::Dynamic};
      target->AddComponent<Rigidbody2D>()->SetBodyType(
          kTypes[static_cast<int>(c.target) - static_cast<int>(Still::StaticBody)]);
    }
    auto* disc = target->AddComponent<CircleCollider2D>();
    disc->SetRadius(0.5f);
    disc->SetIsTrigger(c.target == Still::StaticTrigger);
    onTarget = target->AddComponent<HookLog>();
    onTarget->clock = clock;
    flier = Object("Flier", {-2.04f, 0});
    auto* rb = flier->AddComponent<Rigidbody2D>();
    rb->SetBodyType(c.flier);
    rb->SetUseFullKinematicContacts(c.full);
    rb->SetVelocity({2, 0});
    auto* zone = flier->AddComponent<CircleCollider2D>();
    zone->SetRadius(0.25f);
    // As a trigger the flier passes through a solid target at constant speed, and the hooks are
    // overlaps, not contacts.
    zone->SetIsTrigger(true);
    onFlier = flier->AddComponent<HookLog>();
    onFlier->clock = clock;
  }

  StepClock* clock = nullptr;
  SceneObject* flier = nullptr;
  HookLog* onTarget = nullptr;
  HookLog* onFlier = nullptr;
};

TEST_P(FullKinematicContacts, DecidesWhatAKinematicTriggerMeets) {
  const KinematicContactsCase& c = GetParam();
  if (c.turnedOffAt1s) {
    Run(1.0f);
    // The flier is at x = -0.04 in step 51, so only the cleared setting can end the overlap there.
    // The 30 steps that follow check that it does not begin again.
    Body(flier)->SetUseFullKinematicContacts(false);
    Run(0.6f);
  } else {
    Run(1.6f);
  }
  // Both sides must log the same steps, differing only in the other's name. An empty text demands
  // that no logged hook arrived at all.
  auto expected = [&c](const std::string& other) -> std::string {
    if (c.turnedOffAt1s)
      return "Begin " + other + " 34, Stay " + other + " 35-50, End " + other + " 51";
    if (!c.meets) return "";
    return "Begin " + other + " 34, Stay " + other + " 35-70, End " + other + " 71";
  };
  EXPECT_EQ(onFlier->Text(), expected("Target"));
  EXPECT_EQ(onTarget->Text(), expected("Flier"));
}

const RigidbodyType2D kKin = RigidbodyType2D::Kinematic;
const RigidbodyType2D kDyn = RigidbodyType2D::Dynamic;

// A plain kinematic flier meets only the dynamic body. The setting adds static and kinematic
// targets, but not a trigger without a body. A dynamic flier meets the static collider with or
// without it.
const KinematicContactsCase kKinematicCases[] = {
    {"PlainKinematicMissesAStaticCollider", kKin, false, Still::Collider, false},
    {"PlainKinematicMissesAStaticBody", kKin, false, Still::StaticBody, false},
    {"PlainKinematicMissesAKinematicBody", kKin, false, Still::KinematicBody, false},
    {"PlainKinematicMeetsADynamicBody", kKin, false, Still::DynamicBody, true},
    {"FullKinematicMeetsAStaticCollider", kKin, true, Still::Collider, true},
    {"FullKinematicMeetsAStaticBody", kKin, true, Still::StaticBody, true},
    {"FullKinematicMeetsAKinematicBody", kKin, true, Still::KinematicBody, true},
    {"FullKinematicMeetsADynamicBody", kKin, true, Still::DynamicBody, true},
    {"FullKinematicMissesAStaticTrigger", kKin, true, Still::StaticTrigger, false},
    {"FullKinematicTurnedOffLeavesAStaticCollider", kKin, true, Still::Collider, true, true},
    {"PlainDynamicMeetsAStaticCollider", kDyn, false, Still::Collider, true},
    {"DynamicWithTheSettingMeetsAStaticCollider", kDyn, true, Still::Collider, true},
    {"DynamicWithTheSettingMeetsAKinematicBody", kDyn, true, Still::KinematicBody, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FullKinematicContacts, testing::ValuesIn(kKinematicCases),
                         [](const testing::TestParamInfo<KinematicContactsCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace ink::test

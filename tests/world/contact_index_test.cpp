// The contact pass with the slot index must deliver exactly the reactions of
// the full walk, in the same order, whatever the shapes are and whatever the
// reactions change in the middle of the pass.
#include <cmath>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "core/world/contact_index.h"
#include "core/world/contact_tests.h"
#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

constexpr int32_t kDefCapsule = 2;  // half length 20, radius 3
// In category 1 and reacting to it: every overlap is a touch.
constexpr uint32_t kWord = 0x10001;

struct Event {
  int32_t receiver;
  int32_t other;
  uint32_t own;
  uint32_t theirs;
  bool operator==(const Event&) const = default;
};

std::vector<Event> events;

// Tests itself against everything; the first reaction it receives may run
// the case's change.
class Actor : public OBJ_STATUS {
 public:
  explicit Actor(uint32_t hits = 1) : OBJ_STATUS(hits) {}
  void TestContacts() override { TestContactsAlways(*this); }
  void OnContact(OBJ_STATUS* other, uint32_t own, uint32_t theirs) override {
    events.push_back({tableSlot, other ? other->tableSlot : -1, own, theirs});
    if (change && !changed) {
      changed = true;
      change(*this);
    }
  }
  std::function<void(Actor&)> change;
  bool changed = false;
};

int32_t HitSprite(float x, float y, float scale = 1, int32_t def = kDefHit, float angle = 0) {
  const int32_t i = nobra::AllocSprite();
  nobra::CurrentPos = {x, y, 0};
  nobra::InitSpriteAt(i, def, kWord, 1);
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(i)];
  s.scale = {scale, scale};
  s.angle = angle;
  s.sinAngle = std::sin(angle);
  s.cosAngle = std::cos(angle);
  nobra::ComputeSpriteTransform(s, true);
  return i;
}

Actor* Place(float x, float y, float scale = 1, int32_t def = kDefHit) {
  Actor* a = SpawnObject<Actor>();
  a->mainSprite = a->hitSprites[0] = static_cast<uint32_t>(HitSprite(x, y, scale, def));
  return a;
}

void MoveSprite(uint32_t sprite, float x, float y) {
  nobra::Sprite& s = nobra::SpritePool[sprite];
  s.pos = {x, y, 0};
  nobra::ComputeSpriteTransform(s, true);
}

class ContactIndex : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    nobra::SpriteDefTable[kDefCapsule].hitRadius = 3;
    nobra::SpriteDefTable[kDefCapsule].capsule = 1;
    nobra::SpriteDefTable[kDefCapsule].capsuleHalfLen = 20;
    events.clear();
  }
  void TearDown() override {
    SetContactIndexEnabled(true);
    World::TearDown();
  }

  // The events of one contact pass over the world `build` makes afresh, with
  // the index on or off.
  std::vector<Event> PassOver(const std::function<void()>& build, bool indexed) {
    ClearWorld();
    nobra::ResetSpritePool();
    nobra::SpriteDefTable[kDefHit] = nobra::SpriteDef{};
    nobra::SpriteDefTable[kDefHit].hitRadius = 10;
    objectSlotHint = 0;
    events.clear();
    build();
    SetContactIndexEnabled(indexed);
    RunContactPass();
    return events;
  }
};

// Shapes of every kind scattered over more cells than the grid has: circles
// of many sizes, capsules at all angles, objects with hit sprites far apart,
// children placed through their parents, and sprites that only the full walk
// can judge (no radius, negative scale, huge, far away, not a number).
void BuildCrowd() {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> at(-400, 400), size(0.1f, 3), turn(0, 6.3f);
  for (int n = 0; n < 400; ++n) {
    const int kind = n % 5;
    Actor* a = nullptr;
    if (kind == 0) {
      a = Place(at(rng), at(rng), size(rng), kDefCapsule);
      nobra::Sprite& s = nobra::SpritePool[a->mainSprite];
      s.angle = turn(rng);
      s.sinAngle = std::sin(s.angle);
      s.cosAngle = std::cos(s.angle);
      nobra::ComputeSpriteTransform(s, true);
    } else if (kind == 1) {
      // The object's place says nothing about where its sprites are.
      a = SpawnObject<Actor>(3);
      a->x = 5000;
      for (uint32_t j = 0; j < 3; ++j) a->hitSprites[j] = static_cast<uint32_t>(HitSprite(at(rng), at(rng), size(rng)));
      a->mainSprite = a->hitSprites[0];
    } else if (kind == 2) {
      Actor* parent = Place(at(rng), at(rng), size(rng));
      a = SpawnObject<Actor>();
      const int32_t child = HitSprite(30, 0, 1, n % 2 ? kDefCapsule : kDefHit, 1);
      nobra::SpritePool[static_cast<size_t>(child)].parent = static_cast<int32_t>(parent->mainSprite);
      nobra::ComputeSpriteTransform(nobra::SpritePool[static_cast<size_t>(child)], true);
      a->mainSprite = a->hitSprites[0] = static_cast<uint32_t>(child);
    } else {
      a = Place(at(rng), at(rng), size(rng));
    }
  }
  Place(0, 0, -2);       // a negative scale still has its radius
  Place(100, 100, 0);    // no radius at all
  Place(300, 0, 200);    // larger than the whole crowd
  Place(3.0e7f, 0, 1);   // far beyond any sane place
  Place(NAN, 0, 1);      // touches nothing, and must not upset the rest
  Place(20, 20, 1e30f);  // a radius no box holds
}

TEST_F(ContactIndex, CrowdGivesTheFullWalksReactions) {
  const std::vector<Event> full = PassOver(BuildCrowd, false);
  const std::vector<Event> indexed = PassOver(BuildCrowd, true);
  ASSERT_GT(full.size(), 2000u) << "the crowd should touch a lot";
  ASSERT_EQ(indexed.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) ASSERT_EQ(indexed[i], full[i]) << "event " << i << " of " << full.size();
}

// Pairs of shapes far from the origin (where a ring room lays them out), each
// set at the very edge of touching: circles at the sum of their radii,
// points beside a capsule's axis and beyond its ends, a hair inside or
// outside. The boxes are padded by the shapes' own sizes far more than by
// their places, and must still hold every touch the exact test finds.
void BuildEdgePairs() {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> place(-30000, 30000), size(0.05f, 4), turn(0, 6.3f), along(0.05f, 0.95f);
  // A hair is a few of the places' last digits; most pairs lie along an
  // axis, where a box has no slack to spare.
  const float hairs[] = {-2e-4f, -5e-5f, 0, 5e-5f, 2e-4f};
  for (int n = 0; n < 300; ++n) {
    const float cx = place(rng), cy = place(rng), hair = hairs[n % 5];
    const float a = n % 4 == 3 ? turn(rng) : 1.5707964f * static_cast<float>(n % 4);
    const float ux = std::cos(a), uy = std::sin(a);
    if (n % 3 == 0) {
      const float sa = size(rng), sb = size(rng);
      Place(cx, cy, sa);
      const float d = 10 * (sa + sb) * (1 + hair);
      Place(cx + d * ux, cy + d * uy, sb);
      continue;
    }
    Actor* cap = Place(cx, cy, size(rng), kDefCapsule);
    nobra::Sprite& s = nobra::SpritePool[cap->mainSprite];
    s.angle = a;
    s.sinAngle = std::sin(a);
    s.cosAngle = std::cos(a);
    nobra::ComputeSpriteTransform(s, true);
    const float* c = s.worldCapsule;
    const float len = std::hypot(c[2], c[3]), dx = c[2] / len, dy = c[3] / len;
    const float sb = size(rng), d = (s.worldHitRadius + 10 * sb) * (1 + hair);
    if (n % 3 == 1) {  // beside the axis
      const float t = along(rng) * len;
      Place(c[0] + t * dx - d * dy, c[1] + t * dy + d * dx, sb);
    } else {  // beyond an end, a little off the axis line
      const float b = 0.3f * (along(rng) - 0.5f);
      Place(c[0] + c[2] + d * (dx * std::cos(b) - dy * std::sin(b)),
            c[1] + c[3] + d * (dy * std::cos(b) + dx * std::sin(b)), sb);
    }
  }
}

TEST_F(ContactIndex, FarFromTheOriginTouchesAtTheEdgeAreAllFound) {
  const std::vector<Event> full = PassOver(BuildEdgePairs, false);
  const std::vector<Event> indexed = PassOver(BuildEdgePairs, true);
  ASSERT_GT(full.size(), 300u) << "most pairs a hair inside should touch";
  EXPECT_EQ(indexed, full);
}

// What a reaction of the first object changes, and a touch that exists only
// because of the change: the indexed walk must find it where the full walk
// does.
struct MidPassCase {
  const char* name;
  std::function<void(Actor& first)> change;
  int32_t receiver;
  int32_t other;
};

TEST_F(ContactIndex, ChangesMadeByReactionsAreSeenByTheRestOfThePass) {
  // Five objects 100 pixels apart in slots 0-4 and 300 more in a row far
  // below in slots 5-304; each touches only itself.
  const auto own = [](int32_t slot) { return OBJ_TABLE[static_cast<size_t>(slot)]->hitSprites[0]; };
  const std::vector<MidPassCase> cases = {
      {"own sprite moves onto a later one", [&](Actor& a) { MoveSprite(a.hitSprites[0], 300, 0); }, 0, 3},
      {"a later sprite moves onto it", [&](Actor&) { MoveSprite(own(4), 5, 0); }, 0, 4},
      {"an object is spawned onto it", [](Actor&) { Place(0, 5); }, 0, 305},
      {"many objects are spawned, the last onto it",
       [](Actor&) {
         for (int n = 0; n < 200; ++n) Place(static_cast<float>(n) * 30, 3000);
         Place(0, 5);
       },
       0, 505},
      {"many sprites move, the last onto it",
       [&](Actor&) {
         for (int32_t slot = 5; slot < 305; ++slot) MoveSprite(own(slot), static_cast<float>(slot) * 30, 3000);
         MoveSprite(own(3), 0, 5);
       },
       0, 3},
      {"an entry is pointed at a new sprite on it",
       [](Actor&) { OBJ_TABLE[2]->hitSprites[0] = static_cast<uint32_t>(HitSprite(0, 5)); }, 0, 2},
      {"an entry is pointed at a sprite the index already holds", [&](Actor&) { OBJ_TABLE[3]->hitSprites[0] = own(0); },
       0, 3},
      // A restarted sprite is at the origin until its next transform.
      {"a later sprite is started anew",
       [&](Actor&) {
         nobra::CurrentPos = {400, 0, 0};
         nobra::InitSpriteAt(static_cast<int32_t>(own(4)), kDefHit, kWord, 1);
       },
       0, 4},
      // Its capsule fields were never computed: zero length at the origin.
      {"a later sprite turns into a capsule",
       [&](Actor&) { nobra::SetSpriteDefAt(static_cast<int32_t>(own(2)), kDefCapsule); }, 0, 2},
  };
  for (const MidPassCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto build = [&] {
      for (int n = 0; n < 5; ++n) Place(static_cast<float>(n) * 100, 0);
      for (int n = 0; n < 300; ++n) Place(static_cast<float>(n) * 30, 2000);
      static_cast<Actor*>(OBJ_TABLE[0])->change = c.change;
    };
    const std::vector<Event> full = PassOver(build, false);
    const std::vector<Event> indexed = PassOver(build, true);
    EXPECT_EQ(indexed, full);
    bool found = false;
    for (const Event& e : full) found |= e.receiver == c.receiver && e.other == c.other;
    EXPECT_TRUE(found) << "the change should make a touch";
  }
}

TEST_F(ContactIndex, OnlyThePassLeavesSlotsOutAndADefinitionChangeIsSeen) {
  Place(0, 0);
  Place(900, 0);
  const auto walk = [] {
    std::vector<int32_t> visited;
    ForEachSlotNear(OBJ_TABLE[0]->hitSprites[0], [&](int32_t slot) { visited.push_back(slot); });
    return visited;
  };
  EXPECT_EQ(walk().size(), static_cast<size_t>(kObjectSlotCount)) << "outside the pass";
  const ContactIndexScope pass;
  EXPECT_EQ(walk(), std::vector<int32_t>{0}) << "the far object is left out";
  // The far sprite's capsule fields are old ones by the first; they count
  // once its definition is made a capsule.
  float* capsule = nobra::SpritePool[OBJ_TABLE[1]->hitSprites[0]].worldCapsule;
  capsule[0] = -5;
  capsule[1] = 0;
  capsule[2] = 10;
  capsule[3] = 0;
  EXPECT_EQ(walk(), std::vector<int32_t>{0});
  nobra::SpriteDef& d = nobra::SpriteDefTable[kDefHit];
  nobra::SetSpriteDefQuad(d, 0, {0, 0}, {1, 0}, {0, 1}, {1, 1});
  d.hitRadius = 10;
  d.capsule = 1;
  EXPECT_EQ(walk(), (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace worldtest

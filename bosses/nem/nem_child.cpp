/*
 * Grows, moves and breaks down the branches of a tree boss, one object per node. Constructing a
 * root builds its whole branch and fixes each node's offset from the core; every Update then turns
 * that offset by the core's treeAngle, places the picture and its link, and steps the node's
 * phase. Destruction travels both ways: a fallen node's dying state brings down its children,
 * while its damage goes up to the ancestors and the core.
 */
#include "bosses/nem/nem_child.h"

#include <cmath>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_parts.h"
#include "bosses/nem/nem_shots.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::Vec3;
using namespace nem;

constexpr float kHalfSize = 40;
constexpr int32_t kContactPower = 20;
constexpr float kChildTurn = kPi / 5;
constexpr float kLightSize = 4;
constexpr float kLinkWidth = 0.25f;
constexpr float kLinkUnit = 24;
constexpr float kLinkDepth = 0.61f;
constexpr int32_t kFiringFrame = 120;

// Each value is 100 more than the node loses when everything below it falls to hits: a root loses
// 2 x 250 + 4 x 100 + 8 x 50 = 1300 of 1400, a node of depth 1 loses 2 x 100 + 4 x 50 = 400 of
// 500.
constexpr int32_t kFullLife[BOSS_NEM_CHILD::kMaxDepth + 1] = {1400, 500, 200, 100};
constexpr float kBodyScale[BOSS_NEM_CHILD::kMaxDepth + 1] = {2, 1.6f, 1.2f, 0.8f};

// What a branch's colour decides: its node picture, its firing phase and
// the frame of the cycle it fires its shot at.
struct ColourLook {
  int32_t colour;
  int32_t bodyDef;
  int32_t firingPhase;
  int32_t fireFrame;
};
constexpr ColourLook kLooks[] = {
    {kNemRed, 515, kNodeFiringRed, 0},
    {kNemGreen, 517, kNodeFiringGreen, 240},
    {kNemBlue, 516, kNodeFiringBlue, 0},
    {kNemYellow, 518, kNodeFiringYellow, 60},
};

const ColourLook& LookOf(int32_t colour) {
  for (const ColourLook& look : kLooks)
    if (look.colour == colour) return look;
  return kLooks[0];
}

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

Vec3 PositionOf(uint32_t sprite) {
  const nobra::Sprite* s = SpriteAt(sprite);
  return s ? s->pos : Vec3{0, 0, 0};
}

}  // namespace

int32_t BOSS_NEM_CHILD::FullLifeAt(int32_t d) { return kFullLife[d < 0 ? 0 : d > kMaxDepth ? kMaxDepth : d]; }

float BOSS_NEM_CHILD::BodyScaleAt(int32_t d) { return kBodyScale[d < 0 ? 0 : d > kMaxDepth ? kMaxDepth : d]; }

BOSS_NEM_CHILD::BOSS_NEM_CHILD(float angleOffset, int32_t colour, int32_t nodeDepth, BOSS_NEM* core,
                               BOSS_NEM_CHILD* parentNode)
    : WithHitTimers<OBJ_STATUS>(1),
      boss(ObjRef::Of(core)),
      parent(ObjRef::Of(parentNode)),
      hasParent(parentNode != nullptr),
      colourType(colour),
      depth(nodeDepth) {
  halfWidth = halfHeight = kHalfSize;
  if (!core) {
    alive = 0;
    return;
  }
  branchAngle = (parentNode ? parentNode->branchAngle : core->treeAngle) + angleOffset;
  // Offsets add up from the parent's: a root at angle 0 gets (160, 0), and its first child, at -36
  // degrees, about (289, -94).
  offsetX = std::cos(branchAngle) * kLinkLength + (parentNode ? parentNode->offsetX : 0);
  offsetY = std::sin(branchAngle) * kLinkLength + (parentNode ? parentNode->offsetY : 0);
  // Right without the rotation Place applies, because the roots are made while the core still
  // appears, before treeSpin is first set, so treeAngle is 0.
  x = core->x + offsetX;
  y = core->y + offsetY;
  // A node the pool has no picture for is left out with its whole subtree:
  // children would hang on a parent that is gone the next frame.
  if (!StartEnemySprite(*this, LookOf(colourType).bodyDef, kWordBody, kDepthBody)) return;
  HideSprite(mainSprite);
  power = kContactPower;
  hitCooldown = -1;

  int32_t link = 0;
  if (nobra::Sprite* s = SpawnEffect(0, &link)) {
    nobra::CurrentPos = {0, 0, kLinkDepth};
    nobra::InitSprite(*s, kDefGlowKind + colourType, 0, 1);
    SetAdditive(*s);
    linkSprite = static_cast<uint32_t>(link);
    HideSprite(linkSprite);
    PlaceLink(parentNode ? parentNode->mainSprite : core->mainSprite);
  }
  fullLife = life = FullLifeAt(depth);

  // Ends the recursion. Children build their own subtrees inside their constructors, so the first
  // child's side is complete before the second child is started.
  if (depth >= kMaxDepth) return;
  SpawnObject<BOSS_NEM_CHILD>(-kChildTurn, colourType, depth + 1, core, this);
  SpawnObject<BOSS_NEM_CHILD>(kChildTurn, colourType, depth + 1, core, this);
}

BOSS_NEM_CHILD::~BOSS_NEM_CHILD() {
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
  nobra::FreeSprite(static_cast<int32_t>(linkSprite));
}

// hasParent tells a root, whose parent handle is empty from the start, from a node whose parent
// has gone; without it every root would burst on its first update.
bool BOSS_NEM_CHILD::ShouldBurst(const BOSS_NEM* core) const {
  if (life < 1 || !core || core->state == kStateDying) return true;
  if (!hasParent) return false;
  const OBJ_STATUS* p = parent.get();
  return !p || p->state == kStateDying;
}

void BOSS_NEM_CHILD::Update() {
  BOSS_NEM* core = boss.getAs<BOSS_NEM>();
  // A burst node keeps its spent life and would meet ShouldBurst again every frame, so the phases
  // from kNodeBursting up are left out.
  if (phase < kNodeBursting && ShouldBurst(core)) {
    phase = kNodeBursting;
    counter = 0;
  }
  if (core) Place(*core);
  if (const OBJ_STATUS* anchor = hasParent ? parent.get() : core) PlaceLink(anchor->mainSprite);
  switch (phase) {
    case kNodeAppearing:
      Appear();
      break;
    case kNodeFiringRed:
    case kNodeFiringGreen:
    case kNodeFiringBlue:
    case kNodeFiringYellow:
      Fire();
      break;
    case kNodeBursting:
      Burst(core);
      break;
    case kNodeDead:
      hitCooldown = -1;
      HideSprite(mainSprite);
      HideSprite(linkSprite);
      flashFrames = 0;
      if (!core || core->state == kStateDying) alive = 0;
      break;
    default:
      break;
  }
  StepNemFlash(mainSprite, flashFrames);
}

void BOSS_NEM_CHILD::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeNemHit(*this, *this, other, otherSprite);
}

void BOSS_NEM_CHILD::TestContacts() { TestNemContacts(*this, hitCooldown); }

void BOSS_NEM_CHILD::Place(const BOSS_NEM& core) {
  const float c = std::cos(core.treeAngle);
  const float s = std::sin(core.treeAngle);
  // Turns the stored offset and not the last position, so rounding errors do not build up. A
  // growing treeAngle turns the opposite way to a growing branchAngle: at pi / 2 the offset (160,
  // 0) becomes (0, -160).
  x = core.x + offsetX * c + offsetY * s;
  y = core.y + offsetY * c - offsetX * s;
  const float k = BodyScaleAt(depth);
  PlaceSpriteOnRing(mainSprite, x, y, kDepthBody, 0, k, k);
}

void BOSS_NEM_CHILD::PlaceLink(uint32_t anchorSprite) {
  nobra::Sprite* link = SpriteAt(linkSprite);
  if (!link) return;
  const Vec3 a = PositionOf(anchorSprite);
  const Vec3 b = PositionOf(mainSprite);
  const float s = ProjectToRing(x, y).scale;
  link->pos = {(a.x + b.x) / 2, (a.y + b.y) / 2, kLinkDepth};
  SetSpriteAngle(*link, std::atan2(a.x - b.x, a.y - b.y));
  // Measured between the projected pictures, so the ring scale is already in it and only the width
  // needs s; a distance of 240 gives a scale of 10. At distance 0 the width is used, so the link
  // is not scaled to 0.
  const float length = std::hypot(a.x - b.x, a.y - b.y) / kLinkUnit;
  link->scale = {kLinkWidth * s, length == 0 ? kLinkWidth * s : length};
}

void BOSS_NEM_CHILD::Appear() {
  const int32_t t = counter;
  hitCooldown = -1;
  StepAppearanceLight(lightSprite, t);
  const Vec3 at = PositionOf(mainSprite);
  const float s = ProjectToRing(x, y).scale;
  const float body = BodyScaleAt(depth) * s;
  if (t == 0) {
    lightSprite = StartAppearanceLight(at, kLightSize * body);
    SpawnGatheringSparks(kDefGlowKind + colourType, at, s, body);
    SpawnGatheringSparks(kDefSparkKind + colourType, at, s, s);
  }
  if (t == kAppearShowFrame) {
    ShowSprite(mainSprite);
    ShowSprite(linkSprite);
    SpawnAppearanceFlash(at, s);
  }
  // The core makes the nodes 60 frames before its own fight starts, so it is about 60 frames into
  // its cycle by now. Both cycles last 481 frames, which keeps that gap.
  if (t == kFiringFrame) {
    hitCooldown = 0;
    phase = LookOf(colourType).firingPhase;
    counter = 0;
    return;
  }
  counter += 1;
}

void BOSS_NEM_CHILD::Fire() {
  if (counter == LookOf(colourType).fireFrame) {
    const nobra::Sprite* body = SpriteAt(mainSprite);
    const Vec3 at = body ? body->pos : Vec3{0, 0, 0};
    BOSS_NEM* core = boss.getAs<BOSS_NEM>();
    // The random heading is drawn only once the shot has a slot.
    switch (colourType) {
      case kNemRed:
        SpawnObject<BOSS_NEM_REDSHOT>(this);
        break;
      case kNemBlue:
        SpawnObjectWith([&] { return new BOSS_NEM_BLUESHOT(at.x, at.y, RandUnit() * kTwoPi, this); });
        break;
      case kNemGreen:
        SpawnObjectWith([&] { return new BOSS_NEM_GREENSHOT(at.x, at.y, RandUnit() * kTwoPi, core); });
        break;
      case kNemYellow:
        SpawnObjectWith([&] { return new BOSS_NEM_YELLOWSHOT(x, y, RandUnit() * kTwoPi, core); });
        break;
      default:
        break;
    }
  }
  counter = counter == kCycleEnd ? 0 : counter + 1;
}

void BOSS_NEM_CHILD::Burst(BOSS_NEM* core) {
  hitCooldown = -1;
  HideSprite(mainSprite);
  flashFrames = 0;
  // Only a node brought down by hits passes damage on. One that bursts because its parent or the
  // core fell still has life above 0, so a collapsing subtree does not charge the ancestors for
  // each of its nodes.
  if (life <= 0) PassDamageUp(core);
  const nobra::Sprite* body = SpriteAt(mainSprite);
  const NemBurst burst{15, kDefGlowKind + colourType, kDefShardKind + colourType, false, 30, 20, 10, 5, 0.25f};
  SpawnNemBurst(burst, PositionOf(mainSprite), body ? body->scale.x : 0);
  phase = kNodeDead;
  // The children's ShouldBurst reads this, so the collapse moves down one generation at a time.
  state = kStateDying;
}

void BOSS_NEM_CHILD::PassDamageUp(BOSS_NEM* core) {
  const int32_t loss = fullLife / 2;
  // Nothing is left at 0 or below by a node's fall: the last blow is the
  // player's own.
  auto take = [loss](OBJ_STATUS& o) {
    o.life -= loss;
    if (o.life <= 0) o.life = 1;
  };
  // Fallen ancestors are skipped, as the clamp would raise them back to 1 and TreeGone would take
  // a root for standing. A leaf's fall costs 50: full lives of 200, 500 and 1400 become 150, 450
  // and 1350, and the core's 8100 becomes 8050.
  for (BOSS_NEM_CHILD* a = parent.getAs<BOSS_NEM_CHILD>(); a; a = a->parent.getAs<BOSS_NEM_CHILD>())
    if (a->life > 0) take(*a);
  if (core) take(*core);
}

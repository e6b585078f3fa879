/*
 * Moves, draws and arms five kinds of enemy shot on a ring plane where sizes grow with distance
 * from the centre. A constructor claims the sprites and sets the hit values; then Update drives
 * the shot from one frame counter while TestContacts lets it hit. When the owner is dying or gone,
 * Update jumps the counter to the wind-down frame, or ends the red beam outright, so an early
 * death mostly reuses the normal ending. The core shot and red beam project a world position onto
 * the plane; the green and yellow shots move by their sprite's own speed and read the world
 * position back.
 */
#include "bosses/nem/nem_shots.h"

#include <cmath>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "bosses/nem/nem_parts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"

namespace {

using nobra::Vec2;
using nobra::Vec3;
using namespace nem;

constexpr uint32_t kWordShot = 0x10028;        // enemy shot, hurts through a dash; meets the player
constexpr uint32_t kWordStruckShot = 0x30028;  // the same, also met by the player's attacks
constexpr uint32_t kWordOrb = 0x10008;

constexpr int32_t kDefHitPoint = 300;
constexpr int32_t kDefHitRod = 301;
constexpr int32_t kDefYellowGlow = 303;
constexpr int32_t kDefGreenDart = 304;
constexpr int32_t kDefBeamSegment = 340;
constexpr int32_t kDefRedBeam = 519;

constexpr int32_t kTrailKinds = 7;
constexpr float kCoreShotSpeed = 2;
// A quarter of a degree a frame. Over the 660 frames of flight that adds up to 165 degrees, along
// a circle of radius 2 / kCoreShotTurn, about 458 world pixels.
constexpr float kCoreShotTurn = kTwoPi / 1440;
constexpr float kCoreShotStartSize = 4;
constexpr float kCoreShotSize = 3;
// Over the 60 frames from kFlightEnd to kLifeEnd this leaves 0.9 to the power 60, about 0.002 of
// the size, so the head needs no separate fade.
constexpr float kCoreShotShrink = 0.9f;
// Fifteen trail sprites laid 4 frames apart make a round of 60 frames, the same as the wind-down
// from kFlightEnd to kLifeEnd. The whole trail is therefore laid once more on the shrinking head
// before the shot ends; a change to one number has to keep the others in step.
constexpr int32_t kTrailSpacing = 4;

constexpr float kRedBeamSize = 3;
constexpr float kRedBeamByDepth[BOSS_NEM_CHILD::kMaxDepth + 1] = {2, 1.8f, 1.6f, 1.4f};
constexpr Vec3 kRedRodAt{0, -23, 0};
constexpr Vec2 kRedRodSize{2, 28};
constexpr int32_t kRedFadeIn = 60;
constexpr int32_t kRedFadeOut = 60;
constexpr int32_t kAfterimageFrames = 16;

constexpr int32_t kStepsPerSegment = 4;
constexpr float kBlueStep = 10;
constexpr float kBlueWidth = 0.2f;
constexpr float kBlueSegmentUnit = 25;
constexpr float kBlueWidening = 40;
constexpr float kBlueHitRadius = 20;
constexpr int32_t kBlueShrinkFrames = 30;
constexpr uint32_t kOnceLaser = 0x4;

constexpr int32_t kGreenAimFirst = 80;
constexpr int32_t kGreenAimSecond = 160;
constexpr float kGreenDashSpeed = 0.3f;
constexpr float kGreenFlightSpeed = 10;
constexpr int32_t kGreenFadeFrames = 16;

constexpr float kYellowStartSize = 20;
constexpr float kYellowSize = 40;
constexpr float kYellowGlowLarge = 8.0f / 30;
constexpr float kYellowGlowSmall = 4.0f / 30;
constexpr int32_t kPuffFrames = 30;
constexpr float kPuffSize = 6;

// Index 0 means no sprite here, as it does for a failed AllocSprite, so callers test the pointer
// before they touch the pool.
nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// The ring scale at a point of the ring plane.
float PlaneScale(Vec3 at) { return std::hypot(at.x, at.y) / RingRadius(); }

// The core's state word, read as dying when the core is gone.
bool Dying(const ObjRef& owner) {
  // The red and blue beams pass their node here instead of the core; both kinds of owner use the
  // same state value.
  const OBJ_STATUS* o = owner.get();
  return !o || o->state == kStateDying;
}

// Starts the shot's main sprite (also its first hit sprite) at a point of
// the ring plane; false (the shot ended) when the pool is full.
bool StartShotSprite(OBJ_STATUS& shot, int32_t def, uint32_t word, uint32_t drawGroup, Vec3 at) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    shot.alive = 0;
    return false;
  }
  shot.mainSprite = static_cast<uint32_t>(index);
  shot.hitSprites[0] = shot.mainSprite;
  // Has to be written before InitSprite, which is given no position of its own.
  nobra::CurrentPos = at;
  nobra::InitSprite(nobra::SpritePool[index], def, word, drawGroup);
  SetAdditive(nobra::SpritePool[index]);
  return true;
}

void SetShotValues(ESHOT_OBJ& shot, int32_t power, float knockbackX, int32_t stun) {
  shot.power = power;
  shot.knockbackX = knockbackX;
  shot.knockbackY = 0;
  shot.stunFrames = stun;
}

}  // namespace

void TestContactsNudgePlayer(OBJ_STATUS& self) { TestContactsThrowingPlayer(self, 4); }

// ---- BOSS_NEM_CORESHOT

BOSS_NEM_CORESHOT::BOSS_NEM_CORESHOT(float worldX, float worldY, float shotHeading, uint8_t turn, BOSS_NEM* owner)
    : ESHOT_OBJ(1 + kTrailCount), core(ObjRef::Of(owner)), heading(shotHeading), turnLeft(turn) {
  x = worldX;
  y = worldY;
  SetShotValues(*this, 30, 4, 60);
  const RingPoint at = ProjectToRing(x, y);
  if (!StartShotSprite(*this, kDefFlash, kWordShot, 1, {at.screenX, at.screenY, kDepthShot})) return;
  nobra::Sprite& head = nobra::SpritePool[mainSprite];
  SetSpriteAngle(head, at.angle + heading);
  head.scale = {kCoreShotStartSize * at.scale, kCoreShotStartSize * at.scale};
  nobra::ComputeSpriteTransform(head, true);
  // The trail starts as invisible copies on the head: already hit sprites
  // where the shot was born until each is laid once.
  for (int32_t i = 1; i <= kTrailCount; ++i) {
    const int32_t index = nobra::AllocSprite();
    // A full pool costs the shot this piece of trail and nothing else: Update lays a piece only
    // where SpriteAt finds a sprite.
    if (index == 0) continue;
    nobra::CopySprite(nobra::SpritePool[index], static_cast<int32_t>(mainSprite));
    nobra::SpritePool[index].color.a = 0;
    nobra::SpritePool[index].fadeFrames = 0;
    nobra::ComputeSpriteTransform(nobra::SpritePool[index], true);
    hitSprites[static_cast<size_t>(i)] = static_cast<uint32_t>(index);
  }
}

void BOSS_NEM_CORESHOT::Update() {
  // Without the test on the counter it would be put back to 660 on each frame of the core's death,
  // and the shot would not get to kLifeEnd.
  if (Dying(core) && counter < kFlightEnd) counter = kFlightEnd;
  nobra::Sprite* head = SpriteAt(mainSprite);
  if (!head) {
    alive = 0;
    return;
  }
  if (counter < kFlightEnd) {
    x += kCoreShotSpeed * std::sin(heading);
    y += kCoreShotSpeed * std::cos(heading);
    heading += turnLeft ? kCoreShotTurn : -kCoreShotTurn;
    const RingPoint at = ProjectToRing(x, y);
    head->pos = {at.screenX, at.screenY, kDepthShot};
    SetSpriteAngle(*head, at.angle + heading);
    head->scale = {kCoreShotSize * at.scale, kCoreShotSize * at.scale};
  } else {
    head->scale = {head->scale.x * kCoreShotShrink, head->scale.y * kCoreShotShrink};
  }
  if (counter == kLifeEnd) {
    alive = 0;
    return;
  }
  if (counter % kTrailSpacing == 0) {
    // At counter 100 the step is 25: slot 25 % 15 + 1 = 11 and picture 302 + 25 % 7 = 306. The + 1
    // keeps the trail off slot 0, the head. As 15 % 7 is 1, a slot moves on to the next colour
    // each time it comes round.
    const int32_t step = counter / kTrailSpacing;
    if (nobra::Sprite* t = SpriteAt(hitSprites[static_cast<size_t>(step % kTrailCount + 1)])) {
      t->pos = head->pos;
      SetSpriteAngle(*t, head->angle);
      t->scale = {head->scale.x, head->scale.x};
      nobra::SetSpriteDef(*t, kDefGlowKind + step % kTrailKinds);
      t->color.a = 1;
      t->fadeFrames = 0;
    }
  }
  counter += 1;
}

void BOSS_NEM_CORESHOT::TestContacts() { TestContactsPushPlayer(*this); }

// ---- BOSS_NEM_REDSHOT

BOSS_NEM_REDSHOT::BOSS_NEM_REDSHOT(BOSS_NEM_CHILD* owner) : ESHOT_OBJ(1), node(ObjRef::Of(owner)) {
  SetShotValues(*this, 30, 4, 60);
  if (!owner) {
    alive = 0;
    return;
  }
  x = owner->x;
  y = owner->y;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    alive = 0;
    return;
  }
  mainSprite = static_cast<uint32_t>(index);
  nobra::CurrentPos = {0, 0, kDepthShot};
  nobra::InitSpriteAt(index, kDefRedBeam, kWordShot, 1);
  SetAdditive(nobra::SpritePool[index]);
  // Gives the beam its angle and size before the fade-in starts, so that it appears on its node
  // from the first frame.
  Place();
  nobra::FadeSpriteAlpha(nobra::SpritePool[index], kRedFadeIn, 0, 1);
  if (const int32_t rod = nobra::AllocSprite()) {
    nobra::CurrentPos = kRedRodAt;
    nobra::InitSpriteAt(rod, kDefHitRod, kWordShot, 0);
    // The beam is the rod's parent, so the rod's place and size are relative to it and Place
    // carries both along. The rod alone goes into hitSprites; the beam itself is just the picture.
    nobra::SpritePool[rod].parent = index;
    nobra::SpritePool[rod].scale = kRedRodSize;
    nobra::ComputeSpriteTransform(nobra::SpritePool[rod], true);
    hitSprites[0] = static_cast<uint32_t>(rod);
  }
}

void BOSS_NEM_REDSHOT::Place() {
  const auto* n = node.getAs<BOSS_NEM_CHILD>();
  nobra::Sprite* beam = SpriteAt(mainSprite);
  if (!n || !beam) return;
  x = n->x;
  y = n->y;
  const RingPoint at = ProjectToRing(x, y);
  const BOSS_NEM* c = n->boss.getAs<BOSS_NEM>();
  const nobra::Sprite* coreBody = c ? SpriteAt(c->mainSprite) : nullptr;
  // With the core gone the beam is aimed at the origin, the centre from which PlaneScale measures.
  const Vec3 k = coreBody ? coreBody->pos : Vec3{0, 0, 0};
  beam->pos = {at.screenX, at.screenY, kDepthShot};
  // The x difference comes first, so angle 0 points along +y. This matches the shots that step by
  // sin in x and cos in y.
  SetSpriteAngle(*beam, std::atan2(k.x - at.screenX, k.y - at.screenY));
  const int32_t depth = n->depth < 0 ? 0 : n->depth > BOSS_NEM_CHILD::kMaxDepth ? BOSS_NEM_CHILD::kMaxDepth : n->depth;
  // Depth 0 gives 3 x 2 = 6 and depth 3 gives 3 x 1.4 = 4.2 times the ring scale. The size is kept
  // because Update needs it for the afterimages.
  size_ = kRedBeamSize * at.scale * kRedBeamByDepth[depth];
  beam->scale = {size_, size_};
  nobra::ComputeSpriteTransform(*beam, true);
}

void BOSS_NEM_REDSHOT::Update() {
  // There is no fade in this case: the beam goes at once with its node.
  if (Dying(node)) {
    alive = 0;
    return;
  }
  Place();
  if (counter >= kArmedFrame) {
    int32_t index = 0;
    if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, kAfterimageFrames, &index)) {
      nobra::FadeSpriteAlpha(*copy, kAfterimageFrames, 0.5f, 0);
      // Growing by 1/64 of the beam's size for 16 frames, a copy reaches 1.25 times that size as
      // its alpha gets to 0. The limit of twice the size is not met in that time.
      nobra::SetSpriteScale(*copy, Vec2{size_, size_}, Vec2{size_ / 64, size_ / 64}, Vec2{2 * size_, 2 * size_});
    }
  }
  if (counter == kFadeFrame) nobra::FadeSpriteAlphaAt(static_cast<int32_t>(mainSprite), kRedFadeOut, 1, 0);
  if (counter == kLifeEnd) alive = 0;
  counter += 1;
}

void BOSS_NEM_REDSHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  BurstOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_NEM_REDSHOT::TestContacts() {
  // The rod carries its collision word from birth, so this test is what keeps the beam harmless
  // during its 60 frames of fade-in.
  if (counter >= kArmedFrame) TestContactsPushPlayer(*this);
}

// ---- BOSS_NEM_BLUESHOT

BOSS_NEM_BLUESHOT::BOSS_NEM_BLUESHOT(float planeX, float planeY, float direction, BOSS_NEM_CHILD* owner)
    : ESHOT_OBJ(1), node(ObjRef::Of(owner)), heading(direction) {
  SetShotValues(*this, 1, -1, 4);
  const PlanePoint world = ScreenToWorld(planeX, planeY);
  x = world.x;
  y = world.y;
  // The hit point starts with collision word 0 and cannot hurt until Widen gives it one.
  if (!StartShotSprite(*this, kDefHitPoint, 0, 0, {planeX, planeY, 0})) return;
  for (uint32_t& segment : segmentSprites) {
    int32_t index = 0;
    // Asked for with 0 frames and freed in the destructor, the segments live as long as the shot.
    // One that could not be had leaves a gap in the picture, but the hit test works from the line
    // and its length and is not affected.
    if (!SpawnEffect(0, &index)) continue;
    nobra::CurrentPos = {0, 0, kDepthShot};
    nobra::InitSpriteAt(index, kDefBeamSegment, 0, 1);
    SetAdditive(nobra::SpritePool[index]);
    segment = static_cast<uint32_t>(index);
  }
  if (owner) LayOut(*owner);
}

BOSS_NEM_BLUESHOT::~BOSS_NEM_BLUESHOT() {
  for (uint32_t segment : segmentSprites) nobra::FreeSprite(static_cast<int32_t>(segment));
}

// Walks outward in 24 x 4 = 96 steps, each scaled at the point reached so far: 5 plane pixels at
// half the ring radius, 10 at the full radius. Update repeats this until frame 60, so the thin
// line follows its node while the heading stays as it was fired.
void BOSS_NEM_BLUESHOT::LayOut(const OBJ_STATUS& owner) {
  const RingPoint start = ProjectToRing(owner.x, owner.y);
  startX = start.screenX;
  startY = start.screenY;
  dirSin = std::sin(heading);
  dirCos = std::cos(heading);
  // Steps of 10 world pixels at the ring scale reached so far; a segment
  // spans every four.
  Vec3 point{startX, startY, 0};
  for (int32_t seg = 0; seg < kSegmentCount; ++seg) {
    const Vec3 first = point;
    for (int32_t k = 0; k < kStepsPerSegment; ++k) {
      const float l = PlaneScale(point);
      point.x += dirSin * kBlueStep * l;
      point.y += dirCos * kBlueStep * l;
    }
    nobra::Sprite* s = SpriteAt(segmentSprites[static_cast<size_t>(seg)]);
    if (!s) continue;
    const Vec3 middle{(first.x + point.x) / 2, (first.y + point.y) / 2, kDepthShot};
    const float width = kBlueWidth * PlaneScale(middle);
    const float span = std::hypot(point.x - first.x, point.y - first.y) / kBlueSegmentUnit;
    s->pos = middle;
    SetSpriteAngle(*s, heading);
    s->scale = {width, span == 0 ? width : span};
  }
  length = std::hypot(point.x - startX, point.y - startY);
}

// Multiplies the widths that LayOut left, so it has to run once, after the last LayOut: a second
// call would widen the beam again, and a later LayOut would make it thin. The factor rises from 40
// at segment 0 to 40 x 47 / 24, about 78, at segment 23.
void BOSS_NEM_BLUESHOT::Widen() {
  if (nobra::Sprite* hit = SpriteAt(mainSprite)) hit->collisionWord = kWordShot;
  for (int32_t i = 0; i < kSegmentCount; ++i) {
    nobra::Sprite* s = SpriteAt(segmentSprites[static_cast<size_t>(i)]);
    if (!s) continue;
    const float width = kBlueWidening * static_cast<float>(i + kSegmentCount) / kSegmentCount * s->scale.x;
    s->scale = {width, s->scale.y == 0 ? width : s->scale.y};
  }
  StartGuardedSound(kSeLaser, kOnceLaser);
}

// One hit sprite serves the whole beam. The player's offset from the start is projected on the
// beam's direction, and the sprite is put at that foot point. From a start at (100, 0) with
// direction (1, 0), a player at (130, 12) gives h = 30 and the point (130, 0). Before the start or
// past the end, state 1 makes TestContacts skip the frame.
void BOSS_NEM_BLUESHOT::HurtNearestPoint() {
  const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  const float h = (body.pos.x - startX) * dirSin + (body.pos.y - startY) * dirCos;
  nobra::Sprite* hit = SpriteAt(mainSprite);
  if (!(h > 0 && h < length) || !hit) {
    state = 1;
    return;
  }
  state = 0;
  hit->pos = {startX + h * dirSin, startY + h * dirCos, 0};
  // The radius grows along the beam as the picture does: 20 at the start, 30 halfway and 40 at the
  // far end, times the ring scale.
  const float k = PlaneScale(hit->pos) * (h / length + 1) * kBlueHitRadius;
  hit->scale = {k, k};
  nobra::ComputeSpriteTransform(*hit, true);
  const PlanePoint world = ScreenToWorld(hit->pos.x, hit->pos.y);
  x = world.x;
  y = world.y;
}

void BOSS_NEM_BLUESHOT::Shrink() {
  // State may still be 0 from the last HurtNearestPoint, and TestContacts looks at nothing else,
  // so the word has to be cleared to end the harm.
  if (nobra::Sprite* hit = SpriteAt(mainSprite)) hit->collisionWord = 0;
  for (uint32_t segment : segmentSprites)
    if (nobra::Sprite* s = SpriteAt(segment)) {
      const float w = s->scale.x;
      // Losing 1/30 of the width a frame, a segment closes at frame 230, when the shot ends. The
      // length is held by a zero step.
      nobra::SetSpriteScale(*s, std::nullopt, Vec2{-w / kBlueShrinkFrames, 0}, Vec2{0, s->scale.y});
    }
}

void BOSS_NEM_BLUESHOT::Update() {
  // A node that dies before frame 60 sends the beam straight to Shrink in this same call; Widen
  // and HurtNearestPoint are passed over and the thin line just closes.
  if (counter < kShrinkFrame && Dying(node)) counter = kShrinkFrame;
  if (counter < kArmedFrame)
    if (const OBJ_STATUS* owner = node.get()) LayOut(*owner);
  if (counter == kArmedFrame) Widen();
  if (counter >= kArmedFrame && counter < kShrinkFrame) HurtNearestPoint();
  if (counter == kShrinkFrame) Shrink();
  if (counter == kLifeEnd) alive = 0;
  counter += 1;
}

void BOSS_NEM_BLUESHOT::TestContacts() {
  if (state == 0) TestContactsThrowingPlayer(*this, -1);
}

// ---- BOSS_NEM_GREENSHOT

BOSS_NEM_GREENSHOT::BOSS_NEM_GREENSHOT(float planeX, float planeY, float direction, BOSS_NEM* owner)
    : ESHOT_OBJ(1), core(ObjRef::Of(owner)), heading(direction) {
  SetShotValues(*this, 20, 4, 60);
  life = 1;
  halfWidth = halfHeight = 5;
  const PlanePoint world = ScreenToWorld(planeX, planeY);
  x = world.x;
  y = world.y;
  if (!StartShotSprite(*this, kDefGreenDart, kWordStruckShot, 1, {planeX, planeY, kDepthShot})) return;
  nobra::Sprite& dart = nobra::SpritePool[mainSprite];
  SetSpriteAngle(dart, heading);
  dart.targetColor = {dart.color.r, dart.color.g, dart.color.b, 0};
  dart.fadeFrames = 0;
  nobra::ComputeSpriteTransform(dart, true);
  for (uint32_t& echo : trailSprites) {
    int32_t index = 0;
    if (SpawnEffectCopy(mainSprite, 0, &index)) echo = static_cast<uint32_t>(index);
  }
  StartEffectSound(kSeLasers);
}

BOSS_NEM_GREENSHOT::~BOSS_NEM_GREENSHOT() {
  for (uint32_t echo : trailSprites) nobra::FreeSprite(static_cast<int32_t>(echo));
}

// The timetable by counter: dash to 59, rest to 79, aim at 80, dash to 139, rest to 159, aim at
// 160, steady flight to 219, fade at 220. Frames 221 to 235 match no branch, which leaves the fade
// to run. Movement follows the sprite's angle, so aiming is a turn of the sprite.
void BOSS_NEM_GREENSHOT::Dash() {
  nobra::Sprite* dart = SpriteAt(mainSprite);
  if (!dart) return;
  const int32_t c = counter;
  const float o = PlaneScale(dart->pos);
  auto aimAtPlayer = [dart] {
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
    SetSpriteAngle(*dart, std::atan2(picture.pos.x - dart->pos.x, picture.pos.y - dart->pos.y));
    StartEffectSound(kSeLasers);
  };
  // Each dash slows to a stop, the dart stretched while it is fast.
  auto dashing = [dart, o](int32_t left) {
    dart->speed = kGreenDashSpeed * o * static_cast<float>(left);
    // The division is of integers, so the stretch goes in steps: 3 at 60 frames left, 2 from 59 to
    // 30 and 1 below that. Speed meanwhile falls evenly from 0.3 x 60 = 18 to 0.3, times the ring
    // scale.
    dart->scale = {o, static_cast<float>(left / 30 + 1) * o};
  };
  dart->speedDelta = 0;
  if (c < 60) {
    dashing(60 - c);
  } else if (c < kGreenAimFirst) {
    dart->speed = 0;
    dart->scale = {o, o};
  } else if (c == kGreenAimFirst) {
    // Speed is not written on the aiming frame; the rest before it has left it at 0.
    aimAtPlayer();
    dart->scale = {o, o};
  } else if (c < 140) {
    dashing(140 - c);
  } else if (c < kGreenAimSecond) {
    dart->speed = 0;
    dart->scale = {o, o};
  } else if (c == kGreenAimSecond) {
    aimAtPlayer();
    dart->scale = {o, o};
  } else if (c < kFadeFrame) {
    dart->speed = kGreenFlightSpeed * o;
    dart->scale = {o, 3 * o};
  } else if (c == kFadeFrame) {
    nobra::FadeSpriteAlpha(*dart, kGreenFadeFrames, 1, 0);
    dart->speed = 0;
    // Takes the dart out of play while it fades, so that a further hit does not set the counter
    // back to 220 and start the fade again.
    dart->collisionWord = 0;
  } else if (c >= kLifeEnd) {
    alive = 0;
  }
}

void BOSS_NEM_GREENSHOT::FollowWithEchoes() {
  // Each echo takes the place the one before it held a frame ago. An echo
  // the pool had no sprite for is skipped over, so that no copy is taken of
  // nothing and no index is written that is not this dart's.
  for (int32_t i = kEchoCount - 1; i >= 0; --i) {
    const uint32_t echo = trailSprites[static_cast<size_t>(i)];
    if (echo == 0) continue;
    uint32_t source = mainSprite;
    for (int32_t j = i - 1; j >= 0; --j)
      if (trailSprites[static_cast<size_t>(j)] != 0) {
        source = trailSprites[static_cast<size_t>(j)];
        break;
      }
    nobra::Sprite& e = nobra::SpritePool[echo];
    nobra::CopySprite(e, static_cast<int32_t>(source));
    // The copy brings the dart's collision word and speeds with it. Left in place, they would let
    // the echoes hit and drift off by themselves.
    e.collisionWord = 0;
    e.speed = e.speedDelta = e.speedTarget = 0;
  }
}

void BOSS_NEM_GREENSHOT::Update() {
  if (Dying(core) && counter < kFadeFrame) counter = kFadeFrame;
  // The engine moves the sprite by its speed, so the world position is taken from the picture and
  // not the other way round.
  if (const nobra::Sprite* dart = SpriteAt(mainSprite)) {
    const PlanePoint world = ScreenToWorld(dart->pos.x, dart->pos.y);
    x = world.x;
    y = world.y;
  }
  Dash();
  FollowWithEchoes();
  counter += 1;
}

// A hit just moves the counter; the fade itself starts in Dash at the next Update. The stamp
// returns early and leaves the dart flying, while other player attacks, the player's body and shot
// blocks end it.
void BOSS_NEM_GREENSHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerAttack) {
    if (other && other->attackKind() == kAttackStamp) return;
    counter = kFadeFrame;
    return;
  }
  if (categories & (kCatPlayerBody | kCatShotBlock)) counter = kFadeFrame;
}

void BOSS_NEM_GREENSHOT::TestContacts() { TestContactsNudgePlayer(*this); }

// ---- BOSS_NEM_YELLOWSHOT

BOSS_NEM_YELLOWSHOT::BOSS_NEM_YELLOWSHOT(float worldX, float worldY, float direction, BOSS_NEM* owner)
    : ESHOT_OBJ(1), core(ObjRef::Of(owner)), heading(direction) {
  SetShotValues(*this, 20, 4, 60);
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 5;
  const RingPoint at = ProjectToRing(x, y);
  if (!StartShotSprite(*this, kDefHitPoint, kWordOrb, 0, {at.screenX, at.screenY, kDepthShot})) return;
  nobra::Sprite& orb = nobra::SpritePool[mainSprite];
  SetSpriteAngle(orb, heading);
  orb.scale = {kYellowStartSize * at.scale, kYellowStartSize * at.scale};
  nobra::ComputeSpriteTransform(orb, true);
  StartEffectSound(kSeCannon);
}

void BOSS_NEM_YELLOWSHOT::Update() {
  // Death takes the orb to its last frame at once, so the puff below appears in this same call.
  if (Dying(core) && counter < kLifeEnd) counter = kLifeEnd;
  nobra::Sprite* orb = SpriteAt(mainSprite);
  if (!orb) {
    alive = 0;
    return;
  }
  const PlanePoint world = ScreenToWorld(orb->pos.x, orb->pos.y);
  x = world.x;
  y = world.y;
  const float l = PlaneScale(orb->pos);
  // One plane pixel a frame at ring scale 1 and less nearer the centre, so that the pace stays in
  // proportion to the orb's size.
  orb->speed = l;
  orb->speedDelta = 0;
  orb->scale = {kYellowSize * l, kYellowSize * l};
  if (counter % 2 == 0) {
    if (nobra::Sprite* glow = SpawnEffect(2)) {
      // The glow hangs on the orb as its parent, so its own position is zero.
      nobra::CurrentPos = {0, 0, 0};
      nobra::InitSprite(*glow, kDefYellowGlow, 0, 1);
      glow->parent = static_cast<int32_t>(mainSprite);
      // Counter 0 gives the large glow, 2 the small, 4 the large again: a pulse with a period of
      // four frames.
      const float k = counter % 4 == 0 ? kYellowGlowLarge : kYellowGlowSmall;
      glow->scale = {k, k};
      SetAdditive(*glow);
    }
  }
  if (counter >= kLifeEnd) {
    // The puff is an effect of its own at the orb's place, since it has to outlast the shot by 30
    // frames while it shrinks from 6 times the ring scale to nothing.
    const int32_t index = SpawnEffectSprite(kPuffFrames, kDefYellowGlow, 1, orb->pos);
    if (index) {
      nobra::Sprite& puff = nobra::SpritePool[index];
      const float k = kPuffSize * l;
      nobra::SetSpriteScale(puff, Vec2{k, k}, Vec2{-k / kPuffFrames, -k / kPuffFrames}, Vec2{0, 0});
      SetAdditive(puff);
      puff.speed = 0;
    }
    alive = 0;
  }
  counter += 1;
}

void BOSS_NEM_YELLOWSHOT::TestContacts() { TestContactsNudgePlayer(*this); }

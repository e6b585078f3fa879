/*
 * Fights the player with a drifting body that swings a scythe and throws it, joined by two clones
 * running the same cycle code. The phase comes from counter, the frame in a 300-frame cycle: up to
 * 120 the scythe swings beside the body, up to 180 it spins on it, then it flies out and back. The
 * gate calls in absent clones between the two halves of its own frame and updates them afterwards,
 * which keeps the counters equal. Contacts only change life, flags and timers; once awake, Update
 * finds life used up and turns to a death sequence timed by the same counter.
 */
#include "guardians/shadow_gate/shadow_gate.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/fight_frame.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr uint32_t kWordShadowBody = 0x430004;
constexpr uint32_t kWordScythe = 0x8430028;  // also reaches a dashing player; stopped by shot blocks
constexpr float kGateDepth = 0.6f;
constexpr float kScytheDepth = 0.61f;
constexpr float kScytheLayer = 0.01f;  // in front of or behind its body
constexpr int32_t kBodyFrameTime = 8;
constexpr int32_t kBodyPower = 25;
constexpr float kHalfWidth = 17;
constexpr float kHalfHeight = 20;

// The cycle.
constexpr int32_t kSecondDirection = 60;
constexpr int32_t kStopFrame = 120;
constexpr int32_t kThrowFrame = 180;
constexpr float kDriftSpeed = 3;
constexpr int32_t kBobPeriod = 150;
constexpr float kTilt = 0.3f;
constexpr int32_t kOrbitPeriod = 60;
constexpr float kOrbitReach = 50;
constexpr int32_t kSpinFrames = 20;  // one turn of the spinning scythe
constexpr float kThrowSpeed = 8;
constexpr int32_t kThrowPeriod = 240;  // out, stop at 240, back
constexpr int32_t kThrowSoundPeriod = 15;
constexpr int32_t kAfterimageFrames = 30;
constexpr ColorRGBA kAfterimageTint{64 / 255.0f, 64 / 255.0f, 1, 1};
constexpr nobra::Vec3 kDrift{0, 0, 0.001f};

// The fall.
constexpr int32_t kScytheFadeFrames = 60;
// 18 degrees a frame, the same rate as one turn in kSpinFrames, so a scythe caught in flight keeps
// its pace while it fades.
constexpr float kFallSpin = kPi / 10;
constexpr float kGateBurstReach = 40;
constexpr int32_t kBurstPeriod = 4;
constexpr int32_t kMistFrames = 30;
constexpr int32_t kMistShrinkFrames = 60;
constexpr ColorRGBA kMistFrom{96 / 255.0f, 96 / 255.0f, 160 / 255.0f, 128 / 255.0f};
constexpr ColorRGBA kMistTo{96 / 255.0f, 96 / 255.0f, 1, 0};
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr uint32_t kFinaleFlashFrom = 0x80FFFFFF;
constexpr uint32_t kFinaleFlashTo = 0x00FFFFFF;
constexpr int32_t kFinaleFlashFrames = 30;
constexpr int32_t kSavePointTileX = 7;
constexpr int32_t kSavePointTileY = 8;
constexpr float kSegmentTileX = 41;
constexpr float kSegmentTileY = 4;
constexpr int32_t kSegmentIndex = 39;

constexpr int32_t kSeScytheThrown = 14;
constexpr int32_t kSeClonesCalled = 27;

nobra::Sprite& SpriteAt(uint32_t index) { return nobra::SpritePool[index]; }

}  // namespace

void DefineShadowGateSprites() {
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t def = kDefShadowGateFirst + k;
    DefineRoomSprite({def, 160.0f + 80.0f * static_cast<float>(k), 240, 80, 80, 20, 20});
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    d.frameTime = kBodyFrameTime;
    // The last frame leads back to the first: for k = 3, (3 + 1) % 4 gives 370. At 8 frames each
    // the loop takes 32.
    d.nextDef = kDefShadowGateFirst + (k + 1) % 4;
  }
  // The scythe turns about its grip, not its middle.
  nobra::CurrentPos = {160, 320, 0};
  nobra::DefineSprite(kDefShadowScythe, kSlotEnemy, 80, 80, 0);
  nobra::SetSpriteDefPivot(62, 46, kDefShadowScythe);
  nobra::SpriteDef& scythe = nobra::SpriteDefTable[kDefShadowScythe];
  scythe.hitRadius = 40;
  scythe.capsuleHalfLen = 40;
  scythe.capsule = 0;
}

// ---- The scythe.

SHADOW_SCYTHE::SHADOW_SCYTHE() : ESHOT_OBJ(1) {
  power = 5;
  knockbackX = 4;
  knockbackY = -3;
  stunFrames = 4;
}

void SHADOW_SCYTHE::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t otherSprite) {
  if (!(Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody)) return;
  SpawnPlayerSparksSized(SpriteAt(ownSprite).scale.x);
}

void SHADOW_SCYTHE::TestContacts() {
  // The owner switches the harm off through alive, while the sprite may still be fading or flying.
  if (!alive) return;
  // What it touches hears of it; it only answers the player.
  TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Both);
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Theirs);
}

// ---- What the gate and its clones share.

void ShadowBody::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    life -= other->power;
    state |= kShadowFlashing;
    flashFrames = kHitFlashLength;
  }
  if ((categories & kCatPlayerAttack) && hitCooldown == 0 && other->attackKind() != kAttackSunBlast) {
    life -= other->power;
    state |= kShadowFlashing;
    flashFrames = kHitFlashLength;
    // The cooldown is the attack's own life value, so the attack decides how long the body stays
    // closed to the next one.
    hitCooldown = other->life;
  }
}

// Takes the body sprite first, then the scythe's. If the second fails the first stays taken, so
// the caller must give up the whole object, as SHADOW_GATE does by clearing its own alive. Clones
// pass alpha 0: their sprites are held from the start but not shown.
bool ShadowBody::StartSprites(float bodyDepth, float alpha) {
  if (!StartEnemySprite(*this, kDefShadowGateFirst, kWordShadowBody, bodyDepth)) return false;
  scythe.x = x;
  scythe.y = y;
  if (!StartEnemySprite(scythe, kDefShadowScythe, kWordScythe, kScytheDepth)) return false;
  SpriteAt(mainSprite).color.a = alpha;
  SpriteAt(scythe.mainSprite).color.a = alpha;
  return true;
}

void ShadowBody::NewDirection() {
  const float theta = RandUnit() * kTwoPi;
  vx = kDriftSpeed * std::sin(theta);
  vy = kDriftSpeed * std::cos(theta);
}

void ShadowBody::FadeScytheOut() {
  nobra::Sprite& s = SpriteAt(scythe.mainSprite);
  nobra::FadeSpriteAlpha(s, kScytheFadeFrames, 1, 0);
  s.spin = kFallSpin;
  scythe.alive = 0;
}

void ShadowBody::RunCycleHead() {
  RunHitFlash(*this, mainSprite);
  // The drift stops at walls that stop enemies; the bob rides on it.
  x += vx;
  // x is moved and pushed out before y moves, so each map test answers for the step along one
  // axis.
  const BoxMapHit across = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (across.hit) x += across.pushOutX;
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  // The sine is a speed, not an offset: over 75 frames it adds about 48 pixels and over the next
  // 75 takes them back. A cycle holds exactly two bobs, so the wrap of counter causes no jump.
  y += std::sin(static_cast<float>(counter) * kTwoPi / kBobPeriod) + vy;
  y += CollideBoxWithMap(*this, CHIP_ENEMY).pushOutY;
  PlaceBody();
}

void ShadowBody::PlaceBody() {
  nobra::Sprite& body = SpriteAt(mainSprite);
  const RingPoint at = ProjectToRing(x, y);
  body.pos.x = at.screenX;
  body.pos.y = at.screenY;
  // Leans 0.3 radians one way or the other with the drift, and not at all once vx is 0.
  const float tilt = vx > 0 ? -kTilt : (vx < 0 ? kTilt : 0);
  SetSpriteAngle(body, at.angle + tilt);
  body.scale = {at.scale, at.scale};
}

void ShadowBody::RunCycleTail() {
  const int32_t c = counter;
  // The head has already moved the body, so a new direction counts from the next frame: the one
  // chosen at 0 drives frames 1 to 60, 60 steps of 3 or 180 pixels if no wall is met.
  if (c == 0 || c == kSecondDirection) NewDirection();
  if (c == kStopFrame) vx = vy = 0;
  MoveScythe();
  counter += 1;
  if (counter == kShadowGateCycle) {
    counter = 0;
    // Frames 120 to 299 turn the scythe 180 steps of a twentieth, nine full turns; clearing the
    // count lets the next spin start from the same angle.
    scythe.counter = 0;
  }
}

// Works on the scythe's sprite in screen space. Before frame 180 its place is set from the body
// each frame; from then on only its velocity is set and the sprite moves by itself. Frame 0 puts
// it back on the body wherever the flight ended.
void ShadowBody::MoveScythe() {
  const int32_t c = counter;
  const nobra::Sprite& body = SpriteAt(mainSprite);
  nobra::Sprite& s = SpriteAt(scythe.mainSprite);
  const RingPoint at = ProjectToRing(x, y);
  if (c < kStopFrame) {
    // Swings along the ring's tangent, passing in front of and behind the body.
    s.vel = kDrift;
    SetSpriteAngle(s, at.angle + kPi / 6);
    // One swing takes 60 frames. At c = 15, t is a quarter turn: r is at its full 50 and the
    // cosine changes sign, so the scythe changes layer when farthest out, not while crossing the
    // body.
    const float t = static_cast<float>(c) * kTwoPi / kOrbitPeriod;
    s.pos.z = std::cos(t) > 0 ? body.pos.z - kScytheLayer : body.pos.z + kScytheLayer;
    const float r = kOrbitReach * std::sin(t);
    // Outward from the ring's centre is (sin, cos) of the angle, so (cos, -sin) is the direction
    // along the ring.
    s.pos.x = body.pos.x + r * std::cos(at.angle);
    s.pos.y = body.pos.y - r * std::sin(at.angle);
    s.scale = {at.scale, at.scale};
  } else {
    SetSpriteAngle(s, at.angle + static_cast<float>(scythe.counter) * kTwoPi / kSpinFrames);
    scythe.counter += 1;
    if (c < kThrowFrame) {
      s.pos = {body.pos.x, body.pos.y, body.pos.z - kScytheLayer};
      s.scale = {at.scale, at.scale};
    }
  }
  if (c == kThrowFrame) {
    const nobra::Sprite& target = SpriteAt(kPlayerPictureSprite);
    // Aimed once a throw, between the two sprites' places on the screen; a player who moves
    // afterwards is not followed.
    aimAngle = std::atan2(target.pos.x - s.pos.x, target.pos.y - s.pos.y);
  }
  if (c >= kThrowFrame) {
    // Out for 60 frames, slowing to a stop at 240, and back for 60.
    vx = vy = 0;
    // Size and speed follow the distance from the ring's centre at (0, 0): halfway to the radius k
    // is 0.5. A radius of 0 would divide by zero, so k is then 1.
    const float radius = RingRadius();
    const float k = radius > 0 ? std::hypot(s.pos.x, s.pos.y) / radius : 1;
    s.scale = {k, k};
    // At k = 1 the speed is 8 at frame 180, about 5.7 at 210, 0 at 240 and nearly -8 at 299. The
    // sign turns it round; aimAngle stays the same.
    const float v = kThrowSpeed * k * std::cos(static_cast<float>(c - kThrowFrame) * kTwoPi / kThrowPeriod);
    s.vel = {v * std::sin(aimAngle), v * std::cos(aimAngle), 0};
    if (c % kThrowSoundPeriod == 0) StartEffectSound(kSeScytheThrown);
  }
  int32_t index = 0;
  if (nobra::Sprite* trail = SpawnEffectCopy(scythe.mainSprite, kAfterimageFrames, &index)) {
    ColorRGBA faded = kAfterimageTint;
    faded.a = 0;
    nobra::SetSpriteColor(*trail, kAfterimageTint, kAfterimageFrames, faded);
    // Replaces the velocity of the throw, so the afterimage stays where the scythe was and only
    // shifts in depth.
    trail->vel = kDrift;
    SetAdditive(*trail);
  }
  // Its world point, for the knock-back's direction.
  const PlanePoint world = ScreenToWorld(s.pos.x, s.pos.y);
  scythe.x = world.x;
  scythe.y = world.y;
}

void ShadowBody::TestBody() { TestContactsAfterCooldown(*this); }

// ---- The clones.

SHADOW_GATE_S::SHADOW_GATE_S() {
  alive = 0;
  power = kBodyPower;
  halfWidth = kHalfWidth;
  halfHeight = kHalfHeight;
  scythe.alive = 0;
}

void SHADOW_GATE_S::Enter(const OBJ_STATUS& gate) {
  alive = 1;
  state = 0;
  x = gate.x;
  y = gate.y;
  flashFrames = 1;
  hitCooldown = 1;
  life = kShadowCloneLife;
  // One past kStopFrame, so the stop at 120 does not cancel the direction chosen below. The clone
  // drifts through frames 121 to 180, up to 180 pixels from the gate, until the throw clears its
  // speed.
  counter = kShadowCloneCall;
  NewDirection();
}

void SHADOW_GATE_S::Update() {
  if (!alive) return;
  if (life <= 0) {
    StepDying();
    return;
  }
  RunCycleHead();
  RunCycleTail();
  nobra::Sprite& body = SpriteAt(mainSprite);
  // Enter leaves the sprite alone, so the body, hidden since StartSprites or the last death, is
  // shown here. The scythe is armed again for the same reason, as FadeScytheOut clears its alive.
  body.color.a = 1;
  body.fadeFrames = 0;
  scythe.alive = 1;
}

void SHADOW_GATE_S::StepDying() {
  nobra::Sprite& body = SpriteAt(mainSprite);
  // The bit lets this block run once; Enter clears it with the rest of state, so a clone called
  // again can die again.
  if (!(state & kShadowDying)) {
    state |= kShadowDying;
    counter = 0;
    SpawnDeathBurstPieces(*this, kDefDebris);
    body.color.a = 0;
    body.fadeFrames = 0;
    FadeScytheOut();
  }
  // A mist drifting in toward the ring's centre.
  const float k = body.scale.x;
  const float r = RandUnit() * 10 * k;
  const float d = RandUnit() * kTwoPi;
  const nobra::Vec3 at{body.pos.x + r * std::sin(d), body.pos.y + r * std::cos(d), kDepthDebris};
  // Index 0 counts as no sprite, and that frame goes without mist.
  if (const int32_t index = SpawnEffectSprite(kMistFrames, kDefEyeShot, 1, at)) {
    nobra::Sprite& mist = SpriteAt(static_cast<uint32_t>(index));
    // Loses a sixtieth of k a frame but lives only 30 frames, so it goes at about half size.
    nobra::SetSpriteScale(mist, Vec2{k, k}, Vec2{-k / kMistShrinkFrames, -k / kMistShrinkFrames}, Vec2{0, 0});
    SetSpriteAngle(mist, RandUnit() * kTwoPi);
    nobra::SetSpriteColor(mist, kMistFrom, kMistFrames, kMistTo);
    SetAdditive(mist);
    mist.vel = {-2 * k * body.sinAngle, -2 * k * body.cosAngle, 0};
  }
  // alive stays 1 until here, so the gate does not call this clone back while it is still dying.
  if (counter == kShadowGateDeathFrames) {
    alive = 0;
    // Ends the spin of the fade-out, which would otherwise go on turning the sprite when
    // MoveScythe sets its angle in the clone's next life.
    SpriteAt(scythe.mainSprite).spin = 0;
  }
  counter += 1;
  // Renewed each frame, so the cooldown never runs out and the dying body is not tested for
  // contacts.
  hitCooldown = 1;
  flashFrames = 0;
}

void SHADOW_GATE_S::FadeWithGate() {
  nobra::SetSpriteColor(SpriteAt(mainSprite), kWhite, kShadowGateDeathFrames, kBlack);
  // Leaves play at once: the falling gate no longer updates its clones, and the fades run on the
  // sprites without them.
  alive = 0;
  FadeScytheOut();
}

void SHADOW_GATE_S::TestContacts() {
  scythe.TestContacts();
  if (alive) TestBody();
}

// ---- The gate.

SHADOW_GATE::SHADOW_GATE(float tileX, float tileY, const ObjRef& doorToOpen) : door(doorToOpen) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  life = kShadowGateLife;
  power = kBodyPower;
  halfWidth = kHalfWidth;
  halfHeight = kHalfHeight;
  // Must come before StartSprites, which uses these definitions.
  DefineShadowGateSprites();
  if (!StartSprites(kGateDepth, 1)) {
    alive = 0;
    return;
  }
  scythe.alive = 1;
  float depth = kGateDepth;
  for (SHADOW_GATE_S& clone : clones) {
    clone.x = x;
    clone.y = y;
    // Gives each body its own depth, 0.601 and 0.602 behind the gate's 0.6 in number, so no two
    // share one.
    depth += 0.001f;
    if (!clone.StartSprites(depth, 0)) {
      alive = 0;
      return;
    }
    clone.alive = 0;
  }
}

void SHADOW_GATE::Update() {
  // Once set, the bit stays: the other changes to the gate's state only add bits. Life is looked
  // at further down, so a gate whose life runs out while asleep falls only after it wakes.
  if (!(state & kShadowAwake)) {
    // Only the distance around the ring counts.
    if (std::fabs(WrapDeltaX(x, gamePlayer.x)) >= kShadowGateWakeDistance) return;
    state |= kShadowAwake;
  }
  if (life <= 0) {
    StepDying();
    return;
  }
  RunCycleHead();
  // Met once a cycle, so a clone lost at frame 130 is away until the next 121. The call sits
  // before the tail because counter must still be 121 here, the value Enter gives the clone; both
  // then reach 122 in this frame.
  if (counter == kShadowCloneCall) {
    for (SHADOW_GATE_S& clone : clones) {
      if (clone.alive) continue;
      clone.Enter(*this);
      StartEffectSound(kSeClonesCalled);
    }
  }
  RunCycleTail();
  for (SHADOW_GATE_S& clone : clones) clone.Update();
}

void SHADOW_GATE::StepDying() {
  if (!(state & kShadowDying)) {
    state |= kShadowDying;
    counter = 0;
  }
  // Bursts at 0, 4 and so on up to 116, 30 in all before the finale.
  if (counter % kBurstPeriod == 0) SpawnWreckBurst(*this, kGateBurstReach);
  counter += 1;
  hitCooldown = 1;
  flashFrames = 0;
  // counter has just gone from 0 to 1, so this runs on the first dying frame only.
  if (counter == 1) {
    // A scythe in flight keeps its speed while it spins away.
    nobra::SetSpriteColor(SpriteAt(mainSprite), kWhite, kShadowGateDeathFrames, kBlack);
    FadeScytheOut();
    for (SHADOW_GATE_S& clone : clones)
      if (clone.alive) clone.FadeWithGate();
  }
  // Reached on the 120th dying frame; counter has no way back to this value, so the door, save
  // point and segment are handled once.
  if (counter == kShadowGateDeathFrames) Finale();
}

void SHADOW_GATE::Finale() {
  SCREEN_FADE = {kFinaleFlashFrames, kFinaleFlashFrames, kFinaleFlashFrom, kFinaleFlashTo, 1};
  alive = 0;
  OpenDoor(door);
  SaveData.byte(kSaveByteShadowGateBeaten) = 1;
  SpawnObject<OBJ_SAVE>(kSavePointTileX, kSavePointTileY);
  SpawnObject<ITEM_SEGMENT>(kSegmentTileX, kSegmentTileY, kSegmentIndex, uint8_t{1});
}

void SHADOW_GATE::TestContacts() {
  for (SHADOW_GATE_S& clone : clones) clone.TestContacts();
  // Tested apart from the body, so the scythe can still hurt while the body's own test is held
  // back by its cooldown.
  scythe.TestContacts();
  TestBody();
}

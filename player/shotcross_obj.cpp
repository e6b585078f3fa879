// The cross, its companion circle and the five cross fire methods.
#include "player/shotcross_obj.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_sounds.h"
#include "player/weapon_parts.h"

namespace {

constexpr int32_t kCrossPower = 40;
constexpr int32_t kCrossRehit = 5;
constexpr float kCrossBox = 10;  // pushed out of walls
constexpr float kProbeBox = 30;  // marks chips
// Only the constructor uses this. The first Update already replaces it with kFlightRadius, so the
// circle has radius 42 for the wait as well as for the flight.
constexpr float kThrowRadius = 40;
constexpr float kFlightRadius = 42;
constexpr float kCatchDistanceSquared = 12 * 12;
constexpr int32_t kWaitFrames = 8;  // on the player before the flight
constexpr int32_t kTurnFrame = 58;
constexpr int32_t kHomingFrame = 68;
constexpr int32_t kLastFlightFrame = 107;
constexpr float kSpeedStep = 0.175f;
constexpr float kTopSpeed = 7;
constexpr float kHopSpeed = -8;
constexpr float kHopRiseLimit = -4;
constexpr int32_t kEndFrames = 16;
constexpr int32_t kChipHitStop = 4;
constexpr int32_t kContactHitStop = 5;
constexpr float kHitStopSlowdown = 0.2f;
constexpr float kSpin = kPi / 12;         // 15 degrees a frame
constexpr float kHitStopSpin = kPi / 60;  // 3 degrees a frame
constexpr float kDepth = 0.3f;
constexpr float kTrailDepth = 0.01f;
constexpr nobra::ColorRGBA kTrailColour{16 / 255.0f, 16 / 255.0f, 1, 1};

constexpr int32_t kCompanionPower = 50;
constexpr int32_t kCompanionRehit = 8;
constexpr float kCompanionRadius = 60;
constexpr float kCompanionBarScale = 1.5f;
constexpr int32_t kCompanionHurtFrames = 8;
constexpr int32_t kCompanionFrames = 16;

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefBar = 179;
constexpr int32_t kDefCentre = 180;

const OBJ_STATUS& Body() { return gamePlayer.hurtProbe; }

// A picture hung on parent at its centre, additive.
uint32_t HangPicture(int32_t parent, int32_t def) {
  const int32_t index = nobra::AllocSprite();
  // InitSprite and InitSpriteAt take the position from CurrentPos. Zero puts the picture on its
  // parent's centre, so moving, turning or scaling the parent carries the picture along.
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(index, def, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = parent;
  SetAdditive(s);
  return static_cast<uint32_t>(index);
}

// Thrown facing left, the bars grow mirrored and spin the other way.
float BarSign(bool facingLeft) { return facingLeft ? -1.0f : 1.0f; }
float SpinSign(bool facingLeft) { return facingLeft ? 1.0f : -1.0f; }

// The heading is worked out here, eight frames before the cross leaves, and the constructor copies
// the facing too, so a player who turns during the wait does not bend the throw.
void FireCrossAt(MY_STATUS& p, float f, int32_t hopFlag, int32_t actionId) {
  PlayPlayerSound(kSeThrow);
  SpawnObject<SHOTCROSS_OBJ>(ThrowAngle(p, f), hopFlag);
  p.actionId = actionId;
}

}  // namespace

SHOTCROSS_OBJ::SHOTCROSS_OBJ(float heading, int32_t hopFlag) : ATTACK_OBJ(1), heading(heading), hopFlag(hopFlag) {
  life = kCrossRehit;
  power = kCrossPower;
  kind = kAttackCross;
  halfWidth = halfHeight = kCrossBox;
  const int32_t main = nobra::AllocSprite();
  if (main == 0) {
    alive = 0;
    return;
  }
  mainSprite = hitSprites[0] = static_cast<uint32_t>(main);
  x = Body().x;
  y = Body().y;
  const RingPoint at = gameMap.ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& hit = nobra::SpritePool[main];
  nobra::InitSprite(hit, kDefHitCircle, kWordThrownAttack, 0);
  hit.scale = {kThrowRadius * at.scale, kThrowRadius * at.scale};
  SetSpriteAngle(hit, heading);
  nobra::ComputeSpriteTransform(hit, true);
  facingLeft = (gamePlayer.moveFlags & kMoveFacingLeft) ? 1 : 0;

  const int32_t anchorIndex = nobra::AllocSprite();
  if (anchorIndex == 0) {
    alive = 0;
    return;
  }
  probe.mainSprite = static_cast<uint32_t>(anchorIndex);
  probe.x = x;
  probe.y = y;
  probe.halfWidth = probe.halfHeight = kProbeBox;
  nobra::Sprite& anchor = nobra::SpritePool[anchorIndex];
  // The anchor has collision word 0 and touches nothing. It exists to give the centre and the bars
  // one shared position, ring scale and spin.
  nobra::InitSprite(anchor, kDefHitCircle, 0, 0);
  anchor.scale = {at.scale, at.scale};
  SetSpriteAngle(anchor, heading);
  SetAdditive(anchor);
  nobra::ComputeSpriteTransform(anchor, true);

  centreSprite = HangPicture(anchorIndex, kDefCentre);
  // Centre and bars grow by 1/16 a frame, twice as long as the wait, so the cross leaves the
  // player at about half size and is full-grown some eight frames into the flight.
  nobra::SetSpriteScaleAt(static_cast<int32_t>(centreSprite), nobra::Vec2{0, 0}, nobra::Vec2{1 / 16.0f, 1 / 16.0f},
                          nobra::Vec2{1, 1});
  const float sign = BarSign(facingLeft);
  for (size_t i = 0; i < barSprites.size(); ++i) {
    barSprites[i] = HangPicture(anchorIndex, kDefBar);
    nobra::Sprite& bar = nobra::SpritePool[barSprites[i]];
    nobra::SetSpriteScale(bar, nobra::Vec2{0, 1}, nobra::Vec2{sign / 16, 0}, nobra::Vec2{sign, 1});
    SetSpriteAngle(bar, static_cast<float>(i) * kPi / 2);
  }
  // Reached only when both the hit circle and the anchor were allocated: a cross that died for
  // want of a sprite neither claims the flag nor brings out a companion.
  gamePlayer.crossInFlight = 1;
  SpawnObject<SHOTCROSSB_OBJ>();
}

// The anchor goes with the probe's own destructor, the hit circle with the
// attack base's.
SHOTCROSS_OBJ::~SHOTCROSS_OBJ() {
  // After a constructor that stopped early these handles are still 0, so FreeSprite is called with
  // 0 here.
  nobra::FreeSprite(static_cast<int32_t>(centreSprite));
  for (const uint32_t bar : barSprites) nobra::FreeSprite(static_cast<int32_t>(bar));
  gamePlayer.crossInFlight = 0;
}

// Each frame goes from the last drawn position back to the world, through walls, chips and
// schedule, then through the state changes, and ends with a new straight step on the screen. The
// position overrides must come before ProjectToRing, since the step starts from that projection. A
// request made by OnContact is picked up here on the next frame; a catch found in the homing block
// also waits a frame for StartEnd.
void SHOTCROSS_OBJ::Update() {
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  nobra::Sprite& anchor = nobra::SpritePool[probe.mainSprite];

  // Where the picture went, kept out of the walls one axis at a time.
  const PlanePoint drawn = gameMap.ScreenToWorld(hit.pos.x, hit.pos.y);
  // y still holds last frame's value during the first wall test, so pushOutX answers the sideways
  // move alone. Setting both first would mix the two axes and could push the cross the wrong way.
  x = drawn.x;
  if (const BoxMapHit wall = CollideBoxWithMap(*this, CHIP_THROWN); wall.hit) x += wall.pushOutX;
  y = drawn.y;
  if (const BoxMapHit wall = CollideBoxWithMap(*this, CHIP_THROWN); wall.hit) y += wall.pushOutY;
  probe.x = x;
  probe.y = y;

  if (state == kCrossThrown) {
    ProbeChips();
    FollowSchedule();
  }
  if (state == kCrossEndRequested || state == kCrossCaught) StartEnd();
  if (state == kCrossEndingAtPlayer) {
    x = Body().x;
    y = Body().y;
    speed = 0;
  }
  // Must follow StartEnd, which resets counter. A flight that runs out at frame 108 would
  // otherwise pass this test at once and vanish without its 16 shrinking frames.
  if (state != kCrossThrown && counter >= kEndFrames) alive = 0;

  const RingPoint at = gameMap.ProjectToRing(x, y);
  hit.scale = {kFlightRadius * at.scale, kFlightRadius * at.scale};

  // StartEnd has set counter back to 0, so an ending cross needs the state test to keep homing.
  // The aim is taken on the screen, where the step is made; atan2 gets x first, so angle 0 points
  // along positive y.
  if (counter >= kHomingFrame || state == kCrossEndingOnWay) {
    const nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
    heading = std::atan2(body.pos.x - at.screenX, body.pos.y - at.screenY);
    // The catch is measured in world units, the short way round the ring. Offsets of 8 and 8 give
    // 128, under 144, and count as caught; 9 and 9 give 162 and do not.
    const float dx = WrapDeltaX(x, Body().x);
    const float dy = Body().y - y;
    if (dx * dx + dy * dy < kCatchDistanceSquared) state = state == kCrossThrown ? kCrossCaught : kCrossEndingAtPlayer;
  }
  SetSpriteAngle(hit, heading);

  const float spin = SpinSign(facingLeft);
  if (hitStop() > 0) {
    hit.collisionWord = 0;
    anchor.spin = spin * kHitStopSpin;
    // FollowSchedule sets speed afresh in each flight frame, so the slowdown does not build up
    // while the cross is thrown: a speed of 7 becomes 1.4 in every slowed frame.
    speed *= kHitStopSlowdown;
    --hitStop();
  } else {
    hit.collisionWord = kWordThrownAttack;
    anchor.spin = spin * kSpin;
  }

  const PlanePoint next = ScreenStraightStep({at.screenX, at.screenY}, heading, speed);
  hit.pos = {next.x, next.y, 0};
  anchor.pos = {next.x, next.y, kDepth};
  anchor.scale = {at.scale, at.scale};
  // Has to come after the hit-stop branch, which may just have armed the circle again. It also
  // disarms the cross in the very frame it is caught.
  if (state != kCrossThrown) hit.collisionWord = 0;
  LeaveTrail();
  // Counts through hit-stop too, so a stop costs the cross distance but does not lengthen its
  // flight.
  ++counter;
}

// Breakable chips cost a hit and a short hit-stop; seals are marked for
// nothing and stop nothing.
void SHOTCROSS_OBJ::ProbeChips() {
  const MapBox box{probe.x, probe.y, probe.halfWidth, probe.halfHeight};
  if (StrikeChipUnder(box, CHIP_BREAKABLE | CHIP_SEAL, kind) != ChipStrike::kBreakable) return;
  // Chips and contacts draw on the same eight hits. The test is for exactly zero, so one more hit,
  // taking the count to -1, cannot ask for the end a second time.
  if (--hitsLeft == 0) state = kCrossEndRequested;
  hitStop() = kChipHitStop;
}

// Speed is zero up to frame 8, then capped at 7 through frame 18, where (58 - 18) * 0.175 is
// exactly 7. It falls to 0 at frame 58 and climbs again, still on the old heading until frame 68,
// where it is 1.75; at frame 107 it reaches 8.575.
void SHOTCROSS_OBJ::FollowSchedule() {
  const int32_t t = counter;
  if (t < kWaitFrames) {
    x = Body().x;
    y = Body().y;
    speed = 0;
  } else if (t == kWaitFrames) {
    MY_STATUS& p = gamePlayer;
    // The throw lifts an airborne player only if he is falling or rising slower than 4, so a
    // strong rise is not cut short or boosted.
    if (hopFlag != 0 && p.jumpState > 0 && p.velocityY > kHopRiseLimit) p.velocityY = kHopSpeed;
  } else if (t < kTurnFrame) {
    speed = std::min(static_cast<float>(kTurnFrame - t) * kSpeedStep, kTopSpeed);
  } else if (t <= kLastFlightFrame) {
    speed = static_cast<float>(t - kTurnFrame) * kSpeedStep;
  } else {
    state = kCrossEndRequested;
  }
}

// Expects state to be kCrossEndRequested or kCrossCaught and turns either into a negative ending
// state, so it runs once. The fade and the shrinking bars both take kEndFrames, the same count
// after which Update clears alive.
void SHOTCROSS_OBJ::StartEnd() {
  counter = 0;
  nobra::FadeSpriteAlphaAt(static_cast<int32_t>(centreSprite), kEndFrames, 1, 0);
  const float sign = BarSign(facingLeft);
  for (const uint32_t bar : barSprites) {
    nobra::SetSpriteScaleAt(static_cast<int32_t>(bar), nobra::Vec2{sign, 1}, nobra::Vec2{-sign / kEndFrames, 0},
                            nobra::Vec2{0, 1});
  }
  state = state == kCrossEndRequested ? kCrossEndingOnWay : kCrossEndingAtPlayer;
}

// Needs the anchor's new position and scale, so Update calls it last. The copies have no parent,
// which is why anchor and bar scales are multiplied and the bar's quarter turn is added by hand.
void SHOTCROSS_OBJ::LeaveTrail() {
  const nobra::Sprite& anchor = nobra::SpritePool[probe.mainSprite];
  for (size_t i = 0; i < barSprites.size(); ++i) {
    if (barSprites[i] == 0) continue;
    const nobra::Sprite& bar = nobra::SpritePool[barSprites[i]];
    nobra::Sprite* t = SpawnEffect(kEndFrames);
    if (!t) continue;
    nobra::CurrentPos = {anchor.pos.x, anchor.pos.y, anchor.pos.z + kTrailDepth};
    nobra::InitSprite(*t, bar.defIndex, 0, bar.drawGroup);
    t->srcBlend = bar.srcBlend;
    t->dstBlend = bar.dstBlend;
    t->scale = {anchor.scale.x * bar.scale.x, anchor.scale.y * bar.scale.y};
    SetSpriteAngle(*t, anchor.angle + static_cast<float>(i) * kPi / 2);
    nobra::SetSpriteColor(*t, kTrailColour, kEndFrames, nobra::ColorRGBA{0, 0, 0, 0});
  }
}

// Sound and explosion need both sprites and a body, shot or shot barrier, but any contact at all
// costs a hit and starts the hit-stop. The burst sits midway between the two, sized by RingGrowth
// to the power y / 40: 1 at y = 0, one full factor at y = 40.
void SHOTCROSS_OBJ::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t targetSprite) {
  const nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(ownSprite));
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(targetSprite));
  if (own && theirs && (theirs->collisionWord & (kCatStruckBody | kCatEnemyShot | kCatShotBlock))) {
    PlayPlayerSound(kSeAttackHit);
    SpawnExplosion((own->world.m[3][0] + theirs->world.m[3][0]) / 2, (own->world.m[3][1] + theirs->world.m[3][1]) / 2,
                   std::pow(RingGrowth(), y / 40.0f));
  }
  if (--hitsLeft == 0) state = kCrossEndRequested;
  hitStop() = kContactHitStop;
}

SHOTCROSSB_OBJ::SHOTCROSSB_OBJ() : ATTACK_OBJ(1) {
  life = kCompanionRehit;
  power = kCompanionPower;
  kind = kAttackCrossCompanion;
  if (!StartAtPlayerBody(*this, kWordAttack, kDepth) || !AddHitCircle(*this, kWordAttack, kCompanionRadius)) return;
  facingLeft = (gamePlayer.moveFlags & kMoveFacingLeft) ? 1 : 0;
  const float sign = BarSign(facingLeft);
  for (size_t i = 0; i < barSprites.size(); ++i) {
    barSprites[i] = HangPicture(static_cast<int32_t>(mainSprite), kDefBar);
    nobra::Sprite& bar = nobra::SpritePool[barSprites[i]];
    // The bars grow by 1.5 / 8 = 0.1875 a frame and so reach full size just as the circle stops
    // hurting.
    nobra::SetSpriteScale(bar, nobra::Vec2{0, kCompanionBarScale},
                          nobra::Vec2{sign * kCompanionBarScale / kCompanionHurtFrames, 0},
                          nobra::Vec2{sign * kCompanionBarScale, kCompanionBarScale});
    SetSpriteAngle(bar, static_cast<float>(i) * kPi / 2);
    // Here each bar spins by itself, since the parent is the sprite that follows the player; the
    // flying cross spins its anchor instead.
    bar.spin = SpinSign(facingLeft) * kSpin;
  }
}

SHOTCROSSB_OBJ::~SHOTCROSSB_OBJ() {
  for (const uint32_t bar : barSprites) nobra::FreeSprite(static_cast<int32_t>(bar));
}

void SHOTCROSSB_OBJ::Update() {
  FollowPlayerBody(*this, kDepth);
  // The box has no size, so only the chip under the object's centre is struck. The result is
  // ignored: chips cost the companion nothing, and this goes on after the circle is disarmed.
  StrikeChipUnder({x, y, 0, 0}, CHIP_BREAKABLE | CHIP_SEAL, kind);
  // Runs once, at the halfway point: the circle is disarmed and the bars shrink at the rate they
  // grew, reaching zero at frame 16.
  if (counter == kCompanionHurtFrames) {
    nobra::SpritePool[hitSprites[0]].collisionWord = 0;
    const float sign = BarSign(facingLeft);
    for (const uint32_t bar : barSprites) {
      nobra::SetSpriteScaleAt(static_cast<int32_t>(bar), nobra::Vec2{sign * kCompanionBarScale, kCompanionBarScale},
                              nobra::Vec2{-sign * kCompanionBarScale / kCompanionHurtFrames, 0},
                              nobra::Vec2{0, kCompanionBarScale});
    }
  }
  if (counter >= kCompanionFrames) alive = 0;
  ++counter;
}

// The hop flag is 1 for FireCross and FireCrossDown only. FireCrossLow throws at the same 3/8 as
// FireCrossDown but leaves the player's fall alone and sets another actionId.
void MY_STATUS::FireCross() { FireCrossAt(*this, 1 / 4.0f, 1, 4); }
void MY_STATUS::FireCrossUpSide() { FireCrossAt(*this, 1 / 8.0f, 0, 2); }
void MY_STATUS::FireCrossUp() { FireCrossAt(*this, 0, 0, 3); }
void MY_STATUS::FireCrossDown() { FireCrossAt(*this, 3 / 8.0f, 1, 4); }
void MY_STATUS::FireCrossLow() { FireCrossAt(*this, 3 / 8.0f, 0, 6); }

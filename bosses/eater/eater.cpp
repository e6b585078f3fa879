/*
 * Runs a boss that alternates two attacks, fans of launchers and a plunge down the room, together
 * with the objects those attacks throw out. Update first lets spent life start the dying phase,
 * then calls the method of the current phase; that method sets xSpeed and ySpeed, and Update moves
 * the body by them and places its picture. The phases share counter, which a phase method zeroes
 * when it hands over, so the next one starts at frame 0. Launchers and tackle boxes hang on the
 * boss's sprite and look at its state in their own updates; a launcher that lives out its time is
 * replaced by a free-flying shot.
 */
#include "bosses/eater/eater.h"

#include <cmath>

#include "bosses/boss_effects.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/obj_door.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr FightParams kEaterFight = [] {
  FightParams p;
  p.fullLife = 3000;
  p.contactPower = 30;
  p.explosionRadius = 40;
  p.finaleFrame = 120;
  p.defeatFlag = kSaveByteEaterBeaten;
  p.removalFrame = 180;
  return p;
}();

constexpr int32_t kDefEater = 370;
constexpr int32_t kDefLauncher = 371;
constexpr int32_t kLauncherFrames = 4;
constexpr int32_t kLauncherFrameTime = 3;
constexpr uint32_t kWordEater = 0x00430004;
constexpr uint32_t kWordEaterShot = 0x08430028;
constexpr uint32_t kWordTackleBox = 0x08430008;
constexpr int32_t kFlash = 20;

constexpr float kWakeDistance = 80;
constexpr int32_t kWakeFadeFrames = 40;
constexpr int32_t kWakeGlowFrame = 40;
constexpr int32_t kWakeLength = 81;
constexpr int32_t kFanPeriod = 90;
constexpr int32_t kGlideFrame = 180;
// The lengths are one more than the last frame acted on, because the counter is raised before it
// is compared: 271 still lets the fan at 270 fire, and the tackle's 211 still lets the stop at 210
// run.
constexpr int32_t kFansLength = 271;
constexpr float kSlideSpeed = 8;
constexpr float kSlideFriction = 0.95f;
constexpr int32_t kTackleBoxesFrame = 60;
constexpr int32_t kTackleTopFrame = 120;
constexpr int32_t kReturnFrame = 150;
constexpr int32_t kReturnEnd = 210;
constexpr int32_t kTackleLength = 211;
// The tackle's speed starts at -4 and gains 7/18 on 59 frames, ending near 18.9. Over its 60 moves
// that sums to -240 + 7/18 * 1770, about 448 pixels down, after a first rise of about 23. Changing
// either speed or the frames 60 and 120 moves the landing.
constexpr float kTackleRise = -4;
constexpr float kTackleFall = 7.0f / 18;
// Every tackle glides back to the row the room places the eater on.
constexpr float kHomeY = 100;

constexpr int32_t kDyingBlackout = 120;

constexpr int32_t kLauncherLife = 70;
constexpr float kLauncherDepth = 0.01f;
constexpr float kShotDepth = 0.061f;
constexpr float kShotFlightDepth = 0.4f;
constexpr int32_t kShotDepthFrame = 5;
constexpr float kShotSpeed = 3;
constexpr int32_t kTrailFrames = 30;
constexpr int32_t kTackleBoxLife = 60;

constexpr int32_t kDefPop = 350;
constexpr int32_t kPopFrames = 32;
constexpr int32_t kDefStreak = 316;
constexpr int32_t kDefGlow = 306;
constexpr int32_t kDefFlashGlow = 302;

constexpr int32_t kSeWake = 34;
constexpr int32_t kSeTackle = 28;
constexpr int32_t kSeLanding = 47;
constexpr int32_t kSePop = 43;
constexpr uint32_t kOncePop = 0x400;  // shared with the flak's bursts

constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kTackleTint{0.251f, 0.251f, 1.0f, 0.502f};
constexpr ColorRGBA kTrailTint{0.251f, 0.251f, 1.0f, 1.0f};
constexpr ColorRGBA kTrailGone{0.251f, 0.251f, 1.0f, 0.0f};

// Index 0 means "no sprite" and gives null, so callers test the result before using it.
nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// A bursting launcher or shot: a puff at a ring-plane point.
void SpawnPop(nobra::Vec3 at, float scale) {
  const int32_t index = SpawnEffectSprite(kPopFrames, kDefPop, 1, at);
  // With no free sprite the puff is skipped, but the sound below still plays.
  if (index) {
    nobra::Sprite& p = nobra::SpritePool[index];
    SetSpriteAngle(p, RandUnit() * kTwoPi);
    p.scale = {scale, scale};
    SetAdditive(p);
  }
  StartGuardedSound(kSePop, kOncePop);
}

// The blocks a shot or a tackle box eats: a breakable chip struck as by an
// attack bursts open in the chips' own update. Returns the chip met, if any.
MAP_CHIP* ChipUnder(const OBJ_STATUS& obj, uint32_t mask) {
  // The box comes from the object's x, y and half sizes in world pixels, so an object that flies
  // in the ring plane has to convert its position before calling this.
  MapHit hit;
  return gameMap.CollideBoxWithMap(hit, MapBox{obj.x, obj.y, obj.halfWidth, obj.halfHeight}, mask).chip;
}

constexpr int32_t kChipStruck = 0xFFFF;

}  // namespace

void DefineEaterSprites() {
  DefineRoomSprite({kDefEater, 540, 400, 120, 80, 15, 15, 60, 16});
  for (int32_t j = 0; j < kLauncherFrames; ++j) {
    const int32_t def = kDefLauncher + j;
    DefineRoomSprite({def, 480.0f + 20.0f * static_cast<float>(j), 360, 20, 40, 4, 4, 10, 20});
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    d.frameTime = kLauncherFrameTime;
    // The four frames form a closed loop, 371 to 374 and back to 371; at 3 frames each a full turn
    // takes 12.
    d.nextDef = j + 1 < kLauncherFrames ? def + 1 : kDefLauncher;
  }
}

// ---- BOSS_EATER

BOSS_EATER::BOSS_EATER(float tileX, float tileY) : FightFrame(1, kEaterFight) {
  DefineEaterSprites();
  if (!StartBody(tileX, tileY, 0, kDefEater, kWordEater, 1)) return;
  nobra::SpritePool[mainSprite].color = kBlack;
  fightPhase = kEaterWaiting;
  state = kEaterDark;
}

void BOSS_EATER::Update() {
  // Runs before the switch so that a boss whose life is spent goes to Die in this same update and
  // not through one more frame of attack.
  EnterDyingWhenSpent(kEaterDying);
  UpdatePlayerDx();
  switch (fightPhase) {
    case kEaterWaiting:
      Wait();
      break;
    case kEaterWaking:
      Wake();
      break;
    case kEaterFans:
      FireFans();
      break;
    case kEaterTackle:
      Tackle();
      break;
    case kEaterDying:
      Die();
      // Leaves before the glow, the movement and Place, so the dying body stays where it was last
      // put.
      return;
    default:
      break;
  }
  if (state == kEaterGlowing && counter % 2 == 0) {
    const nobra::Sprite* body = SpriteAt(mainSprite);
    if (body) {
      // The glow is copied on even counts and alternates in size: 4 times the body's scale at
      // counts 0, 4, 8 and 8 times at 2, 6, 10, which makes it throb.
      const float k = (counter & 2) == 0 ? 4.0f : 8.0f;
      SpawnGlowCopy(mainSprite, flashFrames > 0 ? kDefFlashGlow : kDefGlow, k * body->scale.x, 3, body->pos.z - 0.001f);
    }
    // Counted down on even counts only, so a flash of 20 shows for about 40 frames.
    if (flashFrames > 0) flashFrames -= 1;
  }
  x += xSpeed;
  y += ySpeed;
  Place();
}

void BOSS_EATER::Place() { PlaceSpriteOnRing(mainSprite, x, y, kFightBodyDepth); }

void BOSS_EATER::Wait() {
  state = kEaterDark;
  if (SleepUntilWithin(kWakeDistance)) {
    fightPhase = kEaterWaking;
    counter = 0;
  }
}

void BOSS_EATER::Wake() {
  // Set again on each frame of waking, which holds contacts off through TestContactsAfterCooldown
  // until the first fan.
  hitCooldown = 1;
  if (counter == 0) {
    if (nobra::Sprite* body = SpriteAt(mainSprite)) nobra::SetSpriteColor(*body, kBlack, kWakeFadeFrames, kWhite);
    CloseDoor(doorObjects[kEaterEntryDoor]);
  }
  if (counter == kWakeGlowFrame) {
    SpawnStreakRing(mainSprite, {kDefStreak});
    StartEffectSound(kSeWake);
    state = kEaterGlowing;
  }
  counter += 1;
  if (counter == kWakeLength) {
    fightPhase = kEaterFans;
    counter = 0;
  }
}

// Fans leave at frames 0, 90, 180 and 270. The first two start a slide toward the player and the
// third a glide that aims to end under or over him. The fourth falls on the last frame, where
// xSpeed is cleared again before Update can move the body.
void BOSS_EATER::FireFans() {
  if (counter % kFanPeriod == 0) {
    // Nine launchers in steps of 22.5 degrees from -90 to 90, each 20 pixels from the body's
    // centre and pointing outward; the middle one sits at (0, 20).
    for (int32_t k = -4; k <= 4; ++k) {
      const float a = static_cast<float>(k) * kPi / 8;
      SpawnObject<BOSS_EATER_SHOT>(20 * std::sin(a), 20 * std::cos(a), a, this);
    }
    const float d = playerDx;
    if (counter == kGlideFrame) {
      // The glide covers nearly all of d in the friction's 90 frames.
      xSpeed = d * std::log(kSlideFriction) / (std::pow(kSlideFriction, 90.0f) - 1);
    } else {
      xSpeed = d > 0 ? kSlideSpeed : -kSlideSpeed;
    }
  }
  // The friction applies before Update moves the body, so the glide's sum starts at 0.95 of the
  // set speed. For a player 100 pixels away the start speed is about 5.18 and the distance covered
  // about 97.
  xSpeed *= kSlideFriction;
  counter += 1;
  if (counter == kFansLength) {
    xSpeed = 0;
    fightPhase = kEaterTackle;
    counter = 0;
  }
}

// Frames 0 to 59 are the warning, 60 to 119 the plunge, 120 to 149 a rest at the bottom and 150 to
// 209 the way back. Update adds ySpeed after this method, so a speed set on a frame already counts
// for that frame.
void BOSS_EATER::Tackle() {
  const int32_t c = counter;
  if (c == 0) {
    StartEffectSound(kSeTackle);
    if (const nobra::Sprite* body = SpriteAt(mainSprite)) SpawnRing(4, body->pos.x, body->pos.y, body->scale.x);
  }
  if (c == kTackleBoxesFrame) {
    ySpeed = kTackleRise;
    // Nine boxes on the arc the launchers use and a tenth on the centre. They live 60 frames,
    // which matches the plunge, so the rest and the return carry no boxes.
    for (int32_t k = -4; k <= 4; ++k) {
      const float a = static_cast<float>(k) * kPi / 8;
      SpawnObject<BOSS_EATER_TACKLE>(20 * std::sin(a), 20 * std::cos(a), this);
    }
    SpawnObject<BOSS_EATER_TACKLE>(0.0f, 0.0f, this);
  }
  if (c > kTackleBoxesFrame && c < kTackleTopFrame) ySpeed += kTackleFall;
  if (c == kTackleTopFrame) {
    ySpeed = 0;
    StartEffectSound(kSeLanding);
  }
  if (c < kTackleTopFrame) SpawnSwellingAfterimage(mainSprite, kTackleTint, 30, -0.01f);
  // Sixty equal moves bring it back to kHomeY from wherever it landed; from y 548 that is about
  // -7.5 a frame. Frame 210 must clear the speed, or the fans would begin with the body still
  // rising.
  if (c == kReturnFrame) ySpeed = (kHomeY - y) / 60;
  if (c == kReturnEnd) ySpeed = 0;
  counter += 1;
  if (counter == kTackleLength) {
    fightPhase = kEaterFans;
    counter = 0;
  }
}

void BOSS_EATER::Die() {
  if (counter == 0) {
    xSpeed = ySpeed = 0;
    state = kEaterEnding;
  }
  // StepQuietDying gives the frame that times the rest of the death, so the test for counter 0
  // above has to come before this call.
  const int32_t c = StepQuietDying();
  nobra::Sprite* body = SpriteAt(mainSprite);
  if (!body) return;
  if (c == 1) nobra::SetSpriteColor(*body, kWhite, kDyingBlackout, kBlack);
  if (c == params.finaleFrame) {
    // It now brightens what lies behind it as it goes dark.
    nobra::SetSpriteColor(*body, kWhite, kDyingBlackout, kBlack);
    // This blend yields what is behind times (1 + the sprite's colour): white doubles the
    // background, and as the colour falls to black the effect fades to nothing.
    body->srcBlend = nobra::kBlendDestColor;
    body->dstBlend = nobra::kBlendOne;
  }
}

void BOSS_EATER::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeAttackHit(*this, other, otherSprite, DamageRule::kPlain, kFlash);
}

void BOSS_EATER::TestContacts() { TestContactsAfterCooldown(*this); }

// ---- BOSS_EATER_SHOT

BOSS_EATER_SHOT::BOSS_EATER_SHOT(float offsetX, float offsetY, float angle, const BOSS_EATER* boss)
    : owner(ObjRef::Of(boss)) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = power = counter = state = 0;
  x = y = 0;
  if (!AcquireMainSprite()) return;
  nobra::CurrentPos = {offsetX, offsetY, kLauncherDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefLauncher, 0, 1);
  SetSpriteAngle(s, angle);
  // Drops from 1 to 0 in 40 frames at 0.025 a frame, about 20 pixels of drift, so the launcher
  // rides still for its last 30 frames.
  s.speed = 1;
  s.speedDelta = -0.025f;
  s.speedTarget = 0;
  // With the boss's sprite as parent, position and angle are relative to the body and the launcher
  // follows its slides without code of its own.
  s.parent = boss ? static_cast<int32_t>(boss->mainSprite) : 0;
}

void BOSS_EATER_SHOT::Update() {
  const auto* boss = owner.getAs<BOSS_EATER>();
  nobra::Vec3 at;
  float angle = 0;
  // Turns the place relative to the parent into a point and angle of the ring plane, which both
  // the puff and the flying shot need. If it fails, the launcher ends without a puff.
  const bool placed = SpritePlaneTransform(mainSprite, at, angle);
  if (!boss || boss->state == kEaterEnding || !placed) {
    const nobra::Sprite* body = boss ? SpriteAt(boss->mainSprite) : nullptr;
    if (placed) SpawnPop({at.x, at.y, at.z}, 2 * (body ? body->scale.x : PlaneScaleOfSprite(mainSprite)));
    alive = 0;
    return;
  }
  // 70 is less than the 90 frames between fans, so one fan has flown off before the next appears.
  // The fan fired at frame 270 rides into the tackle and leaves during the plunge.
  if (counter == kLauncherLife) {
    SpawnObject<BOSS_EATER_SHOT2>(at.x, at.y, angle);
    alive = 0;
    return;
  }
  counter += 1;
}

// ---- BOSS_EATER_SHOT2

BOSS_EATER_SHOT2::BOSS_EATER_SHOT2(float planeX, float planeY, float angle) : ESHOT_OBJ(1) {
  knockbackX = 4;
  knockbackY = -3;
  stunFrames = 4;
  life = 50;
  power = 5;
  halfWidth = halfHeight = 4;
  const float q = StartPlaneShot(*this, {planeX, planeY, kShotDepth}, kDefLauncher, kWordEaterShot, angle);
  if (!alive) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {q, q};
  s.speed = kShotSpeed * q;
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

void BOSS_EATER_SHOT2::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter == kShotDepthFrame) s.pos.z = kShotFlightDepth;
  // A hit or a wall noted in an earlier step takes effect here, on the next update, so the puff
  // appears where the shot was last drawn.
  const bool ending = life <= 0 || state == 2;
  if (ending) {
    SpawnPop({s.pos.x, s.pos.y, s.pos.z}, 2 * s.scale.x);
    alive = 0;
  }
  if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, kTrailFrames)) {
    // The copy keeps still where the shot was; its small z velocity shifts its depth by 0.03 over
    // its 30 frames while it fades.
    trail->speed = trail->speedDelta = 0;
    trail->vel = {0, 0, 0.001f};
    nobra::SetSpriteColor(*trail, kTrailTint, kTrailFrames, kTrailGone);
    SetAdditive(*trail);
  }
  if (ending) return;
  const PlanePoint world = ScreenToWorld(s.pos.x, s.pos.y);
  x = world.x;
  y = world.y;
  // q is the distance from the ring's centre over the ring's radius. At half the radius it is 0.5,
  // which halves the picture and gives 1.5 plane pixels a frame, so the speed measured in the
  // world stays at 3.
  const float q = std::hypot(s.pos.x, s.pos.y) / RingRadius();
  s.scale = {q, q};
  s.speed = kShotSpeed * q;
  // Beyond the map's rows (or at the ring's centre, where the point has no
  // world height) there is nothing to fly on into: taken as a wall.
  if (OutsideMapRows(y) || !std::isfinite(x)) {
    state = 2;
  } else if (MAP_CHIP* chip = ChipUnder(*this, CHIP_ENEMYSHOT)) {
    // The shot keeps its state here, so it goes on through a breakable chip; another chip that
    // stops shots ends it on the next update.
    if (chip->flags & CHIP_BREAKABLE)
      chip->timer = kChipStruck;
    else
      state = 2;
  }
  counter += 1;
}

void BOSS_EATER_SHOT2::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  // Body and attack alike take the other object's power from the shot's 50 life. Attacks of 20
  // leave 30, 10 and then -10, so the third one pops it.
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    life -= other->power;
    SpawnPlayerSparks();
  } else if (categories & kCatPlayerAttack) {
    life -= other->power;
  }
}

void BOSS_EATER_SHOT2::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_EATER_TACKLE

BOSS_EATER_TACKLE::BOSS_EATER_TACKLE(float offsetX, float offsetY, const BOSS_EATER* boss)
    : ESHOT_OBJ(1), owner(ObjRef::Of(boss)) {
  knockbackX = 0;
  knockbackY = 4;
  stunFrames = 60;
  life = 0;
  power = 30;
  halfWidth = 20;
  halfHeight = 23;
  if (boss) {
    // Takes the boss's place until the first update works out the box's own world position from
    // its sprite.
    x = boss->x;
    y = boss->y;
  }
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::CurrentPos = {offsetX, offsetY, kShotFlightDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitPoint, kWordTackleBox, 1);
  s.color.a = 0;
  s.scale = {14, 14};
  s.parent = boss ? static_cast<int32_t>(boss->mainSprite) : 0;
}

void BOSS_EATER_TACKLE::Update() {
  const auto* boss = owner.getAs<BOSS_EATER>();
  nobra::Vec3 at;
  float angle = 0;
  // The transform comes last in the test, so at is filled in whenever the code below is reached.
  if (counter == kTackleBoxLife || !boss || boss->state == kEaterEnding ||
      !SpritePlaneTransform(mainSprite, at, angle)) {
    alive = 0;
    return;
  }
  const PlanePoint world = ScreenToWorld(at.x, at.y);
  x = world.x;
  y = world.y;
  if (MAP_CHIP* chip = ChipUnder(*this, CHIP_BREAKABLE)) chip->timer = kChipStruck;
  counter += 1;
}

void BOSS_EATER_TACKLE::TestContacts() { TestContactsAlways(*this); }

/*
 * Drives an enemy that guards, lunges and slashes, and answers parried attacks with a
 * counter-slash; a frozen copy only takes hits and dies. In each Update the stance's method sets
 * the speed and arms the blade through Strike, then Move applies speed and map push-outs, and the
 * sprite is projected last. The blade is an object inside the doppel: it marks itself spent on
 * touching the player, and Lunge reads that to go on to the slash. counter times the stances,
 * while flashFrames is positive during a hit flash and negative during the counter-slash.
 */
#include "enemies/doppel.h"

#include <algorithm>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefGuard = 222;
constexpr int32_t kDefSlash = 223;
constexpr int32_t kDefLunge = 226;
constexpr int32_t kDefSlashFlash = 153;
constexpr int32_t kDoppelLife = 600;
constexpr int32_t kDoppelFlash = 15;
// Used negated: a parry sets flashFrames to -16 and the counter-slash lasts until it has climbed
// back to 0.
constexpr int32_t kCounterSlashFrames = 16;
constexpr int32_t kGuardFrames = 120;
constexpr int32_t kLungeEnd = 31;
constexpr int32_t kLungeDrive = 30;
constexpr int32_t kSlashAt = 16;
constexpr int32_t kSlashEnd = 32;
constexpr float kHurtRadius = 13;
constexpr float kBladeRadius = 35;
constexpr int32_t kSeThrust = 35;
constexpr int32_t kSeSlash = 14;
constexpr int32_t kSeParry = 26;
constexpr int32_t kSeDeath = 15;
constexpr int32_t kEffectFrames = 16;
constexpr float kDoppelHalfWidth = 19;
constexpr float kDoppelHalfHeight = 34;

// Blade states.
constexpr int32_t kBladeOff = 0;
// Set by the blade when it touches the player. It then tests nothing until the next Strike arms
// it, so one strike lands on the player once.
constexpr int32_t kBladeSpent = 1;
constexpr int32_t kBladeSlash = 2;
constexpr int32_t kBladeThrust = 3;

constexpr int32_t kColourKind0 = kDefBurstParticle;

void SetUpDoppelBody(OBJ_STATUS& d, float tileX, float tileY) {
  d.life = kDoppelLife;
  d.power = kEnemyBodyPower;
  d.x = tileX * kTileSize + kTileSize / 2;
  // Stands the body on the tile's lower edge: with 40-pixel tiles, tileY 5 gives 206, and 206 + 34
  // = 240.
  d.y = tileY * kTileSize + 6;
  d.halfWidth = kDoppelHalfWidth;
  d.halfHeight = kDoppelHalfHeight;
}

// An invisible circle of definition 300 on the main sprite: the body's hurt
// circle (the first hit sprite) or the blade. 0 when the pool is full.
uint32_t StartCircle(uint32_t parent, uint32_t word, float radius, nobra::Vec3 local) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  // The position travels through CurrentPos, not as an argument, so it has to be set before
  // InitSpriteAt.
  nobra::CurrentPos = local;
  nobra::InitSpriteAt(index, kDefHitPoint, word, 1);
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = static_cast<int32_t>(parent);
  s.scale = {radius, radius};
  s.color.a = 0;
  nobra::ComputeSpriteTransform(s, true);
  return static_cast<uint32_t>(index);
}

// The circles are children of the main sprite, so these coordinates are relative to the body and
// need no update when it moves.
void SetLocal(uint32_t sprite, float x, float y) {
  nobra::SpritePool[sprite].pos.x = x;
  nobra::SpritePool[sprite].pos.y = y;
}

// Body and hurt circle of the doppel and its frozen copy; false, with the
// object ended, when either found no sprite.
bool StartDoppelSprites(OBJ_STATUS& d, uint32_t word) {
  if (!StartEnemySprite(d, kDefGuard, word, kDepthEnemyBody)) return false;
  d.hitSprites[0] = StartCircle(d.mainSprite, word, kHurtRadius, {0, 0, 0});
  // Without this circle the doppel could not be hit on its body, so a failure ends the object
  // rather than leaving it unbeatable.
  if (d.hitSprites[0] == 0) {
    d.alive = 0;
    return false;
  }
  return true;
}

// Called on every Update with life at 0 or below. stateField is whichever field the caller keeps
// its state in: stance for the doppel, state for the frozen copy. The comparison restarts counter
// only on the first call.
void DieInBurst(OBJ_STATUS& d, HitTimers& timers, int32_t dyingState, int32_t& stateField) {
  if (stateField != dyingState) {
    stateField = dyingState;
    d.counter = 0;
  }
  // A cooldown of -1 is not zero and only counts further down, so it never reaches the 0 at which
  // contacts are tested again.
  timers.hitCooldown = -1;
  timers.flashFrames = 0;
  SpawnDeathBurst(d, kDefDebris);
  StartEffectSound(kSeDeath);
}

}  // namespace

// ---- The blade.

ENE_DOPPEL_ATTACK::ENE_DOPPEL_ATTACK() : ESHOT_OBJ(1) {
  power = kEnemyBodyPower;
  // The doppel hangs it on its main sprite once that exists.
  const int32_t index = nobra::AllocSprite();
  // mainSprite stays 0 in that case, which TestContacts takes as nothing to test.
  if (index == 0) return;
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(index, kDefHitPoint, kWordEnemyBlade, 1);
  nobra::SpritePool[index].scale = {kBladeRadius, kBladeRadius};
  nobra::SpritePool[index].color.a = 0;
  // One circle is both the main sprite and the hit sprite; the blade has no picture of its own.
  mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
}

void ENE_DOPPEL_ATTACK::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (!(categories & (kCatPlayerBody | kCatPlayerAttack))) return;
  // The player's body wins when both categories are present. Otherwise the blade met an attack,
  // and life, which is no health here, takes that attack's life as the re-hit countdown.
  if (categories & kCatPlayerBody)
    state = kBladeSpent;
  else
    life = other->life;
  // The explosion goes midway between the two sprites' world positions.
  const nobra::Matrix& a = nobra::SpritePool[ownSprite].world;
  const nobra::Matrix& b = nobra::SpritePool[otherSprite].world;
  SpawnExplosionOf(kColourKind0, (a.m[3][0] + b.m[3][0]) / 2, (a.m[3][1] + b.m[3][1]) / 2, RingScaleAt(y));
}

// Armed only; objects again once the re-hit countdown has run out.
void ENE_DOPPEL_ATTACK::TestContacts() {
  if (state == kBladeOff || state == kBladeSpent || mainSprite == 0) return;
  TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Both);
  // The player was already tested above, so this countdown holds back only the test against
  // objects: a life of 8 skips it for eight passes.
  if (life != 0) {
    life -= 1;
    return;
  }
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
}

// ---- The doppel.

ENE_DOPPEL::ENE_DOPPEL(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  SetUpDoppelBody(*this, tileX, tileY);
  if (!StartDoppelSprites(*this, kWordEnemy)) return;
  // The blade was constructed before this body ran, when there was no main sprite yet, so its
  // parent can only be set here. The transform is then recomputed to match.
  if (blade.mainSprite != 0) {
    nobra::SpritePool[blade.mainSprite].parent = static_cast<int32_t>(mainSprite);
    nobra::ComputeSpriteTransform(nobra::SpritePool[blade.mainSprite], true);
  }
  blade.x = x;
  blade.y = y;
}

void ENE_DOPPEL::Update() {
  // Checked before everything else, so a dead doppel no longer moves, changes stance or updates
  // its blade.
  if (life <= 0) {
    DieInBurst(*this, *this, kDying, stance);
    return;
  }
  // Signed distance the shorter way round the ring; negative means the player is to the left.
  const float toPlayer = WrapDeltaX(x, gamePlayer.x);
  // A hit freezes stance and movement for the flash.
  if (flashFrames > 0) {
    RunHitFlash(*this, mainSprite);
  } else {
    // The counter-slash gets here too, because its flash count is negative and not above 0.
    switch (stance) {
      case kGuard:
        Guard(toPlayer);
        break;
      case kLunge:
        Lunge();
        break;
      case kSlash:
        Slash(toPlayer);
        break;
      case kCounterSlash:
        CounterSlash(toPlayer);
        break;
      default:
        break;
    }
    // Runs after the stance so that a speed set this frame already counts in this frame.
    Move();
  }
  ProjectEnemySprite(*this, mainSprite, kDepthEnemyBody);
  // The blade's picture follows its parent sprite; these copies give it the world position, whose
  // y sets the scale of its explosions.
  blade.x = x;
  blade.y = y;
  blade.Update();
}

void ENE_DOPPEL::FacePlayer(float toPlayer) {
  // A distance of exactly 0 faces right.
  if (toPlayer < 0)
    state |= kStateFacingLeft;
  else
    state &= ~kStateFacingLeft;
}

// Sets pose, hurt circle and blade together so that they cannot disagree. Writing the blade's
// state arms it again even if the last strike spent it.
void ENE_DOPPEL::Strike(int32_t def, float hurtY, float bladeX, float bladeY, int32_t bladeState, int32_t bladePower,
                        float knockX, float knockY, int32_t stun) {
  nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), def);
  SetLocal(hitSprites[0], 0, hurtY);
  SetLocal(blade.mainSprite, bladeX, bladeY);
  blade.state = bladeState;
  blade.power = bladePower;
  blade.knockbackX = knockX;
  blade.knockbackY = knockY;
  blade.stunFrames = stun;
}

void ENE_DOPPEL::Guard(float toPlayer) {
  FacePlayer(toPlayer);
  // Entry set-up, run only when the previous stance left counter at 0. It undoes what Strike
  // changed: pose, hurt circle and blade.
  if (counter == 0) {
    nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), kDefGuard);
    SetLocal(hitSprites[0], 0, 0);
    speedX = 0;
    blade.state = kBladeOff;
  }
  counter += 1;
  // The 120th guard frame hands over to the lunge. Frames spent in a hit flash do not count, since
  // Guard is not called then.
  if (counter == kGuardFrames) {
    stance = kLunge;
    counter = 0;
  }
}

void ENE_DOPPEL::Lunge() {
  if (counter == 0) {
    StartEffectSound(kSeThrust);
    // The thrust is weak, with power 5 and 8 stun frames; its main use is to open the way to the
    // slash, which has power 40.
    Strike(kDefLunge, 20, 20, 20, kBladeThrust, 5, 0, -12, 8);
  }
  if (counter < kLungeDrive) {
    // Speed is 10 up to count 20, then drops by one a frame: 9 at count 21, 5 at 25 and 1 at 29.
    const float v = static_cast<float>(std::clamp(kLungeDrive - counter, 0, 10));
    speedX = (state & kStateFacingLeft) ? -v : v;
    SpawnLungeAfterimage();
  }
  counter += 1;
  if (counter == kLungeEnd) {
    stance = kGuard;
    counter = 0;
  }
  // A thrust that landed turns into the slash, even on the lunge's last frame.
  if (blade.state == kBladeSpent) {
    // Comes after the lunge's end check so that it overrides the return to guard. speedX is kept,
    // and Slash slows it down.
    stance = kSlash;
    counter = 0;
  }
}

void ENE_DOPPEL::Slash(float toPlayer) {
  // The lunge's speed fades during the wind-up: a speed of 10 is down to about 1.9 after these 16
  // frames.
  if (counter < kSlashAt) speedX *= 0.9f;
  if (counter == kSlashAt) {
    StartEffectSound(kSeSlash);
    speedX = 0;
    // The lunge may have carried the doppel past the player, so it turns again just before the
    // blow.
    FacePlayer(toPlayer);
    Strike(kDefSlash, 0, 40, 0, kBladeSlash, 40, 12, -12, 30);
    SpawnSlashFlash();
  }
  counter += 1;
  // The blade is armed from count 16 on and is switched off by the first frame of Guard.
  if (counter == kSlashEnd) {
    stance = kGuard;
    counter = 0;
  }
}

// Runs on the negative flash count. A hit flash that cut in (a breaker or
// sun blast during the counter-slash) leaves the count at 0: the slash is
// over then too.
void ENE_DOPPEL::CounterSlash(float toPlayer) {
  // Only true on the first frame after a parry, so the slash is set up once; it has half the power
  // of the normal one.
  if (flashFrames == -kCounterSlashFrames) {
    StartEffectSound(kSeSlash);
    speedX = 0;
    FacePlayer(toPlayer);
    Strike(kDefSlash, 0, 40, 0, kBladeSlash, 20, 12, -12, 30);
    SpawnSlashFlash();
  }
  if (flashFrames < 0) flashFrames += 1;
  if (flashFrames >= 0) {
    stance = kGuard;
    // counter is not reset here, so Guard usually resumes midway and skips its entry set-up: a
    // parry at count 50 leaves 70 guard frames. Pose and blade therefore have to be put back here.
    nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), kDefGuard);
    blade.state = kBladeOff;
  }
}

void ENE_DOPPEL::Move() {
  x += speedX;
  // The axes are moved and tested one after the other, so each push-out corrects only the movement
  // of its own axis.
  const BoxMapHit side = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (side.hit) x += side.pushOutX;
  // Wrapped here already because the projection and the blade's copy use x later in this same
  // Update.
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  y += speedY;
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (floor.hit) {
    y += floor.pushOutY;
    speedY = 0;
  }
  // Added after the floor test, so a standing body sinks by 1 each frame and is pushed out again,
  // which keeps it in contact with the floor.
  speedY += 1;
  // Its fall has no limit: one that drops out of the rows is gone.
  if (OutsideMapRows(y)) alive = 0;
}

void ENE_DOPPEL::SpawnLungeAfterimage() {
  // The effect has no parent, so the facing has to be applied by hand. The offset of 20 ahead and
  // 20 in y matches where the thrust places the blade.
  const float ahead = (state & kStateFacingLeft) ? -20.0f : 20.0f;
  const RingPoint at = ProjectToRing(x + ahead, y + 20);
  const int32_t index = SpawnEffectSprite(kEffectFrames, kDefEyeShot, 1, {at.screenX, at.screenY, kDepthEnemyShot});
  if (index == 0) return;
  nobra::Sprite& a = nobra::SpritePool[index];
  SetSpriteAngle(a, RandUnit() * kTwoPi);
  const float s = at.scale;
  nobra::SetSpriteScale(a, nobra::Vec2{0.5f * s, 0.5f * s}, nobra::Vec2{s / 16, s / 16}, nobra::Vec2{10 * s, 10 * s});
  const float blue = 96 / 255.0f;
  // Alpha runs to 0 over the effect's whole life, so the image has faded out when it is freed.
  nobra::SetSpriteColor(a, {blue, blue, 1, 1}, kEffectFrames, nobra::ColorRGBA{blue, blue, 1, 0});
  SetAdditive(a);
}

void ENE_DOPPEL::SpawnSlashFlash() {
  const int32_t index = SpawnEffectSprite(kEffectFrames, kDefSlashFlash, 1, {0, 0, -0.2f});
  if (index == 0) return;
  nobra::Sprite& f = nobra::SpritePool[index];
  // As a child of the main sprite the flash moves with the body, and its position is relative to
  // it.
  f.parent = static_cast<int32_t>(mainSprite);
  f.color = {1, 128 / 255.0f, 128 / 255.0f, 192 / 255.0f};
  SetAdditive(f);
}

// Open only in the lunge; otherwise it parries all but the seal breaker and
// the sun blast.
void ENE_DOPPEL::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // The cooldown test also turns away hits on a dying doppel, whose cooldown is held at -1.
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack) || hitCooldown != 0) return;
  const int32_t kind = other->attackKind();
  if (stance == kLunge || kind == kAttackSealBreaker || kind == kAttackSunBlast) {
    TakeAttackHit(*this, other, otherSprite, stance == kLunge ? DamageRule::kCrossBreaker : DamageRule::kPlain,
                  kDoppelFlash);
    return;
  }
  StartEffectSound(kSeParry);
  // A parry costs no life. One that comes during a running counter-slash starts it again from the
  // first frame.
  flashFrames = -kCounterSlashFrames;
  stance = kCounterSlash;
  // The attack's own life serves as the cooldown, so the same attack is not parried anew in every
  // pass.
  hitCooldown = other->life;
}

// The body reaches objects only, never the player; the blade tests itself.
void ENE_DOPPEL::TestContacts() {
  if (hitCooldown != 0) {
    hitCooldown -= 1;
  } else {
    TestSpriteAgainstObjects(*this, hitSprites[0], ContactReply::Both);
  }
  // The contact pass reaches the blade only through this call, and the body's cooldown does not
  // hold it back.
  blade.TestContacts();
}

// ---- The frozen copy.

ENE_DOPPEL_STOP::ENE_DOPPEL_STOP(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  SetUpDoppelBody(*this, tileX, tileY);
  // Built like the doppel but with another collision word, and without blade or stances.
  StartDoppelSprites(*this, kWordEventTarget);
}

void ENE_DOPPEL_STOP::Update() {
  if (life <= 0) {
    // This copy has no stance, so state holds the dying mark.
    DieInBurst(*this, *this, ENE_DOPPEL::kDying, state);
    return;
  }
  // There is no Move here: the copy hangs where it was placed, without falling or meeting the map.
  if (flashFrames > 0) RunHitFlash(*this, mainSprite);
  ProjectEnemySprite(*this, mainSprite, kDepthEnemyBody);
}

void ENE_DOPPEL_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // A stamp does nothing to it; other attacks always hurt, as it has no guard.
  if (!other || other->attackKind() == kAttackStamp) return;
  TakeAttackHit(*this, other, otherSprite, DamageRule::kCrossBreaker, kDoppelFlash);
}

void ENE_DOPPEL_STOP::TestContacts() { TestObjectContactsAfterCooldown(*this); }

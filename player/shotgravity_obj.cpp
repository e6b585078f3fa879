/*
 * Lets a falling player strike what is beneath him and rebound from it. FireStamp sets up a
 * short-lived object with a stamp hit sprite, Update holds it at a fixed offset from the player,
 * and OnContact throws him upward, scatters sparks and ends it. The bounce speed is chosen when
 * the stamp is made and only carried along until contact.
 */
#include "player/shotgravity_obj.h"

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_sounds.h"

namespace {

constexpr int32_t kStampFrames = 2;
constexpr int32_t kStampPower = 50;
constexpr int32_t kStampRehit = 10;
constexpr float kStampDepth = 33;  // below the player's centre
constexpr float kBounceJumpHeld = 12;
constexpr float kBounce = 8;
constexpr int32_t kStampRiseFrame = 4;  // a held JUMP carries the rise on for seven frames
constexpr int32_t kSparkCount = 15;
constexpr int32_t kSparkFrames = 30;
constexpr int32_t kDefSpark = 302;

void SpawnStampSparks(float x, float y) {
  const RingPoint at = gameMap.ProjectToRing(x, y);
  const float s = at.scale;
  for (int32_t n = 0; n < kSparkCount; ++n) {
    nobra::Sprite* spark = SpawnEffect(kSparkFrames);
    if (!spark) continue;
    nobra::CurrentPos = {at.screenX, at.screenY, 0.2f};
    nobra::InitSprite(*spark, kDefSpark, 0, 1);
    SetSpriteAngle(*spark, RandUnit() * kTwoPi);
    const float v = (RandUnit() * 10 + 2) * s;
    spark->speed = v;
    // Sparks lose a twentieth of their speed a frame, so they stop after 20 frames and spend the
    // last ten shrinking in place.
    spark->speedDelta = -v / 20;
    spark->speedTarget = 0;
    const float k = (RandUnit() * 0.6f + 0.4f) * s;
    nobra::SetSpriteScale(*spark, nobra::Vec2{k, k}, nobra::Vec2{-k / kSparkFrames, -k / kSparkFrames},
                          nobra::Vec2{0, 0});
    SetAdditive(*spark);
  }
}

}  // namespace

void SHOTGRAVITY_OBJ::Update() {
  x = gamePlayer.x + offsetX;
  y = gamePlayer.y + offsetY;
  // Starting from 2, the first Update leaves 1 and the second ends the stamp.
  if (--framesToLive <= 0) alive = 0;
}

void SHOTGRAVITY_OBJ::OnContact(OBJ_STATUS*, uint32_t, uint32_t targetSprite) {
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(targetSprite));
  if (!theirs) return;
  const uint32_t word = theirs->collisionWord;
  // The target must both react to stamps and be a body or a shot; anything else leaves player and
  // stamp untouched.
  if (!(ReactsTo(word) & kCatStamp) || !(Categories(word) & (kCatStruckBody | kCatEnemyShot))) return;
  MY_STATUS& p = gamePlayer;
  // Reads jumpState before the next line overwrites it. Negative velocity is upward, so a bounce
  // of 12 becomes -12.
  if (p.jumpState != 0 && bounce != 0) p.velocityY = -bounce;
  p.jumpState = kStampRiseFrame;
  PlayPlayerSound(kSeAttackHit);
  // The player may have moved since the last Update, so the position is taken again for the
  // sparks.
  x = p.x + offsetX;
  y = p.y + offsetY;
  SpawnStampSparks(x, y);
  alive = 0;
}

// The bounce reads the real JUMP key: a scripted input never bounces high.
void MY_STATUS::FireStamp() {
  auto* stamp = SpawnObject<SHOTGRAVITY_OBJ>();
  if (!stamp) return;
  stamp->framesToLive = kStampFrames;
  stamp->power = kStampPower;
  stamp->life = kStampRehit;
  stamp->kind = kAttackStamp;
  stamp->offsetY = kStampDepth;
  stamp->bounce = (buttonsHeld & kButtonJump) ? kBounceJumpHeld : kBounce;
  stamp->x = x;
  stamp->y = y + kStampDepth;
  AttachHitSprite(*stamp, {kWordStamp, 0, {0, kStampDepth, 8}, 11}, moveFlags & kMoveFacingLeft);
}

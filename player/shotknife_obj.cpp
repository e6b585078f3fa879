// The knives and the nine knife fire methods.
#include "player/shotknife_obj.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_sounds.h"
#include "player/weapon_parts.h"

namespace {

constexpr int32_t kKnifePower = 50;
constexpr int32_t kKnifeFrames = 17;
constexpr float kKnifeRadius = 12;
constexpr float kKnifeDepth = 0.3f;
constexpr float kWorldKnifeSpeed = 16;
constexpr float kScreenKnifeSpeed = 16;
constexpr int32_t kDefHitCircle = 300;

struct TrailPiece {
  int32_t def;
  int32_t frames;
  float scaleX, scaleY;  // times the ring scale
  nobra::ColorRGBA from, to;
};

constexpr std::array<TrailPiece, 2> kTrail{{
    {306, 8, 1, 4, {1, 1, 1, 1}, {0, 0, 1, 0}},
    {309, 30, 0.125f, 2, {0, 0, 1, 1}, {0, 0, 1, 0}},
}};

// Base values and the invisible hit circle; false (the knife dead) when the
// pool has no sprite.
bool StartKnife(ATTACK_OBJ& knife, float x, float y) {
  knife.life = 0;
  knife.power = kKnifePower;
  knife.framesToLive = kKnifeFrames;
  knife.kind = kAttackKnife;
  knife.x = x;
  knife.y = y;
  // The box for walls is far smaller than the hit circle of 12, so a knife can pass close along a
  // wall while still striking targets beside it.
  knife.halfWidth = knife.halfHeight = 1;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    knife.alive = 0;
    return false;
  }
  knife.mainSprite = knife.hitSprites[0] = static_cast<uint32_t>(index);
  const RingPoint at = gameMap.ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kKnifeDepth};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefHitCircle, kWordThrownAttack, 1);
  s.scale = {at.scale, 2 * at.scale};
  s.color.a = 0;
  // The target colour is made transparent as well, so the circle does not fade into view; the
  // knife is seen only through its trail.
  s.targetColor = s.color;
  SetAdditive(s);
  return true;
}

// Call it after the knife's position and angle are set for the frame, because each piece copies
// them and then stays where it was made. The first piece lasts 8 frames and the second 30, so the
// second outlives the knife. A piece that gets no sprite is skipped.
void LeaveTrail(const nobra::Sprite& knife, float ringScale) {
  for (const TrailPiece& piece : kTrail) {
    nobra::Sprite* t = SpawnEffect(piece.frames);
    if (!t) continue;
    nobra::CurrentPos = knife.pos;
    nobra::InitSprite(*t, piece.def, 0, knife.drawGroup);
    SetSpriteAngle(*t, knife.angle);
    t->srcBlend = knife.srcBlend;
    t->dstBlend = knife.dstBlend;
    t->scale = {piece.scaleX * ringScale, piece.scaleY * ringScale};
    nobra::SetSpriteColor(*t, piece.from, piece.frames, piece.to);
  }
}

// Any chip that stops thrown weapons ends the knife; breakable and seal
// chips are marked first.
void TestKnifeTiles(ATTACK_OBJ& knife) {
  const MapBox box{knife.x, knife.y, knife.halfWidth, knife.halfHeight};
  // StrikeChipUnder does the marking, so this only has to see whether anything was struck. Unlike
  // the cross, the knife has no count of hits.
  if (StrikeChipUnder(box, CHIP_THROWN, knife.kind) != ChipStrike::kNone) knife.alive = 0;
}

void CountDown(ATTACK_OBJ& knife) {
  // With 17 frames the knife ends in its seventeenth Update. A world knife has then covered 17 *
  // 16 = 272 units along the ring.
  if (--knife.framesToLive <= 0) knife.alive = 0;
}

// Throws one knife for each entry of outward, which holds the speeds across the ring. The speed
// along the ring stays 16 for all, so slanted knives are slightly faster overall.
void ThrowWorldKnives(MY_STATUS& p, std::initializer_list<float> outward, int32_t actionId) {
  PlayPlayerSound(kSeThrow);
  const float vx = (p.moveFlags & kMoveFacingLeft) ? -kWorldKnifeSpeed : kWorldKnifeSpeed;
  for (const float vy : outward) SpawnObject<SHOTKNIFE_OBJ>(p.x, p.y, vx, vy);
  p.actionId = actionId;
}

// Throws one knife per fraction. Each angle is worked out once, at the throw, and the knife keeps
// it, so later turns of the player do not matter.
void ThrowScreenKnives(MY_STATUS& p, std::initializer_list<float> fractions, int32_t actionId) {
  PlayPlayerSound(kSeThrow);
  for (const float f : fractions) SpawnObject<SHOTKNIFE2_OBJ>(p.x, p.y, kScreenKnifeSpeed, ThrowAngle(p, f));
  p.actionId = actionId;
}

}  // namespace

SHOTKNIFE_OBJ::SHOTKNIFE_OBJ(float x, float y, float vx, float vy) : ATTACK_OBJ(1), vx(vx), vy(vy) {
  if (!StartKnife(*this, x, y)) return;
  nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
}

void SHOTKNIFE_OBJ::Update() {
  x += vx;
  y += vy;
  const RingPoint at = gameMap.ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, kKnifeDepth};
  s.scale = {kKnifeRadius * at.scale, kKnifeRadius * at.scale};
  // Only the trail shows the turn: the hit shape is a circle.
  float angle = at.angle;
  // A flat knife counts with the inward ones: speeds of 0 and -2 turn the sprite back a quarter
  // turn, 2 turns it forward.
  if (vx != 0) angle += vy > 0 ? kPi / 2 : -kPi / 2;
  SetSpriteAngle(s, angle);
  LeaveTrail(s, at.scale);
  TestKnifeTiles(*this);
  CountDown(*this);
}

void SHOTKNIFE_OBJ::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t targetSprite) {
  KnifeOnContact(*this, ownSprite, targetSprite);
}

SHOTKNIFE2_OBJ::SHOTKNIFE2_OBJ(float x, float y, float speed, float screenAngle)
    : ATTACK_OBJ(1), speed(speed), screenAngle(screenAngle) {
  if (!StartKnife(*this, x, y)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, screenAngle);
  nobra::ComputeSpriteTransform(s, true);
}

// The position comes from where the picture was drawn, so the tiles are
// tested one frame behind the flight.
void SHOTKNIFE2_OBJ::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Has to be read before s.pos is overwritten below. The sprite's screen position is the real
  // state of the flight; x and y are derived from it for the tile test and do not steer the knife.
  const PlanePoint world = gameMap.ScreenToWorld(s.pos.x, s.pos.y);
  x = world.x;
  y = world.y;
  // The ring's centre is the screen origin, so distance over radius gives the scale directly.
  // Halfway in it is 0.5 and the hit circle shrinks from 12 to 6.
  const float ringScale = std::hypot(s.pos.x, s.pos.y) / gameMap.radius;
  s.scale = {kKnifeRadius * ringScale, kKnifeRadius * ringScale};
  const PlanePoint next = ScreenStraightStep({s.pos.x, s.pos.y}, screenAngle, speed);
  s.pos = {next.x, next.y, kKnifeDepth};
  LeaveTrail(s, ringScale);
  TestKnifeTiles(*this);
  CountDown(*this);
}

void SHOTKNIFE2_OBJ::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t targetSprite) {
  KnifeOnContact(*this, ownSprite, targetSprite);
}

// Contact always ends the knife, even if the target's sprite is gone; word is then 0 and no burst
// appears.
void KnifeOnContact(ATTACK_OBJ& knife, uint32_t, uint32_t targetSprite) {
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(targetSprite));
  const uint32_t word = theirs ? theirs->collisionWord : 0;
  nobra::Sprite& own = nobra::SpritePool[knife.mainSprite];
  // Update sets the scale to kKnifeRadius times the ring scale, so dividing gives the ring scale
  // back as the size of the burst.
  const float size = own.scale.x / kKnifeRadius;
  if (word & kCatStruckBody) {
    PlayPlayerSound(kSeAttackHit);
    SpawnExplosion(own.pos.x, own.pos.y, size);
  }
  // Not an else: a target carrying both a body and a shot category gets two bursts.
  if (word & (kCatEnemyShot | kCatShotBlock)) {
    PlayPlayerSound(kSeAttackHit);
    SpawnExplosion(own.pos.x, own.pos.y, size);
  }
  // Clearing alive only marks the knife for removal. Clearing the collision word as well keeps the
  // circle from matching further targets until then.
  own.collisionWord = 0;
  knife.alive = 0;
}

void MY_STATUS::FireKnife() { ThrowWorldKnives(*this, {0}, 1); }
void MY_STATUS::FireKnifeSide() { ThrowScreenKnives(*this, {1 / 4.0f}, 1); }
// The middle knife comes first, with one on either side. This fan and FireKnifeFollowUpSide are
// spaced by 1/32, the downward and low ones by 1/16, so those spread twice as wide.
void MY_STATUS::FireKnifeUpSide() { ThrowScreenKnives(*this, {4 / 32.0f, 3 / 32.0f, 5 / 32.0f}, 2); }
void MY_STATUS::FireKnifeDownSide() { ThrowScreenKnives(*this, {4 / 16.0f, 5 / 16.0f, 6 / 16.0f}, 4); }
void MY_STATUS::FireKnifeDown() { ThrowScreenKnives(*this, {7 / 16.0f, 8 / 16.0f, 6 / 16.0f}, 4); }
void MY_STATUS::FireKnifeFollowUp() { ThrowWorldKnives(*this, {0, -2, 2}, 5); }
void MY_STATUS::FireKnifeFollowUpSide() { ThrowScreenKnives(*this, {8 / 32.0f, 7 / 32.0f, 9 / 32.0f}, 5); }
void MY_STATUS::FireKnifeLow() { ThrowScreenKnives(*this, {6 / 16.0f, 7 / 16.0f, 5 / 16.0f}, 6); }

// Straight up and a sixteenth of a half turn either side, whatever the facing.
void MY_STATUS::FireKnifeUp() {
  PlayPlayerSound(kSeThrow);
  for (const float spread : {0.0f, kPi / 16, -kPi / 16}) {
    // Builds the angle from ringAngle instead of ThrowAngle. The outer knives lie 11.25 degrees to
    // either side.
    SpawnObject<SHOTKNIFE2_OBJ>(x, y, kScreenKnifeSpeed, ringAngle + kPi + spread);
  }
  actionId = 3;
}

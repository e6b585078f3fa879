/*
 * Each update of the emitter spawns a fence object that does its whole job inside its own
 * constructor. The constructor walks outward in map coordinates and, at regular distances, moves
 * its one sprite and box back over the stretch just walked, runs the contact tests there and
 * leaves a separate beam piece to be seen. The walk ends at a tile or at a shot blocker, which the
 * contact callback reports through state and blockerSprite. Emitter and fence both borrow a
 * position beside the player while they hit him, then take their own back.
 */
#include "enemies/laser_liner.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "enemies/beam_parts.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "objects/barrier.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefEmitter = 243;
constexpr int32_t kDefBeam = 301;
constexpr int32_t kDefSegment = 336;
constexpr int32_t kDefImpact = 302;
// Added to the segment and impact definitions, so a dash-proof fence uses 336 + 4 = 340 and 302 +
// 4 = 306.
constexpr int32_t kDashProofKind = 4;
constexpr uint32_t kWordEmitter = 0x843020C;
constexpr uint32_t kWordFence = 0x8430208;
constexpr int32_t kFencePower = 2;
constexpr int32_t kMaxSteps = 999;
// Four steps of 10 pixels make a 40 pixel segment, centred by stepping back 20; the fence's half
// length of 20 must change with these, or gaps open between the tested boxes.
constexpr int32_t kSegmentEvery = 4;
constexpr int32_t kBlocked = 1;
constexpr float kStep = 10;
constexpr float kSegmentBack = 20;

// The unit step of each orientation in the world.
constexpr float kAxisX[4] = {0, 1, 0, -1};
constexpr float kAxisY[4] = {1, 0, -1, 0};

bool Vertical(int32_t orientation) { return orientation % 2 == 0; }

// Orientations come from room set-ups only; anything else runs as 0.
int32_t ValidOrientation(int32_t orientation) { return orientation >= 0 && orientation < 4 ? orientation : 0; }

float TurnOf(int32_t orientation) { return static_cast<float>(orientation) * kPi / 2; }

}  // namespace

ENE_LASERLINER::ENE_LASERLINER(float tileX, float tileY, int32_t turn, uint8_t proof)
    : WithHitTimers<ESHOT_OBJ>(1), orientation(ValidOrientation(turn)), dashProof(proof) {
  knockbackX = 4;
  knockbackY = -8;
  stunFrames = 30;
  power = kEnemyBodyPower;
  // Seven pixels off the tile centre, on the side the fence leaves from.
  x = tileX * kTileSize + kTileSize / 2 - 7 * kAxisX[orientation];
  y = tileY * kTileSize + kTileSize / 2 - 7 * kAxisY[orientation];
  if (!StartEnemySprite(*this, kDefEmitter, dashProof ? kWordEmitter | kCatDashProof : kWordEmitter, kDepthEnemyBody))
    return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, s.angle + TurnOf(orientation));
  nobra::ComputeSpriteTransform(s, true);
}

void ENE_LASERLINER::Update() {
  if (SaveData.byte(kSaveByteTimeStop) != 0) return;
  RunDeflectFlash(flashFrames, mainSprite);
  SpawnObject<ENE_LASERLINER_SHOT>(x, y, orientation, dashProof);
}

void ENE_LASERLINER::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DeflectAttack(*this, other, ownSprite, otherSprite);
}

void ENE_LASERLINER::TestContacts() {
  // The cooldown holds back only the tests against other objects; the player is tested every
  // frame.
  if (hitCooldown != 0) hitCooldown -= 1;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    const uint32_t own = hitSprites[i];
    const uint32_t word = CollisionWordOf(own);
    if (PlayerObject && nobra::HitTestSprites(static_cast<int32_t>(own), kPlayerHitSprite, word >> 16, word << 16)) {
      OnContact(PlayerObject, own, kPlayerHitSprite);
      // Standing where the player's box edge is steers his knock-back.
      const float keptX = x;
      const float keptY = y;
      MY_STATUS& p = gamePlayer;
      if (!Vertical(orientation)) {
        x = p.moveBox.x + (orientation == 1 ? -1.0f : 1.0f);
        // His move of this frame is undone and its direction picks the throw: a velocityY of 3
        // takes 3 off his y and gives a knock-back of -8, a negative one gives -2.
        p.y -= p.velocityY;
        knockbackY = p.velocityY < 0 ? -2.0f : -8.0f;
      } else {
        knockbackY = -2;
        p.x -= p.velocityX;
        knockbackX = 1;
        if (p.velocityX > 0) x = p.moveBox.x + 1;
        if (p.velocityX < 0) x = p.moveBox.x - 1;
      }
      p.TakeHit(this, kPlayerHitSprite, own);
      // The next fence starts from x and y, so the borrowed position must not outlast the hit.
      x = keptX;
      y = keptY;
    }
  }
  if (hitCooldown != 0) return;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Both);
}

ENE_LASERLINER_SHOT::ENE_LASERLINER_SHOT(float worldX, float worldY, int32_t turn, uint8_t dashProof)
    : ESHOT_OBJ(1), orientation(ValidOrientation(turn)) {
  knockbackX = 4;
  knockbackY = -8;
  stunFrames = 30;
  power = kFencePower;
  x = worldX;
  y = worldY;
  // A negative half height thins a crosswise fence's box below the player's.
  halfWidth = Vertical(orientation) ? 5.0f : 20.0f;
  halfHeight = Vertical(orientation) ? 20.0f : -11.0f;
  effectKind = dashProof ? kDashProofKind : 0;
  const int32_t index = nobra::AllocSprite();
  if (index != 0) {
    mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
    nobra::CurrentPos = {0, 0, kDepthEnemyShot};
    nobra::InitSpriteAt(index, kDefBeam, dashProof ? kWordFence | kCatDashProof : kWordFence, 1);
    SetAdditive(nobra::SpritePool[index]);
    PlaceSprite(25);
    Trace();
  }
  alive = 0;
}

void ENE_LASERLINER_SHOT::Step(float distance) {
  x += distance * kAxisX[orientation];
  y += distance * kAxisY[orientation];
}

// The sprite on the projection of (x, y), along the fence, lengthScale ring
// scales long.
void ENE_LASERLINER_SHOT::PlaceSprite(float lengthScale) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = gameMap.ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  SetSpriteAngle(s, at.angle + TurnOf(orientation));
  // The width is 4 ring scales, which lets the callers get the ring scale back as scale.x / 4.
  s.scale = {4 * at.scale, lengthScale * at.scale};
  nobra::ComputeSpriteTransform(s, true);
}

// At step k the head is 10 * k pixels out. At k = 4 it is at 40 and the box goes to 20, covering 0
// to 40; at k = 8 it covers 40 to 80. If 999 steps meet nothing, the fence stops without an
// impact.
void ENE_LASERLINER_SHOT::Trace() {
  Step(kStep);
  for (int32_t k = 1; k <= kMaxSteps; ++k) {
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip) {
      EndAtWall(hit);
      return;
    }
    if (k % kSegmentEvery == 0) {
      const float keptX = x;
      const float keptY = y;
      Step(-kSegmentBack);
      PlaceSprite(22);
      TestContacts();
      if (state == kBlocked) {
        EndAtBlocker();
        return;
      }
      const nobra::Sprite& s = nobra::SpritePool[mainSprite];
      const float f = s.scale.x / 4;
      SpawnBeamPiece(mainSprite, kDefSegment + effectKind, s.pos, {2 * f, 1.6f * f});
      x = keptX;
      y = keptY;
    }
    Step(kStep);
  }
}

void ENE_LASERLINER_SHOT::EndAtWall(const MapHit& hit) {
  // The head may be inside the tile, so it is pushed back to the edge. An edge at 75 is noticed at
  // k = 8: the last box is centred on 55 and covers 35 to 75, overlapping the one before.
  if (Vertical(orientation))
    y += hit.pushOutY;
  else
    x += hit.pushOutX;
  const RingPoint end = gameMap.ProjectToRing(x, y);
  if (const int32_t impact =
          SpawnBeamPiece(mainSprite, kDefImpact + effectKind, {end.screenX, end.screenY, kDepthEnemyShot},
                         {2 * end.scale, 2 * end.scale}))
    SetSpriteAngle(nobra::SpritePool[impact], end.angle + TurnOf(orientation));
  Step(-kSegmentBack);
  PlaceSprite(22);
  TestContacts();
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float f = s.scale.x / 4;
  SpawnBeamPiece(mainSprite, kDefSegment + effectKind, s.pos, {2 * f, 2 * f});
}

// The fence ends on the blocker's edge, and only the piece up to it is
// tested once more.
void ENE_LASERLINER_SHOT::EndAtBlocker() {
  const PlanePoint p = ProjectOntoBeam(mainSprite, blockerSprite);
  const PlanePoint world = gameMap.ScreenToWorld(p.x, p.y);
  const nobra::Sprite* blocker = nobra::GetSprite(static_cast<int32_t>(blockerSprite));
  const float pScale = PlaneScaleAt(p.x, p.y);
  // The hit radius is in screen pixels, so it is divided by the scale there: 12 at a scale of 0.5
  // gives 24 in the world. Without a sprite or a positive scale nothing is taken off.
  const float r = blocker && pScale > 0 ? blocker->worldHitRadius / pScale : 0;
  // world.x comes back folded around 0; the fence's x is on the ring.
  const float px = x + gameMap.WrapDeltaX(x, world.x);
  PlanePoint e{x, y};
  switch (orientation) {
    case 0:
      e.y = world.y - r;
      break;
    case 1:
      e.x = px - r;
      break;
    case 2:
      e.y = world.y + r;
      break;
    default:
      e.x = px + r;
      break;
  }
  const RingPoint endAt = gameMap.ProjectToRing(e.x, e.y);
  const float f = endAt.scale;
  SpawnBeamPiece(mainSprite, kDefImpact + effectKind, {endAt.screenX, endAt.screenY, kDepthEnemyShot}, {2 * f, 2 * f});
  // Trace leaves (x, y) at the segment's centre when it is blocked, so this step reaches the
  // segment's near end.
  Step(-kSegmentBack);
  const RingPoint q = gameMap.ProjectToRing(x, y);
  const float mx = (endAt.screenX + q.screenX) / 2;
  const float my = (endAt.screenY + q.screenY) / 2;
  const float distance = std::hypot(endAt.screenX - q.screenX, endAt.screenY - q.screenY);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {mx, my, kDepthEnemyShot};
  SetSpriteAngle(s, q.angle + TurnOf(orientation));
  s.scale = {4 * f, distance > 0 ? distance / 2 : 4 * f};
  nobra::ComputeSpriteTransform(s, true);
  // A full 40 pixel segment at ring scale f measures about 40 * f on the screen, and 40 / 25 = 1.6
  // matches the scale Trace gives its pieces.
  SpawnBeamPiece(mainSprite, kDefSegment + effectKind, s.pos, {2 * f, distance / 25});
  if (Vertical(orientation)) {
    // The box shrinks to the shortened piece: ends at 0 and 30 give a centre of 15 and a half
    // height of 15.
    y = (y + e.y) / 2;
    halfHeight = std::fabs(y - e.y);
  } else {
    x += gameMap.WrapDeltaX(x, e.x) / 2;
    halfWidth = std::fabs(gameMap.WrapDeltaX(x, e.x));
  }
  // Left at kBlocked, the test would return before it reaches the player. The blocker bit was
  // cleared on the contact, so the second pass does not stop at a blocker again.
  state = 0;
  TestContacts();
}

void ENE_LASERLINER_SHOT::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t otherSprite) {
  nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(ownSprite));
  if (!own) return;
  // Bits cleared from the upper half of the word stay off for the rest of the trace, because every
  // segment reuses the same sprite.
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatShotBlock) {
    blockerSprite = otherSprite;
    state = kBlocked;
    own->collisionWord &= ~(kCatShotBlock << 16);
  }
  // A fence stamped on does not also push the stamping player that frame.
  if (categories & kCatStamp) own->collisionWord &= ~((kCatStamp | kCatPlayerBody) << 16);
  if (categories & kCatPlayerBody) own->collisionWord &= ~(kCatPlayerBody << 16);
}

void ENE_LASERLINER_SHOT::TestContacts() {
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    const uint32_t own = hitSprites[i];
    TestBeamAgainstObjects(*this, own);
    // Objects come first, so a player beyond the blocker is not hit by the full-length box.
    if (state == kBlocked) return;
    if (PlayerObject && PlayerBoxTouches(*this)) {
      OnContact(PlayerObject, own, kPlayerHitSprite);
      PushPlayer();
    }
  }
}

// The player is put back the way he came and knocked away from the side he
// came from; the fence stands at his box edge for the hit.
void ENE_LASERLINER_SHOT::PushPlayer() {
  MY_STATUS& p = gamePlayer;
  const float keptX = x;
  const float keptY = y;
  if (!Vertical(orientation)) {
    x = p.moveBox.x + (orientation == 1 ? -1.0f : 1.0f);
    // His position before the move decides the side: y 100 after a move of -6 means he came from
    // 106, so a fence at 103 knocks him with -2 and pushY takes the -6. A move away from the fence
    // leaves pushY alone.
    if (p.y - p.lastMoveY > y) {
      knockbackY = -2;
      if (p.lastMoveY < 0) p.pushY = p.lastMoveY;
    } else {
      knockbackY = -8;
      if (p.lastMoveY > 0) p.pushY = p.lastMoveY;
    }
  } else {
    knockbackY = -2;
    p.x -= p.velocityX;
    knockbackX = 1;
    // The wrapped difference keeps the side right across the seam of the ring; a positive one
    // means he came from the larger x.
    if (gameMap.WrapDeltaX(x, p.x - p.lastMoveX) > 0) {
      if (p.lastMoveX < 0) p.pushX = p.lastMoveX;
      x = p.moveBox.x - 1;
    } else {
      if (p.lastMoveX > 0) p.pushX = p.lastMoveX;
      x = p.moveBox.x + 1;
    }
  }
  p.TakeHit(this, kPlayerHitSprite, mainSprite);
  x = keptX;
  y = keptY;
}

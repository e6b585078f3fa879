/*
 * Fires electric beams, traces them through the map and passes their contacts to the player and to
 * objects. Each powered Update of the emitter spawns a shot whose constructor runs the shot's own
 * Update at once: it steps along, shows and tests a piece at every fourth step and ends with alive
 * at 0. For the call to the player's OnContact both classes may move their own x to choose the
 * side he is hit from, and restore it afterwards. The shot's life records what was touched and so
 * decides what later pieces still test.
 */
#include "objects/obj_emitter.h"

#include <array>
#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite_hit.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefEmitter = 246;
constexpr int32_t kDefBeam = 301;
constexpr int32_t kDefSpark = 306;
constexpr int32_t kDefLine = 340;
// Enemy shot and shock; reacts to the player, his attacks, stamps and shot blocks.
constexpr uint32_t kWordElectric = 0x8430228;
constexpr float kStep = 10;
constexpr uint32_t kMaskStopsShots = CHIP_ENEMYSHOT;
constexpr float kBoxMargin = 0.00001f;
constexpr Knockback kBeamKnock{4.0f, -8.0f, 30};

struct Direction {
  float dx, dy;
  float halfWidth, halfHeight;
  bool vertical;
};
// Indexed by direction, 0 to 3. The half sizes belong to one 40 px piece of beam, 20 along it and
// 12 across, so they change places between vertical and level entries.
constexpr std::array<Direction, 4> kDirections{{
    {0, kStep, 12, 20, true},
    {kStep, 0, 20, 12, false},
    {0, -kStep, 12, 20, true},
    {-kStep, 0, 20, 12, false},
}};

// The mask keeps the index inside the table for any value: 5 gives 1 and -1 gives 3.
const Direction& DirectionOf(int32_t d) { return kDirections[static_cast<size_t>(d & 3)]; }

bool PowerOn() { return SaveData.byte(kSaveBytePowerOn) != 0; }

// A one-frame copy of a sprite with another picture; copies are never
// touched.
nobra::Sprite* SpawnCopy(uint32_t of, int32_t def) {
  nobra::Sprite* s = SpawnSpriteCopy(1, of, def);
  if (s) s->collisionWord = 0;
  return s;
}

// Whether there is a player to hurt (none before the first game starts).
bool PlayerPresent() { return PlayerObject == &gamePlayer; }

// The player's x is moved back by his speed, so that a hit stops him where
// he stood before this frame's step.
void StepPlayerBack() { gamePlayer.x -= gamePlayer.velocityX; }

}  // namespace

// Tile 2, 3 gives 100, 139: the middle of the tile in x and 19 px below its top in y.
PlanePoint EmitterPoint(float tileX, float tileY) { return {tileX * 40 + 20, tileY * 40 + 19}; }

void StepEmitterBeam(float& x, float& y, int32_t direction) {
  const Direction& d = DirectionOf(direction);
  x += d.dx;
  y += d.dy;
}

ENE_ELELINER::ENE_ELELINER(float tileX, float tileY, int32_t) : ESHOT_OBJ(1) {
  knockbackX = kBeamKnock.x;
  knockbackY = kBeamKnock.y;
  stunFrames = kBeamKnock.stunFrames;
  const PlanePoint at = EmitterPoint(tileX, tileY);
  x = at.x;
  y = at.y;
  if (!AcquireMainSprite(true)) return;
  hitSprites[0] = mainSprite;
  power = 1;
  StartSpriteOnRing(mainSprite, kDefEmitter, kWordElectric, x, y, 0.6f);

  int32_t halo = 0;
  if (nobra::Sprite* s = SpawnEffect(0, &halo)) {
    nobra::CurrentPos = {0, 0, 0.1f - 0.6f};
    nobra::InitSprite(*s, kDefLight, 0, 1);
    s->parent = static_cast<int32_t>(mainSprite);
    s->srcBlend = nobra::kBlendDestColor;
    s->dstBlend = nobra::kBlendOne;
    // Under this blend black adds nothing to what lies below, so the halo of an emitter built with
    // the power off cannot be seen.
    const float grey = PowerOn() ? 208.0f / 255 : 0.0f;
    s->color = {grey, grey, grey, 1};
    haloSerial = s->serial;
  }
  haloSprite = static_cast<uint32_t>(halo);
}

ENE_ELELINER::~ENE_ELELINER() {
  // The index alone does not prove ownership: the slot may have ended and gone to another effect,
  // so the halo is freed only while the serial still matches. Index 0 means no halo was obtained.
  const nobra::Sprite* halo = nobra::GetSprite(static_cast<int32_t>(haloSprite));
  if (haloSprite != 0 && halo && halo->serial == haloSerial) nobra::FreeSprite(static_cast<int32_t>(haloSprite));
}

void ENE_ELELINER::Update() {
  const int32_t c = counter++;
  if (!PowerOn()) return;
  // The whole beam has been traced, contacts included, by the time this returns, so the player can
  // be hit by a beam during the emitter's Update and not only in TestContacts.
  SpawnObject<ENE_ELELINER_SHOT>(x, y, direction);
  const nobra::Sprite& self = nobra::SpritePool[mainSprite];
  if (RandUnit() < 0.3f) SpawnShards(8, 4, self.pos.x, self.pos.y, 0.2f, 0.5f, kTwoPi * RandUnit());
  if (c % 2 == 0) {
    if (nobra::Sprite* flash = SpawnCopy(mainSprite, kDefSpark)) {
      flash->pos.z = 0.4f;
      SetAdditive(*flash);
      flash->scale = {2 * self.scale.x, 2 * self.scale.y};
    }
  }
}

void ENE_ELELINER::TestContacts() {
  const uint32_t word = nobra::SpritePool[mainSprite].collisionWord;
  if (PlayerPresent() &&
      nobra::HitTestSprites(static_cast<int32_t>(mainSprite), kPlayerHitSprite, word >> 16, word << 16)) {
    OnContact(&gamePlayer, mainSprite, kPlayerHitSprite);
    // x is moved for the player's OnContact only, so the true position is kept here and put back
    // before the object tests below. With a velocityX of 0 neither side is chosen and x stays
    // where it is.
    const float keepX = x;
    const float keepY = y;
    knockbackY = -2;
    StepPlayerBack();
    knockbackX = 1;
    // Stand on the side he walked in from, so that he is knocked back there.
    if (gamePlayer.velocityX > 0) x = gamePlayer.moveBox.x + 1;
    if (gamePlayer.velocityX < 0) x = gamePlayer.moveBox.x - 1;
    gamePlayer.OnContact(this, kPlayerHitSprite, mainSprite);
    x = keepX;
    y = keepY;
  }
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
}

ENE_ELELINER_SHOT::ENE_ELELINER_SHOT(float worldX, float worldY, int32_t dir) : ESHOT_OBJ(1), direction(dir) {
  knockbackX = kBeamKnock.x;
  knockbackY = kBeamKnock.y;
  stunFrames = kBeamKnock.stunFrames;
  // Without a sprite it has no categories: it would show and touch nothing.
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  power = 1;
  const Direction& d = DirectionOf(direction);
  halfWidth = d.halfWidth;
  halfHeight = d.halfHeight;
  x = worldX;
  y = worldY;
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefBeam, kWordElectric, 1);
  SetAdditive(nobra::SpritePool[mainSprite]);
  // Runs the trace now, so position, direction and half sizes must be set above this line. A
  // virtual call made in a constructor runs this class's version, so an override in a derived
  // class would not be reached.
  Update();
}

void ENE_ELELINER_SHOT::ShowSegment(float sparkScale) {
  const float turn = static_cast<float>(direction) * kPi / 2;
  // The main sprite is placed first because line and spark are copies of it. It moves on with the
  // next piece and only the one-frame copies stay behind.
  const float s = PlaceSpriteOnRing(mainSprite, x, y, 0.4f, turn, 5, 25).scale;
  // The tested bit of playFrames changes every two frames, so the line is drawn at double width
  // for two frames out of four.
  if (nobra::Sprite* line = SpawnCopy(mainSprite, kDefLine))
    line->scale = {(SaveData.playFrames & 2) ? 4 * s : 2 * s, 2 * s};
  if (nobra::Sprite* spark = SpawnCopy(mainSprite, kDefSpark)) spark->scale = {sparkScale * s, sparkScale * s};
}

void ENE_ELELINER_SHOT::Update() {
  const Direction& d = DirectionOf(direction);
  StepEmitterBeam(x, y, direction);
  for (int32_t k = 1; k <= kEmitterBeamSteps; ++k) {
    MapHit hit;
    // The chip is tested before the piece count, so a hit on a fourth step makes this end piece
    // alone. The push-out is applied along the beam's own axis only, and the end gets a spark of
    // twice the usual size.
    if (gameMap.QueryMapAtPoint(hit, x, y, kMaskStopsShots).chip) {
      if (d.vertical)
        y += hit.pushOutY;
      else
        x += hit.pushOutX;
      ShowSegment(2);
      TestContactsHere();
      alive = 0;
      return;
    }
    // Pieces are centred 20, 60, 100 px and so on from the start, so with a half length of 20 they
    // join without gaps. x and y are only borrowed for them; if they were not put back, the trace
    // would fall back 20 px at each piece.
    if (k % kEmitterBeamPieceEvery == 0) {
      // The middle of the last 40 px.
      const float keepX = x;
      const float keepY = y;
      x -= 2 * d.dx;
      y -= 2 * d.dy;
      ShowSegment(1);
      TestContactsHere();
      x = keepX;
      y = keepY;
    }
    StepEmitterBeam(x, y, direction);
  }
  alive = 0;
}

void ENE_ELELINER_SHOT::TestContactsHere() {
  // An unmarked beam tests player and objects, one marked by a stamp only the player, and one
  // marked by the player nothing more. TestPlayer sets its mark through OnContact at once, so the
  // piece that hit him skips the objects too.
  if (life > kTouchedStamp) return;
  TestPlayer();
  if (life == kTouchedNothing) TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
}

void ENE_ELELINER_SHOT::TestPlayer() {
  if (!PlayerPresent()) return;
  const uint32_t own = nobra::SpritePool[mainSprite].collisionWord;
  const uint32_t theirs = nobra::SpritePool[gamePlayer.mainSprite].collisionWord;
  // Both sides must agree: he has to react to a category of the beam and the beam to one of his.
  if (!(Categories(own) & ReactsTo(theirs)) || !(Categories(theirs) & ReactsTo(own))) return;
  const OBJ_STATUS& box = gamePlayer.moveBox;
  // Boxes that only touch at an edge do not count, and the margin absorbs rounding there.
  // WrapDeltaX keeps the distance right across the ring's seam.
  if (std::fabs(WrapDeltaX(x, box.x)) >= halfWidth + box.halfWidth - kBoxMargin ||
      std::fabs(box.y - y) >= halfHeight + box.halfHeight - kBoxMargin)
    return;

  OnContact(&gamePlayer, mainSprite, kPlayerHitSprite);
  const float keepX = x;
  const float keepY = y;
  const float dx = gamePlayer.lastMoveX;
  const float dy = gamePlayer.lastMoveY;
  // Where he stood before his last move. It must be worked out before StepPlayerBack changes
  // gamePlayer.x.
  const float px = gamePlayer.x - dx;
  const float py = gamePlayer.y - dy;
  // The beam stands on the side he came from, so that he is knocked back
  // there, and his own step carries on through it.
  if (DirectionOf(direction).vertical) {
    knockbackY = -2;
    StepPlayerBack();
    knockbackX = 1;
    // With the beam at 200 and the player at 205 after a step of -8, he came from 213: x becomes 1
    // px left of his box and pushX repeats the -8. If he did not move in x, or moved left from the
    // left side, x stays as it is.
    if (WrapDeltaX(x, px) > 0 && dx < 0) {
      gamePlayer.pushX = dx;
      x = box.x - 1;
    } else if (dx > 0) {
      gamePlayer.pushX = dx;
      x = box.x + 1;
    }
  } else {
    // A level beam takes the side it comes from, whatever his own step: 1 px to his left for
    // direction 1. His earlier height picks the upward knock, -2 if he came from greater y and -8
    // otherwise.
    x = direction == 1 ? box.x - 1 : box.x + 1;
    if (py - y > 0) {
      knockbackY = -2;
      if (dy < 0) gamePlayer.pushY = dy;
    } else {
      knockbackY = -8;
      if (dy > 0) gamePlayer.pushY = dy;
    }
  }
  gamePlayer.OnContact(this, kPlayerHitSprite, mainSprite);
  x = keepX;
  y = keepY;
}

void ENE_ELELINER_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(otherSprite));
  if (!theirs) return;
  // The player is checked second, so his mark wins if a sprite carries both categories. A sprite
  // with neither leaves life alone, and the next piece tests objects again.
  if (theirs->collisionWord & kCatStamp) life = kTouchedStamp;
  if (theirs->collisionWord & kCatPlayerBody) life = kTouchedPlayer;
}

/*
 * Drives a creature through the phases held in state: chasing at 0, shaken at 1 and 2, the hole at
 * 3. TestContacts looks for touches, OnContact turns a counted hit into a higher state and a fresh
 * counter, and Update then places the sprites and hands the last phase to StepHole. The counter is
 * shared: it runs down while shaken and up in the hole. One sprite carries the collision word;
 * body and eye are separate sprites kept in step with it. The table at the end places the creature
 * among the room's other objects.
 */
#include "rooms/stage1/room_114.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/room_change.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "guardians/fight_frame.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr int32_t kDefHitPoint = 300;
constexpr int32_t kDefBody = 370;
constexpr int32_t kDefEye = 359;
constexpr uint32_t kWordBody = 0x20004;  // struck by the player's attacks
constexpr uint32_t kWordHole = 0x10010;  // touched by the player's body
constexpr uint32_t kGroupWorld = 1;
constexpr float kDepthHit = 0.6f;
constexpr float kDepthBody = 0.95f;
constexpr float kDepthEye = 0.94f;
constexpr float kKeepAway = 120;
// Also the value from which the hole starts counting: the frame numbers in StepHole assume 60, and
// a start of 61 or more would skip the fade at 61.
constexpr int32_t kShakeFrames = 60;
constexpr int32_t kKindStamp = 2;
constexpr int32_t kKindWholeScreen = 7;
constexpr float kTile = 40;

constexpr nobra::ColorRGBA kBlack{0, 0, 0, 1};

nobra::Sprite* Pooled(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

void SetScale(nobra::Sprite& s, float k) { s.scale = {k, k}; }

// Both ends can occur: a draw of 32767 gives exactly 1.
float Rand01() { return static_cast<float>(platform::crtRand()) / 32767.0f; }

}  // namespace

// The body: a cut of the enemy picture, centred, redefined on every entry
// (definitions from 370 belong to the room).
void DefineRoom114Sprites() { DefineRoomSprite({kDefBody, 740, 680, 80, 40, 12, 0, 40, 20}); }

CTLSTAGE_114::CTLSTAGE_114() : OBJ_STATUS(1) {
  DefineRoom114Sprites();

  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  bodySprite = static_cast<uint32_t>(nobra::AllocSprite());
  nobra::InitSpriteAt(static_cast<int32_t>(bodySprite), kDefBody, 0, kGroupWorld);
  eyeSprite = static_cast<uint32_t>(nobra::AllocSprite());
  nobra::InitSpriteAt(static_cast<int32_t>(eyeSprite), kDefEye, 0, kGroupWorld);

  const MY_STATUS& p = gamePlayer;
  // Starts 80 pixels from the player, inside kKeepAway, so it stays put until he moves off.
  x = p.x;
  y = p.y - 80;
  halfWidth = p.x;
  halfHeight = p.y;
  life = power = counter = state = 0;

  const RingPoint at = gameMap.ProjectToRing(x, y);
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  nobra::InitSprite(hit, kDefHitPoint, kWordBody, kGroupWorld);
  hit.pos = {at.screenX, at.screenY, kDepthHit};
  SetSpriteAngle(hit, at.angle);
  SetScale(hit, 10 * at.scale);
  nobra::ComputeSpriteTransform(hit, true);
  if (nobra::Sprite* body = Pooled(bodySprite)) {
    body->pos = {at.screenX, at.screenY, kDepthBody};
    SetSpriteAngle(*body, at.angle);
    SetScale(*body, 2 * at.scale);
    nobra::SetSpriteColor(*body, kBlack, 0);
  }
  if (nobra::Sprite* eye = Pooled(eyeSprite)) {
    eye->pos = {at.screenX, at.screenY, kDepthEye};
    SetSpriteAngle(*eye, at.angle);
    SetScale(*eye, 0.6f);
    eye->srcBlend = nobra::kBlendSrcAlpha;
    eye->dstBlend = nobra::kBlendOne;
  }
}

// Frees the two sprites allocated by this class itself; mainSprite is not released here.
CTLSTAGE_114::~CTLSTAGE_114() {
  nobra::FreeSprite(static_cast<int32_t>(bodySprite));
  nobra::FreeSprite(static_cast<int32_t>(eyeSprite));
}

void CTLSTAGE_114::Update() {
  nobra::Sprite* hit = Pooled(mainSprite);
  nobra::Sprite* body = Pooled(bodySprite);
  nobra::Sprite* eye = Pooled(eyeSprite);
  // With a sprite missing the whole update is skipped, so life and counter stand still too.
  // StepHole relies on this check when it indexes the pool directly.
  if (hit == nullptr || body == nullptr || eye == nullptr) return;
  const MY_STATUS& p = gamePlayer;
  // Taken before the chase step below, so the sprites show the position from before this update's
  // move.
  const RingPoint at = gameMap.ProjectToRing(x, y);
  const float s = at.scale;
  float dx = WrapDeltaX(x, p.x);
  float dy = p.y - y;
  const float d = std::sqrt(dx * dx + dy * dy);

  hit->pos = {at.screenX, at.screenY, kDepthHit};
  SetSpriteAngle(*hit, at.angle);
  SetScale(*hit, 10 * s);
  body->pos.x = at.screenX;
  body->pos.y = at.screenY;
  SetSpriteAngle(*body, at.angle);
  SetScale(*body, 2 * s);

  // Only this phase changes x and y; a shaken or open creature stays where it is.
  if (state == kChasing) {
    if (d > kKeepAway) {
      dx = WrapDeltaX(x, p.x);
      dy = p.y - y;
      const float b = std::atan2(dx, dy);
      // Closes a tenth of the distance beyond 120 per update: at 220 away it moves 10 pixels. A
      // player closer than 120 does not push it back.
      x += std::sin(b) * (d - kKeepAway) * 0.1f;
      y += std::cos(b) * (d - kKeepAway) * 0.1f;
    }
    // The eye looks toward the player's picture from inside the body.
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
    const float c = std::atan2(picture.pos.x - at.screenX, picture.pos.y - at.screenY);
    // The eye's offset grows with distance up to 6 pixels at scale 1: 60 away gives 3, and 120 or
    // more gives 6.
    const float reach = std::min(std::max(d, 0.0f), kKeepAway) * 0.05f * s;
    const float tx = at.screenX + std::sin(c) * reach;
    const float ty = at.screenY + std::cos(c) * reach;
    eye->pos.x += 0.9f * (tx - eye->pos.x);
    eye->pos.y += 0.9f * (ty - eye->pos.y);
    SetScale(*eye, 0.35f * s);
  } else if (state < kHole) {
    // A hit sets counter to 60, so the next one must land before it runs out or the count of hits
    // starts again from none.
    if (counter != 0 && --counter == 0) state = kChasing;
    // Shaken: the eye jitters inside the body, smaller with each hit.
    const float t = Rand01() * kTwoPi;
    const float r = Rand01() * 4 * s;
    eye->pos.x = at.screenX + std::sin(t) * r;
    eye->pos.y = at.screenY + std::cos(t) * r;
    SetScale(*eye, (0.4f - 0.1f * static_cast<float>(state)) * s);
  } else {
    // Reduced to 1 at the end of this update, so life is still nonzero in TestContacts and attacks
    // are not tested during the hole.
    life = 2;
    eye->pos.x = at.screenX;
    eye->pos.y = at.screenY;
    StepHole(s);
  }
  if (life != 0) --life;
}

// The hole: the eye fades, turns into a dark disc that grows to twice the
// body, and for 100 frames the hit point widens to reach the player's body.
void CTLSTAGE_114::StepHole(float s) {
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  nobra::Sprite& eye = nobra::SpritePool[eyeSprite];
  // The third hit left counter at 60, so the first pass here makes it 61 and starts the fade at
  // once.
  counter += 1;
  if (counter == 61) {
    eye.color.a = 1;
    nobra::FadeSpriteAlpha(eye, 60, 1, 0);
  }
  // Stops at 120, where the growth set up below takes over the scale.
  if (counter < 120) SetScale(eye, 0.1f * s);
  if (counter == 120) {
    eye.color.a = 1;
    eye.fadeFrames = 0;
    eye.targetColor.a = 0;
    eye.srcBlend = nobra::kBlendZero;
    // This blend multiplies what lies behind by one minus the picture's colour, so the bright eye
    // now darkens the screen.
    eye.dstBlend = nobra::kBlendInvSrcColor;
    nobra::SetSpriteScale(eye, nobra::Vec2{0.1f * s, 0.1f * s}, nobra::Vec2{0.1f * s, 0.1f * s},
                          nobra::Vec2{2 * s, 2 * s});
  }
  if (counter == 140) hit.collisionWord = kWordHole;
  // Update puts the scale back to 10 before each call, so the wide one is set again every frame
  // and lapses by itself at 240.
  if (counter >= 140 && counter <= 239) SetScale(hit, 50 * s);
  if (counter == 240) {
    nobra::SetSpriteScale(eye, nobra::Vec2{2 * s, 2 * s}, nobra::Vec2{-0.1f * s, -0.1f * s},
                          nobra::Vec2{0.35f * s, 0.35f * s});
    hit.collisionWord = kWordBody;
  }
  if (counter == 260) {
    eye.color.a = 0;
    eye.srcBlend = nobra::kBlendSrcAlpha;
    eye.dstBlend = nobra::kBlendOne;
    nobra::FadeSpriteAlpha(eye, 60, 0, 1);
    state = kChasing;
    counter = 0;
  }
}

void CTLSTAGE_114::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  const uint32_t word = CollisionWordOf(otherSprite);
  if (word & kCatPlayerBody) {
    // Back to the tile where he entered the room, life as it is.
    ROOM_CHANGE.timer = kRoomChangeFrames;
    ROOM_CHANGE.room = SaveData.roomId;
    // Snaps to the middle of the entry tile: an entry x of 615 is in tile 15 and gives 620.
    ROOM_CHANGE.x = std::floor(halfWidth / kTile) * kTile + 20;
    ROOM_CHANGE.y = std::floor(halfHeight / kTile) * kTile + 6;
  }
  if ((word & kCatPlayerAttack) && other != nullptr) {
    const int32_t kind = other->attackKind();
    // Ignoring hits in the hole matters: one would set counter back to 60 and replay the opening.
    if (kind == kKindWholeScreen || kind == kKindStamp || state >= kHole) return;
    counter = kShakeFrames;
    // The attack's own life value becomes the number of updates before another attack is tested.
    life = other->life;
    state += 1;
  }
}

void CTLSTAGE_114::TestContacts() {
  for (uint32_t k = 0; k < hitSpriteCount; ++k) {
    // Tested before the cooldown check, so the hole can catch the player while life is nonzero.
    TestSpriteAgainstPlayer(*this, hitSprites[k], ContactReply::Both);
    if (life != 0) continue;
    // Needed when the third hit came from an attack whose life is 0, which leaves no cooldown
    // until the next Update.
    if (state == kHole) return;
    TestSpriteAgainstObjects(*this, hitSprites[k], ContactReply::Both);
  }
}

namespace {

constexpr double kDown = 0;
const RoomClass kCreature{"CTLSTAGE_114", MakeFromArgs<CTLSTAGE_114>};

// Columns 3-51 in steps of 6 on six rows; row 17 lacks columns 3 and 15.
constexpr Tile kCandles[] = {
    {3, 5},   {9, 5},   {15, 5},  {21, 5},  {27, 5},  {33, 5},  {39, 5},  {45, 5},  {51, 5},  {3, 11},  {9, 11},
    {15, 11}, {21, 11}, {27, 11}, {33, 11}, {39, 11}, {45, 11}, {51, 11}, {9, 17},  {21, 17}, {27, 17}, {33, 17},
    {39, 17}, {45, 17}, {51, 17}, {3, 23},  {9, 23},  {15, 23}, {21, 23}, {27, 23}, {33, 23}, {39, 23}, {45, 23},
    {51, 23}, {3, 29},  {9, 29},  {15, 29}, {21, 29}, {27, 29}, {33, 29}, {39, 29}, {45, 29}, {51, 29}, {3, 35},
    {9, 35},  {15, 35}, {21, 35}, {27, 35}, {33, 35}, {39, 35}, {45, 35}, {51, 35},
};

// The creature has no tile because its constructor places it from the player's position, which
// must already be the landing point.
constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {15, 19}, {kDown, 105, 27, 10, 12, 1}},
    {kCreature, kNoTile},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_LIFE, {3, 18}, {3}},
};

}  // namespace

std::span<const Placement> Room114Rows() { return kRows; }

void SetupRoom114() { BuildRoom(114, kRows); }

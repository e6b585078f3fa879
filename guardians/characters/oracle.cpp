/*
 * Drives a glowing figure ringed by three bands of light and the two ways a meeting with it can
 * end. The constructor sets up the body, a hidden hit sprite and the rings; after that Update
 * redraws the figure and passes control by `state`: 0 waits for a touch, 1 runs Leave, and
 * kOracleEventState belongs to RunEvent. OnContact only arms `eventTimer`, which the next Update
 * picks up. Ring sprites are reached through index and serial pairs, while the texture scroll is
 * written into sprite definitions that the three rings share.
 */
#include "guardians/characters/oracle.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/characters/character_parts.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr float kDepth = 0.6f;
constexpr uint32_t kWordHitPoint = 0x20004;
constexpr int32_t kPortrait = 8;
constexpr float kTouchX = 40;
constexpr float kTouchY = 30;
constexpr int32_t kAuraPeriod = 30;
constexpr int32_t kFadeFrames = 30;
constexpr int32_t kSegmentFrame = 60;
constexpr float kBobHeight = 5;
constexpr int32_t kBobFrames = 360;

// The ring strip: six 20-pixel tiles of the enemy sheet.
constexpr float kStripLeft = 402;
constexpr float kStripTop = 680;
constexpr float kTileWidth = 20;
constexpr float kTileHeight = 40;
constexpr int32_t kStripTiles = 6;
constexpr int32_t kScrollFrames = 20;  // a tile's width at a pixel a frame
constexpr float kEllipseX = 80;
constexpr float kEllipseY = 15;
constexpr float kSegmentDepthSpread = 0.05f;
constexpr uint32_t kRingColours[kOracleRings] = {0xFFFF8080, 0xFF80FF80, 0xFF8080FF};

// The kind-7 event's frames.
constexpr int32_t kEventCamera = 60;
constexpr int32_t kEventCameraPan = 121;
constexpr int32_t kEventTalk = 180;
constexpr int32_t kEventSqueeze = 181;
constexpr int32_t kEventShrink = 231;
constexpr int32_t kEventReload = 251;
constexpr int32_t kReloadFrames = 15;
constexpr int32_t kScreenLayer = 7302;
constexpr int32_t kDefScreenPicture = 502;
constexpr int32_t kCaptureSurface = 1;

// Takes alpha from the top byte, then red, green and blue. 0xFFFF8080 gives red 1, green and blue
// 128 / 255 (about 0.5) and alpha 1.
ColorRGBA FromArgb(uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xFF) / 255, static_cast<float>((argb >> 8) & 0xFF) / 255,
          static_cast<float>(argb & 0xFF) / 255, static_cast<float>(argb >> 24) / 255};
}

// Null when the slot is inactive or its serial has moved on, so callers must test the result and
// not the stored index.
nobra::Sprite* Held(const ENE_ORACLE::HeldSprite& held) {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(held.index));
  return (s && s->active && s->serial == held.serial) ? s : nullptr;
}

// Call it straight after the spawn: it records the serial the slot has at this moment. Index 0, a
// failed spawn, gives an empty handle.
ENE_ORACLE::HeldSprite Hold(int32_t index) {
  if (!index) return {};
  return {static_cast<uint32_t>(index), nobra::SpritePool[index].serial};
}

float StripWidth() {
  const auto& slots = nobra::Graphics.textureSlots;
  const size_t slot = static_cast<size_t>(kSlotEnemy);
  // With no picture loaded the columns are given in pixels of a 1-pixel
  // texture; nothing is drawn from them then.
  return slot < slots.size() && slots[slot].width > 0 ? static_cast<float>(slots[slot].width) : 1.0f;
}

}  // namespace

void BendOracleRingSegments() {
  for (int32_t c = 0; c < kOracleRingSegments; ++c) {
    const int32_t def = kDefOracleRing + c;
    // The six tiles repeat around the 24 segments: segment 7 takes tile 1, whose left edge is 402
    // + 20 = 422.
    nobra::CurrentPos = {kStripLeft + static_cast<float>(c % kStripTiles) * kTileWidth, kStripTop, 0};
    nobra::DefineSprite(def, kSlotEnemy, kTileWidth, kTileHeight, 0);
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    d.hitRadius = 20;
    // The band between the two ends' angles; it is thicker (6 to 12
    // pixels) on the near side of the ellipse.
    const float t0 = static_cast<float>(c) * kTwoPi / kOracleRingSegments;
    const float t1 = static_cast<float>(c + 1) * kTwoPi / kOracleRingSegments;
    // Puts a corner at angle t, on one side of the ellipse's line. At t = 0 the two sides lie at y
    // = -15 + 12 and -15 - 12; at t = pi they lie at 15 + 6 and 15 - 6.
    const auto place = [&d](size_t vertex, float t, float side) {
      d.vertices[vertex].x = kEllipseX * std::sin(t);
      d.vertices[vertex].y = -kEllipseY * std::cos(t) + side * (std::cos(t) + 3) * 3;
    };
    // Corners 0 and 2 share the starting angle, 1 and 3 the ending one, so neighbouring segments
    // meet without a gap. ScrollOracleRingSegments relies on this order for its left and right
    // texture columns.
    place(0, t0, 1);
    place(1, t1, 1);
    place(2, t0, -1);
    place(3, t1, -1);
  }
}

void ScrollOracleRingSegments(int32_t n) {
  const float width = StripWidth();
  for (int32_t i = 0; i < kOracleRingSegments; ++i) {
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(kDefOracleRing + i)];
    // The whole part of n / 20 moves the segment on by tiles, the remainder by pixels. With n =
    // 45, segment 0 shows tile 2 shifted by 5, so its left column is 402 + 40 + 5 = 447.
    const int32_t tile = (i + n / kScrollFrames) % kStripTiles;
    const float u =
        (kStripLeft + kTileWidth * static_cast<float>(tile) + static_cast<float>(n % kScrollFrames)) / width;
    d.vertices[0].u = d.vertices[2].u = u;
    d.vertices[1].u = d.vertices[3].u = u + kTileWidth / width;
  }
}

void DefineOracleSprites() {
  BendOracleRingSegments();
  DefineCharacterSprite({kDefOracle, 600, 560, 80, 120, 40, 60, 20});
}

ENE_ORACLE::ENE_ORACLE(float tx, float ty) : OBJ_STATUS(1), tileX(tx), tileY(ty) {
  DefineOracleSprites();
  x = tx * kTileSize + kTileSize / 2;
  y = ty * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = 0;
  // Kept for the whole visit, because RunEvent sends the player back to the tile of this point.
  entryX = gamePlayer.x;
  entryY = gamePlayer.y;
  if (!StartCharacterSprite(*this, kDefOracle)) return;
  SetAdditive(nobra::SpritePool[mainSprite]);
  // Without a hit sprite the oracle is marked dead before any ring is spawned, so a failed build
  // leaves no ring sprites behind.
  const int32_t hit = nobra::AllocSprite();
  if (!hit) {
    errorFlag = 1;
    alive = 0;
    return;
  }
  hitSprites[0] = static_cast<uint32_t>(hit);
  const RingPoint entry = ProjectToRing(entryX, entryY);
  nobra::CurrentPos = {entry.screenX, entry.screenY, 0};
  nobra::Sprite& h = nobra::SpritePool[hit];
  nobra::InitSprite(h, kDefHitPoint, kWordHitPoint, 1);
  // Invisible, since it serves only contact tests. Update never moves it, so its place and scale
  // are settled here.
  h.color.a = 0;
  h.scale = {entry.scale, entry.scale};
  nobra::ComputeSpriteTransform(h, true);
  BuildRings();
}

// Segments hang on their ring's parent and the parent on the body, so moving, turning or scaling
// the body carries the rings along and Leave can widen a ring through its parent alone. A failed
// spawn leaves an empty handle and a missing ring or segment, not an error.
void ENE_ORACLE::BuildRings() {
  for (int32_t j = 0; j < kOracleRings; ++j) {
    const int32_t parent = SpawnEffectSprite(0, kDefHitPoint, 1, {0, 0, 0});
    if (!parent) continue;
    ringParents[static_cast<size_t>(j)] = Hold(parent);
    nobra::Sprite& p = nobra::SpritePool[parent];
    p.color.a = 0;
    // Tilts of -45, 0 and 45 degrees for rings 0, 1 and 2.
    SetSpriteAngle(p, static_cast<float>(j - 1) * kPi / 4);
    // The middle ring is mirrored; Leave has to keep this sign when it scales the ring.
    if (j == 1) p.scale = {-1, 1};
    p.parent = static_cast<int32_t>(mainSprite);
    const ColorRGBA colour = FromArgb(kRingColours[j]);
    for (int32_t k = 0; k < kOracleRingSegments; ++k) {
      // Taken at the segment's middle angle, so one half of the ring gets positive depths and the
      // other negative: about 0.0496 for segment 0 and -0.0496 for segment 12.
      const float depth = std::cos((static_cast<float>(k) + 0.5f) * kTwoPi / kOracleRingSegments) * kSegmentDepthSpread;
      const int32_t index = SpawnEffectSprite(0, kDefOracleRing + k, 1, {0, 0, depth});
      if (!index) continue;
      ringSegments[static_cast<size_t>(j)][static_cast<size_t>(k)] = Hold(index);
      nobra::Sprite& s = nobra::SpritePool[index];
      SetAdditive(s);
      s.color = colour;
      s.parent = parent;
    }
  }
}

ENE_ORACLE::~ENE_ORACLE() {
  for (const auto& ring : ringSegments)
    for (const HeldSprite& held : ring)
      if (Held(held)) nobra::FreeSprite(static_cast<int32_t>(held.index));
  for (const HeldSprite& held : ringParents)
    if (Held(held)) nobra::FreeSprite(static_cast<int32_t>(held.index));
  // Undoes what RunEvent may have left set, whichever way the oracle goes: the capture, the screen
  // picture and the hold on the player's input.
  captureTarget = 0;
  nobra::FreeSprite(kScreenLayer);
  gamePlayer.scriptedInput = 0;
}

void ENE_ORACLE::Update() {
  const int32_t n = counter;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  // The bob, 5 pixels either way over 360 frames, enters only the drawn position. `y` itself stays
  // put, so the touch test below does not sway with the picture.
  const RingPoint at = ProjectToRing(x, y + kBobHeight * std::cos(static_cast<float>(n) * kTwoPi / kBobFrames));
  own.pos = {at.screenX, at.screenY, kDepth};
  SetSpriteAngle(own, at.angle);
  own.scale = {at.scale, at.scale};
  const float dx = WrapDeltaX(x, gamePlayer.x);

  // Comes before the touch test: RunEvent changes `state`, so a touch on the same frame can no
  // longer start the leaving.
  if (eventTimer > 0) RunEvent(dx);
  if (state == 0) {
    if (std::fabs(dx) < kTouchX && std::fabs(y - gamePlayer.y) < kTouchY) {
      state = 1;
      BeginCharacterTalk(*this, {"o2.sty", kPortrait, 300}, dx);
    }
    if (n % kAuraPeriod == 0) SpawnCharacterAura(mainSprite, {1, 1, 1, 0.5f}, ColorRGBA{1, 1, 1, 0});
  }
  // Not an else branch: on the frame of the touch Leave already takes its first step.
  if (state == 1) Leave();
  ScrollOracleRingSegments(n);
  counter += 1;
}

// `eventTimer` is 1 on the first call and grows by one a frame; 0 means no event. Each step fires
// on one exact frame, so nothing but the camera hold happens after the reload frame.
void ENE_ORACLE::RunEvent(float dx) {
  state = kOracleEventState;
  const int32_t t = eventTimer;
  if (t == 1) gamePlayer.scriptedInput = kScriptedButtons;
  if (t == kEventCamera) {
    gamePlayer.scriptedInput = kScriptedButtons;
    CAMERA_TARGET = {x, y, kEventCameraPan};
  }
  if (t == kEventTalk) BeginCharacterTalk(*this, {"o1.sty", kPortrait, 80, 320}, dx);
  // From the talk on the camera sits on the oracle.
  if (t > kEventTalk) CAMERA_TARGET.panFrames = 1;
  if (t == kEventSqueeze) {
    // The world drawn into a picture that stretches wide and flat...
    captureTarget = kCaptureSurface;
    nobra::CurrentPos = {320, 240, 0};
    nobra::InitSpriteAt(kScreenLayer, kDefScreenPicture, 0, 1);
    // In the 50 frames up to kEventShrink the width goes from 1 to 2 and the height from 1 to
    // 0.01. The shrink then takes 2 / 0.1 = 20 frames, which ends on kEventReload.
    nobra::SetSpriteScaleAt(kScreenLayer, Vec2{1, 1}, Vec2{0.02f, -0.02f}, Vec2{2, 0.01f});
  }
  // ...and the line it becomes shrinking to nothing.
  if (t == kEventShrink) nobra::SetSpriteScaleAt(kScreenLayer, Vec2{2, 0.01f}, Vec2{-0.1f, 0}, Vec2{0, 0.01f});
  if (t == kEventReload) {
    gamePlayer.scriptedInput = 0;
    ROOM_CHANGE = {kReloadFrames, SaveData.roomId, std::floor(entryX / kTileSize) * kTileSize + 20,
                   std::floor(entryY / kTileSize) * kTileSize + 6};
  }
  eventTimer += 1;
}

// Its rings widen tenfold and everything fades; the segment follows.
void ENE_ORACLE::Leave() {
  // First frame only. The parents are already transparent, so they are scaled while the segments
  // are faded. At 0.1 a frame the rings are about four times their size when the 30-frame fade has
  // hidden them.
  if (life == 0) {
    for (int32_t j = 0; j < kOracleRings; ++j) {
      const float side = j == 1 ? -1.0f : 1.0f;
      if (nobra::Sprite* p = Held(ringParents[static_cast<size_t>(j)]))
        nobra::SetSpriteScale(*p, Vec2{side, 1}, Vec2{0.1f * side, 0.1f}, Vec2{10 * side, 10});
      for (const HeldSprite& held : ringSegments[static_cast<size_t>(j)])
        if (nobra::Sprite* s = Held(held)) nobra::FadeSpriteAlpha(*s, kFadeFrames, 1, 0);
    }
    nobra::FadeSpriteAlpha(nobra::SpritePool[mainSprite], kFadeFrames, 1, 0);
  }
  // Thirty frames after the fade ends. `life` goes on counting, so the equality makes the save and
  // the leaving happen once.
  if (life == kSegmentFrame) {
    SaveData.byte(kSaveByteOracleTouched) = 1;
    LeaveSegment(tileX, tileY, kOracleSegment);
  }
  life += 1;
}

void ENE_ORACLE::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  if (other->attackKind() != kAttackSunBlast) return;
  eventTimer = 1;
  // TestContacts asks for the oracle's own reply alone when it tests objects, so the blast is told
  // of the hit from here.
  other->OnContact(this, otherSprite, ownSprite);
  SaveData.byte(kSaveByteOracleEvent) = 2;
}

void ENE_ORACLE::TestContacts() {
  // Once touched or in its event the oracle takes no more contacts, so a blast that lingers cannot
  // set `eventTimer` back to 1.
  if (state != 0) return;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Both);
    TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Own);
  }
}

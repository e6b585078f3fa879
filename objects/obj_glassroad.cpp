#include "objects/obj_glassroad.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/obj_hittarget.h"
#include "objects/stage_sprites.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"

namespace {

// Definitions 370-393 are scratch numbers that belong to whichever object of
// the current room cuts them (the clock cuts its gears and numerals into
// 370-386): every room that needs them cuts them again when it is built, so
// two owners never share a room.
constexpr int32_t kDefUpright = 370;
constexpr int32_t kDefUprightCracked = 371;
constexpr int32_t kDefShard = 372;
constexpr int32_t kShardKinds = 12;
constexpr int32_t kDefLyingPiece = 384;
constexpr int32_t kDefLyingPieceCracked = 389;
constexpr int32_t kLyingPieces = 5;

constexpr float kPanelTexelX = 960;
constexpr float kCrackedTexelX = 900;
constexpr float kPanelTexelY = 400;
constexpr float kPanelDepth = 0.11f;
constexpr float kShardDepth = 0.1f;
constexpr float kBarOffset = 61;
constexpr float kBarThickness = 3;
constexpr float kBarLength = 20;
constexpr int32_t kShardFrames = 60;
constexpr nobra::ColorRGBA kGlassTint{208.0f / 255, 208.0f / 255, 1, 1};
constexpr nobra::ColorRGBA kShardTint{160.0f / 255, 160.0f / 255, 1, 128.0f / 255};

constexpr int32_t kSeCrack = 26;
constexpr int32_t kSeShatter = 29;
constexpr uint32_t kOnceCrack = 0x1000;  // shared with deflections and seals

constexpr uint32_t kFlashFrom = 0x80ffffff;
constexpr uint32_t kFlashTo = 0x00ffffff;
constexpr int32_t kFlashFrames = 16;

// The lying panel is the upright picture turned a quarter: strips of the
// picture's height become pieces along the ring.
struct LyingPiece {
  float texelY, texelHeight;
  float left, right;  // world x of the piece, from the panel's centre
};
constexpr std::array<LyingPiece, kLyingPieces> kLying{{
    {400, 20, -80, -60},
    {420, 40, -60, -20},
    {460, 40, -20, 20},
    {500, 40, 20, 60},
    {540, 20, 60, 80},
}};

void CutUprightPanel(int32_t def, float texelX) {
  nobra::CurrentPos = {texelX, kPanelTexelY, 0};
  nobra::DefineSprite(def, kSlotEnemy, 40, 160, 0);
  gameMap.BendSpriteDef(def, {{{-20, -80}, {20, -80}, {-20, 80}, {20, 80}}});
}

void CutLyingPiece(int32_t def, float texelX, const LyingPiece& piece) {
  nobra::CurrentPos = {texelX, piece.texelY, 0};
  nobra::DefineSprite(def, kSlotEnemy, 40, piece.texelHeight, 0);
  // The picture's top edge goes to the piece's left, its left edge down.
  gameMap.BendSpriteDef(def, {{{piece.left, 20}, {piece.left, -20}, {piece.right, 20}, {piece.right, -20}}});
}

// Each shard is the same 8 x 8 cell with its corners pulled in or out by up
// to a pixel, in thirds, so that no two shards share an outline.
void CutShards() {
  for (int32_t k = 0; k < kShardKinds; ++k) {
    const int32_t def = kDefShard + k;
    nobra::CurrentPos = {160, 192, 0};
    nobra::DefineSprite(def, kSlotCommon, 8, 8, 0);
    nobra::SetSpriteDefPivot(4, 4, def);
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    for (int32_t j = 0; j < 4; ++j) {
      d.vertices[static_cast<size_t>(j)].x += static_cast<float>((3 * k + 5 * j) % 7 - 3) / 3;
      d.vertices[static_cast<size_t>(j)].y += static_cast<float>((5 * k + 3 * j) % 7 - 3) / 3;
    }
  }
}

void HalfWhiteFlash() { SCREEN_FADE = {kFlashFrames, kFlashFrames, kFlashFrom, kFlashTo, 1}; }

void StartGlassSprite(nobra::Sprite& s, int32_t def, uint32_t drawGroup, float x, float y) {
  nobra::InitSprite(s, def, 0, drawGroup);
  PlaceOnRing(s, x, y, kPanelDepth);
  nobra::SetSpriteColor(s, kGlassTint, 0);
  nobra::SetSpriteBlend(s, 1);
}

// One shard tumbling away from (x, y): it spins, and one axis of its scale
// swings through zero so that it seems to turn over.
void SpawnShard(float x, float y) {
  nobra::Sprite* s = SpawnEffect(kShardFrames);
  if (!s) return;
  nobra::InitSprite(*s, kDefShard + platform::crtRand() % kShardKinds, 0, 1);
  const float scale = PlaceOnRing(*s, x, y, kShardDepth).scale;
  SetSpriteAngle(*s, RandUnit() * kTwoPi);
  s->spin = (RandUnit() - 0.5f) * kTwoPi * 0.04f;
  const float e = (RandUnit() + 3) * scale;
  const float f = (RandUnit() - 0.5f) * 2 * e;
  const float g = (RandUnit() - 0.5f) * 2 * e;
  const float step = (g - f) / kShardFrames;
  if (platform::crtRand() % 2 == 0)
    nobra::SetSpriteScale(*s, nobra::Vec2{f, e}, nobra::Vec2{step, 0}, nobra::Vec2{g, 0});
  else
    nobra::SetSpriteScale(*s, nobra::Vec2{e, f}, nobra::Vec2{0, step}, nobra::Vec2{0, g});
  const float speed = RandUnit() * 2 * scale;
  const float heading = RandUnit() * kTwoPi;
  s->vel = {speed * std::sin(heading), speed * std::cos(heading), 0};
  SetAdditive(*s);
  nobra::SetSpriteColor(*s, kShardTint, kShardFrames, nobra::ColorRGBA{kShardTint.r, kShardTint.g, kShardTint.b, 0});
}

// A grid of shards; the grids sit a little right of (and below) the
// panel's centre, as the game placed them.
void Shatter(float x0, float y0, int32_t columns, int32_t rows, float stepX, float stepY) {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      SpawnShard(x0 + stepX * static_cast<float>(c), y0 + stepY * static_cast<float>(r));
}

}  // namespace

void DefineGlassRoadSprites() {
  CutUprightPanel(kDefUpright, kPanelTexelX);
  CutUprightPanel(kDefUprightCracked, kCrackedTexelX);
  CutShards();
  for (int32_t i = 0; i < kLyingPieces; ++i) {
    CutLyingPiece(kDefLyingPiece + i, kPanelTexelX, kLying[static_cast<size_t>(i)]);
    CutLyingPiece(kDefLyingPieceCracked + i, kCrackedTexelX, kLying[static_cast<size_t>(i)]);
  }
}

OBJ_GLASSROAD_CTRL::OBJ_GLASSROAD_CTRL() { DefineGlassRoadSprites(); }

void OBJ_GLASSROAD_CTRL::Update() {
  FollowPlayer();
  if (cooldown() > 0) cooldown() -= 1;
  if (state == kGlassStruck) {
    counter += 1;
    if (counter == kGlassStruckFrames) {
      state = kGlassBreaking;
      counter = 0;
    }
  }
  if (state != kGlassBreaking) return;
  if (counter == 0) {
    StartGuardedSound(kSeCrack, kOnceCrack);
    HalfWhiteFlash();
  }
  if (counter == kGlassBreakFrames) {
    StartEffectSound(kSeShatter);
    state = kGlassBroken;
    counter = 0;
    HalfWhiteFlash();
    SaveData.byte(kSaveByteGlassRoadBroken) = 1;
    if (SaveData.roomId >= 700) SaveData.byte(kSaveByteExGlassRoadDone) = 1;
  }
  counter += 1;
}

void OBJ_GLASSROAD_CTRL::TestContacts() { TestContactsUntilStarted(*this); }

ObjRef FindGlassRoadController(int32_t slot) {
  if (slot < 0 || slot >= kObjectSlotCount) return {};
  const auto* ctr = dynamic_cast<const OBJ_GLASSROAD_CTRL*>(OBJ_TABLE[static_cast<size_t>(slot)]);
  if (!ctr || !ctr->alive) return {};
  return ObjRef::Of(ctr);
}

GlassControllerRef::GlassControllerRef(int32_t slot) : controllerSlot(slot), ref(FindGlassRoadController(slot)) {}

bool GlassControllerRef::Breaking() const {
  const OBJ_GLASSROAD_CTRL* ctr = get();
  return ctr && ctr->state >= kGlassBreaking;
}

OBJ_GLASSROAD::OBJ_GLASSROAD(float tileX, float tileY, int32_t controllerSlot)
    : OBJ_STATUS(0), controller(controllerSlot) {
  if (!AcquireMainSprite()) return;
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  StartGlassSprite(nobra::SpritePool[mainSprite], kDefUpright, 1, x, y);
  SpawnObject<OBJ_GLASSROAD_FLOOR>(x, y - kBarOffset, controllerSlot, uint8_t{0});
  SpawnObject<OBJ_GLASSROAD_FLOOR>(x, y + kBarOffset, controllerSlot, uint8_t{0});
}

void OBJ_GLASSROAD::Update() {
  if (!controller.Breaking()) return;
  if (counter == 0) {
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    nobra::SetSpriteDef(s, kDefUprightCracked);
    nobra::SetSpriteColor(s, kGlassTint, 0);
  }
  if (counter == kGlassBreakFrames) {
    Shatter(x - 5, y - 54, 4, 10, 10, 12);
    alive = 0;
  }
  counter += 1;
}

OBJ_GLASSROAD_V::OBJ_GLASSROAD_V(float tileX, float tileY, int32_t controllerSlot)
    : OBJ_STATUS(0), controller(controllerSlot) {
  if (!AcquireMainSprite()) return;
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  const nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
  StartGlassSprite(nobra::SpritePool[mainSprite], kDefHitCircle, 0, x, y);
  for (int32_t i = 0; i < kLyingPieces; ++i) {
    const int32_t piece = nobra::AllocSprite();
    if (piece == 0) {
      alive = 0;
      return;
    }
    pieceSprites[static_cast<size_t>(i)] = static_cast<uint32_t>(piece);
    nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(piece)];
    nobra::InitSprite(s, kDefLyingPiece + i, 0, 1);
    s.pos = anchor.pos;
    SetSpriteAngle(s, anchor.angle);
    s.scale = anchor.scale;
    s.color = anchor.color;
    s.srcBlend = anchor.srcBlend;
    s.dstBlend = anchor.dstBlend;
  }
  SpawnObject<OBJ_GLASSROAD_FLOOR>(x - kBarOffset, y, controllerSlot, uint8_t{1});
  SpawnObject<OBJ_GLASSROAD_FLOOR>(x + kBarOffset, y, controllerSlot, uint8_t{1});
}

OBJ_GLASSROAD_V::~OBJ_GLASSROAD_V() {
  for (const uint32_t piece : pieceSprites) nobra::FreeSprite(static_cast<int32_t>(piece));
}

void OBJ_GLASSROAD_V::Update() {
  if (!controller.Breaking()) return;
  if (counter == 0) {
    // The anchor takes the first cracked picture and the pieces after it the
    // rest, so the leftmost piece keeps its whole picture until it bursts.
    nobra::SetSpriteDef(nobra::SpritePool[mainSprite], kDefLyingPieceCracked);
    for (int32_t i = 1; i < kLyingPieces; ++i)
      nobra::SetSpriteDefAt(static_cast<int32_t>(pieceSprites[static_cast<size_t>(i)]), kDefLyingPieceCracked + i);
  }
  if (counter == kGlassBreakFrames) {
    Shatter(x - 54, y - 5, 5, 2, 24, 20);
    alive = 0;
  }
  counter += 1;
}

OBJ_GLASSROAD_FLOOR::OBJ_GLASSROAD_FLOOR(float worldX, float worldY, int32_t controllerSlot, uint8_t vertical)
    : OBJ_FLOORBASE(1), controller(controllerSlot) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = worldX;
  y = worldY;
  halfWidth = vertical ? 1 : kBarLength;
  halfHeight = vertical ? kBarLength : 1;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCapsule, kWordStopFloor, 0);
  const RingPoint at = PlaceOnRing(s, x, y, 0);
  // The capsule runs along its local y: across the ring unless the bar lies.
  if (!vertical) SetSpriteAngle(s, at.angle + kPi / 2);
  s.scale = {kBarThickness * at.scale, kBarLength * at.scale};
  nobra::ComputeSpriteTransform(s, true);
}

void OBJ_GLASSROAD_FLOOR::Update() {
  if (!controller.Breaking()) return;
  if (counter == kGlassBreakFrames) alive = 0;
  counter += 1;
}

void OBJ_GLASSROAD_FLOOR::TestContacts() { TestOwnContacts(*this); }

// One deflection per re-hit interval for the whole road: the first bar an
// attack meets sets the shared cooldown, and the attack reacts as on a hard
// hit.
void OBJ_GLASSROAD_FLOOR::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  OBJ_GLASSROAD_CTRL* ctr = controller.get();
  if (!ctr || ctr->cooldown() != 0 || !GlassDeflects(other->attackKind())) return;
  ctr->cooldown() = other->life;
  StartEffectSound(kSeCrack);
  other->OnContact(this, otherSprite, ownSprite);
}

bool GlassDeflects(int32_t attackKind) {
  return attackKind != kAttackSunBlast && attackKind != kAttackStamp && attackKind != kAttackForceField;
}

#include "core/map/map_hooks.h"

#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/resources/unusable_file.h"
#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "core/world/bursts.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"

namespace {

// Background layers: pool sprites and the definitions they show.
constexpr int32_t kSpriteBackground = 1;
constexpr int32_t kSpriteGlow = 2;
constexpr int32_t kSpriteTile = 3;
constexpr int32_t kSpriteScreenEcho = 5;
constexpr int32_t kDefBackground = 504;
constexpr int32_t kDefGlow = 505;
constexpr int32_t kDefTile = 506;
constexpr int32_t kDefScreenEcho = 507;
constexpr uint32_t kBackgroundGroup = 2;
constexpr float kPictureCentre = 512;  // backgrounds are 1024-pixel squares centred on the ring centre
constexpr float kTileRepeats = 64;

constexpr int32_t kDefSealSparkle = 336;
constexpr int32_t kDefSealDebris = 326;

bool loadTexture(int32_t slot, const char* path, int32_t mipLevels) { return LoadTexture(slot, path, mipLevels) >= 0; }

// A background layer at the ring centre (collision 0, group 2) with its blend.
void showLayer(int32_t sprite, int32_t def, float depth, uint32_t src, uint32_t dst) {
  nobra::InitSpriteAt(sprite, def, 0, kBackgroundGroup);
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(sprite)];
  s.pos = {0, 0, depth};
  s.srcBlend = src;
  s.dstBlend = dst;
}

// The whole picture of a slot with its pivot on the picture's centre.
void defineCentredPicture(int32_t def, int32_t slot) {
  nobra::CurrentPos = {0, 0, 0};
  nobra::DefineSprite(def, slot, -1, -1, 0);
  nobra::SetSpriteDefPivot(kPictureCentre, kPictureCentre, def);
}

void showBackground() {
  defineCentredPicture(kDefBackground, kSlotBackground);
  showLayer(kSpriteBackground, kDefBackground, 1.0f, nobra::kBlendSrcAlpha, nobra::kBlendInvSrcAlpha);
}

// The pool always holds more than one sprite, so sprite 1 is always freed.
void hideBackground() { nobra::FreeSprite(kSpriteBackground); }

// A layer whose picture is missing is drawn from an empty slot: nothing shows.
void loadBackgroundLayer(int32_t slot, const char* path) {
  if (!mapHooks.loadTexture(slot, path, 1)) ReportUnusableFile(path);
}

void setUpChipSet10() {
  loadBackgroundLayer(kSlotBackgroundGlow, "data/pic/bg11.png");
  defineCentredPicture(kDefGlow, kSlotBackgroundGlow);
  loadBackgroundLayer(kSlotBackgroundTile, "data/pic/bg11b.png");
  nobra::CurrentPos = {0, 0, 0};
  nobra::DefineSprite(kDefTile, kSlotBackgroundTile, -1, -1, 0);
  // A 1024-pixel square on which the picture repeats 64 times each way
  // (texture addressing wraps).
  const float h = kPictureCentre, n = kTileRepeats;
  const PlanePoint positions[4] = {{-h, h}, {h, h}, {-h, -h}, {h, -h}};
  const PlanePoint uvs[4] = {{0, 0}, {n, 0}, {0, n}, {n, n}};
  nobra::SpriteDef& tile = nobra::SpriteDefTable[kDefTile];
  for (size_t j = 0; j < 4; ++j) {
    tile.vertices[j].x = positions[j].x;
    tile.vertices[j].y = positions[j].y;
    tile.vertices[j].u = uvs[j].x;
    tile.vertices[j].v = uvs[j].y;
  }

  // The first render target shown again over the scene, its camera point on
  // the ring centre.
  nobra::CurrentPos = {0, 0, 0};
  nobra::DefineSprite(kDefScreenEcho, kSlotScreenCopy, 640, 480, 0);
  nobra::SetSpriteDefPivot(CAMERA_VIEW.screenOffsetX, CAMERA_VIEW.screenOffsetY, kDefScreenEcho);

  using namespace nobra;
  showLayer(kSpriteBackground, kDefBackground, 0.91f, kBlendZero, kBlendSrcColor);
  showLayer(kSpriteGlow, kDefGlow, 0.95f, kBlendSrcAlpha, kBlendInvSrcAlpha);
  showLayer(kSpriteTile, kDefTile, 0.94f, kBlendSrcAlpha, kBlendOne);
  showLayer(kSpriteScreenEcho, kDefScreenEcho, 0.92f, kBlendOne, kBlendOne);
}

void setSpriteDefPositions(int32_t def, const std::array<PlanePoint, 4>& positions) {
  if (def <= 0 || def >= nobra::kSpriteDefCount) return;
  nobra::SpriteDef& entry = nobra::SpriteDefTable[static_cast<size_t>(def)];
  for (size_t j = 0; j < 4; ++j) {
    entry.vertices[j].x = positions[j].x;
    entry.vertices[j].y = positions[j].y;
  }
}

// The stage objects of codes 90-98 are not built yet; their cells place nothing.
void createCellObject(int32_t, int32_t, int32_t) {}

// There is no player object yet: nothing stands in a chip.
bool playerMoveBox(MapBox&) { return false; }

void createBlockChip(float x, float y) { SpawnObject<BLOCKCHIP_OBJ>(x, y); }

void playSoundOnce(int32_t se, uint32_t onceBit) {
  if (soundOnceBits & onceBit) return;
  StartEffectSound(se);
  soundOnceBits |= onceBit;
}

void spawnSealSparkle(const RingPoint& at, float angle) {
  const int32_t index = SpawnEffectSprite(8, kDefSealSparkle, 1, {at.screenX, at.screenY, 0.2f});
  if (index == 0) return;
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  s.scale = {4.0f * at.scale, 1.5f * at.scale};
  SetSpriteAngle(s, angle);
  nobra::FadeSpriteAlpha(s, 8, 1.0f, 0.5f);
  SetAdditive(s);
}

void spawnSealDebris(const SealDebris& piece) {
  const int32_t index = SpawnEffectSprite(64, kDefSealDebris, 1, {piece.at.screenX, piece.at.screenY, 0.41f});
  if (index == 0) return;
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  s.scale = {piece.at.scale, piece.at.scale};
  SetSpriteAngle(s, piece.angle);
  s.spin = piece.spin;
  s.vel = {piece.velocityX, piece.velocityY, 0};
  nobra::FadeSpriteAlpha(s, 64, 1.0f, 0.0f);
}

void spawnExplosion(float x, float y, float size) { SpawnExplosion(x, y, size); }

void setSaveByteIfZero(int32_t index, uint8_t value) {
  if (index < 0 || index >= kSaveDataByteCount) return;
  uint8_t& byte = SaveData.byte(index);
  if (byte == 0) byte = value;
}

constexpr MapHooks kDefaultHooks{
    .loadTexture = loadTexture,
    .showBackground = showBackground,
    .hideBackground = hideBackground,
    .setUpChipSet10 = setUpChipSet10,
    .setSpriteDefPositions = setSpriteDefPositions,
    .createCellObject = createCellObject,
    .playerMoveBox = playerMoveBox,
    .createBlockChip = createBlockChip,
    .playSoundOnce = playSoundOnce,
    .spawnSealSparkle = spawnSealSparkle,
    .spawnSealDebris = spawnSealDebris,
    .spawnExplosion = spawnExplosion,
    .setSaveByteIfZero = setSaveByteIfZero,
};

}  // namespace

MapHooks mapHooks = kDefaultHooks;

void ResetMapHooks() { mapHooks = kDefaultHooks; }

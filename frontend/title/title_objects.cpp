/*
 * Moves the title screen's clouds, lights and tower blocks. Places are worked out in ring
 * coordinates, x around the ring and y for height, and PlaceOnTitleRing turns them into a sprite's
 * position and angle. That projection depends on gameMap's ring size, which RunTitleSetup sets
 * before it spawns the two lattices. Each lattice constructor shapes its sprite definition first
 * and then starts its sprites. From then on the Update methods do the frame's work: clouds travel
 * and fade, lights drift, and tower blocks only change colour.
 */
#include "frontend/title/title_objects.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "frontend/title/title_picture.h"
#include "platform/crt_random.h"

namespace {

constexpr float kCloudStartDepth = 0.45f;
constexpr float kCloudDepth = 0.8f;
constexpr float kCloudSpeed = 5;
constexpr int32_t kCloudFadeInFrames = 200;
constexpr int32_t kCloudFadeOutFrames = 60;
constexpr float kCloudAlpha = 0.502f;

constexpr float kLatticeDepth = 0.79f;
constexpr float kLatticeGrey = 0.251f;
constexpr float kLightCellHalfHeight = 80;
constexpr float kLightRowSpacing = 160;
constexpr float kLatticeTop = -1000;
constexpr float kBlockHalfSize = 32;
constexpr float kBlockRowSpacing = 60;
constexpr float kBlockSlant = 60 * 1.732f;
constexpr int32_t kWavePeriod = 60;
constexpr int32_t kWaveRows = 6;

// Reshapes a definition into the ring wedge that a cell of the given half
// sizes around ring point (0, 0) projects to, relative to that point's
// projection, so that a sprite turned by the ring angle and scaled by the
// ring scale covers the same cell wherever it is placed.
void ShapeAsRingCell(int32_t def, float halfWidth, float halfHeight) {
  // The corners are projected with the ring size current at the call, so a later SetRingSize would
  // leave the definition shaped for the old ring.
  const RingPoint origin = gameMap.ProjectToRing(0, 0);
  const PlanePoint corners[4] = {
      {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}};
  nobra::SpriteDef& d = nobra::SpriteDefTable[def];
  for (int k = 0; k < 4; ++k) {
    const RingPoint p = gameMap.ProjectToRing(corners[k].x, corners[k].y);
    d.vertices[k].x = p.screenX - origin.screenX;
    d.vertices[k].y = -(p.screenY - origin.screenY);
  }
}

// A lattice piece: grey, brightening what lies behind it.
void StartLatticeSprite(int32_t index, int32_t def, float x, float y, float scaleFactor) {
  nobra::InitSpriteAt(index, def, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[index];
  const RingPoint p = PlaceOnTitleRing(s, x, y);
  s.pos.z = kLatticeDepth;
  s.scale = {scaleFactor * p.scale, scaleFactor * p.scale};
  nobra::SetSpriteColor(s, {kLatticeGrey, kLatticeGrey, kLatticeGrey, 1}, 0);
  // Source times destination plus destination: a grey of 0.251 lifts a backdrop of 0.4 to about
  // 0.5, while black stays black.
  s.srcBlend = nobra::kBlendDestColor;
  s.dstBlend = nobra::kBlendOne;
}

}  // namespace

TITLEOBJ_CLOUD::TITLEOBJ_CLOUD(float startX, float startY) : OBJ_STATUS(0) {
  x = startX;
  y = startY;
  const int32_t sprite = nobra::AllocTitleSprite();
  // 0 is the answer for no free sprite; returning here keeps the set-up below off sprite 0.
  if (sprite == 0) {
    alive = 0;
    return;
  }
  mainSprite = static_cast<uint32_t>(sprite);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefCloud + platform::crtRand() % 3, 0, 1);
  // The low bit of the draw picks the way round. Height falls by 5 a frame, so a cloud begun at
  // 300 is at -700 after 200 updates.
  vx = (platform::crtRand() & 1) ? kCloudSpeed : -kCloudSpeed;
  vy = -kCloudSpeed;
  const RingPoint p = PlaceOnTitleRing(s, x, y);
  s.pos.z = kCloudStartDepth;
  s.scale = {p.scale, p.scale};
  nobra::SetSpriteColor(s, {0, 0, 0, kCloudAlpha}, kCloudFadeInFrames, nobra::ColorRGBA{1, 1, 1, kCloudAlpha});
}

void TITLEOBJ_CLOUD::Update() {
  x += vx;
  y += vy;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint p = PlaceOnTitleRing(s, x, y);
  s.pos.z = kCloudDepth;
  s.scale = {p.scale, p.scale};
  nobra::ComputeSpriteTransform(s, true);
  // The 200 frames of brightening and the 60 of this alpha fade add up to kLifeFrames, so the
  // three constants have to change together.
  if (counter == kCloudFadeInFrames)
    nobra::SetSpriteColor(s, {1, 1, 1, kCloudAlpha}, kCloudFadeOutFrames, nobra::ColorRGBA{1, 1, 1, 0});
  if (counter == kLifeFrames) alive = 0;
  counter += 1;
}

void DefineTitleLightSprite(float cellHalfWidth) {
  nobra::CurrentPos = {160, 192, 0};
  nobra::DefineSprite(kDefLight, kSlotCommon, 8, 8, 0);
  nobra::SetSpriteDefPivot(4, 4, kDefLight);
  ShapeAsRingCell(kDefLight, cellHalfWidth, kLightCellHalfHeight);
}

TITLE_REACTERDRIVE::TITLE_REACTERDRIVE() : OBJ_STATUS(0) {
  // Eleven columns stand 4 half widths apart, 44 in all, which closes the ring evenly. At a
  // circumference of 2000 a half width is about 45.5, so a light is 91 wide and the gap after it
  // is the same.
  const float cellHalfWidth = static_cast<float>(gameMap.circumference) / 44;
  halfWidth = cellHalfWidth;
  halfHeight = kLightCellHalfHeight;
  DefineTitleLightSprite(cellHalfWidth);

  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t k = 0; k < kRows; ++k) {
      const int32_t j = c * kRows + k;
      lights[j] = {static_cast<float>(c) * 4 * cellHalfWidth, kLightRowSpacing * static_cast<float>(k) + kLatticeTop};
      StartLatticeSprite(kLightFieldFirstSprite + j, kDefLight, lights[j].x, lights[j].y, 1);
    }
}

void TITLE_REACTERDRIVE::Update() {
  for (int32_t j = 0; j < kColumns * kRows; ++j) {
    const int32_t row = j % kRows;
    // Higher rows drift faster: row 0 moves by -0.72 a frame and row 9 by 1.44, even rows taking
    // the minus sign.
    const float step = static_cast<float>(row + 9) * 0.08f;
    Light& light = lights[j];
    // Kept on the ring so that hours of drifting cost no precision; the
    // angle is the same either way.
    light.x = WrapIntoRing(light.x + (row % 2 != 0 ? step : -step), static_cast<float>(gameMap.circumference));
    // y never changes, so the scale, depth and colour from the constructor still hold and only
    // position and angle are renewed.
    PlaceOnTitleRing(nobra::SpritePool[kLightFieldFirstSprite + j], light.x, light.y);
  }
}

void DefineTitleTowerBlockSprite() {
  nobra::CurrentPos = {0, 704, 0};
  nobra::DefineSprite(kDefTowerBlock, kSlotTitle, 64, 64, 0);
  nobra::SetSpriteDefPivot(kBlockHalfSize, kBlockHalfSize, kDefTowerBlock);
  // The reshape comes last, so its corners are the ones left in the definition.
  ShapeAsRingCell(kDefTowerBlock, kBlockHalfSize, kBlockHalfSize);
}

TITLE_TOWERBLOCK::TITLE_TOWERBLOCK() : OBJ_STATUS(0) {
  DefineTitleTowerBlockSprite();

  const float columnSpacing = static_cast<float>(gameMap.circumference) / kColumns;
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t k = 0; k < kRows; ++k) {
      // Each row is shifted by about 103.9 for 60 of height, which slants the columns. bx may pass
      // the circumference, reaching 2494 at row 24 of column 0.
      const float bx = static_cast<float>(c) * columnSpacing + static_cast<float>(k) * kBlockSlant;
      const float by = kBlockRowSpacing * static_cast<float>(k) + kLatticeTop;
      StartLatticeSprite(kTowerBlockFirstSprite + c * kRows + k, kDefTowerBlock, bx, by, 2);
    }
  counter = 0;
}

void TITLE_TOWERBLOCK::Update() {
  // The wave repeats every 60 frames, so the phase is taken from the frame
  // within the period and stays exact however long the title runs.
  const float phase = kTwoPi * static_cast<float>(counter % kWavePeriod) / kWavePeriod;
  for (int32_t j = 0; j < kColumns * kRows; ++j) {
    const int32_t k = j % kRows;
    // Brightness stays within 0 to 1. Rows six apart match, and the crest moves one row toward row
    // 0 every 10 frames: row 0 has 0.5 at frame 0 and peaks at frame 15.
    const float g = 0.5f * std::sin(phase + kTwoPi * static_cast<float>(k) / kWaveRows) + 0.5f;
    nobra::SetSpriteColorAt(kTowerBlockFirstSprite + j, {g, g, g, 1}, 0);
  }
  counter += 1;
}

/*
 * Cuts the final fight's room pictures into sprite definitions and gives its objects shared
 * helpers for the stage, the ring plane and their glows. The cuts come from one table, and
 * DefineMorveSprites must run before a sprite is started with one of those definitions. The stage
 * is kept in the save data, so a change made by one object is seen by the others at their next
 * read. The geometry helpers measure from the ring's centre at the origin.
 */
#include "bosses/morve/morve_parts.h"

#include <cmath>

#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite_def.h"
#include "guardians/fight_frame.h"

namespace morve {

namespace {

// A definition the boss cuts: the cell, its pivot, the next frame of its
// animation and its hit sizes.
struct MorveCut {
  int32_t def;
  int32_t slot;
  float x, y, w, h;
  float pivotX, pivotY;
  // A next of 0 goes with 0 frames and names no following picture. The idle loop runs 371, 372,
  // 373, 374 and back to 371 at 8 frames each, while 377 leads to 378 and stops there.
  int32_t next, frames;
  float hitRadius, capsuleHalfLength;
};

// Short names for the two texture slots, to keep the rows of the table narrow.
constexpr int32_t E = kSlotEnemy;
constexpr int32_t C = kSlotCommon;

// In the order they are made.
constexpr MorveCut kCuts[] = {
    {370, E, 420, 920, 40, 80, 20, 40, 0, 0, 20, 20},   {371, E, 460, 920, 40, 80, 20, 40, 372, 8, 20, 20},
    {372, E, 500, 920, 40, 80, 20, 40, 373, 8, 20, 20}, {373, E, 540, 920, 40, 80, 20, 40, 374, 8, 20, 20},
    {374, E, 580, 920, 40, 80, 20, 40, 371, 8, 20, 20}, {375, E, 620, 920, 40, 80, 20, 40, 376, 8, 20, 20},
    {376, E, 660, 920, 40, 80, 20, 40, 0, 0, 20, 20},   {377, E, 700, 920, 40, 80, 20, 40, 378, 8, 20, 20},
    {378, E, 740, 920, 60, 80, 40, 40, 0, 0, 20, 20},   {384, E, 740, 920, 60, 80, 40, 40, 385, 8, 20, 20},
    {379, E, 800, 920, 40, 80, 20, 40, 0, 0, 15, 15},   {380, E, 840, 920, 40, 80, 20, 40, 0, 0, 15, 15},
    {385, E, 880, 920, 40, 80, 20, 40, 0, 0, 15, 15},   {386, E, 920, 920, 40, 80, 20, 40, 0, 0, 15, 15},
    {381, C, 640, 596, 128, 128, 100, 48, 0, 0, 0, 0},  {382, C, 385, 193, 126, 62, 15, 14, 0, 0, 0, 0},
    {383, C, 768, 592, 128, 128, 102, 64, 0, 0, 0, 0},  {388, C, 448, 768, 64, 64, 32, 32, 0, 0, 10, 0},
    {389, C, 448, 832, 64, 64, 32, 32, 0, 0, 10, 0},    {390, C, 769, 65, 62, 62, 31, 31, 0, 0, 0, 0},
    {391, C, 513, 597, 126, 126, 63, 63, 0, 0, 46, 0},  {392, C, 897, 65, 62, 62, 31, 31, 0, 0, 20, 0},
};

}  // namespace

uint8_t FinalFightStage() { return SaveData.byte(kSaveByteFinalFightStage); }
void SetFinalFightStage(uint8_t stage) { SaveData.byte(kSaveByteFinalFightStage) = stage; }

void DefineMorveSprites() {
  for (const MorveCut& c : kCuts) {
    RoomSpriteCut cut{c.def, c.x, c.y, c.w, c.h, c.hitRadius, c.capsuleHalfLength, c.pivotX, c.pivotY, c.slot};
    DefineRoomSprite(cut);
    // The cut passed to DefineRoomSprite carries no animation, so the frame time and the next
    // picture are written into the table entry afterwards.
    nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(c.def)];
    def.frameTime = c.frames;
    def.nextDef = c.next;
  }
}

float R() { return RandUnit(); }

nobra::Sprite* SpawnGlow(int32_t frames, int32_t def, nobra::Vec3 at, uint32_t parent) {
  return SpawnAttachedEffect(frames, def, parent, at);
}

// Gives 0 at the centre, 0.5 halfway out and 1 on the ring itself. Depth is ignored.
float PlaneScale(nobra::Vec3 at) { return std::sqrt(at.x * at.x + at.y * at.y) / RingRadius(); }

// The x difference comes first, so 0 points along positive y and a quarter turn along positive x.
// This matches the sine for x and cosine for y used to place the fight's effects.
float PlaneHeading(nobra::Vec3 from, nobra::Vec3 to) { return std::atan2(to.x - from.x, to.y - from.y); }

nobra::Vec3 PlayerPicturePoint() {
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
  return {picture.pos.x, picture.pos.y, picture.pos.z};
}

uint32_t StartLightBandSprite(int32_t def) {
  const int32_t index = nobra::FindFreeSprite(kLightBandFirst, kLightBandEnd);
  // The band starts at 7001, so 0 cannot be one of its sprites and is free to mean that none was
  // found. Callers must test for it before indexing the pool.
  if (index == 0) return 0;
  nobra::InitSpriteAt(index, def, 0, 1);
  return static_cast<uint32_t>(index);
}

}  // namespace morve

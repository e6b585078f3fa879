/*
 * Wraps the sprite, story and object calls that the story characters share. It keeps no state of
 * its own: pictures go to the engine's definition table, talks to STORY_TEXT. A definition must be
 * cut before a sprite is started with it.
 */
#include "guardians/characters/character_parts.h"

#include "core/resources/texture_slots.h"
#include "core/story/story_text.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite_def.h"
#include "objects/item_pickups.h"

namespace {

constexpr float kCharacterDepth = 0.6f;
constexpr int32_t kAuraFrames = 30;
constexpr float kAuraDepthStep = 0.01f;
constexpr float kBalloonLeft = 200;
constexpr float kBalloonRight = 440;
constexpr float kPlayerBalloonHeight = 80;

}  // namespace

void DefineCharacterSprite(const CharacterCut& cut) {
  // DefineSprite gets no cell argument; it cuts at CurrentPos, so this comes first.
  nobra::CurrentPos = {cut.cellX, cut.cellY, 0};
  nobra::DefineSprite(cut.def, kSlotEnemy, cut.width, cut.height, 0);
  nobra::SetSpriteDefPivot(cut.pivotX, cut.pivotY, cut.def);
  nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(cut.def)];
  def.hitRadius = cut.hitRadius;
  // With both capsule fields cleared the hit shape is a plain circle of hitRadius.
  def.capsuleHalfLen = 0;
  def.capsule = 0;
}

bool StartCharacterSprite(OBJ_STATUS& self, int32_t def) { return StartEnemySprite(self, def, 0, kCharacterDepth); }

void BeginCharacterTalk(const OBJ_STATUS& self, const CharacterTalk& talk, float dx) {
  STORY_TEXT.LoadStoryScript(talk.script);
  const float playerX = dx < 0 ? kBalloonLeft : kBalloonRight;
  const float speakerX = talk.speakerX >= 0 ? talk.speakerX : (dx < 0 ? kBalloonRight : kBalloonLeft);
  STORY_TEXT.BeginTalk(&self, talk.portrait, playerX, kPlayerBalloonHeight, speakerX, talk.speakerHeight,
                       kTalkInteractive);
}

void SpawnCharacterAura(uint32_t sprite, nobra::ColorRGBA from, nobra::ColorRGBA to) {
  nobra::Sprite* aura = SpawnEffectCopy(sprite, kAuraFrames);
  if (!aura) return;
  aura->pos.z += kAuraDepthStep;
  nobra::SetSpriteColor(*aura, from, kAuraFrames, to);
  const nobra::Vec2 size = aura->scale;
  // Step and target carry the sign of the scale, so a mirrored sprite grows mirrored: -1 moves by
  // -1/30 a frame and reaches -2 as its 30 frames end.
  nobra::SetSpriteScale(*aura, size, nobra::Vec2{size.x / kAuraFrames, size.y / kAuraFrames},
                        nobra::Vec2{2 * size.x, 2 * size.y});
  SetAdditive(*aura);
}

void LeaveSegment(float tileX, float tileY, int32_t pickupIndex) {
  SpawnObject<ITEM_SEGMENT>(tileX, tileY, pickupIndex, uint8_t{1});
}

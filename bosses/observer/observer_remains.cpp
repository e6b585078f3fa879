/*
 * Places the still figure with its segment above it, then watches the saved pickup byte to speak
 * one line. The state set at construction decides whether there is still anything to say.
 */
#include "bosses/observer/observer_remains.h"

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "guardians/characters/character_parts.h"
#include "objects/item_pickups.h"

namespace {

constexpr int32_t kPortrait = 4;
constexpr float kBalloonX = 320;
constexpr float kBalloonHeight = 80;

bool SegmentTaken() { return SaveData.byte(kSaveBytePickupTaken + kObserverSegment) != 0; }

}  // namespace

void DefineObserverRemainsSprite() { DefineCharacterSprite({kDefObserverRemains, 0, 380, 80, 100, 40, 60, 20}); }

BOSS_OBSERVER_DEAD::BOSS_OBSERVER_DEAD(float tileX, float tileY) : OBJ_STATUS(0) {
  DefineObserverRemainsSprite();
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + 7;
  halfWidth = halfHeight = 40;
  state = SegmentTaken() ? 1 : 0;
  // The segment floats above the figure even when the figure got no sprite.
  StartCharacterSprite(*this, kDefObserverRemains);
  // The item takes its place in tiles, so the pixel position is divided back.
  SpawnObject<ITEM_SEGMENT>((x - 20) / kTileSize, (y - 40) / kTileSize, kObserverSegment, uint8_t{0});
}

void BOSS_OBSERVER_DEAD::Update() {
  if (!SegmentTaken() || state == 1) return;
  // The first update that sees the segment taken only counts; the second loads the script and then
  // begins the talk. State 1 then stops further updates at the top.
  if (counter == 1) {
    STORY_TEXT.LoadStoryScript("k157.sty");
    STORY_TEXT.BeginTalk(this, kPortrait, kBalloonX, kBalloonHeight, kBalloonX, kBalloonHeight, kTalkInteractive);
    state = 1;
  }
  counter += 1;
}

/*
 * Runs the wreck as a small sequence driven by one state word and a frame counter. Blows arrive
 * through TestContacts and OnContact and only start a flash, until the whole-screen attack sets
 * the searched state. From then on Update counts frames: talk at 60, fade from 61, segment and end
 * at 180. Contact tests stop once it is searched, so the sequence runs once.
 */
#include "bosses/machinery/machinery_remains.h"

#include "bosses/machinery/machinery_parts.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "guardians/fight_frame.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kWordWreck = 0x420004;  // struck by attacks and the stamp only
constexpr float kWreckDepth = 0.6f;
constexpr int32_t kSearched = 255;
constexpr int32_t kTalkFrame = 60;
constexpr int32_t kFadeFrames = 120;
constexpr int32_t kSegmentFrame = 180;
constexpr int32_t kPortrait = 6;
constexpr float kSegmentTileX = 28;
constexpr float kSegmentTileY = 10;

}  // namespace

// The wreck takes over the living machinery's picture number.
void DefineMachineryWreckSprite() { DefineRoomSprite({kDefMachinery, 620, 280, 100, 40, 10, 0, 40, 15}); }

BOSS_MACHINERY_DEAD::BOSS_MACHINERY_DEAD(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  // The picture must be redefined before the sprite below starts with that number.
  DefineMachineryWreckSprite();
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  StartEnemySprite(*this, kDefMachinery, kWordWreck, kWreckDepth);
}

void BOSS_MACHINERY_DEAD::Update() {
  const float dx = WrapDeltaX(x, gamePlayer.x);
  if (state == kSearched) {
    counter += 1;
    if (counter == kTalkFrame) {
      STORY_TEXT.LoadStoryScript("b44b.sty");
      // The player's balloon on his side of the wreck.
      const float playerX = dx < 0 ? 200.0f : 440.0f;
      // The second balloon mirrors the first across a width of 640: a player at 200 puts the
      // wreck's at 440.
      STORY_TEXT.BeginTalk(this, kPortrait, playerX, 130, 640 - playerX, 270, kTalkInteractive);
      SaveData.byte(kSaveByteMachineryRemainsSearched) = 1;
    }
    if (counter == kTalkFrame + 1) {
      nobra::Sprite& s = nobra::SpritePool[mainSprite];
      // Clearing the collision word takes the fading wreck out of contacts. The 120-frame fade
      // starts at frame 61 and so ends about when the object does at 180.
      s.collisionWord = 0;
      nobra::FadeSpriteAlpha(s, kFadeFrames, 1, 0);
      SetAdditive(s);
    }
    if (counter == kSegmentFrame) {
      SpawnObject<ITEM_SEGMENT>(kSegmentTileX, kSegmentTileY, kMachinerySegment, uint8_t{1});
      alive = 0;
    }
  }
  RunMachineryFlash(mainSprite, flashFrames);
}

// Any blow flashes it; only the whole-screen attack searches it.
void BOSS_MACHINERY_DEAD::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || hitCooldown != 0 || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  life -= other->power;
  flashFrames = kMachineryFlashFrames;
  hitCooldown = other->life;
  // The attack is told of the hit too, with the sprites swapped so that each side receives its own
  // first.
  other->OnContact(this, otherSprite, ownSprite);
  if (other->attackKind() == kAttackSunBlast) state = kSearched;
}

void BOSS_MACHINERY_DEAD::TestContacts() {
  if (state == kSearched) return;
  // The cooldown is counted here and not in Update: a value of 3 skips three calls, and the fourth
  // tests again.
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  for (uint32_t i = 0; i < hitSpriteCount; ++i) TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Own);
}

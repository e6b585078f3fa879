// The six slash fire methods: sound, the arc on the picture, and a
// SHOTNORMAL_OBJ whose box and hit circle sit on the facing side.
#include <array>

#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_sounds.h"
#include "player/shotnormal_obj.h"

namespace {

struct SlashRow {
  int32_t actionId;
  int32_t arcDef;
  float offsetX, offsetY;  // box and hit circle, facing right
  float halfWidth, halfHeight;
  float bounce;
  float scale;
};

// These values index kSlashRows, so a new slash needs its entry at the same place in both.
enum SlashIndex { kSlash, kSlashUpSide, kSlashUp, kSlashDown, kSlashFollowUp, kSlashLow };

// Negative offsetY is above the player, as y grows downward: the upward slash has its box 40 above
// him.
constexpr std::array<SlashRow, 6> kSlashRows{{
    {1, 140, 60, 0, 50, 10, 6, 35},
    {2, 149, 40, -40, 30, 30, 8, 35},
    {3, 145, 0, -40, 40, 50, 6, 50},
    {4, 153, 35, 22, 30, 20, 12, 37},
    {5, 157, 40, 0, 40, 10, 6, 40},
    {6, 167, 40, 26, 30, 20, 6, 37},
}};

constexpr int32_t kArcFrames = 16;
constexpr int32_t kSlashFrames = 10;
constexpr int32_t kSlashPower = 100;
constexpr int32_t kSlashRehit = 10;
constexpr float kHitSpriteZ = 10;

void SpawnSlashArc(int32_t def) {
  nobra::Sprite* s = SpawnEffect(kArcFrames);
  if (!s) return;
  nobra::CurrentPos = {0, 0, -0.2f};
  nobra::InitSprite(*s, def, 0, 1);
  s->parent = kPlayerPicture;
  s->color.a = 0.8f;
  SetAdditive(*s);
}

// Shared by all six slashes. The arc and the attack object are spawned independently, so a missing
// one does not stop the other, and the action is set in either case. The action timer is not
// touched here.
void FireSlashRow(MY_STATUS& p, SlashIndex index) {
  const SlashRow& row = kSlashRows[index];
  PlayPlayerSound(kSeSlash);
  SpawnSlashArc(row.arcDef);
  const bool left = p.moveFlags & kMoveFacingLeft;
  if (auto* slash = SpawnObject<SHOTNORMAL_OBJ>()) {
    slash->framesToLive = kSlashFrames;
    slash->power = kSlashPower;
    slash->life = kSlashRehit;
    slash->kind = kAttackSlash;
    slash->halfWidth = row.halfWidth;
    slash->halfHeight = row.halfHeight;
    slash->offsetX = left ? -row.offsetX : row.offsetX;
    slash->offsetY = row.offsetY;
    slash->bounce = row.bounce;
    slash->x = p.x + slash->offsetX;
    slash->y = p.y + slash->offsetY;
    // The box offset is mirrored above, but this call gets the row's offset as it stands together
    // with the facing flag. For kSlash facing left at x = 100 the box lies at 40, while 60 is
    // passed here.
    AttachHitSprite(*slash, {kWordAttack, 1, {row.offsetX, row.offsetY, kHitSpriteZ}, row.scale}, left);
  }
  // ChoosePose picks the picture by this id, and MoveDuringAction stops walking when it is 6, the
  // low slash.
  p.actionId = row.actionId;
}

}  // namespace

void MY_STATUS::FireSlash() { FireSlashRow(*this, kSlash); }
void MY_STATUS::FireSlashUpSide() { FireSlashRow(*this, kSlashUpSide); }
void MY_STATUS::FireSlashUp() { FireSlashRow(*this, kSlashUp); }
void MY_STATUS::FireSlashDown() { FireSlashRow(*this, kSlashDown); }
void MY_STATUS::FireSlashFollowUp() { FireSlashRow(*this, kSlashFollowUp); }
void MY_STATUS::FireSlashLow() { FireSlashRow(*this, kSlashLow); }

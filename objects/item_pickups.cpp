/*
 * Builds the pickups, waits for the player to touch them and turns that touch into a lasting
 * change of the game record. The shared constructor decides from the pickup's index and its taken
 * byte whether it lives at all. TestContacts looks for the player, and OnContact then marks the
 * index, applies the effect through Take and opens the banner and the item window. The derived
 * classes differ in their PickupKind, their position and what their Update does with the frame
 * counter.
 */
#include "objects/item_pickups.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "objects/player_contact.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"
#include "player/player_selection.h"

namespace {

constexpr float kDepth = 0.45f;
constexpr int32_t kSparkleFrames = 16;
constexpr int32_t kZondeArmedAt = 8;

constexpr PickupKind kLife{275, "LIFE EXTEND", PickupEffect::LifeUp, 0};
constexpr PickupKind kSein{276, "SEIN EXTEND", PickupEffect::SeinUp, 0};
constexpr PickupKind kDash{280, nullptr, PickupEffect::Dash, 0};
constexpr PickupKind kZonde{289, "ZONDE", PickupEffect::Weapon, kWeaponZonde};
constexpr PickupKind kSegment{294, "SEGMENT", PickupEffect::Segment, 0};
constexpr int32_t kZondeIndex = 29;

// The one-of-a-kind pickups by pickup index, from 19 on; indices of the
// other classes hold nothing.
constexpr int32_t kFirstFixed = 19;
// An entry's place is its pickup index minus 19, so index 24 reads entry 5, HOVER. The empty
// entries keep that sum right and must stay, even though no class uses them.
constexpr PickupKind kFixed[] = {
    {278, "SLIDING", PickupEffect::Equip, kSaveByteEquipSlide},  // 19
    {279, "STAMP", PickupEffect::Equip, kSaveByteEquipStamp},    // 20
    {},
    {},
    {},
    {283, "HOVER", PickupEffect::Equip, kSaveByteEquipHover},  // 24
    {284, "ARMOR", PickupEffect::FillSein, 0},                 // 25
    {286, "KNIFE", PickupEffect::Weapon, kWeaponKnives},       // 26
    {287, "CROSS", PickupEffect::Weapon, kWeaponCross},        // 27
    {288, "PLASMA", PickupEffect::Weapon, kWeaponPlasma},      // 28
    {},
    {290, "BREAKER", PickupEffect::FillSein, 0},  // 30
    {291, "RECOVER", PickupEffect::FillSein, 0},  // 31
    {292, "SOL", PickupEffect::FillSein, 0},      // 32
    {293, "FORCE", PickupEffect::FillSein, 0},    // 33
};

bool ValidPickupIndex(int32_t index) { return index >= 0 && index < kPickupCount; }
bool Taken(int32_t index) { return SaveData.pickupTaken[index] == 1; }
// Tile 3 gives 140, the middle of the 40 pixels from 120 to 160.
float TileCentre(float tile) { return tile * 40 + 20; }

// The dash levels a count of dashes stands for; the text of the level.
const char* GrantDashLevel(int32_t dashCharges) {
  // Take raises the count before calling this, so the first dash pickup arrives as 1. Level 3
  // writes the level 1 pair again, so it does not depend on the earlier levels having been
  // granted.
  switch (dashCharges) {
    case 1:
      SaveData.byte(kSaveByteEquipDash1) = 1;
      return "DASH LEVEL1";
    case 2:
      SaveData.setBytePair(kSaveByteEquipDash1, 1);
      return "DASH LEVEL2";
    case 3:
      SaveData.byte(kSaveByteEquipDash3) = 1;
      SaveData.setBytePair(kSaveByteEquipDash1, 1);
      return "DASH LEVEL3";
    default:
      // During the time stop the count is 0 and with the MORVETALNA
      // equipment 10: the pickup then grants level 1 or nothing, and the
      // pause menu's equipment editor can switch a missing level on.
      return nullptr;
  }
}

}  // namespace

// The kind is kept as a reference and must outlive the pickup; the classes here pass constants
// that last for the whole program.
ItemPickup::ItemPickup(const PickupKind& kind, float worldX, float worldY, int32_t index)
    : OBJ_STATUS(1), pickupIndex(index), kind_(kind) {
  x = worldX;
  y = worldY;
  state = 1;
  halfWidth = halfHeight = 10;
  // Indices are fixed by the room set-ups and givers; one past the table is
  // a mistake there, and such a pickup never appears.
  assert(ValidPickupIndex(index));
  // This test still works where assert is compiled out. It has to come before Taken, which would
  // otherwise read outside pickupTaken.
  if (!ValidPickupIndex(index)) {
    alive = 0;
    return;
  }
  // A segment already taken takes no sprite at all.
  if (kind.effect == PickupEffect::Segment && Taken(index)) {
    alive = 0;
    return;
  }
  if (!AcquireMainSprite()) return;
  // Built dead: the world deletes it before anything is drawn.
  if (Taken(index)) alive = 0;
  hitSprites[0] = mainSprite;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kind.def, kWordTouch, 1);
  PlaceOnRing(s, x, y, kDepth);
  nobra::ComputeSpriteTransform(s, true);
}

// Width starts at 0 and height at three times the final scale k, and both reach k together. With k
// = 1 and 8 frames, width gains 0.125 a frame and height loses 0.25, from 3 down to 1.
void ItemPickup::Appear(float frames) {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite));
  // Derived constructors call this even when the base constructor stopped early, as for a segment
  // already taken, so a pickup without a sprite must pass through harmlessly.
  if (!s || mainSprite == 0) return;
  const float k = s->scale.y;
  nobra::SetSpriteScale(*s, nobra::Vec2{0, 3 * k}, nobra::Vec2{k / frames, -2 * k / frames}, nobra::Vec2{k, k});
  nobra::ComputeSpriteTransform(*s, true);
}

void ItemPickup::TestContacts() { TestContactWithPlayer(*this); }

void ItemPickup::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  alive = 0;
  // The byte is set before Take runs, because the segment case counts the taken bytes and this
  // pickup has to be among them.
  SaveData.pickupTaken[pickupIndex] = 1;
  if (const char* text = Take()) {
    ShowBanner(text);
  } else {
    // With no new text, the banner text still held in STORY_TEXT gets a fresh timer of its length
    // plus 64: 75 for the 11 characters of "LIFE EXTEND".
    STORY_TEXT.bannerTimer = static_cast<int32_t>(std::strlen(STORY_TEXT.bannerText)) + 64;
  }
  OpenItemWindow(pickupIndex);
}

const char* ItemPickup::Take() {
  MY_STATUS& p = gamePlayer;
  switch (kind_.effect) {
    case PickupEffect::LifeUp:
      // The maximum goes up before the fill, so the new 100 points are filled too: a maximum of
      // 300 leaves the player with 400 of 400.
      p.lifeMax += 100;
      p.life = p.lifeMax;
      break;
    case PickupEffect::SeinUp:
      p.seinMax += 100;
      p.sein = p.seinMax;
      break;
    case PickupEffect::Equip:
      SaveData.byte(kind_.value) = 1;
      break;
    case PickupEffect::FillSein:
      p.sein = p.seinMax;
      break;
    case PickupEffect::Weapon:
      SaveData.selectedWeapon = kind_.value;
      break;
    case PickupEffect::Dash:
      p.dashCharges += 1;
      // Returns its own text, since kDash has no banner. A null from here makes OnContact show the
      // last banner again.
      return GrantDashLevel(p.dashCharges);
    case PickupEffect::Segment: {
      // The record is set when all the taken bytes are non-zero, this pickup's included, and only
      // while the byte that disables records is 0.
      const auto taken = std::count_if(std::begin(SaveData.pickupTaken), std::end(SaveData.pickupTaken),
                                       [](uint8_t b) { return b != 0; });
      if (SaveData.byte(kSaveByteRecordsDisabled) == 0 && taken == kPickupCount)
        SaveManager.records[kRecordAllPickups] = 1;
      break;
    }
  }
  return kind_.banner;
}

ITEM_LIFE::ITEM_LIFE(float tileX, float tileY, int32_t index)
    : CountingPickup(kLife, TileCentre(tileX), TileCentre(tileY), index) {}

ITEM_SEIN::ITEM_SEIN(float tileX, float tileY, int32_t index)
    : CountingPickup(kSein, TileCentre(tileX), TileCentre(tileY), index) {
  counter = 1;
}

ITEM_DASH::ITEM_DASH(float tileX, float tileY, int32_t index)
    : ItemPickup(kDash, TileCentre(tileX), TileCentre(tileY), index) {}

ITEM_SEGMENT::ITEM_SEGMENT(float tileX, float tileY, int32_t index, uint8_t appear)
    : ItemPickup(kSegment, TileCentre(tileX), TileCentre(tileY), index) {
  // Starting at 1 instead of 0 puts the first glowing copy at the sixteenth update, not at the
  // first.
  counter = 1;
  if (appear != 0) Appear(16);
}

// A glowing copy every 16 frames that swells and fades.
void ITEM_SEGMENT::Update() {
  if (counter % 16 == 0) {
    const nobra::Sprite& self = nobra::SpritePool[mainSprite];
    // Without a free sprite this glow is skipped, and the next try comes 16 frames later.
    if (nobra::Sprite* glow = SpawnSpriteCopy(kSparkleFrames, mainSprite, self.defIndex)) {
      glow->pos.z += 0.001f;
      SetAdditive(*glow);
      const nobra::ColorRGBA c = glow->color;
      nobra::SetSpriteColor(*glow, {c.r, c.g, c.b, 1}, kSparkleFrames, nobra::ColorRGBA{c.r, c.g, c.b, 0});
      const nobra::Vec2 k = glow->scale;
      // Growing by a 32nd of its size each frame, the copy stands at one and a half times its size
      // when the 16-frame fade ends, short of the limit of twice.
      nobra::SetSpriteScale(*glow, std::nullopt, nobra::Vec2{k.x / 32, k.y / 32}, nobra::Vec2{2 * k.x, 2 * k.y});
    }
  }
  counter += 1;
}

ITEM_ZONDE::ITEM_ZONDE(float worldX, float worldY) : ItemPickup(kZonde, worldX, worldY, kZondeIndex) {
  // Takes back the 1 set by the base constructor; the pickup stays unarmed until Update restores
  // it.
  state = 0;
  Appear(8);
}

void ITEM_ZONDE::Update() {
  // The counter is compared before it is raised, so counting from 0 the ninth update arms the
  // pickup, after the eight frames of its Appear.
  if (counter == kZondeArmedAt) state = 1;
  counter += 1;
}

template <int32_t Index>
FixedPickup<Index>::FixedPickup(float tileX, float tileY)
    : ItemPickup(kFixed[Index - kFirstFixed], TileCentre(tileX), TileCentre(tileY), Index) {}

// The constructor template is defined in this source file, so each index needs its instantiation
// here. A new one-of-a-kind pickup needs an entry in kFixed and a line below, or its class will
// not link.
template class FixedPickup<19>;
template class FixedPickup<20>;
template class FixedPickup<24>;
template class FixedPickup<25>;
template class FixedPickup<26>;
template class FixedPickup<27>;
template class FixedPickup<28>;
template class FixedPickup<30>;
template class FixedPickup<31>;
template class FixedPickup<32>;
template class FixedPickup<33>;

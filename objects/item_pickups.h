#pragma once
// The sixteen pickups: each stands for one of the 50 numbered pickups of a
// game. Taking one sets its byte of pickupTaken in the game record (the mark
// that keeps it from appearing again and, for weapons, items and abilities,
// what the player owns), applies its effect, and shows its banner and the
// item window. A pickup already taken is built dead and never shows.
//
// Positions are tile coordinates (the tile's centre), but for ITEM_ZONDE,
// which its giver drops at its own position in world pixels.
#include <cstdint>

#include "core/world/obj_status.h"

enum class PickupEffect : uint8_t {
  LifeUp,    // LIFE maximum + 100, LIFE filled
  SeinUp,    // SEIN maximum + 100, SEIN filled
  Equip,     // an equipped byte set
  FillSein,  // SEIN filled; the item is owned through its pickup byte
  Weapon,    // the weapon selected
  Dash,      // the next dash level
  Segment,   // one of the sixteen segments
};

struct PickupKind {
  int32_t def;
  const char* banner;
  PickupEffect effect;
  int32_t value;  // the equipped byte or the weapon
};

// What the sixteen classes share: construction, the contact test and the
// taking.
class ItemPickup : public OBJ_STATUS {
 public:
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) final;
  void TestContacts() final;

  int32_t pickupIndex;  // 0-49

 protected:
  ItemPickup(const PickupKind& kind, float worldX, float worldY, int32_t pickupIndex);
  // Widens from a vertical line three times its height in `frames` frames.
  void Appear(float frames);

 private:
  // The effect; the banner text, or null to show the last one again.
  const char* Take();
  const PickupKind& kind_;
};

// Pickups whose Update only counts frames.
class CountingPickup : public ItemPickup {
 public:
  void Update() override { counter += 1; }

 protected:
  using ItemPickup::ItemPickup;
};

class ITEM_LIFE : public CountingPickup {
 public:
  ITEM_LIFE(float tileX, float tileY, int32_t pickupIndex);  // 0-8
};
class ITEM_SEIN : public CountingPickup {
 public:
  ITEM_SEIN(float tileX, float tileY, int32_t pickupIndex);  // 9-18
};
// The level follows the player's dash count, not which of the three it is.
class ITEM_DASH : public ItemPickup {
 public:
  ITEM_DASH(float tileX, float tileY, int32_t pickupIndex);  // 21-23
};
class ITEM_SEGMENT : public ItemPickup {
 public:
  // appear: pops in, for segments left by a giver.
  ITEM_SEGMENT(float tileX, float tileY, int32_t pickupIndex, uint8_t appear);  // 34-49
  void Update() override;
};
// Dropped at world pixels; cannot be taken in its first eight updates.
class ITEM_ZONDE : public ItemPickup {
 public:
  ITEM_ZONDE(float worldX, float worldY);
  void Update() override;
};

// The eleven one-of-a-kind pickups, each by its fixed pickup index.
template <int32_t Index>
class FixedPickup : public ItemPickup {
 public:
  FixedPickup(float tileX, float tileY);
};
// Each its own class, so that it carries its own name.
class ITEM_SLIDING final : public FixedPickup<19> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_GRAVITY final : public FixedPickup<20> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_HOVER final : public FixedPickup<24> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_NEEDLE final : public FixedPickup<25> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_KNIFE final : public FixedPickup<26> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_CROSS final : public FixedPickup<27> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_PLASMA final : public FixedPickup<28> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_BREAKER final : public FixedPickup<30> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_RECOVER final : public FixedPickup<31> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_BOMBER final : public FixedPickup<32> {
 public:
  using FixedPickup::FixedPickup;
};
class ITEM_FORCE final : public FixedPickup<33> {
 public:
  using FixedPickup::FixedPickup;
};

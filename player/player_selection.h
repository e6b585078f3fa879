#pragma once
// The weapons and items of the current game record, and what the player
// owns of them.
#include <array>
#include <cstdint>

enum PlayerWeapon : int32_t {
  kWeaponSlash = 0,
  kWeaponKnives = 1,  // LYCORIS STABBER
  kWeaponCross = 2,   // LILIE KREUZ
  kWeaponPlasma = 3,  // HELIANTHUS
  kWeaponZonde = 4,
};

enum PlayerItem : int32_t {
  kItemSealBreaker = 0,
  kItemReconstructor = 1,
  kItemSunBlast = 2,  // SONNENSTRAHL
  kItemForceField = 3,
  kItemStoneWill = 4,
};

constexpr int32_t kSelectionCount = 5;

// The pickups (SAVE_DATA pickupTaken) that own each weapon and item; the
// sword is always owned.
constexpr std::array<int, kSelectionCount> kWeaponPickups{-1, 26, 27, 28, 29};
constexpr std::array<int, kSelectionCount> kItemPickups{30, 31, 32, 33, 25};

// Weapon 0 is always owned; anything outside 0-4 never is.
bool WeaponOwned(int32_t weapon);
bool ItemOwned(int32_t item);

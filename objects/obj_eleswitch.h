#pragma once
// OBJ_ELESWITCH: the power switch of the tower's electric machinery. A slash,
// knives, the cross companion or a plasma burst toggles the saved power
// (powerOn, record byte 72), marks that the switch was used (byte 92) and
// starts the fade of its room's dark zone; a 40-frame cooldown follows.
// Arcs run between three rings of six anchors round it while the power is
// on; with the power off it only crackles. Each anchor carries a light that
// shows through the darkness.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class OBJ_ELESWITCH : public OBJ_STATUS {
 public:
  // darkZone names the room's OBJ_DARKZONE; an empty or stale handle means
  // the room has none, and the switch then fades nothing.
  OBJ_ELESWITCH(float tileX, float tileY, ObjRef darkZone);
  ~OBJ_ELESWITCH() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // life is the cooldown; state the switch's copy of powerOn.
  static constexpr int32_t kRows = 3;  // inner, upper, lower
  static constexpr int32_t kPerRow = 6;

  ObjRef darkZone;
  std::array<std::array<uint32_t, kPerRow>, kRows> ringSprites{};
  std::array<std::array<uint32_t, kPerRow>, kRows> ringLights{};
  // Serials of the lights as started, so that a light that ended with its
  // anchor and went to another owner is not freed with the switch.
  std::array<std::array<uint32_t, kPerRow>, kRows> lightSerials{};
};

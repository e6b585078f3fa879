#pragma once
// The backdrop of rooms 704-706: a grid of 11 by 17 grey panels over the
// ring that brighten what lies behind them, their rows sliding sideways,
// alternately one way and the other, each row faster than the one before.
// Made last by each of the three rooms; it does nothing else.
#include <array>
#include <cstdint>

#include "core/map/map_chip.h"
#include "core/world/obj_status.h"

// Cuts the panel from the common picture, bent to the ring's shape.
void DefineReactorPanelSprite();

class CTLSTAGE_REACTERDRIVE : public OBJ_STATUS {
 public:
  static constexpr int32_t kColumns = 11;
  static constexpr int32_t kRows = 17;
  static constexpr int32_t kPanels = kColumns * kRows;

  // Cuts definition 530 anew to the projected shape of a 120 x 320 world
  // rectangle on the loaded ring, then lays out the panels.
  CTLSTAGE_REACTERDRIVE();
  void Update() override;

  // Panel column * 17 + row: its sprite (0 when none was free) and its
  // world point. The sprites belong to their effects, which the room's
  // end frees.
  std::array<uint32_t, kPanels> panelSprites{};
  std::array<PlanePoint, kPanels> panelPoints{};
};

// World pixels a frame that a row of the backdrop slides (toward larger x
// when positive).
float ReactorRowSpeed(int32_t row);

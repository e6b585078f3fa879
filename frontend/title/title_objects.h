#pragma once
// The objects of the title screen. They live in OBJ_TABLE like any object,
// move on the title ring and touch nothing; the title menu draws their
// sprites with the title view.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"

// A cloud streaming from ring height 300 toward the ring centre while it
// turns around it; it lives 261 frames. `counter` is its age.
class TITLEOBJ_CLOUD : public OBJ_STATUS {
 public:
  static constexpr int32_t kLifeFrames = 260;

  // Without a free sprite of the title range the cloud starts dead.
  TITLEOBJ_CLOUD(float x, float y);
  void Update() override;

  float vx = 0;
  float vy = 0;
};

// Cuts a light of the field from the common picture, shaped as a cell of
// the title ring `cellHalfWidth` wide either way.
void DefineTitleLightSprite(float cellHalfWidth);

// A field of 110 lights drifting around the ring, ten rows of eleven, each
// row its own way; shown once an ending 2-5 has been read. Its sprites are
// the fixed range 1100-1209, not owned by it.
class TITLE_REACTERDRIVE : public OBJ_STATUS {
 public:
  static constexpr int32_t kColumns = 11;
  static constexpr int32_t kRows = 10;
  struct Light {
    float x, y;
  };

  TITLE_REACTERDRIVE();
  void Update() override;

  std::array<Light, kColumns * kRows> lights{};  // light j: column j / 10, row j % 10
};

// Cuts a block of the lattice from the title picture.
void DefineTitleTowerBlockSprite();

// A slanted lattice of 150 blocks with a wave of brightness running along
// its rows; shown once all 19 records are achieved. Its sprites are the
// fixed range 2100-2249, not owned by it. `counter` counts its frames.
class TITLE_TOWERBLOCK : public OBJ_STATUS {
 public:
  static constexpr int32_t kColumns = 6;
  static constexpr int32_t kRows = 25;

  TITLE_TOWERBLOCK();
  void Update() override;
};

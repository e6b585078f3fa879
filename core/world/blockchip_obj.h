#pragma once
// Pieces of tile that fall with gravity and bounce on the map; no contacts.
#include <cstdint>

#include "core/world/obj_status.h"

// A grey piece: fades out over its 64 frames, bouncing off walls and floors.
class BLOCKCHIP_OBJ : public OBJ_STATUS {
 public:
  BLOCKCHIP_OBJ(float worldX, float worldY);
  void Update() override;

  float speedX = 0;
  float speedY = 0;

 protected:
  BLOCKCHIP_OBJ(float worldX, float worldY, int32_t def);
};

// A coloured piece (ARGB). Born inside the tiles it falls through them until
// it is free; its first landing starts a 32-frame fade. At most 132 frames.
class BLOCKCHIP2_OBJ : public BLOCKCHIP_OBJ {
 public:
  BLOCKCHIP2_OBJ(float worldX, float worldY, uint32_t argb);
  void Update() override;
};

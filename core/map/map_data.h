#pragma once
// The current room: a band of 40-pixel tiles wrapped around a ring.
//
// World x runs along the ring and wraps at `circumference`; world y runs
// outward, row 0 at the inner edge. The band is drawn in a log-polar
// projection: x becomes an angle, y a radius that grows by
// s = 1 + 2pi / columns per row, so every tile is a wedge whose arc equals its
// depth. `columns` and `rows` are always 1..128 once a room has loaded; before
// that (columns 0) every query meets nothing.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/map/map_chip.h"
#include "platform/gfx.h"

constexpr float kRingTwoPi = 6.2831855f;  // single-precision 2pi, used for every ring angle
constexpr int32_t kTileSize = 40;
constexpr int32_t kMapMaxColumns = 128;
constexpr int32_t kMapMaxRows = 128;
constexpr int32_t kMapChipCapacity = 4000;  // per layer
constexpr int32_t kMapBodyLimit = 81920;
// The map vertex buffer: four SpriteVertex (24 bytes) per chip of a layer.
constexpr size_t kMapVertexBufferBytes = size_t{kMapChipCapacity} * 4 * 24;
constexpr int32_t kAdditiveChipSet = 10;  // its front layer is drawn additively

// A world point projected onto the ring plane.
struct RingPoint {
  float angle = 0;  // radians
  float screenX = 0;
  float screenY = 0;
  float scale = 0;  // size factor at that y
};

// An axis-aligned box in world pixels (an object's x, y, half width, half height).
struct MapBox {
  float x = 0;
  float y = 0;
  float halfWidth = 0;
  float halfHeight = 0;
};

// Result of the tile queries. When `chip` is null the push-outs are not written.
struct MapHit {
  MAP_CHIP* chip = nullptr;
  float pushOutX = 0;
  float pushOutY = 0;
};

struct MAP_DATA {
  std::array<uint8_t, kMapBodyLimit> body{};  // the unscrambled map file body
  int32_t bodyLength = 0;
  // Refilled for each layer in every drawn frame; 0 while there is none.
  platform::gfx::VertexBuffer vertexBuffer = 0;
  std::array<MAP_CHIP, kMapChipCapacity> backChips{};   // drawn behind sprites; inert
  std::array<MAP_CHIP, kMapChipCapacity> frontChips{};  // collide and behave
  // Per cell (column * 128 + row): index in frontChips of the chip there whose
  // flags were non-zero at load; -1 for none. Never updated after loading.
  std::array<int32_t, kMapMaxColumns * kMapMaxRows> grid;
  int32_t chipTexture = 4;  // texture slot of Graphics the chips are drawn from
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t circumference = 0;  // columns * 40
  int32_t frontCount = 0;
  int32_t backCount = 0;
  float radius = 0;  // circumference / 2pi: radius of world y = 0
  // Chip set whose pictures are loaded; -1 forces the next LoadRoom to reload.
  int32_t loadedChipSet = 0;

  MAP_DATA() { grid.fill(-1); }

  // Sets columns, rows, circumference and radius (columns and rows 1..128).
  void SetRingSize(int32_t newColumns, int32_t newRows);

  // Projection (ring_projection.cpp).
  RingPoint ProjectToRing(float x, float y) const;
  PlanePoint ScreenToWorld(float px, float py) const;  // x comes back in (-C/2, C/2]
  void ComputeChipWedge(MAP_CHIP& chip) const;
  // Bends the wall and floor definitions that follow the ring to its size.
  void ReprojectSpriteDefs() const;
  // Replaces a definition's four corners (quad order) by the ring projections
  // of points given as world offsets from a sprite at world (0, 0), so that
  // the picture follows the ring's curvature wherever it is drawn at the
  // ring scale. Pictures cut at run time bend themselves with this.
  void BendSpriteDef(int32_t def, const std::array<PlanePoint, 4>& offsets) const;

  // Drawing (map_draw.cpp). The buffer is made with the device and made again
  // after a device reset; releasing it is the caller's part before the reset.
  bool CreateVertexBuffer();
  void ReleaseVertexBuffer();
  // The back layer, before the world's sprites; nothing at all when empty.
  void DrawBackChips();
  // The front layer, after them; additive with chip set 10.
  void DrawFrontChips();

  // Loading (room_loading.cpp). False when "data/map/<id>.maq" is missing or
  // malformed, or when the chip picture cannot be loaded.
  bool ReadMapFile(int32_t roomId);
  bool LoadRoom(int32_t roomId);
  // Builds both layers and the grid from the map in `body`; LoadRoom after the read.
  bool LoadRoomFromBody();
  bool LoadChipTexture(int32_t chipSet);
  bool LoadBackgroundTexture(int32_t n);

  // Tile collision (tile_collision.cpp): the first front chip meeting mask.
  MapHit& CollideBoxWithMap(MapHit& hit, const MapBox& box, uint32_t mask);
  MapHit& QueryMapAtPoint(MapHit& hit, float x, float y, uint32_t mask);

  // Runs every front chip's behaviour in index order; once a frame, not while the world is frozen.
  void UpdateChips();

  // Ring distance with this map's circumference.
  float WrapDeltaX(float a, float b) const;
};

// The one map of the running game.
extern MAP_DATA gameMap;

// Signed distance from a to b along the current room's ring, folded into
// [-circumference/2, +circumference/2].
float WrapDeltaX(float a, float b);
// The same for a ring of the given circumference. A distance that cannot be
// folded (not finite, or a ring of no size) is 0.
float WrapRingDelta(float a, float b, int32_t circumference);

// Growth factor of the ring per row: 1 + 2pi / columns, the quotient in single precision.
double RingGrowth(int32_t columns);

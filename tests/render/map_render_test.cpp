// A small ring room drawn through the real GL device: both chip layers under
// a view transform that turns and shrinks the ring about its centre.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/map_data.h"
#include "core/resources/base_textures.h"
#include "engine/graphics.h"
#include "engine/sprite_draw_device.h"
#include "tests/render/render_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/slot_size_device.h"

namespace {

using maptest::CellAt;
using nobra::Graphics;

// The chip picture: 10 x 10 cells of 40 pixels, cell n a colour of its own
// with a dark rim and a white mark in its top-left corner, so that the
// orientation of every wedge shows.
std::vector<uint8_t> chipPicture() {
  std::vector<uint8_t> rgba(400 * 400 * 4);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      const int cell = (y / 40) * 10 + x / 40, cx = x % 40, cy = y % 40;
      uint8_t r = static_cast<uint8_t>(60 + 19 * (cell % 10)), g = static_cast<uint8_t>(60 + 19 * (cell / 10)),
              b = static_cast<uint8_t>(cell % 3 == 0 ? 220 : 90);
      if (cx < 3 || cy < 3 || cx > 36 || cy > 36) r = g = b = 30;
      if (cx >= 4 && cx < 12 && cy >= 4 && cy < 12) r = g = b = 255;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * 400 + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
  return rgba;
}

using MapRender = test::Render;

TEST_F(MapRender, SmallRingRoom) {
  // Texture sizes from the graphics record, so that the game's own chip
  // definitions can be cut; nothing else is drawn through it.
  test::SlotSizeDevice sizes([](int32_t slot) {
    const nobra::TextureSlot& s = Graphics.textureSlots[static_cast<size_t>(slot)];
    return std::pair{s.width, s.height};
  });
  nobra::SetSpriteDrawDevice(&sizes);
  test::loadSlot(Graphics.textureSlots[4], 400, 400, chipPicture());
  ASSERT_TRUE(DefineChipSprites());
  nobra::SetSpriteDrawDevice(nullptr);

  // 12 columns, 3 rows: back chips fill the band; the outer row is a floor,
  // column 0 a wall with a half-faded chip, and a ledge in the inner row.
  MapFileRecord room = maptest::EmptyRoom(12, 3);
  for (int c = 0; c < 12; ++c) {
    for (int r = 0; r < 3; ++r) CellAt(room, c, r).back = static_cast<uint8_t>(91 + c % 4);
    CellAt(room, c, 2) = {CellAt(room, c, 2).back, static_cast<uint8_t>(1 + c), 1, 0};
  }
  CellAt(room, 0, 0).front = 23;
  CellAt(room, 0, 1).front = 34;
  CellAt(room, 0, 0).type = CellAt(room, 0, 1).type = 1;
  CellAt(room, 5, 0) = {92, 45, 1, 0};
  CellAt(room, 6, 0) = {92, 46, 1, 0};
  auto map = std::make_unique<MAP_DATA>();
  {
    maptest::RecordedHooks noPictures;
    ASSERT_TRUE(maptest::LoadRecord(*map, room));
  }
  maptest::FrontChipAt(*map, 0, 1)->color = {1, 1, 1, 0.5f};
  ASSERT_TRUE(map->CreateVertexBuffer());

  // The ring centre on the screen centre, the ring shrunk and turned a little.
  const nobra::Matrix view =
      nobra::multiply(nobra::multiply(nobra::rotationZMatrix(0.3f), nobra::scalingMatrix(0.8f, 0.8f, 1)),
                      nobra::translationMatrix(320, 240, 0));
  nobra::SetDeviceTransform(platform::gfx::TransformKind::View, view);
  nobra::ClearScreen(0xFF102030);
  map->DrawBackChips();
  map->DrawFrontChips();
  test::expectPicture("ring_map");
  map->ReleaseVertexBuffer();
}

}  // namespace

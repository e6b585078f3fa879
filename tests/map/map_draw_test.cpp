// The two chip layers through the headless device: what each draw carries.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/map_data.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"
#include "platform/image.h"
#include "tests/support/headless_graphics.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"

namespace {

namespace gfx = platform::gfx;
using maptest::CellAt;
using maptest::EmptyRoom;

constexpr float kPicture = 400;  // the chip picture: 10 x 10 cells of 40 pixels

// Chip definition `def` cut from cell (cx, cy) of the chip picture.
void defineChip(int32_t def, int cx, int cy) {
  // The table is global, so ResetSpriteDefs has to run before this and not after it, or the
  // definition is lost.
  nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
  d.texture = 4;
  d.vertexCount = 4;
  // Corners go left to right, then top to bottom: j % 2 picks the right side, j / 2 the lower one.
  // Cell (2, 1) gives u from 80 / 400 = 0.2 to 0.3 and v from 0.1 to 0.2.
  for (int j = 0; j < 4; ++j) {
    d.vertices[j].u = static_cast<float>(cx * 40 + 40 * (j % 2)) / kPicture;
    d.vertices[j].v = static_cast<float>(cy * 40 + 40 * (j / 2)) / kPicture;
  }
}

// Sets up a 3 x 2 room, a texture in slot 4 and a vertex buffer, so that a test can call the draw
// methods at once and read the recorded calls. The record keeps growing until clearRecord, which
// has to come before a second draw is measured.
class MapDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(graphics_.ok());
    // The size of this white picture does not matter: the definitions carry their own texture
    // coordinates, and no test here looks at pixels.
    const std::vector<uint8_t> rgba(4 * 4 * 4, 0xFF);
    const std::vector<uint8_t> png = platform::image::encodePng(4, 4, rgba);
    ASSERT_EQ(
        nobra::LoadTextureMemory(nobra::Graphics.textureSlots[4], png.data(), static_cast<uint32_t>(png.size()), 0, 1),
        0);
    ASSERT_TRUE(map->CreateVertexBuffer());
    nobra::ResetSpriteDefs();
    defineChip(7, 2, 1);
    defineChip(8, 9, 9);

    // Row 0: a solid chip, an invisible one, a drawn chip that never collides.
    // Row 1: two back chips.
    MapFileRecord room = EmptyRoom(3, 2);
    CellAt(room, 0, 0) = {0, 7, 1, 0};
    CellAt(room, 1, 0) = {0, 0, 1, 0};
    CellAt(room, 2, 0) = {0, 8, 0, 0};
    CellAt(room, 0, 1) = {8, 0, 0, 0};
    CellAt(room, 2, 1) = {7, 0, 0, 0};
    ASSERT_TRUE(maptest::LoadRecord(*map, room));
    gfx::headless::clearRecord();
  }
  // Runs before the members are destroyed, so the buffer goes while the graphics device is still
  // up. EmptyLayers has released it by then, so a second release has to be harmless.
  void TearDown() override { map->ReleaseVertexBuffer(); }

  static const std::vector<gfx::headless::DrawCall>& draws() { return gfx::headless::drawCalls(); }

  test::HeadlessPlatform platform_;
  test::HeadlessGraphics graphics_;
  maptest::RecordedHooks hooks;
  std::unique_ptr<MAP_DATA> map = std::make_unique<MAP_DATA>();
};

TEST_F(MapDraw, EachChipWithAPictureIsOneStripOfItsWedge) {
  map->DrawFrontChips();
  ASSERT_EQ(draws().size(), 2u) << "the invisible chip is not drawn";
  const MAP_CHIP& chip = map->frontChips[0];
  const gfx::headless::DrawCall& first = draws()[0];
  EXPECT_EQ(first.type, gfx::Primitive::TriangleStrip);
  EXPECT_EQ(first.format, gfx::VertexFormat::XyzDiffuseTex1);
  EXPECT_EQ(first.primitiveCount, 2u);
  EXPECT_EQ(first.texture, nobra::Graphics.textureSlots[4].texture);
  ASSERT_EQ(first.vertices.size(), 4u);
  const float u[4] = {0.2f, 0.3f, 0.2f, 0.3f};
  const float v[4] = {0.1f, 0.1f, 0.2f, 0.2f};
  for (size_t j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(first.vertices[j].x, chip.corners[j].x);
    EXPECT_EQ(first.vertices[j].y, chip.corners[j].y);
    EXPECT_EQ(first.vertices[j].z, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[j].u, u[j]);
    EXPECT_FLOAT_EQ(first.vertices[j].v, v[j]);
    EXPECT_EQ(first.vertices[j].color, 0xFFFFFFFFu);
  }
  // The invisible chip keeps index 1 in frontChips and is skipped at drawing, so the second draw
  // belongs to index 2.
  EXPECT_EQ(draws()[1].vertices[0].x, map->frontChips[2].corners[0].x);

  gfx::headless::clearRecord();
  map->DrawBackChips();
  ASSERT_EQ(draws().size(), 2u);
  // 0xA0 is 160, a brightness of 160 / 255 = 0.627. Vertex 3 is the lower right corner, and
  // definition 8 is cut from the last cell of the picture, so its u ends at 400 / 400 = 1.
  EXPECT_EQ(draws()[0].vertices[3].color, 0xFFA0A0A0u) << "back chips are shaded";
  EXPECT_FLOAT_EQ(draws()[0].vertices[3].u, 1.0f);
  EXPECT_EQ(draws()[1].vertices[0].x, map->backChips[1].corners[0].x);
}

TEST_F(MapDraw, ColoursArePackedAsSprites) {
  struct Case {
    std::array<float, 4> rgba;
    uint32_t argb;
  };
  // 0.5 * 255 = 127.5 rounds to 0x80, and 0.25 * 255 = 63.75 to 0x40. The input runs red, green,
  // blue, alpha, while the packed word has alpha in its top byte.
  const Case cases[] = {
      {{1, 1, 1, 1}, 0xFFFFFFFF},
      {{1, 1, 1, 0.5f}, 0x80FFFFFF},
      {{1.5f, -0.2f, 0.25f, 0}, 0x00FF0040},  // beyond the ends clamp; the rest rounds
      {{0.627451f, 0.627451f, 0.627451f, 1}, 0xFFA0A0A0},
      {{0, 0, 0, 0}, 0x00000000},
  };
  for (const Case& c : cases) {
    map->frontChips[0].color = c.rgba;
    gfx::headless::clearRecord();
    map->DrawFrontChips();
    ASSERT_FALSE(draws().empty());
    EXPECT_EQ(draws()[0].vertices[0].color, c.argb) << std::hex << c.argb;
  }
}

TEST_F(MapDraw, ChipSet10DrawsTheFrontLayerAdditively) {
  for (int32_t chipSet : {1, 10}) {
    SCOPED_TRACE(chipSet);
    // Set by hand, which changes how the layers are drawn but keeps the room and its pictures.
    map->loadedChipSet = chipSet;
    gfx::headless::clearRecord();
    map->DrawBackChips();
    map->DrawFrontChips();
    ASSERT_EQ(draws().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      // The back layer is drawn first, so draws 0 and 1 are its two chips and 2 and 3 are the
      // front layer's.
      const bool front = i >= 2;
      EXPECT_TRUE(draws()[i].blend);
      EXPECT_EQ(draws()[i].srcBlend, gfx::kBlendSrcAlpha);
      EXPECT_EQ(draws()[i].destBlend, front && chipSet == 10 ? gfx::kBlendOne : gfx::kBlendInvSrcAlpha) << i;
      EXPECT_EQ(draws()[i].blendOp, gfx::kBlendOpAdd);
    }
    // The additive blend must not carry over into what is drawn next, so after set 10 the cache
    // has to hold the ordinary pair again.
    const nobra::BlendCache& cache = nobra::Graphics.blendCache;
    EXPECT_EQ(cache.cachedSrcBlend, gfx::kBlendSrcAlpha);
    EXPECT_EQ(cache.cachedDstBlend, gfx::kBlendInvSrcAlpha) << "ordinary blending is left behind";
  }
}

TEST_F(MapDraw, EmptyLayers) {
  auto* vertices = static_cast<nobra::SpriteVertex*>(gfx::lockVertexBuffer(map->vertexBuffer));
  ASSERT_NE(vertices, nullptr);
  // A marker in the buffer: if the empty back layer wrote a first vertex, it would be gone.
  vertices[0].x = 12345;
  map->backCount = 0;
  map->DrawBackChips();
  EXPECT_TRUE(draws().empty());
  EXPECT_TRUE(gfx::headless::stateCalls().empty()) << "an empty back layer touches nothing";
  EXPECT_EQ(vertices[0].x, 12345);

  map->frontCount = 0;
  map->loadedChipSet = 10;
  map->DrawFrontChips();
  EXPECT_TRUE(draws().empty());
  EXPECT_FALSE(gfx::headless::stateCalls().empty()) << "an empty front layer still sets its states";

  // Without a vertex buffer (no device yet) nothing is drawn either.
  map->ReleaseVertexBuffer();
  // The loaded chips are still in frontChips, so with the count restored the missing buffer is the
  // one reason left for no draw.
  map->frontCount = 3;
  map->DrawFrontChips();
  EXPECT_TRUE(draws().empty());
}

}  // namespace

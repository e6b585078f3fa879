// The device's merging of draws and its picture decoding, headless.
#include "platform/gfx.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"
#include "platform/window.h"
#include "tests/support/headless_platform.h"

namespace {

namespace gfx = platform::gfx;

class GfxBatching : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::window::create("Morvetalna", 640, 480, false));
    ASSERT_TRUE(gfx::open());
    ASSERT_TRUE(gfx::createDevice({}));
    const std::vector<uint8_t> rgba(4 * 4 * 4, 0xFF);
    a_ = gfx::createTexture(4, 4, 1, rgba);
    b_ = gfx::createTexture(4, 4, 1, rgba);
    gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
    gfx::headless::clearRecord();
  }
  void TearDown() override {
    gfx::close();
    platform::window::destroy();
    gfx::headless::clearRecord();
  }
  void quad(float x) {
    gfx::VertexTex v[4] = {
        {x, 0, 0, ~0u, 0, 0}, {x + 1, 0, 0, ~0u, 1, 0}, {x, 1, 0, ~0u, 0, 1}, {x + 1, 1, 0, ~0u, 1, 1}};
    gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
  }
  test::HeadlessPlatform platform_;
  gfx::Texture a_ = 0, b_ = 0;
};

TEST_F(GfxBatching, UnchangedStateMergesAndChangesSplitInOrder) {
  gfx::setTexture(a_);
  quad(0);
  quad(1);
  gfx::setRenderState(gfx::RenderState::SrcBlend, gfx::kBlendSrcAlpha);
  quad(2);
  gfx::setTexture(b_);
  quad(3);
  gfx::setTexture(a_);
  quad(4);
  float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  gfx::setTransform(gfx::TransformKind::World, world);
  quad(5);
  gfx::setTransform(gfx::TransformKind::World, world);  // same matrix: no split
  quad(6);
  gfx::present();
  // {0,1} {2} {3} {4} {5,6}
  EXPECT_EQ(gfx::headless::batchCount(), 5);
  const auto& draws = gfx::headless::drawCalls();
  ASSERT_EQ(draws.size(), 7u);
  for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i].vertices[0].x, static_cast<float>(i));
  EXPECT_EQ(draws[3].texture, b_);
}

TEST_F(GfxBatching, DroppedDrawsAreNeitherRecordedNorCounted) {
  gfx::setTexture(a_);
  quad(0);
  gfx::setDrawsDropped(true);
  quad(1);
  gfx::setTexture(b_);  // state still takes effect
  quad(2);
  gfx::setDrawsDropped(false);
  quad(3);
  gfx::present();
  ASSERT_EQ(gfx::headless::drawCalls().size(), 2u);
  EXPECT_EQ(gfx::headless::drawCalls()[1].vertices[0].x, 3.0f);
  EXPECT_EQ(gfx::headless::drawCalls()[1].texture, b_);
  EXPECT_EQ(gfx::lastFrameDraws(), 2);
}

// Merges hold a fixed number of vertices; one draw larger than that still
// goes through whole, after what was merged before it.
TEST_F(GfxBatching, ADrawLargerThanTheMergeIsDrawnWhole) {
  std::vector<gfx::VertexTex> strip(70002);
  for (size_t i = 0; i < strip.size(); ++i)
    strip[i] = {static_cast<float>(i % 2), static_cast<float>(i / 2), 0, ~0u, 0, 0};
  quad(0);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 70000, strip.data(), sizeof strip[0]);
  quad(1);
  gfx::present();
  EXPECT_EQ(gfx::headless::batchCount(), 3);
  EXPECT_EQ(gfx::headless::drawCalls().at(1).vertices.size(), 70002u);
}

TEST_F(GfxBatching, VertexBufferDrawsReadTheirRangeOnly) {
  gfx::VertexBuffer vb = gfx::createVertexBuffer(2 * 4 * sizeof(gfx::VertexTex));
  auto* v = static_cast<gfx::VertexTex*>(gfx::lockVertexBuffer(vb));
  for (int i = 0; i < 8; ++i) v[i] = {static_cast<float>(i), 0, 0, ~0u, 0, 0};
  gfx::unlockVertexBuffer(vb);
  gfx::setStreamSource(vb, sizeof(gfx::VertexTex));
  gfx::drawPrimitive(gfx::Primitive::TriangleStrip, 4, 2);
  gfx::drawPrimitive(gfx::Primitive::TriangleStrip, 6, 2);  // would run past the end
  ASSERT_EQ(gfx::headless::drawCalls().size(), 1u);
  EXPECT_EQ(gfx::headless::drawCalls()[0].vertices[0].x, 4.0f);
  EXPECT_EQ(gfx::headless::drawCalls()[0].vertices[3].x, 7.0f);
}

TEST_F(GfxBatching, IndexedDrawsKeepIndicesInRange) {
  gfx::VertexColor v[5] = {{9, 0, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}};
  const uint16_t indices[6] = {1, 2, 3, 2, 3, 4};
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuse);
  gfx::setTexture(a_);
  gfx::drawIndexedPrimitiveUP(gfx::Primitive::TriangleList, 1, 4, 2, indices, v, sizeof v[0]);
  const auto& draw = gfx::headless::drawCalls().at(0);
  EXPECT_EQ(draw.texture, 0u);  // untextured layout draws the vertex colour alone
  ASSERT_EQ(draw.vertices.size(), 6u);
  EXPECT_EQ(draw.vertices[0].x, 0.0f);
  EXPECT_EQ(draw.vertices[5].x, 3.0f);
}

TEST_F(GfxBatching, AlphaTextureUpdatesStayInsideIt) {
  const std::vector<uint8_t> alpha(8 * 8, 0);
  const gfx::Texture t = gfx::createAlphaTexture(8, 8, alpha);
  ASSERT_NE(t, 0u);
  EXPECT_EQ(gfx::createAlphaTexture(8, 8, {alpha.data(), 63}), 0u);
  const uint8_t pixels[8 * 8] = {};
  const struct {
    gfx::Texture texture;
    int x, y, width, height, pitch;
    bool ok;
  } cases[] = {
      {t, 0, 0, 8, 8, 8, true},   {t, 6, 5, 2, 3, 8, true},  {t, 7, 0, 2, 1, 8, false}, {t, 0, 6, 1, 3, 8, false},
      {t, -1, 0, 1, 1, 8, false}, {t, 0, 0, 0, 1, 8, false}, {t, 0, 0, 4, 1, 3, false}, {a_, 0, 0, 1, 1, 8, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gfx::updateAlphaTexture(c.texture, c.x, c.y, c.width, c.height, pixels, c.pitch), c.ok)
        << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
  const auto& uploads = gfx::headless::alphaUploads();
  ASSERT_EQ(uploads.size(), 3u);  // the creation and the two good updates
  EXPECT_EQ(uploads[2].x, 6);
  EXPECT_EQ(uploads[2].height, 3);
}

// An update flushes the merge that may sample the old pixels first.
TEST_F(GfxBatching, AlphaTextureUpdateEndsTheMergeBeforeIt) {
  const std::vector<uint8_t> alpha(8 * 8, 0);
  const gfx::Texture t = gfx::createAlphaTexture(8, 8, alpha);
  gfx::setTexture(t);
  quad(0);
  quad(1);
  EXPECT_EQ(gfx::headless::batchCount(), 0);
  ASSERT_TRUE(gfx::updateAlphaTexture(t, 0, 0, 1, 1, alpha.data(), 8));
  EXPECT_EQ(gfx::headless::batchCount(), 1);
}

TEST(Image, ColorKeyClearsMatchingPixelsOnly) {
  platform::image::Image image{2, 1, {0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFE, 0xFF}};
  platform::image::applyColorKey(image, 0xFFFF00FF);
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0x00, 0xFE, 0xFF}));
  platform::image::applyColorKey(image, 0);
  EXPECT_EQ(image.rgba[4], 0xFF);
}

TEST(Image, RoundTripAndRefusals) {
  const std::vector<uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<uint8_t> png = platform::image::encodePng(3, 1, rgba);
  platform::image::Image out;
  ASSERT_TRUE(platform::image::decode(png, out));
  EXPECT_EQ(out.width, 3);
  EXPECT_EQ(out.rgba, rgba);
  EXPECT_TRUE(platform::image::encodePng(3, 2, rgba).empty());  // too few pixels
  EXPECT_FALSE(platform::image::decode({}, out));
}

// A chunk may not claim more than the file holds: the decoder would grow its
// buffer to the claim (gigabytes) before finding the bytes missing. Bytes
// after IEND are no chunk and change nothing.
TEST(Image, ChunkLongerThanTheFileIsRefusedBeforeDecoding) {
  const std::vector<uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> png = platform::image::encodePng(2, 1, rgba);
  const size_t idat = 8 + 12 + 13;  // signature, IHDR
  ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  platform::image::Image out;

  std::vector<uint8_t> padded = png;
  padded.insert(padded.end(), {0x72, 0, 0, 0x15, 'I', 'D', 'A', 'T'});
  ASSERT_TRUE(platform::image::decode(padded, out));
  EXPECT_EQ(out.rgba, rgba);

  for (uint32_t claim : {0x72000015u, static_cast<uint32_t>(png.size())}) {
    std::vector<uint8_t> forged = png;
    for (int i = 0; i < 4; ++i) forged[idat + i] = static_cast<uint8_t>(claim >> (24 - 8 * i));
    int width = 0, height = 0;
    EXPECT_FALSE(platform::image::readInfo(forged, width, height)) << claim;
    EXPECT_FALSE(platform::image::decode(forged, out)) << claim;
  }

  // The same claim in a file cut right after the chunk's type.
  std::vector<uint8_t> cut(png.begin(), png.begin() + idat + 9);
  cut[idat] = 0x60;
  int cutWidth = 0, cutHeight = 0;
  EXPECT_FALSE(platform::image::readInfo(cut, cutWidth, cutHeight));

  // An empty IDAT before the data: the decoder would copy into a buffer it
  // has not made yet. One after the data is harmless.
  const uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  std::vector<uint8_t> leading = png;
  leading.insert(leading.begin() + idat, std::begin(empty), std::end(empty));
  EXPECT_FALSE(platform::image::decode(leading, out));
  std::vector<uint8_t> trailing = png;
  trailing.insert(trailing.end() - 12, std::begin(empty), std::end(empty));
  EXPECT_TRUE(platform::image::decode(trailing, out));

  // A header promising 8192 x 8192 over a few bytes of data: no deflate
  // stream unpacks that far, so nothing is allocated for it.
  std::vector<uint8_t> promise = png;
  promise[16 + 2] = 0x20;  // width 0x2000
  promise[20 + 2] = 0x20;  // height 0x2000
  promise[16 + 3] = promise[20 + 3] = 0;
  int width = 0, height = 0;
  EXPECT_FALSE(platform::image::readInfo(promise, width, height));
}

}  // namespace

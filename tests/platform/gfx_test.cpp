// The device's merging of draws and its picture decoding, headless.
#include "platform/gfx.h"

#include <gtest/gtest.h>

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

}  // namespace

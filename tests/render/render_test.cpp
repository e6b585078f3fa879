// Device-level pictures: blend factors, alpha test and wrap, render targets,
// the logical screen in a larger window.
#include "tests/render/render_fixture.h"

#include "platform/gfx.h"
#include "platform/image.h"

namespace {

using namespace nobra;
namespace gfx = platform::gfx;

// A quad in logical pixels, v = 0 on its top row.
void quad(float x, float y, float w, float h, uint32_t color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
  const SpriteVertex v[4] = {{x, y, 0, color, u0, v0},
                             {x + w, y, 0, color, u1, v0},
                             {x, y + h, 0, color, u0, v1},
                             {x + w, y + h, 0, color, u1, v1}};
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
}

void fillScreenRect(float x0, float y0, float x1, float y1, uint32_t color) {
  const gfx::VertexScreen v[4] = {
      {x0, y0, 0, 1, color}, {x1, y0, 0, 1, color}, {x0, y1, 0, 1, color}, {x1, y1, 0, 1, color}};
  gfx::setVertexFormat(gfx::VertexFormat::XyzrhwDiffuse);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
}

using test::expectPicture;
using test::loadSlot;
using test::Render;

// Each cell: four flat stripes (black, grey, white, orange) drawn opaque,
// then a half-transparent textured quad (left half alpha 0x80, right half
// opaque) over them with the cell's factors.
TEST_F(Render, BlendFactors) {
  struct Cell {
    uint32_t src, dst, op;
  };
  using namespace platform::gfx;
  const Cell cells[] = {
      {kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd},
      {kBlendSrcAlpha, kBlendOne, kBlendOpAdd},
      {kBlendZero, kBlendSrcColor, kBlendOpAdd},
      {kBlendZero, kBlendInvSrcColor, kBlendOpAdd},
      {kBlendDestColor, kBlendSrcAlpha, kBlendOpAdd},
      {kBlendDestColor, kBlendOne, kBlendOpAdd},
      {kBlendDestColor, kBlendZero, kBlendOpAdd},
      {kBlendInvDestColor, kBlendOne, kBlendOpAdd},
      {kBlendInvDestColor, kBlendInvSrcColor, kBlendOpAdd},
      {kBlendSrcColor, kBlendOne, kBlendOpAdd},
      {kBlendOne, kBlendOne, kBlendOpAdd},
      {kBlendZero, kBlendOne, kBlendOpAdd},
      {kBlendSrcAlpha, kBlendOne, kBlendOpSubtract},
  };
  // Sized once and filled in place: growing it by inserts gives GCC's
  // -Wstringop-overflow a false alarm in an optimised build.
  std::vector<uint8_t> rgba(2 * 2 * 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      uint8_t* pixel = &rgba[static_cast<size_t>(4 * (2 * y + x))];
      pixel[0] = 0x40;  // light blue
      pixel[1] = 0xC0;
      pixel[2] = 0xFF;
      pixel[3] = x == 0 ? 0x80 : 0xFF;
    }
  }
  loadSlot(Graphics.textureSlots[3], 2, 2, rgba);
  SetTextureFilter(gfx::kFilterPoint);
  ClearScreen(0xFF000000);
  const uint32_t stripes[4] = {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFFFF8000};
  for (int i = 0; i < 13; ++i) {
    const float x = static_cast<float>(i % 4) * 160, y = static_cast<float>(i / 4) * 120;
    SetBlendStates(0, 0, 0);
    BindTextureSlot(nullptr);
    for (int s = 0; s < 4; ++s) quad(x + 8 + s * 36, y + 8, 36, 104, stripes[s]);
    SetBlendStates(cells[i].src, cells[i].dst, cells[i].op);
    BindTextureSlot(&Graphics.textureSlots[3]);
    quad(x + 20, y + 30, 120, 60, 0xFFFFFFFF);
  }
  expectPicture("blend_factors");
}

// Left: a texture with transparent texels drawn without blending; the alpha
// test keeps the stripes behind visible through them. Right: a 2x2 checker
// on a quad with UVs 0..4 repeats 4 x 4 times (point filter), and the same
// with linear filtering below it.
TEST_F(Render, AlphaTestAndWrap) {
  ClearScreenDefault();
  SetBlendStates(0, 0, 0);
  BindTextureSlot(nullptr);
  for (int s = 0; s < 8; ++s) quad(20 + s * 35, 40, 17, 400, 0xFFFFFF00);

  std::vector<uint8_t> holes;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool hole = (x / 2 + y / 2) % 2 == 0;
      holes.insert(holes.end(), {0xC0, 0x20, 0x20, static_cast<uint8_t>(hole ? 0 : 0xFF)});
    }
  }
  loadSlot(Graphics.textureSlots[3], 8, 8, holes);
  SetTextureFilter(gfx::kFilterPoint);
  BindTextureSlot(&Graphics.textureSlots[3]);
  quad(20, 80, 280, 280, 0xFFFFFFFF);

  const std::vector<uint8_t> checker = {0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x40, 0xC0, 0xFF,
                                        0x20, 0x40, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  loadSlot(Graphics.textureSlots[4], 2, 2, checker);
  BindTextureSlot(&Graphics.textureSlots[4]);
  quad(340, 20, 200, 200, 0xFFFFFFFF, 0, 0, 4, 4);
  SetTextureFilter(gfx::kFilterLinear);
  quad(340, 240, 200, 200, 0xFFFFFFFF, 0, 0, 4, 4);
  expectPicture("alpha_test_and_wrap");
}

// A picture drawn into render target 1 (red top-left, blue bottom-right,
// a green bar along the top) comes back upright when a quad shows it.
TEST_F(Render, RenderTargetDrawnBack) {
  ASSERT_EQ(SetRenderTarget(1), 0);
  ASSERT_EQ(SetViewportDepth(0.0f, 1.0f), 0);
  ClearScreen(0xFF303030);
  SetBlendStates(0, 0, 0);
  BindTextureSlot(nullptr);
  quad(0, 0, 320, 240, 0xFFFF0000);
  quad(320, 240, 320, 240, 0xFF0000FF);
  quad(0, 0, 640, 40, 0xFF00FF00);
  fillScreenRect(600, 440, 640, 480, 0xFFFFFFFF);  // pre-transformed, bottom-right corner

  ASSERT_EQ(SetRenderTarget(0), 0);
  ASSERT_EQ(SetViewportDepth(0.0f, 1.0f), 0);
  ClearScreen(0xFF000000);
  SetBlendPreset(0);
  BindTextureSlot(&Graphics.textureSlots[1]);
  quad(0, 0, 320, 240, 0xFFFFFFFF, 0, 0, 640.0f / 1024, 480.0f / 1024);
  quad(320, 240, 320, 240, 0x80FFFFFF, 0, 0, 640.0f / 1024, 480.0f / 1024);
  expectPicture("render_target");
}

// A picture made with a chain of levels, drawn at a quarter of its size:
// without mip filtering the point filter picks black or white texels of the
// one-pixel checker; with it the quad shows the grey of the lower level,
// which the device must have built by then.
TEST_F(Render, LowerLevelsAreThereForTheFirstDrawThatFiltersBetweenThem) {
  std::vector<uint8_t> checker;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t c = (x + y) % 2 == 0 ? 0xFF : 0x00;
      checker.insert(checker.end(), {c, c, c, 0xFF});
    }
  }
  const std::vector<uint8_t> png = platform::image::encodePng(64, 64, checker);
  ASSERT_EQ(LoadTextureMemory(Graphics.textureSlots[3], png.data(), static_cast<uint32_t>(png.size()), 0, 0), 0);
  ClearScreen(0xFF000000);
  SetBlendStates(0, 0, 0);
  BindTextureSlot(&Graphics.textureSlots[3]);
  gfx::setSamplerState(gfx::SamplerState::MagFilter, gfx::kFilterPoint);
  gfx::setSamplerState(gfx::SamplerState::MinFilter, gfx::kFilterPoint);
  quad(0, 0, 16, 16, 0xFFFFFFFF);
  gfx::setSamplerState(gfx::SamplerState::MipFilter, gfx::kFilterPoint);
  quad(100, 0, 16, 16, 0xFFFFFFFF);

  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(gfx::readPixels(gfx::kBackBuffer, rgba, width, height));
  int unfilteredGrey = 0, filteredNotGrey = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int unfiltered = rgba[(static_cast<size_t>(y) * width + x) * 4];
      const int filtered = rgba[(static_cast<size_t>(y) * width + 100 + x) * 4];
      unfilteredGrey += unfiltered != 0 && unfiltered != 255;
      filteredNotGrey += filtered < 120 || filtered > 135;
    }
  }
  EXPECT_EQ(unfilteredGrey, 0);
  EXPECT_EQ(filteredNotGrey, 0);
}

// A quad squeezed to a point between two quads of one texture draws nothing,
// so it does not split their merge, whatever texture it has.
TEST_F(Render, AQuadAtOnePointDoesNotSplitAMerge) {
  const std::vector<uint8_t> white(4 * 4 * 4, 0xFF);
  loadSlot(Graphics.textureSlots[3], 4, 4, white);
  loadSlot(Graphics.textureSlots[4], 4, 4, white);
  ClearScreen(0xFF000000);
  SetBlendPreset(0);
  gfx::present();
  BindTextureSlot(&Graphics.textureSlots[3]);
  quad(10, 10, 20, 20, 0xFFFFFFFF);
  BindTextureSlot(&Graphics.textureSlots[4]);
  quad(50, 50, 0, 0, 0xFFFFFFFF);
  BindTextureSlot(&Graphics.textureSlots[3]);
  quad(40, 10, 20, 20, 0xFFFFFFFF);
  gfx::present();
  EXPECT_EQ(gfx::lastFrameDraws(), 1);
}

// A quad whose every corner has alpha 0 is left out only under a blend
// that keeps every pixel for it: it then makes no draw. Under any other
// blend it is drawn, and each of those changes the grey it lies on (the
// alpha test, which would drop its fragments whatever the blend, is off).
TEST_F(Render, AQuadOfAlphaZeroIsLeftOutOnlyWhereItChangesNoPixel) {
  gfx::setRenderState(gfx::RenderState::AlphaTestEnable, 0);
  struct Cell {
    uint32_t src, dst, op;
    bool keepsPixels;
  };
  using namespace platform::gfx;
  const Cell cells[] = {
      {kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd, true},
      {kBlendSrcAlpha, kBlendOne, kBlendOpAdd, true},
      {kBlendSrcAlpha, kBlendOne, kBlendOpRevSubtract, true},
      {kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpRevSubtract, true},
      {kBlendSrcAlpha, kBlendOne, kBlendOpSubtract, false},
      {kBlendSrcAlpha, kBlendZero, kBlendOpAdd, false},
      {kBlendOne, kBlendOne, kBlendOpAdd, false},
      {kBlendInvSrcAlpha, kBlendOne, kBlendOpAdd, false},
      {kBlendZero, kBlendSrcColor, kBlendOpAdd, false},
      {kBlendSrcAlpha, kBlendOne, kBlendOpMax, false},
      {0, 0, 0, false},  // no blending
  };
  const std::vector<uint8_t> white(4 * 4 * 4, 0xFF);
  loadSlot(Graphics.textureSlots[3], 4, 4, white);
  for (const Cell& c : cells) {
    SCOPED_TRACE(testing::Message() << c.src << "/" << c.dst << " op " << c.op);
    SetBlendStates(0, 0, 0);
    BindTextureSlot(nullptr);
    ClearScreen(0xFF808080);
    gfx::present();
    SetBlendStates(c.src, c.dst, c.op);
    BindTextureSlot(&Graphics.textureSlots[3]);
    quad(10, 10, 20, 20, 0x00F02010);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(gfx::readPixels(gfx::kBackBuffer, rgba, width, height));
    const uint8_t* p = &rgba[(static_cast<size_t>(20) * width + 20) * 4];
    const bool grey = p[0] == 0x80 && p[1] == 0x80 && p[2] == 0x80;
    gfx::present();
    EXPECT_EQ(gfx::lastFrameDraws(), c.keepsPixels ? 0 : 1);
    EXPECT_EQ(grey, c.keepsPixels);
  }
}

// In a larger window the logical screen covers all of it: a full-screen
// rectangle in screen pixels and a sprite at the bottom-right corner.
class RenderLargeWindow : public Render {
 protected:
  void SetUp() override { open(800, 600); }
};

TEST_F(RenderLargeWindow, LogicalScreenFillsTheWindow) {
  ClearScreen(0xFF000000);
  SetBlendStates(0, 0, 0);
  BindTextureSlot(nullptr);
  fillScreenRect(0, 0, 640, 480, 0xFF2040C0);
  quad(620, 460, 20, 20, 0xFFFFFFFF);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(gfx::readPixels(gfx::kBackBuffer, rgba, width, height));
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  };
  EXPECT_EQ(pixel(0, 0), 0x2040C0u);
  EXPECT_EQ(pixel(0, 10), 0x2040C0u);
  EXPECT_EQ(pixel(10, 0), 0x2040C0u);
  EXPECT_EQ(pixel(770, 10), 0x2040C0u);
  EXPECT_EQ(pixel(10, 570), 0x2040C0u);
  EXPECT_EQ(pixel(799, 599), 0xFFFFFFu);
  EXPECT_EQ(pixel(776, 576), 0xFFFFFFu);  // the sprite is 25 window pixels wide
  EXPECT_EQ(pixel(773, 573), 0x2040C0u);
}

}  // namespace

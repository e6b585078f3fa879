// A quad drawn under the alpha test is drawn only where its texels can pass
// the test (gfx::setCutToLiveTexels): the picture must be the one the whole
// quads give, to the byte, on the back buffer and in a render target.
#include <cmath>

#include "platform/gfx.h"
#include "tests/render/render_fixture.h"

namespace {

using namespace nobra;
namespace gfx = platform::gfx;

constexpr int kSheet = 64;

// Two soft glows side by side on one sheet: the left one fades out well
// inside its half; the right one is brightest along the seam, so that the
// left half's quads read its texels there through the filter.
std::vector<uint8_t> GlowSheet() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSheet; ++y)
    for (int x = 0; x < 2 * kSheet; ++x) {
      double a;
      if (x < kSheet) {
        const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 32;
        a = d >= 0.6 ? 0 : std::pow(1 - d / 0.6, 2);
      } else {
        a = x == kSheet ? 1.0 : 0.02;
      }
      rgba.insert(rgba.end(), {static_cast<uint8_t>(80 + 2 * y), static_cast<uint8_t>(255 - 3 * y),
                               static_cast<uint8_t>(40 + x), static_cast<uint8_t>(std::lround(255 * a))});
    }
  return rgba;
}

// A quad of the left glow centred on (x, y), `size` logical pixels square
// before the turn, its vertices of the given colour.
void glow(float x, float y, float size, float turn, uint32_t color, float u1 = 0.5f) {
  const float c = std::cos(turn) * size / 2, s = std::sin(turn) * size / 2;
  const SpriteVertex v[4] = {{x - c + s, y - s - c, 0, color, 0, 0},
                             {x + c + s, y + s - c, 0, color, u1, 0},
                             {x - c - s, y - s + c, 0, color, 0, 1},
                             {x + c - s, y + s + c, 0, color, u1, 1}};
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
}

// Large glows added and blended over a ground, some turned, some partly off
// the screen, some so faint that only their middles (or none of them) pass
// the test; then a higher reference and the other comparison.
void DrawGlows() {
  BindTextureSlot(nullptr);
  SetBlendStates(0, 0, 0);
  for (int i = 0; i < 8; ++i) {
    const SpriteVertex v[4] = {{0, i * 60.0f, 0, 0xFF000000u + 0x1F0F07u * static_cast<uint32_t>(i), 0, 0},
                               {640, i * 60.0f, 0, 0xFF204060, 0, 0},
                               {0, i * 60.0f + 60, 0, 0xFF000000u + 0x1F0F07u * static_cast<uint32_t>(i), 0, 0},
                               {640, i * 60.0f + 60, 0, 0xFF204060, 0, 0}};
    gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
  }
  BindTextureSlot(&Graphics.textureSlots[3]);
  gfx::setRenderState(gfx::RenderState::AlphaTestEnable, 1);
  gfx::setRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreater);
  gfx::setRenderState(gfx::RenderState::AlphaRef, 0);
  SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendOne, gfx::kBlendOpAdd);
  glow(320, 240, 400, 0, 0xFFFFFFFF);
  glow(100, 120, 300, 0.7f, 0x40FFC080);
  glow(600, 400, 500, 2.1f, 0x05FFFFFF);
  glow(50, 450, 700, -0.3f, 0x01FFFFFF);         // only the brightest middle passes
  glow(300, 300, 260, 0.2f, 0xC0FFFFFF, 0.52f);  // reaches into the right glow's seam
  SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd);
  glow(480, 150, 350, 1.0f, 0x90FFFFFF);
  glow(-60, 240, 420, 0.4f, 0xFFFFFFFF);
  gfx::setRenderState(gfx::RenderState::AlphaRef, 100);
  glow(200, 380, 380, 0.9f, 0xFFFFFFFF);
  glow(330, 200, 600, 0.5f, 0x60FFFFFF);  // below the test everywhere
  gfx::setRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreaterEqual);
  glow(420, 330, 330, 0, 0xC0FFFFFF);
  gfx::setRenderState(gfx::RenderState::AlphaRef, 0);
  gfx::setRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreater);
}

struct Drawn {
  std::vector<uint8_t> screen, target;
  int draws = 0;
};

Drawn DrawBoth(gfx::Surface target, bool cut) {
  gfx::setCutToLiveTexels(cut);
  Drawn d;
  int width = 0, height = 0;
  gfx::setRenderTarget(target);
  gfx::setViewport({0, 0, 640, 480, 0, 1});
  gfx::clear(gfx::kClearTarget, 0xFF000000, 1, 0);
  DrawGlows();
  EXPECT_TRUE(gfx::readPixels(target, d.target, width, height));
  gfx::setRenderTarget(gfx::kBackBuffer);
  gfx::clear(gfx::kClearTarget, 0xFF000000, 1, 0);
  DrawGlows();
  EXPECT_TRUE(gfx::readPixels(gfx::kBackBuffer, d.screen, width, height));
  gfx::present();
  d.draws = gfx::lastFrameDraws();
  gfx::setCutToLiveTexels(true);
  return d;
}

using test::loadSlot;
using test::Render;

class LiveTexelCut : public Render {
 protected:
  void SetUp() override { open(1280, 960); }
};

TEST_F(LiveTexelCut, DrawsTheSamePictureAsTheWholeQuads) {
  loadSlot(Graphics.textureSlots[3], 2 * kSheet, kSheet, GlowSheet());
  const gfx::Texture target = gfx::createRenderTarget(1024, 1024);
  ASSERT_NE(target, 0u);
  const Drawn whole = DrawBoth(target, false);
  const Drawn cut = DrawBoth(target, true);
  EXPECT_TRUE(whole.screen == cut.screen);
  EXPECT_TRUE(whole.target == cut.target);
  // Each cut quad is a draw of its own (the whole ones merge), and the one
  // too faint to pass is not drawn.
  EXPECT_GT(cut.draws, whole.draws);
  gfx::releaseTexture(target);
}

// A render target cleared whole to alpha 0 and drawn into by nothing since
// has no texel that passes the test: a quad of it is not drawn. Once
// something is drawn into it, it is drawn again.
TEST_F(LiveTexelCut, LeavesOutARenderTargetThatHoldsOnlyAlphaZero) {
  const gfx::Texture target = gfx::createRenderTarget(1024, 1024);
  ASSERT_NE(target, 0u);
  auto drawTarget = [&](bool cut, bool drawInto) {
    gfx::setCutToLiveTexels(cut);
    gfx::setRenderTarget(target);
    gfx::clear(gfx::kClearTarget, 0x00000000, 1, 0);
    gfx::setViewport({0, 0, 640, 480, 0, 1});
    if (drawInto) {
      gfx::setTexture(0);
      SetBlendStates(0, 0, 0);
      glow(300, 200, 100, 0, 0xFF80FF40);
    }
    gfx::setRenderTarget(gfx::kBackBuffer);
    gfx::clear(gfx::kClearTarget, 0xFF102030, 1, 0);
    SetBlendStates(gfx::kBlendOne, gfx::kBlendOne, gfx::kBlendOpAdd);
    gfx::setTexture(target);
    glow(320, 240, 900, 0.3f, 0xFFFFFFFF, 1);
    Drawn d;
    int width = 0, height = 0;
    EXPECT_TRUE(gfx::readPixels(gfx::kBackBuffer, d.screen, width, height));
    gfx::present();
    d.draws = gfx::lastFrameDraws();
    gfx::setCutToLiveTexels(true);
    return d;
  };
  for (const bool drawInto : {false, true}) {
    const Drawn whole = drawTarget(false, drawInto);
    const Drawn cut = drawTarget(true, drawInto);
    EXPECT_TRUE(whole.screen == cut.screen) << drawInto;
    if (drawInto)
      EXPECT_EQ(cut.draws, whole.draws);
    else
      EXPECT_LT(cut.draws, whole.draws);
  }
  gfx::releaseTexture(target);
}

}  // namespace

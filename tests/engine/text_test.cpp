// Text, rectangles, lines and the bound sprite device over the headless
// device: what reaches it, where it lands on the screen.
#include "engine/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "engine/sprite_draw_device.h"
#include "platform/image.h"
#include "tests/support/font_config.h"
#include "tests/support/headless_platform.h"

namespace {

using namespace nobra;
namespace gfx = platform::gfx;
using gfx::headless::drawCalls;

struct Point {
  float x, y;
};

// Multiplies the vertex as a row vector by the call's world matrix, whose translation sits in
// elements 12 and 13. The z term is left out, so the result holds for flat drawing at z 0.
Point onScreen(const gfx::headless::DrawCall& call, const gfx::VertexTex& v) {
  const float* m = call.world;
  return {v.x * m[0] + v.y * m[4] + m[12], v.x * m[1] + v.y * m[5] + m[13]};
}

// Makes an opaque white picture, encodes it as PNG and loads it through LoadTextureMemory, so the
// slot is filled from encoded bytes as a picture file would be. A failed ASSERT here leaves just
// this helper; the calling test runs on.
void loadSlot(TextureSlot& slot, int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0xFF);
  const std::vector<uint8_t> png = platform::image::encodePng(width, height, rgba);
  ASSERT_EQ(LoadTextureMemory(slot, png.data(), static_cast<uint32_t>(png.size()), 0, 1), 0);
}

class Text : public ::testing::Test {
 protected:
  // The window comes first, then the defaults with the two counts changed on top of them, and only
  // then the opening, the device and the 2D pass. The record is cleared last, so that a test
  // counts its own draw calls and none from the set-up.
  void SetUp() override {
    ASSERT_TRUE(platform::window::create("Morvetalna", 640, 480, false));
    InitGraphicsDefaults();
    Graphics.spriteDefCount = 1600;
    Graphics.spriteCount = 7500;
    ASSERT_TRUE(OpenGraphics());
    ASSERT_EQ(CreateGraphicsDevice(0, 0x40, 640, 480), 0);
    Graphics.screenSize[0] = 640;
    Graphics.screenSize[1] = 480;
    ASSERT_EQ(Begin2D(2, 2), 0);
    CurrentPos = {0, 0, 0};
    gfx::headless::clearRecord();
  }
  void TearDown() override {
    ReleaseGraphics();
    platform::window::destroy();
    gfx::headless::clearRecord();
    // A global that outlives the fixture; left set, it would carry one test's coordinate mode into
    // the next.
    pixelSpace = 0;
  }
  // The font picture of the game: 16 x 16 cells of 8 x 16 pixels.
  void loadFont() {
    loadSlot(Graphics.fontSlot, 128, 256);
    // One cell is a sixteenth of the texture each way: 128 / 16 = 8 pixels across and 256 / 16 =
    // 16 pixels down, matching the advance and height below.
    Graphics.fontCell[0] = Graphics.fontCell[1] = 1.0f / 16;
    Graphics.fontAdvance = 8;
    Graphics.fontHeight = 16;
  }
  test::HeadlessPlatform platform_;
};

TEST_F(Text, BitmapGlyphQuadsPlainAndCentred) {
  loadFont();
  struct Case {
    bool centred;
    float left, top, bottom;
  };
  // Two glyphs of 8 x 16 make a text 16 wide and 16 high. Centred on (100, 50) it moves back by
  // half of each: left 100 - 8 = 92, top 50 - 8 = 42, bottom 58.
  for (Case c : {Case{false, 100, 50, 66}, Case{true, 92, 42, 58}}) {
    SCOPED_TRACE(c.centred);
    gfx::headless::clearRecord();
    CurrentPos = {100, 50, 0};
    ASSERT_EQ(DrawBitmapText("AB", 0xFFFFFFFF, c.centred, 0), 0);
    ASSERT_EQ(drawCalls().size(), 1u);
    const auto& call = drawCalls()[0];
    EXPECT_EQ(call.type, gfx::Primitive::TriangleList);
    EXPECT_EQ(call.format, gfx::VertexFormat::XyzDiffuseTex1);
    EXPECT_EQ(call.primitiveCount, 4u);
    EXPECT_EQ(call.texture, Graphics.fontSlot.texture);
    ASSERT_EQ(call.vertices.size(), 12u);
    for (int glyph = 0; glyph < 2; ++glyph) {
      // Triangles (0, 1, 2) and (1, 2, 3) of the glyph's quad.
      const Point topLeft = onScreen(call, call.vertices[6 * glyph]);
      // The sixth vertex of a glyph is corner 3 of its quad, diagonal to corner 0, so these two
      // points fix the whole rectangle of an unturned glyph.
      const Point bottomRight = onScreen(call, call.vertices[6 * glyph + 5]);
      EXPECT_FLOAT_EQ(topLeft.x, c.left + 8 * glyph);
      EXPECT_FLOAT_EQ(bottomRight.x, c.left + 8 * glyph + 8);
      EXPECT_FLOAT_EQ(topLeft.y, c.top);
      EXPECT_FLOAT_EQ(bottomRight.y, c.bottom);
    }
    // 'A' (65) is column 1, row 4 of the grid.
    EXPECT_FLOAT_EQ(call.vertices[0].u, 1.0f / 16);
    EXPECT_FLOAT_EQ(call.vertices[0].v, 4.0f / 16);
    // The bottom right corner reads one cell further on in both directions, at column 2 and row 5.
    EXPECT_FLOAT_EQ(call.vertices[5].u, 2.0f / 16);
    EXPECT_FLOAT_EQ(call.vertices[5].v, 5.0f / 16);
  }
}

TEST_F(Text, BitmapTextTurnsAndScalesLikeASprite) {
  loadFont();
  CurrentPos = {100, 50, 0};
  DrawBitmapText("A", 0xFFFFFFFF, false, 0, Vec2{2, 3});
  DrawBitmapText("A", 0xFFFFFFFF, false, 3.14159265f / 2);
  ASSERT_EQ(drawCalls().size(), 2u);
  // The glyph grows from its top left corner: 100 + 8 * 2 = 116 and 50 + 16 * 3 = 98.
  const Point scaled = onScreen(drawCalls()[0], drawCalls()[0].vertices[5]);
  EXPECT_FLOAT_EQ(scaled.x, 116);
  EXPECT_FLOAT_EQ(scaled.y, 98);
  // A quarter turn swings the glyph's right edge up the y-down screen, as
  // it does a sprite's.
  const Point turned = onScreen(drawCalls()[1], drawCalls()[1].vertices[1]);
  // Vertex 1 is the top right corner, 8 pixels right of the pen before the turn and 8 above it
  // after: 50 - 8 = 42. The tolerance is for the rounded sine and cosine of a float quarter turn.
  EXPECT_NEAR(turned.x, 100, 1e-4);
  EXPECT_NEAR(turned.y, 42, 1e-4);
}

TEST_F(Text, BitmapTextLongOrHighOrEmptyStaysInBounds) {
  loadFont();
  // The text is cut at 128 glyphs, so index 127 is the last one drawn and index 128 the first one
  // dropped. Both hold bytes above 0x7F, which a signed char would turn into negative cell
  // numbers; the texture coordinate checks below would catch that.
  std::string longText(300, 'x');
  longText[127] = '\xFF';
  longText[128] = '\x80';
  ASSERT_EQ(DrawBitmapText(longText, 0xFFFFFFFF, true, 0), 0);
  ASSERT_EQ(drawCalls().size(), 1u);
  const auto& call = drawCalls()[0];
  EXPECT_EQ(call.primitiveCount, 2u * 128);
  ASSERT_EQ(call.vertices.size(), 6u * 128);
  for (const auto& v : call.vertices) {
    EXPECT_GE(v.u, 0.0f);
    EXPECT_LE(v.u, 1.0f);
    EXPECT_GE(v.v, 0.0f);
    EXPECT_LE(v.v, 1.0f);
  }
  // 0xFF is the last cell, column 15 row 15.
  EXPECT_FLOAT_EQ(call.vertices[6 * 127].u, 15.0f / 16);
  EXPECT_FLOAT_EQ(call.vertices[6 * 127].v, 15.0f / 16);

  gfx::headless::clearRecord();
  EXPECT_EQ(DrawBitmapText("", 0xFFFFFFFF, false, 0), 0);
  // The explicit length keeps the characters behind the NUL in the view. The drawing itself must
  // stop at the NUL, so this text counts as empty and makes no draw call at all.
  EXPECT_EQ(DrawBitmapText(std::string_view("\0AB", 3), 0xFFFFFFFF, false, 0), 0);
  EXPECT_TRUE(drawCalls().empty());
  DrawBitmapText(std::string_view("AB\0CD", 5), 0xFFFFFFFF, false, 0);
  ASSERT_EQ(drawCalls().size(), 1u);
  // Two glyphs of two triangles: "CD" after the NUL is not drawn.
  EXPECT_EQ(drawCalls()[0].primitiveCount, 4u);
}

TEST_F(Text, RectanglesAndStripsAreUntextured) {
  // A texture is bound on purpose before the fills. Were it left bound, the rectangles would come
  // out textured; the fill has to clear both the device's texture and boundTexture.
  loadSlot(Graphics.textureSlots[3], 4, 4);
  BindTextureSlot(&Graphics.textureSlots[3]);
  FillScreenRect({0, 0, 640, 480}, 0x80102030);
  EXPECT_EQ(Graphics.boundTexture, nullptr);
  FillWorldRect({10, 20, 30, 40}, 0xFF00FF00);
  ASSERT_EQ(drawCalls().size(), 2u);

  const auto& screen = drawCalls()[0];
  EXPECT_EQ(screen.format, gfx::VertexFormat::XyzrhwDiffuse);
  EXPECT_EQ(screen.type, gfx::Primitive::TriangleStrip);
  EXPECT_EQ(screen.texture, 0u);
  // Strip order: top left, top right, bottom left, bottom right. Any other order would fold the
  // two triangles over each other.
  const Point corners[4] = {{0, 0}, {640, 0}, {0, 480}, {640, 480}};
  ASSERT_EQ(screen.vertices.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(screen.vertices[i].x, corners[i].x);
    EXPECT_EQ(screen.vertices[i].y, corners[i].y);
    EXPECT_EQ(screen.vertices[i].color, 0x80102030u);
  }

  const auto& world = drawCalls()[1];
  EXPECT_EQ(world.format, gfx::VertexFormat::XyzDiffuse);
  EXPECT_EQ(world.primitiveCount, 2u);
  const Matrix identity = identityMatrix();
  EXPECT_EQ(std::vector<float>(world.world, world.world + 16),
            std::vector<float>(identity.data(), identity.data() + 16));
  ASSERT_EQ(world.vertices.size(), 4u);
  // The last two numbers of the rectangle are its right and bottom edges. Taken as a width and
  // height they would put this corner at (40, 60).
  EXPECT_EQ(world.vertices[3].x, 30);
  EXPECT_EQ(world.vertices[3].y, 40);
}

TEST_F(Text, PolylineSegmentsAreStripsOfTheLineWidth) {
  // Points 1 and 2 are the same, which gives the full line a middle segment without a direction to
  // take a normal from.
  const LinePoint points[4] = {{10, 20, 0}, {110, 20, 0}, {110, 20, 0}, {110, 60, 0}};
  // Before SetLineWidth: width 1, hard edges.
  DrawPolyline(points, 2, 0xFFFF0000);
  // A count of 2 points is one segment, drawn as a single quad of two triangles.
  ASSERT_EQ(drawCalls().size(), 1u);
  EXPECT_EQ(drawCalls()[0].primitiveCount, 2u);

  gfx::headless::clearRecord();
  SetLineWidth(3);
  DrawPolyline(points, 4, 0xC0FF0000);
  // The zero-length middle segment draws nothing.
  ASSERT_EQ(drawCalls().size(), 2u);
  const auto& line = drawCalls()[0];
  EXPECT_EQ(line.format, gfx::VertexFormat::XyzrhwDiffuse);
  EXPECT_EQ(line.type, gfx::Primitive::TriangleStrip);
  // The soft-edged segment has four rows of two vertices across its width; a strip of 8 vertices
  // holds 8 - 2 = 6 triangles.
  EXPECT_EQ(line.primitiveCount, 6u);
  // Pixel (x, y) is screen point (x - 0.5, y - 0.5); across the line the
  // edges fade from clear at 2 pixels to full at 1 pixel off its centre.
  const struct {
    float x, y;
    uint32_t color;
  } want[8] = {{9.5f, 17.5f, 0x00FF0000},   {109.5f, 17.5f, 0x00FF0000}, {9.5f, 18.5f, 0xC0FF0000},
               {109.5f, 18.5f, 0xC0FF0000}, {9.5f, 20.5f, 0xC0FF0000},   {109.5f, 20.5f, 0xC0FF0000},
               {9.5f, 21.5f, 0x00FF0000},   {109.5f, 21.5f, 0x00FF0000}};
  // For the segment at y 20 the centre is 19.5, so the rows lie at 19.5 - 2 = 17.5, 18.5, 20.5 and
  // 21.5. The outer rows keep the red and lose only the alpha, so the edge fades without
  // darkening.
  ASSERT_EQ(line.vertices.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    const auto& v = line.vertices[k];
    EXPECT_NEAR(v.x, want[k].x, 1e-4) << k;
    EXPECT_NEAR(v.y, want[k].y, 1e-4) << k;
    EXPECT_EQ(v.color, want[k].color) << k;
  }
  const auto& down = drawCalls()[1];
  // The first row lies 2 pixels against the normal, here to the right: 110 - 0.5 + 2 = 111.5.
  EXPECT_NEAR(down.vertices[0].x, 111.5f, 1e-4);  // normal of a downward segment points left
  EXPECT_NEAR(down.vertices[0].y, 19.5f, 1e-4);
}

TEST_F(Text, SystemFontTextDrawsFromTheAtlas) {
  // Language 0 fills slots 0 and 1 and leaves slot 2 empty. The test draws with the machine's own
  // fonts, so it needs an installed face with the Japanese characters.
  ASSERT_EQ(CreateFonts(0), 0);
  ASSERT_NE(Graphics.fonts[0], kNoFont);
  ASSERT_NE(Graphics.fonts[1], kNoFont);
  EXPECT_EQ(Graphics.fonts[2], kNoFont);

  CurrentPos = {40.7f, 60.2f, 0};
  DrawFontText(0, u"日本語のテキスト", 0xFFFFFFFF);
  ASSERT_EQ(drawCalls().size(), 1u);
  const auto& call = drawCalls()[0];
  EXPECT_EQ(call.type, gfx::Primitive::TriangleList);
  EXPECT_EQ(call.primitiveCount, 2u * 8);
  ASSERT_EQ(gfx::headless::alphaUploads().size(), 1u);
  EXPECT_EQ(call.texture, gfx::headless::alphaUploads()[0].texture);
  float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& v : call.vertices) {
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // The bounds are loose because the exact outlines depend on the installed face: the first glyph
  // may start a little right of the pen, but all of them stay within the 20 pixel line from 60 to
  // 80.
  EXPECT_GE(minX, 40);
  EXPECT_LT(minX, 44);
  EXPECT_GE(minY, 60);
  EXPECT_LE(maxY, 80);

  // Cached glyphs upload nothing; new ones only their corner of the atlas.
  DrawFontText(0, u"日本語", 0xFFFFFFFF);
  EXPECT_EQ(gfx::headless::alphaUploads().size(), 1u);
  DrawFontTextRect(1, u"Item\nwindow", 0xFFFFFFFF, {0, 0, 640, 480}, DT_CENTER | DT_NOCLIP);
  ASSERT_EQ(gfx::headless::alphaUploads().size(), 2u);
  EXPECT_LT(gfx::headless::alphaUploads()[1].width, 1024);
  // Both lines of the text above went out in one draw call, which makes three calls with the two
  // before it.
  EXPECT_EQ(drawCalls().size(), 3u);

  // Outside pixel space the y-down layout is flipped onto the y-up screen.
  pixelSpace = 0;
  DrawFontText(0, u"日本語", 0xFFFFFFFF);
  ASSERT_EQ(drawCalls().size(), 4u);
  // With these two elements y becomes 480 - y, so the layout's top row at 0 lands on 480, the
  // upper edge of a y-up screen.
  EXPECT_EQ(drawCalls()[3].world[5], -1.0f);
  EXPECT_EQ(drawCalls()[3].world[13], 480.0f);
}

TEST_F(Text, SystemFontMeasureEmptySlotsAndLanguages) {
  ASSERT_EQ(CreateFonts(1), 0);
  // Measuring starts from the rectangle's left and top and moves right and bottom out to the text.
  // Two lines of 26 pixels from 50 end at 102.
  const TextRect r = MeasureFontText(0, u"Hello\nworld!", {100, 50, 100, 50});
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  EXPECT_GT(r.right, 150);
  EXPECT_EQ(r.bottom, 50 + 2 * 26);
  EXPECT_EQ(MeasureFontText(1, u"Hello", {0, 0, 0, 0}).bottom, 20);

  // DT_CALCRECT only measures. The three calls after it name an empty slot and two indexes outside
  // the table; none of them may draw or read a font.
  DrawFontTextRect(0, u"Hello", 0xFFFFFFFF, {0, 0, 0, 0}, DT_CALCRECT);
  DrawFontText(2, u"Hello", 0xFFFFFFFF);
  DrawFontText(-1, u"Hello", 0xFFFFFFFF);
  DrawFontText(99, u"Hello", 0xFFFFFFFF);
  EXPECT_TRUE(drawCalls().empty());
  // An empty slot hands the rectangle back as it came.
  EXPECT_EQ(MeasureFontText(3, u"Hello", {1, 2, 3, 4}).right, 3);

  // Switching language remakes both fonts; the old ones are closed.
  ASSERT_EQ(CreateFonts(0), 0);
  // Font 0 has lines of 20 pixels in language 0 and of 26 in language 1, so the height tells which
  // set is in the slots.
  EXPECT_EQ(MeasureFontText(0, u"あ", {0, 0, 0, 0}).bottom, 20);
  ReleaseSystemFonts();
  EXPECT_EQ(Graphics.fonts[0], kNoFont);
  DrawFontText(0, u"Hello", 0xFFFFFFFF);
  EXPECT_TRUE(drawCalls().empty());
}

// A language whose characters no installed face has is named on stderr with
// what to install, once however often the fonts are made again (a display
// reset, the settings); its texts draw with whatever face has some of them.
TEST_F(Text, AMissingLanguageFontIsNamedOnceAndTheNearestFaceDraws) {
  const test::InstalledFace latin = test::LatinFace();
  struct Case {
    const char* what;
    bool latinFont;
    int32_t language;
    int32_t result;
    std::string says;
  };
  const Case cases[] = {
      {"Japanese with a Latin face only", true, 0, 0,
       "morvetalna: no installed font has the characters of the Japanese texts (the game asks for \"ＭＳ ゴシック\"): "
       "they show only those of " +
           latin.family + "; install one (on Debian: apt install fonts-vlgothic)\n"},
      {"Japanese with no face at all", false, 0, E_FAIL,
       "morvetalna: no installed font can draw the Japanese texts (the game asks for \"ＭＳ ゴシック\"): they stay "
       "blank; install one (on Debian: apt install fonts-vlgothic)\n"},
      {"English with no face at all", false, 1, E_FAIL,
       "morvetalna: no installed font can draw the English texts (the game asks for \"Arial Unicode MS\"): they stay "
       "blank; install one (on Debian: apt install fonts-liberation2)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OwnFontConfig config(c.latinFont ? std::vector<std::filesystem::path>{latin.file}
                                           : std::vector<std::filesystem::path>{});
    // Closed after the new configuration is in place, so that CreateFonts opens the system again
    // and sees just this case's faces.
    CloseFontSystem();
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateFonts(c.language), c.result);
    // The second call must give the same result without printing again: the captured text is
    // compared whole, so a repeated message fails the case.
    EXPECT_EQ(CreateFonts(c.language), c.result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.says);
    gfx::headless::clearRecord();
    // The rectangle is empty, at left 5 and bottom 595. DT_BOTTOM stands the text on that edge,
    // and DT_NOCLIP lets it draw outside a rectangle without any area.
    DrawFontTextRect(0, u"Now Loading", 0xFFFFFFFF, {5, 595, 5, 595}, DT_NOCLIP | DT_BOTTOM);
    EXPECT_EQ(drawCalls().size(), c.latinFont ? 1u : 0u);
    // The EXPECT above does not stop the test on a failure, so the list is checked again before
    // its first entry is read.
    if (c.latinFont && !drawCalls().empty()) {
      EXPECT_EQ(drawCalls()[0].primitiveCount, 2u * 10);  // "Now Loading" but its space
    }
  }
  CloseFontSystem();
  // The system's own faces again, and a language that has its face says nothing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(CreateFonts(0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Fonts opened ahead on a worker are the ones CreateFonts would make: taken
// for the language asked for, dropped (and made afresh) for another. Until
// they are taken the slots stay empty, whoever asks.
TEST_F(Text, PrefetchedFontsMeasureAsMadeOnes) {
  ASSERT_EQ(CreateFonts(1), 0);
  const TextRect made = MeasureFontText(0, u"Hello\nworld!", {0, 0, 0, 0});
  ReleaseSystemFonts();
  PrefetchFonts(1);
  // Releasing straight after a prefetch must also get rid of fonts that no slot holds yet. The two
  // prefetches that follow ask for the same language twice, which must do no harm.
  ReleaseSystemFonts();
  PrefetchFonts(1);
  PrefetchFonts(1);
  // A bottom of 0 is the untouched rectangle of an empty slot.
  EXPECT_EQ(MeasureFontText(0, u"Hello", {0, 0, 0, 0}).bottom, 0);
  ASSERT_EQ(CreateFonts(1), 0);
  const TextRect ahead = MeasureFontText(0, u"Hello\nworld!", {0, 0, 0, 0});
  EXPECT_EQ(ahead.right, made.right);
  EXPECT_EQ(ahead.bottom, made.bottom);
  EXPECT_EQ(MeasureFontText(1, u"Hello", {0, 0, 0, 0}).bottom, 20);
  // Prepared for language 1 but then asked for language 0: a line height of 20 rather than 26
  // shows that the prepared fonts were not put in the slots.
  PrefetchFonts(1);
  ASSERT_EQ(CreateFonts(0), 0);
  EXPECT_EQ(MeasureFontText(0, u"あ", {0, 0, 0, 0}).bottom, 20);
  ReleaseSystemFonts();
}

TEST_F(Text, SpritePassThroughTheGraphicsDevice) {
  EXPECT_EQ(&GetSpriteDrawDevice(), &GraphicsSpriteDrawDevice());
  ResetSpritePool();
  ResetSpriteDefs();
  loadSlot(Graphics.textureSlots[3], 64, 32);
  loadSlot(Graphics.textureSlots[4], 16, 16);
  uint32_t w = 0, h = 0;
  TextureSlotSize(3, &w, &h);
  EXPECT_EQ(w, 64u);
  EXPECT_EQ(h, 32u);
  CurrentPos = {0, 0, 0};
  DefineSprite(1, 3, 32, 32, 0);
  DefineSprite(2, 4, -1, 0, 0);
  CurrentPos = {100, 200, 0};
  InitSpriteAt(100, 1, 0, 1);
  CurrentPos = {300, 100, 0};
  InitSpriteAt(101, 2, 0, 1);
  SetSpriteBlend(SpritePool[101], 1);
  FillSpriteVertices(kSpriteCount);
  // Slot 4 is bound although the first sprite drawn uses slot 3, so the pass has to bind each
  // sprite's own texture and cannot rely on what was left bound.
  BindTextureSlot(&Graphics.textureSlots[4]);
  gfx::headless::clearRecord();
  DrawSprites(1, kSpriteCount);

  ASSERT_EQ(drawCalls().size(), 2u);
  const struct {
    int32_t sprite;
    int slot;
    uint32_t src, dst;
  } want[2] = {{100, 3, kBlendSrcAlpha, kBlendInvSrcAlpha}, {101, 4, kBlendSrcAlpha, kBlendOne}};
  for (int k = 0; k < 2; ++k) {
    const auto& call = drawCalls()[k];
    const Sprite& s = SpritePool[want[k].sprite];
    EXPECT_EQ(call.type, gfx::Primitive::TriangleStrip);
    EXPECT_EQ(call.primitiveCount, 2u);
    EXPECT_EQ(call.texture, Graphics.textureSlots[want[k].slot].texture);
    EXPECT_EQ(call.srcBlend, want[k].src);
    EXPECT_EQ(call.destBlend, want[k].dst);
    // The vertices arrive placed by the sprite's matrix; the world stays put.
    const Matrix identity = identityMatrix();
    EXPECT_EQ(std::vector<float>(call.world, call.world + 16),
              std::vector<float>(identity.data(), identity.data() + 16));
    ASSERT_EQ(call.vertices.size(), 4u);
    // Each sprite owns four vertices from 4 * its index on; the last corner of sprite 100 is
    // vertex 403.
    const SpriteVertex& source = SpriteVertices[4 * want[k].sprite + 3];
    EXPECT_EQ(call.vertices[3].x, source.x);
    EXPECT_EQ(call.vertices[3].y, source.y);
    EXPECT_EQ(call.vertices[3].u, source.u);
    // Adding the matrix's x translation alone is enough, since these sprites are neither turned
    // nor scaled.
    EXPECT_FLOAT_EQ(source.x, SpriteDefTable[SpritePool[want[k].sprite].defIndex].vertices[3].x + s.world.m[3][0]);
  }

  // Sprites of one texture and blend, wherever they stand, are one batch.
  for (int32_t i = 0; i < 50; ++i) {
    CurrentPos = {static_cast<float>(10 * i), static_cast<float>(5 * i), 0};
    InitSpriteAt(200 + i, 1, 0, 1);
  }
  FillSpriteVertices(kSpriteCount);
  gfx::present();
  gfx::headless::clearRecord();
  DrawSprites(200, 250);
  gfx::present();
  // The end index is not drawn: 200 to 250 means sprites 200 to 249. The record keeps one entry
  // for each sprite, while batchCount tells how many batches they were merged into.
  EXPECT_EQ(drawCalls().size(), 50u);
  EXPECT_EQ(gfx::headless::batchCount(), 1);
  for (int32_t i = 200; i < 250; ++i) FreeSprite(i);
  // Direct drawing of a definition goes through the same device.
  gfx::headless::clearRecord();
  CurrentPos = {10, 10, 0};
  DrawSpriteDef(SpriteDefTable[2]);
  ASSERT_EQ(drawCalls().size(), 1u);
  EXPECT_EQ(drawCalls()[0].texture, Graphics.textureSlots[4].texture);

  // Releasing takes the graphics device out of the sprite code again. TearDown calls it a second
  // time, so it has to bear being repeated.
  ReleaseGraphics();
  EXPECT_NE(&GetSpriteDrawDevice(), &GraphicsSpriteDrawDevice());
  ResetSpritePool();
}

}  // namespace

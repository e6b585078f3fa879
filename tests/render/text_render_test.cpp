// Text, primitives and sprites through the engine's own draw calls on the
// real device: the bitmap font, both system-font languages, rectangles,
// strips and lines, and a sprite scene through the bound sprite device.
#include <cmath>
#include <string>

#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "platform/font.h"
#include "tests/render/render_fixture.h"

namespace {

using namespace nobra;
namespace gfx = platform::gfx;
namespace font = platform::font;
using test::expectPicture;
using test::loadSlot;
using test::Render;

// Splits an 0xAARRGGBB colour into the R, G, B, A byte order of the pictures, so 0xFF40C0FF is
// stored as 40 C0 FF FF. The width is the picture's row length in pixels. Nothing is clipped here,
// so the caller keeps x and y inside the picture.
void put(std::vector<uint8_t>& rgba, int width, int x, int y, uint32_t argb) {
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = static_cast<uint8_t>(argb >> 16);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb);
  p[3] = static_cast<uint8_t>(argb >> 24);
}

// A bitmap-font picture like the game's: 16 x 16 cells of 8 x 16 pixels,
// white glyphs with alpha coverage for the printable ASCII codes and a
// hollow box in every cell of the upper half (codes 128-255).
std::vector<uint8_t> makeFontPicture() {
  constexpr int kWidth = 128, kHeight = 256;
  std::vector<uint8_t> rgba(size_t{kWidth} * kHeight * 4, 0);
  font::FontSystem fonts(256);
  const int f = fonts.open(u"DejaVu Sans Mono", 13);
  EXPECT_GE(f, 0);
  const auto atlas = fonts.atlasPixels();
  // Space (32) and 127 are left out, so their cells stay transparent.
  for (int code = 33; code < 127; ++code) {
    // The low four bits of the code pick the column and the rest the row: 'A' (65) gets the cell
    // at x 8, y 64.
    const int cellX = code % 16 * 8, cellY = code / 16 * 16;
    const char16_t text[1] = {static_cast<char16_t>(code)};
    font::GlyphQuad q[1];
    const font::TextLayout l =
        fonts.layout(f, {text, 1}, {cellX, cellY + 1, cellX + 8, cellY + 16}, font::kDtCenter, q);
    // A code that does not lay out to exactly one quad leaves its cell empty.
    if (l.quadCount != 1) continue;
    // Texture coordinates times the atlas side of 256 give texels. They are rounded because a
    // product just under a whole number would be cut to the texel before.
    const int ax = static_cast<int>(std::lround(q[0].u0 * 256)), ay = static_cast<int>(std::lround(q[0].v0 * 256));
    const int w = static_cast<int>(q[0].x1 - q[0].x0), h = static_cast<int>(q[0].y1 - q[0].y0);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const int x = static_cast<int>(q[0].x0) + i, y = static_cast<int>(q[0].y0) + j;
        // A glyph may reach past its cell. Cutting it here keeps it out of the neighbouring
        // letters and, at the picture's edges, keeps put inside the buffer.
        if (x < cellX || x >= cellX + 8 || y < cellY || y >= cellY + 16) continue;
        const uint8_t a = atlas[static_cast<size_t>(ay + j) * 256 + ax + i];
        // Only the coverage goes into the picture, as alpha over white, so the colour passed when
        // drawing decides how the text looks.
        put(rgba, kWidth, x, y, (uint32_t{a} << 24) | 0xFFFFFF);
      }
    }
  }
  for (int code = 128; code < 256; ++code) {
    const int cellX = code % 16 * 8, cellY = code / 16 * 16;
    // The box covers x 1 to 6 of the 8-pixel cell, so two boxes side by side stay apart by two
    // clear pixels.
    for (int i = 1; i < 7; ++i) {
      put(rgba, kWidth, cellX + i, cellY + 2, 0xFFFFFFFF);
      put(rgba, kWidth, cellX + i, cellY + 13, 0xFFFFFFFF);
    }
    for (int j = 2; j < 14; ++j) {
      put(rgba, kWidth, cellX + 1, cellY + j, 0xFFFFFFFF);
      put(rgba, kWidth, cellX + 6, cellY + j, 0xFFFFFFFF);
    }
  }
  return rgba;
}

TEST_F(Render, TextAndPrimitives) {
  loadSlot(Graphics.fontSlot, 128, 256, makeFontPicture());
  // The size of one cell in texture coordinates: 8 of 128 and 16 of 256 pixels, both 0.0625. It
  // has to match the picture loaded above.
  Graphics.fontCell[0] = 8.0f / 128;
  Graphics.fontCell[1] = 16.0f / 256;
  Graphics.fontAdvance = 8;
  Graphics.fontHeight = 16;
  ClearScreen(0xFF183060);
  SetBlendPreset(0);

  FillScreenRect({10, 10, 630, 112}, 0xC0000000);
  SetTextureFilter(gfx::kFilterPoint);
  CurrentPos = {20, 16, 0};
  DrawBitmapText("Bitmap font: The quick brown fox, 0123456789 !?", 0xFFFFFFFF, false, 0);
  CurrentPos = {20, 36, 0};
  // The first two and last two codes of the upper half. They are negative where char is signed, so
  // boxes appear only if the code is taken as unsigned.
  DrawBitmapText("High codes: \x80\x81\xFE\xFF", 0xFF80FFFF, false, 0);
  CurrentPos = {320, 80, 0};
  DrawBitmapText("CENTRED x2", 0xFFFFFF40, true, 0, Vec2{2, 2});
  CurrentPos = {520, 60, 0};
  DrawBitmapText("TURNED", 0xC0FF8080, true, 0.4f);

  SetTextureFilter(gfx::kFilterLinear);
  ASSERT_EQ(CreateFonts(0), 0);
  BeginTextBatch();
  CurrentPos = {20, 124, 0};
  DrawFontText(0, u"日本語のテキスト：ゲームを続けますか？", 0xFFFFFFFF);
  CurrentPos = {20, 152, 0};
  DrawFontText(1, u"アイテムを手に入れた！　→　←　↑　↓", 0xFFA0FFA0);
  EndTextBatch();
  // The first batch is closed before the fonts are made again for the other language; the same
  // indices 0 and 1 then name the new fonts.
  ASSERT_EQ(CreateFonts(1), 0);
  BeginTextBatch();
  CurrentPos = {20, 180, 0};
  DrawFontText(0, u"English system font: The quick brown fox.", 0xFFFFFFFF);
  // The rectangle has no height (216 to 216), so without DT_NOCLIP nothing would show. Its width
  // of 640 centres both lines on x 320.
  DrawFontTextRect(1, u"Centred in its rectangle\nsecond line", 0xFFFFE080, {0, 216, 640, 216}, DT_CENTER | DT_NOCLIP);
  DrawFontTextRect(1, u"Bottom right", 0x80FFFFFF, {0, 0, 630, 470}, DT_RIGHT | DT_BOTTOM | DT_NOCLIP);
  EndTextBatch();

  FillWorldRect({40, 300, 200, 380}, 0x8000FF00);
  // Corners run top left, top right, bottom left, bottom right, the order in which four strip
  // vertices make the two triangles asked for below. The last corner is mostly transparent, so the
  // blend shows as well.
  const ColorVertex strip[4] = {
      {240, 300, 0, 0xFFFF0000}, {400, 300, 0, 0xFF00FF00}, {240, 380, 0, 0xFF0000FF}, {400, 380, 0, 0x40FFFFFF}};
  DrawColorStrip(strip, 2);
  // The fifth point repeats the first to close the outline.
  const LinePoint box[5] = {{30, 290, 0}, {410, 290, 0}, {410, 390, 0}, {30, 390, 0}, {30, 290, 0}};
  SetLineWidth(1);
  DrawPolyline(box, 5, 0xFFFFFFFF);
  const LinePoint zigzag[6] = {{440, 390, 0}, {470, 300, 0}, {500, 390, 0},
                               {530, 300, 0}, {560, 390, 0}, {600, 330, 0}};
  SetLineWidth(3);
  DrawPolyline(zigzag, 6, 0xFFFF8040);
  expectPicture("text_and_primitives");
}

// Slot 3: a 64 x 64 disc with a red arrow pointing up and an opaque frame;
// slot 4: two 32 x 32 animation frames, a blue square and a yellow ring.
void loadSpritePictures() {
  std::vector<uint8_t> disc(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The centre of 64 pixels lies between 31 and 32, hence 31.5; a whole number would make the
      // disc lopsided.
      const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      uint32_t c = 0;
      // The order of the cases matters: the frame wins over the arrow and the arrow over the disc.
      // Pixels that match none stay transparent. The arrow widens downward from its tip, to 22
      // pixels in row 31.
      if (x < 2 || y < 2 || x >= 62 || y >= 62) {
        c = 0xFF40C0FF;
      } else if (y >= 8 && y < 32 && std::abs(dx) < static_cast<float>(y - 8) / 2) {
        c = 0xFFE02020;
      } else if (r < 28) {
        c = 0xC0F0F0F0;
      }
      put(disc, 64, x, y, c);
    }
  }
  test::loadSlot(Graphics.textureSlots[3], 64, 64, disc);
  std::vector<uint8_t> frames(64 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Measured from the centre of the right-hand frame, x 47.5; the square in the left half does
      // not use it.
      const float dx = static_cast<float>(x - 32) - 15.5f, dy = static_cast<float>(y) - 15.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (x < 32) {
        put(frames, 64, x, y, x >= 4 && x < 28 && y >= 4 && y < 28 ? 0xFF3060FF : 0);
      } else {
        put(frames, 64, x, y, r > 9 && r < 14 ? 0xFFFFE040 : 0);
      }
    }
  }
  test::loadSlot(Graphics.textureSlots[4], 64, 32, frames);
}

// CurrentPos gives the top left corner of the source rectangle within the texture, so it must be
// set before DefineSprite. At (32, 0) definition 11 takes the ring, at (0, 0) definition 10 takes
// the square. The pivot in the middle makes sprites turn and scale about their centre.
void defineCentred(int32_t def, int32_t slot, float x, float y, float w, float h) {
  CurrentPos = {x, y, 0};
  DefineSprite(def, slot, w, h, 0);
  SetSpriteDefPivot(w / 2, h / 2, def);
}

// Here CurrentPos is the sprite's own position. Calling it again for the same index starts that
// sprite over, which the scene uses for sprite 107.
Sprite& start(int32_t i, int32_t def, float x, float y) {
  CurrentPos = {x, y, 0};
  InitSpriteAt(i, def, 0, 1);
  return SpritePool[i];
}

// The sprite keeps the sine and cosine beside the angle, so all three are set together to agree.
void turn(Sprite& s, float angle) {
  s.angle = angle;
  s.sinAngle = std::sin(angle);
  s.cosAngle = std::cos(angle);
}

// Top row: plain, scaled 2 x 1, turned, fading, a turned parent with a
// child beside it, an animation after its frame change and the same
// definition before. Bottom: the five sprite blend presets over stripes.
TEST_F(Render, SpriteSceneThroughTheBoundDevice) {
  ResetSpritePool();
  ResetSpriteDefs();
  loadSpritePictures();
  defineCentred(1, 3, 0, 0, 64, 64);
  defineCentred(10, 4, 0, 0, 32, 32);
  defineCentred(11, 4, 32, 0, 32, 32);
  // The two definitions name each other as next, a loop of square and ring with a frame time of 3
  // each.
  SpriteDefTable[10].frameTime = 3;
  SpriteDefTable[10].nextDef = 11;
  SpriteDefTable[11].frameTime = 3;
  SpriteDefTable[11].nextDef = 10;

  start(100, 1, 60, 60);
  SetSpriteScale(start(101, 1, 170, 60), Vec2{2, 1});
  turn(start(102, 1, 290, 60), 0.6f);
  // The fade is given a length of 8 and only four updates follow, so it is caught on the way.
  SetSpriteColor(start(103, 1, 380, 60), {1, 1, 1, 1}, 8, ColorRGBA{1, 0.2f, 0.2f, 0});
  turn(start(104, 1, 480, 60), 1.2f);
  // The position is relative to the parent. The parent's turn of 1.2 swings the offset (0, 48)
  // about 45 pixels sideways and 17 down.
  Sprite& child = start(105, 10, 0, 48);
  child.parent = 104;
  start(106, 10, 580, 60);
  start(107, 10, 580, 130);
  // Bottom: black, grey, white, orange stripes; preset i sprite over them.
  SetBlendPreset(0);
  for (int i = 0; i < 5; ++i) {
    Sprite& s = start(110 + i, 1, 64 + 128.0f * static_cast<float>(i), 340);
    // At 1.6 the sprite is about 102 pixels wide and high: narrow enough for the spacing of 128,
    // and tall enough, from y 289 to 391, to touch all four stripes.
    SetSpriteScale(s, Vec2{1.6f, 1.6f});
    SetSpriteBlend(s, i);
  }

  // Four updates take the animations past their frame time of 3, so sprite 106 shows the ring.
  for (int frame = 0; frame < 4; ++frame) UpdateSprites();
  start(107, 10, 580, 130);  // restarted: still on its first frame
  // Vertices are filled after the restart, so that sprite 107 is drawn with its first frame.
  FillSpriteVertices(kSpriteCount);

  ClearScreen(0xFF204020);
  const uint32_t stripes[4] = {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFFFF8000};
  // The stripes go down before the sprites, since each blend preset needs something beneath it to
  // mix with.
  for (int s = 0; s < 4; ++s) FillScreenRect({0, 260 + 40 * s, 640, 300 + 40 * s}, stripes[s]);
  DrawSprites(1, kSpriteCount);
  expectPicture("sprite_scene");
  ResetSpritePool();
  ResetSpriteDefs();
}

}  // namespace

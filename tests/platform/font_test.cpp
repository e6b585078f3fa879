#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/allocation_counter.h"
#include "tests/support/font_config.h"

namespace {

namespace font = platform::font;
using font::GlyphQuad;
using font::Rect;

constexpr std::u16string_view kJapaneseFace = u"ＭＳ ゴシック";
constexpr std::u16string_view kEnglishFace = u"Arial Unicode MS";
constexpr std::u16string_view kJapaneseLine = u"「鍵」を手に入れた！　→ アイテム０１×２";
constexpr std::u16string_view kEnglishLine = u"You got the \"Key\"! (1/2) -> Item 01";

int inkedChars(std::u16string_view text) {
  int n = 0;
  for (char16_t c : text) n += (c != u' ' && c != u'\n' && c != u'\u3000') ? 1 : 0;
  return n;
}

float minX(std::span<const GlyphQuad> q) {
  float v = q[0].x0;
  for (const auto& g : q) v = std::min(v, g.x0);
  return v;
}
float maxX(std::span<const GlyphQuad> q) {
  float v = q[0].x1;
  for (const auto& g : q) v = std::max(v, g.x1);
  return v;
}

// Sum of the atlas pixels a quad samples: a glyph that really is in the atlas has ink.
int inkUnder(const font::FontSystem& fonts, const GlyphQuad& q) {
  const int size = fonts.atlasSize();
  const auto pixels = fonts.atlasPixels();
  int sum = 0;
  for (int y = static_cast<int>(q.v0 * size); y < static_cast<int>(q.v1 * size); ++y)
    for (int x = static_cast<int>(q.u0 * size); x < static_cast<int>(q.u1 * size); ++x) sum += pixels[y * size + x];
  return sum;
}

TEST(Font, GameFacesResolveToFacesThatHaveEveryCharacter) {
  struct Case {
    std::u16string_view face;
    int height;
    std::u16string_view text;
  };
  const Case cases[] = {
      {kJapaneseFace, 20, kJapaneseLine},
      {kJapaneseFace, 16, kEnglishLine},
      {kEnglishFace, 26, kEnglishLine},
      // English font meeting Japanese text draws it from a fallback face.
      {kEnglishFace, 20, kJapaneseLine},
      {u"No Such Face At All", 16, kEnglishLine},
  };
  font::FontSystem fonts;
  std::array<GlyphQuad, 64> quads;
  for (const Case& c : cases) {
    SCOPED_TRACE(font::toUtf8(c.face) + " / " + font::toUtf8(c.text));
    const int f = fonts.open(c.face, c.height);
    ASSERT_GE(f, 0);
    EXPECT_FALSE(fonts.faceFile(f).empty());
    EXPECT_TRUE(fonts.complete(f));
    EXPECT_EQ(fonts.lineHeight(f), c.height);
    EXPECT_TRUE(fonts.covers(f, c.text));
    const auto l = fonts.layout(f, c.text, {10, 10, 10, 10}, font::kDtNoClip, quads);
    EXPECT_EQ(l.missing, 0);
    EXPECT_FALSE(l.truncated);
    EXPECT_EQ(l.quadCount, inkedChars(c.text));
    for (int i = 0; i < l.quadCount; ++i) EXPECT_GT(inkUnder(fonts, quads[i]), 0) << "glyph " << i;
    fonts.close(f);
  }
}

TEST(Font, JapaneseFacePrefersAJapaneseFaceForItsOwnText) {
  font::FontSystem fonts;
  const int f = fonts.open(kJapaneseFace, 20);
  ASSERT_GE(f, 0);
  // The first face alone must carry kana: a Latin face would leave every
  // Japanese character to the fallback.
  const int probe = fonts.open(kJapaneseFace, 20, u"かな");
  ASSERT_GE(probe, 0);
  EXPECT_EQ(fonts.faceFile(f), fonts.faceFile(probe));
}

// On a system without a Japanese face the Japanese font is the face that has
// most of its characters, says it is not complete, and draws what it has;
// without any face there is no font.
TEST(Font, WithoutAFaceForTheLanguageTheNearestDrawsWhatItHas) {
  const test::InstalledFace latin = test::LatinFace();
  {
    test::OwnFontConfig onlyLatin({latin.file});
    font::FontSystem fonts;
    const int f = fonts.open(kJapaneseFace, 20);
    ASSERT_GE(f, 0);
    EXPECT_FALSE(fonts.complete(f));
    EXPECT_EQ(fonts.faceFamily(f), latin.family);
    std::array<GlyphQuad, 32> quads;
    const auto l = fonts.layout(f, u"Now Loading", {5, 595, 5, 595}, font::kDtNoClip | font::kDtBottom, quads);
    EXPECT_EQ(l.quadCount, inkedChars(u"Now Loading"));
    EXPECT_EQ(l.missing, 0);
    for (int i = 0; i < l.quadCount; ++i) EXPECT_GT(inkUnder(fonts, quads[i]), 0) << "glyph " << i;
    EXPECT_EQ(fonts.layout(f, u"セーブ", {0, 0, 0, 0}, 0, quads).missing, 3);
  }
  test::OwnFontConfig none({});
  font::FontSystem fonts;
  EXPECT_EQ(fonts.open(kJapaneseFace, 20), -1);
  EXPECT_EQ(fonts.open(kEnglishFace, 26), -1);
}

TEST(Font, ProbeNoInstalledFaceHasIsRefused) {
  font::FontSystem fonts;
  // Private-use characters: only a face that draws boxes would "match".
  EXPECT_EQ(fonts.open(kEnglishFace, 20, u"\uE000\uE001"), -1);
  EXPECT_EQ(fonts.open(kEnglishFace, 0), -1);
  EXPECT_EQ(fonts.open(kEnglishFace, -5), -1);
}

TEST(Font, MeasureGrowsWithTheTextAndKeepsTheCorner) {
  font::FontSystem fonts;
  const int f = fonts.open(kEnglishFace, 26);
  ASSERT_GE(f, 0);
  const Rect at{40, 60, 40, 60};
  const Rect a = fonts.measure(f, u"A", at);
  const Rect ab = fonts.measure(f, u"AB", at);
  const Rect abc = fonts.measure(f, u"ABC", at);
  EXPECT_EQ(a.left, 40);
  EXPECT_EQ(a.top, 60);
  EXPECT_EQ(a.bottom, 60 + 26);
  EXPECT_LT(a.left, a.right);
  EXPECT_LT(a.right, ab.right);
  EXPECT_LT(ab.right, abc.right);

  // Lines: the widest sets the width, each line adds one line height; a
  // final line feed adds none.
  const Rect two = fonts.measure(f, u"AB\nABC", at);
  EXPECT_EQ(two.right, abc.right);
  EXPECT_EQ(two.bottom, 60 + 2 * 26);
  EXPECT_EQ(fonts.measure(f, u"ABC\n", at), abc);
  EXPECT_EQ(fonts.measure(f, u"\n\n\nX", at).bottom, 60 + 4 * 26);

  EXPECT_EQ(fonts.measure(f, u"", at), (Rect{40, 60, 40, 60}));
  EXPECT_EQ(fonts.measure(7, u"AB", at), (Rect{40, 60, 40, 60})) << "no such font";
}

TEST(Font, AlignmentPlacesTheBlock) {
  font::FontSystem fonts;
  const int f = fonts.open(kJapaneseFace, 16);
  ASSERT_GE(f, 0);
  const int lh = fonts.lineHeight(f);
  const std::u16string_view text = u"アイテム";
  const int width = fonts.measure(f, text, {0, 0, 0, 0}).right;
  std::array<GlyphQuad, 16> q;

  struct Case {
    Rect rect;
    uint32_t flags;
    Rect bounds;
  };
  const Case cases[] = {
      {{100, 50, 300, 90}, font::kDtLeft | font::kDtNoClip, {100, 50, 100 + width, 50 + lh}},
      {{100, 50, 300, 90}, font::kDtCenter, {200 - width / 2, 50, 200 - width / 2 + width, 50 + lh}},
      {{100, 50, 300, 90}, font::kDtRight, {300 - width, 50, 300, 50 + lh}},
      {{100, 50, 300, 90}, font::kDtBottom, {100, 90 - lh, 100 + width, 90}},
      // Centred on a point, as the item window does.
      {{320, 240, 320, 240},
       font::kDtCenter | font::kDtVCenter,
       {320 - width / 2, 240 - lh / 2, 320 - width / 2 + width, 240 - lh / 2 + lh}},
      // "Now Loading": the block stands on the bottom of an empty rectangle.
      {{5, 595, 5, 595}, font::kDtNoClip | font::kDtBottom, {5, 595 - lh, 5 + width, 595}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto l = fonts.layout(f, text, c.rect, c.flags, q);
    EXPECT_EQ(l.bounds, c.bounds);
    EXPECT_EQ(l.height, lh);
    ASSERT_EQ(l.quadCount, 4);
    // Ink stays within the advance box give or take a side bearing.
    EXPECT_GE(minX(std::span(q).first(4)), c.bounds.left - 2);
    EXPECT_LE(maxX(std::span(q).first(4)), c.bounds.right + 2);
    EXPECT_GE(q[0].y0, c.bounds.top - 1);
    EXPECT_LE(q[0].y1, c.bounds.bottom + 1);
  }
  // Centred ink sits on the centre line.
  fonts.layout(f, text, {100, 50, 300, 90}, font::kDtCenter, q);
  EXPECT_NEAR((minX(std::span(q).first(4)) + maxX(std::span(q).first(4))) / 2, 200.0f, 2.0f);

  // Measuring writes nothing.
  const auto calc = fonts.layout(f, text, {0, 0, 0, 0}, font::kDtCalcRect, {});
  EXPECT_EQ(calc.quadCount, 0);
  EXPECT_EQ(calc.height, lh);
}

TEST(Font, LineFeedsStackLinesByTheLineHeight) {
  font::FontSystem fonts;
  const int f = fonts.open(kEnglishFace, 20);
  ASSERT_GE(f, 0);
  std::array<GlyphQuad, 16> q;
  const auto l = fonts.layout(f, u"Ab\nAb\r\nAb", {10, 20, 10, 20}, font::kDtNoClip, q);
  ASSERT_EQ(l.quadCount, 6);
  EXPECT_EQ(l.height, 60);
  for (int line = 1; line < 3; ++line) {
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(q[2 * line + k].x0, q[k].x0);
      EXPECT_EQ(q[2 * line + k].y0, q[k].y0 + 20 * line);
    }
  }
  // Centred lines are centred each on its own.
  const auto c = fonts.layout(f, u"A\nAAAA", {0, 0, 200, 0}, font::kDtCenter, q);
  ASSERT_EQ(c.quadCount, 5);
  EXPECT_NEAR((q[0].x0 + q[0].x1) / 2, 100.0f, 2.0f);
  EXPECT_NEAR((q[1].x0 + q[4].x1) / 2, 100.0f, 2.0f);
  // Single-line text ignores the line feeds.
  EXPECT_EQ(fonts.layout(f, u"Ab\nAb", {0, 0, 0, 0}, font::kDtSingleLine, q).height, 20);
}

TEST(Font, OddTextAndSmallBuffersAreHandled) {
  font::FontSystem fonts;
  const int f = fonts.open(kEnglishFace, 20);
  ASSERT_GE(f, 0);
  std::array<GlyphQuad, 3> q;
  const auto cut = fonts.layout(f, u"ABCDEFG", {0, 0, 0, 0}, 0, q);
  EXPECT_EQ(cut.quadCount, 3);
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(cut.bounds.right, fonts.measure(f, u"ABCDEFG", {0, 0, 0, 0}).right) << "the box still spans the text";

  // A lone surrogate is a missing character; a pair is one character.
  const std::u16string lone{u'A', char16_t(0xD800), u'B'};
  const auto l = fonts.layout(f, lone, {0, 0, 0, 0}, 0, q);
  EXPECT_EQ(l.missing, 1);
  EXPECT_EQ(l.quadCount, 2);
  EXPECT_EQ(font::toUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");

  EXPECT_EQ(fonts.layout(f, u"", {0, 0, 0, 0}, 0, q).quadCount, 0);
  EXPECT_EQ(fonts.layout(-1, u"AB", {0, 0, 0, 0}, 0, q).quadCount, 0);
  fonts.close(f);
  EXPECT_FALSE(fonts.isOpen(f));
  EXPECT_EQ(fonts.layout(f, u"AB", {0, 0, 0, 0}, 0, q).quadCount, 0);
}

TEST(Font, RepeatedLayoutReusesCachedGlyphsWithoutAllocating) {
  font::FontSystem fonts;
  const int f = fonts.open(kJapaneseFace, 20);
  ASSERT_GE(f, 0);
  std::array<GlyphQuad, 64> first, again;
  const auto l1 = fonts.layout(f, kJapaneseLine, {0, 0, 640, 0}, font::kDtCenter, first);
  const uint64_t rendered = fonts.glyphsRendered();
  const uint32_t version = fonts.atlasVersion();
  EXPECT_GT(rendered, 0u);
  EXPECT_FALSE(fonts.takeDirtyRect().empty());
  EXPECT_TRUE(fonts.takeDirtyRect().empty());

  font::TextLayout l2;
  {
    test::AllocationCounter heap;
    for (int frame = 0; frame < 3; ++frame) {
      l2 = fonts.layout(f, kJapaneseLine, {0, 0, 640, 0}, font::kDtCenter, again);
      fonts.measure(f, kJapaneseLine, {0, 0, 0, 0});
    }
    EXPECT_EQ(heap.count(), 0);
  }
  {
    test::AllocationCounter heap;  // the counter really counts
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(heap.count(), 1);
  }
  EXPECT_EQ(fonts.glyphsRendered(), rendered);
  EXPECT_EQ(fonts.atlasVersion(), version);
  EXPECT_TRUE(fonts.takeDirtyRect().empty());
  ASSERT_EQ(l2.quadCount, l1.quadCount);
  for (int i = 0; i < l1.quadCount; ++i) {
    EXPECT_EQ(again[i].x0, first[i].x0);
    EXPECT_EQ(again[i].u0, first[i].u0);
  }
}

TEST(Font, FullAtlasIsEmptiedAndTheTextLaidOutAgain) {
  // Room for a few dozen glyphs of this size.
  font::FontSystem fonts(128);
  const int f = fonts.open(kJapaneseFace, 20);
  ASSERT_GE(f, 0);
  std::array<GlyphQuad, 32> q;
  const std::u16string_view lines[] = {u"あいうえおかきくけこさしすせそ", u"たちつてとなにぬねのはひふへほ",
                                       u"まみむめもやゆよらりるれろわを", u"アイウエオカキクケコサシスセソ"};
  uint32_t generation = fonts.atlasGeneration();
  for (int round = 0; round < 2; ++round) {
    for (std::u16string_view line : lines) {
      const auto l = fonts.layout(f, line, {0, 0, 0, 0}, 0, q);
      ASSERT_EQ(l.quadCount, static_cast<int>(line.size()));
      EXPECT_FALSE(l.truncated);
      // Every quad of the text just laid out shows its own glyph.
      for (int i = 0; i < l.quadCount; ++i) EXPECT_GT(inkUnder(fonts, q[i]), 0) << "glyph " << i;
    }
  }
  EXPECT_GT(fonts.atlasGeneration(), generation);

  // A text that cannot fit even in an empty atlas draws what fits.
  std::array<GlyphQuad, 128> many;
  std::u16string all;
  for (char16_t c = u'一'; all.size() < 100; ++c) all += c;
  generation = fonts.atlasGeneration();
  const auto l = fonts.layout(f, all, {0, 0, 0, 0}, 0, many);
  EXPECT_TRUE(l.truncated);
  EXPECT_GT(l.quadCount, 0);
  EXPECT_LT(l.quadCount, 100);
  for (int i = 0; i < l.quadCount; ++i) EXPECT_GT(inkUnder(fonts, many[i]), 0) << "glyph " << i;
  EXPECT_LE(fonts.atlasGeneration(), generation + 1) << "emptied at most once per text";
}

}  // namespace

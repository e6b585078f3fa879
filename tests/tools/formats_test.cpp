// Round trips and refusals of the data tool's own formats.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/story/story_script.h"
#include "engine/riff_wave.h"
#include "tools/makedata/inspect.h"
#include "tools/makedata/life_board.h"
#include "tools/makedata/story_build.h"
#include "tools/makedata/wave_file.h"

namespace makedata {
namespace {

TEST(WaveFile, RoundTripsPlainPcm) {
  WaveSound in{2, 44100, {0, 1, -1, 32767, -32768, 12}};
  auto file = MakeWaveFile(in);
  // The header is a fixed 44 bytes with the format chunk at byte 12; the six samples, three stereo
  // frames, add 12 bytes.
  ASSERT_EQ(file.size(), 44u + 12u);
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "fmt ");
  auto out = ReadWaveFile(file);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->channels, 2);
  EXPECT_EQ(out->sampleRate, 44100);
  EXPECT_EQ(out->samples, in.samples);
}

TEST(WaveFile, RefusesDamagedFiles) {
  const auto good = MakeWaveFile({1, 22050, {1, 2, 3, 4}});
  // Each case overwrites one byte of a good 52-byte mono file, then keeps its first `keep` bytes.
  // The cut case writes back the byte already there, so only its length is wrong.
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
    size_t keep;
  };
  // In the header, 16 is the format chunk's size, 20 the format tag, 34 the bits per sample and 40
  // the data size. With 0xFF at 40 the chunk claims 255 bytes where 8 follow; with 8 at 34 the
  // block align still says 2 bytes for one channel.
  const Case cases[] = {
      {"cut inside the header", 0, good[0], 20},
      {"data chunk longer than the file", 40, 0xFF, good.size()},
      {"format chunk of odd size", 16, 20, good.size()},
      {"not PCM", 20, 3, good.size()},
      {"8-bit samples in 16-bit blocks", 34, 8, good.size()},
      {"not RIFF", 0, 'X', good.size()},
  };
  for (const Case& c : cases) {
    auto bad = good;
    bad[c.at] = c.value;
    bad.resize(c.keep);
    std::string why;
    EXPECT_FALSE(ReadWaveFile(bad, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

// `check` takes exactly the effects the game plays: 8-bit ones too, widened
// as the game hears them.
TEST(WaveFile, CheckTakesWhatTheGamePlays) {
  auto eightBit = [](int channels, std::vector<uint8_t> samples) {
    std::vector<uint8_t> f = MakeWaveFile({channels, 11025, {}});
    f[22] = static_cast<uint8_t>(channels);
    f[32] = static_cast<uint8_t>(channels);  // block align
    f[34] = 8;
    f[40] = static_cast<uint8_t>(samples.size());
    f.insert(f.end(), samples.begin(), samples.end());
    // Set last, as it counts the samples too: four of them give 48 - 8 = 40. Only the low byte of
    // each size is patched, so the samples must stay few.
    f[4] = static_cast<uint8_t>(f.size() - 8);
    return f;
  };
  auto out = ReadWaveFile(eightBit(2, {0x80, 0xFF, 0x00, 0x81}));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->bitsPerSample, 8);
  EXPECT_EQ(out->channels, 2);
  // 8-bit samples are unsigned about 0x80 and widen as (b - 128) * 256, so 0xFF gives 32512 and
  // 0x00 gives -32768.
  EXPECT_EQ(out->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 256}));

  std::vector<uint8_t> odd16 = MakeWaveFile({1, 22050, {1, 2, 3}});
  odd16.push_back(7);  // half a sample past the last
  odd16[40] += 1;
  odd16[4] += 1;
  const std::vector<uint8_t> files[] = {eightBit(1, {1, 2, 3}), eightBit(2, {1, 2, 3}), odd16,
                                        MakeWaveFile({2, 8000, {5, 6}}), MakeWaveFile({1, 500, {5}})};
  for (const auto& f : files) {
    std::string message;
    // The check must agree with the game's own parser on each file, whichever way that goes, so a
    // change to one alone can fail here.
    EXPECT_EQ(CheckFile("data/se/_hit.wav", f, message), nobra::ParseWave(f).has_value()) << message;
  }
  std::string message;
  EXPECT_TRUE(CheckFile("data/se/_hit.wav", eightBit(1, {1, 2, 3}), message));
  EXPECT_EQ(message, "WAVE PCM8, 1 channels, 11025 Hz, 3 frames");
}

TEST(StoryBuild, CompilesAndDecodesInBothForms) {
  // The key (unit 4, "だ") comes again in the text: it is stored as NUL and
  // the game's loader gives it back.
  const std::string text = "1\n誰だ？ 誰なんだ？\n\n0\nA traveller. 🌙\n\n";
  for (const char* name : {"b1.sty", "plain.txt"}) {
    std::string why;
    auto file = CompileStoryScript(name, text, &why);
    ASSERT_TRUE(file) << why;
    auto back = DecodeStoryScript(name, *file);
    ASSERT_TRUE(back);
    EXPECT_EQ(Utf16ToUtf8(*back), text);
    std::string message;
    EXPECT_TRUE(CheckFile(std::string("data/story/") + name, *file, message)) << message;

    StoryScriptBuffer script;
    FillStoryScript(script, *file, IsMaskedStoryName(name));
    std::array<char16_t, kStoryLineUnits> line{};
    // One unit stands before the text, which is why the text's fourth unit is unit 4; reading
    // starts past it. Each call moves readPos on and returns the block's number, or -1 once none
    // is left.
    int32_t readPos = 1;
    EXPECT_EQ(ReadStoryBlock(script, readPos, line), 1);
    EXPECT_EQ(std::u16string(line.data()), u"誰だ？ 誰なんだ？") << name;
    EXPECT_EQ(ReadStoryBlock(script, readPos, line), 0);
    EXPECT_EQ(ReadStoryBlock(script, readPos, line), -1);
  }
  // Masked and plain files differ everywhere but at the key unit.
  auto masked = CompileStoryScript("b1.sty", text);
  auto plain = CompileStoryScript("b1", text);
  // Byte 8 begins unit 4, the key, which is stored as it is; byte 2 begins unit 1, the digit.
  EXPECT_EQ((*masked)[8], (*plain)[8]);
  EXPECT_NE((*masked)[2], (*plain)[2]);
}

TEST(StoryBuild, RefusesScriptsTheGameCouldNotRead) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The length 15 keeps the NUL, where a bare literal would end. "1\n" fills only units 0 to 2, so
  // there is no key unit.
  const Case cases[] = {
      {"a NUL in the text", std::string("1\nHello\0there\n\n", 15)},
      {"a line over 255 characters", "1\nHello " + std::string(300, 'x') + "\n\n"},
      {"not UTF-8", "1\nHello \xFF\n\n"},
      {"shorter than the key unit", "1\n"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(CompileStoryScript("k1.sty", c.text, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(StoryBuild, CheckTellsAScriptThatEndsEarly) {
  // A plain file read as masked: its units equal to the key ('e') unmask to
  // NUL, and the game would stop there.
  auto file = CompileStoryScript("x", "1\nHello there.\n\n");
  ASSERT_TRUE(file);
  std::string message;
  EXPECT_FALSE(CheckFile("data/story/b1.sty", *file, message));  // read as masked: damaged
  // Half a unit is left at the end, so even the plain name is refused.
  file->pop_back();
  EXPECT_FALSE(CheckFile("data/story/x", *file, message)) << "odd length";
}

TEST(Utf8, ConvertsAcrossPlanes) {
  // Characters of one, two, three and four bytes; the last becomes a surrogate pair and must come
  // back as one four-byte sequence.
  auto u = Utf8ToUtf16("a\xC3\xA9\xE2\x80\xA6\xF0\x9F\x8C\x99");
  ASSERT_TRUE(u);
  EXPECT_EQ(*u, std::u16string(u"aé…\U0001F319"));
  EXPECT_EQ(Utf16ToUtf8(*u), "a\xC3\xA9\xE2\x80\xA6\xF0\x9F\x8C\x99");
  // Two sequences cut short, a continuation byte with no lead, and the lone surrogate U+D800.
  for (const char* bad : {"\xC3", "\xE2\x80", "\x80", "\xED\xA0\x80"}) EXPECT_FALSE(Utf8ToUtf16(bad)) << bad;
}

TEST(LifePattern, RoundTripsAndFitsTheBoard) {
  const LifePattern p = StandInLifePattern();
  EXPECT_LE(p.column + p.width, kLifeBoardColumns);
  EXPECT_LE(p.row + p.height, kLifeBoardRows);
  auto file = MakeLifePatternFile(p);
  auto back = ReadLifePatternFile(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->cells, p.cells);
  EXPECT_EQ(back->column, p.column);
  EXPECT_EQ(back->row, p.row);
}

TEST(LifePattern, RefusesPatternsOffTheBoardOrShort) {
  const auto good = MakeLifePatternFile(StandInLifePattern());
  auto wide = good;
  wide[2] = 40;  // 32 wide from column 40 passes column 57
  // Byte 3 is the row, as byte 2 is the column: moved down to row 10, the pattern passes the
  // board's foot.
  auto tall = good;
  tall[3] = 10;
  auto cut = good;
  cut.resize(20);
  auto empty = good;
  empty[0] = 0;
  for (const auto& bad : {wide, tall, cut, empty, std::vector<uint8_t>(good.begin(), good.begin() + 10)})
    EXPECT_FALSE(ReadLifePatternFile(bad));
}

}  // namespace
}  // namespace makedata

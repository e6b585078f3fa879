/*
 * Checks ParseWave on WAVE files built in memory. One test reads every field of a plain file back,
 * one runs through unusual layouts that must parse, and one through damaged or unsupported files
 * that must give an empty result. The tables are built from whole chunks, or from a good file with
 * single bytes changed, and each row's label is printed if it fails.
 */
#include "engine/riff_wave.h"

#include <gtest/gtest.h>

#include "tests/engine/wave_bytes.h"

namespace {

using nobra::ParseWave;
using test::Chunk;
using test::FmtBody;
using test::RiffWave;
using test::Samples16;

std::vector<uint8_t> fourSamples() { return Samples16({1, -2, 3, -4}); }

TEST(RiffWave, ReadsFormatAndData) {
  std::vector<uint8_t> file = test::PcmWave(2, 22050, {1, -2, 3, -4});
  std::optional<nobra::WaveFile> wave = ParseWave(file);
  // The fatal form stops the test here, since the lines below dereference the optional.
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.formatTag, 1);
  EXPECT_EQ(wave->format.channels, 2);
  EXPECT_EQ(wave->format.samplesPerSec, 22050u);
  // Two channels of 16 bits make a 4-byte block.
  EXPECT_EQ(wave->format.blockAlign, 4);
  EXPECT_EQ(wave->format.bitsPerSample, 16);
  EXPECT_EQ(std::vector<uint8_t>(wave->data.begin(), wave->data.end()), fourSamples());
}

TEST(RiffWave, AcceptsTheLayoutsRealFilesHave) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  // Three 8-bit samples give the data chunk an odd size, and it is the last chunk of the form.
  std::vector<uint8_t> trailing = RiffWave({{"fmt ", FmtBody(1, 1, 8000, 8)}, {"data", {0x80, 0x81, 0x82}}});
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});  // bytes past the RIFF form
  std::vector<uint8_t> shortRiff = RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16)}, {"data", fourSamples()}});
  // Offset 4 holds the low byte of the little-endian RIFF size, so this changes the declared size
  // and leaves the chunks alone.
  shortRiff[4] += 50;  // declares more than the file holds, but every chunk is whole
  const Case cases[] = {
      {"18-byte format", RiffWave({{"fmt ", FmtBody(1, 2, 44100, 16, true)}, {"data", fourSamples()}})},
      {"40-byte format",
       [] {
         std::vector<uint8_t> fmt = FmtBody(1, 2, 44100, 16, true);
         // The added bytes are zero, so the extension fields beyond the first 18 bytes carry
         // nothing and must not matter to the parser.
         fmt.resize(40);
         return RiffWave({{"fmt ", fmt}, {"data", fourSamples()}});
       }()},
      {"odd chunk padded before data",
       RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16)}, {"LIST", {1, 2, 3}}, {"data", fourSamples()}})},
      {"chunk before the format",
       RiffWave({{"fact", {0, 0, 0, 0}}, {"fmt ", FmtBody(1, 1, 8000, 16)}, {"data", fourSamples()}})},
      {"odd-sized 8-bit data and bytes after the form", trailing},
      {"RIFF size past the end", shortRiff},
  };
  for (const Case& c : cases) EXPECT_TRUE(ParseWave(c.file)) << c.what;
}

TEST(RiffWave, RefusesDamagedFiles) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<uint8_t> good = test::PcmWave(1, 8000, {1, 2, 3, 4});
  // The headers still promise 8 bytes of samples, but only 5 remain.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<uint8_t> notRiff = good;
  notRiff[0] = 'X';
  std::vector<uint8_t> notWave = good;
  // Offset 8 is where the form type follows the RIFF tag and size.
  notWave[8] = 'X';
  std::vector<uint8_t> longFmt = FmtBody(1, 1, 8000, 16);
  // Longer than the 40-byte format that the test above accepts.
  longFmt.resize(64);
  std::vector<uint8_t> cutByForm = RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16)}, {"data", fourSamples()}});
  // All the bytes are still present; only the declared form shrinks, so the parser has to hold
  // chunks to the form's end as well as the file's.
  cutByForm[4] -= 4;  // the form ends inside the data
  std::vector<uint8_t> badBlock = FmtBody(1, 2, 8000, 16);
  // Offset 12 is the low byte of the block size. Two 16-bit channels need 4, so 3 contradicts the
  // other fields.
  badBlock[12] = 3;
  // Where a chunk has a third value, it is the declared size in place of the real one. 0xFFFFFFFE
  // is close enough to the 32-bit limit that adding an offset to it in 32 bits would wrap to a
  // small number and slip past a bounds check. The 11-byte row is one byte short of the RIFF tag,
  // size and form type.
  const Case cases[] = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 11)},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"no format", RiffWave({{"data", fourSamples()}})},
      {"data before format", RiffWave({{"data", fourSamples()}, {"fmt ", FmtBody(1, 1, 8000, 16)}})},
      {"no data", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16)}})},
      {"format too short", RiffWave({{"fmt ", std::vector<uint8_t>(14, 1)}, {"data", fourSamples()}})},
      {"format too long", RiffWave({{"fmt ", longFmt}, {"data", fourSamples()}})},
      {"format cut", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16), 0x7FFFFFF0u}})},
      {"float samples", RiffWave({{"fmt ", FmtBody(3, 1, 8000, 32)}, {"data", fourSamples()}})},
      {"six channels", RiffWave({{"fmt ", FmtBody(1, 6, 8000, 16)}, {"data", fourSamples()}})},
      {"24-bit", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 24)}, {"data", fourSamples()}})},
      {"rate 0", RiffWave({{"fmt ", FmtBody(1, 1, 0, 16)}, {"data", fourSamples()}})},
      {"wrong block size", RiffWave({{"fmt ", badBlock}, {"data", fourSamples()}})},
      {"empty data", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16)}, {"data", {}}})},
      {"data larger than the file",
       RiffWave({{"fmt ", FmtBody(1, 1, 8000, 16)}, {"data", fourSamples(), 0xFFFFFFFFu - 1}})},
      {"file truncated in the data", truncated},
      {"form ends inside the data", cutByForm},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseWave(c.file)) << c.what;
}

}  // namespace

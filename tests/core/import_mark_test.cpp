#include "core/savedata/import_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tests/support/headless_platform.h"

namespace {

std::optional<ImportMark> parse(std::string_view text) {
  return ParseImportMark(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(ImportMark, ReadsBackWhatItWrites) {
  ImportMark mark;
  mark.unfinished = true;
  mark.named = true;
  mark.file = {2384, 0x0123456789abcdefull};
  mark.placed[0] = 1;
  mark.placed[3] = 1;
  mark.counted = true;
  mark.countedFrames = UINT64_MAX;
  mark.countedRetries = 65535;
  const std::string text = FormatImportMark(mark);
  EXPECT_EQ(text,
            "morvetalna legacy import\nsave.sav 2384 0123456789abcdef\nplaced 0 3\n"
            "counted 18446744073709551615 65535\nend\n");
  EXPECT_EQ(parse(text), mark);

  ImportMark unread;  // a start that could not open save.sav
  unread.unfinished = true;
  EXPECT_EQ(FormatImportMark(unread), "morvetalna legacy import\nplaced\nend\n");
  EXPECT_EQ(parse(FormatImportMark(unread)), unread);
}

TEST(ImportMark, RefusesTextItDoesNotWrite) {
  constexpr const char* kWhole =
      "morvetalna legacy import\nsave.sav 2384 0123456789abcdef\nplaced 1\ncounted 1 2\nend\n";
  ASSERT_TRUE(parse(kWhole));
  for (const char* text : {
           "",
           "morvetalna legacy import\nplaced\nend",                                     // no line end
           "morvetalna legacy import\nplaced\n",                                        // no closing line
           "morvetalna legacy import\nsave.sav 2384 0123456789abcdef\nplaced 1\n",      // cut before its counts
           "morvetalna legacy import\nplaced\nend\nend\n",                              // past its end
           "morvetalna legacy import\nplaced\nend\n\n",                                 //
           "legacy import\nplaced\nend\n",                                              // heading
           " morvetalna legacy import\nplaced\nend\n",                                  // padded heading
           "morvetalna legacy import \nplaced\nend\n",                                  //
           "morvetalna legacy import\nplaced 4\nend\n",                                 // no such slot
           "morvetalna legacy import\nplaced 3 1\nend\n",                               // out of order
           "morvetalna legacy import\nplaced 1 1\nend\n",                               // twice
           "morvetalna legacy import\nplaced 12\nend\n",                                // no blank
           "morvetalna legacy import\nplaced 1 \nend\n",                                // junk at the end
           "morvetalna legacy import\nplacedx\nend\n",                                  //
           "morvetalna legacy import\nplaced\ncounted 1 2x\nend\n",                     //
           "morvetalna legacy import\nplaced\ncounted 1 2 \nend\n",                     //
           "morvetalna legacy import\nplaced\nendx\n",                                  //
           "morvetalna legacy import\nsave.sav 2384 0123456789abcdefx\nplaced\nend\n",  //
           "morvetalna legacy import\nsave.sav 2384 0123456789ABCDEF\nplaced\nend\n",   // not as written
           "morvetalna legacy import\nsave.sav 2384 123456789abcdef\nplaced\nend\n",    //
           "morvetalna legacy import\nsave.sav 02384 0123456789abcdef\nplaced\nend\n",  //
           "morvetalna legacy import\nplaced\ncounted 01 2\nend\n",                     //
           "morvetalna legacy import\nplaced\ncounted +1 2\nend\n",                     //
           "morvetalna legacy import\nsave.sav 2384\nplaced\nend\n",                    // no checksum
           "morvetalna legacy import\nplaced\nsave.sav 2384 0123456789abcdef\nend\n",   // out of its place
           "morvetalna legacy import\ncounted 1 2\nplaced\nend\n",                      //
           "morvetalna legacy import\nplaced\ncounted 1\nend\n",                        // one count
           "morvetalna legacy import\nplaced\ncounted 1 65536\nend\n",                  // past 16 bits
           "morvetalna legacy import\nplaced\ncounted -1 2\nend\n",                     //
           "morvetalna legacy import\nplaced\nplaced\nend\n",                           //
           "morvetalna legacy import\nplaced\nconfig.sav taken\nend\n",                 // what it no longer writes
           "morvetalna legacy import\r\nplaced\r\nend\r\n",                             //
       }) {
    EXPECT_EQ(parse(text), std::nullopt) << text;
  }
}

// A mark that cannot be read is taken as an import of "save.sav" still
// under way, of whatever file is there, with nothing known placed and its
// counts already added: nothing is placed over a game, nothing counted
// twice, no legacy file deleted on its word.
TEST(ImportMark, ADamagedMarkIsTakenTheCarefulWay) {
  test::HeadlessPlatform platform;
  platform.writeFile(kImportMarkFileName, std::string_view("morvetalna legacy import\nplaced 9\nend\n"));
  bool damaged = false;
  ImportMark mark = ReadImportMark(&damaged);
  EXPECT_TRUE(damaged);
  EXPECT_TRUE(mark.unfinished);
  EXPECT_FALSE(mark.named);
  EXPECT_TRUE(mark.counted);
  EXPECT_EQ(mark.countedFrames, 0u);

  ASSERT_TRUE(StoreImportMark(ImportMark{}));
  EXPECT_FALSE(platform::files::exists(kImportMarkFileName)) << "no import under way is no file";
  EXPECT_EQ(ReadImportMark(&damaged), ImportMark{});
  EXPECT_FALSE(damaged);

  // One that cannot be opened is as good as damaged.
  ImportMark whole;
  whole.unfinished = true;
  whole.placed[2] = 1;
  ASSERT_TRUE(StoreImportMark(whole));
  EXPECT_EQ(ReadImportMark(), whole);
  platform::files::failOpens({kImportMarkFileName});
  mark = ReadImportMark(&damaged);
  EXPECT_TRUE(damaged);
  EXPECT_EQ(mark.placed[2], 0);
}

// The size and the bytes both tell one legacy file from another.
TEST(ImportMark, NamesALegacyFileByItsSizeAndItsBytes) {
  const std::vector<uint8_t> bytes(2384, 7);
  std::vector<uint8_t> other = bytes;
  other[1000] ^= 1;
  const LegacyFileId id = IdentifyLegacyFile(2384, bytes);
  EXPECT_EQ(IdentifyLegacyFile(2384, bytes), id);
  EXPECT_NE(IdentifyLegacyFile(2384, other), id);
  EXPECT_NE(IdentifyLegacyFile(2385, bytes), id);
}

}  // namespace

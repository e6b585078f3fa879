#include "core/savedata/import_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/files.h"
#include "tests/support/headless_platform.h"

namespace {

std::optional<ImportMark> parse(std::string_view text) {
  return ParseImportMark(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(ImportMark, ReadsBackWhatItWrites) {
  ImportMark mark;
  mark.saves.unfinished = true;
  mark.saves.placed[0] = 1;
  mark.saves.placed[3] = 1;
  mark.saves.counted = true;
  mark.saves.countedFrames = UINT64_MAX;
  mark.saves.countedRetries = 65535;
  mark.configTaken = true;
  const std::string text = FormatImportMark(mark);
  EXPECT_EQ(text,
            "morvetalna legacy import\nsave.sav placed 0 3\nsave.sav counted 18446744073709551615 65535\n"
            "config.sav taken\n");
  EXPECT_EQ(parse(text), mark);

  ImportMark nothingPlaced;
  nothingPlaced.saves.unfinished = true;
  EXPECT_EQ(FormatImportMark(nothingPlaced), "morvetalna legacy import\nsave.sav placed\n");
  EXPECT_EQ(parse(FormatImportMark(nothingPlaced)), nothingPlaced);
}

TEST(ImportMark, RefusesTextItDoesNotWrite) {
  for (const char* text : {
           "",
           "morvetalna legacy import",                                               // no line end
           "legacy import\nsave.sav placed\n",                                       // heading
           "morvetalna legacy import\nsave.sav placed 4\n",                          // no such slot
           "morvetalna legacy import\nsave.sav placed 3 1\n",                        // out of order
           "morvetalna legacy import\nsave.sav placed 1 1\n",                        // twice
           "morvetalna legacy import\nsave.sav placed 12\n",                         // no blank
           "morvetalna legacy import\nsave.sav counted 1 2\n",                       // counts without the import
           "morvetalna legacy import\nsave.sav placed\nsave.sav counted 1\n",        // one count
           "morvetalna legacy import\nsave.sav placed\nsave.sav counted 1 65536\n",  // past 16 bits
           "morvetalna legacy import\nsave.sav placed\nsave.sav counted -1 2\n",
           "morvetalna legacy import\nsave.sav placed\nsave.sav placed\n",
           "morvetalna legacy import\nconfig.sav\n",
           "morvetalna legacy import\r\nconfig.sav taken\r\n",
       }) {
    EXPECT_EQ(parse(text), std::nullopt) << text;
  }
}

// A mark that cannot be read is taken as an import of "save.sav" still
// under way with nothing known placed and its counts already added: nothing
// is placed over a game, nothing counted twice, no legacy file deleted on
// its word.
TEST(ImportMark, ADamagedMarkIsTakenTheCarefulWay) {
  test::HeadlessPlatform platform;
  platform.writeFile(kImportMarkFileName, std::string_view("morvetalna legacy import\nsave.sav placed 9\n"));
  bool damaged = false;
  const ImportMark mark = ReadImportMark(&damaged);
  EXPECT_TRUE(damaged);
  EXPECT_TRUE(mark.saves.unfinished);
  EXPECT_TRUE(mark.saves.counted);
  EXPECT_EQ(mark.saves.countedFrames, 0u);
  EXPECT_FALSE(mark.configTaken);

  ASSERT_TRUE(StoreImportMark(ImportMark{}));
  EXPECT_FALSE(platform::files::exists(kImportMarkFileName)) << "an empty mark is no file";
  EXPECT_EQ(ReadImportMark(), ImportMark{});
}

}  // namespace

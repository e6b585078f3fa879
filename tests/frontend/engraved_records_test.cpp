// ENGRAVED RECORDS and OTHER LOG: the merged record, the cursor's moves
// with and without the GALLERY entry, which cells count as found, the
// record texts, the other log's pages and what they reveal; then the
// screens driven by keys on the whole program.
#include "frontend/title/engraved_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/input/buttons.h"
#include "core/savedata/config_data.h"
#include "core/story/story_text.h"
#include "tests/frontend/title_fixture.h"
#include "tests/support/sound_log.h"

namespace {

using namespace test;

TEST(EngravedRecords, TheMergedRecordIsTheUnionOfTheFlagBytesOfEverySlot) {
  std::array<SAVE_DATA, kArchiveSlotCount> slots{};
  for (SAVE_DATA& slot : slots) ClearSaveData(slot);
  slots[0].byte(kSaveBytePickupTaken) = 1;  // the first merged byte
  slots[1].byte(474) = 9;                   // the last, and any non-zero value
  slots[3].byte(200) = 1;                   // a slot not in use counts too
  slots[2].inUse = 1;                       // bytes outside the range are not merged
  slots[2].byte(kSaveByteEquipSlide) = 1;

  SAVE_DATA merged;
  ClearSaveData(merged);
  merged.byte(100) = 1;  // set in the current record but in no slot
  merged.byte(kSaveByteEquipDash1) = 1;
  std::memcpy(merged.archiveName, "KEEP", 5);
  merged.playFrames = 77;
  merged.roomId = 104;
  MergeArchiveRecords(slots, merged);

  for (int n = kSaveBytePickupTaken; n <= 474; ++n) {
    const bool set = n == kSaveBytePickupTaken || n == 474 || n == 200;
    EXPECT_EQ(merged.byte(n), set ? 1 : 0) << n;
  }
  EXPECT_EQ(merged.roomId, -1);
  EXPECT_EQ(merged.inUse, 0);
  EXPECT_EQ(merged.byte(kSaveByteEquipSlide), 0);
  EXPECT_EQ(merged.byte(kSaveByteEquipDash1), 1);
  EXPECT_STREQ(merged.archiveName, "KEEP");
  EXPECT_EQ(merged.playFrames, 77u);
}

TEST(EngravedRecords, TheCursorMovesAsTheTableSays) {
  struct Case {
    int32_t from;
    uint32_t key;
    bool gallery;
    int32_t to;
  };
  constexpr Case kCases[] = {
      {-1, kButtonUp, true, 60},     {-1, kButtonUp, false, 50},   {3, kButtonUp, true, -1},
      {12, kButtonUp, true, 7},      {27, kButtonUp, true, 10},    {50, kButtonUp, false, 20},
      {60, kButtonUp, true, 50},     {-1, kButtonDown, true, 0},   {7, kButtonDown, true, 12},
      {14, kButtonDown, true, 20},   {10, kButtonDown, false, 20}, {33, kButtonDown, true, 50},
      {50, kButtonDown, true, 60},   {50, kButtonDown, false, -1}, {60, kButtonDown, true, -1},
      {-1, kButtonLeft, true, -1},   {0, kButtonLeft, true, 4},    {5, kButtonLeft, true, 9},
      {7, kButtonLeft, true, 6},     {20, kButtonLeft, true, 35},  {27, kButtonLeft, true, 26},
      {50, kButtonLeft, true, 50},   {60, kButtonRight, true, 60}, {4, kButtonRight, true, 0},
      {14, kButtonRight, true, 10},  {11, kButtonRight, true, 12}, {35, kButtonRight, true, 20},
      {-1, kButtonRight, false, -1},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(RecordsCursorAfter(c.from, c.key, c.gallery), c.to)
        << "from " << c.from << " key " << c.key << " gallery " << c.gallery;
}

// Each byte alone marks exactly its own cell found, besides cell 0.
TEST(EngravedRecords, CellsAreFoundByTheirOwnBytes) {
  struct Case {
    int byte;
    int32_t cell;
  };
  constexpr Case kCases[] = {
      {-1, 0},                                // nothing found: only cell 0
      {31, 1},      {38, 8},      {30, 9},    // knife, the last single item, pickup 25
      {26, 10},     {27, 10},     {28, 10},   // any dash level
      {24, 11},     {29, 13},     {104, 14},  // the last cell is an event flag
      {5 + 44, 20}, {5 + 35, 21},             // segment cells in the cluster's order
      {5 + 49, 34}, {5 + 34, 35},
  };
  for (const Case& c : kCases) {
    SAVE_DATA record;
    ClearSaveData(record);
    if (c.byte >= 0) record.byte(c.byte) = 1;
    for (int32_t cursor = -1; cursor <= 60; ++cursor)
      EXPECT_EQ(RecordsCellFound(record, cursor), cursor == 0 || cursor == c.cell)
          << "byte " << c.byte << " cursor " << cursor << " cell " << c.cell;
  }
}

TEST(EngravedRecords, TheTitleIsTheFirstLineAndBothAreCutToALine) {
  auto split = [](const std::u16string& text) {
    static StoryScriptBuffer script;
    script.fill(0);
    script[0] = 0xFEFF;
    std::copy_n(text.begin(), std::min(text.size(), kStoryScriptUnits - 1), script.begin() + 1);
    static std::array<char16_t, kStoryLineUnits> title, body;
    title.fill(u'x');
    body.fill(u'x');
    SplitRecordText(script, title, body);
    return std::pair{std::u16string(title.data()), std::u16string(body.data())};
  };
  EXPECT_EQ(split(u"Knife\nIt flies.\nIt returns."),
            std::pair(std::u16string(u"Knife"), std::u16string(u"It flies.\nIt returns.")));
  EXPECT_EQ(split(u"Only a title"), std::pair(std::u16string(u"Only a title"), std::u16string()));
  EXPECT_EQ(split(u""), std::pair(std::u16string(), std::u16string())) << "a missing file leaves the buffer zeroed";

  const auto [title, body] = split(std::u16string(2000, u'a') + u'\n' + std::u16string(3000, u'b'));
  EXPECT_EQ(title, std::u16string(kStoryLineUnits - 1, u'a'));
  EXPECT_EQ(body, std::u16string(kStoryLineUnits - 1, u'b'));
  // A full buffer without a line feed or an end: the reads stop at its end.
  const auto [fullTitle, fullBody] = split(std::u16string(kStoryScriptUnits, u'c'));
  EXPECT_EQ(fullTitle.size(), kStoryLineUnits - 1);
  EXPECT_TRUE(fullBody.empty());
}

TEST(OtherLog, EveryRecordButSixteenIsListedOnceWithEighteenBeforeSeventeen) {
  std::vector<int> listed;
  for (const auto& page : kOtherLogPageRecords)
    for (int8_t record : page)
      if (record >= 0) listed.push_back(record);
  std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 17, 19};
  EXPECT_EQ(listed, expected);
}

TEST(OtherLog, EndingsRevealTheirRows) {
  struct Case {
    std::vector<int> set;
    std::set<int> revealed;
  };
  const std::set<int> everything = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19};
  const std::set<int> endingsAndQuickClear = {0, 1, 2, 3, 4, 5, 7};
  const Case cases[] = {
      {{}, {}},
      {{0, 3, 4, 6, 19}, {}},  // other endings and records reveal nothing
      {{1}, endingsAndQuickClear},
      {{2}, endingsAndQuickClear},
      {{5}, everything},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, kRecordCount> records{};
    for (int r : c.set) records[static_cast<size_t>(r)] = 1;
    for (int r : everything) EXPECT_EQ(OtherLogRowRevealed(records, r), c.revealed.count(r) == 1) << "record " << r;
  }
}

// From the list's first row, ENGRAVED RECORDS is three rows up.
class Records : public TitleTest {
 protected:
  void open() {
    enterTitle();
    press({kDikUp, kDikUp, kDikUp, kDikAttack});
    ASSERT_EQ(titleMenuState, kTitleRecords);
    ASSERT_EQ(titleMenuCursor, kRecordsReturnTitle);
  }
};

TEST_F(Records, WithNoArchiveInUseNothingIsFoundAndThereIsNoGallery) {
  // Left over from a game played before the title.
  SaveData.byte(kSaveByteEyeKingBeaten) = 1;
  SaveData.byte(RoomVisitedByte(104)) = 1;
  SaveData.roomId = 104;
  const SAVE_MANAGER before = SaveManager;  // the archives themselves are not touched
  open();
  for (int n = kSaveBytePickupTaken; n <= 474; ++n) ASSERT_EQ(SaveData.byte(n), 0) << n;
  EXPECT_EQ(SaveData.roomId, -1);
  for (int n = 0; n < kArchiveSlotCount; ++n) EXPECT_EQ(SaveManager.slots[n], before.slots[n]) << "archive " << n;

  SoundLog sounds;
  press({kDikUp});
  EXPECT_EQ(titleMenuCursor, kRecordsOtherLog) << "UP from RETURN TITLE skips the absent GALLERY";
  press({kDikDown});
  EXPECT_EQ(titleMenuCursor, kRecordsReturnTitle);
  press({kDikLeft});
  EXPECT_EQ(titleMenuCursor, kRecordsReturnTitle);
  EXPECT_EQ(sounds.starts(kSeCursor), 3) << "a move that stays sounds too";
  press({kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(sounds.starts(kSeDecide), 1);
}

TEST_F(Records, AFoundCellShowsItsTextAndAnUnfoundOneNone) {
  game(0, "ONE").pickupTaken[26] = 1;  // the knife
  SAVE_DATA& two = game(1, "TWO");
  two.byte(RoomVisitedByte(101)) = 1;
  two.pickupTaken[44] = 1;  // segment cell 0
  open();
  EXPECT_EQ(SaveData.pickupTaken[26], 1);
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(101)), 1);

  press({kDikDown, kDikRight});
  ASSERT_EQ(titleMenuCursor, 1);
  EXPECT_EQ(std::u16string(STORY_TEXT.lines[0].data()), u"リコリススタッバー");
  EXPECT_NE(STORY_TEXT.lines[1][0], 0);

  // The cross was never found: its file is not read.
  STORY_TEXT.lines[0][0] = u'?';
  press({kDikRight});
  EXPECT_EQ(STORY_TEXT.lines[0][0], u'?');

  // ATTACK on a cell does nothing; DOWN from the last row reaches the cluster.
  press({kDikAttack, kDikDown, kDikDown, kDikDown});
  EXPECT_EQ(titleMenuState, kTitleRecords);
  ASSERT_EQ(titleMenuCursor, 20);
  EXPECT_EQ(std::u16string(STORY_TEXT.lines[0].data()), u"礎石");
  press({kDikJump});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
}

// Neither the title nor the body is wrapped or clipped on the screen: every
// text of the data set, in both languages, fits the places it is drawn in.
TEST_F(Records, EveryTextOfTheDataSetFitsWhereItIsDrawn) {
  constexpr int32_t kSmallFont = 1;
  for (uint8_t language : {0, 1}) {
    ConfigData.language = language;
    ASSERT_EQ(nobra::CreateFonts(language), 0);
    const RecordsTextPlaces places = RecordsTextPlacesFor(language);
    for (int32_t cursor = 0; cursor < kRecordsFirstSegment + kRecordsSegmentCells; ++cursor) {
      if (cursor == kRecordsItemCells) cursor = kRecordsFirstSegment;
      const std::string name = std::string("i").append(std::to_string(cursor)) + ".sty";
      STORY_TEXT.LoadStoryScript(name);
      SplitRecordText(STORY_TEXT.script, STORY_TEXT.lines[0], STORY_TEXT.lines[1]);
      const nobra::TextRect title = nobra::MeasureFontText(kSmallFont, STORY_TEXT.lines[0].data(), places.title);
      const nobra::TextRect body = nobra::MeasureFontText(kSmallFont, STORY_TEXT.lines[1].data(), places.body);
      const std::string where = STORY_TEXT.path;
      EXPECT_GT(title.right, title.left) << where;
      EXPECT_LE(title.right - title.left, places.box.right - places.box.left) << where;
      EXPECT_LE(body.right, places.body.right) << where << ": a line too wide";
      EXPECT_LE(body.bottom, places.body.bottom) << where << ": too many lines";
    }
  }
}

// The data set without the knife's text.
class RecordsWithoutAText : public Records {
 protected:
  void SetUp() override {
    program.removeDataFile("story/i1.sty");
    program.removeDataFile("story_e/i1.sty");
    Records::SetUp();
  }
};

TEST_F(RecordsWithoutAText, AMissingTextShowsAnEmptyTitleAndBody) {
  game(0, "ONE").pickupTaken[26] = 1;
  open();
  STORY_TEXT.lines[0][0] = STORY_TEXT.lines[1][0] = u'?';
  press({kDikDown, kDikRight});
  ASSERT_EQ(titleMenuCursor, 1);
  EXPECT_EQ(STORY_TEXT.lines[0][0], 0);
  EXPECT_EQ(STORY_TEXT.lines[1][0], 0);
}

TEST_F(Records, TheOtherLogTurnsItsPagesAndReturnsToItsEntry) {
  SaveManager.records[3] = 1;
  open();
  press({kDikUp});
  EXPECT_EQ(titleMenuCursor, kRecordsGallery) << "with a record set, UP from RETURN TITLE is GALLERY";
  SoundLog sounds;
  press({kDikUp, kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleOtherLog);
  EXPECT_EQ(titleMenuCursor, kOtherLogPage1);
  EXPECT_EQ(sounds.starts(kSeDecide), 1);
  press({kDikRight});
  EXPECT_EQ(titleMenuCursor, kOtherLogPage2);
  press({kDikRight});
  EXPECT_EQ(titleMenuCursor, kOtherLogPage1);
  press({kDikLeft, kDikUp, kDikAttack});
  EXPECT_EQ(titleMenuCursor, kOtherLogPage2) << "only LEFT and RIGHT act on the pages";
  EXPECT_EQ(titleMenuState, kTitleOtherLog);
  press({kDikJump});
  EXPECT_EQ(titleMenuState, kTitleRecords);
  EXPECT_EQ(titleMenuCursor, kRecordsOtherLog);
  EXPECT_EQ(sounds.starts(kSeCursor), 5);
}

}  // namespace

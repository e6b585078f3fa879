#pragma once
// ENGRAVED RECORDS (title state 4) and OTHER LOG (state 7): what all four
// archives together have found, with a text for each find, and the list of
// achievements. The rules here are pure so that the screens and the tests
// share them.
#include <array>
#include <cstdint>
#include <span>

#include "core/savedata/save_data.h"
#include "core/story/story_script.h"
#include "engine/text.h"

// Cursor values of state 4 (titleMenuCursor): the item cells 0-14, the
// segment cells 20-35 (cell = cursor - 20) and the three entries below.
constexpr int32_t kRecordsReturnTitle = -1;
constexpr int32_t kRecordsItemCells = 15;
constexpr int32_t kRecordsFirstSegment = 20;
constexpr int32_t kRecordsSegmentCells = 16;
constexpr int32_t kRecordsOtherLog = 50;
constexpr int32_t kRecordsGallery = 60;
// In state 7 the cursor is the page.
constexpr int32_t kOtherLogPage1 = 50;
constexpr int32_t kOtherLogPage2 = 51;

// From the archive list: the current record becomes the union of the
// archives (in memory only) and the cursor starts on RETURN TITLE.
void EnterRecords();

// The union of the archives: each of the bytes from pickupTaken to the end
// of doorUsed is 1 when any slot has it non-zero, else 0; the room becomes
// -1. Every other field of `into` is kept.
void MergeArchiveRecords(std::span<const SAVE_DATA, kArchiveSlotCount> slots, SAVE_DATA& into);

// Whether the item (cursor 0-14) or segment (20-35) of a cell is found in
// a record; cell 0 always is. Other cursor values have no cell.
bool RecordsCellFound(const SAVE_DATA& record, int32_t cursor);
// The icon definition of item cell 0-14.
int32_t RecordsItemIcon(int32_t cell);

// The cursor after one direction button (kButtonUp, ...) in state 4. The
// GALLERY entry takes part only while it is shown.
int32_t RecordsCursorAfter(int32_t cursor, uint32_t direction, bool galleryShown);

// Where the screen draws a cell's text in a language (0 Japanese, 1
// English): the box, the title's rectangle (centred in it) and the body's.
// Neither text is clipped or wrapped, so a text must fit its rectangle to be
// read whole.
struct RecordsTextPlaces {
  nobra::TextRect box, title, body;
};
RecordsTextPlaces RecordsTextPlacesFor(int32_t language);

// A record text split as the screen shows it: the first line (to the first
// line feed) is the title, the rest up to the end of the script the body.
// Both are cut to a message line and always NUL-terminated.
void SplitRecordText(const StoryScriptBuffer& script, std::span<char16_t, kStoryLineUnits> title,
                     std::span<char16_t, kStoryLineUnits> body);

// OTHER LOG: the records each page lists, in order (record 16 is never
// listed).
constexpr int32_t kOtherLogRows = 10;
constexpr std::array<int8_t, kOtherLogRows> kOtherLogPageRecords[2] = {
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {{10, 11, 12, 13, 14, 15, 18, 17, 19, -1}},
};
// An unearned record's text is readable once ending 6 has been read; the
// endings and the 60-minute clear are readable after ending 2 or 3 too.
bool OtherLogRowRevealed(std::span<const uint8_t> records, int32_t record);

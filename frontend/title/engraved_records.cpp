// State 4: ENGRAVED RECORDS. The item cells, the segment cluster and the
// automap of everything the four archives together have found, with the
// record text of the cell under the cursor.
#include "frontend/title/engraved_records.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/input/buttons.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"
#include "engine/text.h"
#include "frontend/panels/automap.h"
#include "frontend/title/gallery.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

// The merged range is half-open: it ends at kMergedEndByte, one past the last door byte.
constexpr int kMergedFirstByte = kSaveBytePickupTaken;
constexpr int kMergedEndByte = kSaveByteDoorUsed + kDoorUsedCount;

struct ItemCell {
  int16_t icon;
  // The record bytes any of which marks the item found; 0 ends the list,
  // and a cell with none is always found.
  std::array<int16_t, 3> bytes;
};
// Cell 10 is found with any of the three dash levels.
constexpr ItemCell kItemCells[kRecordsItemCells] = {
    {285, {}},           {286, {31}}, {287, {32}}, {288, {33}}, {289, {34}},
    {290, {35}},         {291, {36}}, {292, {37}}, {293, {38}}, {284, {30}},
    {280, {26, 27, 28}}, {278, {24}}, {279, {25}}, {283, {29}}, {295, {kSaveByteLifegame2Done}},
};

// Fifteen cells in rows of five give the rows 0-4, 5-9 and 10-14; drawing and cursor movement both
// rely on this length.
constexpr int32_t kRowLength = 5;
constexpr int32_t kDefCellFrame = 433;
constexpr float kCellLeft = 60, kCellTop = 80, kCellStep = 50;
constexpr float kHexX = 160, kHexY = 320;
// Given to DrawHexWidget while the cursor is below the segment cells, on an item cell or RETURN
// TITLE.
constexpr int32_t kNoHexCell = -2;

// Colours carry alpha in the top byte: this is black at 0xC0 of 0xFF, about 75 percent opaque.
constexpr uint32_t kVeil = 0xC0000000;
constexpr uint32_t kCursorRed = 0xFFFF8080;
constexpr uint32_t kEntryUnlit = 0x80FFFFFF;
constexpr uint32_t kIconDim = 0x40FFFFFF;
constexpr int32_t kTextFont = 1;

bool IsItemCell(int32_t cursor) { return cursor >= 0 && cursor < kRecordsItemCells; }
bool IsSegmentCell(int32_t cursor) {
  return cursor >= kRecordsFirstSegment && cursor < kRecordsFirstSegment + kRecordsSegmentCells;
}

// Moves within the cursor's own row and wraps at its ends. Adding kRowLength before the remainder
// keeps a left step from going negative: from cell 5, (0 - 1 + 5) % 5 = 4 gives cell 9.
int32_t StepInRow(int32_t cursor, int32_t step) {
  const int32_t rowStart = cursor - cursor % kRowLength;
  return rowStart + (cursor % kRowLength + step + kRowLength) % kRowLength;
}

// Works on the offset from the first segment, so the cells form a ring: left from 20 gives 20 + (0
// - 1 + 16) % 16 = 35.
int32_t StepInCluster(int32_t cursor, int32_t step) {
  return kRecordsFirstSegment + (cursor - kRecordsFirstSegment + step + kRecordsSegmentCells) % kRecordsSegmentCells;
}

// Bit 3 of the frame counter flips every eight counts, so a full blink takes sixteen.
bool Blink() { return (sceneFrame & 8) != 0; }

// The entries blink red under the cursor; OTHER LOG stays red while its
// list is open.
uint32_t EntryColor(bool underCursor, bool open) {
  if (!underCursor) return kEntryUnlit;
  return Blink() || open ? kCursorRed : kTextLit;
}

void DrawEntries() {
  const int32_t cursor = titleMenuCursor;
  // In state 7 the cursor holds the page, 50 or 51, so both values count as standing on OTHER LOG.
  const bool onLog = cursor == kOtherLogPage1 || cursor == kOtherLogPage2;
  DrawTitleText("OTHER LOG", 40, 400, EntryColor(onLog, titleMenuState == kTitleOtherLog));
  if (GalleryShown()) DrawTitleText("GALLERY", 40, 420, EntryColor(cursor == kRecordsGallery, false));
  DrawTitleText("RETURN TITLE", 40, 440, EntryColor(cursor == kRecordsReturnTitle, false));
}

void DrawDefAt(int32_t def, uint32_t color, float x, float y) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawSpriteDefColored(def, color);
}

// The frame goes down first and the icon over it; an unfound cell shows the frame alone. Cell 7 is
// column 2 of row 1, so it lands at x = 60 + 50 * 2 = 160, y = 80 + 50 * 1 = 130.
void DrawItemCells() {
  for (int32_t cell = 0; cell < kRecordsItemCells; ++cell) {
    const float x = kCellLeft + kCellStep * static_cast<float>(cell % kRowLength);
    const float y = kCellTop + kCellStep * static_cast<float>(cell / kRowLength);
    const bool underCursor = cell == titleMenuCursor;
    DrawDefAt(kDefCellFrame, underCursor && Blink() ? kCursorRed : kTextLit, x, y);
    if (RecordsCellFound(SaveData, cell)) DrawDefAt(RecordsItemIcon(cell), underCursor ? kTextLit : kIconDim, x, y);
  }
}

// The view borrows the line and ends at its first NUL, so the line must be terminated and outlive
// the view.
std::u16string_view LineText(const std::array<char16_t, kStoryLineUnits>& line) {
  return {line.data(), std::char_traits<char16_t>::length(line.data())};
}

// The text file is named after the cursor value, so segment cell 20 reads i20.sty. For a found
// cell each call loads and splits it again, overwriting the shared STORY_TEXT script and its first
// two lines.
void DrawCellText(int32_t cursor) {
  const RecordsTextPlaces places = RecordsTextPlacesFor(ConfigData.language);
  nobra::FillScreenRect(places.box, kVeil);
  std::u16string_view title, body;
  if (RecordsCellFound(SaveData, cursor)) {
    char name[16];
    std::snprintf(name, sizeof name, "i%d.sty", cursor);
    STORY_TEXT.LoadStoryScript(name);
    SplitRecordText(STORY_TEXT.script, STORY_TEXT.lines[0], STORY_TEXT.lines[1]);
    // Both views point into STORY_TEXT.lines, so nothing may refill those lines until the batch
    // below has drawn them.
    title = LineText(STORY_TEXT.lines[0]);
    body = LineText(STORY_TEXT.lines[1]);
  } else {
    body = u"\n\n\n     No Data";
  }
  nobra::BeginTextBatch();
  nobra::DrawFontTextRect(kTextFont, title, kTextLit, places.title, nobra::DT_CENTER | nobra::DT_NOCLIP);
  nobra::DrawFontTextRect(kTextFont, body, kTextLit, places.body, nobra::DT_LEFT | nobra::DT_NOCLIP);
  nobra::EndTextBatch();
}

}  // namespace

// Language 0 gets a box 290 high, any other value one 390 high. Title and body are derived from
// the box and move with it: outside language 0 the body is {310, 90, 590, 430}.
RecordsTextPlaces RecordsTextPlacesFor(int32_t language) {
  const nobra::TextRect box = language == 0 ? nobra::TextRect{300, 105, 600, 395} : nobra::TextRect{300, 50, 600, 440};
  return {box,
          {box.left, box.top + 10, box.right, box.bottom},
          {box.left + 10, box.top + 40, box.right - 10, box.bottom - 10}};
}

// Assigns each byte instead of adding to it, so a find that only `into` held before is dropped.
void MergeArchiveRecords(std::span<const SAVE_DATA, kArchiveSlotCount> slots, SAVE_DATA& into) {
  for (int n = kMergedFirstByte; n < kMergedEndByte; ++n)
    into.byte(n) = std::any_of(slots.begin(), slots.end(), [n](const SAVE_DATA& slot) { return slot.byte(n) != 0; });
  into.roomId = -1;
}

// The range checks come before either table is indexed, so RETURN TITLE (-1), OTHER LOG (50) and
// GALLERY (60) simply give false.
bool RecordsCellFound(const SAVE_DATA& record, int32_t cursor) {
  if (IsSegmentCell(cursor)) return record.pickupTaken[HexCellPickup(cursor - kRecordsFirstSegment)] != 0;
  if (!IsItemCell(cursor)) return false;
  const auto& bytes = kItemCells[cursor].bytes;
  if (bytes[0] == 0) return true;
  // Unused places in the list are 0 and must be skipped: cell 1 holds {31, 0, 0}, and without the
  // test byte 0 of the record would count as a find.
  return std::any_of(bytes.begin(), bytes.end(), [&record](int16_t b) { return b != 0 && record.byte(b) != 0; });
}

// Does no range check of its own, so the caller must pass 0-14.
int32_t RecordsItemIcon(int32_t cell) { return kItemCells[cell].icon; }

// Expects a single direction bit; a combined mask reaches the default and leaves the cursor alone.
// With the gallery shown, repeated DOWN from cell 0 runs 5, 10, 20, 50, 60, -1 and back to 0;
// without it, 50 leads straight to -1.
int32_t RecordsCursorAfter(int32_t cursor, uint32_t direction, bool galleryShown) {
  const int32_t belowLog = galleryShown ? kRecordsGallery : kRecordsReturnTitle;
  const int32_t aboveReturn = galleryShown ? kRecordsGallery : kRecordsOtherLog;
  const bool item = IsItemCell(cursor), segment = IsSegmentCell(cursor);
  switch (direction) {
    case kButtonUp:
      if (cursor == kRecordsReturnTitle) return aboveReturn;
      if (item) return cursor - kRowLength < 0 ? kRecordsReturnTitle : cursor - kRowLength;
      // Every segment leads up to cell 10, the left end of the bottom item row; the column the
      // cursor came from is not remembered.
      if (segment) return 10;
      if (cursor == kRecordsOtherLog) return kRecordsFirstSegment;
      if (cursor == kRecordsGallery) return kRecordsOtherLog;
      return cursor;
    case kButtonDown:
      if (cursor == kRecordsReturnTitle) return 0;
      if (item) return cursor + kRowLength >= kRecordsItemCells ? kRecordsFirstSegment : cursor + kRowLength;
      if (segment) return kRecordsOtherLog;
      if (cursor == kRecordsOtherLog) return belowLog;
      if (cursor == kRecordsGallery) return kRecordsReturnTitle;
      return cursor;
    case kButtonLeft:
    case kButtonRight: {
      const int32_t step = direction == kButtonLeft ? -1 : 1;
      if (item) return StepInRow(cursor, step);
      if (segment) return StepInCluster(cursor, step);
      return cursor;
    }
    default:
      return cursor;
  }
}

void SplitRecordText(const StoryScriptBuffer& script, std::span<char16_t, kStoryLineUnits> title,
                     std::span<char16_t, kStoryLineUnits> body) {
  // The buffer always ends in a NUL past the script's last unit, so every
  // walk here stops inside it.
  const char16_t* text = script.data() + 1;
  // Unit 0 of the script is left out and the text starts at unit 1. A text of three lines gives
  // the first as the title and the other two, with the feed between them, as the body.
  const std::u16string_view all(text, std::char_traits<char16_t>::length(text));
  const size_t feed = all.find(u'\n');
  const std::u16string_view first = all.substr(0, feed);
  // Without a line feed the body must be set empty here: npos + 1 wraps to 0, and substr would
  // repeat the title as the body.
  const std::u16string_view rest = feed == std::u16string_view::npos ? std::u16string_view{} : all.substr(feed + 1);
  auto copyCut = [](std::u16string_view from, std::span<char16_t, kStoryLineUnits> to) {
    // One unit is held back for the NUL, so a longer text is cut to kStoryLineUnits - 1 units.
    const size_t count = std::min(from.size(), kStoryLineUnits - 1);
    std::copy_n(from.begin(), count, to.begin());
    to[count] = 0;
  };
  copyCut(first, title);
  copyCut(rest, body);
}

bool OtherLogRowRevealed(std::span<const uint8_t> records, int32_t record) {
  constexpr int32_t kRecordEnding3 = 2;
  constexpr int32_t kRecordQuickClear = 7;
  if (records[kRecordEnding6] != 0) return true;
  const bool earlyEnding = records[kRecordEnding2] != 0 || records[kRecordEnding3] != 0;
  return earlyEnding && (record <= kRecordEnding6 || record == kRecordQuickClear);
}

// The union is built once, here, and RecordsCellFound then reads it from SaveData while drawing,
// so state 4 has to be entered from the archive list through this call.
void EnterRecords() {
  MergeArchiveRecords(SaveManager.slots, SaveData);
  titleMenuState = kTitleRecords;
  titleMenuCursor = kRecordsReturnTitle;
}

int32_t RecordsInput() {
  const uint32_t pressed = buttonsPressed;
  // Directions apply one after another, each from where the last one ended: UP and DOWN together
  // on cell 0 go to -1 and back to 0. ATTACK below acts on the cursor after these moves.
  for (const uint32_t direction : {kButtonUp, kButtonDown, kButtonLeft, kButtonRight}) {
    if (!(pressed & direction)) continue;
    titleMenuCursor = RecordsCursorAfter(titleMenuCursor, direction, GalleryShown());
    StartEffectSound(kSeCursor);
  }
  // Returns at once, so an ATTACK pressed in the same frame as JUMP has no effect.
  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    titleMenuState = kTitleArchiveList;
    return kStayInTitle;
  }
  if (!(pressed & kButtonAttack)) return kStayInTitle;
  switch (titleMenuCursor) {
    case kRecordsReturnTitle:
      StartEffectSound(kSeDecide);
      titleMenuState = kTitleArchiveList;
      break;
    case kRecordsOtherLog:
      StartEffectSound(kSeDecide);
      // The cursor stays at 50, which is also kOtherLogPage1, so the list opens on its first page.
      titleMenuState = kTitleOtherLog;
      break;
    case kRecordsGallery:
      // EnterGallery plays the decide sound itself, so none is started here.
      if (GalleryShown()) EnterGallery();
      break;
    default:
      break;
  }
  return kStayInTitle;
}

// Later calls paint over earlier ones, so the veil comes first and the cell's text last. The
// filter is switched between the entries, drawn with point sampling, and the sprites, drawn with
// linear.
void DrawRecords() {
  const int32_t cursor = titleMenuCursor;
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({0, 0, 640, 480}, kVeil);
  nobra::SetTextureFilter(platform::gfx::kFilterPoint);
  DrawTitleText("ENGRAVED RECORDS", 20, 25, kTextLit);
  DrawEntries();
  nobra::SetTextureFilter(platform::gfx::kFilterLinear);
  DrawItemCells();
  DrawAutomap();
  DrawHexWidget(cursor >= kRecordsFirstSegment ? cursor - kRecordsFirstSegment : kNoHexCell, kHexX, kHexY);
  if (IsItemCell(cursor) || IsSegmentCell(cursor)) DrawCellText(cursor);
}

// State 7: OTHER LOG, the achievements in two pages over ENGRAVED RECORDS.
#include <cstdio>
#include <span>
#include <string_view>

#include "core/input/buttons.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "engine/text.h"
#include "frontend/title/engraved_records.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

// Sizes kRecordTexts. DrawOtherLog uses the entries of kOtherLogPageRecords as indices into that
// table, so a record number of 20 or more would read past its end.
constexpr int32_t kListedRecords = 20;

// By record, Japanese then English; record 16 is never listed.
constexpr const char16_t* kRecordTexts[kListedRecords][2] = {
    {u"Ending No.1を閲覧した", u"Read Ending No.1"},
    {u"Ending No.2を閲覧した", u"Read Ending No.2"},
    {u"Ending No.3を閲覧した", u"Read Ending No.3"},
    {u"Ending No.4を閲覧した", u"Read Ending No.4"},
    {u"Ending No.5を閲覧した", u"Read Ending No.5"},
    {u"Ending No.6を閲覧した", u"Read Ending No.6"},
    {u"アイテム100%を達成した", u"Accomplish Items 100%"},
    {u"60分以内にクリアした", u"Finish (normal) in 60 minutes"},
    {u"120分以内にエキストラステージをクリアした", u"Finish (extra) in 120 minutes"},
    {u"ダッシュを取得せずクリアした", u"Finish (normal) without get a DASH item"},
    {u"他のボスを先に倒して目玉王（通常）を倒した", u"Defeat EYE KING(normal) after defeat QUEEN ETERNAL"},
    {u"リコリススタッバーのみで不死姫を倒した", u"Defeat QUEEN ETERNAL(1st time) only use KNIFE"},
    {u"グラビティスリッパで境界門にトドメを刺した", u"Defeat DIVIDE GATE with stamp attack in last attack"},
    {u"ガーディアンズを倒さずにマシーナリーを倒した", u"Defeat MACHINERY without kill Guardians"},
    {u"3回以上氷棺を受けて不死姫（2回目）を倒した",
     u"Defeat QUEEN ETERNAL(2nd time) with suffer \"freezing coffin\" 3 times"},
    {u"周囲の目玉を50匹以上倒して目玉王（強化）を倒した",
     u"Defeat EYE KING(super) with kill 50 subordinate eyes and up"},
    {u"", u""},
    {u"塔崩壊時の観測者のセリフを全て閲覧した", u"Listen all words of OBSERVER during the TOWER collapse"},
    {u"リコンストラクターを使用せずモルヴェコア（強化）を倒した", u"Defeat MORVE CORE without use RECONSTRUCTER"},
    {u"アイテム15%以下でクリアした", u"Finish (normal) with Items 15% under"},
};

// Indexed by page, then by language, with the same 0 or 1 as kRecordTexts.
constexpr const char16_t* kPageLabels[2][2] = {
    {u"　　Page 1/2 →", u"　　Page 1/2 ->"},
    {u"←　Page 2/2 　", u"<-　Page 2/2 　"},
};

constexpr int32_t kFont = 1;
// The top byte is alpha: 0xC0 is 192 of 255, so about a quarter of the records screen still shows
// through.
constexpr uint32_t kVeil = 0xC0000000;
constexpr uint32_t kUnearned = 0x60FFFFFF;

// The text call takes no position of its own, so the shared CurrentPos has to be set just before
// it.
void DrawAt(std::u16string_view text, float x, float y, uint32_t color) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawFontText(kFont, text, color);
}

// The retry line in the language's words; the count is at most five digits.
std::u16string_view FormatRetries(int32_t language, std::span<char16_t, 48> out) {
  // Seven digits and the terminator fit, and snprintf would cut anything longer. The English line
  // therefore needs at most 20 + 7 + 6 = 33 of the 48 units.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(SaveManager.retryCount));
  const std::u16string_view before = language == 0 ? u"リトライ回数：" : u"Number of retries : ";
  const std::u16string_view after = language == 0 ? u" 回" : u" times";
  size_t n = 0;
  for (char16_t c : before) out[n++] = c;
  for (const char* d = digits; *d != '\0'; ++d) out[n++] = static_cast<char16_t>(*d);
  for (char16_t c : after) out[n++] = c;
  // No terminator is written: the length travels in the view, which points into the caller's
  // buffer and is valid only as long as that buffer is.
  return {out.data(), n};
}

}  // namespace

int32_t OtherLogInput() {
  const uint32_t pressed = buttonsPressed;
  // With two pages, left and right both come down to a toggle.
  if (pressed & (kButtonLeft | kButtonRight)) {
    titleMenuCursor = titleMenuCursor == kOtherLogPage1 ? kOtherLogPage2 : kOtherLogPage1;
    StartEffectSound(kSeCursor);
  }
  // This comes after the page toggle, so JUMP pressed together with a direction still leaves the
  // shared cursor on kRecordsOtherLog. The drawing step is looked up after input, so this same
  // frame already shows the records screen.
  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    titleMenuCursor = kRecordsOtherLog;
    titleMenuState = kTitleRecords;
  }
  return kStayInTitle;
}

void DrawOtherLog() {
  DrawRecords();
  // Folding other values to 1 keeps the index inside the two text columns.
  const int32_t language = ConfigData.language == 0 ? 0 : 1;
  const int32_t page = titleMenuCursor == kOtherLogPage2 ? 1 : 0;
  const uint8_t* records = SaveManager.records;
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({0, 0, 640, 480}, kVeil);
  nobra::BeginTextBatch();
  for (int32_t row = 0; row < kOtherLogRows; ++row) {
    const int32_t record = kOtherLogPageRecords[page][static_cast<size_t>(row)];
    // A negative entry is an empty row. It must be skipped before it is used as an index, and its
    // 30 pixels stay blank.
    if (record < 0) continue;
    const bool earned = records[record] != 0;
    // An earned record shows lit text, an unearned but revealed one the same text dimmed, and any
    // other one dimmed question marks.
    const bool readable = earned || OtherLogRowRevealed(SaveManager.records, record);
    DrawAt(readable ? kRecordTexts[record][language] : u"????????", 60, static_cast<float>(80 + 30 * row),
           earned ? kTextLit : kUnearned);
  }
  DrawAt(kPageLabels[page][language], 100, 40, kTextLit);
  char16_t retries[48];
  DrawAt(FormatRetries(language, retries), 440, 400, kTextLit);
  nobra::EndTextBatch();
}

// The observer's choice of conversation: game record in, (script, id,
// stage, chapter) out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bosses/observer/observer_conversation.h"
#include "core/savedata/save_data.h"

namespace {

using Bytes = std::vector<std::pair<int, uint8_t>>;

// A raw byte of the record by its number, 1 unless a value is given.
std::pair<int, uint8_t> B(int n, uint8_t v = 1) { return {n, v}; }
std::pair<int, uint8_t> Told(int c) { return {kObserverToldBase + c, 1}; }
// Pickup flags start at byte 5 of the record, so Pickup(46) sets byte 51.
std::pair<int, uint8_t> Pickup(int i) { return {5 + i, 1}; }

// The first fields fill the record and the dash charges, the last four are the expected choice.
// Chapters are signed because -1 means the fight is over and other negative values must be handled
// too.
struct Case {
  const char* name;
  int32_t chapter;
  uint8_t stage;
  Bytes bytes;
  int32_t dashCharges;
  const char* script;  // null: none
  int32_t id;
  uint8_t stageAfter;
  int32_t chapterAfter;
};

// Told every conversation a chapter 6-8 rule could still pick before its
// tail, so the tail decides.
Bytes AllToldLate() {
  Bytes b;
  for (int c : {40, 41, 42, 43, 44, 45, 46, 47, 62, 63, 73, 82, 86, 87, 88, 91, 97}) b.push_back(Told(c));
  return b;
}
// Takes the list by value, so the caller's list stays as it was. The additions go last and would
// win over an earlier entry for the same byte.
Bytes With(Bytes b, std::initializer_list<std::pair<int, uint8_t>> more) {
  b.insert(b.end(), more.begin(), more.end());
  return b;
}

// Chapter moves come before the rules and can chain: from chapter 1, byte 55 alone leads to 2,
// while 55 and 57 together lead to 3, whose rules then pick k17. A talk can raise the stage as
// well, as when stage 1 ends as 3 in chapter 6. Pickup 49 is passed over in chapter 6 but chosen
// in 7. The last rows hold damaged values: an unknown chapter is treated as 0 and so ends as 1,
// and an unknown stage becomes 0.
const Case kCases[] = {
    {"new game meets it first", 0, 0, {}, 0, "k1.sty", 0, 0, 1},
    {"first meeting skips chapter 1 rules", 0, 0, {B(55), B(57)}, 0, "k1.sty", 0, 0, 1},
    {"chapter 1 before the slide", 1, 0, {}, 0, "k2.sty", 51, 0, 1},
    {"chapter 1 with the slide", 1, 0, {Pickup(19), Told(51)}, 0, "k3.sty", 52, 0, 1},
    {"chapter 1 sparkle chip seen", 1, 0, {Pickup(19), Told(52), Told(53), Told(64), B(94, 2)}, 0, "k51.sty", 39, 0, 1},
    {"chapter 1 last rule", 1, 0, {Pickup(19), Told(52), Told(53), Told(64), Told(71)}, 0, "k29.sty", 77, 0, 1},
    {"two chapters at once", 1, 0, {B(55), B(57)}, 0, "k17.sty", 64, 0, 3},
    {"chapter 2 after the eye king", 1, 0, {B(55)}, 0, "k5.sty", 54, 0, 2},
    {"three chapters at once", 3, 0, {B(59), B(60)}, 0, "k12.sty", 59, 0, 5},
    {"chapter 3 k15 and k23 share id 71",
     3,
     0,
     {Told(56), Told(57), Told(64), Told(65), Told(58), Told(71)},
     0,
     "k24.sty",
     72,
     0,
     3},
    {"chapter 5 gate segment opens stage 1", 5, 0, {Told(59), Pickup(37)}, 0, "k31.sty", 79, 1, 5},
    {"chapter 5 then stage 2", 5, 1, {Told(59), Told(79)}, 0, "k33.sty", 81, 2, 5},
    {"chapter 5 two dash charges", 5, 2, {Told(59), Told(79), Told(81), Told(75), Told(70)}, 2, "k25.sty", 73, 2, 5},
    {"chapter 6 stage 1 becomes 2 then 3", 5, 1, {B(63)}, 0, "k34.sty", 82, 3, 6},
    {"chapter 6 stage 3 becomes 4 after k35", 6, 3, {Told(82), Told(83)}, 0, "k36.sty", 84, 5, 6},
    {"chapter 6 segment 46 brought", 6, 4, {Told(82), Told(83), Pickup(46)}, 0, "k47.sty", 94, 5, 6},
    {"chapter 6 shared list", 6, 0, {Pickup(36)}, 0, "k57.sty", 45, 0, 6},
    {"chapter 6 skips the oracle segment", 6, 0, With(AllToldLate(), {Pickup(49)}), 0, "k37.sty", 85, 0, 6},
    {"chapter 6 fight without a stage", 6, 0, AllToldLate(), 0, "k37.sty", 85, 0, 6},
    {"chapter 6 repeats k49 with a stage", 6, 5, AllToldLate(), 0, "k49.sty", 0, 5, 6},
    {"chapter 7 takes the oracle segment", 7, 0, With(AllToldLate(), {Pickup(49)}), 0, "k45.sty", 92, 0, 7},
    {"chapter 7 late fight", 7, 6, AllToldLate(), 0, "k46.sty", 93, 6, 7},
    {"chapter 8 no dash rule", 7, 6, With(AllToldLate(), {B(78), Told(94)}), 2, "k41.sty", 96, 6, 8},
    {"chapter 8 after the ZONDE", 8, 6, With(AllToldLate(), {Told(94), Told(96)}), 0, "k43.sty", 0, 6, 8},
    {"collapse overrides the rules", 2, 0, {B(80)}, 0, "k100.sty", 28, 0, 2},
    {"after the fight nothing", -1, 6, {}, 0, nullptr, 0, 6, -1},
    {"after the fight the collapse talk", -1, 6, {B(80)}, 0, "k100.sty", 28, 6, -1},
    {"unknown chapter reads as never met", 9, 0, {B(55)}, 0, "k1.sty", 0, 0, 1},
    {"negative chapter reads as never met", -7, 0, {}, 0, "k1.sty", 0, 0, 1},
    {"unknown stage reads as no arena", 6, 7, AllToldLate(), 0, "k37.sty", 85, 0, 6},
    {"large stage in chapter 7", 7, 200, AllToldLate(), 0, "k37.sty", 85, 0, 7},
};

class ObserverConversation : public ::testing::TestWithParam<Case> {};

TEST_P(ObserverConversation, ChoosesFromTheRecord) {
  const Case& c = GetParam();
  SAVE_DATA save;
  ClearSaveData(save);
  save.observerChapter = c.chapter;
  save.observerStage = c.stage;
  // Written after the chapter and stage, in list order, onto a cleared record, so each byte a case
  // does not name is 0.
  for (auto [n, v] : c.bytes) save.byte(n) = v;
  // The new stage and chapter are read from the returned choice, not from the record.
  const ObserverTalkChoice got = ChooseObserverTalk(save, c.dashCharges);
  // A string must not be built from a null pointer, so a dash stands for "no script" on both
  // sides.
  EXPECT_EQ(std::string(got.script ? got.script : "-"), std::string(c.script ? c.script : "-"));
  EXPECT_EQ(got.conversationId, c.id);
  EXPECT_EQ(got.stage, c.stageAfter);
  EXPECT_EQ(got.chapter, c.chapterAfter);
}

INSTANTIATE_TEST_SUITE_P(Rules, ObserverConversation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique. Two case names that differ only in spaces or punctuation
                           // would therefore clash. The cast is needed because isalnum is
                           // undefined for negative char values.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace

/*
 * Decides from the game record what the observer says on this visit, and which chapter and arena
 * stage go with it, without writing to the record. ChooseObserverTalk starts at the saved chapter,
 * follows advance rules until none holds, then takes the first conversation rule that holds in the
 * chapter's head, the shared list and its tail. Table order is therefore priority, and moving a
 * rule changes what the player hears. The stage travels in Context: conditions read it, and the
 * chosen rule may replace it. A first meeting and the sealed collapse are settled last, over the
 * tables.
 */
#include "bosses/observer/observer_conversation.h"

#include <array>
#include <span>

#include "core/savedata/save_data.h"

namespace {

enum class Test : uint8_t {
  kNone,
  kByteSet,
  kByteClear,
  kByteIsTwo,  // a told byte that another event has set to 2
  kPickup,
  kNoPickup,
  kTold,
  kNotTold,
  kStageAtLeast,
  kTwoDashCharges,
};

// The default test always holds, so the unused slots of Rule::when pass and a rule with empty
// conditions serves as a chapter's fallback.
struct Condition {
  Test test = Test::kNone;
  int16_t n = 0;
};

constexpr Condition Byte(int16_t n) { return {Test::kByteSet, n}; }
constexpr Condition NoByte(int16_t n) { return {Test::kByteClear, n}; }
constexpr Condition ByteIsTwo(int16_t n) { return {Test::kByteIsTwo, n}; }
constexpr Condition Pickup(int16_t n) { return {Test::kPickup, n}; }
constexpr Condition NoPickup(int16_t n) { return {Test::kNoPickup, n}; }
constexpr Condition Told(int16_t c) { return {Test::kTold, c}; }
constexpr Condition NotTold(int16_t c) { return {Test::kNotTold, c}; }
constexpr Condition StageAtLeast(int16_t s) { return {Test::kStageAtLeast, s}; }
constexpr Condition TwoDashCharges() { return {Test::kTwoDashCharges, 0}; }

// Which of the chapters 6, 7 and 8 a rule of their shared list serves.
constexpr uint8_t kCh6 = 0x1;
constexpr uint8_t kCh7 = 0x2;
constexpr uint8_t kCh8 = 0x4;
constexpr uint8_t kCh678 = kCh6 | kCh7 | kCh8;

// All conditions must hold. A rule without a script moves the chapter on;
// the others choose the conversation.
struct Rule {
  // The tables fill these fields by position, so their order must not change without rewriting
  // every rule.
  std::array<Condition, 3> when{};
  const char* script = nullptr;
  // Also the index of the told flag, so a conversation listed in several chapters under one id
  // shares one flag. Ids 84, 85, 93 and 96 equal talkMode constants in observer.h; keep both sides
  // in step.
  int8_t id = 0;
  int8_t stage = -1;          // -1 keeps the stage
  int8_t chapter = 0;         // an advance rule's next chapter
  uint8_t chapters = kCh678;  // shared list only
};

constexpr Rule Advance(Condition c, int8_t chapter) { return {{c}, nullptr, 0, -1, chapter}; }

// Rules with the same pickup play in turn: with pickup 19 taken, k3 comes first, and k4 only once
// 52 is told. The last rule has no conditions and repeats.
constexpr Rule kChapter1[] = {
    Advance(Byte(55), 2),
    Advance(Byte(57), 3),
    {{NoPickup(19), NotTold(51)}, "k2.sty", 51},
    {{Pickup(19), NotTold(52)}, "k3.sty", 52},
    {{Pickup(19), NotTold(53)}, "k4.sty", 53},
    {{Pickup(20), NotTold(66)}, "k19.sty", 66},
    {{NotTold(64)}, "k17.sty", 64},
    {{ByteIsTwo(94)}, "k51.sty", 39},
    {{NotTold(71)}, "k15.sty", 71},
    {{}, "k29.sty", 77},
};

// Lists k4 without the pickup 19 that chapter 1 asks for, so a player who moved on early can still
// hear it.
constexpr Rule kChapter2[] = {
    Advance(Byte(57), 3),
    {{Byte(55), NotTold(54)}, "k5.sty", 54},
    {{Pickup(21), NotTold(67)}, "k20.sty", 67},
    {{Pickup(26), NotTold(55)}, "k6.sty", 55},
    {{NotTold(53)}, "k4.sty", 53},
    {{NotTold(64)}, "k17.sty", 64},
    {{ByteIsTwo(94)}, "k51.sty", 39},
    {{NotTold(56)}, "k7.sty", 56},
    {{Pickup(20), NotTold(66)}, "k19.sty", 66},
    {{}, "k10.sty", 60},
};

// k8 follows up k7 of chapter 2 and is skipped for a player who never heard 56. Both advance rules
// may hold; the first wins, and chapter 4 then moves on to 5 by the same byte 60.
constexpr Rule kChapter3[] = {
    Advance(Byte(59), 4),
    Advance(Byte(60), 5),
    {{Told(56), NotTold(57)}, "k8.sty", 57},
    {{Pickup(30), NotTold(68)}, "k21.sty", 68},
    {{Pickup(30), NotTold(69)}, "k22.sty", 69},
    {{Byte(62), NotTold(62)}, "k13.sty", 62},
    {{Pickup(26), NotTold(55)}, "k6.sty", 55},
    {{NotTold(64)}, "k17.sty", 64},
    {{NoPickup(30), ByteIsTwo(94)}, "k51.sty", 39},
    {{NotTold(65)}, "k18.sty", 65},
    {{NotTold(58)}, "k9.sty", 58},
    {{Pickup(20), NotTold(66)}, "k19.sty", 66},
    {{Pickup(31), NotTold(41)}, "k53.sty", 41},
    {{NotTold(71)}, "k23.sty", 71},
    {{}, "k24.sty", 72},
};

constexpr Rule kChapter4[] = {
    Advance(Byte(60), 5),
    {{Byte(61), NotTold(61)}, "k11.sty", 61},
    {{Byte(62), NotTold(62)}, "k13.sty", 62},
    {{Pickup(27), NotTold(63)}, "k16.sty", 63},
    {{Pickup(20), NotTold(66)}, "k19.sty", 66},
    {{Pickup(31), NotTold(41)}, "k53.sty", 41},
    {{NotTold(71)}, "k23.sty", 71},
    {{Byte(68), NotTold(74)}, "k26.sty", 74},
    {{NotTold(75)}, "k27.sty", 75},
    {{NotTold(76)}, "k28.sty", 76},
    {{}, "k30.sty", 78},
};

// The first chapter whose rules set a stage: k31 gives 1, and k33, open once 79 is told, gives 2.
constexpr Rule kChapter5[] = {
    Advance(Byte(63), 6),
    {{NotTold(59)}, "k12.sty", 59},
    {{Pickup(37), NotTold(79)}, "k31.sty", 79, 1},
    {{Told(79), NotTold(81)}, "k33.sty", 81, 2},
    {{Byte(62), NotTold(62)}, "k13.sty", 62},
    {{Byte(70), NotTold(91)}, "k44.sty", 91},
    {{Pickup(30), NotTold(69)}, "k22.sty", 69},
    {{Pickup(27), NotTold(63)}, "k16.sty", 63},
    {{NotTold(75)}, "k27.sty", 75},
    {{NotTold(70)}, "k14.sty", 70},
    {{Pickup(20), NotTold(66)}, "k19.sty", 66},
    {{TwoDashCharges(), NotTold(73)}, "k25.sty", 73},
    {{Byte(68), NotTold(74)}, "k26.sty", 74},
    {{Pickup(31), NotTold(41)}, "k53.sty", 41},
    {{}, "k32.sty", 80},
};

// The stage climbs with the talks here: k34 sets 3, k36 and k47 set 5. k36 has no NotTold, so it
// returns on each visit until pickup 46 is taken.
constexpr Rule kChapter6Head[] = {
    Advance(Byte(73), 7),
    {{NotTold(82), StageAtLeast(1)}, "k34.sty", 82, 3},
    {{NotTold(83), Pickup(38), StageAtLeast(1)}, "k35.sty", 83},
    {{NoPickup(46), Told(83)}, "k36.sty", 84, 5},
    {{Pickup(46), NotTold(94), StageAtLeast(4)}, "k47.sty", 94, 5},
};

// k40 stands before k47 and sets stage 6, so a player arriving with stage 1 to 3 can meet k47's
// StageAtLeast(4) once that stage is saved.
constexpr Rule kChapter7Head[] = {
    Advance(Byte(78), 8),
    {{Pickup(45), NotTold(87)}, "k39.sty", 87},
    {{NotTold(88), StageAtLeast(1)}, "k40.sty", 88, 6},
    {{Pickup(46), NotTold(94), StageAtLeast(4)}, "k47.sty", 94},
};

constexpr Rule kChapter8Head[] = {
    {{NotTold(88), StageAtLeast(1)}, "k40.sty", 88, 6},
    {{Pickup(46), NotTold(94), StageAtLeast(4)}, "k47.sty", 94},
    {{Told(94), NotTold(96)}, "k41.sty", 96},
};

// Tried after the head, so the chapter's own talks go first. Some pairs exclude each other: byte
// 75 shuts off k13 and opens k50.
constexpr Rule kSharedMiddle[] = {
    {{Pickup(36), NotTold(45)}, "k57.sty", 45},
    {{Pickup(35), NotTold(46)}, "k58.sty", 46},
    {{Byte(71), NotTold(86)}, "k38.sty", 86},
    {{Byte(92), NotTold(44)}, "k56.sty", 44},
    {{Byte(69), NotTold(47), NoByte(70)}, "k59.sty", 47},
    {{ByteIsTwo(103), NoByte(77)}, "k60.sty", 48},
    {{Pickup(47), NotTold(91)}, "k44.sty", 91},
    {{Byte(62), NotTold(62), NoByte(75)}, "k13.sty", 62},
    {{Byte(75), NotTold(97)}, "k50.sty", 97},
    {{Pickup(49), NotTold(92)}, "k45.sty", 92, -1, 0, kCh7 | kCh8},
    {{Pickup(27), NotTold(63)}, "k16.sty", 63},
    {{Pickup(28), NotTold(42)}, "k54.sty", 42},
    {{TwoDashCharges(), NotTold(73)}, "k25.sty", 73, -1, 0, kCh6 | kCh7},
    {{Pickup(31), NotTold(41)}, "k53.sty", 41},
    {{Pickup(33), NotTold(40)}, "k52.sty", 40},
    {{Pickup(25), NotTold(43)}, "k55.sty", 43},
};

constexpr Rule kChapter6Tail[] = {
    {{Told(94)}, "k48.sty", 95, 5},
    {{StageAtLeast(1)}, "k49.sty", 0},
    {{}, "k37.sty", 85},
};

// Reached with stage 1 or more only after 88 is told, since the head's k40 would have been chosen
// otherwise. The k40 here has no NotTold and so can repeat.
constexpr Rule kChapter7Tail[] = {
    {{Told(94), StageAtLeast(1)}, "k40.sty", 88},
    {{Told(94)}, "k37.sty", 85},
    {{StageAtLeast(1)}, "k46.sty", 93},
    {{}, "k37.sty", 85},
};

constexpr Rule kChapter8Tail[] = {
    {{Told(96)}, "k43.sty", 0},
    {{StageAtLeast(1)}, "k46.sty", 93},
    {{}, "k37.sty", 85},
};

// A chapter's rules in the order they are tried: its head, the shared list
// (chapters 6-8 only, filtered by `sharedMask`), its tail.
struct Chapter {
  // Chapters 1 to 5 keep all their rules in the head, with mask 0 and an empty tail.
  std::span<const Rule> head;
  uint8_t sharedMask = 0;
  std::span<const Rule> tail;
};

// Index = chapter; 0 (never met) has no rules.
const Chapter kChapters[kObserverLastChapter + 1] = {
    {{}, 0, {}},
    {kChapter1, 0, {}},
    {kChapter2, 0, {}},
    {kChapter3, 0, {}},
    {kChapter4, 0, {}},
    {kChapter5, 0, {}},
    {kChapter6Head, kCh6, kChapter6Tail},
    {kChapter7Head, kCh7, kChapter7Tail},
    {kChapter8Head, kCh8, kChapter8Tail},
};

struct Context {
  const SAVE_DATA& save;
  int32_t dashCharges;
  uint8_t stage;
};

bool Holds(const Condition& c, const Context& ctx) {
  switch (c.test) {
    case Test::kNone:
      return true;
    case Test::kByteSet:
      return ctx.save.byte(c.n) != 0;
    case Test::kByteClear:
      return ctx.save.byte(c.n) == 0;
    case Test::kByteIsTwo:
      return ctx.save.byte(c.n) == 2;
    case Test::kPickup:
      return ctx.save.pickupTaken[c.n] != 0;
    case Test::kNoPickup:
      return ctx.save.pickupTaken[c.n] == 0;
    case Test::kTold:
      return ctx.save.byte(kObserverToldBase + c.n) != 0;
    case Test::kNotTold:
      return ctx.save.byte(kObserverToldBase + c.n) == 0;
    case Test::kStageAtLeast:
      return ctx.stage >= c.n;
    case Test::kTwoDashCharges:
      // Exactly two; any other count fails.
      return ctx.dashCharges == 2;
  }
  return false;
}

bool Holds(const Rule& r, const Context& ctx) {
  for (const Condition& c : r.when)
    if (!Holds(c, ctx)) return false;
  return true;
}

// The chapter 6 stage moves on from what earlier visits left half done.
uint8_t AdjustChapter6Stage(uint8_t stage, const SAVE_DATA& save) {
  if (stage == 1) stage = 2;
  if (stage == 3 && save.byte(kObserverToldBase + 83) != 0) stage = 4;
  return stage;
}

// The first conversation rule of the chapter that holds; null when none
// does (every chapter's last rule holds always, so only a table fault).
const Rule* ChooseInChapter(const Chapter& chapter, const Context& ctx) {
  // Advance rules have no script and are skipped here. The shared list and the tail are not
  // checked for that, so an advance rule placed there would be returned as a talk with a null
  // script.
  for (const Rule& r : chapter.head)
    if (r.script && Holds(r, ctx)) return &r;
  if (chapter.sharedMask)
    for (const Rule& r : kSharedMiddle)
      if ((r.chapters & chapter.sharedMask) && Holds(r, ctx)) return &r;
  for (const Rule& r : chapter.tail)
    if (Holds(r, ctx)) return &r;
  return nullptr;
}

// An advance rule of the chapter that holds: the next chapter, else 0.
int32_t AdvanceFrom(const Chapter& chapter, const Context& ctx) {
  // Searches the head only. As 0 means that no rule holds, chapter 0 cannot be the target of an
  // advance.
  for (const Rule& r : chapter.head)
    if (!r.script && Holds(r, ctx)) return r.chapter;
  return 0;
}

}  // namespace

ObserverTalkChoice ChooseObserverTalk(const SAVE_DATA& save, int32_t dashCharges) {
  ObserverTalkChoice choice;
  choice.chapter = save.observerChapter;
  // A chapter out of range counts as never met, which also keeps the index into kChapters valid.
  if (choice.chapter < kObserverChapterOver || choice.chapter > kObserverLastChapter) choice.chapter = 0;
  choice.stage = save.observerStage <= kObserverLastStage ? save.observerStage : 0;

  Context ctx{save, dashCharges, choice.stage};
  // Advance rules only ever move forward, so this ends within eight turns.
  while (choice.chapter >= 1) {
    const Chapter& chapter = kChapters[choice.chapter];
    // Each new chapter is tested again before any talk is chosen: saved chapter 1 with bytes 55
    // and 57 set goes to 2, then to 3, and speaks from chapter 3.
    if (const int32_t next = AdvanceFrom(chapter, ctx)) {
      choice.chapter = next;
      continue;
    }
    // Must come before the choice, because StageAtLeast reads ctx.stage. With stage 3, 83 told, 94
    // untold and pickup 46 taken, the stage rises to 4 and k47 becomes possible.
    if (choice.chapter == 6) ctx.stage = AdjustChapter6Stage(ctx.stage, save);
    if (const Rule* r = ChooseInChapter(chapter, ctx)) {
      choice.script = r->script;
      choice.conversationId = r->id;
      if (r->stage >= 0) ctx.stage = static_cast<uint8_t>(r->stage);
    }
    break;
  }
  choice.stage = ctx.stage;

  // A first meeting skips the loop, so no rule is tried; it returns chapter 1, from which the next
  // visit can start.
  if (choice.chapter == 0) {
    choice.script = "k1.sty";
    choice.chapter = 1;
    choice.conversationId = 0;
  }
  // Replaces only the script and the id; the chapter and stage worked out above are still
  // returned.
  if (save.byte(kSaveByteCollapseSealed) != 0) {
    choice.script = "k100.sty";
    choice.conversationId = kObserverCollapseTalk;
  }
  return choice;
}

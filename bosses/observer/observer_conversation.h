#pragma once
// Which conversation the observer holds on a visit, chosen from the game
// record alone: the chapter rules move its chapter forward (several chapters
// in one visit when the story has run ahead), then the first conversation
// rule of the chapter that holds names the script, its told id and maybe a
// new arena stage. The first meeting and the tower collapse override the
// rules.
//
// The chapter and the stage come from the archive file: a chapter outside
// -1..8 is read as 0 (never met) and a stage outside 0..6 as 0 (no arena),
// so neither ever picks a table row.
#include <cstdint>

struct SAVE_DATA;

constexpr int32_t kObserverChapterOver = -1;  // its fight is over: gone for good
constexpr int32_t kObserverLastChapter = 8;
constexpr uint8_t kObserverLastStage = 6;

// The told byte of conversation c is byte kObserverToldBase + c; the talk
// sets bit 0 of it. Some told bytes carry other events besides (94, 103).
constexpr int kObserverToldBase = 55;
constexpr int32_t kObserverCollapseTalk = 28;  // "k100.sty", then listening

struct ObserverTalkChoice {
  const char* script = nullptr;  // null: nothing to say (only after the fight)
  int32_t conversationId = 0;    // 0: marks no told byte, may repeat
  int32_t chapter = 0;           // what observerChapter becomes
  uint8_t stage = 0;             // what observerStage becomes
};

// dashCharges is the player's (one rule asks for two).
ObserverTalkChoice ChooseObserverTalk(const SAVE_DATA& save, int32_t dashCharges);

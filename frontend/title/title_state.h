#pragma once
// The title's state: what the set-up builds and the menus read, and the
// menu's own cursors. Written by the title scenes only; the later screens
// of the title (name entry, records, gallery, settings) run as states of
// the same menu and share these.
#include <array>
#include <cstdint>

#include "core/savedata/config_data.h"
#include "engine/text.h"

enum TitleMenuState : int32_t {
  kTitleArchiveList = 0,
  kTitleArchiveMenu = 1,
  kTitleNameEntry = 2,
  kTitleDelete = 3,
  kTitleRecords = 4,
  kTitleFrameSetting = 5,
  kTitleCopy = 6,
  kTitleOtherLog = 7,
  kTitleGallery = 8,
  kTitleRestart = 9,
};
constexpr int32_t kTitleStateCount = 10;

// Rows of the archive list (titleMainCursor): 0-3 the archives, then these.
constexpr int32_t kRowRecords = 4;
constexpr int32_t kRowFrameSetting = 5;
constexpr int32_t kRowGoAway = 6;

// Entries of the archive menu (titleMenuCursor in state 1).
constexpr int32_t kEntryLoad = 0;
constexpr int32_t kEntryCancel = 1;
constexpr int32_t kEntryCopy = 2;
constexpr int32_t kEntryDelete = 3;
constexpr int32_t kEntryRestart = 4;

extern int32_t titleMenuState;
// The cursor inside the current state; each state gives it its own meaning.
extern int32_t titleMenuCursor;
// The archive list's row, kept between visits of the title; in the archive
// menu and its sub-states it names the chosen (source) archive.
extern int32_t titleMainCursor;
// The working copy FRAME SETTING edits.
extern CONFIG_DATA configDraft;

// Records 0-19 that are set, leaving out record 16: at most 19.
extern int32_t recordCount;

// The title's circuit lines: 25 lines of 20 radial segments each, in screen
// pixels, fanning out from near the ring centre.
constexpr int32_t kTitleLineCount = 25;
constexpr int32_t kTitleLineSegmentCount = 20;
struct TitleLineSegment {
  nobra::LinePoint from;
  nobra::LinePoint to;
};
extern std::array<TitleLineSegment, kTitleLineCount * kTitleLineSegmentCount> titleLineSegments;

// Sound slots of every title menu.
constexpr int32_t kSeCursor = 10;  // cursor moves and cancels
constexpr int32_t kSeDecide = 11;  // decisions

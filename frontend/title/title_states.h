#pragma once
// The states of the title menu. Each has an input step, run once a frame on
// the newly pressed buttons, and a drawing step, run on top of the title
// picture and the archive list in every drawn frame. An input step returns
// the scene to leave for, or kStayInTitle.
#include <cstdint>

constexpr int32_t kStayInTitle = -1;

struct TitleStateSteps {
  int32_t (*input)();
  void (*draw)();
};
// By state; a state outside the table runs as the archive list.
const TitleStateSteps& TitleStateStepsOf(int32_t state);

// The archive list (state 0) and the archive menu with its questions
// (states 1, 3, 6, 9).
int32_t ArchiveListInput();
void DrawArchiveList();
int32_t ArchiveMenuInput();
void DrawArchiveMenu();
int32_t DeleteInput();
void DrawDelete();
int32_t CopyInput();
void DrawCopy();
int32_t RestartInput();
void DrawRestart();

// The screens the archive list leads to that are built apart: NAME ENTRY
// (2), ENGRAVED RECORDS (4), FRAME SETTING (5), OTHER LOG (7), the gallery
// (8).
int32_t NameEntryInput();
void DrawNameEntry();
int32_t RecordsInput();
void DrawRecords();
int32_t FrameSettingInput();
void DrawFrameSetting();
int32_t OtherLogInput();
void DrawOtherLog();
int32_t GalleryInput();
void DrawGallery();

// The archive list's row under titleMainCursor for the picture: the archive
// it names, or -1 on the rows below the archives.
int32_t ArchiveUnderCursor();

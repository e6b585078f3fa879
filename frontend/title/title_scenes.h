#pragma once
// The title's two scenes. RunTitleSetup (scene 0) builds the title picture
// in one frame and hands over to RunTitleMenu (scene 1), which runs the
// menus every frame until it returns the scene to leave for: 2 enter the
// game, 4 quit, 6 the error box.
#include <cstdint>

int32_t RunTitleSetup();
int32_t RunTitleMenu();

// Back to a program run that has not shown the title yet: the next menu
// frame starts on the last archive played and the settings draft on the
// defaults. The program's start-up calls it.
void ResetTitleRun();

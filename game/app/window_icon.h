#pragma once
// The window's two icons, drawn by the program itself: the ring world seen
// from above, a bright band around a dark centre.
#include "platform/window.h"

platform::window::IconPicture LargeWindowIcon();  // 32 x 32
platform::window::IconPicture SmallWindowIcon();  // 16 x 16

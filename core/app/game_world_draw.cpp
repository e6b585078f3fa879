/*
 * Draws the stopped world by passing the call to DrawPausedRoom.
 */
#include "core/app/game_world_draw.h"

#include "core/app/game_frame.h"

void DrawGameWorld() { DrawPausedRoom(); }

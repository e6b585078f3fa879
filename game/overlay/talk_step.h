#pragma once
// The talk step: run once a frame by the overlay. It reads the script block
// by block and draws the two balloons. An interactive talk freezes the world
// and advances on ATTACK (or every frame while ITEM is held); an automatic
// talk shows a block every 240 frames while the world runs.
class MY_STATUS;

// paused: draw only; no state or reveal advances.
void RunTalkStep(const MY_STATUS& player, bool paused);

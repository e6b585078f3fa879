#pragma once
// The start of a drawn frame of the spine's scenes: the back buffer cleared
// to black, the scene begun, alpha blending, 2D drawing with linear
// filtering and no view transform.
void BeginBlackFrame2D();

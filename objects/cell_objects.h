#pragma once
// The stage objects that map cells place by object code: each registers its
// maker with the map here.
//
// Called once at start-up, before any room loads.
void RegisterStageObjectCells();

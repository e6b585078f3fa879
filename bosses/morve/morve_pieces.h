#pragma once
// The final boss's shattered background and the sparkles of its ending,
// kept in the boss's piece tables.
//
// The background (texture slot 10, shown by sprite 1, its picture centred on
// (512, 512)) is cut into 950 wedges: 19 rings of 50 sectors whose radii grow
// by (1 + 2 pi / 50)^1.4 from 20 pixels, piece i = 50 k + j in definition
// 530 + i. Each is a child of sprite 1 (it follows its place, turn and
// colour), starts turned so that it shows unbroken, and later tumbles and
// falls into the centre, where it ends 20 pixels out. The ending's 1000
// sparkles gather from the ring's rim toward its centre, growing and
// twinkling.
//
// Every piece and sparkle is an effect of no frame count that the boss frees
// itself; an entry also keeps the sprite's serial, so that a sprite gone with
// its parent and handed to someone else is never written again.
#include <cstdint>

class BOSS_MORVE;

namespace morve {

constexpr int32_t kPieceRings = 19;
constexpr int32_t kPieceSectors = 50;
constexpr int32_t kPieceCount = kPieceRings * kPieceSectors;
constexpr int32_t kDefFirstPiece = 530;

// The inner radius of ring k of the cut, in the picture's pixels.
float PieceRingRadius(int32_t k);

// Cuts the background into its pieces, coloured as sprite 1 shows under
// darknessColor; the tables are cleared first.
void CutBackground(BOSS_MORVE& boss);
// The cross of two cracks that opens the break.
void SpawnCrackCross();
// The web of cracks at `counter` of phase 5 (1420-1457): the arcs of ring
// (counter - 1420) / 2 on even counters, its spokes outward on odd ones.
void SpawnCrackWeb(int32_t counter);
// Every piece starts to turn, tumble and be pulled in.
void SetPiecesLoose(BOSS_MORVE& boss);
// One frame of the fall into the centre.
void StepFallingPieces(BOSS_MORVE& boss);

// The piece tables emptied (pieces still flying are left to themselves).
void ForgetPieces(BOSS_MORVE& boss);
// The five sparkles of ending frame c (c < 200).
void SpawnEndingSparkles(BOSS_MORVE& boss, int32_t c);
// Every sparkle's size at ending frame c.
void PulseEndingSparkles(BOSS_MORVE& boss, int32_t c);

}  // namespace morve

#include "core/resources/sprite_table.h"

#include <array>

#include "core/resources/texture_slots.h"

namespace {

constexpr SpriteTableRow Cell(int index, int slot, int x, int y, int w, int h) {
  SpriteTableRow r;
  r.index = static_cast<int16_t>(index);
  r.slot = static_cast<int8_t>(slot);
  r.x = static_cast<int16_t>(x);
  r.y = static_cast<int16_t>(y);
  r.w = static_cast<int16_t>(w);
  r.h = static_cast<int16_t>(h);
  return r;
}

// A run of equal cells side by side; Pitch() changes the step.
constexpr SpriteTableRow Run(int index, int count, int slot, int x, int y, int w, int h) {
  SpriteTableRow r = Cell(index, slot, x, y, w, h).Pitch(w, 0);
  r.count = static_cast<int16_t>(count);
  return r;
}

// A run that wraps to the next line of cells after `columns` cells.
constexpr SpriteTableRow Grid(int index, int count, int slot, int x, int y, int w, int h, int columns) {
  SpriteTableRow r = Run(index, count, slot, x, y, w, h).Pitch(w, h);
  r.columns = static_cast<int16_t>(columns);
  return r;
}

constexpr int C = kSlotCommon;
constexpr int P = kSlotChar;
constexpr int E = kSlotEnemy;
constexpr int S = kSlotShot;

// Player bodies: 40 x 80 poses and 80 x 80 action frames, centred.
constexpr SpriteTableRow Pose(int index, int count, int x, int y) {
  return Run(index, count, P, x, y, 40, 80).Pivot(20, 40);
}
constexpr SpriteTableRow Action(int index, int count, int x, int y) {
  return Run(index, count, P, x, y, 80, 80).Centred();
}
// Enemy cells, centred.
constexpr SpriteTableRow Enemy(int index, int x, int y, int size = 80) {
  return Cell(index, E, x, y, size, size).Centred();
}

// The slash arcs: one-shot chains of 7, 3 and 3 frames, four frames in a
// line of the sheet.
#define SLASH_CHAIN(first, y, w, h, px, py)                                      \
  Cell(first, S, 0, y, w, h).Pivot(px, py).Anim(7, (first) + 1),                 \
      Cell((first) + 1, S, w, y, w, h).Pivot(px, py).Anim(3, (first) + 2),       \
      Cell((first) + 2, S, 2 * (w), y, w, h).Pivot(px, py).Anim(3, (first) + 3), \
      Cell((first) + 3, S, 3 * (w), y, w, h).Pivot(px, py)

constexpr SpriteTableRow kRows[] = {
    // ---- First part: the screen copy, the effect grids, the hit shapes, the emblem.
    // The 640 x 480 screen copy of render target 1, top-left and centred.
    Cell(501, kSlotScreenCopy, 0, 0, 640, 480).Pivot(0, 0),
    Cell(502, kSlotScreenCopy, 0, 0, 640, 480).Pivot(320, 240),
    // Glows by colour kind 0-7: 30 x 30 in the middle of 64-pixel cells.
    Run(302, 8, C, 17, 17, 30, 30).Pitch(64, 0).Centred().Hit(8),
    // Sparks, flashes, dark hands, plasma ring.
    Run(312, 7, C, 17, 81, 30, 30).Pitch(64, 0).Centred().Hit(12),
    // The dark spark, also a flame piece: a capsule along its height, so
    // that pieces stretched tall stack into a column that reaches upward.
    Cell(319, C, 17 + 7 * 64, 81, 30, 30).Centred().Hit(8, 12, true),
    // Bright dots by colour kind, 128 x 128.
    Run(327, 8, C, 0, 256, 128, 128).Centred(),
    // Capsule shards by colour kind (flames, hexagon edges, lightning).
    Run(336, 8, C, 536, 16, 16, 32).Pitch(64, 0).Centred().Hit(5, 16, true),
    // The bomb's spark: a one-shot chain of eight 64 x 64 frames.
    Run(350, 8, C, 512, 192, 64, 64).Centred().Anim(4, kChainEnd).Hit(15),
    // Rings and orbs, 62 x 62 inside 64-pixel cells, six to a line: the
    // line of cells above the bomb's spark belongs to the core fight's and
    // the final boss's own cuts.
    Grid(362, 8, C, 617, 385, 62, 62, 6).Pitch(64, 64).Centred().Hit(15),
    // Invisible hit shapes: zero-sized quads that objects scale.
    Cell(300, C, 0, 0, 0, 0).Hit(1, 1),
    Cell(301, C, 0, 0, 0, 0).Hit(1, 1, true),
    // Title emblem.
    Cell(503, kSlotTitle, 256, 512, 256, 256).Centred(),

    // ---- Second part: the player, his slashes and effects, the gauges, the portrait.
    Pose(101, 1, 0, 0),                          // standing
    Action(102, 8, 0, 80).Anim(6, 102),          // walking loop
    Pose(110, 2, 40, 0).Anim(4, 110),            // rising
    Pose(112, 3, 120, 0).Anim(5, 113),           // falling, 113-114 loop
    Pose(115, 3, 240, 0).Anim(3, 101),           // landing
    Pose(118, 2, 360, 0).Anim(3, kChainEnd),     // crouching, held on 119
    Pose(120, 1, 440, 0).Anim(3, 101),           // standing up
    Pose(121, 2, 480, 0).Anim(4, 121),           // hurt
    Pose(123, 2, 560, 0).Anim(8, 101),           // hurt and landed
    Action(125, 3, 0, 160).Anim(4, 101),         // attack poses by actionId
    Action(128, 3, 240, 160).Anim(4, 101),       //
    Action(131, 3, 480, 160).Anim(4, 101),       //
    Action(134, 3, 720, 160).Anim(4, 101),       //
    Action(137, 3, 0, 240).Anim(4, 101),         //
    SLASH_CHAIN(140, 0, 160, 160, 60, 80),       // slash arcs
    SLASH_CHAIN(145, 160, 160, 160, 60, 80),     //
    SLASH_CHAIN(149, 320, 160, 160, 60, 80),     //
    SLASH_CHAIN(153, 480, 192, 128, 72, 64),     //
    SLASH_CHAIN(157, 608, 192, 128, 72, 64),     //
    Action(161, 1, 240, 240),                    // dash
    Cell(162, S, 768, 0, 64, 64).Centred(),      // dash ring
    Action(163, 4, 320, 240).Anim(4, 119),       // low attack, back to crouching
    SLASH_CHAIN(167, 736, 192, 128, 72, 64),     // low slash arc
    Action(171, 6, 0, 320).Anim(8, 101),         // seal breaker
    Action(177, 1, 640, 240),                    // slide
    Action(178, 1, 720, 240),                    // recovery
    Cell(179, S, 832, 0, 64, 16).Centred(),      // cross bar
    Cell(180, S, 896, 0, 32, 32).Centred(),      // cross centre
    Action(181, 1, 800, 240),                    // sun blast
    Cell(182, S, 768, 64, 64, 64).Centred(),     // force-field trail
    Cell(185, S, 832, 64, 64, 32).Pivot(8, 28),  // wing, pivot at its root
    Cell(186, S, 896, 64, 16, 48).Centred(),     // stone-will needle
    Cell(187, S, 928, 64, 32, 32).Centred(),     // stone-will centre
    Action(188, 1, 880, 240),                    // stone will
    // Gauges: the frame, then pieces of the strips at (640, 512) that the
    // overlay re-cuts to length every frame; 405 and 410 are the bar tinted.
    Cell(401, C, 0, 896, 640, 32).Pivot(0, 0),
    Cell(402, C, 640, 516, 80, 12),   // LIFE of the current hundred
    Cell(403, C, 640, 512, 80, 4),    // LIFE full cells
    Cell(404, C, 640, 528, 80, 16),   // SEIN
    Cell(405, C, 640, 516, 80, 12),   // LIFE bar background
    Cell(406, C, 640, 512, 80, 4),    // LIFE capacity cells
    Cell(407, C, 640, 528, 80, 16),   // SEIN capacity
    Cell(408, C, 672, 948, 120, 16),  // boss gauge frame
    Cell(409, C, 640, 516, 80, 12),   // boss gauge
    Cell(410, C, 640, 516, 80, 12),   // boss gauge background
    // Portrait: the left of the face picture.
    Cell(471, kSlotFace, 0, 0, 320, 480),

    // ---- Last part: cursor and map marker, enemies, objects, effects, panels, late objects.
    Cell(183, C, 512, 948, 40, 40).Centred(),   // ZONDE cursor
    Cell(184, C, 384, 948, 126, 46).Centred(),  // automap room marker
    // Enemies, shots and gimmicks of the enemy sheet. The core fight cuts
    // its cores and obelisk pieces from the band y 800-1020 at run time;
    // the cells placed round the sheet's free spaces to leave it keep a
    // pixel of clear space on every side, so that filtering at a cell's
    // edge never reaches a neighbour. The bosses' run-time cuts cover most of
    // the upper 1024 rows, so the stand-in sheet is twice as tall and cells
    // that had no free place above sit below row 1024.
    Run(201, 4, E, 0, 0, 80, 80).Centred().Anim(8, 201).Hit(20, 20),  // walking eye
    Enemy(205, 320, 0).Hit(20),                                       // pod body
    Enemy(206, 400, 0),                                               // pod turret
    Enemy(207, 442, 162, 40),                                         // pod barrel
    Enemy(210, 640, 0).Hit(20),                                       // sliding block
    Enemy(211, 720, 0).Hit(20),                                       //
    Enemy(212, 800, 0),                                               // wings behind the body
    Enemy(213, 0, 600),                                               //
    Enemy(214, 80, 600).Hit(20),                                      //
    Enemy(215, 1, 1025),                                              // nozzles
    Enemy(216, 82, 1025).Hit(12),                                     // core parts
    Enemy(217, 163, 1025).Hit(12),                                    //
    Enemy(218, 244, 1025).Hit(20),                                    // sword
    Enemy(219, 325, 1025).Hit(20),                                    //
    Enemy(220, 0, 720).Hit(20),                                       // epitaph
    Enemy(221, 161, 81),                                              // flash
    Enemy(222, 80, 720).Hit(16),                                      // doppel: guard, slash, lunge
    Enemy(223, 160, 720).Hit(16),                                     //
    Enemy(224, 741, 162, 40).Hit(8),                                  // shots
    Enemy(225, 782, 162, 40).Hit(8),                                  //
    Enemy(226, 240, 720).Hit(16),                                     //
    Enemy(227, 320, 720).Hit(20),                                     // flak base
    Enemy(228, 400, 720),                                             // flak turret
    Enemy(229, 881, 170, 40),                                         // flak barrel pieces
    Enemy(230, 662, 201, 40),                                         //
    Enemy(231, 880, 800).Hit(24),                                     // shield walker body
    Cell(232, E, 700, 120, 40, 80).Pivot(13, 45).Hit(13, 20, true),   // shield bearer's capsule
    Enemy(233, 242, 81).Hit(8),                                       // shield walker's thigh, shin, foot
    Enemy(234, 323, 81).Hit(8),                                       //
    Enemy(235, 404, 81).Hit(8),                                       //
    Enemy(236, 480, 720).Hit(20),                                     // shield variants 0 and 1
    Enemy(237, 800, 800).Hit(20),                                     //
    Enemy(241, 560, 720).Hit(20),                                     // laser-bit hub
    Enemy(242, 581, 202, 40).Hit(10),                                 // laser bit
    Enemy(243, 0, 241, 40).Hit(12),                                   // laser liner head
    Enemy(244, 640, 720).Hit(20),                                     // lotus
    Enemy(245, 41, 241, 40),                                          // lotus cannon
    Enemy(246, 82, 241, 40).Hit(10),                                  // electric emitter
    // Electric wall: head, segments, tip; the even/odd pairs are one picture
    // that the room load lays out turned a quarter turn. The head is struck
    // anywhere on its 40-pixel tile, a segment across its 20-pixel width.
    Cell(247, E, 881, 129, 60, 40).Centred().Hit(20),
    Cell(248, E, 881, 129, 60, 40).Centred().Hit(20),
    Cell(249, E, 0, 81, 60, 20).Centred().Hit(10),
    Cell(250, E, 0, 81, 60, 20).Centred().Hit(10),
    Cell(251, E, 261, 162, 40, 40).Centred(),
    Cell(252, E, 381, 162, 60, 40).Centred().Hit(20),
    Cell(253, E, 381, 162, 60, 40).Centred().Hit(20),
    Enemy(254, 480, 0).Hit(30),       // rolling stone, sized by its life
    Enemy(255, 560, 0).Hit(20),       //
    Enemy(256, 481, 261, 40).Hit(8),  //
    Enemy(257, 0, 282, 40).Hit(8),    //
    Enemy(258, 721, 321, 40).Hit(8),  //
    // Shadow: dormant, rising, walking, casting; the code switches frames.
    Enemy(259, 720, 720).Pivot(40, 60).Hit(15),
    Enemy(260, 800, 720).Pivot(40, 60).Hit(15),
    Enemy(261, 880, 720).Pivot(40, 60).Hit(15),
    Enemy(262, 741, 81).Pivot(40, 60).Hit(15),
    Enemy(263, 581, 121).Pivot(40, 60).Hit(15),
    Enemy(264, 841, 320).Pivot(40, 60).Hit(15),
    Enemy(265, 922, 561).Pivot(40, 60).Hit(15),
    Enemy(266, 321, 901).Pivot(40, 60).Hit(15),
    Enemy(267, 761, 320).Pivot(40, 60).Hit(15),
    // Doors, door glow and spark, save point.
    Cell(271, C, 0, 128, 40, 80).Pivot(20, 60).Hit(20),   // open
    Cell(272, C, 40, 128, 40, 80).Pivot(20, 60).Hit(20),  // shut
    Cell(273, C, 80, 128, 64, 64).Centred(),
    Cell(274, C, 144, 128, 32, 32).Centred(),
    Cell(277, C, 176, 128, 40, 80).Pivot(20, 80),
    // Pickups and their icons: LIFE, SEIN, abilities, weapons, items, segment, MORVETALNA.
    Cell(275, C, 0, 544, 40, 40).Centred().Hit(20),
    Cell(276, C, 40, 544, 40, 40).Centred().Hit(20),
    Run(278, 3, C, 80, 544, 40, 40).Centred().Hit(20),
    Run(283, 13, C, 200, 544, 40, 40).Centred().Hit(20),
    // Effect pictures: shock ring, debris, shots, shards, light.
    Cell(322, C, 0, 384, 128, 128).Centred(),
    Cell(323, C, 256, 384, 16, 16).Centred(),
    Cell(324, C, 320, 384, 32, 32).Centred().Hit(8),
    Cell(325, C, 352, 384, 24, 24).Centred().Hit(8),
    Cell(326, C, 272, 384, 16, 16).Centred(),
    Cell(335, C, 128, 384, 128, 128).Centred(),
    // Candles, glows, the white cell tinted by colour.
    Cell(344, C, 384, 384, 24, 48).Pivot(12, 36).Hit(10),
    Cell(345, C, 408, 384, 24, 48).Pivot(12, 36).Hit(10),
    Cell(346, C, 256, 416, 32, 32).Centred(),
    Cell(347, C, 288, 416, 32, 32).Centred(),
    Cell(348, C, 288, 384, 8, 8).Centred(),
    Cell(349, C, 320, 416, 32, 32).Centred(),
    // Floor tiles (bent to the ring at room load), sun, coloured debris.
    Cell(358, C, 496, 384, 40, 40).Centred(),
    Cell(359, C, 0, 768, 128, 128).Centred().Hit(46),
    Cell(360, C, 536, 384, 40, 40).Centred().Hit(20),  // a floor wall's tile stops what meets it
    Cell(361, C, 296, 384, 16, 16).Centred(),
    // Panel pieces: hexagon cell, map marks (414 shares 413's picture),
    // segment labels, item frame.
    Cell(411, C, 560, 948, 40, 40).Centred(),
    Cell(412, C, 608, 948, 16, 16).Centred(),
    Cell(413, C, 624, 948, 16, 16).Centred(),
    Cell(414, C, 624, 948, 16, 16).Centred(),
    Cell(415, C, 640, 948, 16, 16).Centred(),
    Cell(416, C, 656, 948, 16, 16).Centred(),
    Grid(417, 16, C, 0, 928, 80, 20, 12).Centred(),
    Cell(433, C, 320, 948, 48, 48).Centred(),
    // Later-stage objects: tree nodes, spears, caution sign, pushing block,
    // boss pieces, MORVETALNA particle.
    Run(515, 4, C, 0, 592, 64, 64).Centred().Hit(20),
    Cell(519, C, 256, 592, 32, 96).Centred(),
    Cell(520, C, 288, 592, 32, 96).Centred().Hit(6, 40, true),
    Cell(521, C, 320, 592, 64, 64).Centred(),
    Cell(522, C, 576, 384, 40, 40).Centred(),
    Cell(523, C, 384, 592, 64, 64).Centred().Hit(20),
    Cell(524, C, 448, 592, 64, 64).Centred(),
    Cell(525, C, 320, 656, 32, 32).Centred(),
    Cell(526, C, 352, 656, 32, 32).Centred(),
};

#undef SLASH_CHAIN

constexpr SheetSize kSheets[] = {
    {kSlotScreenCopy, 1024, 1024}, {kSlotCommon, 1024, 1024}, {kSlotChip, 400, 400},    {kSlotChar, 1024, 1024},
    {kSlotEnemy, 1024, 2048},      {kSlotShot, 1024, 1024},   {kSlotTitle, 1024, 1024}, {kSlotFace, 512, 1024},
};

constexpr SheetRect kRunTimeCuts[] = {
    // common.spd
    {C, 640, 512, 128, 32, "gauge strips (LIFE cells, LIFE bar, SEIN)"},
    {C, 512, 64, 64, 64, "core fight shot marker"},
    {C, 769, 65, 62, 62, "final boss target mark"},
    {C, 897, 65, 62, 62, "final boss segment"},
    {C, 448, 384, 40, 120, "save-point picture of room 700"},
    {C, 160, 192, 8, 8, "glass shard"},
    {C, 512, 128, 64, 64, "clock gear 0"},
    {C, 640, 128, 64, 64, "clock gear 1"},
    {C, 768, 128, 64, 64, "clock gear 2"},
    {C, 640, 768, 384, 128, "clock numerals 0-11"},
    {C, 385, 193, 126, 62, "boss piece"},
    {C, 513, 597, 126, 126, "boss glow"},
    {C, 640, 596, 128, 128, "boss glow"},
    {C, 768, 592, 128, 128, "boss glow"},
    {C, 448, 768, 64, 128, "boss pieces"},
    {C, 353, 129, 62, 62, "wheel spoke mark"},
    {C, 513, 769, 126, 126, "blood splash"},
    {C, 128, 736, 320, 160, "boss pieces"},
    // char.png
    {P, 40, 770, 160, 100, "ending figures"},
    {P, 30, 670, 60, 100, "ending figure"},
    {P, 110, 670, 60, 100, "ending figure"},
    // enemy.png
    {E, 40, 120, 80, 40, "wheel hub, bomb"},
    {E, 0, 160, 160, 80, "eye, satellite eye"},
    {E, 160, 240, 320, 80, "gate"},
    {E, 80, 320, 80, 160, "boss piece"},
    {E, 160, 320, 320, 80, "scythe, lantern"},
    {E, 0, 380, 80, 100, "remains"},
    {E, 160, 400, 160, 80, "queen of ice"},
    {E, 400, 400, 40, 80, "petal blade"},
    {E, 440, 400, 100, 50, "snake pieces"},
    {E, 540, 400, 120, 80, "eater"},
    {E, 660, 400, 200, 140, "shield and sword bearers"},
    {E, 480, 480, 160, 80, "three-bit boss bits"},
    {E, 500, 80, 80, 180, "observer"},
    {E, 580, 80, 160, 40, "idle frames"},
    {E, 340, 180, 40, 40, "builder"},
    {E, 480, 320, 80, 80, "blocks"},
    {E, 620, 280, 100, 40, "machinery wreck"},
    {E, 560, 320, 60, 60, "shield core"},
    {E, 620, 320, 80, 80, "machinery"},
    {E, 720, 240, 140, 80, "cannon base and barrel"},
    {E, 860, 240, 80, 80, "room 413 demon"},
    {E, 840, 100, 40, 140, "boss piece"},
    {E, 896, 0, 128, 128, "boss piece"},
    {E, 960, 128, 64, 256, "boss piece"},
    {E, 900, 400, 40, 160, "glass panel"},
    {E, 960, 400, 40, 160, "glass panel"},
    {E, 0, 480, 80, 80, "cannon"},
    {E, 120, 480, 40, 40, "cap"},
    {E, 80, 520, 80, 40, "wall"},
    {E, 160, 480, 320, 80, "divide gate"},
    {E, 0, 560, 80, 40, "cannon foot"},
    {E, 600, 560, 220, 80, "oracle, figures"},
    {E, 600, 640, 80, 40, "oracle, figures"},
    {E, 820, 560, 60, 80, "boss piece"},
    {E, 400, 560, 200, 100, "three-bit boss core and body"},
    {E, 320, 640, 80, 80, "three-bit boss bit"},
    {E, 680, 640, 160, 40, "running frames"},
    // The oracle's rings scroll a 20-pixel window along six 20-pixel tiles
    // and up to 19 pixels past the last one: the strip reads to x 541.
    {E, 402, 680, 140, 40, "tile strip"},
    {E, 740, 680, 80, 40, "room 114 creature"},
    {E, 420, 920, 540, 80, "ending figures"},
    {E, 0, 800, 800, 100, "cores"},
    {E, 200, 180, 60, 40, "core platform"},
    {E, 20, 920, 40, 80, "obelisk pieces"},
    {E, 20, 1000, 20, 20, "block chip"},
    {E, 80, 920, 40, 20, "obelisk top"},
    {E, 80, 980, 40, 20, "obelisk foot"},
    {E, 200, 920, 120, 80, "large obelisk pieces"},
    // title.png
    {kSlotTitle, 1, 1, 640, 480, "title background"},
    {kSlotTitle, 768, 0, 256, 512, "title discs"},
    {kSlotTitle, 512, 512, 512, 512, "title pictures"},
    {kSlotTitle, 0, 512, 256, 128, "title clouds"},
    {kSlotTitle, 128, 640, 128, 128, "title cloud"},
    {kSlotTitle, 0, 704, 128, 64, "segment lamps, tower block"},
    {kSlotTitle, 0, 768, 512, 256, "title pictures"},
};

}  // namespace

// Chip n is cell n of a 10 x 10 grid, so the run starts at cell 1.
const SpriteTableRow kChipCellRow = [] {
  SpriteTableRow r = Grid(1, 99, kSlotChip, 0, 0, 40, 40, 10);
  r.firstCell = 1;
  return r;
}();

SpriteTableEntry SpriteTableRowEntry(const SpriteTableRow& row, int k) {
  int c = row.firstCell + k;
  int col = row.columns > 0 ? c % row.columns : c;
  int line = row.columns > 0 ? c / row.columns : c;
  SpriteTableEntry e{};
  e.index = static_cast<int16_t>(row.index + k);
  e.slot = row.slot;
  e.x = static_cast<int16_t>(row.x + col * row.pitchX);
  e.y = static_cast<int16_t>(row.y + line * row.pitchY);
  e.w = row.w;
  e.h = row.h;
  e.pivotX = row.pivotX;
  e.pivotY = row.pivotY;
  bool last = k == row.count - 1;
  if (row.frameTime > 0 && !(last && row.nextDef == kChainEnd)) {
    e.frameTime = row.frameTime;
    e.nextDef = static_cast<int16_t>(last ? row.nextDef : row.index + k + 1);
  }
  e.hitRadius = row.hitRadius;
  e.capsuleHalfLen = row.capsuleHalfLen;
  e.capsule = row.capsule;
  return e;
}

std::span<const SpriteTableRow> StartupSpriteTable() { return kRows; }

std::span<const SheetSize> SheetSizes() { return kSheets; }

std::optional<SheetSize> SheetSizeOf(int slot) {
  for (const SheetSize& s : kSheets)
    if (s.slot == slot) return s;
  return std::nullopt;
}

std::span<const SheetRect> RunTimeCuts() { return kRunTimeCuts; }

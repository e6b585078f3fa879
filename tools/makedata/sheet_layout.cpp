#include "tools/makedata/sheet_layout.h"

#include <algorithm>
#include <array>

#include "core/resources/base_textures.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"
#include "tools/roomcheck/reach.h"

namespace makedata {

namespace {

using F = Figure;
using Fam = Family;

// The player's box ends this far under his pivot (its half height, measured
// from his own code), where his feet meet the floor in every pose.
constexpr int kPlayerBoxFoot = static_cast<int>(roomcheck::kReachHalfHeight);

FigureStyle Style(Figure f, Family family, int kind = -1, int frame = 0, std::string letters = {}) {
  return {f, family, kind, frame, std::move(letters)};
}

// Initials on the pickups and their icons, by definition.
struct Initials {
  int def;
  const char* letters;
};
constexpr Initials kPickupInitials[] = {
    {275, "L"}, {276, "S"}, {278, "Sl"}, {279, "St"}, {280, "D"}, {283, "H"},  {284, "SW"}, {285, "N"},  {286, "K"},
    {287, "C"}, {288, "P"}, {289, "Z"},  {290, "B"},  {291, "R"}, {292, "Su"}, {293, "F"},  {294, "Sg"}, {295, "X"},
};

// Every cell run-time code cuts from the start-up pictures, with who cuts
// it (class and the room definitions it makes there): its picture is chosen
// by what those users show, never by where the cell lies. Peaceful
// characters (they talk, hand out items and never hurt) are drawn in the
// story characters' colour, and the sheet check holds their cells to it.
// Only cells that lie wholly inside the run-time rectangles of their picture
// are drawn, so none covers a start-up cell.
struct RunTimeCell {
  int8_t slot;
  int16_t x, y, w, h;
  Figure figure;
  Family family;
  const char* users;
  bool peaceful = false;
  int8_t kind = -1;
  int8_t frame = 0;
  int8_t footroom = 0;
};

constexpr bool kPeaceful = true;
constexpr int8_t kQueenFootroom = 20;

constexpr RunTimeCell kRunTimeCells[] = {
    // ---- common.spd
    {kSlotCommon, 640, 512, 128, 4, F::kGaugeStrip, Fam::kGauge, "overlay: LIFE cells", false, 5},
    {kSlotCommon, 640, 516, 128, 12, F::kGaugeStrip, Fam::kGauge, "overlay: LIFE bar, boss gauge", false, 0},
    {kSlotCommon, 640, 528, 128, 16, F::kGaugeStrip, Fam::kGauge, "overlay: SEIN", false, 4},
    {kSlotCommon, 128, 736, 160, 160, F::kIceBlock, Fam::kParticle, "BOSS_ETERNAL2 380/385: the coffin's ice block"},
    {kSlotCommon, 288, 736, 80, 80, F::kIceShard, Fam::kParticle, "BOSS_ETERNAL2 381/386: ice shard", false, -1, 0},
    {kSlotCommon, 288, 816, 80, 80, F::kIceShard, Fam::kParticle, "BOSS_ETERNAL2 382/387: ice shard", false, -1, 1},
    {kSlotCommon, 368, 736, 80, 80, F::kIceShard, Fam::kParticle, "BOSS_ETERNAL2 383/388: ice shard", false, -1, 2},
    {kSlotCommon, 368, 816, 80, 80, F::kIceShard, Fam::kParticle, "BOSS_ETERNAL2 384/389: ice shard", false, -1, 3},
    {kSlotCommon, 448, 768, 64, 64, F::kSpark, Fam::kParticle, "BOSS_MORVE 388: spark", false, 1},
    {kSlotCommon, 448, 832, 64, 64, F::kSpark, Fam::kParticle, "BOSS_MORVE 389: spark", false, 6},
    {kSlotCommon, 353, 129, 62, 62, F::kSpark, Fam::kParticle, "BOSS_MORVECORE: wheel spoke mark", false, 2},
    {kSlotCommon, 512, 64, 64, 64, F::kCursor, Fam::kParticle, "BOSS_MORVECORE: shot marker", false, 2},
    {kSlotCommon, 769, 65, 62, 62, F::kCursor, Fam::kParticle, "BOSS_MORVE 390: target mark", false, 0},
    {kSlotCommon, 897, 65, 62, 62, F::kHexagon, Fam::kPortrait, "BOSS_MORVE 392: segment"},
    {kSlotCommon, 513, 769, 126, 126, F::kBurst, Fam::kParticle, "BOSS_MORVECORE: blood splash", false, 3},
    // The final boss's dash glow, charge flare and dash trail: streaks that
    // it stretches many times over.
    {kSlotCommon, 640, 596, 128, 128, F::kStreak, Fam::kParticle, "BOSS_MORVE 381: dash glow", false, 6},
    {kSlotCommon, 385, 193, 126, 62, F::kStreak, Fam::kParticle, "BOSS_MORVE 382: charge flare", false, 7},
    {kSlotCommon, 768, 592, 128, 128, F::kStreak, Fam::kParticle, "BOSS_MORVE 383: dash trail", false, 2},
    // ---- char.png: the figures of the endings.
    {kSlotChar, 40, 770, 40, 100, F::kStand, Fam::kPlayer, "endings: the player standing"},
    {kSlotChar, 80, 770, 40, 100, F::kWalk, Fam::kPlayer, "endings: the player walking"},
    {kSlotChar, 120, 770, 40, 100, F::kStand, Fam::kPortrait, "endings: a companion standing"},
    {kSlotChar, 160, 770, 40, 100, F::kWalk, Fam::kPortrait, "endings: a companion walking"},
    {kSlotChar, 30, 670, 60, 100, F::kStand, Fam::kPlayer, "endings: the player"},
    {kSlotChar, 110, 670, 60, 100, F::kStand, Fam::kPortrait, "endings: a companion"},
    // ---- enemy.png
    {kSlotEnemy, 80, 160, 80, 80, F::kEye, Fam::kEnemy, "EYE_KING 370, BOSS_EYEKING2 370: the eye king"},
    {kSlotEnemy, 80, 120, 40, 40, F::kBomb, Fam::kEnemy, "EYE_KING 371: its bomb"},
    {kSlotEnemy, 40, 120, 40, 40, F::kOrb, Fam::kEnemy, "BOSS_MORVECORE: wheel hub"},
    {kSlotEnemy, 0, 160, 80, 80, F::kEye, Fam::kGimmick, "BOSS_EYEKING2_BITEYE 371: satellite eye"},
    {kSlotEnemy, 160, 240, 80, 80, F::kShadow, Fam::kEnemy, "SHADOW_GATE 370-373: body", false, -1, 0},
    {kSlotEnemy, 240, 240, 80, 80, F::kShadow, Fam::kEnemy, "SHADOW_GATE 370-373: body", false, -1, 1},
    {kSlotEnemy, 320, 240, 80, 80, F::kShadow, Fam::kEnemy, "SHADOW_GATE 370-373: body", false, -1, 2},
    {kSlotEnemy, 400, 240, 80, 80, F::kShadow, Fam::kEnemy, "SHADOW_GATE 370-373: body", false, -1, 3},
    {kSlotEnemy, 160, 320, 80, 80, F::kScythe, Fam::kEnemy, "SHADOW_SCYTHE: the shadow gate's scythe"},
    {kSlotEnemy, 240, 320, 80, 80, F::kLantern, Fam::kGimmick, "ENE_GENNTOU 370: lantern flicker"},
    {kSlotEnemy, 320, 320, 80, 80, F::kLantern, Fam::kGimmick, "ENE_GENNTOU 371/373: lantern flicker"},
    {kSlotEnemy, 400, 320, 80, 80, F::kLantern, Fam::kGimmick, "ENE_GENNTOU 372: lantern flicker"},
    {kSlotEnemy, 80, 320, 80, 160, F::kIceShard, Fam::kParticle, "BOSS_ETERNAL2 391: the ice smash", false, -1, 2},
    // The observer's still figure in stopped time, which hands over its
    // segment and says a last line.
    {kSlotEnemy, 0, 380, 80, 100, F::kObserver, Fam::kPortrait, "BOSS_OBSERVER_DEAD 370: the observer's remains",
     kPeaceful, -1, 1},
    // The queen of ice: the guardian of room 207, the boss who returns, and
    // the figure of the Life room's finale who talks the player into the
    // final area; one figure in all her cells, like her portrait. A story
    // character first, so in the story characters' colour; the finale's
    // cells are held to it. Every cell turns about its row 40 and the finale
    // sets that half a tile above the floor she stands on, so her feet are
    // drawn at row 60; the fights float her.
    {kSlotEnemy, 160, 400, 80, 80, F::kQueen, Fam::kPortrait,
     "ENE_ETERNAL 370, BOSS_ETERNAL2 370/376, ENE_LIFEGAME2 370/376: standing", kPeaceful, -1, 0, kQueenFootroom},
    {kSlotEnemy, 240, 400, 80, 80, F::kQueen, Fam::kPortrait, "ENE_ETERNAL 371, BOSS_ETERNAL2 371/377: casting", false,
     -1, 1, kQueenFootroom},
    {kSlotEnemy, 680, 560, 40, 80, F::kQueen, Fam::kPortrait, "BOSS_ETERNAL2 372/378, ENE_LIFEGAME2 378: a step",
     kPeaceful, -1, 2, kQueenFootroom},
    {kSlotEnemy, 720, 560, 40, 80, F::kQueen, Fam::kPortrait, "BOSS_ETERNAL2 373/379, ENE_LIFEGAME2 379: a stride",
     kPeaceful, -1, 3, kQueenFootroom},
    {kSlotEnemy, 760, 560, 60, 80, F::kQueen, Fam::kPortrait, "BOSS_ETERNAL2 374, ENE_LIFEGAME2 374: turning",
     kPeaceful, -1, 4, kQueenFootroom},
    {kSlotEnemy, 820, 560, 60, 80, F::kQueen, Fam::kPortrait, "BOSS_ETERNAL2 375: the phase change, sword drawn", false,
     -1, 5, kQueenFootroom},
    {kSlotEnemy, 840, 100, 40, 140, F::kSword, Fam::kEnemy, "BOSS_ETERNAL2 390: the ice sword", false, 3},
    {kSlotEnemy, 400, 400, 40, 80, F::kShard, Fam::kEnemy, "BOSS_FLOWER_BODY 370/371: a petal blade"},
    {kSlotEnemy, 440, 400, 40, 50, F::kOrb, Fam::kEnemy, "BOSS_SNAKE_BODY: a segment"},
    {kSlotEnemy, 480, 400, 20, 50, F::kSwivelGun, Fam::kEnemy,
     "BOSS_SNAKE_CANNON: the cannons, turned about their foot", false, -1, 1},
    {kSlotEnemy, 500, 400, 40, 50, F::kEye, Fam::kEnemy, "BOSS_SNAKE_CORE: the head"},
    {kSlotEnemy, 540, 400, 120, 80, F::kMachine, Fam::kEnemy, "BOSS_EATER 370: the eater"},
    {kSlotEnemy, 480, 360, 20, 40, F::kBlock, Fam::kGimmick, "BOSS_EATER: launcher frame"},
    {kSlotEnemy, 500, 360, 20, 40, F::kBlock, Fam::kGimmick, "BOSS_EATER: launcher frame"},
    {kSlotEnemy, 520, 360, 20, 40, F::kBlock, Fam::kGimmick, "BOSS_EATER: launcher frame"},
    {kSlotEnemy, 540, 360, 20, 40, F::kBlock, Fam::kGimmick, "BOSS_EATER: launcher frame"},
    {kSlotEnemy, 620, 320, 80, 80, F::kMachine, Fam::kEnemy, "BOSS_MACHINERY 370-373: the machinery"},
    {kSlotEnemy, 660, 400, 100, 140, F::kStand, Fam::kEnemy, "BOSS_MACHINERY_GUARDMAN: the shield bearer"},
    {kSlotEnemy, 760, 400, 100, 140, F::kAttack, Fam::kEnemy, "BOSS_MACHINERY_SWORDMAN: the sword bearer"},
    {kSlotEnemy, 896, 0, 128, 128, F::kShield, Fam::kEnemy, "BOSS_MACHINERY_GUARDMAN_SHILED: the shield plate"},
    {kSlotEnemy, 960, 128, 64, 256, F::kSword, Fam::kEnemy, "BOSS_MACHINERY_SWORDMAN_SWORD: the sword"},
    {kSlotEnemy, 560, 320, 60, 60, F::kOrb, Fam::kEnemy, "BOSS_MACHINERY_GUARDMAN_SHILEDCORE: the shield core"},
    {kSlotEnemy, 620, 280, 100, 40, F::kMachine, Fam::kEnemy, "BOSS_MACHINERY_DEAD: the wreck"},
    {kSlotEnemy, 480, 320, 40, 40, F::kMachine, Fam::kEnemy, "BOSS_MACHINERY_BUILDER, BOSS_OBSERVER_BUILDER"},
    {kSlotEnemy, 520, 320, 40, 40, F::kBlock, Fam::kGimmick, "BOSS_MACHINERY_BLOCK, BOSS_OBSERVER_BLOCK"},
    {kSlotEnemy, 340, 180, 40, 40, F::kBlock, Fam::kGimmick, "BOSS_OBSERVER_BLOCK: the hard block", false, -1, 1},
    // The divide gate: its overlay and core, the glows it spreads over the
    // core in its tint, its cap, wall and cannon.
    {kSlotEnemy, 160, 480, 80, 80, F::kEye, Fam::kEnemy, "BOSS_DIVIDEGATE: overlay"},
    {kSlotEnemy, 240, 480, 80, 80, F::kEye, Fam::kEnemy, "BOSS_DIVIDEGATE: core"},
    {kSlotEnemy, 320, 480, 80, 80, F::kGlow, Fam::kParticle, "BOSS_DIVIDEGATE: inner glow", false, 7},
    {kSlotEnemy, 400, 480, 80, 80, F::kGlow, Fam::kParticle, "BOSS_DIVIDEGATE: outer glow", false, 7},
    {kSlotEnemy, 120, 480, 40, 40, F::kOrb, Fam::kGimmick, "BOSS_DIVIDEGATE: cap"},
    {kSlotEnemy, 80, 520, 80, 40, F::kBlock, Fam::kGimmick, "BOSS_DIVIDEGATE: wall"},
    {kSlotEnemy, 0, 480, 80, 120, F::kTurret, Fam::kGimmick, "BOSS_DIVIDEGATE_CANNON"},
    // The three-bit boss.
    {kSlotEnemy, 400, 560, 100, 100, F::kOrb, Fam::kEnemy, "BOSS_TZS: core"},
    {kSlotEnemy, 500, 560, 100, 100, F::kMachine, Fam::kEnemy, "BOSS_TZS: body"},
    {kSlotEnemy, 320, 640, 80, 80, F::kEye, Fam::kGimmick, "BOSS_TZS_BIT: first bit"},
    {kSlotEnemy, 560, 480, 80, 80, F::kEye, Fam::kGimmick, "BOSS_TZS_BIT: second bit"},
    {kSlotEnemy, 480, 480, 80, 80, F::kEye, Fam::kGimmick, "BOSS_TZS_BIT: third bit"},
    // The observer of room 103, who talks on every visit and fights only
    // late in the story: a hooded figure like its portrait.
    {kSlotEnemy, 500, 80, 80, 100, F::kObserver, Fam::kPortrait, "BOSS_OBSERVER 370: the observer", kPeaceful},
    // The Life room's character, peaceful, standing on the board and talking.
    {kSlotEnemy, 500, 180, 80, 80, F::kBoardFigure, Fam::kPortrait, "ENE_LIFEGAME 370: the Life room's character",
     kPeaceful},
    // The cat of room 209, harmless: standing, then galloping.
    {kSlotEnemy, 580, 80, 40, 40, F::kCat, Fam::kPortrait, "ENE_CAT 370: standing", kPeaceful, -1, 0},
    {kSlotEnemy, 620, 80, 40, 40, F::kCat, Fam::kPortrait, "ENE_CAT 371: standing", kPeaceful, -1, 1},
    {kSlotEnemy, 660, 80, 40, 40, F::kCat, Fam::kPortrait, "ENE_CAT 372: standing", kPeaceful, -1, 2},
    {kSlotEnemy, 700, 80, 40, 40, F::kCat, Fam::kPortrait, "ENE_CAT 373: standing", kPeaceful, -1, 3},
    {kSlotEnemy, 680, 640, 40, 40, F::kCatRun, Fam::kPortrait, "ENE_CAT 374: galloping", kPeaceful, -1, 0},
    {kSlotEnemy, 720, 640, 40, 40, F::kCatRun, Fam::kPortrait, "ENE_CAT 375: galloping", kPeaceful, -1, 1},
    {kSlotEnemy, 760, 640, 40, 40, F::kCatRun, Fam::kPortrait, "ENE_CAT 376: galloping", kPeaceful, -1, 2},
    {kSlotEnemy, 800, 640, 40, 40, F::kCatRun, Fam::kPortrait, "ENE_CAT 377: galloping", kPeaceful, -1, 3},
    // The observer's flak cannons (also room 103's in stopped time): the
    // base on the floor, the barrel that swivels about its collar.
    {kSlotEnemy, 720, 240, 100, 80, F::kDome, Fam::kEnemy, "BOSS_OBSERVER_FLAK 371, CTLSTAGE_103 371: base"},
    {kSlotEnemy, 820, 240, 40, 80, F::kSwivelGun, Fam::kEnemy, "BOSS_OBSERVER_FLAK 372, CTLSTAGE_103 372: barrel"},
    // The demon of room 413, peaceful.
    {kSlotEnemy, 860, 240, 80, 80, F::kDemon, Fam::kPortrait, "ENE_DEAMON 370: the demon", kPeaceful},
    {kSlotEnemy, 900, 400, 40, 160, F::kGlassCracked, Fam::kGimmick, "OBJ_GLASSROAD: cracked panel"},
    {kSlotEnemy, 960, 400, 40, 160, F::kGlass, Fam::kGimmick, "OBJ_GLASSROAD: panel"},
    // The oracle of room 311 and the band its three rings scroll along, as
    // far as their window reads: its six tiles and the 19 pixels the scroll
    // slides past the last one.
    {kSlotEnemy, 600, 560, 80, 120, F::kOracle, Fam::kPortrait, "ENE_ORACLE 370: the oracle", kPeaceful},
    {kSlotEnemy, 402, 680, 140, 40, F::kRingBand, Fam::kPortrait, "ENE_ORACLE: its rings' band", kPeaceful, 7},
    // Room 114's creature, which chases the player and whose hole sends him
    // back: drawn black, its eye a glow laid over it.
    {kSlotEnemy, 740, 680, 80, 40, F::kCreature, Fam::kEnemy, "CTLSTAGE_114 370: the creature"},
    // The core fight: the red, yellow, green, cyan, blue and magenta cores
    // (by the hues of the colour kinds) and the grey one, the platform, the
    // obelisks' pieces and the debris of their blocks.
    {kSlotEnemy, 0, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: red core", false, 0},
    {kSlotEnemy, 100, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: yellow core", false, 1},
    {kSlotEnemy, 200, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: green core", false, 2},
    {kSlotEnemy, 300, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: cyan core", false, 3},
    {kSlotEnemy, 400, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: blue core", false, 4},
    {kSlotEnemy, 500, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: magenta core", false, 5},
    {kSlotEnemy, 600, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: orange core", false, 6},
    {kSlotEnemy, 700, 800, 100, 100, F::kOrb, Fam::kParticle, "BOSS_MORVECORE_CORE: grey core", false, 7},
    {kSlotEnemy, 200, 180, 60, 40, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_FLOOR: the platform"},
    {kSlotEnemy, 20, 920, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK: plain top"},
    {kSlotEnemy, 20, 940, 40, 20, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK: odd piece"},
    {kSlotEnemy, 20, 960, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK: even piece"},
    {kSlotEnemy, 20, 980, 40, 20, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK: bottom"},
    {kSlotEnemy, 80, 920, 40, 20, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK: top"},
    {kSlotEnemy, 80, 980, 40, 20, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK: last"},
    {kSlotEnemy, 200, 920, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK_L: top"},
    {kSlotEnemy, 200, 940, 40, 40, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK_L: block"},
    {kSlotEnemy, 200, 980, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK_L: bottom"},
    {kSlotEnemy, 240, 920, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK_L: top"},
    {kSlotEnemy, 240, 940, 40, 40, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK_L: block"},
    {kSlotEnemy, 240, 980, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK_L: bottom"},
    {kSlotEnemy, 280, 920, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK_L: top"},
    {kSlotEnemy, 280, 940, 40, 40, F::kBlock, Fam::kEnemy, "BOSS_MORVECORE_C_OBERISK_L: block"},
    {kSlotEnemy, 280, 980, 40, 20, F::kBlock, Fam::kGimmick, "BOSS_MORVECORE_C_OBERISK_L: bottom"},
    {kSlotEnemy, 20, 1000, 20, 20, F::kDebris, Fam::kGimmick, "BOSS_MORVECORE_C_BLOCKCHIP"},
    // The final boss (its figures also stand in the final ending): the
    // still figure, the idle loop, the wind-ups, the drained and dashing
    // figures, the raised arm and the turned figure.
    {kSlotEnemy, 420, 920, 40, 80, F::kStand, Fam::kPortrait, "BOSS_MORVE 370, final ending: still"},
    {kSlotEnemy, 460, 920, 40, 80, F::kStand, Fam::kPortrait, "BOSS_MORVE 371: idle"},
    {kSlotEnemy, 500, 920, 40, 80, F::kWalk, Fam::kPortrait, "BOSS_MORVE 372: idle"},
    {kSlotEnemy, 540, 920, 40, 80, F::kStand, Fam::kPortrait, "BOSS_MORVE 373: idle"},
    {kSlotEnemy, 580, 920, 40, 80, F::kWalk, Fam::kPortrait, "BOSS_MORVE 374: idle"},
    {kSlotEnemy, 620, 920, 40, 80, F::kCrouch, Fam::kPortrait, "BOSS_MORVE 375: wind-up"},
    {kSlotEnemy, 660, 920, 40, 80, F::kCrouch, Fam::kPortrait, "BOSS_MORVE 376: wind-up"},
    {kSlotEnemy, 700, 920, 40, 80, F::kAttack, Fam::kPortrait, "BOSS_MORVE 377: strike"},
    {kSlotEnemy, 740, 920, 60, 80, F::kAttack, Fam::kPortrait, "BOSS_MORVE 378/384: strike"},
    {kSlotEnemy, 800, 920, 40, 80, F::kHurt, Fam::kPortrait, "BOSS_MORVE 379: drained"},
    {kSlotEnemy, 840, 920, 40, 80, F::kDash, Fam::kPortrait, "BOSS_MORVE 380: dashing"},
    {kSlotEnemy, 880, 920, 40, 80, F::kRise, Fam::kPortrait, "BOSS_MORVE 385: the raised arm"},
    {kSlotEnemy, 920, 920, 40, 80, F::kFall, Fam::kPortrait, "BOSS_MORVE 386: turned"},
};

// The start-up definitions of the enemy sheet, by who draws them; a run
// animates through its frames.
struct EnemyDefinition {
  int16_t first, last;
  Figure figure;
  Family family;
  int8_t kind;
  int8_t frame;  // -1: the entry's place in the run (at most 3)
  const char* users;
};
constexpr EnemyDefinition kEnemyDefinitions[] = {
    {201, 204, F::kEye, Fam::kEnemy, -1, -1, "ENE_EYE: the walking eye"},
    {205, 205, F::kDome, Fam::kEnemy, -1, 0, "ENE_PAK: the pod's body"},
    {206, 206, F::kTurretHead, Fam::kEnemy, -1, 0, "ENE_PAK: its turret"},
    {207, 207, F::kBarrel, Fam::kEnemy, -1, 0, "ENE_PAK: its barrel, turned to aim"},
    {210, 210, F::kLaserBox, Fam::kEnemy, -1, 0, "ENE_LASERBOX"},
    {211, 211, F::kTankHull, Fam::kEnemy, -1, 0, "EYE_TANK: hull"},
    {212, 212, F::kTankShell, Fam::kEnemy, -1, 0, "EYE_TANK: shell plates"},
    {213, 213, F::kTankLid, Fam::kEnemy, -1, 0, "EYE_TANK: lids"},
    {214, 215, F::kMachine, Fam::kEnemy, -1, 0, "ENE_GATEFIRE: core and nozzles"},
    {216, 217, F::kOrb, Fam::kEnemy, -1, 0, "ENE_GATEFIRE: its parts"},
    {218, 218, F::kBlade, Fam::kEnemy, -1, 0,
     "ENE_ETERNAL_SWORD, ENE_ETERNAL_SWORD2, ENE_ETERNAL_KNIGHT, BOSS_ETERNAL2_SWORD, ENE_LIVINGSWORD"},
    {219, 219, F::kBlade, Fam::kEnemy, -1, 0, "ENE_SHADOWSWORD"},
    {220, 220, F::kTablet, Fam::kEnemy, -1, 0, "ENE_EPITAPH: the stone"},
    {221, 221, F::kSpark, Fam::kEnemy, 7, 0, "ENE_EPITAPH: its pulse"},
    {222, 223, F::kAttack, Fam::kEnemy, -1, -1, "ENE_DOPPEL: guard and slash"},
    {224, 225, F::kShot, Fam::kEnemy, 0, 0, "no class draws them"},
    {226, 226, F::kAttack, Fam::kEnemy, -1, 4, "ENE_DOPPEL: lunge"},
    // The flak gun: its base on the floor, the turret that turns, and the
    // barrel and muzzle along the way it aims.
    {227, 227, F::kDome, Fam::kEnemy, -1, 0, "ENE_FLAK: base"},
    {228, 228, F::kTurretHead, Fam::kEnemy, -1, 0, "ENE_FLAK: turret"},
    {229, 229, F::kTube, Fam::kEnemy, -1, 0, "ENE_FLAK: barrel"},
    {230, 230, F::kBarrel, Fam::kEnemy, -1, 0, "ENE_FLAK: muzzle"},
    {231, 231, F::kMachine, Fam::kEnemy, -1, 0, "ENE_SHIELD: the walker's body"},
    {232, 232, F::kShield, Fam::kEnemy, -1, 0, "ENE_SHIELD_SHIELD: its shield"},
    {233, 234, F::kLimb, Fam::kEnemy, -1, 0, "ENE_SHIELD: thighs and shins"},
    {235, 235, F::kLimb, Fam::kEnemy, -1, 1, "ENE_SHIELD: feet"},
    {236, 237, F::kShield, Fam::kEnemy, -1, 0, "ENE_SHIELD: its weapon, both variants"},
    // The laser bits' centre is small, so that the bits circling it 20
    // pixels out, and the side each fires from, stay in sight.
    {241, 241, F::kLaserHub, Fam::kEnemy, -1, 0, "ENE_LASERBIT_C: the laser bits' centre"},
    {242, 242, F::kLaserBit, Fam::kEnemy, -1, 0, "ENE_LASERBIT: a bit"},
    {243, 243, F::kShot, Fam::kEnemy, 0, 0, "ENE_LASERLINER: its head"},
    // The lotus keeps clear the circle its cannon's barrel sweeps under it.
    {244, 244, F::kLotus, Fam::kEnemy, -1, 0, "ENE_LOTUS: the flower"},
    {245, 245, F::kSwivelGun, Fam::kEnemy, -1, 0, "ENE_LOTUS_CANNON: the cannon under it"},
    {246, 246, F::kOrb, Fam::kEnemy, -1, 0, "OBJ_EMITTER: the electric emitter"},
    {247, 253, F::kZigzag, Fam::kEnemy, 4, 0, "OBJ_ELEWALL: head, segments, tip"},
    {254, 254, F::kSnowball, Fam::kEnemy, -1, 0, "ENE_SNOW"},
    {255, 255, F::kEye, Fam::kEnemy, 5, 0, "ENE_DARKEYE: the dark eye, in violet"},
    {256, 258, F::kShot, Fam::kEnemy, 0, 0, "no class draws them"},
    {259, 267, F::kShadow, Fam::kEnemy, -1, -1, "ENE_SHADOW: dormant, rising, walking, casting"},
};

const EnemyDefinition* EnemyDefinitionOf(int index) {
  for (const EnemyDefinition& d : kEnemyDefinitions)
    if (index >= d.first && index <= d.last) return &d;
  return nullptr;
}

FigureStyle StyleOf(const EnemyDefinition& d, int index) {
  return Style(d.figure, d.family, d.kind, d.frame >= 0 ? d.frame : std::min(index - d.first, 3));
}

// How much of a rectangle the run-time rectangles of its picture cover.
int CoveredArea(std::span<const SheetRect> cuts, int slot, int x, int y, int w, int h) {
  int area = 0;
  for (const SheetRect& r : cuts) {
    if (r.slot != slot) continue;
    const int iw = std::min(x + w, r.x + r.w) - std::max(x, static_cast<int>(r.x));
    const int ih = std::min(y + h, r.y + r.h) - std::max(y, static_cast<int>(r.y));
    if (iw > 0 && ih > 0) area += iw * ih;
  }
  return area;
}

bool WhollyRunTime(std::span<const SheetRect> cuts, int slot, int x, int y, int w, int h) {
  return CoveredArea(cuts, slot, x, y, w, h) >= w * h;
}

// A run-time rectangle without finer pieces of its own, by what it is;
// nothing for one the tool cannot name (a fault the sheet check reports).
std::optional<FigureStyle> RegionStyle(const SheetRect& r) {
  const std::string what = r.what;
  if (what.find("gear") != std::string::npos) return Style(F::kGear, Fam::kGimmick);
  if (what.find("save-point") != std::string::npos) return Style(F::kSavePoint, Fam::kGimmick);
  if (what.find("shard") != std::string::npos) return Style(F::kShard, Fam::kParticle, 3);
  if (what.find("glow") != std::string::npos) return Style(F::kGlow, Fam::kParticle, 7);
  if (r.slot == kSlotTitle) return Style(F::kScene, Fam::kScene);
  return std::nullopt;
}

bool Meets(const SheetCell& c, const SheetRect& r) {
  return c.x < r.x + r.w && c.x + c.w > r.x && c.y < r.y + r.h && c.y + c.h > r.y;
}

std::string Describe(int x, int y, int w, int h) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + " x " + std::to_string(h) +
         ")";
}

// The texels of a run-time rectangle that none of `pieces` paints, and the
// box around them (empty when there are none). The pieces may be many and
// side by side: a cut of several pictures at once is named by all of them.
struct BareTexels {
  int count = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

BareTexels BareTexelsOf(const SheetRect& r, std::span<const SheetCell> pieces) {
  std::vector<bool> painted(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
  for (const SheetCell& c : pieces) {
    if (!Meets(c, r)) continue;
    for (int y = std::max(c.y, static_cast<int>(r.y)); y < std::min(c.y + c.h, r.y + r.h); ++y)
      for (int x = std::max(c.x, static_cast<int>(r.x)); x < std::min(c.x + c.w, r.x + r.w); ++x)
        painted[static_cast<size_t>(y - r.y) * static_cast<size_t>(r.w) + static_cast<size_t>(x - r.x)] = true;
  }
  BareTexels bare;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      if (painted[static_cast<size_t>(y) * static_cast<size_t>(r.w) + static_cast<size_t>(x)]) continue;
      if (bare.count == 0) bare = {0, x, y, x + 1, y + 1};
      ++bare.count;
      bare.x0 = std::min(bare.x0, x), bare.y0 = std::min(bare.y0, y);
      bare.x1 = std::max(bare.x1, x + 1), bare.y1 = std::max(bare.y1, y + 1);
    }
  return bare;
}

// Adds the run-time pieces of a picture to the finer cells already in
// `cells`, and puts a figure under every run-time rectangle none of them
// covers. A rectangle it cannot name, and one that its pieces name only in
// part (the game would read unpainted texels past them), are faults, one
// line each in `faults`.
void AddRunTimeCells(std::span<const SheetRect> cuts, int slot, std::vector<SheetCell>& cells,
                     std::vector<std::string>* faults) {
  std::vector<SheetCell> pieces = cells;
  std::vector<SheetCell> regions;
  for (const RunTimeCell& p : kRunTimeCells)
    if (p.slot == slot && WhollyRunTime(cuts, slot, p.x, p.y, p.w, p.h))
      pieces.push_back(
          {0, p.x, p.y, p.w, p.h, Style(p.figure, p.family, p.kind, p.frame), p.users, p.peaceful, p.footroom});
  for (const SheetRect& r : cuts) {
    if (r.slot != slot) continue;
    const std::string what = r.what;
    const std::string cut =
        "picture " + std::to_string(slot) + ": the " + what + " " + Describe(r.x, r.y, r.w, r.h) + " cut at run time";
    if (what.find("numerals") != std::string::npos) {
      // Clock numerals k = 0..11 in 64-pixel cells, six to a line. The clock
      // sets numeral k one twelfth of a turn further on than k - 1 and the
      // last one where its hands stand at time 0, so k shows the hour k + 1.
      for (int k = 0; k < 12; ++k)
        pieces.push_back({0, r.x + 64 * (k % 6), r.y + 64 * (k / 6), 64, 64,
                          Style(F::kNumeral, Fam::kGimmick, -1, k + 1), "OBJ_CLOCK: numeral"});
      continue;
    }
    if (std::any_of(pieces.begin(), pieces.end(), [&](const SheetCell& c) { return Meets(c, r); })) {
      const BareTexels bare = BareTexelsOf(r, pieces);
      if (bare.count > 0 && faults)
        faults->push_back(cut + " reaches past its named pictures: " + std::to_string(bare.count) + " texels in " +
                          Describe(r.x + bare.x0, r.y + bare.y0, bare.x1 - bare.x0, bare.y1 - bare.y0) +
                          " are painted by none");
      continue;
    }
    if (auto style = RegionStyle(r))
      regions.push_back({0, r.x, r.y, r.w, r.h, *style, r.what});
    else if (faults)
      faults->push_back(cut + " has no named picture");
  }
  cells = std::move(regions);
  cells.insert(cells.end(), pieces.begin(), pieces.end());
}

// The title picture's own parts: the background, the emblem, the discs and
// rings the archive list points at, the segment lamps and the clouds.
void AddTitleCells(std::vector<SheetCell>& cells) {
  auto piece = [&](int def, int x, int y, int w, int h, Figure f, int kind = -1, int frame = 0,
                   std::string letters = {}) {
    cells.push_back(
        {def, x, y, w, h, Style(f, f == F::kScene ? Fam::kScene : Fam::kLogo, kind, frame, letters), "title scene"});
  };
  // Shown whole as the title's background: no caption of its own.
  piece(451, 1, 1, 640, 480, F::kScene);
  piece(452, 512, 512, 256, 256, F::kEmblem, -1, 0, "MORVETALNA");
  // The archive icons by level (455-457, then 453, which is also the large
  // disc), the archives' ring, the discs of FRAME SETTING and GO AWAY.
  piece(455, 512, 768, 256, 256, F::kDisc, 4, 0);
  piece(456, 768, 768, 256, 256, F::kDisc, 3, 1);
  piece(457, 768, 0, 256, 256, F::kDisc, 2, 2);
  piece(453, 0, 768, 256, 256, F::kDisc, 1, 3);
  piece(454, 256, 768, 256, 256, F::kOrbit);
  piece(460, 768, 256, 256, 256, F::kDisc, 5, 1);
  piece(461, 768, 512, 256, 256, F::kDisc, 0, 2);
  piece(458, 0, 704, 64, 64, F::kLamp, 1, 0);
  piece(459, 64, 704, 64, 64, F::kLamp, 1, 1);
  for (int k = 0; k < 3; ++k) piece(462 + k, k == 2 ? 128 : 128 * k, k == 2 ? 640 : 512, 128, 128, F::kCloud, -1, k);
}

void AddPortraits(const SheetSize& size, std::vector<SheetCell>& cells) {
  // Cell b at (b / 8 * 128, b % 8 * 128), 112 x 128, column by column.
  for (int b = 0; b < size.width / 128 * 8; ++b) {
    cells.push_back(
        {0, b / 8 * 128, b % 8 * 128, 112, 128, Style(F::kPortrait, Fam::kPortrait, -1, b), "talks: a face"});
  }
}

}  // namespace

std::optional<FigureStyle> StyleOfDefinition(int i) {
  // The player: poses, walking loop, attacks, slash arcs and effects.
  if (i == 101 || i == 120) return Style(F::kStand, Fam::kPlayer);
  if (i >= 102 && i <= 109) return Style(F::kWalk, Fam::kPlayer, -1, i - 102);
  if (i == 110 || i == 111 || i == 181 || i == 188) return Style(F::kRise, Fam::kPlayer, -1, i - 110);
  if (i >= 112 && i <= 114) return Style(F::kFall, Fam::kPlayer, -1, i - 112);
  if ((i >= 115 && i <= 119) || i == 178) return Style(F::kCrouch, Fam::kPlayer);
  if (i >= 121 && i <= 124) return Style(F::kHurt, Fam::kPlayer);
  if ((i >= 125 && i <= 139) || (i >= 171 && i <= 176)) return Style(F::kAttack, Fam::kPlayer, -1, (i - 125) % 3);
  if ((i >= 140 && i <= 160) || (i >= 167 && i <= 170)) {
    int start = 140;
    for (int s : {140, 145, 149, 153, 157, 167})
      if (i >= s) start = s;
    return Style(F::kSlash, Fam::kWeapon, -1, i - start);
  }
  if (i == 161) return Style(F::kDash, Fam::kPlayer);
  if (i == 162) return Style(F::kRing, Fam::kWeapon);
  if (i >= 163 && i <= 166) return Style(F::kLowAttack, Fam::kPlayer, -1, i - 163);
  if (i == 177) return Style(F::kSlide, Fam::kPlayer);
  if (i == 179) return Style(F::kBar, Fam::kWeapon);
  if (i == 180) return Style(F::kCross, Fam::kWeapon);
  if (i == 182) return Style(F::kGlow, Fam::kWeapon);
  if (i == 183) return Style(F::kCursor, Fam::kGauge);
  if (i == 184) return Style(F::kFrame, Fam::kGauge);
  if (i == 185) return Style(F::kWing, Fam::kWeapon);
  if (i == 186) return Style(F::kNeedle, Fam::kWeapon);
  if (i == 187) return Style(F::kSpark, Fam::kWeapon);
  if (const EnemyDefinition* d = EnemyDefinitionOf(i)) return StyleOf(*d, i);
  // Doors, save point, pickups.
  if (i == 271) return Style(F::kDoorOpen, Fam::kGimmick);
  if (i == 272) return Style(F::kDoorShut, Fam::kGimmick);
  if (i == 273) return Style(F::kDoorGlow, Fam::kGimmick, 1);
  if (i == 274) return Style(F::kDoorArrow, Fam::kGimmick, 1);
  if (i == 277) return Style(F::kSavePoint, Fam::kGimmick);
  for (const Initials& p : kPickupInitials)
    if (p.def == i) return Style(F::kPickup, Fam::kPickup, -1, 0, p.letters);
  // Effects: invisible hit shapes have no picture.
  if (i == 300 || i == 301) return std::nullopt;
  // 309, white, is a glowing ring or a sparkle where it is added as light
  // and, drawn black, the smoke of a frightened cat.
  if (i == 309) return Style(F::kPuff, Fam::kParticle, 7);
  if (i >= 302 && i <= 308) return Style(F::kGlow, Fam::kParticle, i - 302);
  // Shards by colour kind, 319 the white one that its users tint.
  if (i >= 312 && i <= 319) return Style(F::kSplinter, Fam::kParticle, i - 312);
  if (i == 322) return Style(F::kFaintRing, Fam::kParticle, 7);
  if (i == 323) return Style(F::kDebris, Fam::kGimmick);
  if (i == 324 || i == 325) return Style(F::kShot, Fam::kWeapon, 3);
  if (i == 326) return Style(F::kDebris, Fam::kParticle, 5);
  if (i >= 327 && i <= 334) return Style(F::kDot, Fam::kParticle, i - 327);
  if (i == 335) return Style(F::kLight, Fam::kParticle, 7);
  if (i >= 336 && i <= 343) return Style(F::kCapsule, Fam::kParticle, i - 336);
  if (i == 344 || i == 345) return Style(F::kCandle, Fam::kGimmick);
  if (i == 348) return Style(F::kWhite, Fam::kParticle);
  if (i >= 346 && i <= 349) return Style(F::kGlow, Fam::kParticle, 1);
  if (i >= 350 && i <= 357) return Style(F::kBurst, Fam::kParticle, 6, i - 350);
  if (i == 358 || i == 360 || i == 522) return Style(F::kTile, Fam::kGimmick);
  if (i == 359) return Style(F::kSun, Fam::kParticle, 1);
  if (i == 361) return Style(F::kDebris, Fam::kParticle, 7);
  if (i >= 362 && i <= 369) return Style(F::kRing, Fam::kParticle, i - 362);
  // Gauges and panels.
  if (i == 401 || i == 408 || i == 433) return Style(F::kFrame, Fam::kGauge);
  if (i >= 402 && i <= 410) return Style(F::kGaugeStrip, Fam::kGauge);
  if (i == 411) return Style(F::kHexagon, Fam::kGauge);
  if (i == 412) return Style(F::kMark, Fam::kGauge, -1, 0, "S");
  if (i >= 413 && i <= 416) return Style(F::kMark, Fam::kPickup, -1, 0, "");
  if (i >= 417 && i <= 432) return Style(F::kSegment, Fam::kGauge, -1, i - 416);
  if (i == 471) return std::nullopt;  // the portraits are drawn by cell
  if (i == 503) return Style(F::kLogo, Fam::kLogo, -1, 0, "MORVETALNA");
  // Later objects: tree nodes, spears, caution sign, boss pieces, particles.
  // The tree's branches and the final area's creatures: red, blue, green
  // and yellow, by colour kind.
  if (i >= 515 && i <= 518) {
    constexpr int kKinds[] = {0, 4, 2, 1};
    return Style(F::kOrb, Fam::kEnemy, kKinds[i - 515]);
  }
  if (i == 519 || i == 520) return Style(F::kBeam, Fam::kEnemy, i == 520 ? 6 : 0);
  if (i == 521) return Style(F::kSign, Fam::kGimmick);
  if (i == 523) return Style(F::kTreeCore, Fam::kEnemy);
  if (i == 524) return Style(F::kStreak, Fam::kParticle, 7);  // the final boss's charge flare, spun and grown
  if (i == 525 || i == 526) return Style(F::kSpark, Fam::kParticle, 7);
  return std::nullopt;
}

namespace {

// Whether a start-up definition is left without a picture on purpose: the
// invisible hit shapes (no cell), and the portrait, whose faces are drawn
// cell by cell.
bool BlankOnPurpose(int index) { return index == 300 || index == 301 || index == 471; }

std::vector<SheetSpec> Sheets(std::span<const SpriteTableRow> table, std::span<const SheetRect> cuts,
                              std::vector<std::string>* faults) {
  std::vector<SheetSpec> sheets;
  for (const BaseTexture& t : BaseTextures()) {
    if (t.slot == kSlotChip) continue;
    const auto size = SheetSizeOf(t.slot);
    if (!size) continue;
    SheetSpec spec{t.path, t.slot, size->width, size->height, {}};
    if (t.slot == kSlotFace) AddPortraits(*size, spec.cells);
    if (t.slot == kSlotTitle) AddTitleCells(spec.cells);
    AddRunTimeCells(cuts, t.slot, spec.cells, faults);
    for (const SpriteTableRow& row : table)
      for (int k = 0; k < row.count; ++k) {
        const SpriteTableEntry e = SpriteTableRowEntry(row, k);
        if (e.slot != t.slot || e.w <= 0 || e.h <= 0) continue;
        // Entries inside a run-time rectangle (the gauge strips) share its picture.
        if (WhollyRunTime(cuts, e.slot, e.x, e.y, e.w, e.h)) continue;
        const EnemyDefinition* enemy = EnemyDefinitionOf(e.index);
        if (auto style = StyleOfDefinition(e.index)) {
          if (style->family == Fam::kPlayer) style->feetRow = e.pivotY + kPlayerBoxFoot;
          spec.cells.push_back({e.index, e.x, e.y, e.w, e.h, *style, enemy ? enemy->users : ""});
        } else if (faults && !BlankOnPurpose(e.index))
          faults->push_back("picture " + std::to_string(t.slot) + ": definition " + std::to_string(e.index) +
                            " has no named picture");
      }
    sheets.push_back(std::move(spec));
  }
  return sheets;
}

}  // namespace

std::vector<SheetSpec> StartupSheets() { return Sheets(StartupSpriteTable(), RunTimeCuts(), nullptr); }

std::vector<std::string> UnnamedCellFaults(std::span<const SpriteTableRow> table, std::span<const SheetRect> cuts) {
  std::vector<std::string> faults;
  Sheets(table, cuts, &faults);
  return faults;
}

std::vector<std::string> UnnamedCellFaults() { return UnnamedCellFaults(StartupSpriteTable(), RunTimeCuts()); }

Canvas DrawSheet(const SheetSpec& spec, const FigureFonts& fonts) {
  Canvas canvas(spec.width, spec.height);
  for (const SheetCell& cell : spec.cells)
    Paste(canvas, DrawFigure(cell.style, cell.w, cell.h - cell.footroom, fonts), cell.x, cell.y);
  return canvas;
}

}  // namespace makedata

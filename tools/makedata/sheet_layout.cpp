#include "tools/makedata/sheet_layout.h"

#include <algorithm>
#include <array>

#include "core/resources/base_textures.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"

namespace makedata {

namespace {

using F = Figure;
using Fam = Family;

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

// The finer pieces run-time code cuts inside the broad run-time rectangles:
// room bosses, gimmicks and scene parts. Only pieces that lie wholly inside
// the run-time rectangles of their picture are drawn, so none covers a
// start-up cell.
struct RoomPiece {
  int8_t slot;
  int16_t x, y, w, h;
  Figure figure;
  Family family;
  int8_t kind = -1;
  int8_t frame = 0;
};

constexpr RoomPiece kRoomPieces[] = {
    // common.spd: the gauge strips (LIFE cells, LIFE bar, SEIN), boss pieces.
    {kSlotCommon, 640, 512, 128, 4, F::kGaugeStrip, Fam::kGauge, 5},
    {kSlotCommon, 640, 516, 128, 12, F::kGaugeStrip, Fam::kGauge, 0},
    {kSlotCommon, 640, 528, 128, 16, F::kGaugeStrip, Fam::kGauge, 4},
    // The ice swordsman's coffin block and the four looks of its ice shards.
    {kSlotCommon, 128, 736, 160, 160, F::kIceBlock, Fam::kParticle},
    {kSlotCommon, 288, 736, 80, 80, F::kIceShard, Fam::kParticle, -1, 0},
    {kSlotCommon, 288, 816, 80, 80, F::kIceShard, Fam::kParticle, -1, 1},
    {kSlotCommon, 368, 736, 80, 80, F::kIceShard, Fam::kParticle, -1, 2},
    {kSlotCommon, 368, 816, 80, 80, F::kIceShard, Fam::kParticle, -1, 3},
    {kSlotCommon, 448, 768, 64, 64, F::kSpark, Fam::kParticle, 1},
    {kSlotCommon, 448, 832, 64, 64, F::kSpark, Fam::kParticle, 6},
    {kSlotCommon, 353, 129, 62, 62, F::kSpark, Fam::kParticle, 2},
    // The core fight's shot marker, the final boss's target mark and segment.
    {kSlotCommon, 512, 64, 64, 64, F::kCursor, Fam::kParticle, 2},
    {kSlotCommon, 769, 65, 62, 62, F::kCursor, Fam::kParticle, 0},
    {kSlotCommon, 897, 65, 62, 62, F::kHexagon, Fam::kPortrait},
    {kSlotCommon, 513, 769, 126, 126, F::kBurst, Fam::kParticle, 3},
    // The final boss's dash glow, charge flare and dash trail: streaks that
    // it stretches many times over.
    {kSlotCommon, 640, 596, 128, 128, F::kStreak, Fam::kParticle, 6},
    {kSlotCommon, 385, 193, 126, 62, F::kStreak, Fam::kParticle, 7},
    {kSlotCommon, 768, 592, 128, 128, F::kStreak, Fam::kParticle, 2},
    // char.png: the figures of the endings.
    {kSlotChar, 40, 770, 40, 100, F::kStand, Fam::kPlayer},
    {kSlotChar, 80, 770, 40, 100, F::kWalk, Fam::kPlayer},
    {kSlotChar, 120, 770, 40, 100, F::kStand, Fam::kPortrait},
    {kSlotChar, 160, 770, 40, 100, F::kWalk, Fam::kPortrait},
    {kSlotChar, 30, 670, 60, 100, F::kStand, Fam::kPlayer},
    {kSlotChar, 110, 670, 60, 100, F::kStand, Fam::kPortrait},
    // enemy.png: eyes and bombs, the shadow gate's four frames, its scythe,
    // the lantern, bosses.
    {kSlotEnemy, 80, 160, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 80, 120, 40, 40, F::kBomb, Fam::kEnemy},
    {kSlotEnemy, 40, 120, 40, 40, F::kOrb, Fam::kEnemy},
    {kSlotEnemy, 0, 160, 80, 80, F::kEye, Fam::kGimmick},
    {kSlotEnemy, 160, 240, 80, 80, F::kShadow, Fam::kEnemy},
    {kSlotEnemy, 240, 240, 80, 80, F::kShadow, Fam::kEnemy},
    {kSlotEnemy, 320, 240, 80, 80, F::kShadow, Fam::kEnemy},
    {kSlotEnemy, 400, 240, 80, 80, F::kShadow, Fam::kEnemy},
    {kSlotEnemy, 160, 320, 80, 80, F::kScythe, Fam::kEnemy},
    {kSlotEnemy, 240, 320, 80, 80, F::kLantern, Fam::kGimmick},
    {kSlotEnemy, 320, 320, 80, 80, F::kLantern, Fam::kGimmick},
    {kSlotEnemy, 400, 320, 80, 80, F::kLantern, Fam::kGimmick},
    {kSlotEnemy, 80, 320, 80, 160, F::kMachine, Fam::kEnemy},
    {kSlotEnemy, 0, 380, 80, 100, F::kTablet, Fam::kGimmick},
    {kSlotEnemy, 160, 400, 80, 80, F::kStand, Fam::kEnemy},
    {kSlotEnemy, 240, 400, 80, 80, F::kAttack, Fam::kEnemy},
    {kSlotEnemy, 320, 400, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 400, 400, 40, 80, F::kStand, Fam::kEnemy},
    {kSlotEnemy, 440, 400, 40, 50, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 480, 400, 20, 50, F::kOrb, Fam::kEnemy},
    {kSlotEnemy, 500, 400, 40, 50, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 540, 400, 120, 80, F::kMachine, Fam::kEnemy},
    {kSlotEnemy, 660, 400, 100, 140, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 760, 400, 100, 140, F::kEye, Fam::kGimmick},
    {kSlotEnemy, 160, 480, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 240, 480, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 320, 480, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 400, 480, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 480, 480, 80, 80, F::kEye, Fam::kGimmick},
    {kSlotEnemy, 560, 480, 80, 80, F::kEye, Fam::kGimmick},
    {kSlotEnemy, 400, 560, 100, 100, F::kOrb, Fam::kEnemy},
    {kSlotEnemy, 500, 560, 100, 100, F::kMachine, Fam::kEnemy},
    {kSlotEnemy, 320, 640, 80, 80, F::kEye, Fam::kGimmick},
    {kSlotEnemy, 0, 480, 80, 120, F::kTurret, Fam::kGimmick},
    {kSlotEnemy, 120, 480, 40, 40, F::kOrb, Fam::kGimmick},
    {kSlotEnemy, 80, 520, 80, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 500, 80, 80, 100, F::kEye, Fam::kGimmick},
    {kSlotEnemy, 500, 180, 80, 80, F::kEye, Fam::kEnemy},
    // The cat of room 209, harmless, so in the story characters' colour:
    // standing, then galloping.
    {kSlotEnemy, 580, 80, 40, 40, F::kCat, Fam::kPortrait, -1, 0},
    {kSlotEnemy, 620, 80, 40, 40, F::kCat, Fam::kPortrait, -1, 1},
    {kSlotEnemy, 660, 80, 40, 40, F::kCat, Fam::kPortrait, -1, 2},
    {kSlotEnemy, 700, 80, 40, 40, F::kCat, Fam::kPortrait, -1, 3},
    {kSlotEnemy, 680, 640, 40, 40, F::kCatRun, Fam::kPortrait, -1, 0},
    {kSlotEnemy, 720, 640, 40, 40, F::kCatRun, Fam::kPortrait, -1, 1},
    {kSlotEnemy, 760, 640, 40, 40, F::kCatRun, Fam::kPortrait, -1, 2},
    {kSlotEnemy, 800, 640, 40, 40, F::kCatRun, Fam::kPortrait, -1, 3},
    {kSlotEnemy, 340, 180, 40, 40, F::kMachine, Fam::kGimmick},
    {kSlotEnemy, 480, 320, 40, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 520, 320, 40, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 480, 360, 20, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 500, 360, 20, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 520, 360, 20, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 540, 360, 20, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 620, 320, 80, 80, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 560, 320, 60, 60, F::kOrb, Fam::kEnemy},
    {kSlotEnemy, 620, 280, 100, 40, F::kMachine, Fam::kEnemy},
    {kSlotEnemy, 720, 240, 100, 80, F::kTurret, Fam::kGimmick},
    {kSlotEnemy, 820, 240, 40, 80, F::kTurret, Fam::kGimmick},
    // The demon of room 413, peaceful, so in the story characters' colour.
    {kSlotEnemy, 860, 240, 80, 80, F::kDemon, Fam::kPortrait},
    {kSlotEnemy, 840, 100, 40, 140, F::kMachine, Fam::kEnemy},
    {kSlotEnemy, 896, 0, 128, 128, F::kEye, Fam::kEnemy},
    {kSlotEnemy, 960, 128, 64, 256, F::kMachine, Fam::kEnemy},
    {kSlotEnemy, 900, 400, 40, 160, F::kGlassCracked, Fam::kGimmick},
    {kSlotEnemy, 960, 400, 40, 160, F::kGlass, Fam::kGimmick},
    {kSlotEnemy, 600, 560, 80, 120, F::kLantern, Fam::kPortrait},
    {kSlotEnemy, 680, 560, 40, 80, F::kStand, Fam::kEnemy},
    {kSlotEnemy, 720, 560, 40, 80, F::kHurt, Fam::kEnemy},
    {kSlotEnemy, 760, 560, 60, 80, F::kFall, Fam::kEnemy},
    {kSlotEnemy, 820, 560, 60, 80, F::kAttack, Fam::kEnemy},
    {kSlotEnemy, 740, 680, 80, 40, F::kBlock, Fam::kGimmick},
    // The core fight: the red, yellow, green, cyan, blue and magenta cores
    // (by the hues of the colour kinds) and the grey one, the platform, the
    // obelisks' pieces and the debris of their blocks.
    {kSlotEnemy, 0, 800, 100, 100, F::kOrb, Fam::kParticle, 0},
    {kSlotEnemy, 100, 800, 100, 100, F::kOrb, Fam::kParticle, 1},
    {kSlotEnemy, 200, 800, 100, 100, F::kOrb, Fam::kParticle, 2},
    {kSlotEnemy, 300, 800, 100, 100, F::kOrb, Fam::kParticle, 3},
    {kSlotEnemy, 400, 800, 100, 100, F::kOrb, Fam::kParticle, 4},
    {kSlotEnemy, 500, 800, 100, 100, F::kOrb, Fam::kParticle, 5},
    {kSlotEnemy, 700, 800, 100, 100, F::kOrb, Fam::kParticle, 7},
    {kSlotEnemy, 200, 180, 60, 40, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 20, 920, 40, 20, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 20, 940, 40, 20, F::kBlock, Fam::kEnemy},
    {kSlotEnemy, 20, 960, 40, 20, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 20, 980, 40, 20, F::kBlock, Fam::kEnemy},
    {kSlotEnemy, 80, 920, 40, 20, F::kBlock, Fam::kEnemy},
    {kSlotEnemy, 80, 980, 40, 20, F::kBlock, Fam::kEnemy},
    {kSlotEnemy, 200, 920, 120, 20, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 200, 940, 120, 40, F::kBlock, Fam::kEnemy},
    {kSlotEnemy, 200, 980, 120, 20, F::kBlock, Fam::kGimmick},
    {kSlotEnemy, 20, 1000, 20, 20, F::kDebris, Fam::kGimmick},
    // The final boss (its figures also stand in the final ending): the
    // still figure, the idle loop, the wind-ups, the drained and dashing
    // figures, the raised arm and the turned figure.
    {kSlotEnemy, 420, 920, 40, 80, F::kStand, Fam::kPortrait},
    {kSlotEnemy, 460, 920, 40, 80, F::kStand, Fam::kPortrait},
    {kSlotEnemy, 500, 920, 40, 80, F::kWalk, Fam::kPortrait},
    {kSlotEnemy, 540, 920, 40, 80, F::kStand, Fam::kPortrait},
    {kSlotEnemy, 580, 920, 40, 80, F::kWalk, Fam::kPortrait},
    {kSlotEnemy, 620, 920, 40, 80, F::kCrouch, Fam::kPortrait},
    {kSlotEnemy, 660, 920, 40, 80, F::kCrouch, Fam::kPortrait},
    {kSlotEnemy, 700, 920, 40, 80, F::kAttack, Fam::kPortrait},
    {kSlotEnemy, 740, 920, 60, 80, F::kAttack, Fam::kPortrait},
    {kSlotEnemy, 800, 920, 40, 80, F::kHurt, Fam::kPortrait},
    {kSlotEnemy, 840, 920, 40, 80, F::kDash, Fam::kPortrait},
    {kSlotEnemy, 880, 920, 40, 80, F::kRise, Fam::kPortrait},
    {kSlotEnemy, 920, 920, 40, 80, F::kFall, Fam::kPortrait},
};

// How much of a rectangle the run-time rectangles of its picture cover.
int CoveredArea(int slot, int x, int y, int w, int h) {
  int area = 0;
  for (const SheetRect& r : RunTimeCuts()) {
    if (r.slot != slot) continue;
    const int iw = std::min(x + w, r.x + r.w) - std::max(x, static_cast<int>(r.x));
    const int ih = std::min(y + h, r.y + r.h) - std::max(y, static_cast<int>(r.y));
    if (iw > 0 && ih > 0) area += iw * ih;
  }
  return area;
}

bool WhollyRunTime(int slot, int x, int y, int w, int h) { return CoveredArea(slot, x, y, w, h) >= w * h; }

// A run-time rectangle without finer pieces of its own: a figure by what it is.
FigureStyle RegionStyle(const SheetRect& r) {
  const std::string what = r.what;
  if (what.find("gear") != std::string::npos) return Style(F::kGear, Fam::kGimmick);
  if (what.find("save-point") != std::string::npos) return Style(F::kSavePoint, Fam::kGimmick);
  if (what.find("shard") != std::string::npos) return Style(F::kShard, Fam::kParticle, 3);
  if (what.find("glow") != std::string::npos) return Style(F::kGlow, Fam::kParticle, 7);
  if (what.find("figure") != std::string::npos) return Style(F::kStand, Fam::kPortrait);
  if (r.slot == kSlotTitle) return Style(F::kScene, Fam::kScene);
  return Style(F::kMachine, Fam::kEnemy);
}

// Adds the run-time pieces of a picture to the finer cells already in
// `cells`, and puts a figure under every run-time rectangle none of them covers.
void AddRunTimeCells(int slot, std::vector<SheetCell>& cells) {
  std::vector<SheetCell> pieces = cells;
  std::vector<SheetCell> regions;
  for (const RoomPiece& p : kRoomPieces)
    if (p.slot == slot && WhollyRunTime(slot, p.x, p.y, p.w, p.h))
      pieces.push_back({0, p.x, p.y, p.w, p.h, Style(p.figure, p.family, p.kind, p.frame)});
  for (const SheetRect& r : RunTimeCuts()) {
    if (r.slot != slot) continue;
    const std::string what = r.what;
    if (what.find("numerals") != std::string::npos) {
      // Clock numerals k = 0..11 in 64-pixel cells, six to a line. The clock
      // sets numeral k one twelfth of a turn further on than k - 1 and the
      // last one where its hands stand at time 0, so k shows the hour k + 1.
      for (int k = 0; k < 12; ++k)
        pieces.push_back(
            {0, r.x + 64 * (k % 6), r.y + 64 * (k / 6), 64, 64, Style(F::kNumeral, Fam::kGimmick, -1, k + 1)});
      continue;
    }
    const bool hasPieces = std::any_of(pieces.begin(), pieces.end(), [&](const SheetCell& c) {
      return c.x < r.x + r.w && c.x + c.w > r.x && c.y < r.y + r.h && c.y + c.h > r.y;
    });
    if (!hasPieces) regions.push_back({0, r.x, r.y, r.w, r.h, RegionStyle(r)});
  }
  cells = std::move(regions);
  cells.insert(cells.end(), pieces.begin(), pieces.end());
}

// The title picture's own parts: the background, the emblem, the discs and
// rings the archive list points at, the segment lamps and the clouds.
void AddTitleCells(std::vector<SheetCell>& cells) {
  auto piece = [&](int def, int x, int y, int w, int h, Figure f, int kind = -1, int frame = 0,
                   std::string letters = {}) {
    cells.push_back({def, x, y, w, h, Style(f, f == F::kScene ? Fam::kScene : Fam::kLogo, kind, frame, letters)});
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
    cells.push_back({0, b / 8 * 128, b % 8 * 128, 112, 128, Style(F::kPortrait, Fam::kPortrait, -1, b)});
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
  // Enemies and their shots.
  if (i >= 201 && i <= 204) return Style(F::kEye, Fam::kEnemy, -1, i - 201);
  if (i == 205) return Style(F::kDome, Fam::kEnemy);
  if (i == 206) return Style(F::kTurretHead, Fam::kEnemy);
  if (i == 207) return Style(F::kBarrel, Fam::kEnemy);
  if ((i >= 227 && i <= 231) || i == 245) return Style(F::kTurret, Fam::kEnemy);
  if (i == 210) return Style(F::kLaserBox, Fam::kEnemy);
  if (i == 211) return Style(F::kTankHull, Fam::kEnemy);
  if (i == 212) return Style(F::kTankShell, Fam::kEnemy);
  if (i == 213) return Style(F::kTankLid, Fam::kEnemy);
  if (i == 214 || i == 215) return Style(F::kMachine, Fam::kEnemy);
  if (i == 216 || i == 217 || i == 246) return Style(F::kOrb, Fam::kEnemy);
  if (i == 218 || i == 219) return Style(F::kBlade, Fam::kEnemy);
  if (i == 220) return Style(F::kTablet, Fam::kEnemy);
  if (i == 221) return Style(F::kSpark, Fam::kEnemy, 7);
  if (i == 222 || i == 223 || i == 226) return Style(F::kAttack, Fam::kEnemy, -1, i - 222);
  if (i == 224 || i == 225 || (i >= 233 && i <= 235) || i == 242 || i == 243 || (i >= 256 && i <= 258))
    return Style(F::kShot, Fam::kEnemy, 0);
  if (i == 232 || i == 236 || i == 237) return Style(F::kShield, Fam::kEnemy);
  if (i >= 247 && i <= 253) return Style(F::kZigzag, Fam::kEnemy, 4);
  if (i == 254) return Style(F::kSnowball, Fam::kEnemy);
  if (i == 255) return Style(F::kEye, Fam::kEnemy, 5);  // the dark eye, in violet
  if (i >= 259 && i <= 267) return Style(F::kShadow, Fam::kEnemy, -1, std::min(i - 259, 3));
  if (i >= 201 && i <= 269) return Style(F::kEye, Fam::kEnemy);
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

std::vector<SheetSpec> StartupSheets() {
  std::vector<SheetSpec> sheets;
  for (const BaseTexture& t : BaseTextures()) {
    if (t.slot == kSlotChip) continue;
    const auto size = SheetSizeOf(t.slot);
    if (!size) continue;
    SheetSpec spec{t.path, t.slot, size->width, size->height, {}};
    if (t.slot == kSlotFace) AddPortraits(*size, spec.cells);
    if (t.slot == kSlotTitle) AddTitleCells(spec.cells);
    AddRunTimeCells(t.slot, spec.cells);
    for (const SpriteTableRow& row : StartupSpriteTable())
      for (int k = 0; k < row.count; ++k) {
        const SpriteTableEntry e = SpriteTableRowEntry(row, k);
        if (e.slot != t.slot || e.w <= 0 || e.h <= 0) continue;
        // Entries inside a run-time rectangle (the gauge strips) share its picture.
        if (WhollyRunTime(e.slot, e.x, e.y, e.w, e.h)) continue;
        if (auto style = StyleOfDefinition(e.index)) spec.cells.push_back({e.index, e.x, e.y, e.w, e.h, *style});
      }
    sheets.push_back(std::move(spec));
  }
  return sheets;
}

Canvas DrawSheet(const SheetSpec& spec, const FigureFonts& fonts) {
  Canvas canvas(spec.width, spec.height);
  for (const SheetCell& cell : spec.cells) Paste(canvas, DrawFigure(cell.style, cell.w, cell.h, fonts), cell.x, cell.y);
  return canvas;
}

}  // namespace makedata

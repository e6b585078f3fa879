// The sheet check of the data tool: cells that cut into each other or into
// what run-time code cuts, colour kinds drawn in the wrong colour, cells
// without a named picture and peaceful characters painted as enemies; and
// the run-time cuts the bosses really make, held to the table it checks and
// to the cells the tool paints for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/eater/eater.h"
#include "bosses/eternal2/eternal2_parts.h"
#include "bosses/eye_king2/eye_king2.h"
#include "bosses/flower/flower.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_remains.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morvecore/morvecore.h"
#include "bosses/observer/observer.h"
#include "bosses/observer/observer_remains.h"
#include "bosses/snake/snake.h"
#include "bosses/tzs/tzs.h"
#include "core/resources/picture_container.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw_device.h"
#include "frontend/ending/final_ending.h"
#include "frontend/title/title_objects.h"
#include "frontend/title/title_picture.h"
#include "guardians/characters/cat.h"
#include "guardians/characters/demon.h"
#include "guardians/characters/oracle.h"
#include "guardians/eternal/eternal.h"
#include "guardians/eye_king/eye_king.h"
#include "guardians/genntou/genntou.h"
#include "guardians/life/life_finale.h"
#include "guardians/life/life_talks.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "objects/obj_clock.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_save.h"
#include "rooms/final/reactor_backdrop.h"
#include "rooms/stage1/room_103.h"
#include "rooms/stage1/room_114.h"
#include "tests/support/slot_size_device.h"
#include "tests/support/test_paths.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/data_build.h"
#include "tools/makedata/figures.h"
#include "tools/makedata/glyph_font.h"
#include "tools/makedata/inspect.h"
#include "tools/makedata/sheet_check.h"
#include "tools/makedata/sheet_layout.h"

namespace makedata {
namespace {

namespace fs = std::filesystem;

SpriteTableEntry Cell(int index, int slot, int x, int y, int w, int h) {
  SpriteTableEntry e{};
  e.index = static_cast<int16_t>(index);
  e.slot = static_cast<int8_t>(slot);
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  e.w = static_cast<int16_t>(w);
  e.h = static_cast<int16_t>(h);
  return e;
}

TEST(SheetCheck, OverlapsAreFoundUnlessTheCellsAreOneOrTheStripIsShared) {
  const SheetRect cuts[] = {{kSlotCommon, 512, 64, 64, 64, "shot marker"}, {kSlotEnemy, 400, 560, 200, 100, "core"}};
  const int shared[] = {403};
  struct Case {
    const char* what;
    std::vector<SpriteTableEntry> cells;
    size_t faults;
  };
  const Case cases[] = {
      {"apart", {Cell(302, kSlotCommon, 17, 17, 30, 30), Cell(303, kSlotCommon, 81, 17, 30, 30)}, 0},
      {"one picture twice", {Cell(413, kSlotCommon, 624, 948, 16, 16), Cell(414, kSlotCommon, 624, 948, 16, 16)}, 0},
      {"touching edges", {Cell(1, kSlotEnemy, 0, 0, 40, 40), Cell(2, kSlotEnemy, 40, 0, 40, 40)}, 0},
      {"cut into each other", {Cell(1, kSlotEnemy, 0, 0, 40, 40), Cell(2, kSlotEnemy, 39, 39, 40, 40)}, 1},
      {"other pictures", {Cell(1, kSlotEnemy, 0, 0, 40, 40), Cell(2, kSlotChar, 20, 20, 40, 40)}, 0},
      {"on a run-time cut", {Cell(362, kSlotCommon, 513, 65, 62, 62)}, 1},
      {"on a cut of another picture", {Cell(362, kSlotChar, 513, 65, 62, 62)}, 0},
      {"three-bit core", {Cell(215, kSlotEnemy, 400, 600, 80, 80), Cell(216, kSlotEnemy, 480, 600, 80, 80)}, 2},
      {"a piece of a shared strip", {Cell(403, kSlotCommon, 520, 70, 8, 4)}, 0},
  };
  for (const Case& c : cases) {
    const auto faults = SheetLayoutFaults(c.cells, cuts, shared);
    EXPECT_EQ(faults.size(), c.faults) << c.what << (faults.empty() ? "" : ": " + faults.front());
  }
  const auto faults = SheetLayoutFaults(cases[5].cells, cuts, shared);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0],
            "picture 3: cell of definition 362 (513, 65, 62 x 62) lies on the shot marker (512, 64, 64 x 64) "
            "cut at run time");
}

// Two run-time cuts that share texels: the tool can draw only one of them
// there, so each shows pieces of the other.
TEST(SheetCheck, RunTimeCutsThatOverlapAreFound) {
  const SheetRect cuts[] = {{kSlotEnemy, 400, 560, 200, 100, "core and body"},
                            {kSlotEnemy, 400, 560, 200, 100, "core and body"},
                            {kSlotEnemy, 320, 640, 100, 80, "bit"},
                            {kSlotCommon, 320, 640, 100, 80, "ring"}};
  const auto faults = SheetLayoutFaults({}, cuts, {});
  ASSERT_EQ(faults.size(), 2u) << (faults.empty() ? "" : faults.front());
  EXPECT_EQ(faults[0],
            "picture 6: the core and body (400, 560, 200 x 100) and the bit (320, 640, 100 x 80) cut at run time "
            "overlap");
}

TEST(SheetCheck, TheGameTablesHaveNoOverlap) {
  for (const std::string& f : SheetLayoutFaults()) ADD_FAILURE() << f;
}

std::vector<uint8_t> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Canvas BuiltCommonPicture() {
  const auto png = UnpackPictureContainer(Read(fs::path(MORVETALNA_BUILD_DIR) / "data/pic/common.spd"));
  if (!png) return Canvas(0, 0);
  return DecodePng(*png).value_or(Canvas(0, 0));
}

Canvas BuiltPicture(const char* name) {
  return DecodePng(Read(fs::path(MORVETALNA_BUILD_DIR) / "data/pic" / name)).value_or(Canvas(0, 0));
}

// No catch-all paints a cell the tables leave out: the check names it.
TEST(SheetCheck, EveryCellTheGameCutsHasANamedPicture) {
  for (const std::string& f : UnnamedCellFaults()) ADD_FAILURE() << f;
}

// The inventory's own detection, on a small table of its own: a definition
// and a run-time cut that none of its tables names are reported, and a cut
// that reaches past the pictures it names (the oracle's band, cut 160 pixels
// longer than the band is painted), one line each; a definition it names,
// the portrait it leaves blank on purpose, a cut it paints with two pictures
// side by side and one it names by what it is are not.
TEST(SheetCheck, TheInventoryReportsACellItCannotName) {
  const SpriteTableRow table[] = {
      {.index = 244, .slot = kSlotEnemy, .x = 640, .y = 720, .w = 80, .h = 80},  // the lotus
      {.index = 471, .slot = kSlotFace, .w = 112, .h = 128},                     // the portrait, drawn face by face
      {.index = 238, .slot = kSlotEnemy, .x = 0, .y = 1200, .w = 80, .h = 80},   // nothing names it
  };
  const SheetRect cuts[] = {
      {kSlotEnemy, 160, 400, 160, 80, "queen"},       // the queen of ice standing and casting
      {kSlotCommon, 0, 1000, 64, 64, "clock gear"},   // named by what it is
      {kSlotEnemy, 402, 680, 300, 40, "tile strip"},  // the band is 140 long
      {kSlotEnemy, 600, 560, 80, 150, "oracle"},      // the oracle is 120 tall
      {kSlotEnemy, 0, 1300, 80, 80, "stray piece"},   // nothing names it
  };
  const std::vector<std::string> expected = {
      "picture 6: the tile strip (402, 680, 300 x 40) cut at run time reaches past its named pictures: 6400 texels "
      "in (542, 680, 160 x 40) are painted by none",
      "picture 6: the oracle (600, 560, 80 x 150) cut at run time reaches past its named pictures: 2400 texels in "
      "(600, 680, 80 x 30) are painted by none",
      "picture 6: the stray piece (0, 1300, 80 x 80) cut at run time has no named picture",
      "picture 6: definition 238 has no named picture",
  };
  EXPECT_EQ(UnnamedCellFaults(table, cuts), expected);
}

// The peaceful characters' cells, which the check holds to the story
// characters' colour: a cell whose flag the inventory dropped could be
// painted as an enemy unseen.
TEST(SheetCheck, ThePeacefulCellsAreTheStoryCharactersOwn) {
  std::vector<std::string> expected = {
      "BOSS_OBSERVER_DEAD 370: the observer's remains",
      "ENE_ETERNAL 370, BOSS_ETERNAL2 370/376, ENE_LIFEGAME2 370/376: standing",
      "BOSS_ETERNAL2 372/378, ENE_LIFEGAME2 378: a step",
      "BOSS_ETERNAL2 373/379, ENE_LIFEGAME2 379: a stride",
      "BOSS_ETERNAL2 374, ENE_LIFEGAME2 374: turning",
      "BOSS_OBSERVER 370: the observer",
      "ENE_LIFEGAME 370: the Life room's character",
      "ENE_CAT 370: standing",
      "ENE_CAT 371: standing",
      "ENE_CAT 372: standing",
      "ENE_CAT 373: standing",
      "ENE_CAT 374: galloping",
      "ENE_CAT 375: galloping",
      "ENE_CAT 376: galloping",
      "ENE_CAT 377: galloping",
      "ENE_DEAMON 370: the demon",
      "ENE_ORACLE 370: the oracle",
      "ENE_ORACLE: its rings' band",
  };
  std::vector<std::string> peaceful;
  for (const SheetSpec& spec : StartupSheets())
    for (const SheetCell& cell : spec.cells)
      if (cell.peaceful) peaceful.push_back(cell.users);
  std::sort(expected.begin(), expected.end());
  std::sort(peaceful.begin(), peaceful.end());
  EXPECT_EQ(peaceful, expected);
}

const SheetCell& PeacefulCell(const std::string& who) {
  static const std::vector<SheetSpec> sheets = StartupSheets();
  for (const SheetSpec& spec : sheets)
    for (const SheetCell& cell : spec.cells)
      if (cell.peaceful && cell.users.starts_with(who)) return cell;
  throw std::runtime_error("no peaceful cell of " + who);
}

// The built sheets pass; each peaceful cell repainted below is refused, by
// the check and by the data tool's check of the file: the Life room's
// character as the red eye it once was, the cat's cell emptied, the observer
// as a red machine, and the demon in pure red, colour kind 0, whose hue (0
// degrees) lies near the enemies' (353) only round the circle: a plain
// difference of hues puts it nearer the story characters' (29).
TEST(SheetCheck, APeacefulCharacterPaintedAsAnEnemyIsRefused) {
  for (const SheetSpec& spec : StartupSheets()) {
    if (!spec.path.ends_with(".png")) continue;
    const Canvas built = BuiltPicture(fs::path(spec.path).filename().c_str());
    ASSERT_GT(built.width, 0) << spec.path << ": build the morv_data target first";
    for (const std::string& f : PeacefulCellFaults(spec.slot, built)) ADD_FAILURE() << spec.path << ": " << f;
  }
  Canvas enemy = BuiltPicture("enemy.png");
  ASSERT_GT(enemy.width, 0);
  const auto labels = GlyphFont::Load(FindMonospaceFont(), 10);
  ASSERT_TRUE(labels);
  const FigureFonts fonts{*labels, *labels};
  struct Case {
    const char* who;
    std::optional<Figure> figure;  // nothing: the cell emptied
    int colourKind;                // -1: the enemies' family colour
    const char* fault;
  };
  const Case cases[] = {
      {"ENE_LIFEGAME 370", Figure::kEye, -1,
       "the cell (500, 180, 80 x 80) of ENE_LIFEGAME 370: the Life room's character, a peaceful character, is "
       "painted in the enemies' colour"},
      {"ENE_CAT 372", std::nullopt, -1,
       "the cell (660, 80, 40 x 40) of ENE_CAT 372: standing, a peaceful character, is empty"},
      {"BOSS_OBSERVER 370", Figure::kMachine, -1,
       "the cell (500, 80, 80 x 100) of BOSS_OBSERVER 370: the observer, a peaceful character, is painted in "
       "the enemies' colour"},
      {"ENE_DEAMON 370", Figure::kDemon, 0,
       "the cell (860, 240, 80 x 80) of ENE_DEAMON 370: the demon, a peaceful character, is painted in the "
       "enemies' colour"},
  };
  for (const Case& c : cases) {
    const SheetCell& cell = PeacefulCell(c.who);
    for (int y = cell.y; y < cell.y + cell.h; ++y)
      std::fill_n(enemy.pixels.begin() + (static_cast<ptrdiff_t>(y) * enemy.width + cell.x) * 4, cell.w * 4, 0);
    if (c.figure)
      Paste(enemy, DrawFigure({*c.figure, Family::kEnemy, c.colourKind, 0, {}}, cell.w, cell.h, fonts), cell.x, cell.y);
  }
  const auto faults = PeacefulCellFaults(kSlotEnemy, enemy);
  EXPECT_EQ(faults.size(), std::size(cases)) << (faults.empty() ? "" : faults.front());
  for (const Case& c : cases)
    EXPECT_EQ(std::count_if(faults.begin(), faults.end(),
                            [&](const std::string& f) { return f.substr(0, f.find(" (hue")) == c.fault; }),
              1)
        << c.who;
  std::string message;
  EXPECT_FALSE(CheckFile("data/pic/enemy.png", EncodePng(enemy), message));
  for (const Case& c : cases) EXPECT_NE(message.find(c.fault), std::string::npos) << c.who << ": " << message;
}

TEST(SheetCheck, ColourKindsOfTheBuiltSetAreTheNamedColours) {
  const Canvas common = BuiltCommonPicture();
  ASSERT_GT(common.width, 0) << "build the morv_data target first";
  for (const std::string& f : ColourKindFaults(common)) ADD_FAILURE() << f;
}

// Kind 1 painted in the blue the stand-in set once gave it, kind 7 in red,
// and the paints the set once gave the red shard (white) and the blue node
// (yellow): each is named, on the family or picture it was painted on.
TEST(SheetCheck, AKindInAnotherColourIsNamed) {
  Canvas common = BuiltCommonPicture();
  ASSERT_GT(common.width, 0);
  std::map<int, SpriteTableEntry> byIndex;
  for (const SpriteTableRow& row : StartupSpriteTable())
    for (int k = 0; k < row.count; ++k) byIndex[row.index + k] = SpriteTableRowEntry(row, k);
  auto paint = [&](int def, Rgba c) {
    const SpriteTableEntry& e = byIndex.at(def);
    common.FillRect(e.x, e.y, e.w, e.h, c);
  };
  paint(303, Hue(0.58, 0.9, 0.55));
  paint(312, {235, 235, 235, 255});
  paint(369, {220, 30, 30, 255});
  paint(516, Hue(1.0 / 6, 0.9, 0.55));
  const auto faults = ColourKindFaults(common);
  const std::vector<std::string> expected = {
      "glow of colour kind 1 (definition 303) is not yellow (hue 209 degrees, yellow is 60)",
      "shard of colour kind 0 (definition 312) is grey, not red",
      "ring of colour kind 7 (definition 369) is coloured, not white",
      "the blue node and turret (definition 516) is not blue (hue 60 degrees, blue is 240)",
  };
  EXPECT_EQ(faults, expected);
  // The data tool's check of the file says the same.
  std::string message;
  const auto key = ContainerKey("common.spd");
  const auto file =
      PackPictureContainer(EncodePng(common), std::span<const uint8_t, kPictureKeySize>(key.data(), kPictureKeySize));
  EXPECT_FALSE(CheckFile("data/pic/common.spd", file, message));
  EXPECT_NE(message.find("is not yellow"), std::string::npos) << message;
}

// The stand-in sheets' sizes, so that the cuts read back from their texture
// coordinates.
test::SlotSizeDevice SheetSizedDevice() {
  return test::SlotSizeDevice([](int32_t slot) {
    const auto size = SheetSizeOf(slot);
    return size ? std::pair{static_cast<uint32_t>(size->width), static_cast<uint32_t>(size->height)}
                : std::pair{0u, 0u};
  });
}

// The rectangle of its picture a definition cuts, and the picture point its
// pivot shows, from the rectangle's top-left corner (mirrored definitions
// show the rectangle right to left).
struct CutCell {
  int x0, y0, x1, y1;
  float pivotX, pivotY;
};

CutCell CellOf(const nobra::SpriteDef& def) {
  const auto size = SheetSizeOf(def.texture);
  if (!size) return {};
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  for (const nobra::SpriteVertex& v : def.vertices) {
    u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
    v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
  }
  const nobra::SpriteVertex& corner = def.vertices[0];
  const float pivotU = corner.u * size->width + (corner.u == u0 ? -corner.x : corner.x);
  const float pivotV = corner.v * size->height + corner.y;  // local y runs up
  return {static_cast<int>(std::lround(u0 * size->width)),
          static_cast<int>(std::lround(v0 * size->height)),
          static_cast<int>(std::lround(u1 * size->width)),
          static_cast<int>(std::lround(v1 * size->height)),
          pivotU - u0 * size->width,
          pivotV - v0 * size->height};
}

// The queen of ice is struck where the sprite's hit circle lies, about the
// middle of each of her cells, while her feet must stand 20 rows above their
// foot for the Life room's finale: a figure of a foe's size fills the 60
// rows above them, and her body, not the air beside it, covers the circle,
// as room 207's guardian (whose standing circle is the wider) and as the
// boss who returns with an ice sword.
TEST(SheetCheck, TheQueenOfIceFillsHerHitCircle) {
  const Canvas enemy = BuiltPicture("enemy.png");
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  test::SlotSizeDevice device = SheetSizedDevice();
  nobra::SetSpriteDrawDevice(&device);
  auto solid = [&](int x, int y) {
    return enemy.pixels[(static_cast<size_t>(y) * static_cast<size_t>(enemy.width) + static_cast<size_t>(x)) * 4 + 3] >=
           128;
  };
  struct Fight {
    const char* who;
    std::function<void()> define;
    int last;  // her definitions run from 370
  };
  const Fight fights[] = {
      {"room 207's guardian", DefineEternalSprites, kDefEternalCasting},
      {"the ice swordsman", DefineEternal2Sprites, 379},
  };
  for (const Fight& fight : fights) {
    nobra::ResetSpriteDefs();
    fight.define();
    for (int index = 370; index <= fight.last; ++index) {
      const nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(index)];
      ASSERT_EQ(def.texture, kSlotEnemy) << fight.who << " " << index;
      const CutCell c = CellOf(def);
      int top = c.y1, inCircle = 0, covered = 0;
      for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) {
          if (solid(x, y)) top = std::min(top, y);
          if (std::hypot(x + 0.5f - c.x0 - c.pivotX, y + 0.5f - c.y0 - c.pivotY) > def.hitRadius) continue;
          ++inCircle;
          covered += solid(x, y);
        }
      ASSERT_GT(inCircle, 0) << fight.who << " " << index;
      EXPECT_GE(covered, inCircle * 9 / 10)
          << fight.who << ", definition " << index << ": " << covered << " of the " << inCircle
          << " pixels of her hit circle (radius " << def.hitRadius << ") are her";
      EXPECT_LE(top - c.y0, 2) << fight.who << ", definition " << index << ": her head only at row " << top - c.y0;
    }
  }
  nobra::ResetSpriteDefs();
  nobra::SetSpriteDrawDevice(nullptr);
}

// Every family of objects that cuts its pictures from a start-up picture at
// run time, by the function each cuts them with. The portraits (painted face
// by face) and the gauges the overlay re-cuts to the LIFE and SEIN they show
// (from the gauge strips) are held elsewhere.
struct CutFamily {
  const char* who;
  std::function<void()> define;
  // Its cuts are windows a scroll slides along one painted picture (the
  // oracle's rings along their band, which the figure test holds).
  bool windows = false;
};
const CutFamily kCutFamilies[] = {
    {"snakes", DefineSnakeSprites},
    {"machinery", DefineMachinerySprites},
    {"machinery's wreck", DefineMachineryWreckSprite},
    {"final boss", morve::DefineMorveSprites},
    {"core fight", morvecore::DefineMorvecoreSprites},
    {"observer", DefineObserverSprites},
    {"observer's remains", DefineObserverRemainsSprite},
    {"three-bit boss", DefineTzsSprites},
    {"eater", DefineEaterSprites},
    {"flower", DefineFlowerSprites},
    {"divide gate", DefineDivideGateSprites},
    {"divide gate's cannons", DefineCannonPicture},
    {"ice swordsman", DefineEternal2Sprites},
    {"room 207's guardian", DefineEternalSprites},
    {"shadow gate", DefineShadowGateSprites},
    {"eye king", DefineEyeKingSprites},
    {"second eye king", DefineEyeKing2Sprites},
    {"lantern", DefineGenntouSprites},
    {"oracle", DefineOracleSprites, true},
    {"cat", DefineCatSprites},
    {"demon", DefineDeamonSprite},
    {"Life room's character", DefineLifeFigureSprite},
    {"Life room's finale", DefineLifeFinaleSprites},
    {"glass road", DefineGlassRoadSprites},
    {"final area's save point", [] { DefineSavePillarSprite(); }},
    {"final area's backdrop", DefineReactorPanelSprite},
    {"clock", DefineClockSprites},
    {"room 103's cannons", DefineCannonPictures},
    {"room 114's creature", DefineRoom114Sprites},
    {"title", DefineTitleSprites},
    {"title's light field", [] { DefineTitleLightSprite(20); }},
    {"title's tower block", DefineTitleTowerBlockSprite},
    {"final ending", DefineFinalEndingFigures},
};

// Every texel a family cuts from a start-up picture lies in a run-time cut
// of the table, so the checks of the table see it, and the tool paints each
// cut as one cell of its own, chosen for its users; what one family cuts it
// shows together.
TEST(SheetCheck, EveryFamilysCutsLieInTheRunTimeCutsOfTheTable) {
  test::SlotSizeDevice device = SheetSizedDevice();
  nobra::SetSpriteDrawDevice(&device);
  const std::vector<SheetSpec> sheets = StartupSheets();
  const auto within = [](const SheetRect& piece, int x, int y, int w, int h) {
    return x <= piece.x && y <= piece.y && piece.x + piece.w <= x + w && piece.y + piece.h <= y + h;
  };
  for (const CutFamily& family : kCutFamilies) {
    nobra::ResetSpriteDefs();
    family.define();
    std::vector<SheetRect> together;
    for (size_t index = 0; index < nobra::SpriteDefTable.size(); ++index) {
      const nobra::SpriteDef& def = nobra::SpriteDefTable[index];
      if (def.vertexCount != 4) continue;
      // A picture of the room or scene is no start-up picture.
      if (std::none_of(sheets.begin(), sheets.end(), [&](const SheetSpec& s) { return s.slot == def.texture; }))
        continue;
      const auto [x0, y0, x1, y1, pivotX, pivotY] = CellOf(def);
      int outside = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          outside += std::none_of(RunTimeCuts().begin(), RunTimeCuts().end(), [&](const SheetRect& r) {
            return r.slot == def.texture && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          });
      EXPECT_EQ(outside, 0) << family.who << ": definition " << index << " (" << x0 << ", " << y0 << ", " << x1 - x0
                            << " x " << y1 - y0 << ") of picture " << def.texture << ": " << outside
                            << " texels are not in the run-time cuts";
      together.push_back({static_cast<int8_t>(def.texture), static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                          static_cast<int16_t>(x1 - x0), static_cast<int16_t>(y1 - y0), family.who});
    }
    EXPECT_FALSE(together.empty()) << family.who << " cuts nothing from the start-up pictures";
    // A piece of a picture it also cuts whole shows that picture (the glass
    // road's lying panel is its upright panel cut in five).
    std::vector<SheetRect> pictures;
    for (const SheetRect& piece : together) {
      const bool inWhole = std::any_of(together.begin(), together.end(), [&](const SheetRect& whole) {
        return whole.slot == piece.slot && (whole.w != piece.w || whole.h != piece.h) &&
               within(piece, whole.x, whole.y, whole.w, whole.h);
      });
      if (!inWhole) pictures.push_back(piece);
      const SheetSpec& spec =
          *std::find_if(sheets.begin(), sheets.end(), [&](const SheetSpec& s) { return s.slot == piece.slot; });
      const bool painted = std::any_of(spec.cells.begin(), spec.cells.end(), [&](const SheetCell& c) {
        const bool own = c.x == piece.x && c.y == piece.y && c.w == piece.w && c.h == piece.h;
        return !c.users.empty() && (own || ((inWhole || family.windows) && within(piece, c.x, c.y, c.w, c.h)));
      });
      EXPECT_TRUE(painted) << family.who << ": the cut (" << piece.x << ", " << piece.y << ", " << piece.w << " x "
                           << piece.h << ") of picture " << int{piece.slot}
                           << " has no cell of its own in the sheet inventory";
    }
    for (const std::string& f : SheetLayoutFaults({}, pictures, {})) ADD_FAILURE() << family.who << ": " << f;
  }
  nobra::ResetSpriteDefs();
  nobra::SetSpriteDrawDevice(nullptr);
}

}  // namespace
}  // namespace makedata

// Pictures of the built enemy sheet held to the way the game draws them:
// the band the oracle's rings scroll along is painted wherever their
// windows read it, without a seam, and shows them turn; the lotus's barrel
// shows past its blossom however far the cannon swivels; room 313's
// collapse figure stands on a ledge drawn in its built map in every pose;
// the ice swordsman floats clear of room 313's front layer all through his
// band, and holds his sword in the poses he draws it in; room 118's second
// eye king is drawn whole over its floor wherever it flies; every pose of
// the player ends at his box's foot, and the floors both rooms draw behind
// their fights start at their tops, where his feet meet them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_parts.h"
#include "bosses/eye_king2/eye_king2.h"
#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"
#include "core/world/sprite_helpers.h"
#include "engine/current_pos.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw_device.h"
#include "guardians/characters/oracle.h"
#include "rooms/placeable_classes.h"
#include "rooms/stage3/room_rows.h"
#include "tests/support/slot_size_device.h"
#include "tests/support/test_paths.h"
#include "tests/tools/old_map.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/sheet_layout.h"
#include "tools/makedata/sheets.h"
#include "tools/roomcheck/reach.h"

namespace makedata {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.141592653589793;

std::vector<uint8_t> BuiltFile(const char* path) {
  std::ifstream in(fs::path(MORVETALNA_BUILD_DIR) / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Canvas BuiltEnemyPicture() { return DecodePng(BuiltFile("data/pic/enemy.png")).value_or(Canvas(0, 0)); }

// A device that tells the stand-in sheets' sizes, so that definitions cut
// without a picture read back as texels.
test::SlotSizeDevice SheetSizes() {
  return test::SlotSizeDevice([](int32_t slot) {
    const auto size = SheetSizeOf(slot);
    return size ? std::pair{static_cast<uint32_t>(size->width), static_cast<uint32_t>(size->height)}
                : std::pair{0u, 0u};
  });
}

const uint8_t* Texel(const Canvas& c, int x, int y) {
  return &c.pixels[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 4];
}

SpriteTableEntry StartupEntry(int index) {
  for (const SpriteTableRow& row : StartupSpriteTable())
    if (index >= row.index && index < row.index + row.count) return SpriteTableRowEntry(row, index - row.index);
  ADD_FAILURE() << "no start-up definition " << index;
  return {};
}

// Every window the three rings read in a whole turn of their scroll (six
// tiles of 20 frames) lies in a run-time cut that the sheet inventory paints
// as one cell, and is whole: the band's middle row painted in each of its
// columns. It shows the picture every window of its phase (the frame counter
// modulo 20) shows, and its first column again just past its end, where the
// next segment's window starts: no segment shows a seam at any phase. The 20
// phases show 20 pictures, any two apart by a step of brightness one can
// see along the middle row, so the rings are seen to turn.
TEST(FigureCells, TheOracleRingsReadAWholeSeamlessBandThatShowsTheScroll) {
  const Canvas enemy = BuiltEnemyPicture();
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  test::SlotSizeDevice device = SheetSizes();
  nobra::SetSpriteDrawDevice(&device);
  nobra::ResetSpriteDefs();
  BendOracleRingSegments();
  // The scroll measures its columns in the enemy slot's texels, or in
  // texels of a 1-pixel picture when none is loaded.
  const auto& slots = nobra::Graphics.textureSlots;
  const double width =
      slots.size() > static_cast<size_t>(kSlotEnemy) && slots[kSlotEnemy].width > 0 ? slots[kSlotEnemy].width : 1.0;
  const double height = SheetSizeOf(kSlotEnemy)->height;
  const std::vector<SheetSpec> sheets = StartupSheets();
  const SheetSpec& spec =
      *std::find_if(sheets.begin(), sheets.end(), [](const SheetSpec& s) { return s.slot == kSlotEnemy; });
  constexpr int kPhases = 20;
  // A window's texels, with the column past its end, by phase.
  std::vector<std::vector<uint8_t>> phases(kPhases);
  int windows = 0, middleRow = 0;
  for (int32_t n = 0; n < 120; ++n) {
    ScrollOracleRingSegments(n);
    for (int32_t segment = 0; segment < kOracleRingSegments; ++segment) {
      const nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(kDefOracleRing + segment)];
      const int x0 = static_cast<int>(std::lround(d.vertices[0].u * width));
      const int x1 = static_cast<int>(std::lround(d.vertices[1].u * width));
      const int y0 = static_cast<int>(std::lround(std::min(d.vertices[0].v, d.vertices[2].v) * height));
      const int y1 = static_cast<int>(std::lround(std::max(d.vertices[0].v, d.vertices[2].v) * height));
      ASSERT_EQ(x1 - x0, kPhases);
      // The column past the end is read where the texture is sampled
      // between texels, so it must be painted too.
      const auto cell = std::find_if(spec.cells.begin(), spec.cells.end(), [&](const SheetCell& c) {
        return c.def == 0 && c.x <= x0 && x1 < c.x + c.w && c.y <= y0 && y1 <= c.y + c.h;
      });
      ASSERT_NE(cell, spec.cells.end()) << "frame " << n << ", segment " << segment << ": x " << x0 << "-" << x1
                                        << " is not in one painted run-time cell";
      ASSERT_TRUE(std::any_of(RunTimeCuts().begin(), RunTimeCuts().end(),
                              [&](const SheetRect& r) {
                                return r.slot == kSlotEnemy && r.x <= x0 && x1 < r.x + r.w && r.y <= y0 &&
                                       y1 <= r.y + r.h;
                              }))
          << "frame " << n << ": x " << x0 << "-" << x1 << " is not in the run-time cuts";
      middleRow = (y0 + y1) / 2 - y0;
      std::vector<uint8_t> window;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x <= x1; ++x) window.insert(window.end(), Texel(enemy, x, y), Texel(enemy, x, y) + 4);
      for (int x = x0; x < x1; ++x)
        ASSERT_GT(Texel(enemy, x, y0 + middleRow)[3], 96) << "frame " << n << ": column " << x << " is a gap";
      for (int y = y0; y < y1; ++y)
        ASSERT_TRUE(std::equal(Texel(enemy, x1, y), Texel(enemy, x1, y) + 4, Texel(enemy, x0, y)))
            << "frame " << n << ", segment " << segment << ": a seam at x " << x1 << ", row " << y;
      std::vector<uint8_t>& phase = phases[static_cast<size_t>(n % kPhases)];
      if (phase.empty()) phase = window;
      ASSERT_EQ(window, phase) << "frame " << n << ", segment " << segment << " (x " << x0
                               << ") shows another picture than its phase's first window";
      ++windows;
    }
  }
  EXPECT_EQ(windows, 120 * kOracleRingSegments);
  // The middle row's opacity, the 20 columns of a window's, by phase.
  const size_t stride = (kPhases + 1) * 4;
  for (int a = 0; a < kPhases; ++a)
    for (int b = a + 1; b < kPhases; ++b) {
      int step = 0;
      for (int x = 0; x < kPhases; ++x) {
        const size_t at = static_cast<size_t>(middleRow) * stride + static_cast<size_t>(x) * 4 + 3;
        step = std::max(step, std::abs(phases[static_cast<size_t>(a)][at] - phases[static_cast<size_t>(b)][at]));
      }
      EXPECT_GE(step, 24) << "phases " << a << " and " << b << " look alike";
    }
  nobra::ResetSpriteDefs();
  nobra::SetSpriteDrawDevice(nullptr);
}

// The cannon hangs with its pivot ten pixels under the flower's and is drawn
// behind it, turned up to 135 degrees either way from straight down. At
// every such angle nearly all of its opaque texels beyond the collar (the
// barrel and its muzzle) fall where the blossom's texels are clear.
TEST(FigureCells, TheLotusBarrelShowsWhereverTheCannonSwivels) {
  const Canvas enemy = BuiltEnemyPicture();
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  const SpriteTableEntry flower = StartupEntry(244), cannon = StartupEntry(245);
  constexpr double kHang = 10;
  constexpr double kCollar = 7;
  auto flowerAlpha = [&](double x, double y) {
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    return i >= 0 && j >= 0 && i < flower.w && j < flower.h ? Texel(enemy, flower.x + i, flower.y + j)[3] : 0;
  };
  for (int degrees = -135; degrees <= 135; degrees += 5) {
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    int barrel = 0, hidden = 0;
    for (int y = 0; y < cannon.h; ++y)
      for (int x = 0; x < cannon.w; ++x) {
        if (Texel(enemy, cannon.x + x, cannon.y + y)[3] < 128) continue;
        const double lx = x + 0.5 - cannon.pivotX, ly = y + 0.5 - cannon.pivotY;
        if (std::hypot(lx, ly) <= kCollar) continue;
        ++barrel;
        hidden += flowerAlpha(flower.pivotX + lx * c - ly * s, flower.pivotY + kHang + lx * s + ly * c) >= 128;
      }
    ASSERT_GT(barrel, 40) << "the cannon has no barrel";
    EXPECT_LE(hidden * 20, barrel) << "at " << degrees << " degrees the blossom hides " << hidden << " of " << barrel
                                   << " texels of the barrel";
  }
}

// The swordsman's remains stand during the collapse where room 313 places
// them, in the pose they start in and in the four they take at its end. In
// each, the lowest painted row of the picture (the feet) lies within 4
// pixels of the top of a tile drawn as a floor, wall or platform (in either
// layer) under the middle and both sides of the figure, with nothing drawn
// in the tile above: he sees them stand, not float. What is drawn there need
// not stop him (room 313's ledge is drawn behind the fight and stops nothing).
TEST(FigureCells, Room313sRemainsStandOnALedgeDrawnInEveryPose) {
  const Canvas enemy = BuiltEnemyPicture();
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  MapFileRecord map;
  ASSERT_EQ(ReadMapFile(BuiltFile("data/map/313.maq"), map), MapFileStatus::kOk);
  auto cellAt = [&](double x, int row) -> const MapCell& {
    const int column = static_cast<int>(std::floor(x / 40));
    return map.cells[static_cast<size_t>(row * map.columns + column)];
  };
  auto drawnFloor = [&](double x, int row) {
    const MapCell& cell = cellAt(x, row);
    for (int chip : {cell.back, cell.front})
      if (chip == chip::kFloor || chip == chip::kPlatform || chip == chip::kWall) return true;
    return false;
  };
  auto drawn = [&](double x, int row) {
    const MapCell& cell = cellAt(x, row);
    return cell.back != 0 || cell.front != 0;
  };
  const auto rows = Room313Rows();
  const auto remains = std::find_if(rows.begin(), rows.end(),
                                    [](const Placement& p) { return p.cls == &place::BOSS_ETERNAL2_COLLAPSE; });
  ASSERT_NE(remains, rows.end());
  const Tile at = remains->tiles()[0];
  const double x = at.x * 40 + 20, y = at.y * 40 + 20;

  test::SlotSizeDevice device = SheetSizes();
  nobra::SetSpriteDrawDevice(&device);
  nobra::ResetSpriteDefs();
  DefineEternal2Sprites();
  const auto size = SheetSizeOf(kSlotEnemy);
  for (int32_t def : {kDefE2Stand, kDefE2DrawSword, kDefE2StandMirrored, kDefE2DrawMirrored, kDefE2PoseMirrored}) {
    SCOPED_TRACE(def);
    const nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0, top = -1e9f;
    for (const nobra::SpriteVertex& v : d.vertices) {
      u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
      v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
      top = std::max(top, v.y);  // y up: the cell's top edge, above the pivot
    }
    const int x0 = static_cast<int>(std::lround(u0 * size->width)),
              x1 = static_cast<int>(std::lround(u1 * size->width));
    const int y0 = static_cast<int>(std::lround(v0 * size->height)),
              y1 = static_cast<int>(std::lround(v1 * size->height));
    int lowest = -1;
    for (int row = y1 - 1; row >= y0 && lowest < 0; --row)
      for (int col = x0; col < x1; ++col)
        if (Texel(enemy, col, row)[3] >= 128) lowest = row - y0;
    ASSERT_GE(lowest, 0) << "nothing painted";
    const double feet = y + (lowest + 1 - top);
    const int floorRow = static_cast<int>(std::lround(feet / 40));
    for (double side : {-15.0, 0.0, 15.0}) {
      EXPECT_TRUE(drawnFloor(x + side, floorRow)) << "nothing drawn under the feet at y " << feet << ", x " << x + side;
      EXPECT_FALSE(drawn(x + side, floorRow - 1)) << "the feet at y " << feet << " are drawn over";
    }
    EXPECT_LE(std::fabs(feet - floorRow * 40), 4) << "the feet at y " << feet << " are off the floor's top";
  }
  nobra::ResetSpriteDefs();
  nobra::SetSpriteDrawDevice(nullptr);
}

// The front layer is drawn after the world's sprites, over them: a room's
// built map as that layer lies over a figure, telling the world points above
// the height `above` whose cell holds a front chip (drawn while the chip is
// closed, as the map leaves it). Below that height a floor may hide what
// sinks into it.
class FrontLayer {
 public:
  explicit FrontLayer(const MapFileRecord& map, float above = 1e9f) : map_(map), above_(above) {
    ring_->SetRingSize(map.columns, map.rows);
  }
  const MAP_DATA& ring() const { return *ring_; }
  float circumference() const { return static_cast<float>(ring_->circumference); }
  bool DrawnAt(float x, float y) const {
    const auto row = static_cast<int>(std::floor(y / 40));
    if (y >= above_ || row < 0 || row >= map_.rows) return false;
    const float c = circumference();
    const auto column = static_cast<int>(std::floor(std::fmod(x + 4 * c, c) / 40));
    return map_.cells[static_cast<size_t>(row * map_.columns + std::min(column, map_.columns - 1))].front != 0;
  }

 private:
  const MapFileRecord& map_;
  float above_;
  std::unique_ptr<MAP_DATA> ring_ = std::make_unique<MAP_DATA>();
};

// The painted texels of a definition cut from the enemy sheet, as points of
// its vertex space (y up), from the quad's corners: 0 top-left, 1 top-right,
// 2 bottom-left.
std::vector<PlanePoint> PaintedTexels(const Canvas& enemy, int32_t def) {
  const auto size = SheetSizeOf(kSlotEnemy);
  const nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
  const nobra::SpriteVertex &c0 = d.vertices[0], &c1 = d.vertices[1], &c2 = d.vertices[2];
  std::vector<PlanePoint> texels;
  const int x0 = static_cast<int>(std::lround(std::min(c0.u, c1.u) * size->width));
  const int x1 = static_cast<int>(std::lround(std::max(c0.u, c1.u) * size->width));
  const int y0 = static_cast<int>(std::lround(std::min(c0.v, c2.v) * size->height));
  const int y1 = static_cast<int>(std::lround(std::max(c0.v, c2.v) * size->height));
  for (int ty = y0; ty < y1; ++ty)
    for (int tx = x0; tx < x1; ++tx) {
      if (Texel(enemy, tx, ty)[3] < 128) continue;
      const float fu = ((static_cast<float>(tx) + 0.5f) / static_cast<float>(size->width) - c0.u) / (c1.u - c0.u);
      const float fv = ((static_cast<float>(ty) + 0.5f) / static_cast<float>(size->height) - c0.v) / (c2.v - c0.v);
      texels.push_back(
          {c0.x + fu * (c1.x - c0.x) + fv * (c2.x - c0.x), c0.y + fu * (c1.y - c0.y) + fv * (c2.y - c0.y)});
    }
  return texels;
}

// The most texels of a figure that a front layer hides anywhere round the
// ring, every 20 pixels: the texels placed as `figure` draws them (its
// transform computed; the picture's y negated in the screen's pixel space),
// as world offsets from x 0, which the ring turns with it. Kept in `worst`
// with the place, when more than it holds.
struct Hiding {
  int texels = 0;
  int of = 0;
  std::string where;
};
void NoteMostHidden(const FrontLayer& front, const nobra::Sprite& figure, const std::vector<PlanePoint>& texels,
                    const std::string& what, Hiding& worst) {
  std::vector<PlanePoint> offsets;
  for (const PlanePoint& t : texels) {
    const PlanePoint p = PointOfSprite(figure, t.x, -t.y);
    offsets.push_back(front.ring().ScreenToWorld(p.x, p.y));
  }
  for (float x = 0; x < front.circumference(); x += 20) {
    int hidden = 0;
    for (const PlanePoint& o : offsets) hidden += front.DrawnAt(x + o.x, o.y);
    if (hidden <= worst.texels) continue;
    worst = {hidden, static_cast<int>(offsets.size()), what + " at x " + std::to_string(static_cast<int>(x))};
  }
}

// The ice swordsman's middle drifts anywhere round room 313 between the
// heights kHighest and kLowest, and his figure reaches 47 pixels above it and
// 21 below. At every 10 pixels of that band and every 20 round the ring, in
// each pose of the fight and facing either way, none of the painted texels
// of his picture, placed as the game draws it (at the ring's scale there,
// turned with it), lies in a cell of the built map whose front chip is
// drawn. A ceiling down to y 200 hides three fifths of his texels at the
// band's top, and a walkway of row 11 drawn in front two fifths of them at
// its foot.
TEST(FigureCells, Room313sFrontLayerHidesNothingOfTheSwordsmanInHisBand) {
  const Canvas enemy = BuiltEnemyPicture();
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  MapFileRecord map;
  ASSERT_EQ(ReadMapFile(BuiltFile("data/map/313.maq"), map), MapFileStatus::kOk);
  const FrontLayer front(map);

  test::SlotSizeDevice device = SheetSizes();
  nobra::SetSpriteDrawDevice(&device);
  nobra::ResetSpriteDefs();
  DefineEternal2Sprites();
  const int32_t index = nobra::AllocSprite();
  ASSERT_NE(index, 0);
  nobra::Sprite& body = nobra::SpritePool[static_cast<size_t>(index)];
  Hiding worst;
  // The mirrored cuts (376-379) show the texels of 370-373 facing the other
  // way.
  for (int32_t def = kDefE2Stand; def <= kDefE2PhaseChange; ++def) {
    const std::vector<PlanePoint> texels = PaintedTexels(enemy, def);
    ASSERT_GT(texels.size(), 400u) << def << ": nothing painted";
    for (int facingLeft = 0; facingLeft < 2; ++facingLeft)
      for (float y = BOSS_ETERNAL2::kHighest; y <= BOSS_ETERNAL2::kLowest; y += 10) {
        const RingPoint at = front.ring().ProjectToRing(0, y);
        nobra::CurrentPos = {at.screenX, at.screenY, 0.6f};
        nobra::InitSprite(body, def, 0, 1);
        SetSpriteAngle(body, facingLeft ? at.angle + static_cast<float>(kPi) : at.angle);
        body.scale = {at.scale, facingLeft ? -at.scale : at.scale};
        ASSERT_TRUE(nobra::ComputeSpriteTransform(body, true));
        NoteMostHidden(front, body, texels,
                       "definition " + std::to_string(def) + (facingLeft ? " facing left" : " facing right") + ", y " +
                           std::to_string(static_cast<int>(y)),
                       worst);
      }
  }
  EXPECT_EQ(worst.texels, 0) << "the front layer hides " << worst.texels << " of " << worst.of
                             << " painted texels of his, " << worst.where;
  nobra::FreeSprite(index);
  nobra::ResetSpriteDefs();
  nobra::SetSpriteDrawDevice(nullptr);
}

// Room 118's second eye king rests at y 640 anywhere round the ring, sinks
// from there toward its laser's height (y 880), and charges at the player's
// own height, between his middle under the floor of row 12 (y 554) and his
// middle in the hall under the lower floor, on the floor of row 24 (y 926).
// Its eye is 320 pixels across, hung from its anchor as the game hangs it:
// high up it reaches into the floor of row 12, and sinking it passes every
// row down to the lower floor. The most of its painted texels the front
// layer of a map hides anywhere in that band, every 10 pixels of it, facing
// either way, over the lower floor's top (`floorTop`; that floor may hide
// what sinks into it and under it).
Hiding SecondEyeKingHidden(const Canvas& enemy, const MapFileRecord& map, float floorTop) {
  const FrontLayer front(map, floorTop);
  nobra::ResetSpriteDefs();
  DefineEyeKing2Sprites();
  const std::vector<PlanePoint> texels = PaintedTexels(enemy, kDefEyeKing2);
  EXPECT_GT(texels.size(), 3000u) << "nothing painted";
  const int32_t anchorIndex = nobra::AllocSprite(), eyeIndex = nobra::AllocSprite();
  EXPECT_NE(eyeIndex, 0);
  nobra::Sprite& anchor = nobra::SpritePool[static_cast<size_t>(anchorIndex)];
  nobra::Sprite& eye = nobra::SpritePool[static_cast<size_t>(eyeIndex)];
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSprite(anchor, kDefEyeKing2, 0, 0);
  nobra::InitSprite(eye, kDefEyeKing2, 0, 1);
  eye.parent = anchorIndex;
  constexpr float kHighest = 13 * 40 + roomcheck::kReachHalfHeight;
  constexpr float kLowest = 24 * 40 - roomcheck::kReachHalfHeight;
  Hiding worst;
  for (int facingLeft = 0; facingLeft < 2; ++facingLeft)
    for (float y = kHighest; y < kLowest + 10; y += 10) {
      const RingPoint at = front.ring().ProjectToRing(0, std::min(y, kLowest));
      anchor.pos = {at.screenX, at.screenY, 0.6f};
      SetSpriteAngle(anchor, at.angle);
      anchor.scale = {at.scale, at.scale};
      eye.scale = {facingLeft ? -4.0f : 4.0f, 4.0f};
      EXPECT_TRUE(nobra::ComputeSpriteTransform(anchor, true));
      EXPECT_TRUE(nobra::ComputeSpriteTransform(eye, true));
      NoteMostHidden(front, eye, texels,
                     std::string(facingLeft ? "facing left" : "facing right") + ", y " +
                         std::to_string(static_cast<int>(std::min(y, kLowest))),
                     worst);
    }
  nobra::FreeSprite(eyeIndex);
  nobra::FreeSprite(anchorIndex);
  nobra::ResetSpriteDefs();
  return worst;
}

// None is hidden over the built map's floor of row 21. The map from before
// its ledges and steps, row 12's floor and the enemy stop by the lift were
// drawn in the back layer hid up to 462 of its 3836 texels over its floor of
// row 24, sinking past the ledge (9, 20) and the step (8, 22).
TEST(FigureCells, Room118sFrontLayerHidesNothingOfTheSecondEyeKingOverTheFloor) {
  const Canvas enemy = BuiltEnemyPicture();
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  MapFileRecord map;
  ASSERT_EQ(ReadMapFile(BuiltFile("data/map/118.maq"), map), MapFileStatus::kOk);
  const std::optional<MapFileRecord> old = roomtest::OldMap(118);
  ASSERT_TRUE(old);
  test::SlotSizeDevice device = SheetSizes();
  nobra::SetSpriteDrawDevice(&device);
  const Hiding built = SecondEyeKingHidden(enemy, map, 21 * 40);
  EXPECT_EQ(built.texels, 0) << "the front layer hides " << built.texels << " of " << built.of
                             << " painted texels of its, " << built.where;
  const Hiding before = SecondEyeKingHidden(enemy, *old, 24 * 40);
  EXPECT_GT(before.texels * 10, before.of)
      << "the old map hid " << before.texels << " of " << before.of << ", " << before.where;
  nobra::SetSpriteDrawDevice(nullptr);
}

// Every cell of the player's figure (his poses, 40 x 80, and his actions,
// 80 x 80, all hung from the cell's middle) ends where his box does, 34
// pixels under his middle: its lowest painted row lies just over that line,
// so on any floor his feet meet its top, neither sunk into it (a front
// floor would cut them off) nor floating over it. The standing, walking and
// attacking figures were painted to the cell's last row, 6 pixels under it,
// and the slide 5 over it.
TEST(FigureCells, EveryPoseOfThePlayerEndsAtHisBoxsFoot) {
  constexpr int kBoxFoot = static_cast<int>(roomcheck::kReachHalfHeight);
  const Canvas player = DecodePng(BuiltFile("data/pic/char.png")).value_or(Canvas(0, 0));
  ASSERT_GT(player.width, 0) << "build the morv_data target first";
  int cells = 0;
  for (const SpriteTableRow& row : StartupSpriteTable())
    for (int k = 0; k < row.count; ++k) {
      const SpriteTableEntry e = SpriteTableRowEntry(row, k);
      const std::optional<FigureStyle> style = StyleOfDefinition(e.index);
      if (!style || style->family != Family::kPlayer) continue;
      ++cells;
      int lowest = -1;
      for (int y = e.h - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < e.w; ++x)
          if (Texel(player, e.x + x, e.y + y)[3] >= 128) lowest = y;
      EXPECT_EQ(lowest + 1 - e.pivotY, kBoxFoot) << "definition " << e.index << " ends " << lowest + 1 - e.pivotY
                                                 << " px under his middle (-" << e.pivotY + 1 << ": unpainted)";
    }
  EXPECT_EQ(cells, 54);
}

// The first painted row of a chip's picture, which must be painted across
// the whole cell from there down: -1 where it is not.
int FaceTop(const Canvas& chips, int chip) {
  const int cellX = chip % 10 * 40, cellY = chip / 10 * 40;
  int top = -1;
  for (int row = 0; row < 40 && top < 0; ++row)
    for (int col = 0; col < 40; ++col)
      if (Texel(chips, cellX + col, cellY + row)[3] >= 128) top = row;
  if (top < 0) return -1;
  for (int row = top; row < 40; ++row)
    for (int col = 0; col < 40; ++col)
      if (Texel(chips, cellX + col, cellY + row)[3] < 128) return -1;
  return top;
}

// Rooms 313 and 118 draw what the player stands on in the back layer, where
// their front layer keeps clear of a boss: each such cell's picture starts
// its face at the cell's top, as a front floor does, a tread across the
// whole cell with the rest under it, so his feet, which end at his box's
// foot, stand on it in every pose: room 313's walkway and ledge beside it,
// room 118's floor of row 12. A face 6 pixels down left him floating over
// it crouching and sliding.
class BackLayerFloors : public ::testing::TestWithParam<int> {};

TEST_P(BackLayerFloors, StartTheirFacesAtTheirTops) {
  const int room = GetParam();
  MapFileRecord map;
  ASSERT_EQ(ReadMapFile(BuiltFile(("data/map/" + std::to_string(room) + ".maq").c_str()), map), MapFileStatus::kOk);
  const Canvas chips =
      DecodePng(BuiltFile(("data/pic/chip" + std::to_string(map.chipSet) + ".png").c_str())).value_or(Canvas(0, 0));
  ASSERT_GT(chips.width, 0) << "build the morv_data target first";
  int cells = 0;
  for (int row = 0; row < map.rows; ++row)
    for (int col = 0; col < map.columns; ++col) {
      const MapCell& cell = map.cells[static_cast<size_t>(row * map.columns + col)];
      if ((ChipTypeFlags(cell.type) & CHIP_PLAYER) == 0 || cell.front != 0 || cell.back == 0) continue;
      ++cells;
      EXPECT_EQ(FaceTop(chips, cell.back), 0) << "(" << col << ", " << row << "): chip " << static_cast<int>(cell.back)
                                              << " starts its face (-1: has a hole in it) at the row given";
    }
  EXPECT_GT(cells, 0) << "nothing he stands on is drawn in the back layer";
}

INSTANTIATE_TEST_SUITE_P(BehindTheFight, BackLayerFloors, ::testing::Values(313, 118));

// The ice swordsman draws his sword in his introduction through definitions
// 379, 376, 374 and 370 (the last his standing pose in the fight): each
// shows the blade, its ice and the white light along it, below the figure's
// waist, where nothing else of hers is that pale. The pose he starts in
// (378) and his casting pose (371) hold none.
TEST(FigureCells, TheIceSwordsmanHoldsHisSwordInThePosesHeDrawsItIn) {
  const Canvas enemy = BuiltEnemyPicture();
  ASSERT_GT(enemy.width, 0) << "build the morv_data target first";
  test::SlotSizeDevice device = SheetSizes();
  nobra::SetSpriteDrawDevice(&device);
  nobra::ResetSpriteDefs();
  DefineEternal2Sprites();
  const auto size = SheetSizeOf(kSlotEnemy);
  // The blade's texels in rows 30-59 of the cell (she stands in its top 60).
  auto blade = [&](int32_t def) {
    const nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    float u0 = 1, u1 = 0, v0 = 1;
    for (const nobra::SpriteVertex& v : d.vertices)
      u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v);
    const int x0 = static_cast<int>(std::lround(u0 * size->width));
    const int x1 = static_cast<int>(std::lround(u1 * size->width));
    const int y0 = static_cast<int>(std::lround(v0 * size->height));
    int n = 0;
    for (int row = y0 + 30; row < y0 + 60; ++row)
      for (int col = x0; col < x1; ++col) {
        const uint8_t* t = Texel(enemy, col, row);
        const bool ice = std::abs(t[0] - 214) <= 12 && std::abs(t[1] - 238) <= 10 && t[2] >= 245;
        const bool light = t[0] == 255 && t[1] == 255 && t[2] == 255;
        n += t[3] >= 200 && (ice || light);
      }
    return n;
  };
  for (int32_t def : {kDefE2DrawMirrored, kDefE2StandMirrored, kDefE2DrawSword, kDefE2Stand})
    EXPECT_GE(blade(def), 20) << "definition " << def << " shows no sword";
  for (int32_t def : {kDefE2PoseMirrored, kDefE2Cast})
    EXPECT_EQ(blade(def), 0) << "definition " << def << " shows a sword before it is drawn";
  nobra::ResetSpriteDefs();
  nobra::SetSpriteDrawDevice(nullptr);
}

}  // namespace
}  // namespace makedata

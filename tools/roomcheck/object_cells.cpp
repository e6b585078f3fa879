#include "tools/roomcheck/object_cells.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "core/map/map_chip.h"
#include "enemies/laser_bits.h"
#include "objects/obj_emitter.h"
#include "tools/roomcheck/fences.h"
#include "tools/roomcheck/reach.h"

namespace roomcheck {

namespace {

// What keeps an object from acting in its cell: the chip classes that stop
// it, and the words a fault says it with.
struct Need {
  uint32_t stoppedBy;
  const char* what;
};
// An enemy is pushed out of (or stuck in) a cell that stops enemies, and a
// shot it fires there bursts on its first step.
constexpr Need kEnemy{CHIP_ENEMY | CHIP_ENEMYSHOT, "stops the enemy or its shots"};
// A switch, candle or pickup is struck or touched by the player where he
// gets; a fire wall burns him where he gets; a frozen copy is stood on.
constexpr Need kPlayer{CHIP_PLAYER | CHIP_CRUMBLE, "keeps the player out"};

struct PlacedClass {
  const char* name;
  Need need;
  bool pixels = false;  // its first two values are world pixels, not a tile
  bool struck = false;  // the player's slash must reach it
};

constexpr PlacedClass kPlacedClasses[] = {
    // Enemies, guardians and bosses.
    {"ENE_EYE", kEnemy},
    {"ENE_DARKEYE", kEnemy},
    {"EYE_TANK", kEnemy},
    {"ENE_PAK", kEnemy},
    {"ENE_FLAK", kEnemy},
    {"ENE_SNOW", kEnemy},
    {"ENE_GATEFIRE", kEnemy},
    {"ENE_LASERBOX", kEnemy},
    {"ENE_LASERLINER", kEnemy},
    {"ENE_LASERBIT_C", kEnemy},
    {"ENE_ELELINER", kEnemy},
    {"ENE_LIVINGSWORD", kEnemy},
    {"ENE_SHADOWSWORD", kEnemy},
    {"ENE_DOPPEL", kEnemy},
    {"ENE_EPITAPH", kEnemy},
    {"ENE_SHADOW", kEnemy},
    {"ENE_SHIELD", kEnemy},
    {"ENE_LOTUS", kEnemy},
    {"ENE_EXRED", kEnemy},
    {"ENE_EXGREEN", kEnemy},
    {"ENE_EXYELLOW", kEnemy},
    {"ENE_EXBLUE", kEnemy},
    {"ENE_EXSNOW", kEnemy, true},
    {"ENE_ETERNAL", kEnemy},
    {"ENE_CAT", kEnemy},
    {"ENE_ORACLE", kEnemy},
    {"ENE_DEAMON", kEnemy},
    {"ENE_GENNTOU", kEnemy},
    {"ENE_GENNTOU_CANDLE", kEnemy},
    {"SHADOW_GATE", kEnemy},
    {"EYE_KING", kEnemy},
    {"BOSS_EYEKING2", kEnemy},
    {"BOSS_DIVIDEGATE", kEnemy},
    {"BOSS_ETERNAL2", kEnemy},
    {"BOSS_ETERNAL2_COLLAPSE", kEnemy},
    {"BOSS_OBSERVER", kEnemy},
    {"BOSS_OBSERVER_DEAD", kEnemy},
    {"BOSS_OBSERVER_FLAK", kEnemy},
    {"BOSS_TZS", kEnemy},
    {"BOSS_FLOWER", kEnemy},
    {"BOSS_SNAKE_CONTROL", kEnemy},
    {"BOSS_EATER", kEnemy},
    {"BOSS_MACHINERY", kEnemy},
    {"BOSS_MACHINERY_DEAD", kEnemy},
    // Frozen copies, stood on.
    {"ENE_EYE_STOP", kPlayer},
    {"EYE_TANK_STOP", kPlayer},
    {"ENE_PAK_STOP", kPlayer},
    {"ENE_LIVINGSWORD_STOP", kPlayer},
    {"ENE_DOPPEL_STOP", kPlayer},
    {"ENE_EPITAPH_STOP", kPlayer},
    {"ENE_LASERBOX_STOP", kPlayer},
    {"OBJ_CANDLE_STOP", kPlayer},
    // Struck by his attacks: a switch, or the head of an electric wall.
    {"OBJ_SWITCH", kPlayer, false, true},
    {"OBJ_SWITCH2", kPlayer, false, true},
    {"OBJ_ELESWITCH", kPlayer, false, true},
    {"OBJ_WARPSWITCH", kPlayer, false, true},
    {"OBJ_ELEWALL", kPlayer, false, true},
    // Broken, burning him, shown by his ZONDE field or taken where he gets.
    {"OBJ_CANDLE", kPlayer},
    {"OBJ_MALOBE", kPlayer},
    {"OBJ_DEAMONGATE", kPlayer},
    {"OBJ_FIREWALL", kPlayer},
    {"OBJ_ZONDECURSOR", kPlayer},
    {"ITEM_SEGMENT", kPlayer},
    {"ITEM_LIFE", kPlayer},
    {"ITEM_SEIN", kPlayer},
    {"ITEM_SLIDING", kPlayer},
    {"ITEM_GRAVITY", kPlayer},
    {"ITEM_CROSS", kPlayer},
    {"ITEM_FORCE", kPlayer},
    {"ITEM_KNIFE", kPlayer},
    {"ITEM_DASH", kPlayer},
    {"ITEM_NEEDLE", kPlayer},
    {"ITEM_RECOVER", kPlayer},
    {"ITEM_BOMBER", kPlayer},
    {"ITEM_PLASMA", kPlayer},
    {"ITEM_HOVER", kPlayer},
    {"ITEM_BREAKER", kPlayer},
};

const PlacedClass* PlacedClassNamed(const std::string& name) {
  for (const PlacedClass& c : kPlacedClasses)
    if (name == c.name) return &c;
  return nullptr;
}

constexpr ObjectInRock kObjectsInRock[] = {
    {205,
     "OBJ_ZONDECURSOR",
     {0, 46},
     "right under the door (0, 45), where the floor he lands on as he comes in must be"},
    {309,
     "OBJ_SWITCH",
     {36, 22},
     "next in row 22 to the last of the barrier's fifteen gates (21-35, 22), where the post the row of gates closes "
     "against must stand"},
    {705,
     "ENE_EXSNOW",
     {},
     "180 snowballs at an x drawn from the random stream round the whole ring: some land in its floors",
     true},
};

bool InRockOnPurpose(int room, const std::string& cls, Tile t) {
  return std::any_of(std::begin(kObjectsInRock), std::end(kObjectsInRock), [&](const ObjectInRock& o) {
    return o.room == room && cls == o.cls && (o.anyTile || (o.tile.x == t.x && o.tile.y == t.y));
  });
}

// The chip of a cell, its column wrapped round the ring; rows outside the
// map are the open space above and below it.
const MapCell* CellAt(const MapFileRecord& map, int column, int row) {
  if (row < 0 || row >= map.rows || map.columns < 1) return nullptr;
  const int c = ((column % map.columns) + map.columns) % map.columns;
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(map.columns) + static_cast<size_t>(c);
  return at < map.cells.size() ? &map.cells[at] : nullptr;
}

// The first cell under the object's middle that stops it, as "(x, y), type
// t". An object whose middle lies on a cell's edge stands in the cells on
// both sides. A cell that opens when struck does not stop it.
std::string CellStopping(const MapFileRecord& map, double x, double y, uint32_t stoppedBy) {
  const auto cells = [](double v) {
    return std::pair{static_cast<int>(std::floor((v - 0.5) / 40)), static_cast<int>(std::floor((v + 0.5) / 40))};
  };
  const auto [c0, c1] = cells(x);
  const auto [r0, r1] = cells(y);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const MapCell* cell = CellAt(map, c, r);
      if (cell == nullptr) continue;
      const uint32_t flags = ChipTypeFlags(cell->type);
      if ((flags & stoppedBy) == 0 || (flags & (CHIP_BREAKABLE | CHIP_SEAL)) != 0) continue;
      const int wrapped = ((c % map.columns) + map.columns) % map.columns;
      return TileText({static_cast<double>(wrapped), static_cast<double>(r)}) + ", type " + std::to_string(cell->type);
    }
  }
  return {};
}

bool SolidToHim(const MapFileRecord& map, int column, int row) {
  const MapCell* cell = CellAt(map, column, row);
  return cell != nullptr && (ChipTypeFlags(cell->type) & (CHIP_PLAYER | CHIP_CRUMBLE)) != 0;
}

// Whether his box about (x, y), 20 x 68 px, is clear of cells solid to him.
bool BoxClear(const MapFileRecord& map, float x, float y) {
  const int c0 = static_cast<int>(std::floor((x - kReachHalfWidth + 0.01f) / 40));
  const int c1 = static_cast<int>(std::floor((x + kReachHalfWidth - 0.01f) / 40));
  const int r0 = static_cast<int>(std::floor((y - kReachHalfHeight + 0.01f) / 40));
  const int r1 = static_cast<int>(std::floor((y + kReachHalfHeight - 0.01f) / 40));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (SolidToHim(map, c, r)) return false;
  return true;
}

// Whether the player's slash meets the middle (sx, sy) from a place nearby
// he stands on, from the way up of a jump from one, or from a fall off one
// steered up to two tiles aside, facing either way: the forward slash, the
// upward one or the upward one to the side.
bool SlashReaches(const MapFileRecord& map, float sx, float sy) {
  // A switch's own hit circle: the invisible hit picture at its scale.
  constexpr float kSwitchRadius = 8;
  constexpr float kFallSteer = 80;
  const auto meets = [&](float x, float y) {
    for (SlashCircle s : {kReachSlash, kReachSlashUp, kReachSlashUpSide}) {
      s.radius += kSwitchRadius;
      if (SlashMeets(s, 1, sx - x, sy - y) || SlashMeets(s, -1, sx - x, sy - y)) return true;
    }
    return false;
  };
  const int column = static_cast<int>(std::floor(sx / 40));
  const int row = static_cast<int>(std::floor(sy / 40));
  for (int floorRow = row - 12; floorRow <= row + 9; ++floorRow) {
    const float feet = static_cast<float>(floorRow * 40);
    for (float x = static_cast<float>((column - 5) * 40); x <= static_cast<float>((column + 6) * 40); x += 5) {
      const int left = static_cast<int>(std::floor((x - kReachHalfWidth + 0.01f) / 40));
      const int right = static_cast<int>(std::floor((x + kReachHalfWidth - 0.01f) / 40));
      if (!SolidToHim(map, left, floorRow) && !SolidToHim(map, right, floorRow)) continue;
      if (!BoxClear(map, x, feet - kReachHalfHeight)) continue;
      for (float rise = 0; rise <= kReachJumpApex; rise += 4) {
        const float y = feet - kReachHalfHeight - rise;
        if (!BoxClear(map, x, y)) break;
        if (meets(x, y)) return true;
      }
      for (float aside = -kFallSteer; aside <= kFallSteer; aside += 5) {
        for (float y = feet - kReachHalfHeight; y < sy + 2 * kReachHalfHeight + 40; y += 4) {
          if (!BoxClear(map, x + aside, y)) break;
          if (meets(x + aside, y)) return true;
        }
      }
    }
  }
  return false;
}

// "(x, y), type t" of a chip of the game's map, its type the map file's.
std::string ChipText(const MapFileRecord& map, const MAP_CHIP& chip) {
  const MapCell* cell = CellAt(map, chip.column, chip.row);
  return TileText({static_cast<double>(chip.column), static_cast<double>(chip.row)}) + ", type " +
         std::to_string(cell != nullptr ? cell->type : 0);
}

// The beam of an emitter as the game traces it on the game's map, to where
// it draws its first piece: a chip there ends it with no more than its end
// spark, on the chip's face right under the emitter.
std::string EmitterBeamStoppedAtOnce(const MapFileRecord& map, Tile tile) {
  constexpr int32_t kDown = 0;  // an emitter's beams run toward greater y
  const PlanePoint at = EmitterPoint(static_cast<float>(tile.x), static_cast<float>(tile.y));
  float x = at.x, y = at.y;
  for (int32_t k = 1; k <= kEmitterBeamPieceEvery; ++k) {
    StepEmitterBeam(x, y, kDown);
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip)
      return "beams into the cell " + ChipText(map, *hit.chip) + ", which stops its beam before it draws a piece";
  }
  return {};
}

// The beam of a bit as the game traces it on the game's map, to where it
// draws its first piece: a bit in a wall, or a wall in those first steps,
// ends it before anything of it shows.
std::string BeamStoppedAtOnce(const MapFileRecord& map, const RingPoint& centre, float turnAngle, double offset) {
  const LaserBeamEnd end =
      TraceLaserBitBeam(centre, turnAngle, static_cast<float>(offset), kLaserBeamPieceEvery, [](PlanePoint) {});
  if (end.chip == nullptr) return {};
  const std::string where = ChipText(map, *end.chip);
  if (end.step == 1) return "stands in the cell " + where + ", which stops its beam at once";
  return "fires into the cell " + where + ", which stops its beam before it shows";
}

// The turn angles a centre holds its bits at: its only one when still; every
// degree of a whole turn when it turns on, or of the stretch one swing covers
// (followed frame by frame, as the centre turns).
std::vector<float> TurnAngles(LaserTurn turn) {
  constexpr float kDegree = kRingTwoPi / 360;
  const auto speed = static_cast<float>(turn.speed);
  if (speed == 0 || !std::isfinite(speed)) return {0};
  float low = 0, high = 0;
  if (turn.mode == 1 && turn.period > 0) {
    float angle = 0;
    for (int32_t frame = 0; frame < std::min(turn.period, 1 << 16) && high - low < kRingTwoPi; ++frame) {
      angle = ENE_LASERBIT_C::NextTurnAngle(angle, speed, turn.mode, turn.period, frame);
      low = std::min(low, angle);
      high = std::max(high, angle);
    }
  } else {
    high = kRingTwoPi;
  }
  std::vector<float> angles;
  for (float a = low; a < high && a - low < kRingTwoPi; a += kDegree) angles.push_back(a);
  angles.push_back(std::min(high, low + kRingTwoPi));
  return angles;
}

// The fault of a bit on the game's map (loaded): at its one angle, or at the
// first of its turn when none of them lets the beam show.
std::string BitFaultOnGameMap(const MapFileRecord& map, Tile centre, double offset, LaserTurn turn) {
  const RingPoint c =
      gameMap.ProjectToRing(static_cast<float>(centre.x) * 40 + 20, static_cast<float>(centre.y) * 40 + 20);
  const std::vector<float> angles = TurnAngles(turn);
  for (float a : angles)
    if (BeamStoppedAtOnce(map, c, a, offset).empty()) return {};
  const std::string fault = BeamStoppedAtOnce(map, c, angles.front(), offset);
  return angles.size() > 1 ? fault + ", at every angle its centre turns it through" : fault;
}

// A row's value taken as a whole number; 0 for none it can be.
int Whole(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0; }

std::string DegreesText(double radians) {
  return std::to_string(static_cast<int>(std::lround(radians * 360 / kRingTwoPi))) + " degrees";
}

}  // namespace

std::span<const ObjectInRock> ObjectsInRock() { return kObjectsInRock; }

std::string ObjectCellFault(const MapFileRecord& map, const std::string& cls, Tile tile) {
  const PlacedClass* c = PlacedClassNamed(cls);
  if (c == nullptr || map.columns < 1 || !std::isfinite(tile.x) || !std::isfinite(tile.y)) return {};
  const double x = c->pixels ? tile.x : tile.x * 40 + 20;
  const double y = c->pixels ? tile.y : tile.y * 40 + 20;
  if (const std::string cell = CellStopping(map, x, y, c->need.stoppedBy); !cell.empty())
    return "stands in the cell " + cell + ", which " + c->need.what;
  if (c->struck && !SlashReaches(map, static_cast<float>(x), static_cast<float>(y)))
    return "no place he stands, jumps or falls to lets his slash reach it";
  return {};
}

std::string LaserBitFault(const MapFileRecord& map, Tile centre, double offset, LaserTurn turn) {
  std::string fault;
  if (map.columns < 1 || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(offset)) return fault;
  OnRoomMap(map, [&] { fault = BitFaultOnGameMap(map, centre, offset, turn); });
  return fault;
}

std::string EmitterBeamFault(const MapFileRecord& map, Tile tile) {
  std::string fault;
  if (map.columns < 1 || !std::isfinite(tile.x) || !std::isfinite(tile.y)) return fault;
  OnRoomMap(map, [&] { fault = EmitterBeamStoppedAtOnce(map, tile); });
  return fault;
}

std::vector<std::string> ObjectCellFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey) {
  // What the room makes in each state for its first way in, and what it
  // makes for each of the others (rows may follow where he came in).
  const std::vector<Arrival> waysIn = ArrivalsInto(survey.arrivals, room);
  const Tile first = waysIn.empty() ? Tile{0, 0} : waysIn[0].tile;
  const auto signature = [](const std::vector<Made>& made) {
    std::string s;
    for (const Made& m : made) {
      if (PlacedClassNamed(m.cls) == nullptr || m.values.size() < 2) continue;
      s += m.cls + " " + std::to_string(m.values[0]) + " " + std::to_string(m.values[1]) + ";";
    }
    return s;
  };
  std::vector<std::vector<Made>> lists = MadeInEachState(room, &map, first, signature);
  for (size_t i = 1; i < waysIn.size(); ++i) lists.push_back(MadeOnArrival(room, &map, waysIn[i].tile));

  std::vector<std::string> faults;
  std::set<std::tuple<std::string, double, double>> seen;
  // A bit has no tile of its own: its centre's, passed to it, and its angle.
  struct Bit {
    Tile centre;
    double offset;
    LaserTurn turn;
  };
  std::vector<Bit> bits;
  std::set<std::tuple<double, double, double>> seenBits;
  // An emitter free in its cell, whose beam is traced on the game's map.
  std::vector<Tile> emitters;
  for (const std::vector<Made>& made : lists) {
    for (const Made& m : made) {
      if (m.cls == "ENE_LASERBIT" && m.slot >= 0 && !m.values.empty() && m.passed >= 0 &&
          m.passed < static_cast<int>(made.size())) {
        const Made& c = made[static_cast<size_t>(m.passed)];
        if (c.slot >= 0 && c.values.size() >= 6 && std::isfinite(c.values[0]) && std::isfinite(c.values[1]) &&
            std::isfinite(m.values[0]) && seenBits.insert({c.values[0], c.values[1], m.values[0]}).second)
          bits.push_back(
              {{c.values[0], c.values[1]}, m.values[0], {c.values[2], Whole(c.values[3]), Whole(c.values[5])}});
      }
      if (m.values.size() < 2 || !seen.insert({m.cls, m.values[0], m.values[1]}).second) continue;
      const Tile tile{m.values[0], m.values[1]};
      if (InRockOnPurpose(room, m.cls, tile)) continue;
      if (const std::string fault = ObjectCellFault(map, m.cls, tile); !fault.empty())
        faults.push_back(m.cls + " at " + TileText(tile) + " " + fault);
      else if (m.cls == "ENE_ELELINER")
        emitters.push_back(tile);
    }
  }
  if ((bits.empty() && emitters.empty()) || map.columns < 1) return faults;
  OnRoomMap(map, [&] {
    for (const Tile& e : emitters)
      if (const std::string fault = EmitterBeamStoppedAtOnce(map, e); !fault.empty())
        faults.push_back("ENE_ELELINER at " + TileText(e) + " " + fault);
    for (const Bit& b : bits)
      if (const std::string fault = BitFaultOnGameMap(map, b.centre, b.offset, b.turn); !fault.empty())
        faults.push_back("ENE_LASERBIT of the centre at " + TileText(b.centre) + ", " + DegreesText(b.offset) + ", " +
                         fault);
  });
  return faults;
}

}  // namespace roomcheck

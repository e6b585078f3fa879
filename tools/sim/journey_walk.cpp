// Walking as a player walks: the route from where he stands to a spot of the
// room comes from the reach model (tools/roomcheck/reach.h), hop by hop,
// each hop the keys the model pressed for it; the player's own position,
// read after each hop as a player reads the screen, says whether it took
// him where it should. When it did not (an enemy knocked him off, a step
// went short), the way is found again from where he stands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/scene/scene_state.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "enemies/ex_blue.h"
#include "enemies/laser_bits.h"
#include "enemies/laser_liner.h"
#include "enemies/pak.h"
#include "enemies/shadow_sword.h"
#include "engine/sprite.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "objects/barrier.h"
#include "objects/item_pickups.h"
#include "objects/obj_colorswitch.h"
#include "objects/obj_deamongate.h"
#include "objects/obj_door.h"
#include "objects/obj_elewall.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_firewall.h"
#include "objects/obj_floor.h"
#include "objects/obj_gate.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_warp.h"
#include "platform/files.h"
#include "player/my_status.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/floor_sequencers.h"
#include "tests/support/object_probe.h"
#include "tools/roomcheck/fences.h"
#include "tools/roomcheck/reach.h"
#include "tools/roomcheck/reach_rule.h"
#include "tools/sim/journey_enemies.h"
#include "tools/sim/journey_play.h"
#include "tools/sim/journey_ride.h"
#include "tools/sim/journey_shots.h"

namespace sim::journey {

namespace {

// The map of the room he is in, as the game read it from its data set,
// with the chips broken since (a shot or a blade opened them) taken out, as
// the screen shows them gone.
std::optional<MapFileRecord> RoomMap() {
  const std::optional<std::vector<uint8_t>> file =
      platform::files::readAll("data/map/" + std::to_string(SaveData.roomId) + ".maq");
  MapFileRecord map;
  if (!file || ReadMapFile(*file, map) != MapFileStatus::kOk) return std::nullopt;
  if (map.columns != gameMap.columns || map.rows != gameMap.rows) return map;
  for (int c = 0; c < map.columns; ++c) {
    for (int r = 0; r < map.rows; ++r) {
      const int32_t chip = gameMap.grid[static_cast<size_t>(c * kMapMaxRows + r)];
      MapCell& cell = map.cells[static_cast<size_t>(r * map.columns + c)];
      if (chip < 0 || chip >= gameMap.frontCount || (ChipTypeFlags(cell.type) & CHIP_PLAYER) == 0) continue;
      if ((gameMap.frontChips[static_cast<size_t>(chip)].flags & CHIP_PLAYER) == 0) cell.type = cell.front = 0;
    }
  }
  return map;
}

using roomcheck::Hop;
using roomcheck::HopKind;
using roomcheck::Spot;

// Fresh routes tried before the walk gives up: each after a hop that did not
// end where it should.
constexpr int kRouteTries = 12;
// Frames he rides a rising floor at most before he walks from where it
// bears him (the start floors of rooms 708-710 stop within half a second).
constexpr int kRideToRestFrames = 300;
// Frames a hop waits at most for the slash before it to end.
constexpr int kSlashEndFrames = 60;
// How many frames quicker a way from the nearest x of the model's grid of
// jumps must be than his own to be taken instead: a way a long way round.
constexpr int kRoundabout = 240;

std::string Where(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f) tile (%d, %d)", x, y, static_cast<int>(std::floor(x / 40)),
                static_cast<int>(std::floor(y / 40)));
  return text;
}

std::string SpotText(Spot s) {
  return std::string("(").append(std::to_string(s.col)).append(", ").append(std::to_string(s.row)) + ")";
}

// What stops a laser fence short of a wall: the boxes of the things that
// block shots (the wall blocks that bear him).
struct ShotBlock {
  float x, y, halfWidth, halfHeight;
};

bool BlocksShots(const OBJ_STATUS& obj) {
  const auto blocks = [](uint32_t s) {
    return s != 0 && nobra::SpritePool[s].active &&
           (Categories(nobra::SpritePool[s].collisionWord) & kCatShotBlock) != 0;
  };
  if (blocks(obj.mainSprite)) return true;
  for (uint32_t i = 0; i < obj.hitSpriteCount; ++i)
    if (blocks(obj.hitSprites[i])) return true;
  return false;
}

std::vector<ShotBlock> LiveShotBlocks() {
  std::vector<ShotBlock> blocks;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && obj->halfWidth > 0 && obj->halfHeight > 0 && BlocksShots(*obj))
      blocks.push_back({obj->x, obj->y, obj->halfWidth, obj->halfHeight});
  return blocks;
}

// The tiles a laser fence runs through, from its emitter to the wall or the
// shot block that ends it, as the beam itself is traced every frame: it
// pushes him back like a shut gate. While time stands still the emitters are
// off, but each still throws back what touches its hit circle, which may
// reach out of its tile.
void AddFenceTiles(const ENE_LASERLINER& laser, std::span<const ShotBlock> blocks, roomcheck::ClosedTiles& closed) {
  const auto tile = [](float v) { return static_cast<int>(std::floor(v / 40)); };
  const int columns = gameMap.columns;
  const auto add = [&](float x, float y) { closed.insert({((tile(x) % columns) + columns) % columns, tile(y)}); };
  float x = laser.x, y = laser.y;
  if (SaveData.byte(kSaveByteTimeStop) != 0) {
    const float r = laser.mainSprite != 0 ? std::max(nobra::SpritePool[laser.mainSprite].worldHitRadius, 1.0f) : 1.0f;
    for (const float ex : {x - r + 1, x + r - 1})
      for (const float ey : {y - r + 1, y + r - 1}) add(ex, ey);
    return;
  }
  const auto stops = [&](float px, float py) {
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, px, py, CHIP_ENEMYSHOT).chip) return true;
    return std::any_of(blocks.begin(), blocks.end(), [&](const ShotBlock& b) {
      return std::fabs(gameMap.WrapDeltaX(b.x, px)) < b.halfWidth && std::fabs(py - b.y) < b.halfHeight;
    });
  };
  roomcheck::AddFenceLine(x, y, laser.orientation, columns, stops, closed);
}

// A laser-bit group that never turns holds its beams where they are: each
// a fence from its bit to the wall that ends it, traced as the game traces
// it (from the bit's place beside its centre, step by step in the ring
// plane), and its centre a block that hurts.
void AddStillBeamTiles(const ENE_LASERBIT& bit, roomcheck::ClosedTiles& closed) {
  const auto* hub = bit.centre.getAs<ENE_LASERBIT_C>();
  if (hub == nullptr || hub->turnSpeed != 0 || hub->mainSprite == 0) return;
  const int columns = gameMap.columns;
  const auto add = [&](float x, float y) {
    const int col = static_cast<int>(std::floor(x / 40));
    closed.insert({((col % columns) + columns) % columns, static_cast<int>(std::floor(y / 40))});
  };
  add(hub->x, hub->y);
  const nobra::Sprite& c = nobra::SpritePool[hub->mainSprite];
  constexpr int kSteps = 999;
  roomcheck::TraceLaserBitBeam({c.angle, c.pos.x, c.pos.y, c.scale.x}, hub->turnAngle, bit.angleOffset, kSteps,
                               [&](PlanePoint w) { add(w.x, w.y); });
}

// The tiles an object's half box covers.
void AddBoxTiles(const OBJ_STATUS& obj, roomcheck::ClosedTiles& tiles) {
  const float hw = std::max(obj.halfWidth, 1.0f), hh = std::max(obj.halfHeight, 1.0f);
  for (int c = static_cast<int>(std::floor((obj.x - hw) / 40));
       c <= static_cast<int>(std::floor((obj.x + hw - 1) / 40)); ++c)
    for (int r = static_cast<int>(std::floor((obj.y - hh) / 40));
         r <= static_cast<int>(std::floor((obj.y + hh - 1) / 40)); ++r)
      tiles.insert({c, r});
}

// A fire wall whose flame a slide passes untouched: it does not hit what
// moves with the guard of a slide or a dash (the hot flame does).
bool SparesASlide(const OBJ_STATUS& obj) {
  return dynamic_cast<const OBJ_FIREWALL*>(&obj) != nullptr && obj.mainSprite != 0 &&
         (nobra::SpritePool[obj.mainSprite].collisionWord & kCatDashProof) == 0;
}

// A turret standing on a floor, where he would walk into it, and not where
// he stands now (which would leave him no way out).
bool StandsInHisWay(const OBJ_STATUS& obj, const MapFileRecord& map) {
  const int col = static_cast<int>(std::floor(obj.x / 40)), row = static_cast<int>(std::floor(obj.y / 40));
  const std::optional<Spot> under =
      roomcheck::SpotAt(map, static_cast<float>(col * 40 + 20), static_cast<float>((row + 1) * 40 - 34));
  if (!under || under->row != row + 1) return false;
  const int hisCol = static_cast<int>(std::floor(gamePlayer.x / 40)),
            hisRow = static_cast<int>(std::floor(gamePlayer.y / 40));
  return !(hisCol == col && std::abs(hisRow - row) <= 1);
}

// The tiles the room's barriers close now: its gates and fire walls while
// they stand closed, as the screen shows them (the fire walls a slide
// passes are the model's own to follow), and the laser fences and the beams
// that stand still, and the still turrets on its floors; and the pickups
// the journey spares, which a walk must not brush past.
roomcheck::ClosedTiles LiveClosedTiles(std::span<const int> sparedPickups) {
  roomcheck::ClosedTiles closed;
  const std::vector<ShotBlock> blocks = LiveShotBlocks();
  std::optional<MapFileRecord> map;  // read at the first turret
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0 || SparesASlide(*obj)) continue;
    if (const auto* item = dynamic_cast<const ItemPickup*>(obj)) {
      if (std::find(sparedPickups.begin(), sparedPickups.end(), item->pickupIndex) != sparedPickups.end())
        AddBoxTiles(*item, closed);
      continue;
    }
    if (const auto* laser = dynamic_cast<ENE_LASERLINER*>(obj)) {
      AddFenceTiles(*laser, blocks, closed);
      continue;
    }
    if (const auto* bit = dynamic_cast<ENE_LASERBIT*>(obj)) {
      AddStillBeamTiles(*bit, closed);
      continue;
    }
    // A still turret on a floor (the final area's blue, which he cannot
    // fell; a pak, whose body hurts and throws him back) is a body he does
    // not walk into: he goes round or over it as round a block.
    if (dynamic_cast<const ENE_EXBLUE*>(obj) != nullptr || dynamic_cast<const ENE_PAK*>(obj) != nullptr) {
      if (!map) map = RoomMap();
      if (map && StandsInHisWay(*obj, *map)) AddBoxTiles(*obj, closed);
      continue;
    }
    // One-way gates he passes facing right are the model's own to follow.
    if (const auto* gate = dynamic_cast<OBJ_DEAMONGATE*>(obj); gate != nullptr && gate->passFacing == 0) continue;
    // An electric wall is a solid block whatever its power: its box as it
    // stands (a struck one draws back to its head).
    const bool block = dynamic_cast<OBJ_ELEWALL*>(obj) != nullptr;
    if (!block && dynamic_cast<Barrier*>(obj) == nullptr && dynamic_cast<OBJ_FIREWALL*>(obj) == nullptr) continue;
    // An open gate keeps its sprite and its word; it only stops testing
    // contacts, so its own state says whether it stands in his way.
    if (const auto* gate = dynamic_cast<OBJ_GATE*>(obj); gate != nullptr && gate->open()) continue;
    if (const auto* gate = dynamic_cast<OBJ_GATE2*>(obj); gate != nullptr && gate->open()) continue;
    bool closes = block || (obj->mainSprite != 0 && nobra::SpritePool[obj->mainSprite].active &&
                            nobra::SpritePool[obj->mainSprite].collisionWord != 0);
    for (uint32_t i = 0; i < obj->hitSpriteCount && !closes; ++i) {
      const uint32_t s = obj->hitSprites[i];
      closes = s != 0 && nobra::SpritePool[s].active && nobra::SpritePool[s].collisionWord != 0;
    }
    if (!closes) continue;
    AddBoxTiles(*obj, closed);
  }
  return closed;
}

// The tiles of the fire walls a slide passes.
roomcheck::ClosedTiles LiveSlideThroughTiles() {
  roomcheck::ClosedTiles tiles;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && SparesASlide(*obj)) AddBoxTiles(*obj, tiles);
  return tiles;
}

roomcheck::ReachAbilities LiveAbilities() { return {.slide = SaveData.byte(kSaveByteEquipSlide) != 0}; }

// The tiles of the one-way gates open while he faces right.
roomcheck::ClosedTiles LiveRightOnlyTiles() {
  roomcheck::ClosedTiles tiles;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* gate = dynamic_cast<OBJ_DEAMONGATE*>(obj);
    if (gate == nullptr || gate->alive == 0 || gate->passFacing != 0) continue;
    tiles.insert({static_cast<int>(std::floor(gate->x / 40)), static_cast<int>(std::floor(gate->y / 40))});
  }
  return tiles;
}

// How far over a row's line a floor's top may lie and still bear him on
// that line: an upright glass panel's top bar stands 2 pixels over it.
constexpr float kFloorOverLine = 2.5f;

// What stands still and bears him as a floor: the frozen enemies and
// candles of stopped time (their still shapes are floors), and the lying
// bars of a glass road while it stands whose tops lie on a row's line.
std::vector<roomcheck::ReachModel::Floor> LiveStillFloors() {
  std::vector<roomcheck::ReachModel::Floor> floors;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0 || obj->mainSprite == 0) continue;
    if (dynamic_cast<OBJ_GLASSROAD_FLOOR*>(obj) != nullptr) {
      // The model stands him only on a floor whose top lies on a row's
      // line: a bar just over one is given to it on the line (he stands
      // those pixels higher than it thinks, which no jump of his minds).
      const float top = obj->y - obj->halfHeight;
      const float line = 40 * std::round(top / 40);
      if (obj->halfHeight >= obj->halfWidth || top < line - kFloorOverLine || top > line + 0.5f) continue;
      roomcheck::ReachModel::Floor f;
      f.x = obj->x;
      f.y = line + obj->halfHeight;
      f.halfWidth = obj->halfWidth;
      f.halfHeight = obj->halfHeight;
      floors.push_back(f);
      continue;
    }
    const std::string& name = ClassNameOf(*obj);
    if (name.size() < 5 || name.compare(name.size() - 5, 5, "_STOP") != 0) continue;
    const nobra::Sprite& s = nobra::SpritePool[obj->mainSprite];
    if (!s.active || (Categories(s.collisionWord) & kCatFloor) == 0) continue;
    const float r = std::max(s.worldHitRadius, 1.0f);
    roomcheck::ReachModel::Floor f;
    f.x = obj->x;
    f.y = obj->y;
    f.halfWidth = obj->halfWidth > 0 ? obj->halfWidth : r;
    f.halfHeight = obj->halfHeight > 0 ? obj->halfHeight : r;
    floors.push_back(f);
  }
  return floors;
}

// The floors that move by themselves (and those made to stand still) as the
// room made them, and how often they have moved on since: the clock a
// player times his jumps onto them by, as he watches them come and go. The
// model follows each from its making, so these come first in its floors,
// each by its index here.
struct RoomFloors {
  bool known = false;
  uint32_t made = 0;  // roomsMade when they were noted
  std::vector<roomcheck::ReachModel::Floor> floors;
  std::vector<size_t> slots;                                     // their object slots
  std::vector<std::tuple<float, float, int32_t, int32_t>> seen;  // x, y, counter, state after the last frame
  int64_t clock = 0;                                             // their updates since the room was made
  // The extending floors that rise when started, as the room made them:
  // slot, x, y.
  std::vector<std::tuple<size_t, float, float>> risers;
};

RoomFloors& MadeFloors() {
  static RoomFloors floors;
  return floors;
}

// The extending floors that bear him where they rest, on a row's line: those
// made standing, and rising ones once they have come to rest away from
// where they were made (the start floors of rooms 708-710 where they
// stopped). One still waiting where it was made for a controller to start
// it (by his height) is none: it may leave under him.
std::vector<roomcheck::ReachModel::Floor> RestingExtendingFloors() {
  std::vector<roomcheck::ReachModel::Floor> floors;
  const RoomFloors& made = MadeFloors();
  for (size_t slot = 0; slot < OBJ_TABLE.size(); ++slot) {
    const auto* ex = dynamic_cast<const OBJ_EXFLOOR*>(OBJ_TABLE[slot]);
    if (ex == nullptr || ex->alive == 0 || ex->pushSide != kPushAbove || ex->state != kExFloorStill ||
        ex->velocityX != 0 || ex->velocityY != 0)
      continue;
    if (ex->speedX != 0 || ex->speedY != 0) {
      const auto riser =
          std::find_if(made.risers.begin(), made.risers.end(), [&](const auto& r) { return std::get<0>(r) == slot; });
      if (riser == made.risers.end() || (std::get<1>(*riser) == ex->x && std::get<2>(*riser) == ex->y)) continue;
    }
    const float top = ex->y - ex->halfHeight;
    if (std::fabs(top - 40 * std::round(top / 40)) > 0.5f) continue;
    roomcheck::ReachModel::Floor f;
    f.x = ex->x;
    f.y = ex->y;
    f.halfWidth = ex->halfWidth;
    f.halfHeight = ex->halfHeight;
    f.pushAbove = true;
    floors.push_back(f);
  }
  return floors;
}

std::tuple<float, float, int32_t, int32_t> SeenOf(const FloorMover& m) { return {m.x, m.y, m.counter, m.state}; }

// A floor that moves waits a second from its making before it does: seen
// within that second it stands where it was made.
bool StillAsMade(const FloorMover& m) { return m.state == 0 && m.counter < 60; }

bool SameFloors(const std::vector<roomcheck::ReachModel::Floor>& a,
                const std::vector<roomcheck::ReachModel::Floor>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
    return p.x == q.x && p.y == q.y && p.halfWidth == q.halfWidth && p.halfHeight == q.halfHeight &&
           p.driven == q.driven;
  });
}

// The open doors of the room: a ride may end at one it carries him past.
std::vector<roomcheck::ReachModel::Zone> LiveDoors() {
  std::vector<roomcheck::ReachModel::Zone> doors;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* door = dynamic_cast<OBJ_DOOR*>(obj);
    if (door != nullptr && door->alive != 0 && door->state != 0) doors.push_back({door->x, door->y, 20, 20, false});
  }
  return doors;
}

// An extending floor resting where it stands, as the model takes one.
roomcheck::ReachModel::Floor RestingBlock(const OBJ_EXFLOOR& ex) {
  roomcheck::ReachModel::Floor f;
  f.x = ex.x;
  f.y = ex.y;
  f.halfWidth = ex.halfWidth;
  f.halfHeight = ex.halfHeight;
  f.pushAbove = true;
  return f;
}

// The lifts the room's controllers start when he comes into their zones
// (rooms 706 and 707), each while it rests armed where it stands: the model
// follows a ride on one from there. Room 706's stands still for good once
// the glass road is gone. (A controller's counter is 0 while its zone is
// armed.)
std::vector<roomcheck::ReachModel::Floor> LiveLifts() {
  std::vector<roomcheck::ReachModel::Floor> lifts;
  const auto resting = [](const OBJ_STATUS* floor) -> const OBJ_EXFLOOR* {
    const auto* ex = dynamic_cast<const OBJ_EXFLOOR*>(floor);
    if (ex == nullptr || ex->alive == 0 || ex->pushSide != kPushAbove || ex->state != kExFloorStill) return nullptr;
    return ex->velocityX == 0 && ex->velocityY == 0 ? ex : nullptr;
  };
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (const auto* ctl = dynamic_cast<const CTLSTAGE_706*>(obj); ctl != nullptr && ctl->alive != 0) {
      const OBJ_EXFLOOR* ex = resting(ctl->liftFloor.get());
      if (ex == nullptr || (ctl->glassRoadSlot >= 0 && ctl->counter != 0)) continue;
      roomcheck::ReachModel::Floor f = RestingBlock(*ex);
      if (ctl->glassRoadSlot >= 0) {
        f.vx = ex->speedX;
        f.vy = ex->speedY;
        roomcheck::DriveRoom706Lift(f);
      }
      lifts.push_back(f);
    } else if (const auto* ctl7 = dynamic_cast<const CTLSTAGE_707*>(obj); ctl7 != nullptr && ctl7->alive != 0) {
      const OBJ_EXFLOOR* ex = resting(ctl7->liftFloor.get());
      if (ex == nullptr || ctl7->counter != 0) continue;
      roomcheck::ReachModel::Floor f = RestingBlock(*ex);
      f.vx = ex->speedX;
      f.vy = ex->speedY;
      roomcheck::DriveRoom707Lift(f);
      lifts.push_back(f);
    }
  }
  return lifts;
}

// Every floor the model is given: the room's own as it made them (their
// indices the clock's), the lifts that rest armed, then the still ones of
// the moment.
std::vector<roomcheck::ReachModel::Floor> ModelFloors() {
  std::vector<roomcheck::ReachModel::Floor> floors = MadeFloors().floors;
  for (const std::vector<roomcheck::ReachModel::Floor>& more :
       {LiveLifts(), LiveStillFloors(), RestingExtendingFloors()})
    floors.insert(floors.end(), more.begin(), more.end());
  return floors;
}

// The reach model of the room he walks in, kept while he stays in it with
// its barriers, floors and open doors as they were: the moves out of each place
// are worked out once.
roomcheck::ReachModel& Model(int32_t room, const MapFileRecord& map, const roomcheck::ClosedTiles& closed,
                             const std::vector<roomcheck::ReachModel::Zone>& exits, bool offStep = false) {
  static int32_t cachedRoom = -1;
  static bool cachedOffStep = false;
  static std::vector<roomcheck::ReachModel::Zone> cachedExits;
  static std::vector<roomcheck::ReachModel::Floor> cachedFloors;
  static roomcheck::ClosedTiles cachedClosed;
  static roomcheck::ClosedTiles cachedRightOnly;
  static roomcheck::ClosedTiles cachedSlideThrough;
  static bool cachedSlide = false;
  static MapFileRecord cachedMap;
  static std::unique_ptr<roomcheck::ReachModel> model;
  static uint32_t cachedMade = 0;
  static std::vector<std::pair<float, float>> cachedDoors;
  const auto sameMap = [&] {
    if (map.columns != cachedMap.columns || map.rows != cachedMap.rows || map.cells.size() != cachedMap.cells.size())
      return false;
    for (size_t i = 0; i < map.cells.size(); ++i)
      if (map.cells[i].type != cachedMap.cells[i].type || map.cells[i].front != cachedMap.cells[i].front) return false;
    return true;
  };
  std::vector<roomcheck::ReachModel::Floor> floors = ModelFloors();
  std::vector<roomcheck::ReachModel::Zone> doors = LiveDoors();
  std::vector<std::pair<float, float>> doorsAt;
  for (const roomcheck::ReachModel::Zone& d : doors) doorsAt.emplace_back(d.x, d.y);
  const auto sameExits = [&] {
    return std::equal(exits.begin(), exits.end(), cachedExits.begin(), cachedExits.end(),
                      [](const auto& p, const auto& q) { return p.x == q.x && p.y == q.y; });
  };
  const roomcheck::ClosedTiles rightOnly = LiveRightOnlyTiles();
  const roomcheck::ClosedTiles slideThrough = LiveSlideThroughTiles();
  const roomcheck::ReachAbilities can = LiveAbilities();
  if (!model || room != cachedRoom || closed != cachedClosed || rightOnly != cachedRightOnly ||
      slideThrough != cachedSlideThrough || can.slide != cachedSlide || !sameMap() ||
      !SameFloors(floors, cachedFloors) || cachedMade != MadeFloors().made || doorsAt != cachedDoors || !sameExits() ||
      offStep != cachedOffStep) {
    model = std::make_unique<roomcheck::ReachModel>(map, closed, can);
    model->SetOffStepJumps(offStep);
    model->SetRightOnly(rightOnly);
    model->SetSlideThrough(slideThrough);
    if (!exits.empty()) model->SetZones(exits);
    if (!floors.empty()) model->SetFloors(floors);
    model->SetDoors(std::move(doors));
    cachedDoors = std::move(doorsAt);
    cachedExits = exits;
    cachedFloors = std::move(floors);
    cachedMade = MadeFloors().made;
    cachedRoom = room;
    cachedClosed = closed;
    cachedRightOnly = rightOnly;
    cachedSlideThrough = slideThrough;
    cachedSlide = can.slide;
    cachedMap = map;
    cachedOffStep = offStep;
  }
  return *model;
}

// The warps that would take him elsewhere than the walk means to go: every
// open one but those leading where the warp over one of `goals` leads (he
// walks under that one to jump into it, and along under its row). Each ends
// a move of the model that touches it, so that no route of his passes
// through one.
std::vector<roomcheck::ReachModel::Zone> OtherWarps(std::span<const Spot> goals) {
  std::vector<const WarpBase*> warps;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* w = dynamic_cast<const WarpBase*>(obj);
    if (w == nullptr || w->alive == 0 || (dynamic_cast<const OBJ_WARP*>(w) != nullptr && w->state != 0)) continue;
    warps.push_back(w);
  }
  const auto touches = [&](const WarpBase& w, float x, float y) {
    return roomcheck::TouchOfWarp(gameMap.columns, w.x, w.y, w.hitScale, x, y, 0) == roomcheck::WarpTouch::kSure;
  };
  std::set<int32_t> meant;
  for (const WarpBase* w : warps)
    for (const Spot& g : goals)
      for (float rise = 0; rise <= roomcheck::kReachJumpApex; rise += 4)
        if (touches(*w, static_cast<float>(g.col * 40 + 20),
                    static_cast<float>(g.row * 40) - roomcheck::kReachHalfHeight - rise))
          meant.insert(w->destRoom);
  std::vector<roomcheck::ReachModel::Zone> zones;
  for (const WarpBase* w : warps) {
    if (meant.contains(w->destRoom)) continue;
    roomcheck::ReachModel::Zone& z = zones.emplace_back(roomcheck::ReachModel::Zone{w->x, w->y});
    z.ends = true;
    z.touch = w->hitScale;
  }
  return zones;
}

bool Grounded() {
  const MY_STATUS& p = gamePlayer;
  return (p.jumpState == kJumpReady || p.jumpState == kJumpLandedHeld) &&
         (p.moveFlags & (kMoveRising | kMoveFalling)) == 0;
}

// Whether his feet rest on one of the still floors the model is given.
bool OnStillFloor() {
  const float feet = gamePlayer.y + roomcheck::kReachHalfHeight;
  std::vector<roomcheck::ReachModel::Floor> floors = LiveStillFloors();
  for (const std::vector<roomcheck::ReachModel::Floor>& more :
       {MadeFloors().floors, LiveLifts(), RestingExtendingFloors()})
    for (const roomcheck::ReachModel::Floor& f : more)
      if (f.driven || (f.vx == 0 && f.vy == 0)) floors.push_back(f);
  for (const roomcheck::ReachModel::Floor& f : floors)
    if (feet > f.y - f.halfHeight - kFloorOverLine - 0.5f && feet < f.y - f.halfHeight + 1 &&
        std::fabs(gameMap.WrapDeltaX(f.x, gamePlayer.x)) < f.halfWidth + roomcheck::kReachHalfWidth)
      return true;
  return false;
}

// Whether the floor he rides is an extending floor that moves, or has been
// told to start and moves in the next frame.
bool OnRisingFloor() {
  const auto* ex = dynamic_cast<const OBJ_EXFLOOR*>(gamePlayer.RiddenFloor());
  return ex != nullptr && ex->pushSide == kPushAbove &&
         (ex->state != kExFloorStill || ex->velocityX != 0 || ex->velocityY != 0);
}

// Where he stands as the map shows it, or, on a still floor, the column of
// his middle and the row his feet rest on.
std::optional<Spot> SpotNow(const MapFileRecord& map) {
  if (const std::optional<Spot> s = roomcheck::SpotAt(map, gamePlayer.x, gamePlayer.y)) return s;
  if (!Grounded() || !OnStillFloor()) return std::nullopt;
  const float feet = gamePlayer.y + roomcheck::kReachHalfHeight;
  const int col = static_cast<int>(std::floor(gamePlayer.x / 40));
  return Spot{((col % map.columns) + map.columns) % map.columns, static_cast<int>(std::round(feet / 40))};
}

// A block that sweeps round the ring and shoves whatever it meets on the
// way (an extending floor that moves sideways, as its room's controller
// runs it). The model does not follow it; he watches it come, as a player
// watches the screen, and keeps out of the band of rows it sweeps while it
// passes.
struct Sweeper {
  float x = 0;
  float y = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  float speed = 0;  // along x, signed
};

std::vector<Sweeper> LiveSweepers() {
  std::vector<Sweeper> sweepers;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* ex = dynamic_cast<const OBJ_EXFLOOR*>(obj);
    // One told to start moves on in the next frame (a controller may stop
    // it and start it again at once).
    if (ex == nullptr || ex->alive == 0 || ex->pushSide == kPushAbove) continue;
    const float speed = ex->velocityX != 0 ? ex->velocityX : ex->state == kExFloorStart ? ex->speedX : 0;
    if (speed == 0) continue;
    sweepers.push_back({ex->x, ex->y, ex->halfWidth, ex->halfHeight, speed});
  }
  return sweepers;
}

// Frames until the sweeper meets a body of his width standing at x, going on
// as it goes (0 when it meets him now).
float FramesUntilSwept(const Sweeper& s, float x) {
  const auto ring = static_cast<float>(gameMap.circumference);
  const float reach = s.halfWidth + roomcheck::kReachHalfWidth;
  float ahead = (x - s.x) * (s.speed > 0 ? 1.0f : -1.0f);
  ahead = std::fmod(std::fmod(ahead, ring) + ring, ring);
  if (ahead < reach || ahead > ring - reach) return 0;
  return (ahead - reach) / std::fabs(s.speed);
}

// Whether a body reaching from `top` to `bottom` (world y) meets the rows
// the sweeper runs through.
bool InBand(const Sweeper& s, float top, float bottom) {
  return top < s.y + s.halfHeight && bottom > s.y - s.halfHeight;
}

// A standing body's top and bottom, his feet on `row`.
float TopOn(int row) { return static_cast<float>(row * 40) - 2 * roomcheck::kReachHalfHeight; }
float BottomOn(int row) { return static_cast<float>(row * 40); }

// Whether a controller of the room keeps a swarm of creatures round him
// (rooms 704-707), or the room is one of the climbs whose creatures chase
// him up its floors (708-710).
bool SwarmAround() {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 &&
        (dynamic_cast<const CTLSTAGE_704*>(obj) != nullptr || dynamic_cast<const CTLSTAGE_705*>(obj) != nullptr ||
         dynamic_cast<const CTLSTAGE_706*>(obj) != nullptr || dynamic_cast<const CTLSTAGE_707*>(obj) != nullptr ||
         dynamic_cast<const CTLSTAGE_708*>(obj) != nullptr))
      return true;
  return false;
}

// Whether the room is one of the floor-lift climbs (708-710), whose reds
// wait on his way up rather than hatch round him.
bool FloorLifts() {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && dynamic_cast<const CTLSTAGE_708*>(obj) != nullptr) return true;
  return false;
}

// Whether the room is the sealed climb (707), whose stair of single steps
// its reds wake along as he passes.
bool SealedClimb() {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && dynamic_cast<const CTLSTAGE_707*>(obj) != nullptr) return true;
  return false;
}

// Whether a dasher (the final area's red) lives in the room.
bool RedsAbout() {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && ClassNameOf(*obj) == "ENE_EXRED") return true;
  return false;
}

class Walker {
 public:
  Walker(Play& play, std::string what, bool quiet = false, int tries = kRouteTries)
      : play_(play), what_(std::move(what)), quiet_(quiet), tries_(tries) {}

  // The warp the walk goes to: reached by a move that ends in it when no
  // goal is.
  Walker& into(const roomcheck::ReachModel::Zone& warp) {
    into_ = warp;
    into_->ends = true;
    return *this;
  }

  // To the first of `goals` (in their order) he can reach on foot.
  bool to(std::span<const Spot> goals) {
    std::optional<MapFileRecord> map = RoomMap();
    if (!map) return play_.fail("no map of room " + std::to_string(SaveData.roomId) + " to walk by");
    const int32_t room = SaveData.roomId;
    // A warp or a fall on the way that takes him out of the room ends the
    // walk, and so does the escape's exit taking him over: where he is then
    // is the next step's business.
    auto left = [room] { return SaveData.roomId != room || ROOM_CHANGE.timer > 0 || escapeSequenceStep != 0; };
    if (!outOfShutGates(*map, goals)) return false;
    strayed_ = false;
    for (int tries = 0; tries < tries_; ++tries) {
      if (left()) return true;
      // A lift he stands on may carry him out while he comes to rest or
      // walks off it.
      if (!play_.settle(1200, true)) return false;
      if (left()) return true;
      if (tries > 0) map = RoomMap();
      if (!map) return play_.fail("no map of room " + std::to_string(SaveData.roomId) + " to walk by");
      // Carried along a shaft through laser fences, he steps from gap to gap
      // until the floor stops, then ends his ride where the first goal lies.
      if (OnFenceRide()) {
        if (!RideThroughFences(play_, static_cast<float>(goals.front().col * 40 + 20))) return false;
        --tries;
        continue;
      }
      if (!rideToRest(left)) return false;
      if (left()) return true;
      const MY_STATUS& p = gamePlayer;
      if (!offObjectFloor(*map)) return false;
      if (left()) return true;
      const std::optional<Spot> at = SpotNow(*map);
      if (!at) return stuck("he stands on nothing the map knows");
      for (const Spot& goal : goals)
        if (*at == goal) return true;
      std::vector<roomcheck::ReachModel::Zone> exits = OtherWarps(goals);
      // His walk keeps his pixel within the five of a step, and the model
      // jumps only from the first of them. Put off it (by a knock, by a
      // landing pushed aside) his hops may end short of where the model
      // takes them from there, and the way found again from their end goes
      // the same way: once a hop of his own has ended off the way, unhurt,
      // with him off the step, jumps are sought from where his steps do
      // take him.
      const bool offStep = strayed_ && static_cast<int>(std::round(p.x)) % 5 != 0;
      roomcheck::ReachModel* model = &Model(room, *map, LiveClosedTiles(play_.spared()), exits, offStep);
      // The model keeps him on whole pixels; a knock or a slide may leave a
      // fraction, which makes no other way.
      std::vector<Hop> hops;
      bool found = false;
      // The model's moves go in steps of a walk's 5 pixels, and from some x
      // none of its jumps lands where a jump from beside it would: a knock
      // may leave him there. The nearest x of whole steps, a few pixels off,
      // is tried after his own.
      const float own = std::round(p.x);
      // Among a swarm, where every frame counts, the quicker of the two;
      // elsewhere his own unless it goes a long way round first, as it may
      // from an x off the model's grid of jumps (knocked onto a ledge of room
      // 410 a pixel off it: down the shaft to the room's floor and all the
      // way up again rather than the jump beside him). A fight's pilot keeps
      // to his own: its short walks are its own to time.
      const bool swarm = SwarmAround();
      const int roundabout = swarm ? 0 : kRoundabout;
      int bestFrames = 0;
      for (const float x : {own, std::round(p.x / 5) * 5}) {
        if ((found && quiet_ && !swarm) || (x != own && std::fabs(x - own) < 0.5f)) break;
        const std::optional<roomcheck::ReachModel::Place> start = model->Settle(x, p.y);
        if (!start) continue;
        // The goals in their order; for each the nearest place on it.
        const std::vector<roomcheck::ReachModel::Place>& reached = model->Reach(*start);
        bool here = false;
        for (const Spot& goal : goals) {
          for (const roomcheck::ReachModel::Place& place : reached)
            if (model->SpotOf(place) == goal) {
              std::vector<Hop> way = model->RouteTo(place);
              int frames = 0;
              for (const Hop& h : way) frames += h.frames;
              if (!found || frames + roundabout < bestFrames) {
                hops = std::move(way);
                bestFrames = frames;
              }
              found = here = true;
              break;
            }
          if (here) break;
        }
      }
      // None of them reached, the warp he means may still be: by a move that
      // ends in it (a lift that carries him there).
      if (!found && into_) {
        exits.push_back(*into_);
        model = &Model(room, *map, LiveClosedTiles(play_.spared()), exits, offStep);
        const int warp = static_cast<int>(exits.size()) - 1;
        if (const std::optional<roomcheck::ReachModel::Place> start = model->Settle(std::round(p.x), p.y))
          for (const roomcheck::ReachModel::Place& place : model->Reach(*start)) {
            for (const roomcheck::ReachModel::Move& move : model->MovesFrom(place))
              if (move.ended && std::find(move.touched.begin(), move.touched.end(), warp) != move.touched.end()) {
                hops = model->RouteTo(place);
                hops.push_back(move.hop);
                found = true;
                break;
              }
            if (found) break;
          }
      }
      // Where a moving floor sweeps no way starts: he steps out of its
      // stretch first, to the nearer side, before he looks again.
      if (!found && outOfStretch(*model)) {
        --tries;
        continue;
      }
      if (!found) {
        std::string list;
        for (const Spot& goal : goals) list += (list.empty() ? "" : " or ") + SpotText(goal);
        return stuck("no way on foot from " + SpotText(*at) + " to " + list);
      }
      // With a sweeper coming while he stands in its band, he first takes
      // cover where it passes him by, when he has the time to.
      bool yield = true;
      if (const std::vector<Sweeper> sweepers = LiveSweepers(); !sweepers.empty() && covers_ < kCovers) {
        const int feet = at->row;
        const bool exposed = std::any_of(sweepers.begin(), sweepers.end(),
                                         [&](const Sweeper& s) { return InBand(s, TopOn(feet), BottomOn(feet)); });
        if (exposed && !hops.empty() && Threatened(sweepers, hops, 0, p.x, feet, kCoverHorizon)) {
          std::vector<Hop> cover;
          if (findCover(*model, sweepers, p.x, feet, static_cast<float>(hops.back().toX), cover)) {
            ++covers_;
            --tries;  // a way to cover is no way gone wrong
            const Course course = follow(*map, *model, cover, left, nullptr, false);
            if (course == Course::kFailed) return false;
            if (course == Course::kDone) return true;
            continue;
          }
          yield = false;
        }
      }
      const Course course = follow(*map, *model, hops, left, nullptr, yield);
      if (course == Course::kFailed) return false;
      // The last try may have brought him there all the same.
      if (course == Course::kDone || (course == Course::kOn && tries + 1 == tries_)) return true;
      // A knock is no way gone wrong, up to a point.
      if (knocked_ && ++knocks_ <= kFreeKnocks) --tries;
    }
    return stuck("his hops kept ending off the way");
  }

  // Until `done` holds: along a route to a move of the model whose way
  // passes through `zone` (a pickup floating out of a standing jump's
  // reach), and that move.
  bool touch(const roomcheck::ReachModel::Zone& zone, const std::function<bool()>& done) {
    const std::optional<MapFileRecord> map = RoomMap();
    if (!map) return play_.fail("no map of room " + std::to_string(SaveData.roomId) + " to walk by");
    const int32_t room = SaveData.roomId;
    auto left = [room] { return SaveData.roomId != room || ROOM_CHANGE.timer > 0 || escapeSequenceStep != 0; };
    for (int tries = 0; tries < tries_; ++tries) {
      if (done() || left()) return true;
      if (!play_.settle(1200, true)) return false;
      if (done()) return true;
      const MY_STATUS& p = gamePlayer;
      if (!offObjectFloor(*map)) return false;
      const std::optional<Spot> at = SpotNow(*map);
      if (!at) return stuck("he stands on nothing the map knows");
      // A model of its own: the zone changes the moves it keeps.
      roomcheck::ReachModel model(*map, LiveClosedTiles(play_.spared()), LiveAbilities());
      model.SetRightOnly(LiveRightOnlyTiles());
      model.SetSlideThrough(LiveSlideThroughTiles());
      if (const std::vector<roomcheck::ReachModel::Floor> floors = ModelFloors(); !floors.empty())
        model.SetFloors(floors);
      model.SetZones({zone});
      std::vector<Hop> hops;
      bool found = false;
      // From his own x, then (his steps off the model's, which jumps from
      // none of them) from the nearest x of whole steps.
      const float own = std::round(p.x);
      for (const float x : {own, std::round(p.x / 5) * 5}) {
        if (found || (x != own && std::fabs(x - own) < 0.5f)) break;
        const std::optional<roomcheck::ReachModel::Place> start = model.Settle(x, p.y);
        if (!start) continue;
        for (const roomcheck::ReachModel::Place& place : model.Reach(*start)) {
          for (const roomcheck::ReachModel::Move& move : model.MovesFrom(place))
            if (!move.touched.empty()) {
              hops = model.RouteTo(place);
              hops.push_back(move.hop);
              found = true;
              break;
            }
          if (found) break;
        }
      }
      if (!found) return stuck("no jump from a floor he reaches on foot passes through it");
      if (follow(*map, model, hops, left, &done, false) == Course::kFailed) return false;
    }
    return done() || stuck("his hops kept ending off the way");
  }

  // A point above the reach of every slash from a floor (a switch high over
  // the floor under it), struck from the air: along a route to the place
  // from which a move of the model (a jump, or a walk off an edge) brings it
  // within a slash, the quickest, and that move with ATTACK in the frame the
  // model found (UP with it for an upward slash). Until `done` holds (the
  // switch's timer runs), a few times; without `done`, once.
  bool strikeFromAir(float x, float y, const std::function<bool()>& done) {
    const std::optional<MapFileRecord> map = RoomMap();
    if (!map) return play_.fail("no map of room " + std::to_string(SaveData.roomId) + " to walk by");
    const int32_t room = SaveData.roomId;
    auto left = [room] { return SaveData.roomId != room || ROOM_CHANGE.timer > 0 || escapeSequenceStep != 0; };
    for (int tries = 0; tries < tries_; ++tries) {
      if ((done && done()) || left()) return true;
      if (!play_.settle(1200, true)) return false;
      const MY_STATUS& p = gamePlayer;
      if (!offObjectFloor(*map)) return false;
      if (!SpotNow(*map)) return stuck("he stands on nothing the map knows");
      roomcheck::ReachModel model(*map, LiveClosedTiles(play_.spared()), LiveAbilities());
      model.SetRightOnly(LiveRightOnlyTiles());
      model.SetSlideThrough(LiveSlideThroughTiles());
      if (const std::vector<roomcheck::ReachModel::Floor> floors = ModelFloors(); !floors.empty())
        model.SetFloors(floors);
      model.SetZones(OtherWarps({}));
      model.SetTargets({{x, y}});
      const std::optional<roomcheck::ReachModel::Place> start = model.Settle(std::round(p.x), p.y);
      std::vector<Hop> hops;
      std::optional<roomcheck::ReachModel::AirStrike> strike;
      int best = 0;
      if (start)
        for (const roomcheck::ReachModel::Place& place : model.Reach(*start))
          for (const roomcheck::ReachModel::AirStrike& a : model.AirStrikesFrom(place)) {
            if (a.target != 0 || !a.touched.empty()) continue;
            std::vector<Hop> way = model.RouteTo(place);
            int frames = a.hop.frames;
            for (const Hop& h : way) frames += h.frames;
            if (strike && frames >= best) continue;
            hops = std::move(way);
            strike = a;
            best = frames;
          }
      if (!strike) return stuck("no jump from a floor he reaches on foot brings it within a slash");
      const Course course = follow(*map, model, hops, left, nullptr, false);
      if (course == Course::kFailed) return false;
      if (course == Course::kDone) return true;
      if (course == Course::kOff) continue;
      model_ = &model;
      knocked_ = false;
      const bool played = stepTo(static_cast<float>(strike->hop.fromX), strike->hop.dir) && playStrike(*strike);
      model_ = nullptr;
      if (!played) return false;
      if (!done) return true;
    }
    return done() || stuck("his slashes from the air kept missing it");
  }

 private:
  bool stuck(const std::string& why) {
    if (quiet_) return false;
    return play_.fail(what_ + ": stuck in room " + std::to_string(SaveData.roomId) + " at " +
                      Where(gamePlayer.x, gamePlayer.y) + ": " + why);
  }

  // Put down by a door in shut gates (room 514's doors stand in them), he
  // is hit by them in his first frame and knocked about by them from then
  // on, his keys no use but DASH: he gets out as the model's KnockedOut
  // finds, DASH pressed anew every other frame until he recovers and a side
  // key held, by the way whose landing the goals are reached from (the one
  // with the fewest hits among those). Only right after that first hit:
  // the model's ways start there.
  bool outOfShutGates(const MapFileRecord& map, std::span<const Spot> goals) {
    const MY_STATUS& p = gamePlayer;
    if ((p.moveFlags & kMoveHurt) == 0 || p.knockTimer != -1) return true;
    std::vector<std::pair<int, int>> gates;  // every shut gate's tile, in slot order
    bool inGate = false;
    for (OBJ_STATUS* obj : OBJ_TABLE) {
      if (obj == nullptr || obj->alive == 0) continue;
      const auto* timed = dynamic_cast<const OBJ_GATE*>(obj);
      const auto* coloured = dynamic_cast<const OBJ_GATE2*>(obj);
      if ((timed == nullptr || timed->open()) && (coloured == nullptr || coloured->open())) continue;
      gates.emplace_back(static_cast<int>(std::floor(obj->x / 40)), static_cast<int>(std::floor(obj->y / 40)));
      inGate = inGate || (std::fabs(gameMap.WrapDeltaX(p.x, obj->x)) < 20 + roomcheck::kReachHalfWidth &&
                          std::fabs(obj->y - p.y) < 20 + roomcheck::kReachHalfHeight);
    }
    if (!inGate) return true;
    roomcheck::ClosedTiles closed = LiveClosedTiles(play_.spared());
    for (const auto& g : gates) closed.erase(g);
    roomcheck::ReachModel knocks(map, closed, LiveAbilities());
    knocks.SetRightOnly(LiveRightOnlyTiles());
    knocks.SetSlideThrough(LiveSlideThroughTiles());
    if (const std::vector<roomcheck::ReachModel::Floor> floors = ModelFloors(); !floors.empty())
      knocks.SetFloors(floors);
    knocks.Watch(gates);
    std::vector<uint16_t> shut(gates.size());
    for (size_t i = 0; i < shut.size(); ++i) shut[i] = static_cast<uint16_t>(i);
    const roomcheck::ReachModel::Place at{
        static_cast<int>(std::round(p.x)),
        static_cast<int>(std::floor((p.y + roomcheck::kReachHalfHeight) / 40 + 0.5f))};
    std::vector<roomcheck::ReachModel::KnockOut> ways = knocks.KnockedOut(at, shut);
    if (ways.empty()) return stuck("no way out of the shut gates he stands in");
    std::stable_sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.hits < b.hits; });
    roomcheck::ReachModel& model = Model(SaveData.roomId, map, LiveClosedTiles(play_.spared()), OtherWarps(goals));
    const roomcheck::ReachModel::KnockOut* way = &ways.front();
    for (const roomcheck::ReachModel::KnockOut& k : ways) {
      const std::vector<roomcheck::ReachModel::Place>& reached = model.Reach(k.to);
      if (std::any_of(reached.begin(), reached.end(), [&](const roomcheck::ReachModel::Place& q) {
            return std::find(goals.begin(), goals.end(), model.SpotOf(q)) != goals.end();
          })) {
        way = &k;
        break;
      }
    }
    const Hop& hop = way->hop;
    for (int f = 1; f < hop.frames; ++f) {
      int keys[2];
      size_t n = 0;
      if (hop.dir != 0 && f >= hop.dirDelay && f < hop.dirDelay + hop.dirFrames)
        keys[n++] = hop.dir < 0 ? kLeft : kRight;
      if (f >= hop.dashFrom && f < hop.dashUntil && (f - hop.dashFrom) % 2 == 0) keys[n++] = kDash;
      if (!play_.frame(std::span<const int>(keys, n))) return false;
    }
    return true;
  }

  // Carried by a rising floor (the start floor of rooms 708-710 he arrives
  // on, which rises a second before it stops), he rides it to rest: the
  // ways the model finds from where it bears him now are gone a frame
  // later. One that never stops carries him into what lies above it.
  template <typename Left>
  bool rideToRest(const Left& left) {
    for (int f = 0; f < kRideToRestFrames; ++f) {
      if (left() || !OnRisingFloor()) return true;
      if (!play_.frame()) return false;
    }
    return true;
  }

  // Standing on what the map does not hold (a moving floor, a block), he
  // walks off it, one way and then the other, until he stands on the map.
  bool offObjectFloor(const MapFileRecord& map) {
    for (const int key : {kLeft, kRight, kLeft}) {
      if (roomcheck::SpotAt(map, gamePlayer.x, gamePlayer.y) || OnStillFloor()) return true;
      for (int f = 0; f < 60 && !roomcheck::SpotAt(map, gamePlayer.x, gamePlayer.y); ++f) {
        const int keys[] = {key};
        if (!play_.frame(keys)) return false;
      }
      if (!still()) return false;
    }
    return true;
  }

  // Standing where a moving floor sweeps (knocked there), he walks out of
  // its stretch, the nearer way first. Whether he did (at most a few times
  // a walk).
  bool outOfStretch(const roomcheck::ReachModel& model) {
    if (stretchExits_ >= kStretchExits || !model.InAnyStretch(gamePlayer.x, gamePlayer.y)) return false;
    ++stretchExits_;
    const auto clearAfter = [&](int dir) {
      for (int n = 1; n < 40; ++n)
        if (!model.InAnyStretch(gamePlayer.x + static_cast<float>(dir * n) * roomcheck::kReachWalkSpeed, gamePlayer.y))
          return n;
      return 40;
    };
    const int left = clearAfter(-1), right = clearAfter(1);
    for (const int dir : {left <= right ? -1 : 1, left <= right ? 1 : -1}) {
      const int keys[] = {dir < 0 ? kLeft : kRight};
      for (int f = 0; f < 60 && model.InAnyStretch(gamePlayer.x, gamePlayer.y); ++f)
        if (!play_.frame(keys)) return false;
      if (!still()) return false;
      if (!model.InAnyStretch(gamePlayer.x, gamePlayer.y)) return true;
    }
    return true;
  }

  enum class Course { kOn, kOff, kDone, kFailed };

  // The hops in turn, his position read after each: kOff once one did not
  // end where it should, kDone once he left the room or `done` holds.
  Course follow(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
                const std::function<bool()>& left, const std::function<bool()>* done, bool yieldToSweepers) {
    model_ = &model;
    knocked_ = false;
    swarm_ = SwarmAround();
    reds_ = !swarm_ && RedsAbout();
    liftClimb_ = FloorLifts();
    sealedClimb_ = SealedClimb();
    slashReds_ = reds_ || (liftClimb_ && RedsAbout());
    const Course course = followHops(map, model, hops, left, done, yieldToSweepers);
    // The model may not outlive the walk's try: no recovery steers by it after.
    model_ = nullptr;
    return course;
  }
  Course followHops(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
                    const std::function<bool()>& left, const std::function<bool()>* done, bool yieldToSweepers) {
    sweeperWatch_ = yieldToSweepers;
    strayed_ = false;
    for (size_t i = 0; i < hops.size(); ++i) {
      const Hop& hop = hops[i];
      const auto lifeBefore = gamePlayer.life;
      routeSpots_.clear();
      if (const std::optional<Spot> here = SpotNow(map)) routeSpots_.push_back(*here);
      for (size_t k = i; k < hops.size(); ++k) routeSpots_.push_back(hops[k].to);
      if (yieldToSweepers) {
        const Course course = watchSweepers(map, hops, i);
        if (course != Course::kOn) return course;
      }
      if (Timed(hop)) {
        bool late = false;
        if (!stepTo(static_cast<float>(hop.fromX)) || !playTimed(hop, model, late)) return Course::kFailed;
        if (late || knocked_) return Course::kOff;
        if (left() || (done != nullptr && (*done)())) return Course::kDone;
        // A ride that ends at a way out the floor carries him past: he is
        // there while it passes, and takes it at once.
        if (EndsRiding(hop))
          return i + 1 == hops.size() && std::fabs(gameMap.WrapDeltaX(gamePlayer.x, static_cast<float>(hop.toX))) < 3
                     ? Course::kDone
                     : Course::kOff;
      } else {
        const int stepDir = hop.kind == HopKind::kWalk ? 0 : hop.dir;
        bool struck = false;
        if (!stepTo(static_cast<float>(hop.fromX), stepDir) || !clearOfBeams(hop) ||
            !clearOfShots(map, model, hops, i) || !clearOfWalkers(map, model, hop) ||
            !(sealedClimb_ ? fightOnStair(hop, struck) : guard(struck)) ||
            (struck && !knocked_ && !stepTo(static_cast<float>(hop.fromX), stepDir)) ||
            (!knocked_ && hop.kind == HopKind::kWalk && !clearWay(hop.dir)) || (!knocked_ && !play(hop)))
          return Course::kFailed;
      }
      if (left() || (done != nullptr && (*done)())) return Course::kDone;
      wary_ = wary_ || gamePlayer.life < lifeBefore;
      if (knocked_) return Course::kOff;
      const std::optional<Spot> now = SpotNow(map);
      if (!now || !(*now == hop.to)) {
        strayed_ = gamePlayer.life >= lifeBefore;
        // Hurt on the way, he was knocked off it: no way gone wrong (under
        // the turrets of room 522 a walk meets more knocks than it has tries).
        knocked_ = knocked_ || !strayed_;
        return Course::kOff;
      }
    }
    return Course::kOn;
  }

  // Hops timed by the room's floors (rides, and moves past where they
  // sweep): their keys are played to the frame, as the model pressed them.
  static bool Timed(const Hop& hop) { return hop.floor >= 0 || hop.kind == HopKind::kRide; }
  static bool EndsRiding(const Hop& hop) {
    return hop.kind == HopKind::kRide && hop.alightAt > 0 && hop.frames == hop.alightAt && hop.alightDir == 0 &&
           hop.alightJumpFrames == 0;
  }

  // A timed hop: he waits, standing still, for the frame of the floors'
  // clock it starts at (`late` when that frame has passed for good), looks
  // that the floor is where the model has it then, and plays its keys
  // frame by frame: the boarding keys from the first, the alight keys from
  // alightAt, until he stands again.
  bool playTimed(const Hop& hop, const roomcheck::ReachModel& model, bool& late) {
    late = false;
    RoomFloors& floors = MadeFloors();
    // A lift rests until his keys start it: its ride waits for no clock.
    if (hop.floor >= 0 && hop.floorFrame >= 0) {
      int64_t at = hop.floorFrame;
      if (floors.clock > at) {
        if (hop.floorLoop <= 0) {
          late = true;
          return true;
        }
        at += (floors.clock - at + hop.floorLoop - 1) / hop.floorLoop * hop.floorLoop;
      }
      const int64_t wait = at - floors.clock;
      float waitX = gamePlayer.x;
      const float waitY = gamePlayer.y;
      for (int64_t f = 0; floors.clock < at; ++f) {
        if (f > wait + kClockSlack) return stuck("the floors stood still while he waited for them");
        if (!frame()) return false;
        if (knocked_) return true;
        if (Grounded() && gamePlayer.x == waitX && gamePlayer.y == waitY) continue;
        // Knocked from where he waits (a shot, an enemy): back there while
        // the time allows, else his keys would start from elsewhere and
        // the way is found again from where he is.
        if (!still()) return false;
        if (knocked_) return true;
        const float back = std::fabs(gameMap.WrapDeltaX(gamePlayer.x, waitX));
        if (gamePlayer.y != waitY || static_cast<float>(at - floors.clock) < back / kStepBackSpeed + kStepBackSpare) {
          late = true;
          return true;
        }
        if (!stepTo(waitX)) return false;
        if (knocked_) return true;
        if (floors.clock >= at || !Grounded() || gamePlayer.y != waitY) {
          late = true;
          return true;
        }
        waitX = gamePlayer.x;
      }
      const auto f = static_cast<size_t>(hop.floor);
      if (f < floors.slots.size()) {
        const auto* mover = dynamic_cast<const FloorMover*>(OBJ_TABLE[floors.slots[f]]);
        const auto [x, y] = model.FloorAt(hop.floor, floors.clock);
        if (mover == nullptr || std::fabs(gameMap.WrapDeltaX(mover->x, x)) > 0.5f || std::fabs(mover->y - y) > 0.5f)
          return stuck("the moving floor is not where its clock puts it");
      }
    }
    const bool alights = hop.kind == HopKind::kRide || hop.alightDir != 0 || hop.alightJumpFrames != 0;
    for (int f = 0; f < hop.frames; ++f) {
      const bool off = alights && f >= hop.alightAt;
      const int k = off ? f - hop.alightAt : f;
      const int jump = off ? hop.alightJumpFrames : hop.jumpFrames;
      const int dir = off ? hop.alightDir : hop.dir;
      const int delay = off ? hop.alightDirDelay : hop.dirDelay;
      const int held = off ? hop.alightDirFrames : hop.dirFrames;
      int keys[2];
      size_t n = 0;
      if (k < jump) keys[n++] = kJump;
      if (dir != 0 && k >= delay && k < delay + held) keys[n++] = dir < 0 ? kLeft : kRight;
      if (!frame(std::span<const int>(keys, n))) return false;
      if (knocked_) return true;
    }
    return EndsRiding(hop) || still();
  }

  // Whether a sweeper meets him on the stretch of `hops` from `first` that
  // runs in its band: each hop of it, with the steps to its start, is done
  // before the sweeper reaches either of its ends (with a few frames to
  // spare), up to the first that ends clear of the band; a stretch that
  // ends in it (where he goes on at once: a warp over it) keeps him there a
  // while more. Only sweepers that reach him within `horizon` frames count.
  static bool Threatened(const std::vector<Sweeper>& sweepers, const std::vector<Hop>& hops, size_t first, float x,
                         int feet, float horizon) {
    for (const Sweeper& s : sweepers) {
      if (FramesUntilSwept(s, x) > horizon) continue;
      float frames = 0;
      float at = x;
      int row = feet;
      bool exposed = InBand(s, TopOn(row), BottomOn(row));
      for (size_t k = first; k < hops.size(); ++k) {
        const Hop& hop = hops[k];
        frames += std::fabs(gameMap.WrapDeltaX(at, static_cast<float>(hop.fromX))) / 2.5f + hop.frames;
        const float rise = hop.jumpFrames > 0 ? roomcheck::kReachJumpApex : 0;
        const bool inBand =
            InBand(s, std::min(TopOn(row), TopOn(hop.to.row)) - rise, std::max(BottomOn(row), BottomOn(hop.to.row)));
        at = static_cast<float>(hop.toX);
        row = hop.to.row;
        const bool endsClear = !InBand(s, TopOn(row), BottomOn(row));
        if (inBand) {
          exposed = true;
          const float until = std::min(FramesUntilSwept(s, static_cast<float>(hop.fromX)), FramesUntilSwept(s, at));
          if (until < frames + kSweepSpare + (k + 1 == hops.size() && !endsClear ? kSweepLinger : 0)) return true;
        }
        if (exposed && endsClear) break;
      }
    }
    return false;
  }

  // Of the places clear of every sweeper's band that he reaches before any
  // of them reaches him on the way, the one nearest `toward` along x (where
  // his route goes), and the hops there.
  static bool findCover(roomcheck::ReachModel& model, const std::vector<Sweeper>& sweepers, float x, int feet,
                        float toward, std::vector<Hop>& hops) {
    const std::optional<roomcheck::ReachModel::Place> start =
        model.Settle(std::round(x), static_cast<float>(feet * 40) - roomcheck::kReachHalfHeight);
    if (!start) return false;
    float best = 0;
    for (const roomcheck::ReachModel::Place& place : model.Reach(*start)) {
      const bool clear = std::none_of(sweepers.begin(), sweepers.end(), [&](const Sweeper& s) {
        return InBand(s, TopOn(place.row), BottomOn(place.row));
      });
      if (!clear || place == *start) continue;
      const float off = std::fabs(gameMap.WrapDeltaX(static_cast<float>(place.x), toward));
      if (!hops.empty() && off >= best) continue;
      std::vector<Hop> way = model.RouteTo(place);
      if (way.empty() || Threatened(sweepers, way, 0, x, feet, 1e9f)) continue;
      hops = std::move(way);
      best = off;
    }
    return !hops.empty();
  }

  // Before hop `i`: standing clear of a sweeper's band, he waits until it
  // has gone by when it would meet him on the stretch ahead; standing in it
  // with one about to meet him there, he leaves the route to take cover
  // (kOff). A stretch longer than a sweeper's round he starts at once.
  Course watchSweepers(const MapFileRecord& map, const std::vector<Hop>& hops, size_t i) {
    std::vector<Sweeper> sweepers = LiveSweepers();
    if (sweepers.empty()) return Course::kOn;
    const std::optional<Spot> at = SpotNow(map);
    if (!at) return Course::kOn;
    const bool clear = std::none_of(sweepers.begin(), sweepers.end(),
                                    [&](const Sweeper& s) { return InBand(s, TopOn(at->row), BottomOn(at->row)); });
    if (!clear) {
      if (covers_ < kCovers && Threatened(sweepers, hops, i, gamePlayer.x, at->row, kCoverHorizon)) return Course::kOff;
      return Course::kOn;
    }
    // Whether the stretch could be done between two passes at all: from the
    // moment each has just gone by him. One too long for that he starts once
    // none is near, and takes cover on the way.
    std::vector<Sweeper> passed = sweepers;
    for (Sweeper& s : passed)
      s.x = gamePlayer.x + (s.speed > 0 ? 1.0f : -1.0f) * (s.halfWidth + roomcheck::kReachHalfWidth + 1);
    const float horizon = Threatened(passed, hops, i, gamePlayer.x, at->row, 1e9f) ? kCoverHorizon : 1e9f;
    const float round = static_cast<float>(gameMap.circumference) / std::fabs(sweepers.front().speed);
    for (int f = 0; f < 2 * static_cast<int>(round) + 60; ++f) {
      sweepers = LiveSweepers();
      if (sweepers.empty() || !Threatened(sweepers, hops, i, gamePlayer.x, at->row, horizon)) return Course::kOn;
      if (!play_.frame()) return Course::kFailed;
    }
    return Course::kOn;
  }

  // Walking in a sweeper's band with one about to come: he stops, to take
  // cover, unless it comes only after he reaches the walk's end `toX` (held
  // up on the way, by a slash at a dasher, he may still have the time).
  bool sweeperComing(float toX) const {
    if (!sweeperWatch_ || covers_ >= kCovers) return false;
    const float top = gamePlayer.y - roomcheck::kReachHalfHeight;
    const float bottom = gamePlayer.y + roomcheck::kReachHalfHeight;
    const float walk = std::fabs(gameMap.WrapDeltaX(gamePlayer.x, toX)) / roomcheck::kReachWalkSpeed;
    for (const Sweeper& s : LiveSweepers()) {
      if (!InBand(s, top, bottom)) continue;
      const float until = FramesUntilSwept(s, gamePlayer.x);
      if (until < kCoverHorizon && std::min(until, FramesUntilSwept(s, toX)) < walk + kSweepSpare) return true;
    }
    return false;
  }

  // A moving enemy (one seen elsewhere the last time he looked) level with
  // him within a slash on the side `dir`. Turrets that never move are
  // passed as the route goes: slashing them would hold him under their fire.
  const OBJ_STATUS* enemyInWay(int dir, bool tanksOnly = false) {
    const OBJ_STATUS* found = nullptr;
    for (OBJ_STATUS* obj : OBJ_TABLE) {
      if (obj == nullptr || obj->alive == 0 || obj->life <= 0) continue;
      const std::string& name = ClassNameOf(*obj);
      const bool tank = name == "EYE_TANK";
      if ((name.rfind("ENE_", 0) != 0 || tanksOnly) && !tank) continue;
      if (!marks_.seeMoving(*obj, tank) || found != nullptr || marks_.givenUp(*obj)) continue;
      // A shadow sword is struck only while it strikes: sinking back into
      // the floor and lurking there it takes no blow.
      if (const auto* sword = dynamic_cast<const ENE_SHADOWSWORD*>(obj);
          sword != nullptr && sword->phase != ENE_SHADOWSWORD::kStrike)
        continue;
      const Aim aim = AimAt(*obj);
      const float dx = gameMap.WrapDeltaX(gamePlayer.x, aim.x) * static_cast<float>(dir);
      if (aim.shown && dx > 0 && dx < kSlashReach + aim.radius && std::fabs(aim.y - gamePlayer.y) < 20 + aim.radius)
        found = obj;
    }
    return found;
  }

  // An enemy that moves and stands in his way, level with him and within a
  // slash on the side he is about to go, is slashed before the walk rather
  // than walked into, blow after blow while it stands there (one shut in its shell opens
  // in time); one that takes no harm from a long run of blows is left alone.
  bool clearWay(int dir) {
    // In a fight (the quiet walks of its pilot) the pilot chooses what to strike.
    if (dir == 0 || quiet_) return true;
    // A tank he has begun to slash he slashes on while it stays within his
    // reach, whatever part of it shows highest (its shell as it opens or
    // jumps) and on whichever side (it jumps at him), until it falls or
    // shrugs off his blows; on top of him, he steps away from it first.
    ObjRef current;
    for (int turn = 0; turn < kClearTurns; ++turn) {
      int side = dir;
      const OBJ_STATUS* held = current.get();
      const bool keepOn = held != nullptr && ClassNameOf(*held) == "EYE_TANK" && StaysNear(*held, side);
      const OBJ_STATUS* inWay = keepOn ? held : enemyInWay(dir);
      if (inWay == nullptr) return true;
      const ObjRef ref = ObjRef::Of(inWay);
      if (ref != current) side = dir;
      current = ref;
      if (keepOn && std::fabs(gameMap.WrapDeltaX(gamePlayer.x, inWay->x)) < kTooClose) {
        const int away[] = {side < 0 ? kRight : kLeft};
        if (!frames(kStepAwayFrames, away) || !still()) return false;
        if (knocked_) return true;
        continue;
      }
      marks_.striking(*inWay);
      const int keys[] = {kAttack, side < 0 ? kLeft : kRight};
      if (!frame(keys) || !frames(kStrikeFrames - 1) || !still()) return false;
      if (knocked_) return true;
      // A blow that kills it may free its slot and memory: it is read no
      // more.
      inWay = ref.get();
      if (inWay == nullptr) {
        marks_.forget(ref);
        current.reset();
        continue;
      }
      marks_.struck(*inWay);
    }
    return true;
  }

  static int Facing() { return (gamePlayer.moveFlags & kMoveFacingLeft) != 0 ? -1 : 1; }

  // Whether a step of a walk toward `dir` (what a turn costs him) leaves him
  // on the floor he stands on, as the model has it.
  bool StepKeepsFloor(int dir) const {
    if (model_ == nullptr || !Grounded()) return true;
    const MY_STATUS& p = gamePlayer;
    const std::optional<roomcheck::ReachModel::Place> here = model_->Settle(std::round(p.x), p.y);
    const std::optional<roomcheck::ReachModel::Place> there =
        model_->Settle(std::round(p.x + static_cast<float>(dir) * roomcheck::kReachWalkSpeed), p.y);
    return here && there && here->row == there->row;
  }

  // The final area's creatures and snowballs, which a blow fells, that
  // come within his slash where he stands before a hop: slashed first (up
  // at what is above him), the nearest first, while any does. `struck`
  // says whether he slashed at all.
  bool guard(bool& struck) {
    struck = false;
    if (quiet_ || !swarm_) return true;
    for (int blow = 0; blow < kGuardBlows && !knocked_; ++blow) {
      const MY_STATUS& p = gamePlayer;
      // Blinking after a blow, nothing touches him, and a slash would end
      // the blinking: he climbs on under its cover instead.
      if (p.invulnFrames > 1) return true;
      int keys[3] = {kAttack, 0, 0};
      size_t n = 0;
      float nearest = 0;
      for (OBJ_STATUS* obj : OBJ_TABLE) {
        if (obj == nullptr || obj->alive == 0 || obj->life <= 0) continue;
        const std::string& name = ClassNameOf(*obj);
        if (name != "ENE_EXSNOW" && name != "ENE_EXRED" && name != "ENE_EXYELLOW" && name != "ENE_EXGREEN") continue;
        const Aim aim = AimAt(*obj);
        if (!aim.shown) continue;
        const float dx = gameMap.WrapDeltaX(p.x, aim.x), dy = aim.y - p.y;
        const float d = std::fabs(dx) + std::fabs(dy);
        if (n != 0 && d >= nearest) continue;
        const int facing = dx < 0 ? -1 : 1;
        // A slash meets it where its circle reaches into the blow's, with a
        // few pixels to spare for its own move.
        const auto meets = [&](const roomcheck::SlashCircle& c) {
          const float cx = dx - c.x * static_cast<float>(facing), cy = dy - c.y;
          const float reach = c.radius + aim.radius - kGuardSpare;
          return cx * cx + cy * cy < reach * reach;
        };
        // A side key held with the slash (to turn, or for the slash up and
        // ahead) steps him along: not where that step walks him off his
        // ledge.
        const bool turn = facing != Facing();
        const int side = facing < 0 ? kLeft : kRight;
        const bool canStep = StepKeepsFloor(facing);
        if ((!turn || canStep) && meets(roomcheck::kReachSlash)) {
          keys[1] = side;
          n = turn ? 2 : 1;
        } else if (meets(roomcheck::kReachSlashUp)) {
          keys[1] = kUp;
          n = 2;
        } else if (canStep && meets(roomcheck::kReachSlashUpSide)) {
          keys[1] = kUp;
          keys[2] = side;
          n = 3;
        } else {
          continue;
        }
        nearest = d;
      }
      if (n == 0) return true;
      struck = true;
      if (!frame(std::span<const int>(keys, n)) || !frames(kStrikeFrames - 1) || !still()) return false;
    }
    return true;
  }

  // Room 707's reds as he sees them, by slot and serial, as the last frame
  // left them: where each shows on the screen (where it moves in straight
  // lines) and how far it moved there in that frame, whether it dashes and
  // how far into its cycle (its afterimages show both), and where a dash it
  // has just begun is bound (where he stood as it began).
  struct RedTrack {
    float sx = 0, sy = 0, svx = 0, svy = 0, radius = 0;
    float aimX = 0, aimY = 0;
    int32_t state = 0, counter = 0;
    int seen = -1;  // the frame run last looked at it
  };
  std::map<ObjRef, RedTrack> redTracks_;

  void watchReds() {
    const int now = play_.framesRun();
    if (!redTracks_.empty() && redTracks_.begin()->second.seen == now) return;
    const MY_STATUS& p = gamePlayer;
    for (OBJ_STATUS* obj : OBJ_TABLE) {
      if (obj == nullptr || obj->alive == 0 || obj->life <= 0 || ClassNameOf(*obj) != "ENE_EXRED") continue;
      const auto [it, fresh] = redTracks_.try_emplace(ObjRef::Of(obj));
      RedTrack& t = it->second;
      const bool known = !fresh && t.seen == now - 1;
      const nobra::Sprite& body = nobra::SpritePool[obj->mainSprite];
      const float sx = body.world.m[3][0], sy = body.world.m[3][1];
      t.svx = known ? sx - t.sx : 0;
      t.svy = known ? sy - t.sy : 0;
      t.sx = sx;
      t.sy = sy;
      t.radius = AimAt(*obj).radius;
      t.state = obj->state;
      t.counter = obj->counter;
      t.seen = now;
      if (obj->state != kRedDashing || obj->counter <= 1) {
        t.aimX = p.x;
        t.aimY = p.y;
      }
    }
    std::erase_if(redTracks_, [&](const auto& e) { return e.second.seen != now; });
  }

  // The speed of a dash's move at its counter c (it sets off a few frames
  // after the counter starts, then slows by half a pixel a frame), as a
  // share of its first.
  static float DashShare(int32_t c) {
    if (c < kDashFirstMove || c > kDashFirstMove + 31) return 0;
    return (16.0f - 0.5f * static_cast<float>(c - kDashFirstMove)) / 16.0f;
  }

  // Where a red will be k frames on (relative to where he is), as it goes
  // on the screen: a dash along its line, slowing; a drift straight on; a
  // drift that ends in a new dash at where he stands now.
  std::pair<float, float> redAhead(const RedTrack& t, int k) const {
    const MY_STATUS& p = gamePlayer;
    float x = t.sx, y = t.sy;
    int32_t c = t.counter;
    bool dashing = t.state == kRedDashing;
    float ux = 0, uy = 0, first = 0;
    const auto aimFrom = [&](float wx, float wy) {
      const RingPoint a = gameMap.ProjectToRing(wx, wy);
      const float d = std::hypot(a.screenX - x, a.screenY - y);
      ux = d > 0 ? (a.screenX - x) / d : 0;
      uy = d > 0 ? (a.screenY - y) / d : 0;
      first = 16 * std::hypot(x, y) / gameMap.radius;
    };
    if (dashing) {
      const float seen = std::hypot(t.svx, t.svy), share = DashShare(c);
      if (seen > 0.5f && share > 0.2f) {
        ux = t.svx / seen;
        uy = t.svy / seen;
        first = seen / share;
      } else {
        aimFrom(t.aimX, t.aimY);
      }
    }
    for (int j = 1; j <= k; ++j) {
      ++c;
      if (!dashing && t.state != 0 && c > kRedCycle) {
        dashing = true;
        c = 0;
        aimFrom(p.x, p.y);
      }
      if (dashing && c <= kDashFirstMove + 31) {
        x += ux * first * DashShare(c);
        y += uy * first * DashShare(c);
      } else if (t.state != 0) {
        x += t.svx;
        y += t.svy;
      }
    }
    const PlanePoint w = gameMap.ScreenToWorld(x, y);
    return {gameMap.WrapDeltaX(p.x, w.x), w.y - p.y};
  }

  // His place k frames into a hop, relative to where it starts: the held
  // rise, then his fall, the side key's steps, down to the floor it ends on.
  static std::pair<float, float> HopAt(const Hop& hop, int k) {
    float x = 0, y = 0, vy = 0;
    bool air = false;
    const float land = static_cast<float>(hop.to.row * 40) - roomcheck::kReachHalfHeight - gamePlayer.y;
    for (int j = 0; j < k && j < hop.frames; ++j) {
      if (j >= hop.dirDelay && j < hop.dirDelay + hop.dirFrames)
        x += static_cast<float>(hop.dir) * roomcheck::kReachWalkSpeed;
      if (hop.kind != HopKind::kJump) continue;
      if (j >= hop.jumpDelay && j < hop.jumpDelay + hop.jumpFrames) {
        vy = -11;
        air = true;
      } else if (air) {
        vy = std::min(vy + 1, 15.0f);
      }
      y += vy;
      if (air && vy > 0 && y >= land) {
        y = land;
        air = false;
        vy = 0;
      }
    }
    if (hop.kind != HopKind::kJump && k >= hop.frames) y = land;
    return {x, y};
  }

  // The first frame from now (0: this one) a red touches him while he goes
  // as `at` says (his place k frames on, relative to now), within `horizon`;
  // horizon + 1 when none does.
  template <typename At>
  int firstTouch(const At& at, int horizon) const {
    for (int k = 0; k <= horizon; ++k) {
      const auto [px, py] = at(k);
      for (const auto& [ref, t] : redTracks_) {
        const auto [rx, ry] = redAhead(t, k + 1);
        const float reach = kBodyTouch + t.radius;
        if ((rx - px) * (rx - px) + (ry - py) * (ry - py) < reach * reach) return k;
      }
    }
    return horizon + 1;
  }

  // Up the sealed climb's stair he fights as a player does, frame by frame,
  // before each hop: he sets off once the hop takes him clear of every red
  // he sees coming (a dash goes on to where he stood); else he meets the one
  // that comes first with the slash that strikes it before it reaches him,
  // pressed as it comes within its reach (never while the last slash runs,
  // where a press would only chain its follow-up, unless the follow-up
  // strikes it), or waits for his slash; a while at most.
  bool fightOnStair(const Hop& hop, bool& struck) {
    struck = false;
    if (quiet_) return true;
    for (int f = 0; f < kStairFightFrames && !knocked_; ++f) {
      const MY_STATUS& p = gamePlayer;
      if (!Grounded() || (p.moveFlags & kMoveHurt) != 0) {
        if (!still()) return false;
        continue;
      }
      // Frames played past frame() (a recovery's) leave the reds unwatched.
      watchReds();
      // Blinking after a blow, nothing touches him: he climbs on.
      if (p.invulnFrames > 1) return true;
      const bool free = p.actionFrames == 0;
      const bool open = !free && p.actionFrames <= p.comboFrame;
      const int hopHorizon = hop.frames + kLandSpare;
      const int onHop = firstTouch([&](int k) { return HopAt(hop, k); }, hopHorizon);
      if ((free || open) && onHop > hopHorizon) return true;
      const int standing = firstTouch([](int) { return std::pair{0.0f, 0.0f}; }, kStandHorizon);
      // The slashes he may strike with now.
      struct Blow {
        roomcheck::SlashCircle c;
        int facing;
        int keys[3];
        size_t n;
      };
      Blow blows[5];
      size_t nb = 0;
      const int facing = (p.moveFlags & kMoveFacingLeft) != 0 ? -1 : 1;
      if (free) {
        for (const int side : {-1, 1}) {
          // A side key held steps him along: not off his step of the stair.
          // The slash ahead needs none.
          const int sideKey = side < 0 ? kLeft : kRight;
          if (!StepKeepsFloor(side)) {
            if (side == facing) blows[nb++] = {roomcheck::kReachSlash, side, {kAttack, 0, 0}, 1};
            continue;
          }
          blows[nb++] = {roomcheck::kReachSlash, side, {kAttack, sideKey, 0}, 2};
          blows[nb++] = {roomcheck::kReachSlashUpSide, side, {kAttack, kUp, sideKey}, 3};
        }
        blows[nb++] = {roomcheck::kReachSlashUp, facing, {kAttack, kUp, 0}, 2};
      } else if (open && p.actionId == kActSlash) {
        blows[nb++] = {kFollowUpSlash, facing, {kAttack, 0, 0}, 1};
      } else if (open && p.actionId == kActSlashUp) {
        blows[nb++] = {roomcheck::kReachSlashUpSide, facing, {kAttack, 0, 0}, 1};
      } else if (open && p.actionId == kActFollowUp) {
        blows[nb++] = {kDownSlash, facing, {kAttack, 0, 0}, 1};
      }
      // The blow that strikes the most reds now coming, each before it
      // reaches him, one of them within the next frames.
      const Blow* best = nullptr;
      int bestCount = 0;
      for (size_t b = 0; b < nb; ++b) {
        int count = 0;
        bool soon = false;
        for (const auto& [ref, t] : redTracks_) {
          int reachesAt = kStandHorizon + 1;
          for (int k = 0; k <= kStandHorizon; ++k) {
            const auto [rx, ry] = redAhead(t, k + 1);
            const float reach = kBodyTouch + t.radius;
            if (rx * rx + ry * ry < reach * reach) {
              reachesAt = k;
              break;
            }
          }
          if (reachesAt > kStandHorizon) continue;
          for (int k = 0; k < std::min(kSlashLife, reachesAt); ++k) {
            const auto [rx, ry] = redAhead(t, k + 1);
            const float cx = rx - blows[b].c.x * static_cast<float>(blows[b].facing), cy = ry - blows[b].c.y;
            const float reach = blows[b].c.radius + t.radius - kGuardSpare;
            if (cx * cx + cy * cy < reach * reach) {
              ++count;
              if (k <= kStrikeLead) soon = true;
              break;
            }
          }
        }
        if (soon && count > bestCount) {
          best = &blows[b];
          bestCount = count;
        }
      }
      if (best != nullptr) {
        struck = true;
        if (!frame(std::span<const int>(best->keys, best->n))) return false;
        continue;
      }
      // Nothing to strike yet: on with the hop when it meets its first red
      // later than standing here would.
      if ((free || open) && onHop > standing) return true;
      if (!frame()) return false;
    }
    return true;
  }

  // Whether an enemy he slashes still stands within his slash and about his
  // height, alive and worth his blows; `side` gets the side it is on.
  bool StaysNear(const OBJ_STATUS& obj, int& side) const {
    if (obj.alive == 0 || obj.life <= 0) return false;
    if (marks_.givenUp(obj)) return false;
    const float dx = gameMap.WrapDeltaX(gamePlayer.x, obj.x);
    if (std::fabs(dx) >= kSlashReach + 40 || std::fabs(obj.y - gamePlayer.y) >= 60) return false;
    side = dx < 0 ? -1 : 1;
    return true;
  }

  // Small steps to the x a hop starts from (a frame's walk is 5 pixels).
  // A fight or a knock may leave him off the model's whole pixels: he then
  // stops short of the x rather than past it, on the side away from where
  // the hop goes, so that a jump from the very edge under a ledge is not
  // taken a fraction under its end.
  bool stepTo(float x, int dir = 0) {
    bool hurt = false;
    for (int i = 0; i < 400; ++i) {
      const float d = gameMap.WrapDeltaX(gamePlayer.x, x);
      const bool there = dir < 0 ? d > -5 && d <= 0 : dir > 0 ? d >= 0 && d < 5 : std::fabs(d) < 3;
      if (there) return frame();
      const int keys[] = {d > 0 ? kRight : kLeft};
      const auto life = gamePlayer.life;
      if (!frame(keys) || (!knocked_ && !frame())) return false;
      if (knocked_) return true;
      hurt = hurt || gamePlayer.life < life;
    }
    // Held back all the while, and hurt on the way (a laser fence that a
    // moving block let by as the way was found), he gives the hop up as for a
    // knock, and the way is found again as things stand.
    if (hurt) {
      knocked_ = true;
      return true;
    }
    return stuck("he cannot step to x " + std::to_string(static_cast<int>(x)));
  }

  // A jump of the model from where he stands, a few pixels off the x it was
  // found from (his steps stop short of it, a knock leaves a fraction):
  // where that lands him short of (or past) the ledge it meant to land on
  // by its edge, he holds the side key a frame more or less, or takes one
  // more step first, as he aims a jump by eye. False when a step failed.
  bool aim(Hop& hop) {
    if (hop.kind != HopKind::kJump || hop.dir == 0 || hop.dirFrames <= 0 || model_ == nullptr || !Grounded())
      return true;
    const MY_STATUS& p = gamePlayer;
    const std::optional<roomcheck::ReachModel::Place> here = model_->Settle(std::round(p.x), p.y);
    if (!here) return true;
    // Standing at the end of the hop's frames, on the place it meant.
    const auto lands = [&](const Hop& h, float x) {
      const std::vector<std::pair<float, float>> path = model_->PathOf(h, x, here->row);
      if (path.size() < 2 || path.size() < static_cast<size_t>(h.frames)) return false;
      const auto [ex, ey] = path.back();
      if (ey != path[path.size() - 2].second) return false;
      const float feet = ey + roomcheck::kReachHalfHeight;
      const int row = static_cast<int>(std::round(feet / 40));
      const auto ring = static_cast<float>(gameMap.circumference);
      const float at = std::fmod(std::fmod(std::round(ex), ring) + ring, ring);
      return std::fabs(feet - static_cast<float>(row * 40)) < 0.01f &&
             model_->SpotOf({static_cast<int>(at), row}) == hop.to;
    };
    // Only a jump that lands where the model meant from the model's own x,
    // and not from his.
    if (lands(hop, p.x) || !lands(hop, static_cast<float>(hop.fromX))) return true;
    const float step = static_cast<float>(hop.dir) * roomcheck::kReachWalkSpeed;
    for (const bool further : {false, true}) {
      if (further && !StepKeepsFloor(hop.dir)) break;
      for (const int more : {0, 1, -1, 2, -2}) {
        if (more == 0 && !further) continue;
        Hop h = hop;
        h.dirFrames += more;
        if (h.dirFrames <= 0 || h.dirDelay + h.dirFrames > h.frames || !lands(h, p.x + (further ? step : 0))) continue;
        hop = h;
        if (!further) return true;
        const int keys[] = {hop.dir < 0 ? kLeft : kRight};
        return frame(keys) && (knocked_ || frame());
      }
    }
    return true;
  }

  // The hop's keys, frame by frame, then still until he stands.
  bool play(const Hop& planned) {
    // A slash that still runs holds his steps back (his walk slows to a
    // crawl as it ends): among a swarm, where he slashes before his hops,
    // the hop's keys wait for it.
    for (int f = 0; swarm_ && f < kSlashEndFrames && gamePlayer.actionFrames != 0 && !knocked_; ++f)
      if (!frame()) return false;
    if (knocked_) return true;
    Hop hop = planned;
    if (!aim(hop)) return false;
    if (knocked_) return true;
    const int dirKey = hop.dir < 0 ? kLeft : kRight;
    if (hop.kind == HopKind::kWalk) {
      // The way left along the hop's own direction: a walk of more than half
      // the ring goes the long way round, as the model walked it.
      const float ring = static_cast<float>(gameMap.circumference);
      const auto left = [&] {
        const float d = (static_cast<float>(hop.toX) - gamePlayer.x) * static_cast<float>(hop.dir);
        return std::fmod(std::fmod(d, ring) + ring, ring);
      };
      // Near its end he goes on until he stands in the hop's column: the
      // model's x may lie on the column's edge, his own a few pixels short.
      const int columns = gameMap.columns;
      const auto inColumn = [&] {
        const int col = static_cast<int>(std::floor(gamePlayer.x / 40));
        return ((col - hop.to.col) % columns + columns) % columns == 0;
      };
      const float whole = left();
      for (int i = 0; i < hop.frames + 20; ++i) {
        const float d = left();
        if ((d < 3 && inColumn()) || d > whole + 10 || sweeperComing(static_cast<float>(hop.toX))) break;
        // An eye tank that comes into his way as he walks (jumping at him
        // down a tunnel too low to hop it) is slashed there, not walked
        // into again and again.
        if (!quiet_ && enemyInWay(hop.dir, true) != nullptr && (!still() || !clearWay(hop.dir))) return false;
        const int keys[] = {dirKey};
        if (!frame(keys)) return false;
        if (knocked_) return true;
      }
      return still();
    }
    // A slide: its keys to the frame, as the model pressed them.
    if (hop.kind == HopKind::kSlide) {
      for (int f = 0; f < hop.frames; ++f) {
        int keys[3];
        size_t n = 0;
        if (f < hop.downFrames) keys[n++] = kDown;
        if (f >= hop.jumpDelay && f < hop.jumpDelay + hop.jumpFrames) keys[n++] = kJump;
        if (hop.dir != 0 && f >= hop.dirDelay && f < hop.dirDelay + hop.dirFrames) keys[n++] = dirKey;
        if (!play_.frame(std::span<const int>(keys, n))) return false;
      }
      return still();
    }
    // A walk off an edge goes on until he is off it: he may stand a few
    // pixels further from the edge than the model did.
    const bool walkOff = hop.kind == HopKind::kFall && hop.dir != 0;
    bool off = false;
    bool left = false;
    for (int f = 0; f < hop.frames + 120; ++f) {
      off = off || !Grounded();
      left = left || (f > 0 && Grounded() && (!walkOff || off));
      if (f >= hop.frames && left) break;
      int keys[3];
      int n = 0;
      if (f < hop.jumpFrames) keys[n++] = kJump;
      const bool dirHeld = hop.dir != 0 && f >= hop.dirDelay &&
                           ((hop.dirFrames < 0 ? !(left && f > hop.jumpFrames) : f < hop.dirDelay + hop.dirFrames) ||
                            (walkOff && !off && f < hop.dirDelay + hop.dirFrames + 10));
      if (dirHeld) keys[n++] = dirKey;
      if (hop.kind == HopKind::kDrop && f < 2) keys[n++] = kDown;
      if (!frame(std::span<const int>(keys, static_cast<size_t>(n)))) return false;
      if (knocked_) return true;
    }
    return still();
  }

  // An air strike's move, frame by frame as the model pressed its keys,
  // ATTACK in its frame; then still until he stands.
  bool playStrike(const roomcheck::ReachModel::AirStrike& a) {
    const Hop& hop = a.hop;
    const int dirKey = hop.dir < 0 ? kLeft : kRight;
    for (int f = 0; f < hop.frames; ++f) {
      int keys[4];
      size_t n = 0;
      if (f < hop.jumpFrames) keys[n++] = kJump;
      if (hop.dir != 0 && f >= hop.dirDelay && f < hop.dirDelay + hop.dirFrames) keys[n++] = dirKey;
      if (f == a.attackFrame) {
        keys[n++] = kAttack;
        if (a.up) keys[n++] = kUp;
      }
      if (!frame(std::span<const int>(keys, n))) return false;
      if (knocked_) return true;
      if (f > a.attackFrame && Grounded()) break;
    }
    return still();
  }

  bool still() {
    for (int i = 0; i < 120 && !Grounded() && !knocked_; ++i)
      if (!frame()) return false;
    return knocked_ || frame();
  }

  // A dasher (the final area's red; in a floor-lift climb a yellow too,
  // whose next fan comes while it drifts at him; steering his fall after a
  // recovery, the yellows, greens and snowballs of the swarm as well, which
  // drift at him between their shots and knock him again, and the
  // fragments of a green's shell, which a slash stops) that a slash now meets
  // where it will be in the next few frames, going on as it goes: he
  // slashes it as it comes
  // (one blow fells it), toward it, with the frame's keys otherwise kept (a
  // turn only on his feet and out of a jump). The keys to play go into
  // `out`; 0 when the frame's own keys stand.
  size_t slashAtRed(std::span<const int> keys, int (&out)[5]) {
    const MY_STATUS& p = gamePlayer;
    if (p.actionFrames != 0 || (p.moveFlags & kMoveHurt) != 0) return 0;
    // Blinking after a blow in a climb, he lets the blinking cover him (a
    // slash would end it).
    if (swarm_ && p.invulnFrames > 1) return 0;
    const int facing = (p.moveFlags & kMoveFacingLeft) != 0 ? -1 : 1;
    const bool jumping = std::find(keys.begin(), keys.end(), kJump) != keys.end();
    int add = 0;  // 1 forward, 2 up, 3 turned
    for (OBJ_STATUS* obj : OBJ_TABLE) {
      if (obj == nullptr || obj->alive == 0 || obj->life <= 0) continue;
      const std::string name = ClassNameOf(*obj);
      // A shell's fragment stops where a slash touches it; one fading
      // (its power spent) hurts no more.
      const bool fragment = steering_ && name == "ENE_EXGREEN_SHOT2" && obj->power > 0;
      const bool swarm = steering_ && (name == "ENE_EXGREEN" || name == "ENE_EXSNOW");
      if (name != "ENE_EXRED" && !((liftClimb_ || steering_) && name == "ENE_EXYELLOW") && !swarm && !fragment)
        continue;
      Aim aim = AimAt(*obj);
      if (fragment) aim = {p.x + gameMap.WrapDeltaX(p.x, obj->x), obj->y, kFragmentRadius, true};
      const auto [seen, first] = redSeen_.try_emplace(ObjRef::Of(obj), std::pair{aim.x, aim.y});
      const float vx = first ? 0 : gameMap.WrapDeltaX(seen->second.first, aim.x),
                  vy = first ? 0 : aim.y - seen->second.second;
      seen->second = {aim.x, aim.y};
      if (!aim.shown || add != 0) continue;
      const float dx = gameMap.WrapDeltaX(p.x, aim.x), dy = aim.y - p.y;
      for (int t = 0; t <= kRedLead && add == 0; ++t) {
        const float ax = dx + vx * static_cast<float>(t), ay = dy + vy * static_cast<float>(t);
        const auto meets = [&](const roomcheck::SlashCircle& c, int side) {
          const float cx = ax - c.x * static_cast<float>(side), cy = ay - c.y;
          const float reach = c.radius + aim.radius - kGuardSpare;
          return cx * cx + cy * cy < reach * reach;
        };
        if (meets(roomcheck::kReachSlash, facing))
          add = 1;
        else if (meets(roomcheck::kReachSlashUp, facing))
          add = 2;
        else if (!jumping && Grounded() && meets(roomcheck::kReachSlash, -facing) && StepKeepsFloor(-facing))
          add = 3;
      }
    }
    if (add == 0) return 0;
    size_t n = 0;
    for (const int k : keys)
      if (n < 3 && !(add == 3 && (k == kLeft || k == kRight))) out[n++] = k;
    out[n++] = kAttack;
    if (add == 2) out[n++] = kUp;
    if (add == 3) out[n++] = facing < 0 ? kRight : kLeft;
    return n;
  }

  // A beam falling down the shaft he goes down (room 702's, fired from
  // above), whose head or tail is about to be level with him by the x of
  // his hop: he waits for it to go by before the hop, a while at most.
  bool clearOfBeams(const Hop& hop) {
    if (quiet_ || !reds_) return true;
    for (int f = 0; f < kBeamWait; ++f) {
      const MY_STATUS& p = gamePlayer;
      bool near = false;
      for (OBJ_STATUS* obj : OBJ_TABLE) {
        if (obj == nullptr || obj->alive == 0 || ClassNameOf(*obj) != "ENE_EXBLUE_SHOT2") continue;
        const float from = gameMap.WrapDeltaX(p.x, obj->x),
                    to = gameMap.WrapDeltaX(static_cast<float>(hop.toX), obj->x);
        if (std::min(std::fabs(from), std::fabs(to)) > kBeamSide && (from > 0) == (to > 0)) continue;
        const float dy = obj->y - p.y;
        if (dy > -kBeamAbove && dy < kBeamBelow) near = true;
      }
      if (!near) return true;
      if (!frame()) return false;
      if (knocked_) return true;
    }
    return true;
  }

  // Shots flying at his way (a stream of needles, a fire gate's balls) and
  // the fire gates in their columns: before a hop he watches them, and goes
  // once he sees a gap that lets him through it and the hops that follow it
  // within a second; while he waits, what would meet him where he stands he
  // steps out of the reach of, along his floor, and back when the gap comes.
  // A while at most; hit meanwhile, he gives the hop up as for a knock.
  bool clearOfShots(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
                    size_t i) {
    if (!play_.watchingShots() || !wary_ || quiet_ || swarm_ || reds_ || !RoomShots().anything()) return true;
    // Thrown off his floor as he stepped to the hop's start, he gives it up
    // as for a knock.
    const std::optional<Spot> at = SpotNow(map);
    if (!at || !Grounded() || (gamePlayer.moveFlags & kMoveHurt) != 0) {
      knocked_ = true;
      return true;
    }
    const float fromX = gamePlayer.x, y = gamePlayer.y;
    std::vector<std::pair<float, float>> way = model.PathOf(hops[i], fromX, at->row);
    for (size_t k = i + 1; k < hops.size() && way.size() < kShotLook; ++k) {
      const std::vector<std::pair<float, float>> more =
          model.PathOf(hops[k], static_cast<float>(hops[k - 1].toX), hops[k - 1].to.row);
      if (more.empty()) break;
      way.insert(way.end(), more.begin(), more.end());
    }
    // His steps from x to `to` along the floor (5 px a frame), then `then`.
    std::vector<std::pair<float, float>> path;
    const auto walk = [&](float x, float to, std::span<const std::pair<float, float>> then, size_t stand) {
      path.clear();
      while (std::fabs(to - x) >= 3) {
        x += std::clamp(to - x, -roomcheck::kReachWalkSpeed, roomcheck::kReachWalkSpeed);
        path.emplace_back(x, y);
      }
      path.insert(path.end(), then.begin(), then.end());
      while (path.size() < stand) path.emplace_back(x, y);
    };
    const auto standsOn = [&](float x) {
      const std::optional<roomcheck::ReachModel::Place> p = model.Settle(x, y);
      return p && p->row == at->row && std::fabs(static_cast<float>(p->x) - x) < 1;
    };
    // Where the hop starts, as stepTo takes him there.
    const Hop& hop = hops[i];
    const auto life = gamePlayer.life;
    const auto thrown = [&] {
      return gamePlayer.life < life || (gamePlayer.moveFlags & kMoveHurt) != 0 || gamePlayer.y != y || !Grounded();
    };
    // Back to where the hop starts (given up as for a knock if hit on the way).
    const auto back = [&] {
      for (int k = 0; k < 2 * kShotDodge && !knocked_; ++k) {
        const float d = gameMap.WrapDeltaX(gamePlayer.x, fromX);
        if (std::fabs(d) < roomcheck::kReachWalkSpeed) break;
        const int keys[] = {d > 0 ? kRight : kLeft};
        if (!frame(keys)) return false;
        knocked_ = knocked_ || thrown();
      }
      if (knocked_) return true;
      if (!stepTo(static_cast<float>(hop.fromX), hop.kind == HopKind::kWalk ? 0 : hop.dir)) return false;
      knocked_ = knocked_ || thrown();
      return true;
    };
    for (int f = 0; f < kShotWait; ++f) {
      // Hit, or thrown off his floor, he gives the hop up as for a knock.
      if (knocked_ || thrown()) {
        knocked_ = true;
        return true;
      }
      const float x = gamePlayer.x;
      walk(x, fromX, way, 0);
      float to = x;
      if (RoomShots().clear(path)) {
        if (std::fabs(x - fromX) < roomcheck::kReachWalkSpeed) return back();
        to = fromX;
      } else {
        walk(x, x, {}, kShotStand);
        bool safe = RoomShots().clear(path);
        // Out of reach: the nearest place on his floor he stands clear at.
        for (int k = 1; k <= kShotDodge && !safe; ++k)
          for (const float side : {-1.0f, 1.0f}) {
            const float there = std::round(x) + side * roomcheck::kReachWalkSpeed * static_cast<float>(k);
            if (!standsOn(there)) continue;
            walk(x, there, {}, path.size() + kShotStand);
            if (RoomShots().clear(path)) {
              to = there;
              safe = true;
              break;
            }
          }
        // Nowhere near out of reach, waiting gains nothing: he goes.
        if (!safe && std::fabs(x - fromX) < roomcheck::kReachWalkSpeed) return back();
        if (!safe) to = fromX;
      }
      if (std::fabs(to - x) >= 3) {
        const int keys[] = {to > x ? kRight : kLeft};
        if (!frame(keys)) return false;
      } else if (!frame()) {
        return false;
      }
    }
    if (!thrown()) return back();
    knocked_ = true;
    return true;
  }

  // An enemy that walks its own way up and down a row, turning only at what
  // stops it (the eyes): not one that comes after him, whom waiting only
  // lets nearer.
  static bool Patrols(const OBJ_STATUS& obj) {
    const std::string& name = ClassNameOf(obj);
    return name == "ENE_EYE" || name == "ENE_DARKEYE";
  }

  // After `watch`, an eye that walks where a hop takes him (on the ledge he
  // jumps to, overtaken from behind): before a jump or a fall he watches
  // each, going on as it goes, and waits where he stands while his way, to a
  // few frames after the landing, would meet one sooner than standing there
  // would, slashing what comes within his slash on either side; a while at
  // most. A walk has clearWay.
  bool clearOfWalkers(const MapFileRecord& map, const roomcheck::ReachModel& model, const Hop& hop) {
    if (!play_.watchingShots() || quiet_ || swarm_ || reds_ || hop.kind == HopKind::kWalk || knocked_) return true;
    std::map<ObjRef, std::pair<float, float>> before, now;
    const auto life = gamePlayer.life;
    bool waited = false;
    for (int f = 0; f < kWalkerWait; ++f) {
      // Hit or thrown off his floor while he waits, he gives the hop up as
      // for a knock.
      const std::optional<Spot> at = SpotNow(map);
      if (gamePlayer.life < life || (gamePlayer.moveFlags & kMoveHurt) != 0 || !at || !Grounded()) {
        knocked_ = waited;
        return true;
      }
      const std::vector<std::pair<float, float>> path = model.PathOf(hop, gamePlayer.x, at->row);
      if (path.empty()) break;
      const size_t horizon = path.size() + kLandSpare;
      // The first frame of the hop, and of standing here as long, that
      // meets an eye (horizon when none does); unsure of one that may meet
      // the hop while he has not yet seen it two frames running.
      size_t onHop = horizon, standing = horizon;
      bool unsure = false;
      now.clear();
      for (OBJ_STATUS* obj : OBJ_TABLE) {
        if (obj == nullptr || obj->alive == 0 || obj->life <= 0) continue;
        if (!Patrols(*obj) || marks_.givenUp(*obj)) continue;
        const Aim aim = AimAt(*obj);
        if (!aim.shown) continue;
        const ObjRef ref = ObjRef::Of(obj);
        now[ref] = {aim.x, aim.y};
        const auto seen = before.find(ref);
        const bool known = seen != before.end();
        const float vx = known ? gameMap.WrapDeltaX(seen->second.first, aim.x) : 0;
        const float vy = known ? aim.y - seen->second.second : 0;
        // Not yet seen to move, it may come faster than an eye walks.
        const float spread = known ? 0 : kWalkerSpeed;
        const auto first = [&](bool hopping) {
          for (size_t k = 0; k < horizon; ++k) {
            const auto [px, py] = hopping ? path[std::min(k, path.size() - 1)] : path.front();
            const float t = static_cast<float>(k + 1);
            const float dx = gameMap.WrapDeltaX(px, aim.x + vx * t), dy = aim.y + vy * t - py;
            const float reach = kBodyTouch + aim.radius + kWalkerSpare + spread * t;
            if (dx * dx + dy * dy < reach * reach) return k;
          }
          return horizon;
        };
        const size_t h = first(true);
        if (h == horizon) continue;
        if (!known) {
          unsure = true;
          continue;
        }
        onHop = std::min(onHop, h);
        standing = std::min(standing, first(false));
      }
      before.swap(now);
      if (!unsure && (onHop == horizon || standing <= onHop)) break;
      waited = true;
      if (onHop < horizon) {
        if (!clearWay(hop.dir < 0 ? -1 : 1) || (!knocked_ && !clearWay(hop.dir < 0 ? 1 : -1))) return false;
        if (knocked_) return true;
      }
      if (!frame()) return false;
    }
    if (!waited || knocked_) return true;
    return stepTo(static_cast<float>(hop.fromX), hop.dir);
  }

  // One frame of his keys. Knocked off his feet into the air on the way, he
  // recovers and steers his fall (recover): the hop under way is given up
  // then (knocked_), and the way found again from where he lands.
  bool frame(std::span<const int> keys = {}) {
    int with[5];
    if (slashReds_ && !quiet_ && model_ != nullptr) {
      if (const size_t n = slashAtRed(keys, with); n != 0) keys = std::span<const int>(with, n);
    }
    if (!play_.frame(keys)) return false;
    if (sealedClimb_) watchReds();
    const uint32_t flags = gamePlayer.moveFlags;
    if (quiet_ || model_ == nullptr || knocked_ || !swarm_ || (flags & kMoveHurt) == 0 ||
        (flags & kMoveHurtLanded) != 0)
      return true;
    return recover();
  }
  bool frame(std::initializer_list<int> keys) { return frame(std::span<const int>(keys.begin(), keys.size())); }
  bool frames(int n, std::span<const int> keys = {}) {
    for (int i = 0; i < n && !knocked_; ++i)
      if (!frame(keys)) return false;
    return true;
  }

  // A knock in the air: once the knock lets him (its first frames hold
  // him whatever he presses), he recovers with DASH pressed anew where the
  // knock would throw him down a stair he climbs (worthRecovering), and
  // then steers his fall to the best place the model lands him on
  // (steer), slashing what comes at him on the way down (the recovery
  // ends his blinking), until he stands; else he lets it carry him and
  // keeps the blinking frames a recovery gives up. Another knock on the way he meets
  // the same way; one that lands him first he lies out.
  bool recover() {
    knocked_ = true;
    const MY_STATUS& p = gamePlayer;
    bool decided = false;
    bool recovering = false;
    int32_t lastTimer = p.knockTimer;
    for (int f = 0; f < kRecoverFrameLimit; ++f) {
      if ((p.moveFlags & kMoveHurt) != 0) {
        const bool lying = (p.moveFlags & kMoveHurtLanded) != 0;
        if (p.knockTimer > lastTimer) decided = false;  // struck anew
        lastTimer = p.knockTimer;
        if (!lying && !decided && p.knockTimer <= kRecoverFrom) {
          decided = true;
          recovering = worthRecovering();
        }
        const bool dash = !lying && decided && recovering;
        if (!play_.frame(dash ? std::initializer_list<int>{kDash} : std::initializer_list<int>{})) return false;
        continue;
      }
      decided = false;
      lastTimer = 0;
      if (Grounded()) return play_.frame();
      const int dir = steer();
      const int side[] = {dir < 0 ? kLeft : kRight};
      std::span<const int> keys(side, dir == 0 ? 0 : 1);
      // Recovered, his jump is spent and a slash cuts nothing: what comes at
      // him as he steers his fall he slashes on the way.
      int with[5];
      steering_ = true;
      const size_t n = slashAtRed(keys, with);
      steering_ = false;
      if (n != 0) keys = std::span<const int>(with, n);
      if (!play_.frame(keys)) return false;
    }
    return play_.frame();
  }

  // Whether the knock, let run, lands him lower by a stair's step or more
  // than a recovery now and a steered fall do (or nowhere).
  bool worthRecovering() const {
    const MY_STATUS& p = gamePlayer;
    const float x = std::round(p.x);
    const int side = p.velocityX > 0 ? 1 : p.velocityX < 0 ? -1 : 0;
    const std::optional<roomcheck::ReachModel::Place> carried =
        model_->Land(x, p.y, p.velocityY, side, kRecoverFrameLimit, std::fabs(p.velocityX));
    std::optional<int> best;
    for (const int dir : {0, -1, 1})
      for (int n = dir == 0 ? 0 : 1; n <= (dir == 0 ? 0 : kSteerFrames); n += dir == 0 ? 1 : 2)
        if (const std::optional<roomcheck::ReachModel::Place> q = model_->Land(x, p.y, kRecoveryRise, dir, n))
          best = std::min(best.value_or(q->row), q->row);
    return best && (!carried || *best + kStairStep <= carried->row);
  }

  // The side key for this frame of a fall: of the places the model lands
  // him on, holding a side key for a while or none, the one furthest along
  // the route he was on (the place the hop left included), else the
  // highest, then the one the fewest frames of the key reach.
  int steer() const {
    const MY_STATUS& p = gamePlayer;
    const auto rank = [&](const roomcheck::ReachModel::Place& q) {
      const Spot s = model_->SpotOf(q);
      int r = -1;
      for (size_t k = 0; k < routeSpots_.size(); ++k)
        if (routeSpots_[k] == s) r = static_cast<int>(k);
      return r;
    };
    std::optional<std::tuple<int, int, int>> best;  // rank, -row, -frames
    int bestDir = 0;
    const float x = std::round(p.x);
    for (const int dir : {0, -1, 1}) {
      for (int n = dir == 0 ? 0 : 1; n <= (dir == 0 ? 0 : kSteerFrames); n += dir == 0 ? 1 : 2) {
        const std::optional<roomcheck::ReachModel::Place> q = model_->Land(x, p.y, p.velocityY, dir, n);
        if (!q) continue;
        const std::tuple<int, int, int> score{rank(*q), -q->row, -n};
        if (!best || score > *best) {
          best = score;
          bestDir = dir;
        }
      }
    }
    return bestDir;
  }

  // Knocked while he waits for a timed hop: his pace stepping back (stepTo
  // walks every other frame) and the frames he wants in hand on his return.
  static constexpr float kStepBackSpeed = 2.5f;
  static constexpr float kStepBackSpare = 20;

  // Frames the floors' clock may lag the frames played (a frozen world, a
  // talk) before a wait for it gives up.
  static constexpr int64_t kClockSlack = 3000;

  // Sweepers: frames to spare before one reaches him, frames he stays where
  // a walk ends in its band (the jump into a warp over it), how soon one
  // must come for him to take cover, and covers taken in one walk at most.
  static constexpr float kSweepSpare = 20;
  static constexpr float kSweepLinger = 60;
  static constexpr float kCoverHorizon = 180;
  static constexpr int kCovers = 24;
  int covers_ = 0;
  bool sweeperWatch_ = false;  // the hops under way yield to sweepers
  // Walks out of a moving floor's stretch, at most so many in one walk.
  static constexpr int kStretchExits = 6;
  int stretchExits_ = 0;

  // Knocks: frames a recovery may take at most, frames of a side key a
  // steered fall tries, and knocks in one walk that cost no route try.
  static constexpr int kRecoverFrameLimit = 600;
  static constexpr int kSteerFrames = 60;
  static constexpr int kFreeKnocks = 40;
  static constexpr int kGuardBlows = 8;
  // The sealed climb's fight: frames it may hold a hop back, the frames
  // after a hop's landing it looks clear for, how far ahead he looks
  // standing, how soon a blow must meet a red for him to strike now, the
  // frames a slash strikes for, the touch of a red's circle on his body,
  // and the follow-up and downward slashes of a chain.
  static constexpr int kStairFightFrames = 150;
  static constexpr int kLandSpare = 6;
  static constexpr int kStandHorizon = 30;
  static constexpr int kStrikeLead = 2;
  static constexpr int kSlashLife = 10;
  static constexpr float kBodyTouch = 12;
  static constexpr roomcheck::SlashCircle kFollowUpSlash{40, 0, 40, 6};
  static constexpr roomcheck::SlashCircle kDownSlash{35, 22, 37, 12};
  static constexpr int32_t kActSlash = 1, kActSlashUp = 3, kActFollowUp = 5;
  // A red's state while it dashes, the counter of its first move in a dash,
  // and its cycle.
  static constexpr int32_t kRedDashing = 2;
  static constexpr int32_t kDashFirstMove = 3;
  static constexpr int32_t kRedCycle = 120;
  static constexpr float kGuardSpare = 6;
  // A recovery: from which frame of the knock (its timer counts down from
  // -1) it may come, the rise it gives, and the drop it is worth saving.
  static constexpr int32_t kRecoverFrom = -12;
  static constexpr float kRecoveryRise = -8;
  static constexpr int kStairStep = 3;
  // The room keeps a swarm of creatures round him (the final area's rooms
  // 704-707): he stands his ground against them and saves his climb from
  // their knocks.
  bool swarm_ = false;
  bool sealedClimb_ = false;
  // Dashers about outside the swarm rooms (701-703): he slashes them as they
  // come, looking so many frames ahead of each.
  bool reds_ = false;
  // He slashes the reds as they come: outside the swarm rooms, and in the
  // floor-lift climbs, where the reds they hold come at him one or two at a
  // time as he passes.
  bool slashReds_ = false;
  bool liftClimb_ = false;  // one of the floor-lift climbs
  bool steering_ = false;   // steering his fall after a recovery
  static constexpr int kRedLead = 7;
  static constexpr float kFragmentRadius = 5;
  static constexpr int kBeamWait = 120;
  // How far on his way he looks for what comes at him, and how long he
  // waits for it to let him through.
  static constexpr size_t kShotLook = 60;
  static constexpr int kShotWait = 300;
  // Frames he looks ahead where he stands, and steps he takes aside at most.
  static constexpr size_t kShotStand = 20;
  static constexpr int kShotDodge = 16;
  bool wary_ = false;  // hurt on a hop of this walk: he watches what comes at him before the next
  static constexpr float kBeamSide = 30, kBeamAbove = 120, kBeamBelow = 200;
  // How long he waits at most for an eye to leave where a hop takes him,
  // how fast one he has not yet seen move may come, and the pixels to spare
  // round its body.
  static constexpr int kWalkerWait = 300;
  static constexpr float kWalkerSpeed = 3;
  static constexpr float kWalkerSpare = 4;
  std::map<ObjRef, std::pair<float, float>> redSeen_;
  const roomcheck::ReachModel* model_ = nullptr;  // the model of the hops under way
  std::vector<Spot> routeSpots_;                  // where the hop under way left and the route's places on
  bool knocked_ = false;                          // the hop under way was given up for a knock
  bool strayed_ = false;                          // the last course left the way at a hop that ended elsewhere, unhurt
  int knocks_ = 0;

  // Closer than this his slash passes over what stands there: he steps
  // away for so many frames first. Blows and steps at most in one clearing.
  static constexpr float kTooClose = 25;
  static constexpr int kStepAwayFrames = 5;
  static constexpr int kClearTurns = 200;
  // How far in front a slash reaches.
  static constexpr float kSlashReach = 70;

  Play& play_;
  std::optional<roomcheck::ReachModel::Zone> into_;
  EnemyMarks marks_;
  std::string what_;
  bool quiet_;
  int tries_;
};

}  // namespace

void WatchRoomFloors() {
  RoomFloors& floors = MadeFloors();
  if (!floors.known || floors.made != roomsMade) {
    floors = RoomFloors{};
    floors.known = true;
    floors.made = roomsMade;
    for (size_t slot = 0; slot < OBJ_TABLE.size(); ++slot) {
      if (const auto* ex = dynamic_cast<const OBJ_EXFLOOR*>(OBJ_TABLE[slot]);
          ex != nullptr && ex->alive != 0 && (ex->speedX != 0 || ex->speedY != 0))
        floors.risers.emplace_back(slot, ex->x, ex->y);
      const auto* m = dynamic_cast<const FloorMover*>(OBJ_TABLE[slot]);
      if (m == nullptr || m->alive == 0 || m->halfWidth <= 0) continue;
      const bool moving = m->velocityX != 0 || m->velocityY != 0;
      // One seen after it has moved cannot be followed from its making.
      if (moving && !StillAsMade(*m)) continue;
      floors.floors.push_back({.x = m->x,
                               .y = m->y,
                               .halfWidth = m->halfWidth,
                               .halfHeight = m->halfHeight,
                               .vx = m->velocityX,
                               .vy = m->velocityY,
                               .stopMask = m->chipMask,
                               .stops = m->repeat == 0});
      floors.slots.push_back(slot);
      floors.seen.push_back(SeenOf(*m));
      if (moving) floors.clock = std::max<int64_t>(floors.clock, m->counter);
    }
    return;
  }
  bool moved = false;
  for (size_t i = 0; i < floors.slots.size(); ++i) {
    const auto* m = dynamic_cast<const FloorMover*>(OBJ_TABLE[floors.slots[i]]);
    if (m == nullptr) continue;
    const auto now = SeenOf(*m);
    if (now != floors.seen[i]) {
      moved = true;
      floors.seen[i] = now;
    }
  }
  if (moved) ++floors.clock;
}

bool WalkToAny(Play& play, std::span<const WalkGoal> goals, const std::string& what) {
  std::vector<Spot> spots;
  for (const WalkGoal& g : goals) spots.push_back({g.col, g.row});
  return Walker(play, what).to(spots);
}

bool WalkIntoWarp(Play& play, std::span<const WalkGoal> under, float x, float y, const std::string& what) {
  std::vector<Spot> spots;
  for (const WalkGoal& g : under) spots.push_back({g.col, g.row});
  // A box about its middle, inside its touch at every hit scale: a route
  // the model ends there goes deep into it (one that meets only the edge of
  // its touch takes him there all the same).
  return Walker(play, what).into({x, y, 20, 20, true}).to(spots);
}

bool TryWalkToAny(Play& play, std::span<const WalkGoal> goals, int tries) {
  std::vector<Spot> spots;
  for (const WalkGoal& g : goals) spots.push_back({g.col, g.row});
  return Walker(play, "", true, tries).to(spots);
}

bool WalkToTouch(Play& play, float x, float y, float halfWidth, float halfHeight, const std::function<bool()>& done,
                 const std::string& what) {
  return Walker(play, what).touch({x, y, halfWidth, halfHeight, false}, done);
}

bool TryWalkToTouch(Play& play, float x, float y, float halfWidth, float halfHeight, const std::function<bool()>& done,
                    int tries) {
  return Walker(play, "", true, tries).touch({x, y, halfWidth, halfHeight, false}, done) && done();
}

bool StrikeFromAir(Play& play, float x, float y, const std::function<bool()>& done, const std::string& what) {
  return Walker(play, what).strikeFromAir(x, y, done);
}

std::vector<WalkGoal> StandingSpotsUnder(float x, float y, int rows) {
  std::vector<WalkGoal> spots;
  const std::optional<MapFileRecord> map = RoomMap();
  if (!map) return spots;
  const int col = static_cast<int>(std::floor(x / 40));
  const int first = static_cast<int>(std::floor(y / 40)) + 1;
  for (int row = first; row < first + rows; ++row) {
    // Feet on the top of the row: his point 34 pixels above it.
    const std::optional<Spot> s =
        roomcheck::SpotAt(*map, static_cast<float>(col * 40 + 20), static_cast<float>(row * 40 - 34));
    if (s && s->row == row) spots.push_back({s->col, s->row});
  }
  return spots;
}

}  // namespace sim::journey

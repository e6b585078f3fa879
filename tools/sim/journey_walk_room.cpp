// The room as the walker reads it: its map with what was broken taken out,
// the tiles its barriers close now, the floors that bear him and move, and
// the reach model built over them.
#include "tools/sim/journey_walker.h"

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
#include "tools/sim/journey_ride.h"
#include "tools/sim/journey_shots.h"

namespace sim::journey::walking {

namespace {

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

}  // namespace

bool StillTurret(const OBJ_STATUS& obj) {
  return dynamic_cast<const ENE_EXBLUE*>(&obj) != nullptr || dynamic_cast<const ENE_PAK*>(&obj) != nullptr;
}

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

std::string Where(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f) tile (%d, %d)", x, y, static_cast<int>(std::floor(x / 40)),
                static_cast<int>(std::floor(y / 40)));
  return text;
}

std::string SpotText(Spot s) {
  return std::string("(").append(std::to_string(s.col)).append(", ").append(std::to_string(s.row)) + ")";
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
    // A still turret on a floor is a body he does not walk into: he goes
    // round or over it as round a block.
    if (StillTurret(*obj)) {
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

RoomFloors& MadeFloors() {
  static RoomFloors floors;
  return floors;
}

std::tuple<float, float, int32_t, int32_t> SeenOf(const FloorMover& m) { return {m.x, m.y, m.counter, m.state}; }

// A floor that moves waits a second from its making before it does: seen
// within that second it stands where it was made.
bool StillAsMade(const FloorMover& m) { return m.state == 0 && m.counter < 60; }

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
                             const std::vector<roomcheck::ReachModel::Zone>& exits, bool offStep) {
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

}  // namespace sim::journey::walking

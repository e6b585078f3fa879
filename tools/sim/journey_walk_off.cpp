// Ways off what the map does not hold before a walk: out of shut gates a
// door put him in, off a floor that rises or that the map does not know,
// out of a moving floor's stretch.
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

// Runs before the first settle of a walk. It plays the knock that throws him out of a shut gate,
// picking among the ways the model finds by the hits each takes and by whether a goal can be
// walked to from its end. True also means there was nothing to do.
bool Walker::outOfShutGates(const MapFileRecord& map, std::span<const Spot> goals) {
  const MY_STATUS& p = gamePlayer;
  if ((p.moveFlags & kMoveHurt) == 0 || p.knockTimer != -1) return true;
  std::vector<std::pair<int, int>> gates;  // every shut gate's tile, in slot order
  bool inGate = false;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0) continue;
    const auto* timed = dynamic_cast<const OBJ_GATE*>(obj);
    const auto* coloured = dynamic_cast<const OBJ_GATE2*>(obj);
    // An object that is neither kind of gate leaves both pointers null, so this test skips it
    // along with the open ones.
    if ((timed == nullptr || timed->open()) && (coloured == nullptr || coloured->open())) continue;
    gates.emplace_back(static_cast<int>(std::floor(obj->x / 40)), static_cast<int>(std::floor(obj->y / 40)));
    inGate = inGate || (std::fabs(gameMap.WrapDeltaX(p.x, obj->x)) < 20 + roomcheck::kReachHalfWidth &&
                        std::fabs(obj->y - p.y) < 20 + roomcheck::kReachHalfHeight);
  }
  if (!inGate) return true;
  roomcheck::ClosedTiles closed = LiveClosedTiles(play_.spared());
  // With their tiles left closed the model would have him inside a wall. Every shut gate is taken
  // out here and handed to the model through `Watch` and `shut` instead.
  for (const auto& g : gates) closed.erase(g);
  roomcheck::ReachModel knocks(map, closed, LiveAbilities());
  knocks.SetRightOnly(LiveRightOnlyTiles());
  knocks.SetSlideThrough(LiveSlideThroughTiles());
  if (const std::vector<roomcheck::ReachModel::Floor> floors = ModelFloors(); !floors.empty()) knocks.SetFloors(floors);
  knocks.Watch(gates);
  std::vector<uint16_t> shut(gates.size());
  for (size_t i = 0; i < shut.size(); ++i) shut[i] = static_cast<uint16_t>(i);
  // The row is the line nearest his feet: feet at y 410 give floor(10.25 + 0.5) = 10, feet at 420
  // give 11.
  const roomcheck::ReachModel::Place at{static_cast<int>(std::round(p.x)),
                                        static_cast<int>(std::floor((p.y + roomcheck::kReachHalfHeight) / 40 + 0.5f))};
  std::vector<roomcheck::ReachModel::KnockOut> ways = knocks.KnockedOut(at, shut);
  if (ways.empty()) return stuck("no way out of the shut gates he stands in");
  // Fewest hits first; the stable sort keeps the model's own order among equals.
  std::stable_sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.hits < b.hits; });
  roomcheck::ReachModel& model = Model(SaveData.roomId, map, LiveClosedTiles(play_.spared()), OtherWarps(goals));
  // Stands if no way leads on to a goal. It points into `ways`, which must not change from here
  // on.
  const roomcheck::ReachModel::KnockOut* way = &ways.front();
  // This model has the gates shut again, as they will be once he is out. A way of three hits that
  // leads to a goal beats one of a single hit that does not.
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
  // Counting from 1 plays one frame fewer than the hop holds: 10 frames give f = 1 to 9.
  for (int f = 1; f < hop.frames; ++f) {
    int keys[2];
    size_t n = 0;
    if (hop.dir != 0 && f >= hop.dirDelay && f < hop.dirDelay + hop.dirFrames) keys[n++] = hop.dir < 0 ? kLeft : kRight;
    // Dash is tapped on every other frame: from 4 until 9 it is down on 4, 6 and 8.
    if (f >= hop.dashFrom && f < hop.dashUntil && (f - hop.dashFrom) % 2 == 0) keys[n++] = kDash;
    if (!play_.frame(std::span<const int>(keys, n))) return false;
  }
  return true;
}

// False only when a frame or the coming to rest fails. Still being on the unknown floor after all
// tries gives true, and the caller finds that out from `SpotNow`.
bool Walker::offObjectFloor(const MapFileRecord& map) {
  for (const int key : {kLeft, kRight, kLeft}) {
    if (roomcheck::SpotAt(map, gamePlayer.x, gamePlayer.y) || OnStillFloor()) return true;
    // At most 60 frames each way, ending early only on a floor of the map; a still floor is
    // noticed at the next pass, once he has come to rest.
    for (int f = 0; f < 60 && !roomcheck::SpotAt(map, gamePlayer.x, gamePlayer.y); ++f) {
      const int keys[] = {key};
      if (!play_.frame(keys)) return false;
    }
    if (!still()) return false;
  }
  // Held on both sides (beside his floor the frozen platforms of a fight
  // that has ended), where walking does not move him he jumps off, one way
  // and then the other.
  for (const int key : {kLeft, kRight}) {
    if (roomcheck::SpotAt(map, gamePlayer.x, gamePlayer.y) || OnStillFloor()) return true;
    for (int f = 0; f < kOffJumpFrames; ++f) {
      // Jump must stay second: shortening the span to one key lets go of it while the direction is
      // held.
      const int keys[] = {key, kJump};
      if (!play_.frame(std::span<const int>(keys, f < kOffJumpHold ? 2 : 1))) return false;
      // Looked at only after the hold, since he may still count as grounded at take-off.
      if (f > kOffJumpHold && Grounded()) break;
    }
    if (!still()) return false;
  }
  return true;
}

// True tells the caller to look for a way again without using up a try, so the count of exits is
// what keeps that from going on for ever.
bool Walker::outOfStretch(const roomcheck::ReachModel& model) {
  if (stretchExits_ >= kStretchExits || !model.InAnyStretch(gamePlayer.x, gamePlayer.y)) return false;
  ++stretchExits_;
  const auto clearAfter = [&](int dir) {
    for (int n = 1; n < 40; ++n)
      if (!model.InAnyStretch(gamePlayer.x + static_cast<float>(dir * n) * roomcheck::kReachWalkSpeed, gamePlayer.y))
        return n;
    // No clear place within 39 steps of a walk counts as 40, the farthest.
    return 40;
  };
  const int left = clearAfter(-1), right = clearAfter(1);
  // With 12 steps to the left and 4 to the right he goes right first; a tie goes left. The other
  // side follows if the first is blocked.
  for (const int dir : {left <= right ? -1 : 1, left <= right ? 1 : -1}) {
    const int keys[] = {dir < 0 ? kLeft : kRight};
    for (int f = 0; f < 60 && model.InAnyStretch(gamePlayer.x, gamePlayer.y); ++f)
      if (!play_.frame(keys)) return false;
    if (!still()) return false;
    if (!model.InAnyStretch(gamePlayer.x, gamePlayer.y)) return true;
  }
  return true;
}

}  // namespace sim::journey::walking

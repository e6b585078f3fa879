// Walking as a player walks: the route from where he stands to a spot of the
// room comes from the reach model (tools/roomcheck/reach.h), hop by hop,
// each hop the keys the model pressed for it; the player's own position,
// read after each hop as a player reads the screen, says whether it took
// him where it should. When it did not (an enemy knocked him off, a step
// went short), the way is found again from where he stands.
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

bool Walker::to(std::span<const Spot> goals) {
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
    // What stands in the way of a hop, out of reach of his slashes from the
    // floor, struck from the air first.
    if (airTarget_) {
      const Obstacle target = *airTarget_;
      airTarget_.reset();
      if (airStrikes_++ < kAirStrikes) {
        --tries;
        if (!strikeFromAir(
                target.x, target.y, [target] { return target.gone(); }, kAirStrikeTries, true) &&
            !play_.why().empty())
          return false;
        airTarget_.reset();
        continue;
      }
    }
    // The last try may have brought him there all the same.
    if (course == Course::kDone || (course == Course::kOn && tries + 1 == tries_)) return true;
    // A knock is no way gone wrong, up to a point.
    if (knocked_ && ++knocks_ <= kFreeKnocks) --tries;
  }
  return stuck("his hops kept ending off the way");
}

bool Walker::touch(const roomcheck::ReachModel::Zone& zone, const std::function<bool()>& done) {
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

bool Walker::strikeFromAir(float x, float y, const std::function<bool()>& done, int tries, bool mayMiss) {
  // Where he may miss, not getting there is no failure.
  const auto missed = [&](const std::string& why) { return mayMiss ? false : stuck(why); };
  const std::optional<MapFileRecord> map = RoomMap();
  if (!map) return play_.fail("no map of room " + std::to_string(SaveData.roomId) + " to walk by");
  const int32_t room = SaveData.roomId;
  auto left = [room] { return SaveData.roomId != room || ROOM_CHANGE.timer > 0 || escapeSequenceStep != 0; };
  for (int turn = 0; turn < (tries < 0 ? tries_ : tries); ++turn) {
    if ((done && done()) || left()) return true;
    if (!play_.settle(1200, true)) return false;
    const MY_STATUS& p = gamePlayer;
    if (!offObjectFloor(*map)) return false;
    if (!SpotNow(*map)) return missed("he stands on nothing the map knows");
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
    if (!strike) return missed("no jump from a floor he reaches on foot brings it within a slash");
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
  return done() || missed("his slashes from the air kept missing it");
}

bool Walker::stuck(const std::string& why) {
  if (quiet_) return false;
  return play_.fail(what_ + ": stuck in room " + std::to_string(SaveData.roomId) + " at " +
                    Where(gamePlayer.x, gamePlayer.y) + ": " + why);
}

Walker::Course Walker::follow(const MapFileRecord& map, const roomcheck::ReachModel& model,
                              const std::vector<Hop>& hops, const std::function<bool()>& left,
                              const std::function<bool()>* done, bool yieldToSweepers) {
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

Walker::Course Walker::followHops(const MapFileRecord& map, const roomcheck::ReachModel& model,
                                  const std::vector<Hop>& hops, const std::function<bool()>& left,
                                  const std::function<bool()>* done, bool yieldToSweepers) {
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
      if (!stepTo(static_cast<float>(hop.fromX), stepDir) || !clearOfBeams(hop) || !clearOfShots(map, model, hops, i) ||
          !clearOfWalkers(map, model, hop) || !(sealedClimb_ ? fightOnStair(hop, struck) : guard(struck)) ||
          (struck && !knocked_ && !stepTo(static_cast<float>(hop.fromX), stepDir)) ||
          (!knocked_ && hop.kind == HopKind::kWalk && !clearWay(hop.dir)))
        return Course::kFailed;
      const std::optional<Spot> from = SpotNow(map);
      if (!knocked_ && !clearHop(map, model, hop, struck)) return Course::kFailed;
      if (airTarget_) return Course::kOff;
      if (struck && !knocked_ && !stepTo(static_cast<float>(hop.fromX), stepDir)) return Course::kFailed;
      bodyHurt_ = false;
      if (!knocked_ && !play(hop)) return Course::kFailed;
      if (from && hop.kind != HopKind::kWalk && bodyHurt_) hurtHops_.insert(KeyOf(*from, hop));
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

}  // namespace sim::journey::walking

namespace sim::journey {

using walking::MadeFloors;
using walking::RoomFloors;
using walking::RoomMap;
using walking::SeenOf;
using walking::Spot;
using walking::StillAsMade;
using walking::Walker;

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

// What a walk waits for before a hop: the sweepers that shove him, the
// beams down a shaft, the shots and fire gates in flight, the eyes on
// their rows.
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

// Judges whether a walk's next hops can be made before something reaches him, and lets the game
// run on while they can't. Threatened times the hops against the sweepers' present places, and
// both findCover and watchSweepers rest on its answer. The three clearOf methods run frames
// themselves: false means a frame or a step failed, while true only means the wait is over, so
// knocked_ has to be read as well to learn whether the hop still stands. Each wait has a frame
// limit, and when it runs out he goes anyway.
bool Walker::Threatened(const std::vector<Sweeper>& sweepers, const std::vector<Hop>& hops, size_t first, float x,
                        int feet, float horizon) {
  for (const Sweeper& s : sweepers) {
    // A sweeper further off in time than the horizon is ignored altogether, even if a long stretch
    // of hops would last until it arrives.
    if (FramesUntilSwept(s, x) > horizon) continue;
    float frames = 0;
    float at = x;
    int row = feet;
    bool exposed = InBand(s, TopOn(row), BottomOn(row));
    for (size_t k = first; k < hops.size(); ++k) {
      const Hop& hop = hops[k];
      // The clock runs on from hop to hop. The way to a hop's start is charged at 2.5 px a frame,
      // so a start 50 px off and a hop of 30 frames add 20 + 30 = 50.
      frames += std::fabs(gameMap.WrapDeltaX(at, static_cast<float>(hop.fromX))) / 2.5f + hop.frames;
      const float rise = hop.jumpFrames > 0 ? roomcheck::kReachJumpApex : 0;
      // The hop is tested as one tall box from the higher row, raised by the jump's apex, down to
      // the lower row, so a band he only passes through in the air counts too.
      const bool inBand =
          InBand(s, std::min(TopOn(row), TopOn(hop.to.row)) - rise, std::max(BottomOn(row), BottomOn(hop.to.row)));
      at = static_cast<float>(hop.toX);
      row = hop.to.row;
      const bool endsClear = !InBand(s, TopOn(row), BottomOn(row));
      if (inBand) {
        exposed = true;
        // Both ends of the hop are measured from where the sweeper is now, as frames is, and the
        // earlier pass decides.
        const float until = std::min(FramesUntilSwept(s, static_cast<float>(hop.fromX)), FramesUntilSwept(s, at));
        // Only a last hop that leaves him inside the band gets the linger on top, since no further
        // hop here takes him out of it.
        if (until < frames + kSweepSpare + (k + 1 == hops.size() && !endsClear ? kSweepLinger : 0)) return true;
      }
      // The first clear landing after a stretch in the band ends this sweeper's test. Clear hops
      // before any exposure don't end it, so a band further along the way is still found.
      if (exposed && endsClear) break;
    }
  }
  return false;
}

// Finds the reachable place outside every sweeper's band that lies nearest to toward and whose
// route isn't threatened, and leaves that route in hops. The vector must come in empty, because
// its being empty is what marks that nothing has been found yet.
bool Walker::findCover(roomcheck::ReachModel& model, const std::vector<Sweeper>& sweepers, float x, int feet,
                       float toward, std::vector<Hop>& hops) {
  const std::optional<roomcheck::ReachModel::Place> start =
      model.Settle(std::round(x), static_cast<float>(feet * 40) - roomcheck::kReachHalfHeight);
  if (!start) return false;
  float best = 0;
  for (const roomcheck::ReachModel::Place& place : model.Reach(*start)) {
    const bool clear = std::none_of(sweepers.begin(), sweepers.end(),
                                    [&](const Sweeper& s) { return InBand(s, TopOn(place.row), BottomOn(place.row)); });
    if (!clear || place == *start) continue;
    const float off = std::fabs(gameMap.WrapDeltaX(static_cast<float>(place.x), toward));
    // The cheap distance test comes before the route is worked out. Of two places equally far from
    // toward, the first one met is kept.
    if (!hops.empty() && off >= best) continue;
    std::vector<Hop> way = model.RouteTo(place);
    if (way.empty() || Threatened(sweepers, way, 0, x, feet, 1e9f)) continue;
    hops = std::move(way);
    best = off;
  }
  return !hops.empty();
}

// Answers kOff when he stands in a band and the hops from i on are threatened, kFailed when a
// frame fails, and kOn otherwise. Standing clear, he waits here for a gap; standing in a band, he
// never waits.
Walker::Course Walker::watchSweepers(const MapFileRecord& map, const std::vector<Hop>& hops, size_t i) {
  std::vector<Sweeper> sweepers = LiveSweepers();
  if (sweepers.empty()) return Course::kOn;
  const std::optional<Spot> at = SpotNow(map);
  if (!at) return Course::kOn;
  const bool clear = std::none_of(sweepers.begin(), sweepers.end(),
                                  [&](const Sweeper& s) { return InBand(s, TopOn(at->row), BottomOn(at->row)); });
  if (!clear) {
    // Once covers_ reaches kCovers he no longer leaves his course, which bounds the detours.
    if (covers_ < kCovers && Threatened(sweepers, hops, i, gamePlayer.x, at->row, kCoverHorizon)) return Course::kOff;
    return Course::kOn;
  }
  // Whether the stretch could be done between two passes at all: from the
  // moment each has just gone by him. One too long for that he starts once
  // none is near, and takes cover on the way.
  std::vector<Sweeper> passed = sweepers;
  // Each copy is set one pixel beyond touching him, on the side it is moving towards, so it has
  // nearly a whole round to go before it meets him again. That is the widest gap he can get.
  for (Sweeper& s : passed)
    s.x = gamePlayer.x + (s.speed > 0 ? 1.0f : -1.0f) * (s.halfWidth + roomcheck::kReachHalfWidth + 1);
  // If even that gap is too short, waiting for a full one would never end, so only sweepers within
  // kCoverHorizon hold him back.
  const float horizon = Threatened(passed, hops, i, gamePlayer.x, at->row, 1e9f) ? kCoverHorizon : 1e9f;
  // Frames for one lap of the map: a circumference of 1200 at speed 4 gives 300, and the loop then
  // waits at most 660 frames.
  const float round = static_cast<float>(gameMap.circumference) / std::fabs(sweepers.front().speed);
  for (int f = 0; f < 2 * static_cast<int>(round) + 60; ++f) {
    sweepers = LiveSweepers();
    if (sweepers.empty() || !Threatened(sweepers, hops, i, gamePlayer.x, at->row, horizon)) return Course::kOn;
    if (!play_.frame()) return Course::kFailed;
  }
  return Course::kOn;
}

// Tells whether a sweeper at his present height gets to him, or to toX, before he has walked there
// with kSweepSpare frames left over. It stays silent once the covers are used up.
bool Walker::sweeperComing(float toX) const {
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

// Waits until no ENE_EXBLUE_SHOT2 is near the hop. It acts only with reds_ set, and clearOfShots
// only without it, so the two don't both hold up the same hop.
bool Walker::clearOfBeams(const Hop& hop) {
  if (quiet_ || !reds_) return true;
  for (int f = 0; f < kBeamWait; ++f) {
    const MY_STATUS& p = gamePlayer;
    bool near = false;
    for (OBJ_STATUS* obj : OBJ_TABLE) {
      if (obj == nullptr || obj->alive == 0 || ClassNameOf(*obj) != "ENE_EXBLUE_SHOT2") continue;
      const float from = gameMap.WrapDeltaX(p.x, obj->x), to = gameMap.WrapDeltaX(static_cast<float>(hop.toX), obj->x);
      // A beam is passed over only if it is far from both ends and on the same side of both. With
      // from at 80 and to at -60 it lies between them and counts, whatever the distances.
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

// Looks ahead with one predicted position per frame and asks the room's shots whether that path is
// clear. Until it is, he stands or sidesteps on his own floor, then returns to the hop's start.
bool Walker::clearOfShots(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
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
  // The hops that follow are strung on until kShotLook positions are reached, so that he doesn't
  // land clear only to be hit on the next hop.
  std::vector<std::pair<float, float>> way = model.PathOf(hops[i], fromX, at->row);
  for (size_t k = i + 1; k < hops.size() && way.size() < kShotLook; ++k) {
    const std::vector<std::pair<float, float>> more =
        model.PathOf(hops[k], static_cast<float>(hops[k - 1].toX), hops[k - 1].to.row);
    if (more.empty()) break;
    way.insert(way.end(), more.begin(), more.end());
  }
  // His steps from x to `to` along the floor (5 px a frame), then `then`.
  std::vector<std::pair<float, float>> path;
  // From 100 to 112 this gives 105 and 110 and stops, being within 3 px. The last position is then
  // repeated until the path has at least stand entries.
  const auto walk = [&](float x, float to, std::span<const std::pair<float, float>> then, size_t stand) {
    path.clear();
    while (std::fabs(to - x) >= 3) {
      x += std::clamp(to - x, -roomcheck::kReachWalkSpeed, roomcheck::kReachWalkSpeed);
      path.emplace_back(x, y);
    }
    path.insert(path.end(), then.begin(), then.end());
    while (path.size() < stand) path.emplace_back(x, y);
  };
  // A place counts only if he would settle on the same row within a pixel of it, which rules out
  // ledges he would drop from.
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
    // A dodge looks at most kShotDodge steps away, so twice that many frames is ample for the way
    // back.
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
  // The plan is made anew every frame and only its first step is taken, so shots fired during the
  // wait are taken into account.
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
          // Places are tried outwards, left before right: from 300 at 5 px a step, 295, 305, 290,
          // 310.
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

// Waits while a patrolling eye is on course to meet the hop. Each eye's speed is the difference
// between its last two seen places, carried on in a straight line.
bool Walker::clearOfWalkers(const MapFileRecord& map, const roomcheck::ReachModel& model, const Hop& hop) {
  if (!play_.watchingShots() || quiet_ || swarm_ || reds_ || hop.kind == HopKind::kWalk || knocked_) return true;
  std::map<ObjRef, std::pair<float, float>> before, now;
  const auto life = gamePlayer.life;
  bool waited = false;
  for (int f = 0; f < kWalkerWait; ++f) {
    // Hit or thrown off his floor while he waits, he gives the hop up as
    // for a knock.
    const std::optional<Spot> at = SpotNow(map);
    if (gamePlayer.life < life || (gamePlayer.moveFlags & kMoveHurt) != 0 || !at || !Grounded()) {
      // Trouble already there on the first pass doesn't count as a knock, since he hasn't waited
      // yet.
      knocked_ = waited;
      return true;
    }
    const std::vector<std::pair<float, float>> path = model.PathOf(hop, gamePlayer.x, at->row);
    if (path.empty()) break;
    // The extra frames hold him at the landing place, so an eye arriving just after he lands still
    // counts.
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
          // For an eye without a known speed the circle widens by kWalkerSpeed each frame,
          // covering every direction it might take.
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
    // An eye not shown this frame drops out here, and counts as newly seen when it comes back.
    before.swap(now);
    // He also goes when standing still would be met no later than the hop. Met at frame 12 on the
    // hop and 8 standing, he goes; at 12 and 20, he waits.
    if (!unsure && (onHop == horizon || standing <= onHop)) break;
    waited = true;
    if (onHop < horizon) {
      // The hop's own side is cleared first, a dir of 0 counting as right, and the other side only
      // if he wasn't knocked meanwhile.
      if (!clearWay(hop.dir < 0 ? -1 : 1) || (!knocked_ && !clearWay(hop.dir < 0 ? 1 : -1))) return false;
      if (knocked_) return true;
    }
    if (!frame()) return false;
  }
  // Without a wait no frame has run and he is still in place. After one he is put back at the
  // hop's start, facing its way.
  if (!waited || knocked_) return true;
  return stepTo(static_cast<float>(hop.fromX), hop.dir);
}

}  // namespace sim::journey::walking

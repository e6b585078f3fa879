// The hops of a walk played with keys, frame by frame as the reach model
// pressed them, and his recovery when a knock throws him into the air.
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

bool Walker::playTimed(const Hop& hop, const roomcheck::ReachModel& model, bool& late) {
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

bool Walker::stepTo(float x, int dir) {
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

bool Walker::aim(Hop& hop) {
  if (hop.kind != HopKind::kJump || hop.dir == 0 || hop.dirFrames <= 0 || model_ == nullptr || !Grounded()) return true;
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

bool Walker::play(const Hop& planned) {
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

bool Walker::playStrike(const roomcheck::ReachModel::AirStrike& a) {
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

bool Walker::still() {
  for (int i = 0; i < 120 && !Grounded() && !knocked_; ++i)
    if (!frame()) return false;
  return knocked_ || frame();
}

bool Walker::frame(std::span<const int> keys) {
  int with[5];
  if (slashReds_ && !quiet_ && model_ != nullptr) {
    if (const size_t n = slashAtRed(keys, with); n != 0) keys = std::span<const int>(with, n);
  }
  const auto lifeBefore = gamePlayer.life;
  if (!play_.frame(keys)) return false;
  if (gamePlayer.life < lifeBefore && !quiet_) {
    const std::vector<Obstacle> obstacles = LiveObstacles();
    bodyHurt_ = bodyHurt_ || std::any_of(obstacles.begin(), obstacles.end(),
                                         [](const Obstacle& o) { return o.touches(gamePlayer.x, gamePlayer.y); });
  }
  if (sealedClimb_) watchReds();
  const uint32_t flags = gamePlayer.moveFlags;
  if (quiet_ || model_ == nullptr || knocked_ || !swarm_ || (flags & kMoveHurt) == 0 || (flags & kMoveHurtLanded) != 0)
    return true;
  return recover();
}

bool Walker::frames(int n, std::span<const int> keys) {
  for (int i = 0; i < n && !knocked_; ++i)
    if (!frame(keys)) return false;
  return true;
}

bool Walker::recover() {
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

bool Walker::worthRecovering() const {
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

int Walker::steer() const {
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

}  // namespace sim::journey::walking

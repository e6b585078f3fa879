// The blows a walk strikes on the way: at an enemy in his way, at the
// final area's creatures round him, and up room 707's stair.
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

#include "bosses/machinery/machinery_grid.h"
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
#include "enemies/shadow.h"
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

const OBJ_STATUS* Walker::enemyInWay(int dir, bool tanksOnly) {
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

bool Walker::clearWay(int dir) {
  // In a fight (the quiet walks of its pilot) the pilot chooses what to strike.
  if (dir == 0 || quiet_) return true;
  // A tank he has begun to slash he slashes on while it stays within his
  // reach, whatever part of it shows highest (its shell as it opens or
  // jumps) and on whichever side (it jumps at him), until it falls or
  // shrugs off his blows; on top of him, he steps away from it first.
  ObjRef current;
  for (int turn = 0; turn < kClearTurns; ++turn) {
    if (!outOfFlames()) return false;
    if (knocked_) return true;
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

bool Walker::StepKeepsFloor(int dir) const {
  if (model_ == nullptr || !Grounded()) return true;
  const MY_STATUS& p = gamePlayer;
  const std::optional<roomcheck::ReachModel::Place> here = model_->Settle(std::round(p.x), p.y);
  const std::optional<roomcheck::ReachModel::Place> there =
      model_->Settle(std::round(p.x + static_cast<float>(dir) * roomcheck::kReachWalkSpeed), p.y);
  return here && there && here->row == there->row;
}

bool Walker::guard(bool& struck) {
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

void Walker::watchReds() {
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

std::pair<float, float> Walker::redAhead(const RedTrack& t, int k) const {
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

std::pair<float, float> Walker::HopAt(const Hop& hop, int k) {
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

bool Walker::fightOnStair(const Hop& hop, bool& struck) {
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

bool Walker::StaysNear(const OBJ_STATUS& obj, int& side) const {
  if (obj.alive == 0 || obj.life <= 0) return false;
  if (marks_.givenUp(obj)) return false;
  const float dx = gameMap.WrapDeltaX(gamePlayer.x, obj.x);
  if (std::fabs(dx) >= kSlashReach + 40 || std::fabs(obj.y - gamePlayer.y) >= 60) return false;
  side = dx < 0 ? -1 : 1;
  return true;
}

size_t Walker::slashAtRed(std::span<const int> keys, int (&out)[5]) {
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
    if (name != "ENE_EXRED" && !((liftClimb_ || steering_) && name == "ENE_EXYELLOW") && !swarm && !fragment) continue;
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

bool Obstacle::gone() const {
  if (cell < 0) return enemy.get() == nullptr || enemy.get()->life <= 0;
  const auto* grid = board.getAs<BOSS_MACHINERY_LIFEGAME>();
  return grid == nullptr || grid->cells[static_cast<size_t>(cell)].alive != 1;
}

bool Obstacle::touches(float atX, float atY) const {
  const float dx = std::max(std::fabs(gameMap.WrapDeltaX(atX, x)) - roomcheck::kReachHalfWidth, 0.0f);
  const float dy = std::max(std::fabs(y - atY) - roomcheck::kReachHalfHeight, 0.0f);
  return dx * dx + dy * dy < radius * radius;
}

std::vector<Obstacle> LiveObstacles() {
  std::vector<Obstacle> found;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0) continue;
    if (const auto* grid = dynamic_cast<const BOSS_MACHINERY_LIFEGAME*>(obj)) {
      for (size_t i = 0; i < grid->cells.size(); ++i) {
        const BOSS_MACHINERY_LIFEGAME_CELL& c = grid->cells[i];
        if (c.alive != 1 || c.mainSprite == 0) continue;
        const float r = std::fabs(nobra::SpritePool[c.mainSprite].worldHitRadius);
        found.push_back({c.x, c.y, r > 0 ? r : kGridCellSize / 2, {}, ObjRef::Of(grid), static_cast<int>(i)});
      }
      continue;
    }
    if (obj->life <= 0 || StillTurret(*obj)) continue;
    const std::string& name = ClassNameOf(*obj);
    if ((name.rfind("ENE_", 0) != 0 || name.find("_SHOT") != std::string::npos) && name != "EYE_TANK") continue;
    // Lying in the floor, or rising out of it, a shadow neither hurts nor
    // takes a blow; a shadow sword takes one only while it strikes.
    if (const auto* shadow = dynamic_cast<const ENE_SHADOW*>(obj);
        shadow != nullptr && shadow->state < ENE_SHADOW::kWalking)
      continue;
    if (const auto* sword = dynamic_cast<const ENE_SHADOWSWORD*>(obj);
        sword != nullptr && sword->phase != ENE_SHADOWSWORD::kStrike)
      continue;
    const Aim aim = AimAt(*obj);
    if (aim.shown) found.push_back({aim.x, aim.y, aim.radius, ObjRef::Of(obj), {}, -1});
  }
  return found;
}

std::optional<Obstacle> Walker::inHopsWay(const MapFileRecord& map, const roomcheck::ReachModel& model,
                                          const Hop& hop) const {
  const std::optional<Spot> at = SpotNow(map);
  if (!at) return std::nullopt;
  const std::vector<std::pair<float, float>> path = model.PathOf(hop, gamePlayer.x, at->row);
  std::optional<Obstacle> first;
  size_t firstAt = path.size();
  for (const Obstacle& o : LiveObstacles()) {
    if (const OBJ_STATUS* enemy = o.enemy.get(); enemy != nullptr && marks_.givenUp(*enemy)) continue;
    for (size_t k = 0; k < firstAt; ++k) {
      if (o.touches(path[k].first, path[k].second)) {
        first = o;
        firstAt = k;
        break;
      }
    }
  }
  return first;
}

bool Walker::clearHop(const MapFileRecord& map, const roomcheck::ReachModel& model, const Hop& hop, bool& struck) {
  struck = false;
  // Among the final area's swarm the creatures chase him, so what hurt him
  // on a hop is no longer where it did: guard strikes those that come
  // within his reach before every hop, and holds back while he blinks.
  if (quiet_ || swarm_ || hop.kind == HopKind::kWalk || knocked_) return true;
  const std::optional<Spot> from = SpotNow(map);
  if (!from || !hurtHops_.contains(KeyOf(*from, hop))) return true;
  for (int blow = 0; blow < kHopClearBlows && !knocked_; ++blow) {
    const std::optional<Obstacle> in = inHopsWay(map, model, hop);
    if (!in) return true;
    const float dx = gameMap.WrapDeltaX(gamePlayer.x, in->x), dy = in->y - gamePlayer.y;
    const int facing = dx < 0 ? -1 : 1;
    const auto meets = [&](const roomcheck::SlashCircle& c) {
      const float cx = dx - c.x * static_cast<float>(facing), cy = dy - c.y;
      const float reach = c.radius + in->radius - kGuardSpare;
      return cx * cx + cy * cy < reach * reach;
    };
    // A side key held with the slash (to turn, or for the slash up and
    // ahead) steps him along: not where that step walks him off his floor.
    const bool turn = facing != Facing();
    const bool canStep = StepKeepsFloor(facing);
    const int side = facing < 0 ? kLeft : kRight;
    int keys[3] = {kAttack, 0, 0};
    size_t n = 1;
    if ((!turn || canStep) && meets(roomcheck::kReachSlash)) {
      if (turn) keys[n++] = side;
    } else if (meets(roomcheck::kReachSlashUp)) {
      keys[n++] = kUp;
    } else if (canStep && meets(roomcheck::kReachSlashUpSide)) {
      keys[n++] = kUp;
      keys[n++] = side;
    } else {
      airTarget_ = *in;
      return true;
    }
    if (const OBJ_STATUS* enemy = in->enemy.get()) marks_.striking(*enemy);
    struck = true;
    if (!frame(std::span<const int>(keys, n)) || !frames(kStrikeFrames - 1) || !still()) return false;
    if (const OBJ_STATUS* enemy = in->enemy.get(); enemy != nullptr && enemy->life > 0) marks_.struck(*enemy);
  }
  return true;
}

std::vector<float> FlameColumns(float feet) {
  std::vector<float> columns;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && obj->counter < kFlameEnd &&
        dynamic_cast<ENE_SHADOW_SHOT*>(obj) != nullptr && std::fabs(obj->y - feet) < kFlameFloor)
      columns.push_back(obj->x);
  return columns;
}

bool Walker::InFlames(float x, std::span<const float> columns) {
  return std::any_of(columns.begin(), columns.end(),
                     [&](float c) { return std::fabs(gameMap.WrapDeltaX(x, c)) < kFlameReach; });
}

bool Walker::outOfFlames() {
  if (quiet_ || model_ == nullptr) return true;
  for (int f = 0; f < 2 * kFlameSteps && !knocked_ && Grounded(); ++f) {
    const float x = gamePlayer.x, y = gamePlayer.y;
    const std::vector<float> columns = FlameColumns(y + roomcheck::kReachHalfHeight);
    if (!InFlames(x, columns)) return true;
    const std::optional<roomcheck::ReachModel::Place> here = model_->Settle(std::round(x), y);
    if (!here) return true;
    const auto standsOn = [&](float there) {
      const std::optional<roomcheck::ReachModel::Place> p = model_->Settle(there, y);
      return p && p->row == here->row && std::fabs(static_cast<float>(p->x) - there) < 1;
    };
    // To the nearest place of his floor clear of them all.
    int key = 0;
    for (int k = 1; k <= kFlameSteps && key == 0; ++k)
      for (const float side : {-1.0f, 1.0f}) {
        const float there = std::round(x) + side * roomcheck::kReachWalkSpeed * static_cast<float>(k);
        if (!standsOn(there) || InFlames(there, columns)) continue;
        key = side < 0 ? kLeft : kRight;
        break;
      }
    if (key == 0) return true;
    const int keys[] = {key};
    if (!frame(keys)) return false;
  }
  return true;
}

}  // namespace sim::journey::walking

// Watching what comes at him, as a player watches the screen: each frame he
// sees where each shot is and how it moved since the last (it flies straight
// on the screen, the ring's picture, as fast in the room wherever it is: on
// the screen the faster the farther out), where it first showed beside the
// enemy that fired it and when, and how a fire gate moves in its column.
// Before a hop he foresees the next frames from that: the shots flying on
// until a wall stops them, the shots still to come by the rhythm each enemy
// has shown, and the gates turning at their caps.
#include "tools/sim/journey_shots.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/gatefire.h"
#include "game/app/game_frame.h"
#include "player/my_status.h"
#include "tools/roomcheck/reach.h"

namespace sim::journey {

namespace {

// How near the enemy that fired it a shot first shows.
constexpr float kShooterReach = 100;
// Frames a beat may run late before he takes its stream as paused.
constexpr int64_t kBeatSlack = 4;
// Shots of one enemy closer than this many beats belong to one burst.
constexpr int64_t kBurstBeats = 2;
// The shots of an enemy he keeps in mind, and the longest round.
constexpr size_t kBirthsKept = 8;
constexpr int64_t kLongestRound = 600;
// A course this close to the line from where it left to him was aimed at him.
constexpr float kAimed = 0.985f;
// Pixels kept between his box and what hurts.
constexpr float kSpare = 3;

// Whether what reaches (reachX, reachY) from (x, y) meets his box about (px, py).
bool Meets(float x, float y, float px, float py, float reachX, float reachY) {
  return std::fabs(gameMap.WrapDeltaX(px, x)) < roomcheck::kReachHalfWidth + reachX + kSpare &&
         std::fabs(py - y) < roomcheck::kReachHalfHeight + reachY + kSpare;
}

bool Stops(float x, float y) {
  MapHit hit;
  return gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip != 0;
}

// A fire gate a frame on, turning back at the wall it meets.
void GateOn(float& x, float& y, float& vx, float& vy, float hw, float hh) {
  x += vx;
  y += vy;
  MapHit hit;
  const float ex = vx > 0 ? x + hw : vx < 0 ? x - hw : x;
  const float ey = vy > 0 ? y + hh : vy < 0 ? y - hh : y;
  if ((vx != 0 || vy != 0) && gameMap.QueryMapAtPoint(hit, ex, ey, CHIP_ENEMY).chip != 0) {
    vx = -vx;
    vy = -vy;
  }
}

}  // namespace

void ShotWatch::see() {
  if (room_ != roomsMade) {
    *this = ShotWatch{};
    room_ = roomsMade;
  }
  ++frame_;
  enemies_.clear();
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0) continue;
    if (dynamic_cast<const ESHOT_OBJ*>(obj) != nullptr) continue;
    if (obj->power > 0 && obj->life > 0) enemies_.push_back(obj);
    const ObjRef ref = ObjRef::Of(obj);
    if (const auto it = shooters_.find(ref); it != shooters_.end()) {
      it->second.seen = frame_;
      it->second.x = obj->x;
      it->second.y = obj->y;
    }
    if (dynamic_cast<const ENE_GATEFIRE*>(obj) == nullptr || obj->life <= 0) continue;
    Gate& g = gates_[ref];
    if (g.seen == frame_ - 1) {
      g.vx = gameMap.WrapDeltaX(g.x, obj->x);
      g.vy = obj->y - g.y;
      g.moved = true;
    }
    g = {obj->x, obj->y, obj->halfWidth, obj->halfHeight, g.vx, g.vy, g.moved, frame_};
  }
  const RingPoint him = gameMap.ProjectToRing(gamePlayer.x, gamePlayer.y);
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0 || (obj->state & kStateBursting) != 0 ||
        dynamic_cast<const ESHOT_OBJ*>(obj) == nullptr)
      continue;
    const RingPoint at = gameMap.ProjectToRing(obj->x, obj->y);
    const auto [it, born] = shots_.try_emplace(ObjRef::Of(obj));
    Shot& s = it->second;
    s.reach = std::max({obj->halfWidth, obj->halfHeight, 5.0f});
    if (!born && s.seen == frame_ - 1) {
      s.vx = at.screenX - s.sx;
      s.vy = at.screenY - s.sy;
      s.flying = true;
    }
    s.sx = at.screenX;
    s.sy = at.screenY;
    s.seen = frame_;
    if (born) {
      // The enemy beside it fired it.
      float best = kShooterReach;
      const OBJ_STATUS* by = nullptr;
      for (const OBJ_STATUS* e : enemies_) {
        const float d = std::hypot(gameMap.WrapDeltaX(obj->x, e->x), e->y - obj->y);
        if (d < best) {
          best = d;
          by = e;
        }
      }
      if (by == nullptr) continue;
      s.shooter = ObjRef::Of(by);
      const RingPoint from = gameMap.ProjectToRing(by->x, by->y);
      Shooter& shooter = shooters_[s.shooter];
      shooter.seen = frame_;
      shooter.x = by->x;
      shooter.y = by->y;
      shooter.births.push_back(
          {frame_, at.screenX - from.screenX, at.screenY - from.screenY, 0, 0, false, false, s.reach});
      if (shooter.births.size() > kBirthsKept) shooter.births.erase(shooter.births.begin());
    } else if (s.flying && s.shooter.holdsSlot()) {
      // Its course, once seen, stands for the shots its shooter fires next;
      // one that left toward him was aimed at him.
      if (const auto sh = shooters_.find(s.shooter); sh != shooters_.end())
        for (Birth& b : sh->second.births)
          if (!b.flying && b.frame == frame_ - 1) {
            b.vx = s.vx;
            b.vy = s.vy;
            b.flying = true;
            const float tx = him.screenX - (s.sx - s.vx), ty = him.screenY - (s.sy - s.vy);
            const float along = (tx * s.vx + ty * s.vy) / (std::hypot(tx, ty) * std::hypot(s.vx, s.vy) + 1e-6f);
            b.aimed = along > kAimed;
          }
      s.shooter.reset();
    }
  }
  std::erase_if(shots_, [&](const auto& s) { return s.second.seen != frame_; });
  std::erase_if(gates_, [&](const auto& g) { return g.second.seen != frame_; });
  std::erase_if(shooters_, [&](const auto& s) { return s.second.seen != frame_; });
}

bool ShotWatch::clear(std::span<const std::pair<float, float>> path) const {
  const int horizon = static_cast<int>(path.size());
  if (horizon == 0) return true;
  const auto hits = [&](int f, float x, float y, float reach) {
    const auto& [px, py] = path[static_cast<size_t>(f - 1)];
    return Meets(x, y, px, py, reach, reach);
  };
  // A shot flying straight on the screen from (sx, sy) in frame `from` on,
  // along (vx, vy) and as fast in the room as that, until a wall stops it.
  const auto flies = [&](float sx, float sy, float vx, float vy, int from, float reach) {
    const float speed = std::hypot(vx, vy);
    const float r = std::hypot(sx, sy);
    if (speed == 0 || r == 0) return false;
    const float dx = vx / speed, dy = vy / speed, pace = speed / r;
    float x = sx, y = sy;
    for (int f = std::max(from, 1); f <= horizon; ++f) {
      if (f > from) {
        const float step = pace * std::hypot(x, y);
        x += dx * step;
        y += dy * step;
      }
      const PlanePoint w = gameMap.ScreenToWorld(x, y);
      if (Stops(w.x, w.y)) return false;
      if (hits(f, w.x, w.y, reach)) return true;
    }
    return false;
  };
  for (const auto& [obj, s] : shots_) {
    if (!s.flying) {
      // Seen once: where it is, a frame or two.
      const PlanePoint w = gameMap.ScreenToWorld(s.sx, s.sy);
      for (int f = 1; f <= std::min(horizon, 2); ++f)
        if (hits(f, w.x, w.y, s.reach)) return false;
      continue;
    }
    if (flies(s.sx + s.vx, s.sy + s.vy, s.vx, s.vy, 1, s.reach)) return false;
  }
  // The gates as they move, each frame's place kept for their shots.
  std::map<ObjRef, std::vector<std::pair<float, float>>> gatePaths;
  for (const auto& [obj, g] : gates_) {
    if (!g.moved) continue;
    std::vector<std::pair<float, float>>& track = gatePaths[obj];
    float x = g.x, y = g.y, vx = g.vx, vy = g.vy;
    for (int f = 1; f <= horizon; ++f) {
      GateOn(x, y, vx, vy, g.halfWidth, g.halfHeight);
      track.emplace_back(x, y);
      const auto& [px, py] = path[static_cast<size_t>(f - 1)];
      if (Meets(x, y, px, py, g.halfWidth, g.halfHeight)) return false;
    }
  }
  // The shots to come. A stream goes on at its beat while it keeps it; a
  // burst, once two have begun, comes round again as the last one came.
  for (const auto& [obj, shooter] : shooters_) {
    const std::vector<Birth>& births = shooter.births;
    if (births.size() < 2) continue;
    int64_t beat = kLongestRound;
    for (size_t k = 1; k < births.size(); ++k) beat = std::min(beat, births[k].frame - births[k - 1].frame);
    if (beat <= 0) continue;
    // Where the last burst began, and the one before it.
    size_t last = births.size() - 1;
    while (last > 0 && births[last].frame - births[last - 1].frame <= kBurstBeats * beat) --last;
    size_t before = last;
    if (last > 0) {
      before = last - 1;
      while (before > 0 && births[before].frame - births[before - 1].frame <= kBurstBeats * beat) --before;
    }
    std::vector<std::pair<int64_t, const Birth*>> coming;  // when, like which
    const Birth& newest = births.back();
    if (frame_ <= newest.frame + beat + kBeatSlack)
      for (int64_t t = newest.frame + beat; t - frame_ <= horizon; t += beat) {
        // Either of the last two courses: two nozzles may fire in turn.
        coming.emplace_back(t, &newest);
        coming.emplace_back(t, &births[births.size() - 2]);
      }
    const int64_t round = births[last].frame - births[before].frame;
    if (last != before && round > 0 && round <= kLongestRound)
      for (int64_t start = births[last].frame + round; start - frame_ <= horizon; start += round)
        for (size_t k = last; k < births.size(); ++k)
          coming.emplace_back(start + births[k].frame - births[last].frame, &births[k]);
    const auto track = gatePaths.find(obj);
    for (const auto& [t, like] : coming) {
      if (t < frame_ || !like->flying) continue;
      const int d = static_cast<int>(std::max<int64_t>(t - frame_, 1));
      if (d > horizon) continue;
      float ox = shooter.x, oy = shooter.y;
      if (track != gatePaths.end() && !track->second.empty())
        std::tie(ox, oy) = track->second[static_cast<size_t>(d - 1)];
      const RingPoint from = gameMap.ProjectToRing(ox, oy);
      const float sx = from.screenX + like->dx, sy = from.screenY + like->dy;
      float vx = like->vx, vy = like->vy;
      if (like->aimed) {
        // At him where he will be as it leaves, as fast as the last.
        const auto& [px, py] = path[static_cast<size_t>(d - 1)];
        const RingPoint to = gameMap.ProjectToRing(px, py);
        const float tx = to.screenX - sx, ty = to.screenY - sy, n = std::hypot(tx, ty);
        const float speed = std::hypot(vx, vy);
        if (n > 0) {
          vx = tx / n * speed;
          vy = ty / n * speed;
        }
      }
      if (flies(sx, sy, vx, vy, d, like->reach)) return false;
    }
  }
  return true;
}

ShotWatch& RoomShots() {
  static ShotWatch watch;
  return watch;
}

}  // namespace sim::journey

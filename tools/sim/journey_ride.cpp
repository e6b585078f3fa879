// Riding a floor that carries him through laser fences (rooms 513 and 515:
// a floor as wide as the ring moves along the shaft, and each fence across
// it leaves him only the narrow gaps at the studs that end its beams). The
// reach model does not step between gaps on a moving floor; a player does
// it by eye, and so does this. He plans the gap of each fence, each the
// nearest to the one before, and is in it, standing still, while its line
// passes his middle; before the first he waits well beyond its gap, so that
// the lotuses that drift after him are left behind; in between he watches
// what comes at him (needles, bolts, shells, the bodies that move) and each
// frame takes the way, of a few he could hold on or turn, that meets none
// of it the longest, as far as the time to the next gap allows, slashing a
// needle he cannot step from and a lotus level with him. Knocked into a
// fence, he lets its knocks carry him along it to a gap and recovers over
// it. Once the floor has stopped he walks to where the walk goes on from.
#include "tools/sim/journey_ride.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "enemies/laser_liner.h"
#include "objects/obj_floor.h"
#include "player/my_status.h"
#include "tools/roomcheck/reach.h"
#include "tools/sim/journey_play.h"

namespace sim::journey {

namespace {

// Frames a ride may take at most (the longest shaft is some 3600).
constexpr int kLongestRide = 12000;
// What hurts him is what meets a small circle about his middle (not his
// box): its radius, and the pixels above and below a fence's line within
// which that circle meets the beam.
constexpr float kHurtRadius = 10;
constexpr float kBeamReach = kHurtRadius + 12;
// Pixels from an emitter's middle that it burns him at.
constexpr float kEmitterReach = 14;
// Pixels kept between his box and a gap's edges.
constexpr float kGapSpare = 4;
// He stands still once this near where he means to stand.
constexpr float kThere = 3;
// How far beyond the first fence's gap he waits for what drifts after him,
// and the frames he keeps to spare on the way from there.
constexpr float kLure = 640;
constexpr float kLureSpare = 30;
// A knock lets him recover from this frame of it on (its timer counts
// down from -1); from within this many pixels of a gap he steers over it in
// the air after the recovery's bump.
constexpr int kRecoverAt = -12;
constexpr float kSteerReach = 80;
// A flak shell's state once its blast hurts no more.
constexpr int32_t kBlastSpent = 2;
// A flak shell: what touches him in flight (it bursts on him), its fuse,
// and its blast, which reaches far and hurts for its first frames.
constexpr float kShellReach = 12;
constexpr int32_t kShellFuse = 90;
constexpr float kBlastReach = 80;
constexpr int kBlastFrames = 10;
// A slash's reach before him, and the frames to spare he slashes a lotus
// with.
constexpr float kSlashReach = 60;
constexpr float kSlashSlack = 30;
constexpr int kSlashSpare = 8;
// How far either way he paces while he waits, with more frames than these
// to spare.
constexpr float kPace = 60;
constexpr float kPaceSlack = 40;
// Frames to spare before he steps away from where he goes, out of the way
// of what comes at him.
constexpr float kAwaySpare = 20;
// He dashes toward a gap farther than a dash with fewer frames than these to
// spare.
constexpr float kDashSlack = 30;
constexpr float kDashFar = 130;
// Frames to spare when he sets out for the next gap.
constexpr float kSetOutSpare = 40;

float Ring() { return static_cast<float>(gameMap.columns) * 40; }

float Wrap(float x) {
  const float ring = Ring();
  x = std::fmod(x, ring);
  return x < 0 ? x + ring : x;
}

// The floor under his feet that moves along the shaft, as wide as the ring,
// once, and has not stopped yet.
const FloorMover* RidingFloor() {
  const MY_STATUS& p = gamePlayer;
  const float feet = p.y + roomcheck::kReachHalfHeight;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* m = dynamic_cast<const FloorMover*>(obj);
    if (m == nullptr || m->alive == 0 || m->state != 0 || m->velocityY == 0 || m->velocityX != 0 || m->repeat != 0 ||
        2 * m->halfWidth < Ring() - 40)
      continue;
    if (std::fabs(feet - (m->y - m->halfHeight)) < 2 &&
        std::fabs(gameMap.WrapDeltaX(m->x, p.x)) < m->halfWidth + roomcheck::kReachHalfWidth)
      return m;
  }
  return nullptr;
}

// A fence across the shaft: the height of its line and the stretches of the
// ring it leaves open, each as its first x and its length.
struct Fence {
  float y = 0;
  std::vector<std::pair<float, float>> open;
};

// The fences that lie across the ring, each row's lasers together: where a
// beam burns, from behind its emitter (the emitter's own hit circle) to the
// edge of the first chip that stops shots, as the beam is traced.
std::vector<Fence> Fences() {
  std::vector<std::pair<float, std::vector<std::pair<float, float>>>> rows;  // y, burning stretches
  const float ring = Ring();
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* laser = dynamic_cast<const ENE_LASERLINER*>(obj);
    if (laser == nullptr || laser->alive == 0 || laser->orientation % 2 == 0) continue;
    const float dir = laser->orientation == 1 ? 1.0f : -1.0f;
    const float r = kEmitterReach;
    float end = laser->x + dir * 10;
    for (int k = 0; k < static_cast<int>(ring) && end - laser->x < ring && laser->x - end < ring; ++k) {
      MapHit hit;
      if (gameMap.QueryMapAtPoint(hit, end, laser->y, CHIP_ENEMYSHOT).chip) break;
      end += dir;
    }
    const float from = dir > 0 ? laser->x - r : end;
    const float to = dir > 0 ? end : laser->x + r;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& f) { return f.first == laser->y; });
    if (row == rows.end()) row = rows.insert(rows.end(), {laser->y, {}});
    row->second.emplace_back(Wrap(from), to - from);
  }
  std::vector<Fence> fences;
  for (const auto& [y, burning] : rows) {
    // The open stretches: the ring's pixels no beam covers.
    std::vector<bool> burns(static_cast<size_t>(ring), false);
    for (const auto& [from, length] : burning)
      for (int k = 0; k < static_cast<int>(std::ceil(length)); ++k)
        burns[static_cast<size_t>(Wrap(from + static_cast<float>(k)))] = true;
    Fence fence{y, {}};
    const size_t n = burns.size();
    size_t start = 0;
    while (start < n && !burns[start]) ++start;
    if (start == n) continue;  // nothing burns
    for (size_t k = 0; k < n;) {
      const size_t at = (start + k) % n;
      if (burns[at]) {
        ++k;
        continue;
      }
      size_t length = 0;
      while (k < n && !burns[(start + k) % n]) {
        ++k;
        ++length;
      }
      fence.open.emplace_back(static_cast<float>(at), static_cast<float>(length));
    }
    fences.push_back(std::move(fence));
  }
  return fences;
}

// The middle of the gap of `fence` nearest x that his box passes, or none.
std::optional<float> GapNear(const Fence& fence, float x) {
  std::optional<float> best;
  for (const auto& [from, length] : fence.open) {
    if (length < 2 * (roomcheck::kReachHalfWidth + kGapSpare)) continue;
    const float middle = Wrap(from + length / 2);
    if (!best || std::fabs(gameMap.WrapDeltaX(x, middle)) < std::fabs(gameMap.WrapDeltaX(x, *best))) best = middle;
  }
  return best;
}

}  // namespace

bool OnFenceRide() {
  const FloorMover* floor = RidingFloor();
  if (floor == nullptr) return false;
  // A fence across the shaft ahead of him.
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    const auto* laser = dynamic_cast<const ENE_LASERLINER*>(obj);
    if (laser != nullptr && laser->alive != 0 && laser->orientation % 2 != 0 &&
        (laser->y - gamePlayer.y) * floor->velocityY > 0)
      return true;
  }
  return false;
}

namespace {

// What hurts him on the ride, as he watches it move: where it will be in
// each of the next frames, going on as it goes (a shot flies straight on the
// screen, the ring's picture, as it was seen to in the last frame; the rest
// moves on as it moved in the room), and the half size of what touches him.
struct Threat {
  float reach = 0;
  float reachY = 0;                           // its half height, where it meets his whole box (a body that bears him)
  int burst = 0;                              // the frame a shell bursts in (0: none foreseen)
  size_t pieces = 1;                          // points a frame
  std::vector<std::pair<float, float>> path;  // world points from frame 1 on
};

// Points of a bolt's beam, which burns along the path it drew in its last 24 frames.
constexpr int kPieces = 4;
constexpr float kBoltTrail = 24;

bool Hurts(const std::string& name) {
  return name == "ENE_LOTUS_SHOT" || name == "ENE_LASERBOX_SHOT" || name == "ENE_LOTUS_BOMB" ||
         name == "ENE_FLAK_SHOT" || name == "ENE_LOTUS" || name == "ENE_LASERBOX" || name == "ENE_SNOW" ||
         name == "ENE_GATEFIRE_SHOT" || name == "ENE_GATEFIRE" || name == "ENE_LOTUS_CANNON";
}

bool FliesOnScreen(const std::string& name) {
  return name == "ENE_LOTUS_SHOT" || name == "ENE_LASERBOX_SHOT" || name == "ENE_FLAK_SHOT" ||
         name == "ENE_GATEFIRE_SHOT";
}

class Watch {
 public:
  // The threats of this frame, foreseen `horizon` frames on.
  std::vector<Threat> look(int horizon, std::vector<Threat>* needles) {
    std::map<ObjRef, Seen> now;
    std::vector<Threat> threats;
    for (OBJ_STATUS* obj : OBJ_TABLE) {
      if (obj == nullptr || obj->alive == 0) continue;
      const std::string& name = ClassNameOf(*obj);
      if (!Hurts(name)) continue;
      // A shell's blast hurts only its first frames; it lingers harmless.
      if (name == "ENE_FLAK_SHOT" && obj->state == kBlastSpent) continue;
      const bool onScreen = FliesOnScreen(name);
      const RingPoint at = gameMap.ProjectToRing(obj->x, obj->y);
      const Seen seen{obj->x, obj->y, at.screenX, at.screenY};
      const ObjRef ref = ObjRef::Of(obj);
      now[ref] = seen;
      Threat t{std::max(obj->halfWidth, 5.0f), 0, 0, 1, {}};
      // A fire gate lying across the shaft stops him like a wall: a rising
      // floor would bear him into it and on through him.
      if (name == "ENE_GATEFIRE") t.reachY = obj->halfHeight;
      const bool bolt = name == "ENE_LASERBOX_SHOT";
      if (bolt) t.reach = 5;
      if (name == "ENE_LOTUS_CANNON") t.reach = 8;
      // A shell bursts into a wide blast where it ends: on its fuse, or at
      // once (it stands still then).
      if (name == "ENE_FLAK_SHOT") {
        t.reach = obj->state == 0 ? kShellReach : kBlastReach;
        if (obj->state == 0 && obj->counter < kShellFuse) t.burst = kShellFuse - obj->counter;
      }
      float vx = 0, vy = 0;
      if (const auto it = last_.find(ref); it != last_.end()) {
        vx = onScreen ? seen.sx - it->second.sx : gameMap.WrapDeltaX(it->second.x, obj->x);
        vy = onScreen ? seen.sy - it->second.sy : obj->y - it->second.y;
        if (!onScreen && (std::fabs(vx) > 40 || std::fabs(vy) > 40)) vx = vy = 0;
      }
      const int pieces = bolt ? kPieces : 1;
      t.pieces = static_cast<size_t>(pieces);
      t.path.reserve(static_cast<size_t>(horizon * pieces));
      for (int f = 1; f <= horizon; ++f)
        for (int k = 0; k < pieces; ++k) {
          const float along = static_cast<float>(f) - kBoltTrail * static_cast<float>(k) / kPieces;
          if (onScreen) {
            const PlanePoint w = gameMap.ScreenToWorld(seen.sx + vx * along, seen.sy + vy * along);
            t.path.emplace_back(w.x, w.y);
          } else {
            t.path.emplace_back(obj->x + vx * along, obj->y + vy * along);
          }
        }
      if (name == "ENE_LOTUS_SHOT") needles->push_back(t);
      threats.push_back(std::move(t));
    }
    last_ = std::move(now);
    return threats;
  }

 private:
  struct Seen {
    float x, y, sx, sy;
  };
  // By slot and serial: a shot that comes into a slot (or at an address)
  // another left the frame before takes no speed from it.
  std::map<ObjRef, Seen> last_;
};

// The first frame within `horizon` in which a threat meets his box, he
// going `dir` (5 px a frame) from x while the floor carries him by v; one
// past the horizon when none does.
int FirstHit(const std::vector<Threat>& threats, float x, float y, float v, int dir, int horizon, int turnAt = 0,
             int then = 0) {
  float px = x;
  for (int t = 1; t <= horizon; ++t) {
    px += static_cast<float>((turnAt > 0 && t > turnAt ? then : dir) * 5);
    const float py = y + v * static_cast<float>(t);
    for (const Threat& h : threats) {
      const size_t pieces = h.pieces;
      const bool burst = h.burst > 0 && t >= h.burst;
      if (burst && t >= h.burst + kBlastFrames) continue;
      const int at = burst ? h.burst : t;
      if (static_cast<size_t>(at) * pieces > h.path.size()) continue;
      const float reach = burst ? kBlastReach : h.reach;
      const float wide = h.reachY > 0 ? roomcheck::kReachHalfWidth + reach : kHurtRadius + reach;
      const float tall = h.reachY > 0 ? roomcheck::kReachHalfHeight + h.reachY : kHurtRadius + reach;
      for (size_t k = 0; k < pieces; ++k) {
        const auto& [sx, sy] = h.path[static_cast<size_t>(at - 1) * pieces + k];
        if (std::fabs(gameMap.WrapDeltaX(px, sx)) < wide + 3 && std::fabs(sy - py) < tall + 3) return t;
      }
    }
  }
  return horizon + 1;
}

// A live lotus flower level with him within a slash, the nearest.
const OBJ_STATUS* LotusInReach() {
  const MY_STATUS& p = gamePlayer;
  const OBJ_STATUS* best = nullptr;
  float bestDx = 0;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj == nullptr || obj->alive == 0 || obj->life <= 0 || ClassNameOf(*obj) != "ENE_LOTUS") continue;
    const Aim aim = AimAt(*obj);
    const float dx = std::fabs(gameMap.WrapDeltaX(p.x, aim.x));
    if (!aim.shown || dx > kSlashReach + aim.radius || std::fabs(aim.y - p.y) > 20 + aim.radius) continue;
    if (best == nullptr || dx < bestDx) {
      best = obj;
      bestDx = dx;
    }
  }
  return best;
}

// Whether a chip that stops him stands over his box at x, between his head
// now and where the rising floor will have borne it when a chip of its own
// stops it.
bool Crushed(const FloorMover& floor, float x) {
  const MY_STATUS& p = gamePlayer;
  float top = floor.y - floor.halfHeight;
  float stop = top;
  for (int k = 0; k < 4000 && stop > 0; ++k, stop -= 1) {
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, x, stop - 1, floor.chipMask).chip) break;
  }
  const float head = p.y - roomcheck::kReachHalfHeight;
  const float rise = top - stop;
  for (float y = head - 1; y > head - rise; y -= 10)
    for (const float dx : {-roomcheck::kReachHalfWidth - kThere - 1, 0.0f, roomcheck::kReachHalfWidth + kThere + 1}) {
      MapHit hit;
      if (gameMap.QueryMapAtPoint(hit, x + dx, y, CHIP_PLAYER).chip) return true;
    }
  return false;
}

// The nearest x to `x` where the rising floor does not bear him into a chip.
float ClearOfCrush(const FloorMover& floor, float x) {
  for (int k = 0; k < 100; ++k)
    for (const float side : {1.0f, -1.0f}) {
      const float at = Wrap(x + side * 10 * static_cast<float>(k));
      if (!Crushed(floor, at)) return at;
    }
  return x;
}

}  // namespace

bool RideThroughFences(Play& play, float endX) {
  const std::vector<Fence> fences = Fences();
  constexpr int kHorizon = 30;
  Watch watch;
  int slashing = 0;
  bool lure = true;
  bool dashHeld = false;
  bool tapDash = false;
  float paceSide = 1;
  bool steering = false;  // over a gap after a recovery, to this x
  float steerTo = 0;
  const FloorMover* ridden = nullptr;
  // The fences in the order the floor carries him through them.
  std::vector<size_t> order(fences.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  if (const FloorMover* floor = RidingFloor(); floor != nullptr)
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return floor->velocityY > 0 ? fences[a].y < fences[b].y : fences[a].y > fences[b].y;
    });
  std::vector<float> plan;
  for (int frame = 0;; ++frame) {
    if (frame > kLongestRide) return play.fail("his ride on the moving floor did not end");
    const MY_STATUS& p = gamePlayer;
    const bool grounded = (p.moveFlags & (kMoveRising | kMoveFalling | kMoveHurt | kMoveDashing)) == 0;
    // Off the floor a moment (a dash, a knock) he rides it still.
    const FloorMover* floor = RidingFloor();
    if (floor == nullptr && ridden != nullptr && ridden->alive != 0 && ridden->state == 0) floor = ridden;
    // Once the floor has stopped for good he goes on, out of the way of what
    // comes at him, to where the walk goes on from (the map may hold nothing
    // under him elsewhere on it), and his ride ends there.
    const bool stopped = ridden == nullptr || ridden->alive == 0 || ridden->state != 0;
    if (floor == nullptr && stopped && grounded && std::fabs(gameMap.WrapDeltaX(p.x, endX)) < kThere) return true;
    if (floor != nullptr) ridden = floor;
    std::vector<Threat> needles;
    const std::vector<Threat> threats = watch.look(kHorizon, &needles);
    // Carried up, he keeps out from under what would stop his head before
    // the floor stops (a ledge over the door he goes to): the floor would
    // go on through him.
    float goal = floor != nullptr && floor->velocityY < 0 ? ClearOfCrush(*floor, endX) : endX;
    bool held = false;   // in a fence's gap while it passes him
    float slack = 1e9f;  // frames to spare before he must set out for the next gap
    float v = 0;
    if (floor != nullptr) {
      v = floor->counter < 60 ? 0 : floor->velocityY;
      const float speed = std::fabs(floor->velocityY);
      const float wait = floor->counter < 60 ? static_cast<float>(60 - floor->counter) : 0;
      // The fences still to pass, in the order he meets them: each burns him
      // while his middle passes its line.
      size_t next = order.size();
      float until = 0;
      for (size_t k = 0; k < order.size(); ++k) {
        const Fence& f = fences[order[k]];
        const float top = f.y - kBeamReach, bottom = f.y + kBeamReach;
        const bool passed = floor->velocityY > 0 ? p.y > bottom : p.y < top;
        if (passed) continue;
        next = k;
        until = (floor->velocityY > 0 ? top - p.y : p.y - bottom) / speed + wait;
        break;
      }
      if (next < order.size()) {
        // The gaps he means to pass, each the nearest to the one before:
        // planned afresh from where he stands when the planned one has
        // come out of his reach (a knock threw him far).
        const auto replan = [&] {
          float from = p.x;
          for (size_t k = next; k < order.size(); ++k) {
            const std::optional<float> gap = GapNear(fences[order[k]], from);
            plan[k] = gap ? *gap : from;
            from = plan[k];
          }
        };
        if (plan.empty()) {
          plan.resize(order.size());
          replan();
        }
        const auto slackTo = [&](float x) { return until - std::fabs(gameMap.WrapDeltaX(p.x, x)) / 5 - kSetOutSpare; };
        if (slackTo(plan[next]) < -kSetOutSpare / 2) replan();
        goal = plan[next];
        held = until <= 0;
        slack = slackTo(goal);
        // Before the first fence, while the time allows, he waits well
        // beyond its gap on the side away from the next fence's, so that
        // what drifts after him (the lotuses) gathers there and is left
        // behind, slower than he is, as he goes on from gap to gap.
        if (lure && next == 0 && order.size() > 1) {
          const float away = gameMap.WrapDeltaX(plan[1], plan[0]) > 0 ? 1.0f : -1.0f;
          const float lureX = Wrap(plan[0] + away * kLure);
          const float lureSlack = slackTo(lureX) - kLure / 5 - kLureSpare;
          if (lureSlack > 0) {
            goal = lureX;
            slack = lureSlack;
          } else {
            lure = false;
          }
        }
      }
    }
    // With time to spare he paces to and fro about where he waits: what
    // aims at him (needles, shells) then flies at where he was.
    if (!held && slack > kPaceSlack) {
      if (std::fabs(gameMap.WrapDeltaX(p.x, Wrap(goal + paceSide * kPace))) < kThere) paceSide = -paceSide;
      goal = Wrap(goal + paceSide * kPace);
    }
    const float d = gameMap.WrapDeltaX(p.x, goal);
    const int toward = std::fabs(d) < kThere ? 0 : d > 0 ? 1 : -1;
    int dir = toward;
    if (!held) {
      // The way that meets nothing the longest, toward where he goes when
      // that is as good; with no time to spare, none that takes him
      // further from it.
      // Each way is tried held on, and turned after a few frames (to stand,
      // or back), as a player dodges between shots.
      struct Plan {
        int dir, turnAt, then;
      };
      static constexpr Plan kPlans[] = {{0, 0, 0},   {-1, 0, 0}, {1, 0, 0},  {-1, 6, 0}, {1, 6, 0},
                                        {-1, 12, 0}, {1, 12, 0}, {-1, 8, 1}, {1, 8, -1}};
      int best = FirstHit(threats, p.x, p.y, v, toward, kHorizon);
      for (const Plan& plan : kPlans) {
        if (plan.dir == toward && plan.turnAt == 0) continue;
        if (toward != 0 && plan.dir != toward && slack <= (plan.dir == 0 ? 0 : kAwaySpare)) continue;
        const int hit = FirstHit(threats, p.x, p.y, v, plan.dir, kHorizon, plan.turnAt, plan.then);
        if (hit > best) {
          best = hit;
          dir = plan.dir;
        }
      }
    }
    // Knocked into a fence, its beam knocks him along it again and again and
    // holds him up at its line. Once a knock lets him recover (late in it)
    // near a gap, he recovers with DASH, which bears him up clear of the
    // beam, steers over the gap's middle in the air and falls through it.
    if ((p.moveFlags & kMoveHurt) != 0) {
      const Fence* in = nullptr;
      for (const Fence& f : fences)
        if (std::fabs(p.y - f.y) < kBeamReach + 10) in = &f;
      if (in != nullptr) {
        const std::optional<float> gap = GapNear(*in, p.x);
        const bool near = gap && std::fabs(gameMap.WrapDeltaX(p.x, *gap)) < kSteerReach;
        const int dash[] = {kDash};
        tapDash = near && p.knockTimer <= kRecoverAt && !tapDash;
        if (tapDash) {
          steering = true;
          steerTo = *gap;
        }
        if (!play.frame(tapDash ? std::span<const int>(dash) : std::span<const int>())) return false;
        continue;
      }
    }
    if (steering && !grounded && (p.moveFlags & kMoveHurt) == 0) {
      const float d = gameMap.WrapDeltaX(p.x, steerTo);
      const int steer[] = {d > 0 ? kRight : kLeft};
      if (!play.frame(std::fabs(d) >= kThere ? std::span<const int>(steer) : std::span<const int>())) return false;
      continue;
    }
    if (grounded) steering = false;
    int keys[4];
    size_t n = 0;
    if (grounded && dir != 0) keys[n++] = dir > 0 ? kRight : kLeft;
    // Far from the gap with little time, he dashes there (a dash is twice
    // his walk, and shots pass him while it lasts), DASH pressed anew.
    const bool dashing = (p.moveFlags & kMoveDashing) != 0;
    if (dashing ||
        (grounded && dir == toward && dir != 0 && slack < kDashSlack && std::fabs(d) > kDashFar && !dashHeld)) {
      keys[n++] = kDash;
      if (dashing && n == 1) keys[n++] = toward > 0 ? kRight : kLeft;
    }
    dashHeld = n > 0 && keys[n - 1] == kDash;
    // A shot about to meet him that he cannot step from: slashed (up at one
    // above him), a blow breaks it.
    // A lotus level with him within a slash he slashes down while he has
    // the time: the blows that fell its flower (four) come quicker than
    // the burst its cannon (two) would set off.
    // A slash holds him where he stands while it lasts: none with something
    // coming at him.
    const bool free = FirstHit(threats, p.x, p.y, v, 0, kHorizon) > kStrikeFrames + kSlashSpare;
    const OBJ_STATUS* lotus =
        slashing == 0 && grounded && !held && slack > kSlashSlack && free ? LotusInReach() : nullptr;
    if (slashing > 0) {
      --slashing;
    } else if (lotus != nullptr) {
      n = 0;
      keys[n++] = kAttack;
      keys[n++] = gameMap.WrapDeltaX(p.x, lotus->x) > 0 ? kRight : kLeft;
      slashing = kStrikeFrames;
    } else if (grounded && FirstHit(needles, p.x, p.y, v, dir, 6) <= 6) {
      keys[n++] = kAttack;
      keys[n++] = kUp;
      slashing = kStrikeFrames;
    }
    if (!play.frame(std::span<const int>(keys, n))) return false;
  }
}

}  // namespace sim::journey

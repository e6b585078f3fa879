#include "tools/roomcheck/reach.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <queue>
#include <tuple>

#include "core/map/map_chip.h"
#include "player/dash_directions.h"

namespace roomcheck {

namespace {

constexpr uint32_t kSolid = CHIP_PLAYER;
constexpr uint32_t kSolidOrCrumble = CHIP_PLAYER | CHIP_CRUMBLE;
// Not chip classes: a tile the caller closes, one it watches, one he
// passes only facing right, and one only a slide's guard passes.
constexpr uint32_t kClosed = 0x80000000u;
constexpr uint32_t kWatched = 0x40000000u;
constexpr uint32_t kRightOnly = 0x20000000u;
constexpr uint32_t kSlideThrough = 0x10000000u;
constexpr float kMaxFall = 17;
constexpr float kLowestY = 10000;
constexpr int kHistory = 10;  // frames a JUMP press is remembered
constexpr int kSlideFrames = 20;
constexpr int kSlideGuard = 15;  // frames of the guard a slide's frame leaves
constexpr float kDashSpeed = 10;
constexpr int kDashFrames = 12;
constexpr int kDashesCounted = 5;
constexpr int kMoveFrameLimit = 240;
constexpr int kSettleFrameLimit = 400;
constexpr float kOverlapMargin = 0.001f;
// A timed move that ends where a moving floor sweeps walks on to a way out
// at most this many frames.
constexpr int kDoorWalkFrames = 80;
// ReachBody::follow: every moving floor, from the room's making.
constexpr int kFollowAll = -2;
// A move that comes to stand where a warp may have taken him presses on
// into it at most this many frames (ReachModel::MovesFrom).
constexpr int kPressOnFrames = 8;
// Knocked back, he lands and stands this many frames before he is free.
constexpr int kLandedKnockFrames = 12;

// Clamped so that the cast is defined. Written out: it runs several times in
// every frame of every move, and std::clamp and std::floor, taking their
// arguments by reference, put them on the stack under the sanitizers.
inline int floorIndex(float v) {
  const float c = v < -1e8f ? -1e8f : 1e8f < v ? 1e8f : v;
  const int i = static_cast<int>(c);
  return static_cast<float>(i) > c ? i - 1 : i;
}

float pushOut(float d, float reach) { return d > 0 ? d - reach : d + reach; }

// The keys of one move, frame by frame.
struct Keys {
  int jumpFrames = 0;
  int dir = 0;
  int dirDelay = 0;
  int dirFrames = 0;  // -1: until he lands

  int steer(int frame) const {
    if (dir == 0 || frame < dirDelay) return 0;
    return dirFrames < 0 || frame < dirDelay + dirFrames ? dir : 0;
  }
};

// The moves tried from every place: a step each way, walking off an edge
// with the key held or let go, and jumps: a short hop (for low ceilings) and
// a full one, steered from the start, after a few frames or past the top, for
// a few frames or until he lands.
std::vector<Keys> MoveKeys() {
  std::vector<Keys> keys;
  for (int dir : {-1, 1}) {
    keys.push_back({0, dir, 0, 1});
    keys.push_back({0, dir, 0, -1});
  }
  for (int dir : {-1, 1}) {
    for (int frames : {6, -1}) keys.push_back({3, dir, 0, frames});
    for (int delay : {0, 6, 14}) {
      for (int frames : {6, 14, -1}) keys.push_back({kReachJumpFrames, dir, delay, frames});
    }
  }
  return keys;
}

// Jumps are tried from every other step of the ground: a step more or
// less makes the same jump.
constexpr int kJumpStartEvery = 10;

// Steps keep his pixel within the five of a step. Most places lie on the
// first of the five; a ride or a knock-back may put him on any other, and
// there (when asked) jumps are tried more sparsely, enough to climb out of
// where he was put.
constexpr int kOtherJumpStartEvery = 40;
bool JumpsFrom(int x, bool offStep) {
  const int step = kJumpStartEvery / 2;
  if (x % step == 0) return x % kJumpStartEvery == 0;
  return offStep && x % kOtherJumpStartEvery < step;
}

const std::vector<Keys>& AllMoveKeys() {
  static const std::vector<Keys> keys = MoveKeys();
  return keys;
}

}  // namespace

// The player's body under the model: the walking, jumping and falling part
// of his update, against the room's chips, with every step the model does
// not follow exactly reported instead of taken.
struct ReachBody {
  enum class Outcome { kOn, kRefused, kFellOut };

  const ReachModel& m;
  float x = 0;
  float y = 0;
  float vy = 0;
  int jumpState = 0;
  bool jumpWasHeld = false;
  int sinceJumpPress = kHistory;  // frames since JUMP was newly pressed
  bool landed = false;
  std::vector<uint16_t>* watched = nullptr;  // watched tiles his box touched, each once
  int ridden = -1;                           // the floor object under him, by index
  int64_t frame = -1;                        // frames since the room was made; -1: moving floors are not followed
  int follow = -1;                           // the one moving floor followed (from `frame` on)
  int stretchHit = -1;                       // the moving floor whose stretch refused the last step
  // Known to face right: he held RIGHT in this move, and LEFT not since. A
  // move starts with his facing unknown.
  bool facingRight = false;
  int64_t firedAt = -1;               // a lift followed: `frame` after the one its trigger held in
  float sideSpeed = kReachWalkSpeed;  // his speed along x while a side key is held
  // The crouch and the slide: his pose as the last frame ended (it shapes
  // his boxes in this one), the side he faces (0 unknown), the slide's frame
  // and the frames its guard still shields him.
  enum class Pose { kStand, kCrouch, kSlide };
  Pose pose = Pose::kStand;
  int facing = 0;
  bool sliding = false;
  int slideFrame = 0;
  int guard = 0;
  bool slidThrough = false;  // his guard let him touch a tile of SetSlideThrough
  // The dash: dashing as the last frame ended, its direction code and frame
  // (-1: landed during it, 100: spent until DASH is let go), the dashes
  // since he last landed, and his speed along x as the last frame left it
  // (a dash's last frame does not set it anew).
  bool dashing = false;
  int dashDir = 0;
  int dashFrame = 0;
  int dashesUsed = 0;
  float lastVx = 0;
  bool dashed = false;       // a dash started in this move
  bool floorPushed = false;  // a floor object pushed him in this frame

  struct Box {
    float halfWidth, halfHeight, offsetY;
  };
  static Box BoxOf(Pose p) {
    switch (p) {
      case Pose::kSlide:
        return {20, 19, 15};
      case Pose::kCrouch:
        return {kReachHalfWidth, 19, 15};
      case Pose::kStand:
        break;
    }
    return {kReachHalfWidth, kReachHalfHeight, 0};
  }
  // Following every floor: those whose stretch his box came near, a bit
  // each by index (all of them past the 64th). Only they bore on his way,
  // so only their tracks must come round again for it to be taken again.
  uint64_t nearFloors = 0;
  // Knocked back (ReachModel::KnockedOut only): his keys do not move him;
  // he flies at knockVx until he lands, then stands.
  bool hurt = false;
  bool hurtLanded = false;
  float knockVx = 0;
  int knockTimer = 0;  // from -1 down while in the air; set to 12 on landing

  // Where `o` is and how he moves (the same model's body).
  void takeState(const ReachBody& o) {
    x = o.x;
    y = o.y;
    vy = o.vy;
    jumpState = o.jumpState;
    jumpWasHeld = o.jumpWasHeld;
    sinceJumpPress = o.sinceJumpPress;
    landed = o.landed;
    ridden = o.ridden;
    frame = o.frame;
    facingRight = o.facingRight;
    firedAt = o.firedAt;
    pose = o.pose;
    facing = o.facing;
    sliding = o.sliding;
    slideFrame = o.slideFrame;
    guard = o.guard;
    nearFloors = o.nearFloors;
    dashing = o.dashing;
    dashDir = o.dashDir;
    dashFrame = o.dashFrame;
    dashesUsed = o.dashesUsed;
    lastVx = o.lastVx;
  }

  // Whether his box comes near a tile he passes only facing right: a
  // one-way gate's hit circle reaches a little past its tile.
  bool inRightOnly() const {
    constexpr float kGateReach = 10;
    return (m.present_ & kRightOnly) &&
           meets(x, y, kReachHalfWidth + kGateReach, kReachHalfHeight + kGateReach, kRightOnly);
  }

  // The box of floor `i` as his update of this frame meets it (`ahead`
  // 1: after the floor's own update of this frame), and its last move;
  // nullopt for a moving floor not followed.
  //
  // The frame's own passes take the step of the floor's track (-1: not
  // followed) and read it there. These and the small structs below are
  // passed in registers: step() runs for every frame of every move tried,
  // and nothing it keeps on the stack is then guarded and cleared by the
  // sanitizers on each call.
  struct FloorNow {
    float x, y, moveX, moveY;
  };
  int64_t floorStep(size_t i, int ahead = 0) const {
    const ReachModel::Track& t = m.floors_[i];
    if (t.clock) {
      // On the room's clock only in a move timed from the room's making;
      // else where it rests for good.
      return static_cast<int64_t>(follow == kFollowAll && frame >= 0 ? t.at(frame + ahead) : t.xs.size() - 1);
    }
    if (t.triggered) {
      // Resting until its trigger held, then along its track from there.
      if (static_cast<int>(i) != follow) return -1;
      return firedAt >= 0 && frame + ahead >= firedAt ? static_cast<int64_t>(t.at(frame + ahead - firedAt)) : 0;
    }
    if (follow != kFollowAll && (t.circling || (t.moving && (frame < 0 || static_cast<int>(i) != follow)))) return -1;
    return static_cast<int64_t>(t.at((frame > 0 ? frame : 0) + ahead));
  }
  FloorNow floorAt(size_t i, int64_t k) const {
    const ReachModel::Track& t = m.floors_[i];
    const auto s = static_cast<size_t>(k);
    return FloorNow{t.xs[s], t.ys[s], t.moveXs[s], t.moveYs[s]};
  }
  std::optional<FloorNow> floorNow(size_t i, int ahead = 0) const {
    const int64_t k = floorStep(i, ahead);
    if (k < 0) return std::nullopt;
    return floorAt(i, k);
  }

  struct Overlap {
    float dx, dy, sw, sh;
  };
  // Whether an Overlap's boxes overlap (taken apart: a struct passed on
  // would be kept on the stack).
  static bool overlaps(float dx, float dy, float sw, float sh) {
    return std::fabs(dx) < sw - kOverlapMargin && std::fabs(dy) < sh - kOverlapMargin;
  }
  Overlap overlapWith(const ReachModel::Floor& f, FloorNow now) const {
    return Overlap{wrapDelta(x, now.x), now.y - y, kReachHalfWidth + f.halfWidth, kReachHalfHeight + f.halfHeight};
  }

  // Whether his box meets the stretch a moving floor not followed sweeps.
  // The first moving floor but `skip` whose stretch his box at (px, py)
  // meets, or -1. Standing, he sinks a pixel into what is under him each
  // frame before he is put back on it: a floor passing under the edge of
  // his feet carries him.
  // Following every floor on the room's clock, he still keeps clear of
  // those a trigger starts.
  int sweptStretchAt(float px, float py, int skip) const {
    for (size_t i = 0; i < m.floors_.size(); ++i) {
      const ReachModel::Track& t = m.floors_[i];
      if (!t.moving || t.circling || t.clock || static_cast<int>(i) == skip || (skip == kFollowAll && !t.triggered))
        continue;
      const float w = t.right - t.left;
      const float dx = wrapDelta(px, (t.left + t.right) * 0.5f);
      if (std::fabs(dx) < (w * 0.5f + kReachHalfWidth) - kOverlapMargin &&
          py + kReachHalfHeight + 1 > t.top + kOverlapMargin && py - kReachHalfHeight < t.bottom - kOverlapMargin)
        return static_cast<int>(i);
    }
    return -1;
  }

  void noteNearFloors() {
    constexpr float kNear = 20;
    for (size_t i = 0; i < m.floors_.size(); ++i) {
      const ReachModel::Track& t = m.floors_[i];
      if (!t.moving) continue;
      const float dx = wrapDelta(x, (t.left + t.right) * 0.5f);
      if (std::fabs(dx) < (t.right - t.left) * 0.5f + kReachHalfWidth + kNear && y + kReachHalfHeight + kNear > t.top &&
          y - kReachHalfHeight - kNear < t.bottom)
        nearFloors |= i < 64 ? uint64_t{1} << i : ~uint64_t{0};
    }
  }

  // The chip hit; its flags are 0 when none is (only a chip whose flags
  // meet the mask is hit).
  struct Hit {
    uint32_t flags = 0;
    int column = 0;
    float pushX = 0;
    float pushY = 0;
  };

  uint32_t flagsAt(int c, int r) const { return m.flags_[static_cast<size_t>(c * m.rows_ + r)]; }

  // Whether the box meets a chip whose flags meet the mask.
  bool meets(float bx, float by, float hw, float hh, uint32_t mask) const {
    return collide(bx, by, hw, hh, mask).flags != 0;
  }

  // The tile map's box test: the first chip (columns left to right, rows
  // top to bottom) whose flags meet the mask.
  Hit collide(float bx, float by, float hw, float hh, uint32_t mask) const {
    const float left = bx - hw + 0.01f;
    const float right = bx + hw - 0.01f;
    const float top = by - hh + 0.01f;
    const float bottom = by + hh - 0.01f;
    const int c0 = floorIndex(left / 40.0f);
    const int c1 = floorIndex(right / 40.0f);
    const int rTop = floorIndex(top / 40.0f);
    const int r0 = rTop < 0 ? 0 : rTop > 127 ? 127 : rTop;
    const int rBottom = floorIndex(bottom / 40.0f);
    const int r1 = rBottom < m.rows_ - 1 ? rBottom : m.rows_ - 1;
    if (r1 < 0 || r0 >= m.rows_ || c1 < c0) return Hit{};
    float wrapped = left;
    const auto circ = static_cast<float>(m.circumference_);
    while (wrapped >= circ) wrapped -= circ;
    while (wrapped < 0) wrapped += circ;
    const int cWrapped = floorIndex(wrapped / 40.0f);
    const int cw = cWrapped < m.columns_ - 1 ? cWrapped : m.columns_ - 1;
    const int span = c1 - c0 < m.columns_ - 1 ? c1 - c0 : m.columns_ - 1;
    for (int k = 0; k <= span; ++k) {
      const int c = (cw + k) % m.columns_;
      for (int r = r0; r <= r1; ++r) {
        const uint32_t f = flagsAt(c, r);
        if ((f & mask) == 0) continue;
        return Hit{f, c, pushOut(wrapDelta(bx, static_cast<float>(c * 40 + 20)), hw + 20.0f),
                   pushOut(static_cast<float>(r * 40 + 20) - by, hh + 20.0f)};
      }
    }
    return Hit{};
  }

  float wrapDelta(float a, float b) const {
    float d = b - a;
    const auto l = static_cast<float>(m.circumference_);
    const float h = l * 0.5f;
    while (d > h) d -= l;
    while (d < -h) d += l;
    return d;
  }

  // DASH let go (or not held): a spent dash is re-armed while he has
  // dashes left, and all of them on the ground.
  void releaseDash() {
    if (dashFrame > 0) dashFrame = dashesUsed < m.can_.dash ? 0 : 100;
    dashDir = 0;
    if (dashFrame < 0) {
      dashFrame = 0;
      dashesUsed = 0;
    }
    if (jumpState == 0 || jumpState == -1) {
      dashFrame = 0;
      dashesUsed = 0;
    }
    dashing = false;
  }

  // The dash's part of a free frame, with DASH held or not and the side key
  // `dir` (UP and DOWN are not pressed with it). Sets his speeds while he
  // dashes: his speed along x, `vx` before, is returned.
  float runDash(bool held, int dir, float vx) {
    if (m.can_.dash <= 0) return vx;
    if (!held) {
      releaseDash();
      return vx;
    }
    if (dashFrame == 0 && dashesUsed < m.can_.dash) {
      dashDir = dir < 0 ? 6 : dir > 0 ? 2 : 0;
      if (dashDir != 0) {
        dashing = true;
        dashesUsed = dashesUsed < kDashesCounted ? dashesUsed + 1 : kDashesCounted;
        dashed = true;
      }
    }
    if (dashDir == 0 || dashFrame < 0 || dashFrame >= kDashFrames) {
      dashing = false;
      return vx;
    }
    vx = DirectionSpeedX(dashDir, kDashSpeed);
    vy = DirectionSpeedY(dashDir, kDashSpeed);
    ++dashFrame;
    jumpState = 100;
    return vx;
  }

  // One frame of his update with these keys held.
  Outcome step(int dir, bool jump, bool down = false, bool dash = false) {
    const bool pressed = jump && !jumpWasHeld;
    jumpWasHeld = jump;
    sinceJumpPress = pressed ? 0 : sinceJumpPress < kHistory ? sinceJumpPress + 1 : kHistory;
    // A low ceiling would crouch him, and a crouching player stands still.
    if (meets(x, y, 8, kReachHalfHeight, kSolidOrCrumble)) return Outcome::kRefused;

    const float startX = x;
    floorPushed = false;
    // Dashing, his keys neither walk nor jump him: he keeps the dash's speed.
    const bool wasDashing = dashing;
    float vx = hurt ? knockVx : wasDashing ? lastVx : static_cast<float>(dir) * sideSpeed;
    // A side key turns him before the contacts of the frame are tested;
    // knocked back or dashing, it does not.
    if (dir != 0 && !hurt && !wasDashing) {
      facingRight = dir > 0;
      facing = dir;
    }
    Pose boxPose = pose;
    const bool riding = ridden >= 0;
    float underMoveX = 0;
    float underMoveY = 0;
    if (riding) {
      const int64_t k = floorStep(static_cast<size_t>(ridden));
      if (k < 0) return Outcome::kRefused;
      const FloorNow under = floorAt(static_cast<size_t>(ridden), k);
      underMoveX = under.moveX;
      underMoveY = under.moveY;
    }
    if (hurt || wasDashing) {
      // Knocked back or dashing, his jump is not looked at.
    } else if (!jump) {
      jumpState = jumpState > 0 ? 100 : 0;
      slideFrame = 0;
      sliding = false;
    } else if (pose == Pose::kCrouch || sliding) {
      // JUMP held crouching slides (or does nothing without the slippers).
      if (m.can_.slide) {
        if (facing == 0) return Outcome::kRefused;
        if (slideFrame == 0) {
          sliding = true;
          boxPose = Pose::kSlide;
        }
        if (slideFrame < kSlideFrames) {
          const auto speed = static_cast<float>(kSlideFrames - slideFrame);
          vx = static_cast<float>(facing) * (speed < 0.0f ? 0.0f : 12.0f < speed ? 12.0f : speed);
          jumpState = -2;
          ++slideFrame;
          guard = kSlideGuard;
        }
        if (slideFrame >= kSlideFrames) sliding = false;
      }
    } else if (jumpState < 0) {
      if (sinceJumpPress < kHistory) jumpState = 0;
    } else if (jumpState < kReachJumpFrames) {
      vy = -12;
      ++jumpState;
    }
    if (!hurt) vx = runDash(dash, dir, vx);
    lastVx = vx;
    if (pose == Pose::kCrouch) vx = 0;
    const Box box = BoxOf(boxPose);

    // Horizontal pass: the floor he rides carries him; the sides of floor
    // objects push him out, and a wall puts him beside the chip on the side
    // he came from.
    if (riding) x += underMoveX;
    x += vx;
    if (riding) {
      // The floor's rise is tried here; a ceiling leaves it to the vertical pass.
      y += underMoveY;
      if (meets(x, y, kReachHalfWidth, kReachHalfHeight, kSolidOrCrumble)) {
        y -= underMoveY;
      } else {
        ridden = -1;
      }
    }
    for (size_t i = 0; i < m.floors_.size(); ++i) {
      const int64_t k = floorStep(i);
      if (k < 0) continue;
      const Overlap o = overlapWith(m.floors_[i].floor, floorAt(i, k));
      if (!overlaps(o.dx, o.dy, o.sw, o.sh) || std::fabs(o.dx) < m.floors_[i].floor.halfWidth - 4.5f) continue;
      x += o.dx > 0 ? o.dx - o.sw : o.dx + o.sw;
      floorPushed = true;
    }
    Hit wall = collide(x, y + box.offsetY, box.halfWidth, box.halfHeight, kSolidOrCrumble);
    // A slide runs on under a chip it touches by one pixel.
    if (wall.flags != 0 && !(pose == Pose::kSlide && wall.pushY == -1)) {
      if (!(wall.flags & kSolid)) return Outcome::kRefused;  // crumbling: not followed
      const float moved = wrapDelta(startX, x);
      const auto left = static_cast<float>(wall.column * 40);
      const bool toLeftSide = moved > 0 ? wrapDelta(x, left + 35) >= 0 : wrapDelta(x, left + 5) > 0;
      x = toLeftSide ? left - box.halfWidth : left + 40.0f + box.halfWidth;
    }
    const auto circ = static_cast<float>(m.circumference_);
    x = std::fmod(x, circ);
    if (x < 0) x += circ;
    if (x >= circ) x = 0;

    if (vy < kMaxFall && !dashing) vy += 1;

    // Vertical pass.
    y += vy;
    if (ridden >= 0) y += underMoveY;
    if (y > kLowestY) y = kLowestY;
    landed = false;
    bool blocked = false;
    ridden = -1;
    for (size_t i = 0; i < m.floors_.size(); ++i) {
      const int64_t k = floorStep(i);
      if (k < 0) continue;
      const Overlap o = overlapWith(m.floors_[i].floor, floorAt(i, k));
      if (!overlaps(o.dx, o.dy, o.sw, o.sh) || std::fabs(o.dy) < o.sh - 20) continue;
      y += o.dy > 0 ? o.dy - o.sh : o.dy + o.sh;
      floorPushed = true;
      blocked = true;
      if (vy >= 0 && o.dy > 0) {
        landed = true;
        ridden = static_cast<int>(i);
      }
      vy = 0;
    }
    const Hit floor = collide(x, y + box.offsetY, box.halfWidth, box.halfHeight, kSolid);
    if (floor.flags != 0) {
      y += floor.pushY;
      blocked = true;
      if (vy >= 0 && floor.pushY < 0) landed = true;
      vy = 0;
    } else if ((m.present_ & CHIP_CRUMBLE) && meets(x, y + box.offsetY, box.halfWidth, box.halfHeight, CHIP_CRUMBLE)) {
      return Outcome::kRefused;
    }
    if (landed) {
      if (jumpState > 0) {
        jumpState = -1;
        if (dashFrame != 0) dashFrame = -1;
        dashesUsed = 0;
      }
      if (hurt) {
        hurtLanded = true;
        if (knockTimer < 0) knockTimer = kLandedKnockFrames;
      }
    } else {
      if (blocked && jumpState > 0) ++jumpState;
      // Sliding, he leaves the ground only once he falls faster than 1.
      if (jumpState <= 0 && (pose != Pose::kSlide || vy > 1)) jumpState = 100;
    }
    // His pose as the frame ends, which his contacts meet, and the guard.
    pose = jumpState >= 1 ? Pose::kStand : sliding ? Pose::kSlide : down ? Pose::kCrouch : Pose::kStand;
    const Box after = BoxOf(pose);
    const bool guarded = guard > 0;
    if (guarded) --guard;

    // The body probe on a damage chip would knock him back.
    if ((m.present_ & CHIP_DAMAGE) && meets(x, y, 9, 15, CHIP_DAMAGE)) return Outcome::kRefused;
    if (watched && (m.present_ & kWatched)) m.WatchedUnder(x, y, *watched);
    if ((m.present_ & kClosed) && meets(x, y + after.offsetY, after.halfWidth, after.halfHeight, kClosed))
      return Outcome::kRefused;
    if ((m.present_ & kSlideThrough) && meets(x, y + after.offsetY, after.halfWidth, after.halfHeight, kSlideThrough)) {
      if (!guarded) return Outcome::kRefused;
      slidThrough = true;
    }
    if (!facingRight && inRightOnly()) return Outcome::kRefused;
    if (y - kReachHalfHeight >= static_cast<float>(m.rows_ * 40)) return Outcome::kFellOut;
    // Standing on a trigger fades the vanishing floors.
    if (ridden >= 0 && m.floors_[static_cast<size_t>(ridden)].floor.trigger) return Outcome::kRefused;
    // After his update each extending floor moves and puts him out above it.
    for (size_t i = 0; i < m.floors_.size(); ++i) {
      if (!m.floors_[i].floor.pushAbove) continue;
      const int64_t k = floorStep(i, 1);
      if (k < 0) continue;
      const Overlap o = overlapWith(m.floors_[i].floor, floorAt(i, k));
      if (!overlaps(o.dx, o.dy, o.sw, o.sh)) continue;
      y += o.dy - o.sh;
      floorPushed = true;
    }
    // Nothing of his own update puts him back out of rock a floor pushed him into.
    if (floorPushed && meets(x, y + after.offsetY, after.halfWidth, after.halfHeight, kSolidOrCrumble)) {
      m.NoteFloorBurial(x, y + after.offsetY, after.halfWidth, after.halfHeight);
      return Outcome::kRefused;
    }
    // Then the lift's controller looks where he is.
    if (follow >= 0 && firedAt < 0 && m.floors_[static_cast<size_t>(follow)].lift) {
      const ReachModel::Floor& f = m.floors_[static_cast<size_t>(follow)].floor;
      if (x >= f.startZone.left && x <= f.startZone.right && y >= f.startZone.top && y <= f.startZone.bottom)
        firedAt = frame + 1;
    }
    if (follow == kFollowAll) noteNearFloors();
    // Asked in a room without floors too (it finds none there): empty()'s
    // iterators would be kept on the stack.
    stretchHit = sweptStretchAt(x, y, follow);
    if (stretchHit >= 0) return Outcome::kRefused;
    return Outcome::kOn;
  }
};

namespace {

// The floor row under a standing body, or -1.
int StandingRow(float y) {
  const float feet = y + kReachHalfHeight;
  const float row = std::round(feet / 40.0f);
  return std::fabs(feet - row * 40.0f) < 0.01f ? static_cast<int>(row) : -1;
}

}  // namespace

ReachModel::ReachModel(const MapFileRecord& map, const ClosedTiles& closed, const ReachAbilities& can)
    : can_(can), columns_(std::clamp(map.columns, 1, 128)), rows_(std::clamp(map.rows, 1, 128)) {
  circumference_ = columns_ * 40;
  flags_.assign(static_cast<size_t>(columns_ * rows_), 0);
  const bool whole = map.columns == columns_ && map.rows == rows_ &&
                     map.cells.size() == static_cast<size_t>(map.columns) * static_cast<size_t>(map.rows);
  if (whole) {
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        const MapCell& cell = map.cells[static_cast<size_t>(r * columns_ + c)];
        if (cell.front != 0 || cell.type != 0) flags_[static_cast<size_t>(c * rows_ + r)] = ChipTypeFlags(cell.type);
      }
    }
  }
  MarkTiles(closed, kClosed);
  for (uint32_t f : flags_) present_ |= f;
  const size_t keys = static_cast<size_t>((rows_ + 1) * circumference_);
  movesIndex_.assign(keys, -1);
  parent_.assign(keys, -2);
  cost_.assign(keys, -1);
  parentMove_.assign(keys, -1);
}

void ReachModel::SetZones(std::vector<Zone> zones) { zones_ = std::move(zones); }

// Tiles outside the rows are dropped; columns wrap round the ring.
void ReachModel::MarkTiles(const ClosedTiles& tiles, uint32_t flag) {
  for (const auto& [c, r] : tiles) {
    if (r < 0 || r >= rows_) continue;
    const int cc = ((c % columns_) + columns_) % columns_;
    flags_[static_cast<size_t>(cc * rows_ + r)] |= flag;
    present_ |= flag;
  }
}

void ReachModel::SetSlideThrough(const ClosedTiles& tiles) { MarkTiles(tiles, kSlideThrough); }

void ReachModel::SetRightOnly(const ClosedTiles& tiles) { MarkTiles(tiles, kRightOnly); }

size_t ReachModel::Track::at(int64_t frame) const {
  const auto n = static_cast<int64_t>(xs.size());
  if (frame < n) return static_cast<size_t>(frame);
  const auto loopFrames = static_cast<int64_t>(loop);
  return static_cast<size_t>(n - loopFrames + (frame - n) % loopFrames);
}

bool ReachModel::Track::stillAt(int64_t frame) const {
  if (frame <= 0) return true;
  const size_t k = at(frame);
  const size_t before = at(frame - 1);
  return xs[k] == xs[before] && ys[k] == ys[before];
}

std::pair<float, float> ReachModel::FloorAt(int floor, int64_t frame) const {
  const Track& t = floors_.at(static_cast<size_t>(floor));
  const size_t k = t.at(std::max<int64_t>(frame, 0));
  return {t.xs[k], t.ys[k]};
}

namespace {

// Frames a floor waits after its making and after each block.
constexpr int kFloorWaitFrames = 60;
// A track no chip ends within this many frames is taken to sweep the ring.
constexpr int kTrackFrameLimit = 20000;

}  // namespace

namespace {

// A driven floor's track (its box after each update from the one its start
// was written before): the extending floor's own update (its move, then
// its state word: a start takes the speed, a stop drops it) and its
// controller's stop after it. A floor that never stops is followed until it
// has risen this far above the map, and left there.
constexpr float kGoneAbove = 2000;

void DrivenTrack(const ReachModel::Floor& f, std::vector<float>& xs, std::vector<float>& ys, bool& stopped) {
  constexpr int kStart = 1, kStop = 2, kMoving = 3, kStill = 0;
  float x = f.x, y = f.y, vx = 0, vy = 0;
  int state = kStart;
  xs.push_back(x);
  ys.push_back(y);
  stopped = false;
  for (int frame = 0; frame < kTrackFrameLimit; ++frame) {
    x += vx;
    y += vy;
    if (state == kStart) {
      vx = f.vx;
      vy = f.vy;
      state = kMoving;
    } else if (state == kStop) {
      vx = vy = 0;
      state = kStill;
      stopped = true;
    }
    if (state == kMoving && f.stopsAt && y <= f.stopY) state = kStop;
    xs.push_back(x);
    ys.push_back(y);
    if (stopped || y + f.halfHeight < -kGoneAbove || y - f.halfHeight > 1e6f) return;
  }
}

}  // namespace

void ReachModel::SetFloors(const std::vector<Floor>& floors) {
  floors_.clear();
  clockRests_ = 0;
  ReachBody probe{*this};
  for (const Floor& f : floors) {
    Track t;
    t.floor = f;
    if (f.driven) {
      bool stopped = false;
      DrivenTrack(f, t.xs, t.ys, stopped);
      t.moveXs.assign(t.xs.size(), 0);  // it carries no rider: it only pushes him out
      t.moveYs.assign(t.xs.size(), 0);
      t.moving = true;
      t.loop = 1;
      t.stopsForGood = stopped;
      if (stopped) t.restsFrom = static_cast<int64_t>(t.xs.size());
      t.left = *std::min_element(t.xs.begin(), t.xs.end()) - f.halfWidth;
      t.right = *std::max_element(t.xs.begin(), t.xs.end()) + f.halfWidth;
      t.top = *std::min_element(t.ys.begin(), t.ys.end()) - f.halfHeight;
      t.bottom = *std::max_element(t.ys.begin(), t.ys.end()) + f.halfHeight;
      if (f.startsAtOnce) {
        t.clock = true;
        clockRests_ = std::max(clockRests_, static_cast<int64_t>(t.xs.size()));
        floors_.push_back(std::move(t));
        continue;
      }
      t.triggered = true;
      // Only where its zone lies in its stretch does nothing but a ride
      // start it; else, started again and again, it may creep on out of
      // the map.
      const bool inside =
          f.startZone.left > t.left - kReachHalfWidth && f.startZone.right < t.right + kReachHalfWidth &&
          f.startZone.top > t.top - kReachHalfHeight - 1 && f.startZone.bottom < t.bottom + kReachHalfHeight;
      t.lift = inside;
      if (f.restarts && !inside) t.top = std::min(t.top, -kGoneAbove);
      floors_.push_back(std::move(t));
      continue;
    }
    t.moving = f.vx != 0 || f.vy != 0;
    // The mover's own update, frame by frame: the box after each one and
    // the move it hands its rider.
    float x = f.x, y = f.y, vx = f.vx, vy = f.vy, moveX = 0, moveY = 0;
    int counter = 0;
    bool stopped = false;
    t.xs.push_back(x);
    t.ys.push_back(y);
    t.moveXs.push_back(0);
    t.moveYs.push_back(0);
    // The state right after each block: the track repeats from the first
    // block on once two blocks further it is the same again.
    std::vector<std::tuple<float, float, float, float, size_t>> blocks;
    bool looped = !t.moving;
    for (int frame = 0; t.moving && frame < kTrackFrameLimit && !looped; ++frame) {
      if (!stopped) {
        if (counter == kFloorWaitFrames) {
          moveX = vx;
          moveY = vy;
        }
        bool blocked = false;
        if (counter >= kFloorWaitFrames) {
          const auto axis = [&](float& pos, float& move, float& velocity, bool horizontal) {
            pos += move;
            const ReachBody::Hit hit = probe.collide(x, y, f.halfWidth, f.halfHeight, f.stopMask);
            if (hit.flags == 0) return;
            move = 0;
            counter = 0;
            pos += horizontal ? hit.pushX : hit.pushY;
            velocity = -velocity;
            blocked = true;
            if (f.stops) stopped = true;
          };
          axis(x, moveX, vx, true);
          axis(y, moveY, vy, false);
        }
        ++counter;
        if (blocked && !stopped) {
          const float wx = std::fmod(x, static_cast<float>(circumference_));
          for (const auto& [bx, by, bvx, bvy, index] : blocks) {
            if (!looped && bx == wx && by == y && bvx == vx && bvy == vy) {
              t.loop = t.xs.size() - index;
              looped = true;
            }
          }
          blocks.emplace_back(wx, y, vx, vy, t.xs.size());
        }
      }
      t.xs.push_back(x);
      t.ys.push_back(y);
      // A stopped mover hands on its last move for ever, as the game's does.
      t.moveXs.push_back(moveX);
      t.moveYs.push_back(moveY);
      if (stopped) looped = true;
    }
    if (t.loop == 0) t.loop = 1;
    // Rides are boarded as the floor comes to rest at each end of its track
    // and halfway through its wait there; a floor that stops for good, once
    // it has.
    const auto n = static_cast<int64_t>(t.xs.size());
    if (stopped) {
      t.boards.push_back(n);
      t.restsFrom = n;
    } else if (looped && t.moving) {
      for (int64_t k = n; k < n + static_cast<int64_t>(t.loop); ++k) {  // one turn of the loop
        if (t.stillAt(k) && !t.stillAt(k - 1)) {
          t.boards.push_back(k + 1);
          t.boards.push_back(k + kFloorWaitFrames / 2);
        }
      }
    }
    t.left = t.right = t.xs[0];
    t.top = t.bottom = t.ys[0];
    for (size_t k = 0; k < t.xs.size(); ++k) {
      t.left = std::min(t.left, t.xs[k]);
      t.right = std::max(t.right, t.xs[k]);
      t.top = std::min(t.top, t.ys[k]);
      t.bottom = std::max(t.bottom, t.ys[k]);
    }
    if (!looped) {  // it never comes back: it sweeps its rows round the ring
      t.left = 0;
      t.right = static_cast<float>(circumference_) * 2;
      t.circling = true;
    }
    t.left -= f.halfWidth;
    t.right += f.halfWidth;
    t.top -= f.halfHeight;
    t.bottom += f.halfHeight;
    floors_.push_back(std::move(t));
  }
  allRest_ = 0;
  for (const Track& t : floors_) {
    if (!t.moving || t.circling || t.triggered) continue;
    allRest_ = t.restsFrom < 0 || allRest_ < 0 ? -1 : std::max(allRest_, t.restsFrom);
  }
  int64_t common = 1;
  for (const Track& t : floors_) {
    if (!t.moving || t.circling || common == 0) continue;
    common = std::lcm(common, static_cast<int64_t>(t.loop));
    if (common > std::numeric_limits<int>::max()) common = 0;
  }
  commonLoop_ = static_cast<int>(common);
}

WarpTouch TouchOfWarp(int columns, float warpX, float warpY, float scale, float x, float y, float drop) {
  // Where the game draws both circles: the ring's plane, a tile's height
  // growing it by `growth`.
  constexpr double kTwoPi = 6.283185307179586;
  // How near the edge of the touch the model will not tell (in pixels at
  // the warp's height): more than the game's single-precision sums stray.
  constexpr double kMargin = 1;
  const double radius = columns * 40.0 / kTwoPi;
  const double growth = 1 + kTwoPi / columns;
  const auto at = [&](double px, double py) {
    const double k = radius * std::pow(growth, py / 40);
    return std::pair{std::sin(px / radius) * k, std::cos(px / radius) * k};
  };
  const auto [wx, wy] = at(warpX, warpY);
  const auto [bx, by] = at(x, static_cast<double>(y) + drop);
  const double unit = std::pow(growth, warpY / 40.0);  // a pixel at the warp's height
  const double reach = scale * unit + kReachBodyTouch * std::pow(growth, y / 40.0);
  const double d = std::hypot(bx - wx, by - wy);
  if (d < reach - kMargin * unit) return WarpTouch::kSure;
  if (d < reach + kMargin * unit) return WarpTouch::kMaybe;
  return WarpTouch::kNone;
}

WarpTouch ReachModel::TouchOf(const Zone& z, float x, float y, float drop) const {
  float dx = std::fabs(x - z.x);
  // The nearer way round (std::min would keep both on the stack under the
  // sanitizers: this runs for every zone in every frame of every move).
  const float round = static_cast<float>(circumference_) - dx;
  dx = round < dx ? round : dx;
  if (z.touch <= 0) {
    return dx < z.halfWidth && std::fabs(y - z.y) < z.halfHeight ? WarpTouch::kSure : WarpTouch::kNone;
  }
  // Far beyond the touch on any ring a room has.
  const float bound = 3 * (z.touch + kReachBodyTouch);
  if (dx >= bound || std::fabs(y + drop - z.y) >= bound) return WarpTouch::kNone;
  return TouchOfWarp(columns_, z.x, z.y, z.touch, x, y, drop);
}

namespace {

// How much lower than his position his hurt probe lies, the body circle
// the warps touch.
float ProbeDrop(const ReachBody& b) {
  switch (b.pose) {
    case ReachBody::Pose::kSlide:
      return 20;
    case ReachBody::Pose::kCrouch:
      return 15;
    case ReachBody::Pose::kStand:
      break;
  }
  return 0;
}

// Notes zone `i` in `touched` (when given) once.
void AddTouched(std::vector<int>* touched, int i) {
  if (touched && std::find(touched->begin(), touched->end(), i) == touched->end()) touched->push_back(i);
}

}  // namespace

// Asked in every frame of every move: it keeps nothing on the stack (no
// lambda, no empty(), whose iterators would be), which the sanitizers would
// guard on each call. With no zones its loops find none.
int ReachModel::ZoneAt(const ReachBody& body, WarpWatch& watch, std::vector<int>* touched) const {
  if (watch.lost) return -1;
  const float drop = ProbeDrop(body);
  int sure = -1;
  for (size_t i = 0; i < zones_.size(); ++i) {
    const Zone& z = zones_[i];
    if (!z.ends) continue;
    const WarpTouch t = TouchOf(z, body.x, body.y, drop);
    if (t == WarpTouch::kNone) continue;
    if (watch.near < 0) {
      watch.near = static_cast<int>(i);
    } else if (watch.near != static_cast<int>(i)) {
      watch.lost = true;
      return -1;
    }
    if (t == WarpTouch::kSure) sure = static_cast<int>(i);
  }
  if (sure >= 0) {
    AddTouched(touched, sure);
    return sure;
  }
  if (watch.near >= 0) return -1;
  for (size_t i = 0; i < zones_.size(); ++i)
    if (!zones_[i].ends && TouchOf(zones_[i], body.x, body.y, drop) == WarpTouch::kSure)
      AddTouched(touched, static_cast<int>(i));
  return -1;
}

bool ReachModel::NearWarp(const ReachBody& body, std::vector<int>* touched) const {
  if (zones_.empty()) return false;
  WarpWatch watch;
  std::vector<int> seen;
  if (ZoneAt(body, watch, &seen) >= 0 || watch.near >= 0 || watch.lost) return true;
  if (touched)
    for (int i : seen)
      if (std::find(touched->begin(), touched->end(), i) == touched->end()) touched->push_back(i);
  return false;
}

std::optional<ReachModel::Place> ReachModel::Settle(float x, float y, int* endsIn) const {
  ReachBody body{*this};
  body.x = x;
  body.y = y;
  body.jumpState = -2;  // as a room entry leaves him
  body.jumpWasHeld = true;
  if (endsIn) *endsIn = -1;
  WarpWatch warps;
  int still = 0;
  for (int f = 0; f < kSettleFrameLimit; ++f) {
    if (body.step(0, false) != ReachBody::Outcome::kOn) return std::nullopt;
    if (const int z = ZoneAt(body, warps, nullptr); z >= 0 || warps.lost) {
      if (endsIn) *endsIn = z >= 0 ? z : warps.near;
      return std::nullopt;
    }
    still = body.landed && body.jumpState == 0 ? still + 1 : 0;
    if (still >= 2 && warps.near >= 0) {
      if (endsIn) *endsIn = warps.near;
      return std::nullopt;
    }
    if (still >= 2) {
      const int row = StandingRow(body.y);
      if (row < 0 || std::floor(body.x) != body.x) return std::nullopt;
      return Place{static_cast<int>(body.x), row};
    }
  }
  return std::nullopt;
}

namespace {

// Plays a walk, jump, fall or drop of a route from standing at (x, his feet
// on `row`), handing his body to `frameDone` after each frame (the other
// kinds, nothing).
template <typename F>
void ReplayHop(const ReachModel& model, const Hop& hop, float x, int row, F&& frameDone) {
  if (hop.kind != HopKind::kWalk && hop.kind != HopKind::kJump && hop.kind != HopKind::kFall &&
      hop.kind != HopKind::kDrop)
    return;
  ReachBody body{model};
  body.x = x;
  body.y = static_cast<float>(row * 40) - kReachHalfHeight;
  bool airborne = false;
  for (int f = 0; f < hop.frames; ++f) {
    const bool jump = f >= hop.jumpDelay && f < hop.jumpDelay + hop.jumpFrames;
    const bool held = hop.dir != 0 && f >= hop.dirDelay &&
                      (hop.dirFrames < 0 ? !(airborne && body.landed) : f < hop.dirDelay + hop.dirFrames);
    if (body.step(held ? hop.dir : 0, jump, hop.kind == HopKind::kDrop && f < 2) != ReachBody::Outcome::kOn) break;
    airborne = airborne || !body.landed;
    frameDone(body);
  }
}

}  // namespace

std::vector<std::pair<float, float>> ReachModel::PathOf(const Hop& hop, float x, int row) const {
  std::vector<std::pair<float, float>> path;
  path.reserve(static_cast<size_t>(hop.frames));
  ReplayHop(*this, hop, x, row, [&](const ReachBody& body) { path.emplace_back(body.x, body.y); });
  return path;
}

std::optional<ReachModel::Burial> ReachModel::SweptIntoRock(Place p) {
  if (sweepers_.empty()) return std::nullopt;
  std::optional<Burial> found;
  const auto meet = [&](const ReachBody& body) {
    for (size_t i = 0; i < sweepers_.size() && !found; ++i) {
      const Sweeper& s = sweepers_[i];
      const auto stride = std::fabs(s.step);
      const auto steps = static_cast<int>(std::lround(static_cast<float>(circumference_) / stride));
      // A step that does not divide the ring would stand anywhere in time: not followed.
      if (stride < 1 || static_cast<float>(steps) * stride != static_cast<float>(circumference_)) continue;
      const ReachBody::Box box = ReachBody::BoxOf(body.pose);
      if (std::fabs(body.y + box.offsetY - s.y) >= s.halfHeight + box.halfHeight - kOverlapMargin) continue;
      // The steps of its lap within reach of his box.
      const float base = std::fmod(s.x, stride);
      const float reach = s.halfWidth + box.halfWidth - kOverlapMargin;
      const auto first = static_cast<int>(std::ceil((body.x - reach - base) / stride));
      const auto last = static_cast<int>(std::floor((body.x + reach - base) / stride));
      for (int k = first; k <= last && !found; ++k) {
        const int step = ((k % steps) + steps) % steps;
        if (std::fabs(body.wrapDelta(body.x, base + static_cast<float>(step) * stride)) < reach)
          found = Carry(i, step, body);
      }
    }
  };
  ReachBody standing{*this};
  standing.x = static_cast<float>(p.x);
  standing.y = static_cast<float>(p.row * 40) - kReachHalfHeight;
  standing.landed = true;
  meet(standing);
  for (const Move& m : MovesFrom(p)) {
    if (found) break;
    ReplayHop(*this, m.hop, static_cast<float>(p.x), p.row, [&](const ReachBody& body) {
      if (!found) meet(body);
    });
  }
  return found;
}

std::optional<std::pair<int, int>> ReachModel::SolidCellIn(float x, float y, float halfWidth, float halfHeight) const {
  ReachBody probe{*this};
  const ReachBody::Hit hit = probe.collide(x, y, halfWidth, halfHeight, kSolidOrCrumble);
  if (hit.flags == 0) return std::nullopt;
  // The hit names its column; the row is the first of the box's that is solid there.
  int row = std::max(0, floorIndex((y - halfHeight + 0.01f) / 40.0f));
  while (row < rows_ - 1 && (probe.flagsAt(hit.column, row) & kSolidOrCrumble) == 0) ++row;
  return std::pair{hit.column, row};
}

void ReachModel::NoteFloorBurial(float x, float y, float halfWidth, float halfHeight) const {
  if (floorBurial_) return;
  if (const std::optional<std::pair<int, int>> cell = SolidCellIn(x, y, halfWidth, halfHeight))
    floorBurial_ = Burial{cell->first, cell->second, x, y};
}

std::optional<ReachModel::Burial> ReachModel::Carry(size_t sweeper, int step, const ReachBody& met) {
  const Sweeper& s = sweepers_[sweeper];
  const auto stride = std::fabs(s.step);
  const int steps = static_cast<int>(std::lround(static_cast<float>(circumference_) / stride));
  const float base = std::fmod(s.x, stride);
  const int ahead = s.step > 0 ? 1 : -1;
  ReachBody body{*this};
  body.takeState(met);
  body.watched = nullptr;
  // Carried round the ring along a floor, he is back where he was within a lap.
  for (int n = 0; n <= steps; ++n) {
    const float bx = base + static_cast<float>(step) * stride;
    const ReachBody::Box box = ReachBody::BoxOf(body.pose);
    const float boxY = body.y + box.offsetY;
    if (std::fabs(body.wrapDelta(body.x, bx)) >= s.halfWidth + box.halfWidth - kOverlapMargin ||
        std::fabs(boxY - s.y) >= s.halfHeight + box.halfHeight - kOverlapMargin)
      return std::nullopt;
    // Quarter pixels are all a carry meets (whole speeds from whole places);
    // anything finer is followed every time.
    const float qy = std::round(body.y * 4);
    const float qv = std::round(body.vy * 4);
    if (qy == body.y * 4 && qv == body.vy * 4 && qy >= 0 && qy < float{1 << 20} && std::fabs(qv) < 128 &&
        sweeper < 16 && step < (1 << 16)) {
      const uint64_t key = static_cast<uint64_t>(sweeper) | static_cast<uint64_t>(step) << 4 |
                           static_cast<uint64_t>(qy) << 20 | static_cast<uint64_t>(qv + 128) << 40 |
                           static_cast<uint64_t>(body.jumpState > 0) << 48 |
                           static_cast<uint64_t>(static_cast<int>(body.pose)) << 49;
      if (!swept_.insert(key).second) return std::nullopt;
    }
    const float circ = static_cast<float>(circumference_);
    body.x = std::fmod(bx + static_cast<float>(ahead) * (s.halfWidth + box.halfWidth) + circ, circ);
    if (const std::optional<std::pair<int, int>> cell = SolidCellIn(body.x, boxY, box.halfWidth, box.halfHeight))
      return Burial{cell->first, cell->second, met.x, met.y};
    // His next frame with no key held, then its next step.
    if (body.step(0, false) != ReachBody::Outcome::kOn) return std::nullopt;
    step = ((step + ahead) % steps + steps) % steps;
  }
  return std::nullopt;
}

std::optional<ReachModel::Place> ReachModel::Land(float x, float y, float vy, int dir, int dirFrames, float speed,
                                                  int* endsIn) const {
  ReachBody body{*this};
  body.sideSpeed = speed;
  body.x = x;
  body.y = y;
  body.vy = vy;
  body.jumpState = 100;  // in the air, no jump left
  body.jumpWasHeld = true;
  if (endsIn) *endsIn = -1;
  WarpWatch warps;
  int still = 0;
  for (int f = 0; f < kSettleFrameLimit; ++f) {
    if (body.step(f < dirFrames ? dir : 0, false) != ReachBody::Outcome::kOn) return std::nullopt;
    if (const int z = ZoneAt(body, warps, nullptr); z >= 0 || warps.lost) {
      if (endsIn) *endsIn = z >= 0 ? z : warps.near;
      return std::nullopt;
    }
    still = body.landed && body.jumpState <= 0 ? still + 1 : 0;
    if (still >= 2 && warps.near >= 0) {
      if (endsIn) *endsIn = warps.near;
      return std::nullopt;
    }
    if (still >= 2) {
      const int row = StandingRow(body.y);
      if (row < 0) return std::nullopt;
      return Place{static_cast<int>(std::round(body.x)), row};
    }
  }
  return std::nullopt;
}

const std::vector<ReachModel::Move>& ReachModel::MovesFrom(Place p) {
  int& index = movesIndex_[static_cast<size_t>(key(p))];
  if (index >= 0) return moves_[static_cast<size_t>(index)];
  index = static_cast<int>(moves_.size());
  // Gathered where the last place's were, then kept in a list of their own
  // number: one allocation a place, where growing the list move by move
  // took several (a Move is large, and under the sanitizers each new
  // block is filled).
  std::vector<Move>& out = movesFound_;
  out.clear();
  // Where a moving floor sweeps he does not wait: he only leaves by the way
  // out he came for.
  if (!floors_.empty() && InAnyStretch(static_cast<float>(p.x), static_cast<float>(p.row * 40) - kReachHalfHeight)) {
    moves_.emplace_back();
    return moves_.back();
  }
  std::vector<Move> fellOut;
  std::vector<std::pair<int, int64_t>> attempts;  // floor followed, its frame
  for (const Keys& k : AllMoveKeys()) {
    if (k.jumpFrames > 0 && !JumpsFrom(p.x, offStepJumps_)) continue;
    // A move that meets the stretch of a moving floor is tried again timed:
    // started as the floor comes to rest at each end of its track.
    attempts.assign(1, {-1, -1});
    for (size_t attempt = 0; attempt < attempts.size(); ++attempt) {
      const auto [follow, floorFrame] = attempts[attempt];
      ReachBody body{*this};
      body.x = static_cast<float>(p.x);
      body.y = static_cast<float>(p.row * 40) - kReachHalfHeight;
      body.follow = follow;
      body.frame = floorFrame;
      bool airborne = false;
      bool refused = false;
      int ended = -1;
      int tailAt = 0;
      int tailDir = 0;
      int tailFrames = 0;
      std::vector<int> touched;
      std::vector<uint16_t> watched;
      body.watched = &watched;
      WarpWatch warps;
      int pressedOn = -1;  // the frame from which he presses on into a warp
      int frame = 0;
      for (; frame < kMoveFrameLimit; ++frame) {
        const ReachBody::Outcome o = body.step(pressedOn >= 0 ? k.dir : k.steer(frame), frame < k.jumpFrames);
        if (follow >= 0) ++body.frame;
        if (o == ReachBody::Outcome::kOn) ended = ZoneAt(body, warps, &touched);
        if (ended >= 0) break;
        if (warps.lost) {
          refused = true;
          break;
        }
        if (o == ReachBody::Outcome::kFellOut && follow < 0) {
          Move fell;
          fell.hop.kind = HopKind::kFall;
          fell.hop.to = {floorIndex(body.x / 40.0f), rows_};
          fell.fellOut = true;
          fell.ended = true;
          fellOut.push_back(fell);
          refused = true;
          break;
        }
        if (o != ReachBody::Outcome::kOn) {
          if (follow < 0 && body.stretchHit >= 0) {
            for (int64_t at : floors_[static_cast<size_t>(body.stretchHit)].boards)
              attempts.emplace_back(body.stretchHit, at);
          }
          refused = true;
          break;
        }
        if (!body.landed) airborne = true;
        if (body.landed && (airborne || (k.jumpFrames == 0 && frame + 1 >= std::max(k.dirFrames, 1)))) {
          // Come to stand where a warp may have taken him, he presses on
          // into it with the side key he holds, a few steps at most.
          if (warps.near < 0 || follow >= 0) break;
          if (pressedOn < 0 && (k.dir == 0 || k.steer(frame) != k.dir)) break;
          if (pressedOn < 0) pressedOn = frame + 1;
          if (frame + 1 - pressedOn >= kPressOnFrames) break;
        }
      }
      // Near a warp and never surely in it: where he would be is not known.
      if (refused || frame >= kMoveFrameLimit || (ended < 0 && warps.near >= 0)) continue;
      Place to{static_cast<int>(body.x), -1};
      if (ended < 0) {
        // One idle frame: he stands still with JUMP released, ready for the next move.
        if (body.step(0, false) != ReachBody::Outcome::kOn || !body.landed || body.inRightOnly()) continue;
        if (follow >= 0) ++body.frame;
        if (NearWarp(body, &touched)) continue;
        int row = StandingRow(body.y);
        if (row < 0 || std::floor(body.x) != body.x) continue;
        // A timed move ends on the ground, clear of every floor's stretch, or
        // at a way out, walking on to it where the floor sweeps.
        if (follow >= 0 && (body.ridden == follow || InAnyStretch(body.x, body.y)) && !AtDoor(body.x, body.y)) {
          bool atDoor = false;
          for (int d : {-1, 1}) {
            ReachBody walker = body;
            for (int n = 1; n <= kDoorWalkFrames && !atDoor; ++n) {
              if (walker.step(d, false) != ReachBody::Outcome::kOn || !walker.landed) break;
              ++walker.frame;
              if (!AtDoor(walker.x, walker.y)) continue;
              // He stops there for a frame: still at the way out, he is done.
              ReachBody stopped = walker;
              if (stopped.step(0, false) != ReachBody::Outcome::kOn || !stopped.landed) continue;
              ++stopped.frame;
              row = StandingRow(stopped.y);
              atDoor = row >= 0 && std::floor(stopped.x) == stopped.x && AtDoor(stopped.x, stopped.y);
              if (atDoor) {
                tailAt = frame + 2;
                tailDir = d;
                tailFrames = n;
                body.takeState(stopped);
              }
            }
            if (atDoor) break;
          }
          if (!atDoor) continue;
        }
        to = {static_cast<int>(body.x), row};
        if (to == p && touched.empty()) continue;
      }
      // A move like one found, through no fewer watched tiles, adds nothing.
      std::sort(watched.begin(), watched.end());
      const bool same = std::any_of(out.begin(), out.end(), [&](const Move& mv) {
        return mv.ended == (ended >= 0) && (ended >= 0 || mv.to == to) && mv.touched == touched &&
               std::includes(watched.begin(), watched.end(), mv.watched.begin(), mv.watched.end());
      });
      if (same) continue;
      Hop hop;
      hop.kind = k.jumpFrames > 0 ? HopKind::kJump : airborne ? HopKind::kFall : HopKind::kWalk;
      hop.to = SpotOf(to);
      hop.dir = k.dir;
      hop.fromX = p.x;
      hop.toX = to.x;
      // The keys as pressed: none is held past the frame he lands in.
      const int keyFrames = frame + 1;
      hop.jumpFrames = std::min(k.jumpFrames, keyFrames);
      hop.dirDelay = k.dir == 0 ? 0 : std::min(k.dirDelay, keyFrames);
      hop.dirFrames = k.dir == 0                          ? 0
                      : k.dirFrames < 0 || pressedOn >= 0 ? keyFrames - hop.dirDelay
                                                          : std::min(k.dirFrames, keyFrames - hop.dirDelay);
      if (hop.dirFrames == 0) hop.dir = 0;
      hop.frames = ended >= 0 ? frame + 1 : frame + 2;
      if (tailDir != 0) {
        hop.alightAt = tailAt;
        hop.alightDir = tailDir;
        hop.alightDirFrames = tailFrames;
        hop.frames = tailAt + tailFrames + 1;
      }
      if (follow >= 0) {
        hop.floor = follow;
        hop.floorFrame = floorFrame;
        hop.floorLoop = static_cast<int>(floors_[static_cast<size_t>(follow)].loop);
      }
      out.push_back({hop, to, std::move(touched), ended >= 0, false, std::move(watched)});
    }
  }
  // One fall out of the map per column is enough to tell.
  for (const Move& f : fellOut) {
    if (std::none_of(out.begin(), out.end(), [&](const Move& m) { return m.fellOut && m.hop.to.col == f.hop.to.col; }))
      out.push_back(f);
  }
  if (!floors_.empty()) {
    RideMoves(p, out);
    LiftRides(p, out);
  }
  SlideMoves(p, out);
  DashMoves(p, out);
  moves_.emplace_back(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
  return moves_.back();
}

namespace {

// The keys of a move as pressed: none is held past the frame `keyFrames`
// ends on. `walk`: the side key held through all of them.
void PressedKeys(const Keys& k, bool walk, int keyFrames, int& jumpFrames, int& dir, int& dirDelay, int& dirFrames) {
  jumpFrames = std::min(k.jumpFrames, keyFrames);
  dir = k.dir;
  dirDelay = k.dir == 0 || walk ? 0 : std::min(k.dirDelay, keyFrames);
  dirFrames = k.dir == 0                ? 0
              : walk || k.dirFrames < 0 ? keyFrames - dirDelay
                                        : std::min(k.dirFrames, keyFrames - dirDelay);
  if (dirFrames == 0) dir = 0;
}

constexpr int kRideStartEvery = 20;
// Rides take longer than the moves on the ground.
constexpr int kRideFrameLimit = 10000;

}  // namespace

bool ReachModel::AtDoor(float x, float y) const {
  return std::any_of(doors_.begin(), doors_.end(), [&](const Zone& z) {
    float dx = std::fabs(x - z.x);
    dx = std::min(dx, static_cast<float>(circumference_) - dx);
    return dx < z.halfWidth && std::fabs(y - z.y) < z.halfHeight;
  });
}

bool ReachModel::InClockStretch(float x, float y) const {
  const ReachBody body{*this};
  return std::any_of(floors_.begin(), floors_.end(), [&](const Track& t) {
    if (!t.clock) return false;
    const float dx = body.wrapDelta(x, (t.left + t.right) * 0.5f);
    return std::fabs(dx) < (t.right - t.left) * 0.5f + kReachHalfWidth - kOverlapMargin &&
           y + kReachHalfHeight + 1 > t.top + kOverlapMargin && y - kReachHalfHeight < t.bottom - kOverlapMargin;
  });
}

bool ReachModel::InAnyStretch(float x, float y) const {
  const ReachBody body{*this};
  return body.sweptStretchAt(x, y, -1) >= 0;
}

int ReachModel::LoopOf(uint64_t near) const {
  if (near == ~uint64_t{0} || floors_.size() > 64) return commonLoop_;
  int64_t common = 1;
  for (size_t i = 0; i < floors_.size(); ++i) {
    const Track& t = floors_[i];
    if ((near >> i & 1) == 0 || !t.moving || t.circling) continue;
    common = std::lcm(common, static_cast<int64_t>(t.loop));
    if (common > std::numeric_limits<int>::max()) return 0;
  }
  return static_cast<int>(common);
}

namespace {

// The loop after which two timed parts of one ride come round together (0:
// more than an int counts, or either part's does).
int JointLoop(int a, int b) {
  if (a <= 0 || b <= 0) return 0;
  const int64_t joint = std::lcm(static_cast<int64_t>(a), static_cast<int64_t>(b));
  return joint > std::numeric_limits<int>::max() ? 0 : static_cast<int>(joint);
}

}  // namespace

void ReachModel::RideMoves(Place p, std::vector<Move>& out) const {
  // Rides are boarded from every fourth step of the ground: the steps
  // between reach those places by walking.
  if (p.x % kRideStartEvery != 0) return;
  const float feet = static_cast<float>(p.row * 40);
  for (size_t i = 0; i < floors_.size(); ++i) {
    const Track& t = floors_[i];
    // A driven floor on the room's clock is walked on once it has stopped.
    if (!t.moving || t.boards.empty() || t.floor.driven) continue;
    // Within a jump or a fall of the stretch it sweeps.
    const float half = (t.right - t.left) * 0.5f;
    ReachBody near{*this};
    if (std::fabs(near.wrapDelta(static_cast<float>(p.x), t.left + half)) > half + 240 || t.bottom < feet - 260 ||
        t.top > feet + 1200)
      continue;
    for (int64_t boardAt : t.boards) {
      for (size_t n = 0; n < AllMoveKeys().size() + 2; ++n) {
        const bool walk = n >= AllMoveKeys().size();
        const Keys k = walk ? Keys{0, n == AllMoveKeys().size() ? -1 : 1, 0, -1} : AllMoveKeys()[n];
        if (k.jumpFrames > 0 && p.x % kJumpStartEvery != 0) continue;
        if (!walk && k.jumpFrames == 0) continue;  // walking on is the held walk's
        ReachBody body{*this};
        body.x = static_cast<float>(p.x);
        body.y = feet - kReachHalfHeight;
        // Every floor runs on the room's clock: the ride follows them all.
        body.follow = kFollowAll;
        body.frame = boardAt;
        std::vector<uint16_t> watched;
        body.watched = &watched;
        bool airborne = false;
        bool on = false;
        int frame = 0;
        for (; frame < kMoveFrameLimit; ++frame) {
          const ReachBody::Outcome o = body.step(walk ? k.dir : k.steer(frame), frame < k.jumpFrames);
          ++body.frame;
          if (o != ReachBody::Outcome::kOn) break;
          if (NearWarp(body, nullptr)) break;
          if (!body.landed) airborne = true;
          if (body.landed && (walk ? body.ridden == static_cast<int>(i) : airborne)) {
            on = body.ridden == static_cast<int>(i);
            break;
          }
        }
        if (!on) continue;
        Hop boarding;
        boarding.kind = HopKind::kRide;
        boarding.fromX = p.x;
        PressedKeys(k, walk, frame + 1, boarding.jumpFrames, boarding.dir, boarding.dirDelay, boarding.dirFrames);
        boarding.floor = static_cast<int>(i);
        boarding.floorFrame = boardAt;
        boarding.floorLoop = LoopOf(body.nearFloors);
        boarding.frames = frame + 1;
        Alight(body, false, boarding, out);
      }
    }
  }
}

namespace {

// A slide's keys: a step with DOWN (he turns and crouches), then DOWN and
// JUMP until its last frame; then none until he stands.
constexpr int kSlideDownFrames = 21;
// The walker steps to a move's start in steps of 5 px, so he may stand up
// to this many pixels behind it.
constexpr int kSlideStartSlack = 4;
// A slide counts as this many frames more in the search: it is taken where
// the walks and jumps do not get him (or go far about), so that the routes
// past fire walls they reach another way stay as they were (the fire walls
// stand among the enemies that guard them).
constexpr int kSlideDetour = 2000;

// A move of `kind` to one side from `p` to `to` (at `spot`), what it touched
// and the watched tiles it passed (sorted here).
ReachModel::Move SidewaysMove(HopKind kind, ReachModel::Place p, ReachModel::Place to, Spot spot, int dir,
                              std::vector<int> touched, std::vector<uint16_t> watched) {
  std::sort(watched.begin(), watched.end());
  ReachModel::Move move;
  move.to = to;
  move.touched = std::move(touched);
  move.watched = std::move(watched);
  move.hop.kind = kind;
  move.hop.to = spot;
  move.hop.dir = dir;
  move.hop.fromX = p.x;
  move.hop.toX = to.x;
  return move;
}

}  // namespace

void ReachModel::SlideMoves(Place p, std::vector<Move>& out) const {
  if (!can_.slide || !(present_ & kSlideThrough) || !floors_.empty() || (present_ & CHIP_DAMAGE)) return;
  const auto circ = static_cast<float>(circumference_);
  for (const int dir : {-1, 1}) {
    Move move;
    bool ok = true;
    for (int back = 0; back <= kSlideStartSlack && ok; ++back) {
      ReachBody body{*this};
      body.x = std::fmod(static_cast<float>(p.x - dir * back) + circ, circ);
      body.y = static_cast<float>(p.row * 40) - kReachHalfHeight;
      std::vector<int> touched;
      std::vector<uint16_t> watched;
      body.watched = &watched;
      int frame = 0;
      ok = false;
      for (; frame < kMoveFrameLimit; ++frame) {
        const bool keys = frame < kSlideDownFrames;
        if (body.step(frame == 0 ? dir : 0, keys && frame >= 1, keys) != ReachBody::Outcome::kOn) break;
        if (NearWarp(body, &touched)) break;
        if (frame >= kSlideDownFrames && body.landed && body.jumpState == 0) {
          ok = true;
          break;
        }
      }
      if (!ok) break;
      // One idle frame: he stands still, clear of what his guard let him pass.
      ok = body.step(0, false) == ReachBody::Outcome::kOn && body.landed && !body.inRightOnly() &&
           !NearWarp(body, &touched);
      const int row = StandingRow(body.y);
      const Place to{static_cast<int>(body.x), row};
      ok = ok && row >= 0 && std::floor(body.x) == body.x && Clear(to) && (back > 0 || body.slidThrough);
      if (!ok || back > 0) continue;
      move = SidewaysMove(HopKind::kSlide, p, to, SpotOf(to), dir, std::move(touched), std::move(watched));
      Hop& hop = move.hop;
      hop.dirFrames = 1;
      hop.downFrames = kSlideDownFrames;
      hop.jumpDelay = 1;
      hop.jumpFrames = kSlideDownFrames - 1;
      hop.frames = frame + 2;
    }
    if (ok && !(move.to == p)) out.push_back(std::move(move));
  }
}

namespace {

// A dash's keys: JUMP held `jumpFrames` from the first frame, the side key
// from `dirDelay` for `dirFrames` (-1: until he lands), DASH from
// `dashFrom` through the frame his dash ends in.
struct DashKeys {
  int jumpFrames = 0;
  int dirDelay = 0;
  int dirFrames = 0;
  int dashFrom = 0;
};

// Along the ground, and from a jump on the way up, near its top and on the
// way down; steering on until he lands, or only through the dash.
std::vector<DashKeys> AllDashKeys() {
  constexpr int kHeld = kDashFrames + 1;
  std::vector<DashKeys> keys{{0, 0, -1, 0}, {0, 0, kHeld, 0}};
  for (const int from : {4, 9, 13, 18}) {
    keys.push_back({kReachJumpFrames, 0, -1, from});
    keys.push_back({kReachJumpFrames, from, kHeld, from});
  }
  return keys;
}

}  // namespace

void ReachModel::DashMoves(Place p, std::vector<Move>& out) const {
  // Moving floors are not followed through a dash (a lower bound: no dash
  // is taken there).
  if (can_.dash <= 0 || !floors_.empty() || !JumpsFrom(p.x, offStepJumps_)) return;
  static const std::vector<DashKeys> all = AllDashKeys();
  for (const int dir : {-1, 1}) {
    for (const DashKeys& k : all) {
      ReachBody body{*this};
      body.x = static_cast<float>(p.x);
      body.y = static_cast<float>(p.row * 40) - kReachHalfHeight;
      std::vector<int> touched;
      std::vector<uint16_t> watched;
      body.watched = &watched;
      const int dashUntil = k.dashFrom + kDashFrames + 1;
      bool airborne = false;
      bool ok = false;
      int frame = 0;
      for (; frame < kMoveFrameLimit; ++frame) {
        const bool steer = frame >= k.dirDelay && (k.dirFrames < 0 || frame < k.dirDelay + k.dirFrames);
        const bool dash = frame >= k.dashFrom && frame < dashUntil;
        if (body.step(steer ? dir : 0, frame < k.jumpFrames, false, dash) != ReachBody::Outcome::kOn) break;
        if (NearWarp(body, &touched)) break;
        if (!body.landed) airborne = true;
        if (body.landed && airborne && frame >= dashUntil - 1) {
          ok = true;
          break;
        }
      }
      // A dash that never started (a low ceiling, or he had landed) is a
      // walk or a jump, which the other moves take.
      if (!ok || !body.dashed) continue;
      // One idle frame: he stands still with every key released.
      if (body.step(0, false) != ReachBody::Outcome::kOn || !body.landed || body.inRightOnly() ||
          NearWarp(body, &touched))
        continue;
      const int row = StandingRow(body.y);
      const Place to{static_cast<int>(body.x), row};
      if (row < 0 || std::floor(body.x) != body.x || to == p) continue;
      std::sort(watched.begin(), watched.end());
      const bool same = std::any_of(out.begin(), out.end(), [&](const Move& mv) {
        return !mv.ended && mv.to == to && mv.touched == touched &&
               std::includes(watched.begin(), watched.end(), mv.watched.begin(), mv.watched.end());
      });
      if (same) continue;
      Move move = SidewaysMove(HopKind::kDash, p, to, SpotOf(to), dir, std::move(touched), std::move(watched));
      Hop& hop = move.hop;
      // The keys as pressed: none is held past the frame he lands in.
      const int keyFrames = frame + 1;
      hop.jumpFrames = std::min(k.jumpFrames, keyFrames);
      hop.dirDelay = k.dirDelay;
      hop.dirFrames = k.dirFrames < 0 ? keyFrames - k.dirDelay : std::min(k.dirFrames, keyFrames - k.dirDelay);
      hop.dashFrom = k.dashFrom;
      hop.dashUntil = std::min(dashUntil, keyFrames);
      hop.frames = frame + 2;
      out.push_back(std::move(move));
    }
  }
}

std::vector<int> ReachModel::Lifts() const {
  std::vector<int> lifts;
  for (size_t i = 0; i < floors_.size(); ++i)
    if (floors_[i].lift) lifts.push_back(static_cast<int>(i));
  return lifts;
}

void ReachModel::LiftRides(Place p, std::vector<Move>& out) const {
  if (p.x % kRideStartEvery != 0) return;
  const float feet = static_cast<float>(p.row * 40);
  for (size_t i = 0; i < floors_.size(); ++i) {
    const Track& t = floors_[i];
    if (!t.lift) continue;
    // Within a jump or a fall of the stretch it sweeps.
    const float half = (t.right - t.left) * 0.5f;
    const ReachBody near{*this};
    if (std::fabs(near.wrapDelta(static_cast<float>(p.x), t.left + half)) > half + 240 || t.bottom < feet - 260)
      continue;
    const auto last = static_cast<int64_t>(t.xs.size()) - 1;
    for (const Keys& k : AllMoveKeys()) {
      if (k.jumpFrames > 0 && p.x % kJumpStartEvery != 0) continue;
      ReachBody body{*this};
      body.x = static_cast<float>(p.x);
      body.y = feet - kReachHalfHeight;
      body.follow = static_cast<int>(i);
      body.frame = 0;
      std::vector<uint16_t> watched;
      std::vector<int> touched;
      body.watched = &watched;
      Hop hop;
      hop.kind = HopKind::kRide;
      hop.fromX = p.x;
      hop.floor = static_cast<int>(i);
      hop.floorFrame = -1;
      // His keys: they start the lift on the way.
      bool airborne = false;
      bool ok = false;
      int ended = -1;
      WarpWatch warps;
      int frame = 0;
      for (; frame < kMoveFrameLimit; ++frame) {
        const ReachBody::Outcome o = body.step(k.steer(frame), frame < k.jumpFrames);
        ++body.frame;
        if (o != ReachBody::Outcome::kOn) break;
        if ((ended = ZoneAt(body, warps, &touched)) >= 0 || warps.lost) break;
        if (!body.landed) airborne = true;
        if (body.landed && (airborne || (k.jumpFrames == 0 && frame + 1 >= std::max(k.dirFrames, 1)))) {
          ok = true;
          break;
        }
      }
      if (body.firedAt < 0 || (!ok && ended < 0) || warps.lost) continue;
      PressedKeys(k, false, frame + 1, hop.jumpFrames, hop.dir, hop.dirDelay, hop.dirFrames);
      const auto record = [&](Place to, bool end, int frames, std::vector<int> touchedOn, std::vector<uint16_t> seen) {
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        const bool same = std::any_of(out.begin(), out.end(), [&](const Move& mv) {
          return mv.lift == static_cast<int>(i) && mv.ended == end && (end || mv.to == to) && mv.touched == touchedOn &&
                 std::includes(seen.begin(), seen.end(), mv.watched.begin(), mv.watched.end());
        });
        if (same) return;
        Move m;
        m.hop = hop;
        m.hop.to = end ? SpotOf({static_cast<int>(body.x), p.row}) : SpotOf(to);
        m.hop.toX = end ? static_cast<int>(body.x) : to.x;
        m.hop.frames = frames;
        m.to = to;
        m.touched = std::move(touchedOn);
        m.ended = end;
        m.watched = std::move(seen);
        m.lift = static_cast<int>(i);
        out.push_back(std::move(m));
      };
      // Carried into a warp: he is gone there and then.
      const auto intoWarp = [&](int frames) {
        hop.alightAt = frames;
        record({static_cast<int>(body.x), -1}, true, frames, touched, watched);
      };
      if (ended >= 0) {
        intoWarp(frame + 1);
        continue;
      }
      // Then nothing held: the lift comes up under him and carries him to
      // its stop, where he gets off; one that never stops only into a warp.
      int stillFor = 0;
      int ride = frame + 1;
      bool alighted = false;
      for (; ride < kRideFrameLimit && !alighted; ++ride) {
        const bool stopped = t.stopsForGood && body.firedAt >= 0 && body.frame - body.firedAt >= last;
        stillFor =
            stopped && body.landed && body.ridden == static_cast<int>(i) && body.jumpState == 0 ? stillFor + 1 : 0;
        if (stillFor == 3) {
          if (warps.near >= 0) break;  // a warp may have taken him on the way
          alighted = true;
          for (const Keys& a : AllMoveKeys()) {
            if (a.jumpFrames == 0 && a.dirFrames > 0) continue;  // a single step stays on it
            ReachBody off = body;
            std::vector<uint16_t> offWatched = watched;
            off.watched = &offWatched;
            std::vector<int> offTouched = touched;
            bool offAir = false;
            bool done = false;
            int f = 0;
            for (; f < kMoveFrameLimit; ++f) {
              const ReachBody::Outcome o = off.step(a.steer(f), f < a.jumpFrames);
              ++off.frame;
              if (o != ReachBody::Outcome::kOn) break;
              if (NearWarp(off, &offTouched)) break;
              if (!off.landed) offAir = true;
              if (off.landed && (offAir || a.jumpFrames == 0) && off.ridden != static_cast<int>(i)) {
                done = offAir || a.jumpFrames == 0;
                break;
              }
              if (off.landed && offAir) break;  // back on the lift
            }
            if (!done) continue;
            if (off.step(0, false) != ReachBody::Outcome::kOn || !off.landed || off.ridden == static_cast<int>(i))
              continue;
            if (NearWarp(off, &offTouched)) continue;
            const int row = StandingRow(off.y);
            if (row < 0 || std::floor(off.x) != off.x || InAnyStretch(off.x, off.y)) continue;
            hop.alightAt = ride;
            PressedKeys(a, false, f + 1, hop.alightJumpFrames, hop.alightDir, hop.alightDirDelay, hop.alightDirFrames);
            record({static_cast<int>(off.x), row}, false, ride + f + 2, offTouched, offWatched);
          }
          break;
        }
        if (body.step(0, false) != ReachBody::Outcome::kOn) break;
        ++body.frame;
        if ((ended = ZoneAt(body, warps, &touched)) >= 0) {
          intoWarp(ride + 1);
          break;
        }
        if (warps.lost) break;
        // Risen out of the map, or left behind on the ground.
        if (body.y + kReachHalfHeight < -kGoneAbove) break;
        if (t.stopsForGood && body.firedAt >= 0 && body.frame - body.firedAt >= last && body.landed &&
            body.ridden != static_cast<int>(i))
          break;
      }
    }
  }
}

void ReachModel::Alight(const ReachBody& riding, bool thisStop, const Hop& boarding, std::vector<Move>& out) const {
  if (thisStop) {
    AlightFrom(riding, true, boarding, out);
    return;
  }
  // Boardings that leave him the same on the same floor at the same frame
  // ride alike.
  const ReachBody::FloorNow now = *riding.floorNow(static_cast<size_t>(boarding.floor));
  const RideKey key{boarding.floor, riding.frame,     riding.x - now.x,           riding.y - now.y,
                    riding.vy,      riding.jumpState, riding.jumpWasHeld ? 1 : 0, riding.sinceJumpPress};
  auto cached = rides_.find(key);
  if (cached == rides_.end()) {
    ReachBody bare = riding;
    bare.watched = nullptr;
    bare.nearFloors = 0;  // the boarding's are its own
    std::vector<Move> moves;
    Hop bareHop;
    bareHop.floor = boarding.floor;
    AlightFrom(bare, false, bareHop, moves);
    cached = rides_.emplace(key, std::move(moves)).first;
  }
  const std::vector<uint16_t> boardWatched = riding.watched ? *riding.watched : std::vector<uint16_t>{};
  for (const Move& ride : cached->second) {
    Move m = ride;
    const Hop& r = ride.hop;
    m.hop = boarding;
    m.hop.to = r.to;
    m.hop.toX = r.toX;
    m.hop.alightAt = boarding.frames + r.alightAt;
    m.hop.alightJumpFrames = r.alightJumpFrames;
    m.hop.alightDir = r.alightDir;
    m.hop.alightDirDelay = r.alightDirDelay;
    m.hop.alightDirFrames = r.alightDirFrames;
    m.hop.frames = boarding.frames + r.frames;
    m.hop.floorLoop = JointLoop(boarding.floorLoop, r.floorLoop);
    m.watched.insert(m.watched.end(), boardWatched.begin(), boardWatched.end());
    std::sort(m.watched.begin(), m.watched.end());
    m.watched.erase(std::unique(m.watched.begin(), m.watched.end()), m.watched.end());
    // One ride to each tile is enough: he walks on from there.
    const bool same = std::any_of(out.begin(), out.end(), [&](const Move& mv) {
      return !mv.ended && mv.hop.kind == HopKind::kRide && SpotOf(mv.to) == SpotOf(m.to) && mv.touched == m.touched &&
             std::includes(m.watched.begin(), m.watched.end(), mv.watched.begin(), mv.watched.end());
    });
    if (!same) out.push_back(std::move(m));
  }
}

void ReachModel::AlightFrom(const ReachBody& riding, bool thisStop, const Hop& boarding, std::vector<Move>& out) const {
  const int rideFloor = boarding.floor;
  const auto f = static_cast<size_t>(rideFloor);
  const Track& t = floors_[f];
  ReachBody body = riding;
  // Rides are shared between boardings: his facing from the boarding keys
  // is not kept.
  body.facingRight = false;
  std::vector<uint16_t> watched = riding.watched ? *riding.watched : std::vector<uint16_t>{};
  body.watched = &watched;
  // He rides to the next end of the track (or, arriving on the floor, from
  // the end it waits at), and the one after.
  bool leaving = !thisStop && t.stillAt(body.frame);
  int stillFor = 0;
  int stops = 0;
  const int64_t limit = std::min<int64_t>(
      std::max<int64_t>(static_cast<int64_t>(t.xs.size()) - body.frame, 0) + 2 * t.loop + 200, kRideFrameLimit);
  for (int64_t r = 0; r < limit; ++r) {
    const bool still = t.stillAt(body.frame);
    if (leaving && !still) leaving = false;
    // A way out he passes riding, he takes there.
    if (!doors_.empty() && body.landed && body.ridden == rideFloor && body.jumpState == 0 && AtDoor(body.x, body.y) &&
        StandingRow(body.y) >= 0 && std::floor(body.x) == body.x) {
      const Place at{static_cast<int>(body.x), StandingRow(body.y)};
      if (std::none_of(out.begin(), out.end(), [&](const Move& mv) { return !mv.ended && mv.to == at; })) {
        Hop hop = boarding;
        hop.to = SpotOf(at);
        hop.toX = at.x;
        hop.alightAt = boarding.frames + static_cast<int>(r);
        hop.frames = hop.alightAt;
        hop.floorLoop = LoopOf(body.nearFloors);
        std::vector<uint16_t> seen = watched;
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        out.push_back({hop, at, {}, false, false, std::move(seen)});
      }
    }
    stillFor = still && !leaving ? stillFor + 1 : 0;
    if (stillFor == 3 && body.landed && body.ridden == rideFloor && body.jumpState == 0) {
      const int alightAt = boarding.frames + static_cast<int>(r);
      for (size_t n = 0; n < AllMoveKeys().size() + 2; ++n) {
        const bool walk = n >= AllMoveKeys().size();
        const Keys k = walk ? Keys{0, n == AllMoveKeys().size() ? -1 : 1, 0, -1} : AllMoveKeys()[n];
        if (!walk && k.jumpFrames == 0) continue;
        ReachBody off = body;
        std::vector<uint16_t> offWatched = watched;
        off.watched = &offWatched;
        std::vector<int> touched;
        bool airborne = false;
        bool done = false;
        int frame = 0;
        for (; frame < kMoveFrameLimit; ++frame) {
          const ReachBody::Outcome o = off.step(walk ? k.dir : k.steer(frame), frame < k.jumpFrames);
          ++off.frame;
          if (o != ReachBody::Outcome::kOn) break;
          if (NearWarp(off, &touched)) break;
          if (!off.landed) airborne = true;
          if (off.landed && (walk || airborne)) {
            done = off.ridden != rideFloor;
            if (done || !walk) break;
          }
        }
        if (!done) continue;
        if (off.step(0, false) != ReachBody::Outcome::kOn || !off.landed || off.ridden == rideFloor ||
            off.inRightOnly())
          continue;
        if (NearWarp(off, &touched)) continue;
        const int row = StandingRow(off.y);
        if (row < 0 || std::floor(off.x) != off.x || InAnyStretch(off.x, off.y)) continue;
        const Place to{static_cast<int>(off.x), row};
        std::sort(offWatched.begin(), offWatched.end());
        offWatched.erase(std::unique(offWatched.begin(), offWatched.end()), offWatched.end());
        const bool same = std::any_of(out.begin(), out.end(), [&](const Move& mv) {
          return !mv.ended && mv.to == to && mv.touched == touched &&
                 std::includes(offWatched.begin(), offWatched.end(), mv.watched.begin(), mv.watched.end());
        });
        if (same) continue;
        Hop hop = boarding;
        hop.to = SpotOf(to);
        hop.toX = to.x;
        hop.alightAt = alightAt;
        PressedKeys(k, walk, frame + 1, hop.alightJumpFrames, hop.alightDir, hop.alightDirDelay, hop.alightDirFrames);
        hop.frames = alightAt + frame + 2;
        hop.floorLoop = LoopOf(off.nearFloors);
        out.push_back({hop, to, std::move(touched), false, false, std::move(offWatched)});
      }
      if (++stops == 2 || t.floor.stops) return;
    }
    if (body.step(0, false) != ReachBody::Outcome::kOn) return;
    ++body.frame;
    if (NearWarp(body, nullptr)) return;
    if (body.landed && body.ridden != rideFloor) return;  // left on the ground: the moves there find it
  }
}

std::vector<ReachModel::Start> ReachModel::Arrive(float x, float y, int* endsIn) const {
  std::vector<Start> starts;
  if (endsIn) *endsIn = -1;
  // He settles as the room is made, the floors as they stand then.
  ReachBody body{*this};
  body.x = x;
  body.y = y;
  body.jumpState = -2;  // as a room entry leaves him
  body.jumpWasHeld = true;
  body.follow = kFollowAll;
  body.frame = 0;
  WarpWatch warps;
  int still = 0;
  int settleFrames = 0;
  for (; settleFrames < kSettleFrameLimit && still < 2; ++settleFrames) {
    if (body.step(0, false) != ReachBody::Outcome::kOn) return starts;
    ++body.frame;
    if (const int z = ZoneAt(body, warps, nullptr); z >= 0 || warps.lost) {
      if (endsIn) *endsIn = z >= 0 ? z : warps.near;
      return starts;
    }
    still = body.landed && body.jumpState == 0 ? still + 1 : 0;
  }
  if (still >= 2 && warps.near >= 0) {
    if (endsIn) *endsIn = warps.near;
    return starts;
  }
  if (still < 2) return starts;
  // Where moving floors sweep, the moves are timed from the room's making
  // with every floor where it then is, until he stands clear of them all.
  struct Node {
    ReachBody body;
    int parent;
    std::vector<Hop> hops;  // from the parent's place to this one
  };
  std::vector<Node> nodes{{body, -1, {}}};
  std::set<std::tuple<int, int, int64_t>> seen;
  const auto clearPlace = [&](const ReachBody& b) -> std::optional<Place> {
    if (!b.landed || b.jumpState != 0 || b.frame < clockRests_) return std::nullopt;
    const int row = StandingRow(b.y);
    if (row < 0 || std::floor(b.x) != b.x) return std::nullopt;
    if (b.ridden >= 0 && floors_[static_cast<size_t>(b.ridden)].moving && !floors_[static_cast<size_t>(b.ridden)].clock)
      return std::nullopt;
    if (InAnyStretch(b.x, b.y)) return std::nullopt;
    return Place{static_cast<int>(b.x), row};
  };
  // The hops to node `n`, then `more`.
  const auto hopsTo = [&](int n, const std::vector<Hop>& more = {}) {
    std::vector<Hop> hops = more;
    std::reverse(hops.begin(), hops.end());
    for (; n > 0; n = nodes[static_cast<size_t>(n)].parent) {
      const std::vector<Hop>& own = nodes[static_cast<size_t>(n)].hops;
      hops.insert(hops.end(), own.rbegin(), own.rend());
    }
    std::reverse(hops.begin(), hops.end());
    return hops;
  };
  if (const std::optional<Place> p = clearPlace(body)) {
    starts.push_back({*p, {}, settleFrames});
    return starts;
  }
  // At a way out he may leave at once, wherever he stands; he may go on too.
  const auto doorPlace = [&](const ReachBody& b) -> std::optional<Place> {
    const int row = StandingRow(b.y);
    if (!b.landed || b.jumpState != 0 || row < 0 || std::floor(b.x) != b.x || !AtDoor(b.x, b.y)) return std::nullopt;
    return Place{static_cast<int>(b.x), row};
  };
  if (const std::optional<Place> p = doorPlace(body)) starts.push_back({*p, {}, settleFrames});
  constexpr size_t kArrivalNodeLimit = 3000;
  constexpr int64_t kArrivalFrameLimit = kRideFrameLimit;
  constexpr int kWaitFrames = 20;
  std::set<std::pair<int, int>> found;
  // Once the floors started with the room rest for good, the frame tells
  // nothing more, unless some floor moves on the room's clock for ever.
  const bool restsForGood = clockRests_ > 0 && std::none_of(floors_.begin(), floors_.end(), [](const Track& t) {
                              return t.moving && !t.circling && !t.triggered && (!t.clock || !t.stopsForGood);
                            });
  // A move from node `n` that has brought him to `b` by `hops`: he stands
  // still a frame, and stands clear, or goes on from there.
  const auto stand = [&](size_t n, ReachBody b, std::vector<Hop> hops) {
    if (b.step(0, false) != ReachBody::Outcome::kOn) return;
    ++b.frame;
    if (!b.landed || b.jumpState != 0) return;
    Hop& last = hops.back();
    ++last.frames;
    last.toX = static_cast<int>(b.x);
    if (const std::optional<Place> p = clearPlace(b)) {
      if (!found.insert({p->x, p->row}).second) return;
      last.to = SpotOf(*p);
      starts.push_back({*p, hopsTo(static_cast<int>(n), hops), settleFrames});
      return;
    }
    if (b.frame > kArrivalFrameLimit) return;
    const int64_t keyFrame = restsForGood ? std::min(b.frame, clockRests_) : b.frame;
    if (!seen.insert({static_cast<int>(b.x), static_cast<int>(std::lround(b.y)), keyFrame / 10}).second) return;
    last.to = {floorIndex(b.x / 40.0f), floorIndex((b.y + kReachHalfHeight) / 40.0f)};
    nodes.push_back({b, static_cast<int>(n), std::move(hops)});
    if (const std::optional<Place> p = doorPlace(b); p && found.insert({p->x, p->row}).second)
      starts.push_back({*p, hopsTo(static_cast<int>(nodes.size() - 1)), settleFrames});
  };
  // Riding a floor under way, he steps along it as it carries him (through
  // gaps in what would stop him that do not line up), a few frames at a
  // time each way or none, until it comes to rest or he stands off it: each
  // way he goes on from there. A ride that comes to a way out takes it.
  // Once every floor rests for good he walks on along what he stands on.
  // The steps of every ride of the arrival share one record of the places
  // and frames come to (a tile's half and a step's frames alike count as
  // one): a ride does not go again where another has been.
  constexpr int kRideStepFrames = 4;
  constexpr float kRideStepWidth = 20;
  std::set<std::tuple<int, int64_t, int, long>> rideSeen;
  struct RideStep {
    int parent;
    int dir;
    int frames;
    float x, y;
  };
  const auto ride = [&](size_t n) {
    std::vector<RideStep> path{{-1, 0, 0, nodes[n].body.x, nodes[n].body.y}};
    // The hops of the steps to path[i]: each run of steps one way and the
    // still ones after it make one hop.
    const auto hopsOf = [&](int i) {
      std::vector<int> steps;
      for (; i > 0; i = path[static_cast<size_t>(i)].parent) steps.push_back(i);
      std::vector<Hop> hops;
      float x = path[0].x;
      for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const RideStep& s = path[static_cast<size_t>(*it)];
        const bool extends =
            !hops.empty() && (s.dir == 0 || (hops.back().dir == s.dir && hops.back().frames == hops.back().dirFrames));
        if (!extends) {
          Hop hop;
          hop.kind = s.dir == 0 ? HopKind::kRide : HopKind::kWalk;
          hop.dir = s.dir;
          hop.fromX = static_cast<int>(x);
          hops.push_back(hop);
        }
        Hop& hop = hops.back();
        if (s.dir != 0) hop.dirFrames += kRideStepFrames;
        hop.frames += s.frames;
        hop.toX = static_cast<int>(s.x);
        hop.to = {floorIndex(s.x / 40.0f), floorIndex((s.y + kReachHalfHeight) / 40.0f)};
        x = s.x;
      }
      return hops;
    };
    std::vector<std::pair<ReachBody, int>> frontier{{nodes[n].body, 0}};
    std::vector<std::pair<ReachBody, int>> next;
    while (!frontier.empty()) {
      next.clear();
      for (const auto& [from, index] : frontier) {
        for (const int dir : {0, -1, 1}) {
          ReachBody b = from;
          bool on = true;
          int frames = 0;
          // Off an edge, he falls until he lands.
          for (; on && (frames < kRideStepFrames || !b.landed) && frames < kRideStepFrames + kMoveFrameLimit;
               ++frames) {
            on = b.step(frames < kRideStepFrames ? dir : 0, false) == ReachBody::Outcome::kOn && !NearWarp(b, nullptr);
            ++b.frame;
          }
          if (!on || !b.landed) continue;
          const Track* under = b.ridden >= 0 ? &floors_[static_cast<size_t>(b.ridden)] : nullptr;
          const bool carried = under != nullptr && under->moving && !under->stillAt(b.frame);
          const bool rested = allRest_ >= 0 && b.frame >= allRest_;
          const bool stepOn = carried || rested;
          if (stepOn) {
            const std::tuple<int, int64_t, int, long> key{b.ridden, rested ? -1 : b.frame / kRideStepFrames,
                                                          floorIndex(b.x / kRideStepWidth),
                                                          rested ? std::lround(b.y) : 0};
            if (!rideSeen.insert(key).second) continue;
          }
          path.push_back({index, dir, frames, b.x, b.y});
          const int at = static_cast<int>(path.size() - 1);
          if (!carried) stand(n, b, hopsOf(at));
          if (!stepOn) continue;
          if (const std::optional<Place> p = doorPlace(b); p && found.insert({p->x, p->row}).second) {
            std::vector<Hop> hops = hopsOf(at);
            hops.back().to = SpotOf(*p);
            starts.push_back({*p, hopsTo(static_cast<int>(n), hops), settleFrames});
          }
          if (b.frame <= kArrivalFrameLimit) next.emplace_back(b, at);
        }
      }
      std::swap(frontier, next);
    }
  };
  for (size_t n = 0; n < nodes.size() && nodes.size() < kArrivalNodeLimit; ++n) {
    const ReachBody at = nodes[n].body;
    // Standing where no floor started with the room comes, he waits there
    // until they all rest.
    if (at.frame < clockRests_ && at.landed && at.jumpState == 0 &&
        (at.ridden < 0 || !floors_[static_cast<size_t>(at.ridden)].moving) && !InClockStretch(at.x, at.y)) {
      ReachBody b = at;
      bool on = true;
      while (on && b.frame <= clockRests_) {
        on = b.step(0, false) == ReachBody::Outcome::kOn && !NearWarp(b, nullptr);
        ++b.frame;
      }
      const std::optional<Place> p = on ? clearPlace(b) : std::nullopt;
      if (p && found.insert({p->x, p->row}).second) {
        Hop hop;
        hop.kind = HopKind::kRide;
        hop.fromX = static_cast<int>(at.x);
        hop.toX = p->x;
        hop.to = SpotOf(*p);
        hop.frames = static_cast<int>(b.frame - at.frame);
        starts.push_back({*p, hopsTo(static_cast<int>(n), {hop}), settleFrames});
      }
      if (p) continue;
    }
    if (at.ridden >= 0 && floors_[static_cast<size_t>(at.ridden)].moving &&
        !floors_[static_cast<size_t>(at.ridden)].stillAt(at.frame)) {
      ride(n);
      continue;
    }
    for (size_t kk = 0; kk <= AllMoveKeys().size(); ++kk) {
      const bool wait = kk == AllMoveKeys().size();
      const Keys k = wait ? Keys{} : AllMoveKeys()[kk];
      ReachBody b = at;
      const int64_t from = b.frame;
      bool airborne = false;
      bool done = false;
      int frame = 0;
      for (; frame < kMoveFrameLimit; ++frame) {
        const ReachBody::Outcome o = b.step(k.steer(frame), frame < k.jumpFrames);
        ++b.frame;
        if (o != ReachBody::Outcome::kOn || NearWarp(b, nullptr)) break;
        if (!b.landed) airborne = true;
        if (wait ? frame + 1 >= kWaitFrames && b.landed
                 : b.landed && (airborne || (k.jumpFrames == 0 && frame + 1 >= std::max(k.dirFrames, 1)))) {
          done = true;
          break;
        }
      }
      if (!done) continue;
      Hop hop;
      hop.kind = wait ? HopKind::kRide : k.jumpFrames > 0 ? HopKind::kJump : airborne ? HopKind::kFall : HopKind::kWalk;
      hop.fromX = static_cast<int>(at.x);
      PressedKeys(k, false, frame + 1, hop.jumpFrames, hop.dir, hop.dirDelay, hop.dirFrames);
      hop.frames = static_cast<int>(b.frame - from);
      stand(n, b, {hop});
    }
  }
  return starts;
}

void ReachModel::SetTargets(std::vector<std::pair<float, float>> targets) { targets_ = std::move(targets); }

namespace {

// Targets farther round the ring than this from where a jump starts are
// not tried for a strike from the air.
constexpr float kAirStrikeReach = 400;

// The way down after a slash in the air: no key held, the rise cut short,
// and the slash's bounce given after frame `bounceAt` of the way (-1:
// none); he must stand free (landed, the slash over, one idle frame) at a
// place. Frames counted from the first after the press.
struct Descent {
  bool ok = false;
  float x = 0;
  float y = 0;
  int frames = 0;
  std::vector<float> xs, ys;  // his position after each frame
};

}  // namespace

const std::vector<ReachModel::AirStrike>& ReachModel::AirStrikesFrom(Place p) {
  if (airIndex_.empty()) airIndex_.assign(movesIndex_.size(), -1);
  int& index = airIndex_[static_cast<size_t>(key(p))];
  if (index >= 0) return airStrikes_[static_cast<size_t>(index)];
  std::vector<AirStrike> out;
  const auto descend = [&](ReachBody body, int bounceAt, float bounce, std::vector<int>& touched) {
    Descent d;
    // The slash sets his jump aside: in the air he only falls.
    body.jumpState = 100;
    if (bounceAt == 0) body.vy = -bounce;
    for (int f = 1; f < kMoveFrameLimit; ++f) {
      if (body.step(0, false) != ReachBody::Outcome::kOn) return d;
      if (NearWarp(body, &touched)) return d;
      d.xs.push_back(body.x);
      d.ys.push_back(body.y);
      if (f == bounceAt) body.vy = -bounce;
      if (body.landed && f >= kReachSlashFrames - 1 && f != bounceAt) {
        if (body.step(0, false) != ReachBody::Outcome::kOn || !body.landed || body.inRightOnly()) return d;
        if (NearWarp(body, &touched)) return d;
        if (StandingRow(body.y) < 0 || std::floor(body.x) != body.x) return d;
        d.ok = true;
        d.x = body.x;
        d.y = body.y;
        d.frames = f + 1;
        return d;
      }
    }
    return d;
  };
  struct Slash {
    const SlashCircle* circle;
    int facing;
    bool up;
  };
  // Only targets a jump from here may bring within a slash: no higher than
  // the top of a jump and an upward slash, not too far round the ring.
  const float standY = static_cast<float>(p.row * 40) - kReachHalfHeight;
  std::vector<size_t> near;
  for (size_t t = 0; t < targets_.size(); ++t) {
    float dx = std::fabs(static_cast<float>(p.x) - targets_[t].first);
    dx = std::min(dx, static_cast<float>(circumference_) - dx);
    if (dx < kAirStrikeReach && targets_[t].second > standY - kReachJumpApex + kReachSlashUp.y - kReachSlashUp.radius)
      near.push_back(t);
  }
  for (const Keys& k : AllMoveKeys()) {
    if (near.empty()) break;
    if (k.jumpFrames > 0 && p.x % kJumpStartEvery != 0) continue;
    ReachBody body{*this};
    body.x = static_cast<float>(p.x);
    body.y = static_cast<float>(p.row * 40) - kReachHalfHeight;
    std::vector<uint16_t> watched;
    std::vector<int> touched;
    body.watched = &watched;
    float lastX = body.x;
    float lastY = body.y;
    int facing = 0;
    bool airborne = false;
    for (int frame = 0; frame < kMoveFrameLimit; ++frame) {
      const int dir = k.steer(frame);
      if (dir != 0) facing = dir;
      if (body.step(dir, frame < k.jumpFrames) != ReachBody::Outcome::kOn) break;
      if (NearWarp(body, &touched)) break;
      if (body.landed) {
        if (airborne || (k.jumpFrames == 0 && frame + 1 >= std::max(k.dirFrames, 1))) break;
        lastX = body.x;
        lastY = body.y;
        continue;
      }
      airborne = true;
      // The slashes ATTACK gives in this frame: with a side key held the
      // plain one or, with UP, the upward one to that side; without, the
      // upward one or the plain one the way he last faced.
      Slash slashes[2];
      int count = 0;
      if (dir != 0) {
        slashes[count++] = {&kReachSlash, dir, false};
        slashes[count++] = {&kReachSlashUpSide, dir, true};
      } else {
        slashes[count++] = {&kReachSlashUp, 1, true};
        if (facing != 0) slashes[count++] = {&kReachSlash, facing, false};
      }
      bool above = true;  // every target above his slashes' reach
      for (const size_t t : near) {
        const float tx = targets_[t].first;
        const float ty = targets_[t].second;
        above = above && ty < body.y + kReachSlashUp.y - kReachSlashUp.radius;
        const auto meets = [&](const Slash& s, float x, float y) {
          return SlashMeets(*s.circle, s.facing, body.wrapDelta(x, tx), ty - y);
        };
        for (int i = 0; i < count; ++i) {
          const Slash& s = slashes[i];
          if (!meets(s, lastX, lastY) || !meets(s, body.x, body.y)) continue;
          std::vector<uint16_t> way = watched;
          std::vector<int> wayTouched = touched;
          ReachBody after = body;
          after.watched = &way;
          // The contact comes in the frame of the press or the next, so
          // the bounce does: every way down must end at the same place.
          const Descent plain = descend(after, -1, 0, wayTouched);
          if (!plain.ok || plain.xs.empty() || !meets(s, plain.xs[0], plain.ys[0])) continue;
          const Descent early = descend(after, 0, s.circle->bounce, wayTouched);
          const Descent late = descend(after, 1, s.circle->bounce, wayTouched);
          if (!early.ok || !late.ok || early.x != plain.x || late.x != plain.x || early.y != plain.y ||
              late.y != plain.y)
            continue;
          AirStrike a;
          a.target = static_cast<int>(t);
          a.attackFrame = frame;
          a.up = s.up;
          a.to = {static_cast<int>(plain.x), StandingRow(plain.y)};
          a.framesAfter = std::max({plain.frames, early.frames, late.frames}) + 1;
          std::sort(way.begin(), way.end());
          way.erase(std::unique(way.begin(), way.end()), way.end());
          // One strike of a target to a place is enough, unless another is
          // quicker or through fewer watched tiles.
          const bool same = std::any_of(out.begin(), out.end(), [&](const AirStrike& o) {
            return o.target == a.target && o.to == a.to && o.framesAfter <= a.framesAfter && o.touched == wayTouched &&
                   std::includes(way.begin(), way.end(), o.watched.begin(), o.watched.end());
          });
          if (same) continue;
          Hop& hop = a.hop;
          hop.kind = k.jumpFrames > 0 ? HopKind::kJump : HopKind::kFall;
          hop.to = SpotOf(a.to);
          hop.fromX = p.x;
          hop.toX = a.to.x;
          const int keyFrames = frame + 1;
          hop.jumpFrames = std::min(k.jumpFrames, keyFrames);
          hop.dir = k.dir;
          hop.dirDelay = k.dir == 0 ? 0 : std::min(k.dirDelay, keyFrames);
          hop.dirFrames = k.dir == 0        ? 0
                          : k.dirFrames < 0 ? keyFrames - hop.dirDelay
                                            : std::min(k.dirFrames, keyFrames - hop.dirDelay);
          if (hop.dirFrames == 0) hop.dir = 0;
          hop.frames = frame + a.framesAfter;
          a.touched = std::move(wayTouched);
          a.watched = std::move(way);
          out.push_back(std::move(a));
        }
      }
      lastX = body.x;
      lastY = body.y;
      // Falling, he only goes farther from them.
      if (above && body.vy >= 0) break;
    }
  }
  index = static_cast<int>(airStrikes_.size());
  airStrikes_.push_back(std::move(out));
  return airStrikes_.back();
}

Spot ReachModel::SpotOf(Place p) const { return {p.x / 40, p.row}; }

void ReachModel::Watch(const std::vector<std::pair<int, int>>& tiles) {
  watchIndex_.assign(flags_.size(), -1);
  watchedTiles_ = tiles;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const auto [c, r] = tiles[i];
    if (r < 0 || r >= rows_) continue;
    const size_t at = static_cast<size_t>((((c % columns_) + columns_) % columns_) * rows_ + r);
    flags_[at] |= kWatched;
    watchIndex_[at] = static_cast<int>(i);
  }
  present_ |= tiles.empty() ? 0 : kWatched;
}

void ReachModel::WatchedUnder(float x, float y, std::vector<uint16_t>& out) const {
  const int c0 = floorIndex((x - kReachHalfWidth + 0.01f) / 40.0f);
  const int c1 = floorIndex((x + kReachHalfWidth - 0.01f) / 40.0f);
  const int r0 = std::max(floorIndex((y - kReachHalfHeight + 0.01f) / 40.0f), 0);
  const int r1 = std::min(floorIndex((y + kReachHalfHeight - 0.01f) / 40.0f), rows_ - 1);
  for (int c = c0; c <= c1; ++c) {
    const int cc = ((c % columns_) + columns_) % columns_;
    for (int r = r0; r <= r1; ++r) {
      const int i = watchIndex_[static_cast<size_t>(cc * rows_ + r)];
      if (i < 0) continue;
      const auto u = static_cast<uint16_t>(i);
      if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
    }
  }
}

std::vector<uint16_t> ReachModel::WatchedAt(Place p) const {
  std::vector<uint16_t> out;
  if (present_ & kWatched)
    WatchedUnder(static_cast<float>(p.x), static_cast<float>(p.row * 40) - kReachHalfHeight, out);
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// The gates' hit: its knock-back, and the frames until the shock it gives
// wears off and they may hit again.
constexpr float kKnockAway = 1;
constexpr float kKnockUpFromBelow = -8;
constexpr float kKnockUpFromAbove = -2;
constexpr int kShockFrames = 8;
// Recovering: up at this speed, once this long in the air after a hit.
constexpr float kRecoverUp = -8;
constexpr int kRecoverAfter = -12;
// A gate's half box.
constexpr float kGateHalf = 20;
constexpr float kContactMargin = 0.00001f;
// DASH first pressed at most this many frames after the hit.
constexpr int kLatestDash = 40;

}  // namespace

std::vector<ReachModel::KnockOut> ReachModel::KnockedOut(Place p, const std::vector<uint16_t>& shut) const {
  std::vector<KnockOut> out;
  // The shut gates' middles, in the order they are tested; the open ones
  // are passed.
  std::vector<std::pair<float, float>> gates;
  for (uint16_t i : shut) {
    if (i >= watchedTiles_.size()) continue;
    gates.emplace_back(static_cast<float>(watchedTiles_[i].first * 40 + 20),
                       static_cast<float>(watchedTiles_[i].second * 40 + 20));
  }
  if (gates.empty()) return out;
  for (const int dir : {-1, 1}) {
    // A later DASH recovers him later, and the knock-back carries him a
    // pixel a frame meanwhile: he comes down on other pixels, from which
    // other jumps start.
    for (int dashFrom = 1; dashFrom <= kLatestDash; ++dashFrom) {
      ReachBody body{*this};
      body.x = static_cast<float>(p.x);
      body.y = static_cast<float>(p.row * 40) - kReachHalfHeight;
      body.landed = true;
      int lastHit = -kShockFrames;
      int hits = 0;
      bool armed = false;
      int recovered = -1;
      bool airborne = false;  // since he recovered
      bool dashWasHeld = false;
      bool ok = false;
      const auto touches = [&](float gx, float gy) {
        return std::fabs(body.wrapDelta(body.x, gx)) < kGateHalf + kReachHalfWidth - kContactMargin &&
               std::fabs(gy - body.y) < kGateHalf + kReachHalfHeight - kContactMargin;
      };
      int frame = 0;
      for (; frame < kMoveFrameLimit; ++frame) {
        const bool dash = recovered < 0 && frame >= dashFrom && (frame - dashFrom) % 2 == 0;
        const bool dashPressed = dash && !dashWasHeld;
        dashWasHeld = dash;
        int steer = frame >= 1 ? dir : 0;
        // The knock-back's own part of his frame, and the recovery.
        if (body.hurt) {
          if (body.hurtLanded) body.knockVx = 0;
          if (dashPressed) armed = true;
          const bool canRecover = body.knockTimer <= kRecoverAfter || body.knockTimer >= 0;
          if (canRecover && dash && armed) {
            body.hurt = body.hurtLanded = false;
            body.knockVx = 0;
            body.vy = kRecoverUp;
            body.jumpState = 100;
            body.knockTimer = 0;
            recovered = frame;
            steer = 0;  // that frame he only rises
          }
        }
        if (body.step(steer, false) != ReachBody::Outcome::kOn) break;
        if (NearWarp(body, nullptr)) break;
        if (body.knockTimer != 0) {
          --body.knockTimer;
          // Landed and never recovered: free again without his DASH.
          if (body.knockTimer == 0 && body.hurtLanded) break;
        }
        // The gates' contacts, after his update: each one he overlaps hits
        // him, the last one's knock-back standing. Recovered, he may be hit
        // from the next frame on.
        if (frame >= lastHit + kShockFrames || (recovered >= 0 && frame > recovered)) {
          for (const auto& [gx, gy] : gates) {
            if (!touches(gx, gy)) continue;
            if (body.knockTimer == 0) armed = false;
            body.hurt = true;
            body.hurtLanded = false;
            body.knockTimer = -1;
            body.knockVx = body.wrapDelta(body.x, gx) < 0 ? kKnockAway : -kKnockAway;
            body.vy = gy > body.y ? kKnockUpFromBelow : kKnockUpFromAbove;
            lastHit = frame;
            ++hits;
          }
        }
        if (recovered < 0) {
          // Standing free before he recovers: his DASH would dash.
          if (!body.hurt && frame > 0) break;
          continue;
        }
        if (lastHit > recovered) break;  // his DASH is over
        if (!body.landed) airborne = true;
        if (body.landed && airborne) {
          ok = true;
          break;
        }
      }
      if (!ok) continue;
      const int landedAt = frame;
      // One idle frame.
      if (body.step(0, false) != ReachBody::Outcome::kOn || !body.landed || body.inRightOnly()) continue;
      if (NearWarp(body, nullptr)) continue;
      const int row = StandingRow(body.y);
      if (row < 0 || std::floor(body.x) != body.x) continue;
      if (std::any_of(gates.begin(), gates.end(), [&](const auto& g) { return touches(g.first, g.second); })) continue;
      KnockOut k;
      k.to = {static_cast<int>(body.x), row};
      k.hits = hits;
      Hop& hop = k.hop;
      hop.kind = HopKind::kKnocked;
      hop.to = SpotOf(k.to);
      hop.fromX = p.x;
      hop.toX = k.to.x;
      hop.dir = dir;
      hop.dirDelay = 1;
      hop.dirFrames = landedAt;
      hop.dashFrom = dashFrom;
      hop.dashUntil = recovered + 1;
      hop.frames = landedAt + 2;
      if (std::none_of(out.begin(), out.end(), [&](const KnockOut& o) { return o.to == k.to; }))
        out.push_back(std::move(k));
    }
  }
  return out;
}

bool ReachModel::Clear(Place p) const {
  if (!(present_ & (kClosed | kSlideThrough))) return true;
  ReachBody body{*this};
  return !body.meets(static_cast<float>(p.x), static_cast<float>(p.row * 40) - kReachHalfHeight, kReachHalfWidth,
                     kReachHalfHeight, kClosed | kSlideThrough);
}

const std::vector<ReachModel::Place>& ReachModel::Reach(Place start, int frameLimit) {
  // Only what the last search set is cleared: searches are many and small.
  for (int k : set_) {
    parent_[static_cast<size_t>(k)] = -2;
    cost_[static_cast<size_t>(k)] = -1;
  }
  set_.clear();
  reached_.clear();
  fallsOut_.clear();
  touched_.clear();
  if (start.x < 0 || start.x >= circumference_ || start.row < 0 || start.row > rows_) return reached_;
  // Nearest first by frames, a step on the ground counting as one, so that
  // the routes walk where walking does and are the quickest the moves give.
  using Entry = std::pair<int, int>;  // frames, key
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  std::vector<int>& cost = cost_;
  parent_[static_cast<size_t>(key(start))] = -1;
  cost[static_cast<size_t>(key(start))] = 0;
  set_.push_back(key(start));
  queue.push({0, key(start)});
  while (!queue.empty()) {
    const auto [frames, k] = queue.top();
    queue.pop();
    if (frames != cost[static_cast<size_t>(k)]) continue;
    const Place at{k % circumference_, k / circumference_};
    reached_.push_back(at);
    const std::vector<Move>& moves = MovesFrom(at);
    for (size_t i = 0; i < moves.size(); ++i) {
      const HopKind kind = moves[i].hop.kind;
      const int step = kind == HopKind::kWalk ? 1 : moves[i].hop.frames + (kind == HopKind::kSlide ? kSlideDetour : 0);
      if (frames + step > frameLimit) continue;
      if (moves[i].fellOut) fallsOut_.insert(moves[i].hop.to.col);
      touched_.insert(moves[i].touched.begin(), moves[i].touched.end());
      if (moves[i].ended) continue;
      const int to = key(moves[i].to);
      int& c = cost[static_cast<size_t>(to)];
      if (c >= 0 && c <= frames + step) continue;
      if (c < 0) set_.push_back(to);
      c = frames + step;
      parent_[static_cast<size_t>(to)] = k;
      parentMove_[static_cast<size_t>(to)] = static_cast<int>(i);
      queue.push({c, to});
    }
  }
  return reached_;
}

bool ReachModel::Reached(Place p) const {
  if (p.x < 0 || p.x >= circumference_ || p.row < 0 || p.row > rows_) return false;
  return parent_[static_cast<size_t>(key(p))] != -2;
}

std::vector<Hop> ReachModel::RouteTo(Place goal) const {
  std::vector<Hop> hops;
  if (!Reached(goal)) return hops;
  int k = key(goal);
  while (parent_[static_cast<size_t>(k)] >= 0) {
    const int from = parent_[static_cast<size_t>(k)];
    const std::vector<Move>& moves = moves_[static_cast<size_t>(movesIndex_[static_cast<size_t>(from)])];
    hops.push_back(moves[static_cast<size_t>(parentMove_[static_cast<size_t>(k)])].hop);
    k = from;
  }
  std::reverse(hops.begin(), hops.end());
  // Steps on the ground the same way make one walk.
  std::vector<Hop> merged;
  for (const Hop& h : hops) {
    if (!merged.empty() && h.kind == HopKind::kWalk && merged.back().kind == HopKind::kWalk &&
        merged.back().dir == h.dir) {
      Hop& last = merged.back();
      last.to = h.to;
      last.toX = h.toX;
      last.frames += h.frames - 1;
      last.dirFrames += h.dirFrames;
      continue;
    }
    merged.push_back(h);
  }
  return merged;
}

std::optional<Spot> SpotAt(const MapFileRecord& map, float x, float y) {
  if (map.columns < 1 || map.rows < 1 || map.columns > 128 || map.rows > 128 ||
      map.cells.size() != static_cast<size_t>(map.columns) * static_cast<size_t>(map.rows)) {
    return std::nullopt;
  }
  const int row = StandingRow(y);
  if (row < 0 || row >= map.rows) return std::nullopt;
  const float circ = static_cast<float>(map.columns * 40);
  float wx = std::fmod(x, circ);
  if (wx < 0) wx += circ;
  // Standing: a chip solid for him right under some part of his box.
  for (float edge : {wx - kReachHalfWidth + 0.01f, wx, wx + kReachHalfWidth - 0.01f}) {
    int c = floorIndex(edge / 40.0f) % map.columns;
    if (c < 0) c += map.columns;
    const MapCell& cell = map.cells[static_cast<size_t>(row * map.columns + c)];
    if ((cell.front != 0 || cell.type != 0) && (ChipTypeFlags(cell.type) & kSolidOrCrumble)) {
      return Spot{std::min(floorIndex(wx / 40.0f), map.columns - 1), row};
    }
  }
  return std::nullopt;
}

std::optional<Route> FindRoute(const MapFileRecord& map, const ClosedTiles& closed, const ReachAbilities& can,
                               Spot from, Spot to, int tolerance) {
  ReachModel model(map, closed, can);
  const std::optional<ReachModel::Place> start =
      model.Settle(static_cast<float>(from.col * 40 + 20), static_cast<float>(from.row * 40) - kReachHalfHeight);
  if (!start) return std::nullopt;
  const std::vector<ReachModel::Place>& reached = model.Reach(*start);
  const int columns = model.columns();
  for (const ReachModel::Place& p : reached) {
    const Spot s = model.SpotOf(p);
    if (s.row != to.row) continue;
    int d = std::abs(s.col - to.col) % columns;
    d = std::min(d, columns - d);
    if (d > tolerance) continue;
    return Route{from, model.RouteTo(p)};
  }
  return std::nullopt;
}

}  // namespace roomcheck

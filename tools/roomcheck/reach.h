#pragma once
// Where a player of his real size gets to on foot: the strict reach model, a
// lower bound, for proving that a way is open. Its counterpart is the puzzle
// check's flying model (tests/rooms/puzzle_check.h, FlyingReachableTiles), an
// upper bound that lets him fly as one tile through every open gap: right for
// proving that a barrier closes, wrong for proving that a way is open.
//
// The model moves a body frame by frame by the player's own rules for
// walking, the held jump, gravity and the tile map (his 20 x 68 move box,
// the wall push-out, landing, the ring's seam, the open space above the
// first row), with the keys a person would press: single steps, and jumps of
// a few held lengths steered left or right for a while; with the dash among
// his abilities, a dash to one side along the ground or from a jump (not
// where floors move). Anything it does not model exactly ends that move
// instead: being forced into a crouch by a low ceiling, touching a crumbling
// or damage chip, touching a closed tile, or falling below the last row. So it is a lower bound: where it says he gets
// through, the real player gets through with those keys.
//
// Places are standing positions: his x in pixels and the row of the floor
// tile under his feet. A Spot is the coarse form the callers use: the column
// of the middle of his box and that floor row. A player whose feet rest on
// the top of row r has y = 40 r - 34 (his box reaches 34 px below his y); a
// door or warp naming tile (x, y) puts him at (40 x + 20, 40 y + 6), which is
// Spot {x, y + 1}.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/map/map_file.h"

namespace roomcheck {

// What the player can do by then (the room's set-up and the game's state
// decide). Slides are taken only through the tiles of SetSlideThrough.
// `dash`: the dash level he holds switched on, the dashes he has between two
// landings (0: none). A move takes one dash at most, which every level
// gives alike.
struct ReachAbilities {
  bool slide = false;
  int dash = 0;
};

struct Spot {
  int col = 0;
  int row = 0;
  bool operator==(const Spot&) const = default;
};

enum class HopKind { kWalk, kJump, kFall, kDrop, kCrawl, kSlide, kDash, kRide, kKnocked };

// One move of a route. The keys that make it, counted in frames from its
// first: JUMP held from frame `jumpDelay` for `jumpFrames` frames, the side
// key of `dir` held from frame `dirDelay` for `dirFrames` frames, DOWN for
// the first `downFrames`, then nothing until `frames` have passed. Each hop
// starts standing still with JUMP released and ends standing still, one idle
// frame after landing (a hop into a warp ends as he touches it).
//
// A slide (kSlide): a step of `dir` with DOWN, then DOWN and JUMP held
// through the slide, then nothing until he stands. The walker may start it
// up to 4 px behind `fromX` (his steps are 5 px): the model took it from
// each of those starts as well.
struct Hop {
  HopKind kind = HopKind::kWalk;
  Spot to;
  int dir = 0;  // -1 left, +1 right (round the ring), 0 none
  int fromX = 0;
  int toX = 0;
  int jumpFrames = 0;
  int dirDelay = 0;
  int dirFrames = 0;
  int frames = 0;  // frames from the first key to standing still again
  int jumpDelay = 0;
  int downFrames = 0;

  // Timed by a moving floor (`floor` >= 0, its index in
  // ReachModel::SetFloors): before the keys above he waits standing still
  // until that floor is at frame `floorFrame` of its track, frames since the
  // room was made (its update count); `floorFrame` -1 (a lift, a floor the
  // room's controller starts when he comes into its zone): no wait, the
  // floor rests until his keys bring him into the zone. The track repeats every `floorLoop`
  // frames from there, so floorFrame plus any multiple of floorLoop does as
  // well (a ride follows every moving floor, so its floorLoop is the
  // common one of those whose stretch his box came near on the way, the
  // only ones that bore on it; 0 when longer than an int: that very frame). A
  // ride (kRide): the keys above put him on the floor; he stands
  // still on it until `alightAt` frames from the first key, when the alight
  // keys (the same fields, counted from alightAt) take him off onto the
  // ground; or, with no alight keys and `frames` equal to alightAt, it ends
  // riding at a way out the floor carries him past (he takes it there
  // and then). A timed move of another kind may end with the alight keys too:
  // a walk on to a way out where the floor sweeps. `frames` counts from the
  // first key to standing still at the end.
  //
  // A lift ride (kRide, floorFrame -1) asks of the walker only what a ride
  // asks: the keys from the first frame, nothing held until `alightAt`,
  // then the alight keys, `frames` in all. The keys start the lift on the
  // way (its controller sees him in the zone); he lands and stands still
  // while it comes up under him and carries him, and steps or jumps off
  // where it stops. With no alight keys and `frames` equal to alightAt it
  // ends in a warp he is carried into. A lift is ridden once a visit: the
  // search takes it where it rests (ReachModel::Move::lift).
  int floor = -1;
  int64_t floorFrame = 0;
  int floorLoop = 0;
  int alightAt = 0;
  int alightJumpFrames = 0;
  int alightDir = 0;
  int alightDirDelay = 0;
  int alightDirFrames = 0;

  // Knocked about by shut gates (kKnocked, ReachModel::KnockedOut): DASH
  // held in every other frame from `dashFrom` until `dashUntil`, the frame
  // after the one he recovers in.
  //
  // A dash (kDash): the jump and side keys above, and DASH held in every
  // frame from `dashFrom` until `dashUntil` (the side key is held as DASH
  // goes down, so he dashes that way along the ground or the air).
  int dashFrom = 0;
  int dashUntil = 0;
};

struct Route {
  Spot from;
  std::vector<Hop> hops;
};

// Tiles closed in the state at hand (gates shut, fire walls, colour gates):
// a move whose box touches one is not taken.
using ClosedTiles = std::set<std::pair<int, int>>;  // (column, row)

// The player's numbers the model is built on, measured from the player's own
// code by tests/tools/reach_test.cpp.
inline constexpr float kReachHalfWidth = 10;
inline constexpr float kReachHalfHeight = 34;
inline constexpr float kReachWalkSpeed = 5;
inline constexpr int kReachJumpFrames = 11;   // rising frames of a held jump
inline constexpr float kReachJumpApex = 176;  // feet above the floor at the top of a full jump

// A warp takes him when its hit circle, `scale` px across at its own height
// on the ring (the room's hit scale), meets his body's circle of
// kReachBodyTouch px about his hurt probe (his position, 15 px lower
// crouched, 20 sliding). The ring is not quite even (it widens outward), so
// the touch reaches farther above a warp than below it. How a player at
// (x, y) with his probe `drop` px lower stands to the warp at (warpX, warpY)
// on a ring of `columns`: surely inside its touch, surely outside, or too
// near its edge to tell (a pixel either way). Measured against the real
// warp by tests/player/reach_model_test.cpp.
inline constexpr float kReachBodyTouch = 8;
enum class WarpTouch { kNone, kMaybe, kSure };
WarpTouch TouchOfWarp(int columns, float warpX, float warpY, float scale, float x, float y, float drop);

// His slashes, as the model strikes with them: the hit circle about his
// position facing right (mirrored facing left), and the upward speed a
// strike gives him in the air. The plain slash, the upward one (UP without a
// side key) and the upward one to the side (UP with one).
struct SlashCircle {
  float x = 0;
  float y = 0;
  float radius = 0;
  float bounce = 0;
};
inline constexpr SlashCircle kReachSlash{60, 0, 35, 6};
inline constexpr SlashCircle kReachSlashUp{0, -40, 50, 6};
inline constexpr SlashCircle kReachSlashUpSide{40, -40, 35, 8};
// Frames from the press of ATTACK until he moves on his own again.
inline constexpr int kReachSlashFrames = 23;

// Whether a slash of a player facing `facing` (-1 left, +1 right) meets a
// thing lying (dx, dy) from his position: its middle inside the hit circle
// (a lower bound: the thing's own size is not counted).
inline bool SlashMeets(const SlashCircle& s, int facing, float dx, float dy) {
  const float cx = dx - s.x * static_cast<float>(facing);
  const float cy = dy - s.y;
  return cx * cx + cy * cy < s.radius * s.radius;
}

// The spot a player whose position is (x, y) stands on (nullopt in the air,
// or when his position is not a standing one).
std::optional<Spot> SpotAt(const MapFileRecord& map, float x, float y);

// A route from `from` to a spot within `tolerance` columns (round the ring)
// of `to` on the same row, or nullopt. He starts at the middle of `from`'s
// column, feet on its row, and settles there first.
std::optional<Route> FindRoute(const MapFileRecord& map, const ClosedTiles& closed, const ReachAbilities& can,
                               Spot from, Spot to, int tolerance = 0);

struct ReachBody;

// The model over one map and one set of closed tiles, for the callers that
// ask many questions of it: every standing position he reaches from a start,
// and the route to each.
class ReachModel {
 public:
  ReachModel(const MapFileRecord& map, const ClosedTiles& closed, const ReachAbilities& can);

  // A standing position: x in pixels (whole: every move keeps it so) and the
  // floor row.
  struct Place {
    int x = 0;
    int row = 0;
    bool operator==(const Place&) const = default;
  };

  // Places of the room that act on the player's body when his position
  // passes inside them: warps (which end the move: he leaves the room) and
  // pickups. A zone with a `touch` is a warp's touch of that hit scale
  // (TouchOfWarp; its box is not used), which has two sides: a move that
  // comes where it may touch him goes no farther than that warp, and it
  // counts as taken by it only once it is surely inside the touch (without
  // having come near another warp first); one that comes near and never
  // surely in is not taken at all (where the real player would be is not
  // known). Set before the first question.
  struct Zone {
    float x = 0;
    float y = 0;
    float halfWidth = 20;
    float halfHeight = 20;
    bool ends = false;
    float touch = 0;
  };
  void SetZones(std::vector<Zone> zones);
  // Ways out used standing in front of them (doors, save points): a move
  // timed by a moving floor may end in one even where the floor sweeps, as
  // he leaves there at once. Set before the first question.
  void SetDoors(std::vector<Zone> doors) { doors_ = std::move(doors); }

  // Jumps also from places off the pixels his steps from a door keep to
  // (a ride or a knock-back puts him there), one a tile wide: for a search
  // that must find the way out of wherever he comes to stand. Set before
  // the first question.
  void SetOffStepJumps(bool on) { offStepJumps_ = on; }

  // Tiles he passes only while he faces right (one-way gates): a move's box
  // may touch them only from the frame it holds RIGHT on, until it holds
  // LEFT, and no move ends touching one (the next starts with his facing
  // unknown). Set before the first question.
  void SetRightOnly(const ClosedTiles& tiles);

  // Tiles that stop him unless a slide's guard shields him (fire walls that
  // spare a sliding player): closed to every move but a slide, whose box may
  // touch them while the guard lasts (its frames and the 14 after its last),
  // and no move ends touching one. With the slide among his abilities, a
  // slide is tried from every place, and taken where its way passes one of
  // these tiles (elsewhere the walks and jumps do). Not in rooms with moving
  // or standable floors or damage chips, which the slide's low box is not
  // followed against. Reach counts a slide as a long way about: a route
  // takes one only where walks and jumps do not get there. Set before the
  // first question.
  void SetSlideThrough(const ClosedTiles& tiles);

  // Floor objects he stands on (moving floors, floor walls, vanishing and
  // extending floors), in the order of their object slots: his own passes
  // meet their boxes as the game's do. A floor with a velocity waits a
  // second from the room's making, moves until a chip of `stopMask` blocks
  // it, is pushed back out, and waits again before it turns back (or stops
  // for good when `stops`). The moves between places do not ride them: a
  // move whose box meets the whole stretch a moving floor sweeps is not
  // taken. Set before the first question.
  struct Floor {
    float x = 0;
    float y = 0;
    float halfWidth = 20;
    float halfHeight = 20;
    float vx = 0;
    float vy = 0;
    uint32_t stopMask = 0;
    bool stops = false;
    // A vanishing floor's trigger: standing on it fades the floors, which
    // the model does not follow.
    bool trigger = false;
    // An extending floor: after his update it puts his box out above it.
    bool pushAbove = false;
    // An extending floor the room's controller drives: it rests until
    // started, takes (vx, vy) in its next update and moves by it every frame
    // after, until told to stop (in the frame its y is at or above `stopY`
    // while it moves, when `stopsAt`), which it does after one more step.
    // Started when the player's position, after the floors have pushed
    // him, lies in `startZone` (bounds included); `restarts`: started anew
    // whenever that holds while it rests. A floor its zone may start from outside its stretch is kept
    // clear of from its resting place on (and on out of the map when it
    // restarts).
    bool driven = false;
    // A driven floor its controller starts as the room is made (no zone):
    // it follows the room's clock from the making, and once it has stopped
    // it is a standing floor like any other. Stopping for good is what the
    // model takes of such a floor (`stopsAt`); one that never stops is not
    // followed.
    bool startsAtOnce = false;
    struct Bounds {
      float left = 0, right = 0, top = 0, bottom = 0;
    };
    Bounds startZone{};
    bool stopsAt = false;
    float stopY = 0;
    bool restarts = false;
  };
  void SetFloors(const std::vector<Floor>& floors);
  // The middle of floor `floor` (its index in SetFloors) after `frame`
  // updates from the room's making, as the model follows it: what a player
  // riding by the clock checks his eyes against.
  std::pair<float, float> FloorAt(int floor, int64_t frame) const;
  // Blocks that sweep sideways round and round the ring (extending floors
  // a room's controller drives on and on): wherever his box overlaps one it
  // puts him out on the side it moves to, whatever stands there; neither
  // the map nor the push stops it. Each stands on `x` plus whole steps of
  // `step` round the ring (a step that divides the ring's length). They bear
  // on no move: SweptIntoRock asks where they meet him.
  struct Sweeper {
    float x = 0;
    float y = 0;
    float halfWidth = 0;
    float halfHeight = 0;
    float step = 0;  // along x a frame
  };
  void SetSweepers(std::vector<Sweeper> sweepers) { sweepers_ = std::move(sweepers); }
  // The first solid chip a sweeper puts his box into as it meets him,
  // standing at `p` or in any frame of a walk, jump or fall from there, in
  // whichever step of its lap overlaps him, and shoves him on frame by frame
  // (his keys let go) until it has passed him: the chip, and where he was
  // as it met him. A meeting is followed once a model (a carry that comes
  // where another went goes the same way): met again from another place,
  // it gives nothing.
  struct Burial {
    int col = 0;
    int row = 0;
    float x = 0;
    float y = 0;
  };
  std::optional<Burial> SweptIntoRock(Place p);
  // The first solid chip a floor object (a moving floor or an extending
  // floor he meets as the model follows it) has pushed his box into, in any
  // frame of any move the model has tried so far (such a move is not taken).
  const std::optional<Burial>& FloorBurial() const { return floorBurial_; }

  // Where a player put down at (x, y) as the room is made comes to stand
  // clear of every moving floor's stretch, or at a way out (SetDoors) he
  // may take at once, with the hops that take him there: none when he
  // settles clear (as Settle), else moves timed from the room's making
  // with every floor where it then is, played back to back once he has
  // settled, `settleFrames` after his arrival, no key held. Riding a floor
  // under way he stands still on it (a kRide hop with no keys and no floor,
  // `frames` long) or steps along it as it carries him (a kWalk hop: the
  // side key held `dirFrames`, then none until `frames`), so that he passes
  // gaps in what would stop him that do not line up; once every floor rests
  // for good he walks on along what he stands on. Empty when he never
  // stands clear (then `endsIn` as for Settle). Floors started with the
  // room rest by the time he stands clear: the moves from there find them
  // where they rest.
  struct Start {
    Place place;
    std::vector<Hop> hops;
    int settleFrames = 0;
  };
  std::vector<Start> Arrive(float x, float y, int* endsIn = nullptr) const;

  // Things his slash strikes (switches): their middles, in pixels. Set
  // before the first question.
  void SetTargets(std::vector<std::pair<float, float>> targets);

  // A target struck from the air: the keys of `hop` (a jump, or a walk off
  // an edge) until frame `attackFrame`, in which ATTACK is pressed (with UP
  // when `up`), then none; the slash ends his jump's rise, and he lands at
  // `to` and stands free to move `framesAfter` frames after the press
  // (hop.frames from the first key). The slash's circle holds the target's
  // middle where he is before, in and after the frame of the press, and
  // its bounce, given in either of those frames, brings him down at `to` as
  // well. `watched` counts the whole way, bounced or not.
  struct AirStrike {
    int target = -1;
    Hop hop;
    int attackFrame = 0;
    bool up = false;
    Place to;
    int framesAfter = 0;
    std::vector<int> touched;
    std::vector<uint16_t> watched;  // ascending
  };
  const std::vector<AirStrike>& AirStrikesFrom(Place p);

  // Where his middle is, frame by frame, as a walk, jump, fall or drop of
  // the route plays its keys from standing at (x, his feet on `row`) (the
  // walker's reading of what a hop will meet on its way); empty for the
  // other kinds. Moving floors are not followed.
  std::vector<std::pair<float, float>> PathOf(const Hop& hop, float x, int row) const;

  // Where a player put at pixel (x, y) comes to stand with no key held;
  // nullopt when he never does (he falls out of the map, touches what the
  // model does not take, or a zone that ends: then `endsIn` gets its index).
  std::optional<Place> Settle(float x, float y, int* endsIn = nullptr) const;

  // Where a player in the air at (x, y), moving up or down at `vy` with his
  // jump spent (as a knock leaves him, or his recovery from it), comes to
  // stand moving along x by `dir` at `speed` (a walk's, or a knock's) for
  // `dirFrames` frames and then not; nullopt as for Settle.
  std::optional<Place> Land(float x, float y, float vy, int dir, int dirFrames, float speed = kReachWalkSpeed,
                            int* endsIn = nullptr) const;

  // Every place reached from `start`, each once: itself first, then the
  // nearest first by frames (a step on the ground counting as one), within
  // `frameLimit` frames.
  const std::vector<Place>& Reach(Place start, int frameLimit = 1 << 30);
  // Whether a player standing at `p` touches no closed tile.
  bool Clear(Place p) const;

  // Tiles that do not stop him but are noted when his box touches them:
  // barriers whose state a caller searches, each move computed once for all
  // states (Move::watched, by index in `tiles`). Set before the first move.
  void Watch(const std::vector<std::pair<int, int>>& tiles);
  // The watched tiles a player standing at `p` touches, ascending.
  std::vector<uint16_t> WatchedAt(Place p) const;

  // A player standing at `p` in shut gates (the watched tiles `shut`, by
  // index, in the order the game tests them; the other watched tiles stand
  // open), hit by them as he stands there, before his first key: each gate
  // his box overlaps knocks him up (8 a frame when its middle lies below
  // his, else 2) and 1 a frame away from its middle, and hits again while
  // he still touches it once the shock of the last hit has worn off, 8
  // frames later. His keys do not move him until he recovers with DASH
  // (pressed anew during the knock-back, held after 11 frames in the air or
  // once landed): up 8 a frame, free again. Then he steers to one side
  // until he lands clear of the shut gates, and stands still a frame. Each
  // way out (a kKnocked hop: the side key from its second frame on, DASH
  // in every other frame from one of the first 40 until he recovers) and
  // the gates' hits on the way. A hit after he has recovered, free again
  // without DASH, or anything a move does not take ends that way instead.
  struct KnockOut {
    Hop hop;
    Place to;
    int hits = 0;
  };
  std::vector<KnockOut> KnockedOut(Place p, const std::vector<uint16_t>& shut) const;
  // The hops to `goal` from the last start given to Reach; empty when it is
  // the start or was not reached.
  std::vector<Hop> RouteTo(Place goal) const;
  bool Reached(Place p) const;

  // Columns where a fall from a reached place leaves the map below its last
  // row (the last Reach's).
  const std::set<int>& FallsOut() const { return fallsOut_; }
  // The zones touched on the way, by index (the last Reach's).
  const std::set<int>& Touched() const { return touched_; }

  // The moves out of a place (walks, falls and jumps), each to where it
  // ends; computed once per place. A move into a zone that ends stops there
  // (`to` is not a place then); so does a fall below the last row (`fellOut`,
  // the column in hop.to).
  struct Move {
    Hop hop;
    Place to;
    std::vector<int> touched;
    bool ended = false;
    bool fellOut = false;
    std::vector<uint16_t> watched;  // ascending
    // The lift (floor index) this move starts and rides, or -1. The move
    // takes it resting where the room makes it: a caller takes one such
    // move of a lift a visit (after it the lift stands elsewhere).
    int lift = -1;
  };
  const std::vector<Move>& MovesFrom(Place p);
  // The floors that are lifts (Move::lift), by index.
  std::vector<int> Lifts() const;

  // Whether a player at (x, y) meets the stretch a moving floor sweeps (no
  // move starts there but the way out he came for).
  bool InAnyStretch(float x, float y) const;

  Spot SpotOf(Place p) const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  void MarkTiles(const ClosedTiles& tiles, uint32_t flag);
  int key(Place p) const { return p.row * circumference_ + p.x; }
  // The warps (zones that end) a move has come near, frame by frame.
  struct WarpWatch {
    int near = -1;      // the first whose touch may have taken him
    bool lost = false;  // then near another: which one took him is not known
  };
  // Follows `body` as its frame ends against the zones: the zone the move
  // ends in (the warp it came near first, once he is surely in its touch),
  // or -1. It and the zones that do not end which he surely touches before
  // any warp may have taken him are added to `touched`.
  int ZoneAt(const ReachBody& body, WarpWatch& watch, std::vector<int>* touched) const;
  // Whether `body` has come where a warp may take him: a move that is not
  // one into a warp goes no farther. Else the zones that do not end which
  // he surely touches are added to `touched`.
  bool NearWarp(const ReachBody& body, std::vector<int>* touched) const;
  // A zone's touch of a body at (x, y), probe `drop` px lower.
  WarpTouch TouchOf(const Zone& z, float x, float y, float drop) const;
  void WatchedUnder(float x, float y, std::vector<uint16_t>& out) const;

  ReachAbilities can_;
  int columns_ = 0;
  int rows_ = 0;
  int circumference_ = 0;
  std::vector<uint32_t> flags_;  // chip flags by column * rows + row, and a bit for the closed tiles
  uint32_t present_ = 0;         // every bit some tile has
  std::vector<int> movesIndex_;  // by key: index into moves_, -1 not computed
  std::vector<std::vector<Move>> moves_;
  // MovesFrom's list while it works.
  std::vector<Move> movesFound_;
  std::vector<int> parent_;      // by key: key of the place reached from, -2 unreached, -1 start
  std::vector<int> parentMove_;  // by key: index of the move in the parent's list
  std::vector<int> cost_;        // by key: frames from the start, -1 unreached
  std::vector<int> set_;         // keys the last search set
  std::vector<int> watchIndex_;  // by cell: index of a watched tile, -1
  std::vector<std::pair<int, int>> watchedTiles_;
  bool offStepJumps_ = false;
  std::vector<Place> reached_;
  std::set<int> fallsOut_;
  std::vector<Zone> zones_;
  std::vector<Zone> doors_;
  std::set<int> touched_;
  // A floor object's track: its box after each update from the room's
  // making, the last `loop` of them repeating for ever.
  struct Track {
    Floor floor;
    std::vector<float> xs, ys, moveXs, moveYs;
    size_t loop = 0;
    bool moving = false;
    // A mover no chip ever stops, round and round the ring: not followed
    // (neither ridden nor kept clear of) yet.
    bool circling = false;
    // A driven floor started by its trigger: its track counts from the
    // frame it was started in, and only a ride that starts it follows it;
    // every other move keeps clear of its stretch. A lift: its trigger lies
    // within its stretch (so only such a ride starts it), and it stops or
    // rises out of the map.
    bool triggered = false;
    bool lift = false;
    // A driven floor started with the room: on the room's clock until it
    // rests for good, where it stands after that (and for every move not
    // timed from the room's making).
    bool clock = false;
    bool stopsForGood = false;  // a lift that comes to rest (else it rises away)
    // The frame (since the room was made) from which a floor on the room's
    // clock stands still for good; -1 when it never does.
    int64_t restsFrom = -1;
    float left = 0, right = 0, top = 0, bottom = 0;  // the stretch it sweeps
    // Frames (since the room was made) at which a ride is boarded.
    std::vector<int64_t> boards;
    size_t at(int64_t frame) const;
    bool stillAt(int64_t frame) const;
  };
  // The rides from place `p` onto moving floors and off them again.
  void RideMoves(Place p, std::vector<Move>& out) const;
  // The slides from place `p` through the tiles of SetSlideThrough.
  void SlideMoves(Place p, std::vector<Move>& out) const;
  // The dashes from place `p`, with the dash among his abilities.
  void DashMoves(Place p, std::vector<Move>& out) const;
  // The rides from place `p` that start a lift: the lift followed from
  // rest, he rides it to its stop and gets off, or into a warp.
  void LiftRides(Place p, std::vector<Move>& out) const;
  // From a player riding (as `body` has him) to the ground, added to `out`.
  // `thisStop`: he may get off while the floor still waits where it is.
  void Alight(const ReachBody& riding, bool thisStop, const Hop& boarding, std::vector<Move>& out) const;
  void AlightFrom(const ReachBody& riding, bool thisStop, const Hop& boarding, std::vector<Move>& out) const;
  // The rides from one boarding: floor, frame, his place on it and his
  // jump's state.
  using RideKey = std::tuple<int, int64_t, float, float, float, int, int, int>;
  mutable std::map<RideKey, std::vector<Move>> rides_;
  // The loop after which the floors of `near` (ReachBody::nearFloors) are
  // all where they were (0: more than an int counts).
  int LoopOf(uint64_t near) const;
  // Whether a body at (x, y) meets the way of a floor started with the room.
  bool InClockStretch(float x, float y) const;
  bool AtDoor(float x, float y) const;
  std::vector<Track> floors_;
  // Frames after which every moving floor is where it was (0: more than an
  // int counts): a ride follows them all.
  int commonLoop_ = 0;
  // The frame from which every floor started with the room rests for good.
  int64_t clockRests_ = 0;
  // The frame from which every floor on the room's clock rests for good
  // (-1: some never does): after it the frame tells a ride nothing more.
  int64_t allRest_ = -1;
  std::vector<Sweeper> sweepers_;
  mutable std::optional<Burial> floorBurial_;
  void NoteFloorBurial(float x, float y, float halfWidth, float halfHeight) const;
  // The first solid chip (column, row) a box at (x, y) overlaps, as the map's box test finds it.
  std::optional<std::pair<int, int>> SolidCellIn(float x, float y, float halfWidth, float halfHeight) const;
  // The carries SweptIntoRock has followed: sweeper, step of its lap, and
  // his height, fall and jump as it pushed him.
  std::unordered_set<uint64_t> swept_;
  // A sweeper's carry from `body` with the sweeper at step `step` of its lap.
  std::optional<Burial> Carry(size_t sweeper, int step, const ReachBody& body);
  std::vector<std::pair<float, float>> targets_;
  std::vector<int> airIndex_;  // by key: index into airStrikes_, -1 not computed
  std::vector<std::vector<AirStrike>> airStrikes_;

  friend struct ReachBody;
};

}  // namespace roomcheck

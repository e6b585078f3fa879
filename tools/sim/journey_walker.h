#pragma once
// The walker's parts, shared by the files a walk is made of: reading the
// room as a player sees it (journey_walk_room.cpp), the walk itself and its
// routes (journey_walk.cpp), the hops played with keys (journey_hops.cpp),
// the waits for what comes at him (journey_waits.cpp), the blows he strikes
// on the way (journey_strikes.cpp) and the ways off what the map does not
// hold (journey_walk_off.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/map/map_file.h"
#include "core/world/obj_table.h"
#include "player/my_status.h"
#include "tools/roomcheck/reach.h"
#include "tools/sim/journey_enemies.h"
#include "tools/sim/journey_play.h"

class FloorMover;

namespace sim::journey::walking {

// The map of the room he is in, as the game read it from its data set,
// with the chips broken since (a shot or a blade opened them) taken out, as
// the screen shows them gone.
std::optional<MapFileRecord> RoomMap();

using roomcheck::Hop;
using roomcheck::HopKind;
using roomcheck::Spot;

// Fresh routes tried before the walk gives up: each after a hop that did not
// end where it should.
constexpr int kRouteTries = 12;
// Frames he rides a rising floor at most before he walks from where it
// bears him (the start floors of rooms 708-710 stop within half a second).
constexpr int kRideToRestFrames = 300;
// Frames a hop waits at most for the slash before it to end.
constexpr int kSlashEndFrames = 60;
// How many frames quicker a way from the nearest x of the model's grid of
// jumps must be than his own to be taken instead: a way a long way round.
constexpr int kRoundabout = 240;

std::string Where(float x, float y);

std::string SpotText(Spot s);

// A turret that never moves (the final area's blue, which he cannot fell; a
// pak, whose body hurts and throws him back): the walk passes it, round or
// over it where it stands on a floor, and does not stand to strike it.
bool StillTurret(const OBJ_STATUS& obj);

// The tiles the room's barriers close now: its gates and fire walls while
// they stand closed, as the screen shows them (the fire walls a slide
// passes are the model's own to follow), and the laser fences and the beams
// that stand still, and the still turrets on its floors; and the pickups
// the journey spares, which a walk must not brush past.
roomcheck::ClosedTiles LiveClosedTiles(std::span<const int> sparedPickups);

// The tiles of the fire walls a slide passes.
roomcheck::ClosedTiles LiveSlideThroughTiles();

roomcheck::ReachAbilities LiveAbilities();

// The tiles of the one-way gates open while he faces right.
roomcheck::ClosedTiles LiveRightOnlyTiles();

// The floors that move by themselves (and those made to stand still) as the
// room made them, and how often they have moved on since: the clock a
// player times his jumps onto them by, as he watches them come and go. The
// model follows each from its making, so these come first in its floors,
// each by its index here.
struct RoomFloors {
  bool known = false;
  uint32_t made = 0;  // roomsMade when they were noted
  std::vector<roomcheck::ReachModel::Floor> floors;
  std::vector<size_t> slots;                                     // their object slots
  std::vector<std::tuple<float, float, int32_t, int32_t>> seen;  // x, y, counter, state after the last frame
  int64_t clock = 0;                                             // their updates since the room was made
  // The extending floors that rise when started, as the room made them:
  // slot, x, y.
  std::vector<std::tuple<size_t, float, float>> risers;
};

RoomFloors& MadeFloors();

std::tuple<float, float, int32_t, int32_t> SeenOf(const FloorMover& m);

// A floor that moves waits a second from its making before it does: seen
// within that second it stands where it was made.
bool StillAsMade(const FloorMover& m);

// Every floor the model is given: the room's own as it made them (their
// indices the clock's), the lifts that rest armed, then the still ones of
// the moment.
std::vector<roomcheck::ReachModel::Floor> ModelFloors();

// The reach model of the room he walks in, kept while he stays in it with
// its barriers, floors and open doors as they were: the moves out of each place
// are worked out once.
roomcheck::ReachModel& Model(int32_t room, const MapFileRecord& map, const roomcheck::ClosedTiles& closed,
                             const std::vector<roomcheck::ReachModel::Zone>& exits, bool offStep = false);

// The warps that would take him elsewhere than the walk means to go: every
// open one but those leading where the warp over one of `goals` leads (he
// walks under that one to jump into it, and along under its row). Each ends
// a move of the model that touches it, so that no route of his passes
// through one.
std::vector<roomcheck::ReachModel::Zone> OtherWarps(std::span<const Spot> goals);

bool Grounded();

// Whether his feet rest on one of the still floors the model is given.
bool OnStillFloor();

// Whether the floor he rides is an extending floor that moves, or has been
// told to start and moves in the next frame.
bool OnRisingFloor();

// Where he stands as the map shows it, or, on a still floor, the column of
// his middle and the row his feet rest on.
std::optional<Spot> SpotNow(const MapFileRecord& map);

// A block that sweeps round the ring and shoves whatever it meets on the
// way (an extending floor that moves sideways, as its room's controller
// runs it). The model does not follow it; he watches it come, as a player
// watches the screen, and keeps out of the band of rows it sweeps while it
// passes.
struct Sweeper {
  float x = 0;
  float y = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  float speed = 0;  // along x, signed
};

std::vector<Sweeper> LiveSweepers();

// Frames until the sweeper meets a body of his width standing at x, going on
// as it goes (0 when it meets him now).
float FramesUntilSwept(const Sweeper& s, float x);

// Whether a body reaching from `top` to `bottom` (world y) meets the rows
// the sweeper runs through.
bool InBand(const Sweeper& s, float top, float bottom);

// A standing body's top and bottom, his feet on `row`.
float TopOn(int row);
float BottomOn(int row);

// Whether a controller of the room keeps a swarm of creatures round him
// (rooms 704-707), or the room is one of the climbs whose creatures chase
// him up its floors (708-710).
bool SwarmAround();

// Whether the room is one of the floor-lift climbs (708-710), whose reds
// wait on his way up rather than hatch round him.
bool FloorLifts();

// Whether the room is the sealed climb (707), whose stair of single steps
// its reds wake along as he passes.
bool SealedClimb();

// Whether a dasher (the final area's red) lives in the room.
bool RedsAbout();

// What hurts his body where it stands and a blow of his fells: an enemy's
// struck shape, or a live cell of the machinery's Life board (the board
// holds its cells; no object of the table does).
struct Obstacle {
  float x = 0, y = 0, radius = 0;
  ObjRef enemy;
  ObjRef board;
  int cell = -1;
  // Whether it has fallen, or is gone.
  bool gone() const;
  // Whether his box, standing at (x, y), meets it.
  bool touches(float x, float y) const;
};
// The obstacles of the room, shown on the screen (the still turrets,
// which the walk passes, are none).
std::vector<Obstacle> LiveObstacles();
// The x of each shadow's flame column, marked or burning, that stands on
// the floor at `feet`: within so many pixels of its line, and not yet at the
// frame of its life in which it is gone.
constexpr float kFlameFloor = 20;
constexpr int32_t kFlameEnd = 90;
std::vector<float> FlameColumns(float feet);

// A walk: to a spot of the room, a zone his jump passes through, or a point
// struck from the air, with the keys a player presses.
class Walker {
 public:
  Walker(Play& play, std::string what, bool quiet = false, int tries = kRouteTries)
      : play_(play), what_(std::move(what)), quiet_(quiet), tries_(tries) {}

  // The warp the walk goes to: reached by a move that ends in it when no
  // goal is.
  Walker& into(const roomcheck::ReachModel::Zone& warp) {
    into_ = warp;
    into_->ends = true;
    return *this;
  }

  // To the first of `goals` (in their order) he can reach on foot.
  bool to(std::span<const Spot> goals);

  // Until `done` holds: along a route to a move of the model whose way
  // passes through `zone` (a pickup floating out of a standing jump's
  // reach), and that move.
  bool touch(const roomcheck::ReachModel::Zone& zone, const std::function<bool()>& done);

  // A point above the reach of every slash from a floor (a switch high over
  // the floor under it), struck from the air: along a route to the place
  // from which a move of the model (a jump, or a walk off an edge) brings it
  // within a slash, the quickest, and that move with ATTACK in the frame the
  // model found (UP with it for an upward slash). Until `done` holds (the
  // switch's timer runs), a few times; without `done`, once.
  // With `tries`, so many routes at most; `mayMiss`: false, without a
  // failure, when it does not come to hold.
  bool strikeFromAir(float x, float y, const std::function<bool()>& done, int tries = -1, bool mayMiss = false);

 private:
  bool stuck(const std::string& why);

  // Put down by a door in shut gates (room 514's doors stand in them), he
  // is hit by them in his first frame and knocked about by them from then
  // on, his keys no use but DASH: he gets out as the model's KnockedOut
  // finds, DASH pressed anew every other frame until he recovers and a side
  // key held, by the way whose landing the goals are reached from (the one
  // with the fewest hits among those). Only right after that first hit:
  // the model's ways start there.
  bool outOfShutGates(const MapFileRecord& map, std::span<const Spot> goals);

  // Carried by a rising floor (the start floor of rooms 708-710 he arrives
  // on, which rises a second before it stops), he rides it to rest: the
  // ways the model finds from where it bears him now are gone a frame
  // later. One that never stops carries him into what lies above it.
  template <typename Left>
  bool rideToRest(const Left& left) {
    for (int f = 0; f < kRideToRestFrames; ++f) {
      if (left() || !OnRisingFloor()) return true;
      if (!play_.frame()) return false;
    }
    return true;
  }

  // Standing on what the map does not hold (a moving floor, a block), he
  // walks off it, one way and then the other, until he stands on the map;
  // where walking does not take him off, he jumps off.
  bool offObjectFloor(const MapFileRecord& map);
  // A jump off such a floor: JUMP held so many frames, his side key until
  // he lands, a while at most.
  static constexpr int kOffJumpHold = 14;
  static constexpr int kOffJumpFrames = 120;

  // Standing where a moving floor sweeps (knocked there), he walks out of
  // its stretch, the nearer way first. Whether he did (at most a few times
  // a walk).
  bool outOfStretch(const roomcheck::ReachModel& model);

  enum class Course { kOn, kOff, kDone, kFailed };

  // The hops in turn, his position read after each: kOff once one did not
  // end where it should, kDone once he left the room or `done` holds.
  Course follow(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
                const std::function<bool()>& left, const std::function<bool()>* done, bool yieldToSweepers);
  Course followHops(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
                    const std::function<bool()>& left, const std::function<bool()>* done, bool yieldToSweepers);

  // Hops timed by the room's floors (rides, and moves past where they
  // sweep): their keys are played to the frame, as the model pressed them.
  static bool Timed(const Hop& hop) { return hop.floor >= 0 || hop.kind == HopKind::kRide; }
  static bool EndsRiding(const Hop& hop) {
    return hop.kind == HopKind::kRide && hop.alightAt > 0 && hop.frames == hop.alightAt && hop.alightDir == 0 &&
           hop.alightJumpFrames == 0;
  }

  // A timed hop: he waits, standing still, for the frame of the floors'
  // clock it starts at (`late` when that frame has passed for good), looks
  // that the floor is where the model has it then, and plays its keys
  // frame by frame: the boarding keys from the first, the alight keys from
  // alightAt, until he stands again.
  bool playTimed(const Hop& hop, const roomcheck::ReachModel& model, bool& late);

  // Whether a sweeper meets him on the stretch of `hops` from `first` that
  // runs in its band: each hop of it, with the steps to its start, is done
  // before the sweeper reaches either of its ends (with a few frames to
  // spare), up to the first that ends clear of the band; a stretch that
  // ends in it (where he goes on at once: a warp over it) keeps him there a
  // while more. Only sweepers that reach him within `horizon` frames count.
  static bool Threatened(const std::vector<Sweeper>& sweepers, const std::vector<Hop>& hops, size_t first, float x,
                         int feet, float horizon);

  // Of the places clear of every sweeper's band that he reaches before any
  // of them reaches him on the way, the one nearest `toward` along x (where
  // his route goes), and the hops there.
  static bool findCover(roomcheck::ReachModel& model, const std::vector<Sweeper>& sweepers, float x, int feet,
                        float toward, std::vector<Hop>& hops);

  // Before hop `i`: standing clear of a sweeper's band, he waits until it
  // has gone by when it would meet him on the stretch ahead; standing in it
  // with one about to meet him there, he leaves the route to take cover
  // (kOff). A stretch longer than a sweeper's round he starts at once.
  Course watchSweepers(const MapFileRecord& map, const std::vector<Hop>& hops, size_t i);

  // Walking in a sweeper's band with one about to come: he stops, to take
  // cover, unless it comes only after he reaches the walk's end `toX` (held
  // up on the way, by a slash at a dasher, he may still have the time).
  bool sweeperComing(float toX) const;

  // A moving enemy (one seen elsewhere the last time he looked) level with
  // him within a slash on the side `dir`. Turrets that never move are
  // passed as the route goes: slashing them would hold him under their fire.
  const OBJ_STATUS* enemyInWay(int dir, bool tanksOnly = false);

  // An enemy that moves and stands in his way, level with him and within a
  // slash on the side he is about to go, is slashed before the walk rather
  // than walked into, blow after blow while it stands there (one shut in its shell opens
  // in time); one that takes no harm from a long run of blows is left alone.
  bool clearWay(int dir);

  static int Facing() { return (gamePlayer.moveFlags & kMoveFacingLeft) != 0 ? -1 : 1; }

  // Whether a step of a walk toward `dir` (what a turn costs him) leaves him
  // on the floor he stands on, as the model has it.
  bool StepKeepsFloor(int dir) const;

  // The final area's creatures and snowballs, which a blow fells, that
  // come within his slash where he stands before a hop: slashed first (up
  // at what is above him), the nearest first, while any does. `struck`
  // says whether he slashed at all.
  bool guard(bool& struck);

  // Room 707's reds as he sees them, by slot and serial, as the last frame
  // left them: where each shows on the screen (where it moves in straight
  // lines) and how far it moved there in that frame, whether it dashes and
  // how far into its cycle (its afterimages show both), and where a dash it
  // has just begun is bound (where he stood as it began).
  struct RedTrack {
    float sx = 0, sy = 0, svx = 0, svy = 0, radius = 0;
    float aimX = 0, aimY = 0;
    int32_t state = 0, counter = 0;
    int seen = -1;  // the frame run last looked at it
  };
  std::map<ObjRef, RedTrack> redTracks_;

  void watchReds();

  // The speed of a dash's move at its counter c (it sets off a few frames
  // after the counter starts, then slows by half a pixel a frame), as a
  // share of its first.
  static float DashShare(int32_t c) {
    if (c < kDashFirstMove || c > kDashFirstMove + 31) return 0;
    return (16.0f - 0.5f * static_cast<float>(c - kDashFirstMove)) / 16.0f;
  }

  // Where a red will be k frames on (relative to where he is), as it goes
  // on the screen: a dash along its line, slowing; a drift straight on; a
  // drift that ends in a new dash at where he stands now.
  std::pair<float, float> redAhead(const RedTrack& t, int k) const;

  // His place k frames into a hop, relative to where it starts: the held
  // rise, then his fall, the side key's steps, down to the floor it ends on.
  static std::pair<float, float> HopAt(const Hop& hop, int k);

  // The first frame from now (0: this one) a red touches him while he goes
  // as `at` says (his place k frames on, relative to now), within `horizon`;
  // horizon + 1 when none does.
  template <typename At>
  int firstTouch(const At& at, int horizon) const {
    for (int k = 0; k <= horizon; ++k) {
      const auto [px, py] = at(k);
      for (const auto& [ref, t] : redTracks_) {
        const auto [rx, ry] = redAhead(t, k + 1);
        const float reach = kBodyTouch + t.radius;
        if ((rx - px) * (rx - px) + (ry - py) * (ry - py) < reach * reach) return k;
      }
    }
    return horizon + 1;
  }

  // Up the sealed climb's stair he fights as a player does, frame by frame,
  // before each hop: he sets off once the hop takes him clear of every red
  // he sees coming (a dash goes on to where he stood); else he meets the one
  // that comes first with the slash that strikes it before it reaches him,
  // pressed as it comes within its reach (never while the last slash runs,
  // where a press would only chain its follow-up, unless the follow-up
  // strikes it), or waits for his slash; a while at most.
  bool fightOnStair(const Hop& hop, bool& struck);

  // Whether an enemy he slashes still stands within his slash and about his
  // height, alive and worth his blows; `side` gets the side it is on.
  bool StaysNear(const OBJ_STATUS& obj, int& side) const;

  // A jump or a fall on which a body he met hurt him (bodyHurt_) is not
  // played again unchanged (but among the final area's swarm, which guard
  // keeps off): what stands on its way or where it lands, and would hurt
  // him there (an enemy's body, a live cell of the machinery's board), he
  // strikes first, from where he stands with the slash that reaches it
  // (ahead, up, or up and ahead), blow after blow while it stands there.
  // Out of those reaches he leaves it to be struck from the air
  // (airTarget_): the walk gives the route up for that. `struck` says
  // whether he slashed. False only when a frame failed.
  bool clearHop(const MapFileRecord& map, const roomcheck::ReachModel& model, const Hop& hop, bool& struck);
  // The first obstacle the hop's way meets (his box against its circle),
  // from where he stands to its landing.
  std::optional<Obstacle> inHopsWay(const MapFileRecord& map, const roomcheck::ReachModel& model, const Hop& hop) const;
  // The hops a body hurt him on, each by where it started and where it went.
  using HopKey = std::tuple<int, int, int, int, int, int>;
  static HopKey KeyOf(Spot from, const Hop& hop) {
    return {from.col, from.row, hop.to.col, hop.to.row, static_cast<int>(hop.kind), hop.dir};
  }
  std::set<HopKey> hurtHops_;
  // His LIFE fell while an obstacle's body was against him (set by frame):
  // a hop so hurt is one not to play again unchanged. Hurt by a shot or by a
  // still turret, he strikes nothing for it.
  bool bodyHurt_ = false;
  std::optional<Obstacle> airTarget_;  // struck from the air before the walk goes on
  int airStrikes_ = 0;
  // Obstacles struck from the air in one walk at most, the routes for each,
  // and blows from his feet at one before a hop.
  static constexpr int kAirStrikes = 12;
  static constexpr int kAirStrikeTries = 2;
  static constexpr int kHopClearBlows = 24;

  // Small steps to the x a hop starts from (a frame's walk is 5 pixels).
  // A fight or a knock may leave him off the model's whole pixels: he then
  // stops short of the x rather than past it, on the side away from where
  // the hop goes, so that a jump from the very edge under a ledge is not
  // taken a fraction under its end.
  bool stepTo(float x, int dir = 0);

  // A jump of the model from where he stands, a few pixels off the x it was
  // found from (his steps stop short of it, a knock leaves a fraction):
  // where that lands him short of (or past) the ledge it meant to land on
  // by its edge, he holds the side key a frame more or less, or takes one
  // more step first, as he aims a jump by eye. False when a step failed.
  bool aim(Hop& hop);

  // The hop's keys, frame by frame, then still until he stands.
  bool play(const Hop& planned);

  // An air strike's move, frame by frame as the model pressed its keys,
  // ATTACK in its frame; then still until he stands.
  bool playStrike(const roomcheck::ReachModel::AirStrike& a);

  bool still();

  // A dasher (the final area's red; in a floor-lift climb a yellow too,
  // whose next fan comes while it drifts at him; steering his fall after a
  // recovery, the yellows, greens and snowballs of the swarm as well, which
  // drift at him between their shots and knock him again, and the
  // fragments of a green's shell, which a slash stops) that a slash now meets
  // where it will be in the next few frames, going on as it goes: he
  // slashes it as it comes
  // (one blow fells it), toward it, with the frame's keys otherwise kept (a
  // turn only on his feet and out of a jump). The keys to play go into
  // `out`; 0 when the frame's own keys stand.
  size_t slashAtRed(std::span<const int> keys, int (&out)[5]);

  // A beam falling down the shaft he goes down (room 702's, fired from
  // above), whose head or tail is about to be level with him by the x of
  // his hop: he waits for it to go by before the hop, a while at most.
  bool clearOfBeams(const Hop& hop);

  // Shots flying at his way (a stream of needles, a fire gate's balls) and
  // the fire gates in their columns: before a hop he watches them, and goes
  // once he sees a gap that lets him through it and the hops that follow it
  // within a second; while he waits, what would meet him where he stands he
  // steps out of the reach of, along his floor, and back when the gap comes.
  // A while at most; hit meanwhile, he gives the hop up as for a knock.
  bool clearOfShots(const MapFileRecord& map, const roomcheck::ReachModel& model, const std::vector<Hop>& hops,
                    size_t i);

  // An enemy that walks its own way up and down a row, turning only at what
  // stops it (the eyes): not one that comes after him, whom waiting only
  // lets nearer.
  static bool Patrols(const OBJ_STATUS& obj) {
    const std::string& name = ClassNameOf(obj);
    return name == "ENE_EYE" || name == "ENE_DARKEYE";
  }

  // After `watch`, an eye that walks where a hop takes him (on the ledge he
  // jumps to, overtaken from behind): before a jump or a fall he watches
  // each, going on as it goes, and waits where he stands while his way, to a
  // few frames after the landing, would meet one sooner than standing there
  // would, slashing what comes within his slash on either side; a while at
  // most. A walk has clearWay.
  bool clearOfWalkers(const MapFileRecord& map, const roomcheck::ReachModel& model, const Hop& hop);

  // A shadow's flame column, marked on the floor before it rises, is cast
  // under him: between his blows at what stands in his way, standing in its
  // marks he steps out to the nearest place of his floor clear of every
  // column, a few steps at most.
  bool outOfFlames();
  // Whether x lies within the reach of one of the columns.
  static bool InFlames(float x, std::span<const float> columns);
  // How far from a column's middle it reaches him, and the steps he looks
  // aside.
  static constexpr float kFlameReach = 30;
  static constexpr int kFlameSteps = 16;

  // One frame of his keys. Knocked off his feet into the air on the way, he
  // recovers and steers his fall (recover): the hop under way is given up
  // then (knocked_), and the way found again from where he lands.
  bool frame(std::span<const int> keys = {});
  bool frame(std::initializer_list<int> keys) { return frame(std::span<const int>(keys.begin(), keys.size())); }
  bool frames(int n, std::span<const int> keys = {});

  // A knock in the air: once the knock lets him (its first frames hold
  // him whatever he presses), he recovers with DASH pressed anew where the
  // knock would throw him down a stair he climbs (worthRecovering), and
  // then steers his fall to the best place the model lands him on
  // (steer), slashing what comes at him on the way down (the recovery
  // ends his blinking), until he stands; else he lets it carry him and
  // keeps the blinking frames a recovery gives up. Another knock on the way he meets
  // the same way; one that lands him first he lies out.
  bool recover();

  // Whether the knock, let run, lands him lower by a stair's step or more
  // than a recovery now and a steered fall do (or nowhere).
  bool worthRecovering() const;

  // The side key for this frame of a fall: of the places the model lands
  // him on, holding a side key for a while or none, the one furthest along
  // the route he was on (the place the hop left included), else the
  // highest, then the one the fewest frames of the key reach.
  int steer() const;

  // Knocked while he waits for a timed hop: his pace stepping back (stepTo
  // walks every other frame) and the frames he wants in hand on his return.
  static constexpr float kStepBackSpeed = 2.5f;
  static constexpr float kStepBackSpare = 20;

  // Frames the floors' clock may lag the frames played (a frozen world, a
  // talk) before a wait for it gives up.
  static constexpr int64_t kClockSlack = 3000;

  // Sweepers: frames to spare before one reaches him, frames he stays where
  // a walk ends in its band (the jump into a warp over it), how soon one
  // must come for him to take cover, and covers taken in one walk at most.
  static constexpr float kSweepSpare = 20;
  static constexpr float kSweepLinger = 60;
  static constexpr float kCoverHorizon = 180;
  static constexpr int kCovers = 24;
  int covers_ = 0;
  bool sweeperWatch_ = false;  // the hops under way yield to sweepers
  // Walks out of a moving floor's stretch, at most so many in one walk.
  static constexpr int kStretchExits = 6;
  int stretchExits_ = 0;

  // Knocks: frames a recovery may take at most, frames of a side key a
  // steered fall tries, and knocks in one walk that cost no route try.
  static constexpr int kRecoverFrameLimit = 600;
  static constexpr int kSteerFrames = 60;
  static constexpr int kFreeKnocks = 40;
  static constexpr int kGuardBlows = 8;
  // The sealed climb's fight: frames it may hold a hop back, the frames
  // after a hop's landing it looks clear for, how far ahead he looks
  // standing, how soon a blow must meet a red for him to strike now, the
  // frames a slash strikes for, the touch of a red's circle on his body,
  // and the follow-up and downward slashes of a chain.
  static constexpr int kStairFightFrames = 150;
  static constexpr int kLandSpare = 6;
  static constexpr int kStandHorizon = 30;
  static constexpr int kStrikeLead = 2;
  static constexpr int kSlashLife = 10;
  static constexpr float kBodyTouch = 12;
  static constexpr roomcheck::SlashCircle kFollowUpSlash{40, 0, 40, 6};
  static constexpr roomcheck::SlashCircle kDownSlash{35, 22, 37, 12};
  static constexpr int32_t kActSlash = 1, kActSlashUp = 3, kActFollowUp = 5;
  // A red's state while it dashes, the counter of its first move in a dash,
  // and its cycle.
  static constexpr int32_t kRedDashing = 2;
  static constexpr int32_t kDashFirstMove = 3;
  static constexpr int32_t kRedCycle = 120;
  static constexpr float kGuardSpare = 6;
  // A recovery: from which frame of the knock (its timer counts down from
  // -1) it may come, the rise it gives, and the drop it is worth saving.
  static constexpr int32_t kRecoverFrom = -12;
  static constexpr float kRecoveryRise = -8;
  static constexpr int kStairStep = 3;
  // The room keeps a swarm of creatures round him (the final area's rooms
  // 704-707): he stands his ground against them and saves his climb from
  // their knocks.
  bool swarm_ = false;
  bool sealedClimb_ = false;
  // Dashers about outside the swarm rooms (701-703): he slashes them as they
  // come, looking so many frames ahead of each.
  bool reds_ = false;
  // He slashes the reds as they come: outside the swarm rooms, and in the
  // floor-lift climbs, where the reds they hold come at him one or two at a
  // time as he passes.
  bool slashReds_ = false;
  bool liftClimb_ = false;  // one of the floor-lift climbs
  bool steering_ = false;   // steering his fall after a recovery
  static constexpr int kRedLead = 7;
  static constexpr float kFragmentRadius = 5;
  static constexpr int kBeamWait = 120;
  // How far on his way he looks for what comes at him, and how long he
  // waits for it to let him through.
  static constexpr size_t kShotLook = 60;
  static constexpr int kShotWait = 300;
  // Frames he looks ahead where he stands, and steps he takes aside at most.
  static constexpr size_t kShotStand = 20;
  static constexpr int kShotDodge = 16;
  bool wary_ = false;  // hurt on a hop of this walk: he watches what comes at him before the next
  static constexpr float kBeamSide = 30, kBeamAbove = 120, kBeamBelow = 200;
  // How long he waits at most for an eye to leave where a hop takes him,
  // how fast one he has not yet seen move may come, and the pixels to spare
  // round its body.
  static constexpr int kWalkerWait = 300;
  static constexpr float kWalkerSpeed = 3;
  static constexpr float kWalkerSpare = 4;
  std::map<ObjRef, std::pair<float, float>> redSeen_;
  const roomcheck::ReachModel* model_ = nullptr;  // the model of the hops under way
  std::vector<Spot> routeSpots_;                  // where the hop under way left and the route's places on
  bool knocked_ = false;                          // the hop under way was given up for a knock
  bool strayed_ = false;                          // the last course left the way at a hop that ended elsewhere, unhurt
  int knocks_ = 0;

  // Closer than this his slash passes over what stands there: he steps
  // away for so many frames first. Blows and steps at most in one clearing.
  static constexpr float kTooClose = 25;
  static constexpr int kStepAwayFrames = 5;
  static constexpr int kClearTurns = 200;
  // How far in front a slash reaches.
  static constexpr float kSlashReach = 70;

  Play& play_;
  std::optional<roomcheck::ReachModel::Zone> into_;
  EnemyMarks marks_;
  std::string what_;
  bool quiet_;
  int tries_;
};

}  // namespace sim::journey::walking

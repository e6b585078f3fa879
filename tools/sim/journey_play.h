#pragma once
// What a journey's steps are made of: frames with keys held, waiting for the
// game to get somewhere, putting the player down on a tile, and saying why a
// step could not be done. Shared by the steps (journey.cpp) and the fights
// (journey_fights.cpp).
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sim/journey.h"

class OBJ_STATUS;

namespace sim::journey {

// DIK codes of the default key assignment, which a journey's fresh folder
// has.
constexpr int kLeft = 0xCB;
constexpr int kUp = 0xC8;
constexpr int kRight = 0xCD;
constexpr int kDown = 0xD0;
constexpr int kAttack = 0x2C;
constexpr int kJump = 0x2D;
constexpr int kDash = 0x2E;
constexpr int kItem = 0x2F;
constexpr int kItemChange = 0x1F;
constexpr int kWeaponChange = 0x1E;

class Play {
 public:
  Play(JourneyHost& host, int& frames) : host_(host), frames_(frames) {}

  // One frame with these keys held; false (and why) once the program quit.
  bool frame(std::span<const int> keys = {});
  bool frame(std::initializer_list<int> keys) { return frame(std::span<const int>(keys.begin(), keys.size())); }
  bool frames(int n, std::span<const int> keys = {});
  // Frames with `keys` held until done() holds after one, at most maxFrames;
  // false (saying that `what` never came) when it does not.
  bool until(const std::function<bool()>& done, int maxFrames, std::string_view what, std::span<const int> keys = {});
  // A key pressed for a frame and let go for one, so the game sees a new
  // press each time.
  bool tap(int key);

  // Until the player is his own again: in the game frame, no room change,
  // talk, item window or frozen world, his buttons his own (and, when
  // `standing`, his feet on the ground). Item windows are closed with ATTACK
  // once they may be. An ending the game has gone to settles it too.
  bool settle(int maxFrames = 1200, bool standing = false);
  // The player put down on the tile, his feet on its bottom (as a door puts
  // him down), at rest, then settled once he stands.
  bool putDown(float tileX, float tileY);
  // The same at a point in world pixels.
  bool putDownAt(float x, float y);

  // A game over fails the step that meets it, unless the step waits for
  // one (or for what it leads to).
  void allowGameOver(bool allow) { gameOverAllowed_ = allow; }
  // While on, his LIFE is full at every frame.
  void keepAlive(bool on) { keepAlive_ = on; }
  // The LIFE he has lost in the game's rooms so far (with keepAlive, what he
  // would have lost).
  int damageTaken() const { return damage_; }

  // The pickups the walks keep clear of (`spare`): while one lies in the
  // room, its tiles are closed to the walker's model, until a `take` of it.
  void spare(int pickup) { spared_.push_back(pickup); }
  void unspare(int pickup) { std::erase(spared_, pickup); }
  std::span<const int> spared() const { return spared_; }

  // From `watch` on, the walks watch the shots and the fire gates before
  // each hop, and wait for the gap that lets him through.
  void watchShots() { watchShots_ = true; }
  bool watchingShots() const { return watchShots_; }

  // Game frames run so far.
  int framesRun() const { return frames_; }

  // The room changes he came through and the saves he made, as the journey
  // that goes on from this one must start.
  void noteSaved() { end_.saved = true; }
  const JourneyEnd& end() const { return end_; }

  bool fail(std::string why);
  const std::string& why() const { return why_; }
  JourneyHost& host() { return host_; }

 private:
  JourneyHost& host_;
  int& frames_;
  std::string why_;
  bool gameOverAllowed_ = false;
  bool keepAlive_ = false;
  int damage_ = 0;
  std::vector<int> spared_;
  bool watchShots_ = false;
  JourneyEnd end_;
  // The room and tile he last stood still in.
  int stoodRoom_ = -1;
  int stoodX_ = 0, stoodY_ = 0;
};

// After each frame: the floors a room makes, noted as it is made, and their
// updates counted since (the clock a walk times its rides by).
void WatchRoomFloors();

// The fight against the live object of this class in the room, to its end:
// see journey_fights.cpp.
bool WinFight(Play& play, std::string_view className);
// The same fight with keys alone, from where he stands; with `keepLife` the
// fight costs him no LIFE from its waking to its defeat (what he had as it
// woke is what he has once it has fallen). The report is filled in either
// way.
bool FightWithKeys(Play& play, std::string_view className, bool keepLife, FightReport& report);

// The weapon chosen, or the item chosen and used, with the change buttons
// as a player steps through what he owns; false when he does not own it.
// ITEM is pressed until the item starts; when it never does, that fails the
// step unless `started` is given to say so.
bool ChooseWeapon(Play& play, int weapon);
bool UseItem(Play& play, int item, bool* started = nullptr);

// A standing place for a walk: the column of the middle of his box and the
// row of the tile his feet rest on (a door or warp naming tile (x, y) puts
// him on {x, y + 1}).
struct WalkGoal {
  int col = 0;
  int row = 0;
};
// On foot to the first of the goals (in their order) he can reach,
// along routes of the reach model from where he stands, pressing the keys
// each hop takes and watching where he lands; false with where he got stuck.
// `what` names the walk in the failure ("to the door to room 500").
bool WalkToAny(Play& play, std::span<const WalkGoal> goals, const std::string& what);
// To under the warp at (x, y) as WalkToAny walks to `under`; when he
// reaches none of those places, along a route whose last move ends in the
// warp (a lift that carries him into it).
bool WalkIntoWarp(Play& play, std::span<const WalkGoal> under, float x, float y, const std::string& what);
// The same as WalkToAny, where not getting there is no failure (a fight's player trying
// for higher ground): false when he did not, after `tries` routes.
bool TryWalkToAny(Play& play, std::span<const WalkGoal> goals, int tries);
// Until `done` holds: on foot to a floor from which a jump passes his
// middle through the box of half sizes (halfWidth, halfHeight) round (x, y),
// and that jump (a pickup that floats out of a standing jump's reach).
bool WalkToTouch(Play& play, float x, float y, float halfWidth, float halfHeight, const std::function<bool()>& done,
                 const std::string& what);
// The same, where not getting there is no failure: false when `done` does
// not hold after `tries` routes.
bool TryWalkToTouch(Play& play, float x, float y, float halfWidth, float halfHeight, const std::function<bool()>& done,
                    int tries);
// The point (x, y), out of reach of every slash from a floor, struck from
// the air: on foot to the floor from which a jump (or a walk off its edge)
// of the reach model brings it within a slash, and that move with ATTACK
// (and UP) in the model's frame; until `done` holds, when given.
bool StrikeFromAir(Play& play, float x, float y, const std::function<bool()>& done, const std::string& what);
// The places to stand in the column of (x, y), on the rows below it, `rows`
// deep, the nearest first: where a player stands under a thing to reach it.
std::vector<WalkGoal> StandingSpotsUnder(float x, float y, int rows);

// A point on something he can strike, in world pixels, with the reach of
// its hit shape.
struct Aim {
  float x = 0, y = 0, radius = 0;
  bool shown = false;  // a shape of it that a slash can touch is on the screen
  // Struck with the upward slash from the height (x, y), where he holds
  // himself (and, while `wait`, strikes not yet).
  bool fromBelow = false;
  bool wait = false;
};
// Where the thing's struck shapes are, as the screen shows them: the
// nearest sprite of it that a slash can touch, brought back from the ring's
// picture to the world; its own middle when it shows none.
Aim AimAt(const OBJ_STATUS& target);

// Frames a strike takes, the slash and its wake.
constexpr int kStrikeFrames = 13;
// One slash at the world point (x, y): the player is put beside it (the
// attempt's parity chooses the side), facing it, in the air if it floats,
// once he has landed from any knock-back.
bool StrikeFromBeside(Play& play, float x, float y, int attempt);

// While he waits for a boss to open the next thing to strike, he does what
// a player does against its pull: flies away from it, for a strike's
// frames.
bool WaitAwayFrom(Play& play, const OBJ_STATUS* boss);

// The live objects of the world whose class (by its own name) is `name`.
void ForEachObjectNamed(std::string_view name, const std::function<void(OBJ_STATUS&)>& each);
// The name of an object's own class (test::ClassName's), demangled once for
// each class: the fights and walks ask for names every frame.
const std::string& ClassNameOf(const OBJ_STATUS& obj);

}  // namespace sim::journey

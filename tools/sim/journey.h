#pragma once
// Journeys: a game played through the program's own main loop from a script
// of steps instead of frames. Each line is one step a player takes: start
// from the title (a new game, or an archive the journey writes first with
// the progress a player would have by then), go through a door, touch a
// warp, take a pickup, save, win a fight, hold keys, wait for the game to
// get somewhere. The same script runs in the tests and in morvetalna-sim
// (--journey), so a reported fault can be played again step by step. See
// docs/sim.md for the commands.
//
// `walk`, `take`, `strike` and `fight` go on foot with keys alone, along
// routes of the reach model (tools/roomcheck/reach.h). The older steps take
// liberties: `door`, `warp`, `goto` and `save` put him down where they need
// him, as a door puts him down on arrival, and `win` forces the life of
// what must fall to its last point.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/savedata/save_data.h"

namespace sim {

struct JourneyStep {
  int line = 0;  // in the script, from 1
  std::string verb;
  std::vector<std::string> args;

  // The step as written, without its comment ("door 102").
  std::string text() const;
};

// What a `fight` step met: its frames from the step's start to the defeat,
// the blows of his that landed (a hit on anything that must fall), and the
// LIFE he lost (with keep-life: would have lost, his LIFE being held from
// the fight's waking to its defeat).
struct FightReport {
  std::string className;
  int room = 0;
  int frames = 0;
  int blows = 0;
  int damage = 0;
  bool keptLife = false;
};

struct Journey {
  std::vector<JourneyStep> steps;
};

// How a journey left him, for the one that goes on from it: its last save,
// or the last room change it came through, whichever came later.
struct JourneyEnd {
  bool saved = false;  // saved at a save point since the last room change
  // The room he came into last, the room he left for it and the tile he
  // last stood still on there, on the map or a floor at rest (-1: none
  // since the start).
  int room = -1;
  int fromRoom = -1;
  int tileX = 0, tileY = 0;
};

// False at the first line that is no step, or a step in the wrong place;
// `error` then says where ("line 3: door needs a room").
bool ParseJourney(std::span<const char> text, Journey& journey, std::string& error);

// The program the journey plays: started once, then stepped a frame at a time.
class JourneyHost {
 public:
  virtual ~JourneyHost() = default;
  // The start-up, after the journey has written its archives into the
  // working folder; false when it failed.
  virtual bool start() = 0;
  // One game frame with these keys held (DIK codes), interactive talks
  // answered as a player does (one ATTACK press per block); false once the
  // program has quit.
  virtual bool frame(std::span<const int> keys) = 0;
};

// The record an `archive` step writes: a game saved on that tile of that
// room, named "JOURNEY", with the new game's equipment, before its `set`s.
SAVE_DATA JourneyArchive(int room, int tileX, int tileY);

// What a `set life=` / `set sein=` gives him on entering an archive, in
// place of the full LIFE and SEIN a load gives him (-1: the load's own).
struct Entering {
  int life = -1;
  int sein = -1;
};

// The archives a parsed journey writes before it starts, by slot, with their
// `set`s applied; `lastSlot` gets the slot of the last one (what `load`
// loads), `entering` what each gives him on entering it.
std::map<int, SAVE_DATA> JourneyArchives(const Journey& journey, int* lastSlot = nullptr,
                                         std::map<int, Entering>* entering = nullptr);

class JourneyRunner {
 public:
  explicit JourneyRunner(JourneyHost& host) : host_(host) {}

  // Writes the journey's archives, starts the program and takes each step in
  // turn. False at the first step that cannot be done, or when the program
  // quit on the way; error() then names the step.
  bool run(const Journey& journey);

  // "line 12 (door 102): no open door leads to room 102 (doors here: 101 shut)".
  const std::string& error() const { return error_; }
  // Game frames run so far.
  int frames() const { return frames_; }
  // Called after each step done, with the frames run by then.
  std::function<void(const JourneyStep&, int)> onStepDone;
  // Each `fight` step's report, in order (a failed fight's too).
  const std::vector<FightReport>& fights() const { return fights_; }
  // How the steps taken so far left him.
  const JourneyEnd& end() const { return end_; }

 private:
  JourneyHost& host_;
  std::string error_;
  int frames_ = 0;
  std::vector<FightReport> fights_;
  JourneyEnd end_;
};

}  // namespace sim

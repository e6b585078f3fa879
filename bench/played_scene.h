#pragma once
// Scenes timed as the game plays them. A route plays the game from a room's
// way in with the journeys' own steps (tools/sim/journey_play.h): the keys a
// step holds become the frame's buttons, talks are answered with one ATTACK
// a block. The liberties are the journeys': his LIFE is kept full, and for
// a blow he is put down beside what it strikes; the blows are his own, and
// nothing of a scene is made by hand. Every frame of a named
// stretch of the play is drawn through GL and waited for, beside a bare GL
// frame of the same size; the rest run undrawn, as skipped frames do.
//
// A stretch prints the median, the 90th percentile and the worst of its
// frames, the sprites in them, and the pixels a frame fills by layer (every
// fourth frame of a stretch is counted instead of timed: the counting ends
// the merges at each layer). A route that does not reach its scene, or a
// scene that is not the played one, ends the program with no figure.
//
// The random stream is seeded after start-up, so every run plays the same
// game frame by frame: --hashes FILE writes a hash of every timed frame's
// picture, which two builds must give alike to the byte.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/game_bench_setup.h"
#include "core/world/room_change.h"
#include "tools/sim/journey_play.h"

namespace bench {

// Which figures a run takes (the command line): the headless tick of every
// frame of each stretch, and the frames drawn at 640 x 480 and 1280 x 960.
struct PlayedOptions {
  bool ticks = true;
  std::vector<int32_t> windowModes{1, 4};
  // Each counted frame also times its layers (with a wait for the device at
  // each), for a breakdown with LP_NUM_THREADS=0.
  bool layerTimes = false;
  // Each counted frame also adds up the screen area of the sprites of the
  // world and the backgrounds by their picture (definition and blend), to
  // show which of them fill it.
  bool byPicture = false;
  // Only every n-th frame of a stretch is drawn (the rest undrawn).
  int every = 1;
  // Only the stretches whose name holds this are drawn (empty: all).
  std::string only;
  // Quads are drawn whole, not cut to their texels that can pass the alpha
  // test (platform::gfx::setCutToLiveTexels), to compare the two.
  bool wholeQuads = false;
  std::string hashFile;
  // Instead of timing each frame, the stretches run under the game's own
  // frame pacer and frame-skip rule, once with each of these settings (0
  // AUTO, 1 FULL): game frames and drawn frames a second of wall time.
  std::vector<uint32_t> pacedSettings;
};
PlayedOptions PlayedOptionsFrom(int argc, char** argv);

// The figures of one stretch of the play.
class Stretch {
 public:
  explicit Stretch(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  void AddTick(double wallMs);
  void AddFrame(double wallMs, double cpuMs, double floorMs, int draws);
  void AddSprites(int sprites);
  void AddFills(std::span<const platform::gfx::LayerFill> fills);
  // The screen area of each sprite drawn in the frame, by picture.
  void AddPictureAreas(double drawableScale);
  void LeftOut() { ++leftOut_; }
  // A frame run under the pacer: whether it drew, and the wall clock after
  // its wait.
  void AddPaced(bool drew, double wallMs);
  void Hash(uint64_t pictureHash);

  // The number of the next frame measured in the stretch, from 0.
  int NextMeasured() { return measured_++; }
  // Frames of the stretch played so far, measured or not.
  void CountPlayed() { ++played_; }
  int Played() const { return played_; }
  size_t Frames() const { return wall_.size(); }
  size_t Ticks() const { return ticks_.size(); }
  uint64_t PictureHash() const { return hash_; }
  // The sprites of its frames, fewest and most.
  int FewestSprites() const;
  int MostSprites() const;

  void PrintTicks() const;
  void PrintPaced(const std::string& size, uint32_t setting) const;
  void PrintFrames(const std::string& size) const;

 private:
  std::string name_;
  std::vector<double> ticks_, wall_, cpu_, floor_;
  std::vector<int> sprites_;
  int maxDraws_ = 0, leftOut_ = 0, countedFrames_ = 0, measured_ = 0, played_ = 0;
  struct Fill {
    std::string layer;
    double pixels = 0, ms = 0;
  };
  std::vector<Fill> fills_;
  struct PictureArea {
    double pixels = 0;
    double sprites = 0;
  };
  std::map<std::string, PictureArea> pictures_;
  uint64_t hash_ = 0xcbf29ce484222325ull;
  int pacedFrames_ = 0, pacedDrawn_ = 0;
  double pacedFrom_ = -1, pacedTo_ = 0;
};

// The game started on a tile of a room, stepped a frame at a time by a
// route; frames of a stretch are measured.
struct PlayedScene;

class PlayedGame final : public sim::JourneyHost {
 public:
  // backend Headless: ticks are timed; Real: frames in a window of the mode.
  // pacedSetting: the frame-rate setting the stretches run under, or -1 to
  // measure each frame.
  PlayedGame(platform::Backend backend, int32_t windowMode, const PlayedScene& scene, const PlayedOptions& options,
             int pacedSetting = -1);
  ~PlayedGame() override;

  bool start() override { return true; }
  bool frame(std::span<const int> keys) override;

  sim::journey::Play& Play() { return play_; }
  // The stretch the next frame belongs to, or null: asked before each frame.
  std::function<Stretch*()> stretchOf;
  // Asked after each measured frame: empty while the scene is the one
  // named, else why not (the program then fails).
  std::function<std::string()> check = [] { return std::string(); };
  int FramesRun() const { return frames_; }
  std::string DrawableSize() const;
  double DrawableScale() const;

 private:
  void Measure(Stretch& s);
  void RunPaced(Stretch& s);

  PlayedOptions options_;
  bool real_;
  RunningGame game_;
  int frames_ = 0;
  sim::journey::Play play_;
  uint32_t previous_ = 0;
  bool attackHeld_ = false;
  std::map<Stretch*, int> seen_;  // frames of each stretch so far
  int pacedSetting_;
  Stretch* pacing_ = nullptr;  // the stretch the pacer last ran
  std::FILE* hashes_ = nullptr;
};

// Fails the program with the route's reason unless ok.
void Require(bool ok, sim::journey::Play& play, const char* what);

// Active sprites of the pool.
int ActiveSprites();

using Stretches = std::vector<std::unique_ptr<Stretch>>;

// A scene as played: where the game starts (a new game on a tile of a room,
// its record given the progress a player would have by then), the stretches
// it times, and the route that plays them.
struct PlayedScene {
  PlayedScene(const char* program, const char* title, int32_t room, int32_t tileX, int32_t tileY)
      : program(program), title(title), room(room), tileX(tileX), tileY(tileY) {}

  const char* program;
  const char* title;
  int32_t room, tileX, tileY;
  std::function<void(SAVE_DATA&)> progress = [](SAVE_DATA&) {};
  std::vector<std::string> stretches;
  // Plays from the game's start, naming the stretch of each frame
  // (game.stretchOf), and fails the program when the scene is not reached.
  std::function<void(PlayedGame& game, Stretches& stretches)> route;
};

// Plays the route once headless (the ticks) and once for each window mode
// (the frames), with fresh stretches each time, and prints them.
void RunPlayedBench(const PlayedScene& scene, const PlayedOptions& options);

}  // namespace bench

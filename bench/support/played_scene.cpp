/*
 * Plays a scripted route through the game's own scene functions and sorts the cost of the frames
 * into named stretches. RunPlayedBench builds one PlayedGame per run and hands it to the scene's
 * route. Each call of frame() sets the button globals, asks stretchOf where the route stands, and
 * then measures, paces or merely runs that frame. Stretch only gathers samples and prints them,
 * and the report comes once all runs are over. Buttons, scene id and save data are globals, so the
 * runs follow one another and no two games live at once.
 */
#include "bench/played_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "bench/scene_bench.h"
#include "core/input/buttons.h"
#include "core/story/story_text.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "game/app/frame_skip.h"
#include "game/app/scenes.h"
#include "platform/crt_random.h"
#include "platform/window.h"

namespace bench {

namespace {

// The same seed goes to each run, headless, drawn or paced, so that the runs of one route can be
// compared.
constexpr uint32_t kSeed = 1;
// One frame of four of a stretch counts its fills instead of being timed.
constexpr int kCountEvery = 4;

// The value at fraction q of the sorted samples (nearest rank).
double Quantile(std::vector<double> v, double q) {
  // With no samples there is no rank to take, and the reports print 0.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The rank counts from 1. Five samples at q 0.5 give ceil(2.5) = 3, the third smallest, at index
  // 2; q 1.0 gives the largest. The clamp below keeps a q of 0 on the first sample.
  const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void PrintSpread(const char* what, const std::vector<double>& v) {
  std::printf("    %-34s median %8.3f ms   p90 %8.3f ms   worst %8.3f ms\n", what, Quantile(v, 0.5), Quantile(v, 0.9),
              Quantile(v, 1.0));
}

// FNV-1a: xor the byte in, then multiply, with the 64-bit overflow wrapping. The caller passes the
// hash so far, so hashing two blocks in turn equals hashing them joined, and their order matters.
uint64_t HashBytes(uint64_t h, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// The button bits a key stands for in the key assignment.
uint32_t ButtonsOf(std::span<const int> keys) {
  // A key assigned to several buttons sets all their bits. Key 0 is skipped, or it would press
  // each button whose assignment is 0.
  uint32_t bits = 0;
  for (int key : keys)
    for (int i = 0; i < nobra::kButtonCount; ++i)
      if (key != 0 && nobra::KeyMap[i] == key) bits |= 1u << i;
  return bits;
}

// True from the first block up to, but not including, the closing state. frame() uses it to decide
// whether to press ATTACK by itself.
bool AnswersTalk() {
  const StoryText& st = STORY_TEXT;
  return st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing;
}

}  // namespace

PlayedOptions PlayedOptionsFrom(int argc, char** argv) {
  PlayedOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the current one by moving the loop's own index on, so the value is
    // not read again as an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    // Without window modes RunPlayedBench opens no real window, which leaves the headless tick run
    // alone. "frame" does the opposite, and both together leave nothing to run.
    if (a == "tick") {
      o.windowModes.clear();
    } else if (a == "frame") {
      o.ticks = false;
    } else if (a == "--window") {
      const std::string w = value();
      if (w != "640" && w != "1280") Fail("--window is 640 or 1280, not " + w);
      o.windowModes = {w == "640" ? 1 : 4};
    } else if (a == "--layer-times") {
      o.layerTimes = true;
    } else if (a == "--by-picture") {
      o.byPicture = true;
    } else if (a == "--every") {
      // atoi gives 0 for text that is no number. The lower bound of 1 keeps the remainder in
      // frame() from dividing by zero.
      o.every = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--only") {
      o.only = value();
    } else if (a == "--whole-quads") {
      o.wholeQuads = true;
    } else if (a == "--hashes") {
      o.hashFile = value();
    } else if (a == "--paced") {
      // Paced runs replace both the tick run and the ordinary timed frames, and the route is
      // played once for each setting.
      o.ticks = false;
      o.pacedSettings = {kFrameRateFull, kFrameRateAuto};
    } else {
      Fail("unknown argument \"" + a +
           "\" (tick | frame, --window 640|1280, --every N, --only NAME, --whole-quads, --layer-times, --by-picture, "
           "--hashes FILE, "
           "--paced)");
    }
  }
  return o;
}

// ---- Stretch

void Stretch::AddTick(double wallMs) { ticks_.push_back(wallMs); }

void Stretch::AddFrame(double wallMs, double cpuMs, double floorMs, int draws) {
  wall_.push_back(wallMs);
  cpu_.push_back(cpuMs);
  floor_.push_back(floorMs);
  maxDraws_ = std::max(maxDraws_, draws);
}

void Stretch::AddSprites(int sprites) { sprites_.push_back(sprites); }

void Stretch::AddFills(std::span<const platform::gfx::LayerFill> fills) {
  // Counted even when no layer reports a fill, because the printed means divide by this number.
  ++countedFrames_;
  for (const platform::gfx::LayerFill& f : fills) {
    // Layers keep the order in which they were first seen, and the table prints them in that
    // order.
    auto it = std::find_if(fills_.begin(), fills_.end(), [&](const Fill& e) { return e.layer == f.layer; });
    if (it == fills_.end()) it = fills_.insert(fills_.end(), Fill{f.layer});
    it->pixels += static_cast<double>(f.pixels);
    it->ms += f.ms;
  }
}

void Stretch::AddPaced(bool drew, double wallMs) {
  // The first call only starts the clock. Calls at 0, 16 and 33 ms therefore make two frames in 33
  // ms, and the flag of the first call is dropped.
  if (pacedFrom_ < 0) {
    pacedFrom_ = wallMs;
    return;
  }
  ++pacedFrames_;
  pacedDrawn_ += drew;
  pacedTo_ = wallMs;
}

void Stretch::PrintPaced(const std::string& size, uint32_t setting) const {
  const double seconds = (pacedTo_ - pacedFrom_) / 1000;
  // A stretch that never ran under the pacer prints nothing, and the division by its duration is
  // avoided.
  if (pacedFrames_ == 0 || seconds <= 0) return;
  std::printf("  %s at %s under the pacer, frame rate %s: %d frames in %.1f s: %.1f game frames a second, %.1f drawn\n",
              name_.c_str(), size.c_str(), setting == kFrameRateAuto ? "AUTO" : "FULL", pacedFrames_, seconds,
              pacedFrames_ / seconds, pacedDrawn_ / seconds);
}

namespace {

// The area of the quad's part on the logical screen, in its pixels.
double ScreenArea(std::array<std::array<double, 2>, 4> quad) {
  std::vector<std::array<double, 2>> poly = {quad[0], quad[1], quad[3], quad[2]};  // strip order to a ring
  const double edges[4][3] = {{1, 0, 0}, {-1, 0, 640}, {0, 1, 0}, {0, -1, 480}};   // a x + b y + c >= 0
  for (const auto& e : edges) {
    std::vector<std::array<double, 2>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& p = poly[i];
      const auto& q = poly[(i + 1) % poly.size()];
      const double dp = e[0] * p[0] + e[1] * p[1] + e[2], dq = e[0] * q[0] + e[1] * q[1] + e[2];
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        // The distances have different signs here, so dp - dq is never 0. For dp -100 and dq 100,
        // t is 0.5, the point halfway along the edge.
        const double t = dp / (dp - dq);
        out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
      }
    }
    poly = std::move(out);
    if (poly.empty()) return 0;
  }
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& p = poly[i];
    const auto& q = poly[(i + 1) % poly.size()];
    twice += p[0] * q[1] - q[0] * p[1];
  }
  return std::fabs(twice) / 2;
}

}  // namespace

// Adds up what the active sprites cover at this moment. Call it after the scene has run, on
// counted frames only, since PrintFrames divides these sums by the counted frames.
void Stretch::AddPictureAreas(double drawableScale) {
  const nobra::Matrix& view = nobra::Graphics.viewMatrix;
  nobra::ForEachActiveSprite(1, 7000, [&](int32_t i) {
    const nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(i)];
    // Sprites without a draw group, a definition or vertices add no area.
    if (s.drawGroup == 0 || s.def == nullptr || s.def->vertexCount == 0) return;
    std::array<std::array<double, 2>, 4> quad;
    for (size_t k = 0; k < 4; ++k) {
      const nobra::SpriteVertex& v = nobra::SpriteVertices[static_cast<size_t>(4 * i) + k];
      // The point is a row vector times the view matrix, with the translation in row 3. The result
      // is in logical 640 x 480 pixels.
      quad[k] = {v.x * view.m[0][0] + v.y * view.m[1][0] + v.z * view.m[2][0] + view.m[3][0],
                 v.x * view.m[0][1] + v.y * view.m[1][1] + v.z * view.m[2][1] + view.m[3][1]};
    }
    // Lengths grow with the scale and areas with its square: at scale 2 a logical area of 100
    // counts as 400 drawable pixels.
    const double area = ScreenArea(quad) * drawableScale * drawableScale;
    char key[96];
    // Sprites share an entry when their band of pool slots, definition and blend modes agree.
    // Those with alpha 0 get an entry of their own, so area spent on invisible pictures shows up
    // separately.
    std::snprintf(key, sizeof key, "%s def %d, blend %u/%u%s",
                  i < 6      ? "background"
                  : i < 6600 ? "world"
                             : "front",
                  s.defIndex, s.srcBlend, s.dstBlend, s.color.a <= 0 ? ", alpha 0" : "");
    PictureArea& a = pictures_[key];
    a.pixels += area;
    a.sprites += 1;
  });
}

void Stretch::Hash(uint64_t pictureHash) {
  // Chains each picture's hash onto the stretch's, so the same pictures in another order give
  // another result.
  hash_ = HashBytes(hash_, reinterpret_cast<const uint8_t*>(&pictureHash), sizeof pictureHash);
}

int Stretch::FewestSprites() const {
  return sprites_.empty() ? 0 : *std::min_element(sprites_.begin(), sprites_.end());
}
int Stretch::MostSprites() const { return sprites_.empty() ? 0 : *std::max_element(sprites_.begin(), sprites_.end()); }

void Stretch::PrintTicks() const {
  std::printf("  %s: %zu ticks\n", name_.c_str(), ticks_.size());
  PrintSpread("tick, headless with its drawing", ticks_);
}

void Stretch::PrintFrames(const std::string& size) const {
  std::vector<double> sprites(sprites_.begin(), sprites_.end());
  std::printf("  %s: %zu frames timed, %d counted", name_.c_str(), wall_.size(), countedFrames_);
  if (leftOut_ > 0) std::printf(", %d left out (the world stood still: a talk)", leftOut_);
  std::printf("; %d-%d sprites (median %.0f); at most %d GL draws\n", FewestSprites(), MostSprites(),
              Quantile(sprites, 0.5), maxDraws_);
  PrintSpread(("frame at " + size + ", waited for").c_str(), wall_);
  PrintSpread("  main thread's CPU of it", cpu_);
  PrintSpread("bare GL frame (the floor)", floor_);
  // The tables below divide by the counted frames, so a stretch without any stops here.
  if (countedFrames_ == 0) return;
  const double n = countedFrames_;
  double total = 0, totalMs = 0;
  for (const Fill& f : fills_) {
    total += f.pixels;
    totalMs += f.ms;
  }
  std::printf("    pixels filled a frame, by layer (mean of the counted frames):\n");
  for (const Fill& f : fills_) {
    std::printf("      %-24s %10.0f", f.layer.c_str(), f.pixels / n);
    // The time column appears only when some layer reported time; otherwise the table shows pixels
    // alone.
    if (totalMs > 0) std::printf("   %8.3f ms", f.ms / n);
    std::printf("\n");
  }
  std::printf("      %-24s %10.0f", "all", total / n);
  if (totalMs > 0) std::printf("   %8.3f ms", totalMs / n);
  std::printf("\n");
  if (pictures_.empty()) return;
  std::vector<std::pair<std::string, PictureArea>> byArea(pictures_.begin(), pictures_.end());
  std::sort(byArea.begin(), byArea.end(),
            [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
  std::printf("    the sprites' screen area a frame, by picture (the largest):\n");
  for (size_t i = 0; i < byArea.size() && i < 16; ++i)
    std::printf("      %-44s %10.0f pixels, %7.1f sprites\n", byArea[i].first.c_str(), byArea[i].second.pixels / n,
                byArea[i].second.sprites / n);
}

// ---- PlayedGame

PlayedGame::PlayedGame(platform::Backend backend, int32_t windowMode, const PlayedScene& scene,
                       const PlayedOptions& options, int pacedSetting)
    : options_(options),
      real_(backend == platform::Backend::Real),
      game_(backend, windowMode, scene.room, scene.tileX, scene.tileY, kSeed, scene.progress),
      play_(*this, frames_),
      pacedSetting_(pacedSetting) {
  if (real_) platform::gfx::setCutToLiveTexels(!options_.wholeQuads);
  if (real_ && !options_.hashFile.empty()) {
    // Opened for appending, because each real run of the bench builds its own PlayedGame and adds
    // its lines to the same file.
    hashes_ = std::fopen(options_.hashFile.c_str(), "a");
    if (hashes_ == nullptr) Fail("cannot write " + options_.hashFile);
  }
}

PlayedGame::~PlayedGame() {
  if (hashes_ != nullptr) std::fclose(hashes_);
}

double PlayedGame::DrawableScale() const {
  int width = 0, height = 0;
  platform::window::drawableSize(width, height);
  // The smaller ratio, as for a picture fitted whole into the window: 1280 x 1000 gives min(2,
  // 2.08) = 2.
  return std::min(width / 640.0, height / 480.0);
}

std::string PlayedGame::DrawableSize() const {
  int width = 0, height = 0;
  platform::window::drawableSize(width, height);
  return std::to_string(width) + "x" + std::to_string(height);
}

bool PlayedGame::frame(std::span<const int> keys) {
  // Refilled before every frame, so damage cannot add up over the route.
  gamePlayer.life = gamePlayer.lifeMax;
  uint32_t held = ButtonsOf(keys);
  // An interactive talk is read on with a fresh ATTACK for every block.
  const bool answer = AnswersTalk() && !attackHeld_;
  // Remembering the answer makes ATTACK alternate, down one frame and up the next. Held
  // throughout, it would show up in buttonsPressed only once.
  attackHeld_ = answer;
  if (answer) held |= kButtonAttack;
  buttonsHeld = held;
  // Edges against the last frame's buttons: previous 01 and held 11 give pressed 10 and released
  // 00. previous_ may be replaced only after both are worked out.
  buttonsPressed = held & ~previous_;
  buttonsReleased = previous_ & ~held;
  previous_ = held;
  nobra::ClearSoundStartFlags();

  Stretch* s = stretchOf ? stretchOf() : nullptr;
  // Counts each frame that belongs to a stretch, also those that are not measured.
  if (s != nullptr) s->CountPlayed();
  // A stretch left out by --only runs undrawn; its sprites still count for
  // the route's checks of the scene.
  Stretch* leftOut = nullptr;
  if (s != nullptr && !options_.only.empty() && s->Name().find(options_.only) == std::string::npos)
    std::swap(s, leftOut);
  if (s != nullptr && pacedSetting_ >= 0) {
    RunPaced(*s);
  } else if (s != nullptr && (seen_[s]++ % options_.every) == 0) {
    // With every at 3, a stretch's frames 0, 3 and 6 are measured and the others run undrawn.
    // Clearing pacing_ makes a later paced frame start the pacer again.
    pacing_ = nullptr;
    Measure(*s);
  } else {
    pacing_ = nullptr;
    drawThisFrame = 0;
    sceneId = SCENE_TABLE[sceneId]();
    if (leftOut != nullptr) leftOut->AddSprites(ActiveSprites());
  }
  ++frames_;
  return sceneId != kSceneQuit;
}

void PlayedGame::Measure(Stretch& s) {
  if (sceneId != kSceneGameFrame) Fail("a measured frame is not a game frame (scene " + std::to_string(sceneId) + ")");
  // playFrames tells whether the world moved. Exactly one more after the scene means a played
  // frame; otherwise, as in a talk, it would distort the figures and gives no sample.
  const uint64_t playedBefore = SaveData.playFrames;
  drawThisFrame = 1;
  const int n = s.NextMeasured();
  if (!real_) {
    const Sample t = Time([] { sceneId = SCENE_TABLE[sceneId](); });
    if (SaveData.playFrames == playedBefore + 1) {
      s.AddTick(t.wallMs);
      s.AddSprites(ActiveSprites());
    } else {
      s.LeftOut();
    }
  } else if (n % kCountEvery == kCountEvery - 1 && options_.hashFile.empty()) {
    // Reached when n leaves 3 on division by 4, such as 3 and 7. Counting costs time of its own,
    // so these frames give no timing. With a hash file every drawn frame takes the timed branch
    // instead, as only that one writes hashes.
    platform::gfx::setFillCounting(true, options_.layerTimes);
    sceneId = SCENE_TABLE[sceneId]();
    platform::gfx::finish();
    if (SaveData.playFrames == playedBefore + 1) {
      s.AddFills(platform::gfx::lastFrameFills());
      if (options_.byPicture) s.AddPictureAreas(DrawableScale());
    }
    platform::gfx::setFillCounting(false);
  } else {
    // The floor is taken right before the frame it is compared with, so both meet about the same
    // load. BareFrame draws outside the graphics layer, which has to be told before the game draws
    // again.
    const Sample floor = Time(detail::BareFrame);
    platform::gfx::resumeAfterForeignDrawing();
    const Sample t = Time([] {
      sceneId = SCENE_TABLE[sceneId]();
      // Inside the timed call, so that the sample includes the wait for the drawing and not just
      // its submission.
      platform::gfx::finish();
    });
    if (SaveData.playFrames != playedBefore + 1) {
      s.LeftOut();
    } else {
      s.AddFrame(t.wallMs, t.cpuMs, floor.wallMs, platform::gfx::lastFrameDraws());
      s.AddSprites(ActiveSprites());
      if (hashes_ != nullptr) {
        // Read back after the timing has ended, so hashing does not lengthen the sample.
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        if (!platform::gfx::readPixels(platform::gfx::kBackBuffer, rgba, width, height))
          Fail("the picture could not be read");
        // Each picture starts from the FNV offset basis, so its line in the file can be compared
        // by itself. The stretch's chained hash depends on all its pictures.
        const uint64_t h = HashBytes(0xcbf29ce484222325ull, rgba.data(), rgba.size());
        s.Hash(h);
        std::fprintf(hashes_, "%s %s %zu %016llx\n", DrawableSize().c_str(), s.Name().c_str(), s.Frames(),
                     static_cast<unsigned long long>(h));
      }
    }
  }
  // A route that wanders into another scene ends the bench here, before its figures can be
  // reported.
  if (sceneId != kSceneGameFrame) Fail("a measured frame left the game frame (scene " + std::to_string(sceneId) + ")");
  if (const std::string why = check(); !why.empty()) Fail(s.Name() + ": " + why);
}

// As the main loop runs a frame: the scene, the wait for its time slot, the
// frame-skip rule. A stretch's first frame starts the pacer afresh.
void PlayedGame::RunPaced(Stretch& s) {
  // Identity of the stretch, not its name, decides. The AddPaced call in this block marks the
  // starting time before the first scene runs.
  if (pacing_ != &s) {
    pacing_ = &s;
    nobra::ResetFramePacer();
    drawThisFrame = 1;
    s.AddPaced(false, WallMs());
  }
  // Compared again after the scene and the wait: a changed count means that this frame was really
  // presented.
  const uint64_t presented = platform::gfx::framesPresented();
  sceneId = SCENE_TABLE[sceneId]();
  const bool onTime = nobra::WaitFrame();
  // Decides about the next frame, from the setting, the skip counter and whether this one met its
  // slot.
  drawThisFrame = NextFrameDraws(static_cast<uint32_t>(pacedSetting_), frameSkipCounter, onTime) ? 1 : 0;
  s.AddPaced(platform::gfx::framesPresented() != presented, WallMs());
  s.AddSprites(ActiveSprites());
  if (const std::string why = check(); !why.empty()) Fail(s.Name() + ": " + why);
}

void Require(bool ok, sim::journey::Play& play, const char* what) {
  if (!ok) Fail(std::string(what) + ": " + play.why());
}

int ActiveSprites() {
  int n = 0;
  nobra::ForEachActiveSprite(1, nobra::kSpriteCount, [&](int32_t) { ++n; });
  return n;
}

void RunPlayedBench(const PlayedScene& scene, const PlayedOptions& options) {
  // Stretches gather samples, so each run needs a new set. The unique_ptrs keep every Stretch at
  // its address while the vectors grow and move, which matters because frame() tells stretches
  // apart by pointer.
  auto fresh = [&] {
    Stretches stretches;
    for (const std::string& n : scene.stretches) stretches.push_back(std::make_unique<Stretch>(n));
    return stretches;
  };
  Stretches ticks;
  if (options.ticks) {
    ticks = fresh();
    // The enclosing block ends the headless game before the first real one is built.
    PlayedGame game(platform::Backend::Headless, 1, scene, options);
    scene.route(game, ticks);
  }
  struct Drawn {
    std::string size;
    Stretches stretches;
  };
  std::vector<Drawn> drawn;
  struct Paced {
    std::string size;
    uint32_t setting;
    Stretches stretches;
  };
  std::vector<Paced> paced;
  for (int32_t mode : options.windowModes) {
    if (!options.pacedSettings.empty()) {
      for (uint32_t setting : options.pacedSettings) {
        Paced p{"", setting, fresh()};
        PlayedGame game(platform::Backend::Real, mode, scene, options, static_cast<int>(setting));
        p.size = game.DrawableSize();
        scene.route(game, p.stretches);
        paced.push_back(std::move(p));
      }
      continue;
    }
    Drawn d{"", fresh()};
    PlayedGame game(platform::Backend::Real, mode, scene, options);
    d.size = game.DrawableSize();
    scene.route(game, d.stretches);
    drawn.push_back(std::move(d));
  }
  std::printf("%s: %s, as played\n", scene.program, scene.title);
  std::printf("  load average %.1f; medians, 90th percentiles and the worst of every frame\n", LoadAverage());
  for (const auto& s : ticks) s->PrintTicks();
  for (const Paced& p : paced)
    for (const auto& s : p.stretches) s->PrintPaced(p.size, p.setting);
  for (const Drawn& d : drawn)
    for (const auto& s : d.stretches) {
      // Left-out stretches ran undrawn and hold no timings, so their empty tables are not printed.
      if (!options.only.empty() && s->Name().find(options.only) == std::string::npos) continue;
      s->PrintFrames(d.size);
      if (!options.hashFile.empty())
        std::printf("    pictures' hash %016llx\n", static_cast<unsigned long long>(s->PictureHash()));
    }
}

}  // namespace bench

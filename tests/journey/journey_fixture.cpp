/*
 * Plays a journey script on the game program and reports how it went, and gives tests their script
 * files and a check of the saves on disk. PlayJourney parses the text, then a runner drives the
 * program through ProgramHost, which turns each frame's keys into one stepped frame. The runner's
 * results are copied into the outcome once it stops.
 */
#include "tests/journey/journey_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/savedata/save_file.h"
#include "core/savedata/save_manager.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/input.h"
#include "tests/support/test_paths.h"
#include "tools/sim/journey.h"

namespace test {

namespace {

// Frames of the program, each with the step's keys held.
class ProgramHost : public sim::JourneyHost {
 public:
  ProgramHost(GameProgram& program, const std::function<void()>& afterFrame, std::optional<uint32_t> seed)
      : program_(program), afterFrame_(afterFrame), seed_(seed) {}

  bool start() override {
    program_.setAutoCloseTalks(true);
    if (!program_.start()) return false;
    // Seeded after start-up, so the journey's random stream begins from the seed whatever start-up
    // drew.
    if (seed_) platform::crtSrand(*seed_);
    return true;
  }

  // The keys held for this one frame alone: a script indexed from the
  // program's first frame would grow (and be built anew) with every frame,
  // which costs a long journey more than the game itself.
  bool frame(std::span<const int> keys) override {
    platform::input::releaseAll();
    for (int key : keys) platform::input::setKey(key, true);
    const bool on = program_.stepFrame();
    // Called on the frame that ends the program too, before the runner learns of it.
    if (afterFrame_) afterFrame_();
    return on;
  }

 private:
  GameProgram& program_;
  // A reference, so the caller's function must outlive the host, which lives only within
  // PlayJourney.
  const std::function<void()>& afterFrame_;
  std::optional<uint32_t> seed_;
};

}  // namespace

JourneyOutcome PlayJourney(GameProgram& program, std::string_view script, const std::function<void()>& afterFrame,
                           std::optional<uint32_t> seed) {
  JourneyOutcome outcome;
  sim::Journey journey;
  // A script that does not parse returns here, before the program is started.
  if (!sim::ParseJourney(script, journey, outcome.error)) return outcome;
  ProgramHost host(program, afterFrame, seed);
  sim::JourneyRunner runner(host);
  outcome.done = runner.run(journey);
  outcome.error = runner.error();
  outcome.frames = runner.frames();
  outcome.fights = runner.fights();
  outcome.end = runner.end();
  return outcome;
}

std::string JourneyScript(std::string_view fileName) {
  const std::filesystem::path path =
      std::filesystem::path(MORVETALNA_SOURCE_DIR) / "tests" / "journey" / std::string(fileName);
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ReadBackSaves(SAVE_MANAGER& manager, std::initializer_list<int> slots) {
  // A missing file returns before the manager is cleared, leaving its contents as they were.
  for (int slot : slots)
    if (!platform::files::exists("save" + std::to_string(slot) + ".sav")) return false;
  ClearSaveManager(manager);
  const uint32_t status = ReadAllSaves(manager);
  if (SaveStatusOfManager(status) != kReadOk) return false;
  // Only the listed slots are checked one by one.
  for (int slot : slots)
    if (SaveStatusOfSlot(status, slot) != kReadOk) return false;
  return true;
}

}  // namespace test

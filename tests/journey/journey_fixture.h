#pragma once
// Journeys played through the whole program in the test's own folder: the
// runner's steps (tools/sim/journey.h) on a GameProgram, whose files the
// test reads afterwards.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "tests/support/game_program.h"
#include "tools/sim/journey.h"

namespace test {

struct JourneyOutcome {
  bool done = false;
  std::string error;  // the step that could not be taken, and why
  int frames = 0;
  std::vector<sim::FightReport> fights;  // each fight step's report
  sim::JourneyEnd end;                   // its last save or room change
};

// The script's text, parsed and played on `program` (not yet started);
// `afterFrame`, when given, runs after each frame (a test's hand on the world).
// With a seed the game's random stream is seeded with it after start-up, as
// the runner's --seed does.
JourneyOutcome PlayJourney(GameProgram& program, std::string_view script,
                           const std::function<void()>& afterFrame = nullptr,
                           std::optional<uint32_t> seed = std::nullopt);
// A journey of tests/journey/ by its file name.
std::string JourneyScript(std::string_view fileName);

// The archives and the management file of the test's folder, read back as
// the game reads them at its start; false when the management file or an
// archive of `slots` is missing or damaged.
bool ReadBackSaves(SAVE_MANAGER& manager, std::initializer_list<int> slots);

}  // namespace test

#pragma once
// A room's map as it stood before a rule of the data check was written
// against it (tests/tools/fixtures/unmended/NNN.txt, or a folder of its own
// for a later rule): the rule must refuse it.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/map/map_file.h"
#include "tests/support/test_paths.h"
#include "tools/makedata/room_map_file.h"
#include "tools/makedata/room_text.h"

namespace roomtest {

inline std::optional<MapFileRecord> OldMap(int room, const char* folder = "unmended") {
  std::ifstream in(std::filesystem::path(MORVETALNA_SOURCE_DIR) / "tests/tools/fixtures" / folder /
                   (std::to_string(room) + ".txt"));
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<makedata::RoomMap> map = makedata::ParseRoomText(text.str());
  if (!map) return std::nullopt;
  return makedata::ToMapFileRecord(*map);
}

}  // namespace roomtest

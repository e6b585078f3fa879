/*
 * Takes a room file through unscrambling and parsing into a record, hands that to the caller's
 * edit, and writes the result back under the same name. Both failure returns come before the edit,
 * so the folder is then unchanged.
 */
#include "tests/support/room_map_edit.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/map/map_data.h"

namespace test {

bool EditRoomMap(GameProgram& program, int32_t roomId, const std::function<void(MapFileRecord&)>& edit) {
  const std::string path = "data/map/" + std::to_string(roomId) + ".maq";
  const std::vector<uint8_t> file = program.platform().readFile(path);
  std::vector<uint8_t> body(kMapBodyLimit);
  int32_t length = 0;
  if (UnscrambleMapFile(file, body, length) != MapFileStatus::kOk) return false;
  MapBodyView view;
  if (ParseMapBody(std::span(body).first(static_cast<size_t>(length)), view) != MapFileStatus::kOk) return false;
  MapFileRecord record = ToMapRecord(view);
  edit(record);
  std::array<uint8_t, kMapKeySize> key{};
  // The file begins with its key, which is reused for the rewritten map.
  std::copy_n(file.begin(), kMapKeySize, key.begin());
  program.removeDataFile("map/" + std::to_string(roomId) + ".maq");
  program.platform().writeFile(path, WriteMapFile(record, key));
  return true;
}

}  // namespace test

#pragma once
// `dump` and `check` of the data tool: the formats it knows, told apart by
// the file name (case ignored).
#include <cstdint>
#include <span>
#include <string>

namespace makedata {

enum class FileKind { kUnknown, kPicture, kContainer, kStory, kLifePattern, kWave, kOgg, kRoomMap };

// ".png", ".spd", ".sty" (or any file in a "story" folder), ".lbd", ".wav",
// ".ogg", ".maq".
FileKind KindOfPath(const std::string& path);

// How far a room map of the game is checked: whether the player can stand
// wherever a door, warp or save point puts him, or also whether he can get
// from there on foot to every way out (the reach rule, which takes a while
// over a whole data set) and whether the enemies, switches, candles and
// markers the room places stand where they can act (object_cells.h).
enum class MapCheck { kStanding, kReach };

// Whether the bytes are a well-formed file of the kind the name tells; the
// reason when not, a one-line summary when it is. A room map named for a room
// of the game ("507.maq") is also held to the rooms' set-ups as `depth` says
// (tools/roomcheck).
bool CheckFile(const std::string& path, std::span<const uint8_t> bytes, std::string& message,
               MapCheck depth = MapCheck::kReach);

// A readable form: the summary plus the text of a script, the cells of a
// pattern or of a room map (as its text source); a container's picture is written to `pictureOut` when given.
bool DumpFile(const std::string& path, std::span<const uint8_t> bytes, std::string& text,
              const std::string& pictureOut = "");

}  // namespace makedata

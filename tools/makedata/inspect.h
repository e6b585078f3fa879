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

// Whether the bytes are a well-formed file of the kind the name tells; the
// reason when not, a one-line summary when it is. A room map named for a room
// of the game ("507.maq") must also let the player stand wherever a door,
// warp or save point of the game puts him in it (tools/roomcheck).
bool CheckFile(const std::string& path, std::span<const uint8_t> bytes, std::string& message);

// A readable form: the summary plus the text of a script, the cells of a
// pattern or of a room map (as its text source); a container's picture is written to `pictureOut` when given.
bool DumpFile(const std::string& path, std::span<const uint8_t> bytes, std::string& text,
              const std::string& pictureOut = "");

}  // namespace makedata

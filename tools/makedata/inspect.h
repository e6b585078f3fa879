#pragma once
// `dump` and `check` of the data tool: the formats it knows, told apart by
// the file name (case ignored).
#include <cstdint>
#include <span>
#include <string>

namespace makedata {

enum class FileKind { kUnknown, kPicture, kContainer, kStory, kLifePattern, kWave, kOgg };

// ".png", ".spd", ".sty" (or any file in a "story" folder), ".lbd", ".wav",
// ".ogg".
FileKind KindOfPath(const std::string& path);

// Whether the bytes are a well-formed file of the kind the name tells; the
// reason when not, a one-line summary when it is.
bool CheckFile(const std::string& path, std::span<const uint8_t> bytes, std::string& message);

// A readable form: the summary plus the text of a script, the cells of a
// pattern; a container's picture is written to `pictureOut` when given.
bool DumpFile(const std::string& path, std::span<const uint8_t> bytes, std::string& text,
              const std::string& pictureOut = "");

}  // namespace makedata

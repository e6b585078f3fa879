#pragma once
// Story scripts: UTF-16LE text in blocks. Unit 0 is never read; each block is
// a marker unit ('1': the speaker's line 1, anything else: the player's line
// 0), one skipped unit, the text with single line feeds as breaks, and an
// empty line (two line feeds). A NUL where a marker is due ends the script.
// Files named with ".sty" are masked: every unit but unit 4 is XORed with
// unit 4.
//
// Scripts come from files, so every copy here is bounded: the buffer always
// ends in a NUL that no file byte can overwrite, a block longer than a
// message line is cut, and reading never steps past a NUL.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// 16384 units (32768 bytes) of script, plus the terminator that is always
// there.
constexpr size_t kStoryScriptUnits = 16384;
constexpr size_t kStoryLineUnits = 1024;

using StoryScriptBuffer = std::array<char16_t, kStoryScriptUnits + 1>;

// Masks or unmasks in place (the operation is its own inverse).
void MaskStoryScript(std::span<char16_t> units);

// Fills `script` from a file's bytes: all zeros first, then at most the
// buffer's 16384 units (an odd last byte is dropped), unmasked when
// `masked`.
void FillStoryScript(StoryScriptBuffer& script, std::span<const uint8_t> file, bool masked);

// Reads the block at `readPos` into `line` (NUL-terminated, cut to fit) and
// moves `readPos` past it. Returns the target line (0 or 1), or -1 at the
// end of the script.
int ReadStoryBlock(const StoryScriptBuffer& script, int32_t& readPos, std::span<char16_t, kStoryLineUnits> line);

// The bytes of a script file for the given text (the data tool's writer):
// a byte-order mark as unit 0, the text, a NUL; masked when asked.
std::vector<uint8_t> MakeStoryScriptFile(std::u16string_view text, bool masked);

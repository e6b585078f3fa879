#pragma once
// Whether the texts an ending of the picture roll (1-5) writes over its
// picture can be read there: every place a text stands, at every scale the
// picture passes through while that text shows, held to the picture's worst
// texel for the text's colour (its darkest for dark text; for light text its
// lightest, brightened as far as the ending's flash goes).
#include <optional>
#include <string>
#include <vector>

#include "tools/makedata/canvas.h"

namespace makedata {

// Text should stand out from what is behind it by at least this much.
inline constexpr double kReadableContrast = 4.5;

// The contrast of two relative luminances (0..1): lighter + 0.05 over
// darker + 0.05, from 1 to 21.
double ContrastRatio(double luminanceA, double luminanceB);

// The relative luminance of an sRGB colour (0-255 each).
double RelativeLuminance(Rgba c);

// One line per text place of ending `ending` that falls short, naming the
// place, its contrast and the scale it was found at; nothing when all read.
std::vector<std::string> EndingTextFaults(int ending, const Canvas& picture);

// The ending (1-5) a picture of the data set belongs to ("ed3.spd"), or
// nothing.
std::optional<int> RolledEndingOfPicture(const std::string& lowerName);

}  // namespace makedata

#include "tools/makedata/ending_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/ending/ending_looks.h"

namespace makedata {

namespace {

using namespace ending;

// Where the texts stand on the screen, widened to what any text there may
// take: the roll's lines and the side text run as far as the screen's right
// margin, the lines ten deep.
struct TextPlace {
  const char* what;
  float x0, y0, x1, y1;
  bool whileZooming;  // also shown while the picture zooms (else only once it has settled)
};
constexpr float kRightMargin = 600;
constexpr TextPlace kPlaces[] = {
    {"the title", kTitleX, kTitleY, kTitleX + 160, kTitleY + 32, true},
    {"the side text", kSideX, kSideY, kRightMargin, kSideY + 66, true},
    {"the roll's lines", kLinesX, kLinesY, kRightMargin, kLinesY + 10 * 24, true},
    {"the maker's line", kSideX, kSideY, kSideX + 190, kSideY + 48, false},
    {"the ending's number", kNumberX, kNumberY, kNumberX + 160, kNumberY + 26, false},
};
constexpr int kZoomSamples = 16;

double Linear(uint8_t v, double gain) {
  const double c = std::min(1.0, v / 255.0 * gain);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgba c, double gain) {
  return 0.2126 * Linear(c.r, gain) + 0.7152 * Linear(c.g, gain) + 0.0722 * Linear(c.b, gain);
}

struct Worst {
  double luminance;
  int x = -1, y = -1;
};

}  // namespace

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double RelativeLuminance(Rgba c) { return Luminance(c, 1.0); }

std::vector<std::string> EndingTextFaults(int ending, const Canvas& picture) {
  std::vector<std::string> faults;
  if (ending < 1 || ending > static_cast<int>(kEndingLooks.size())) return faults;
  const EndingLook& look = kEndingLooks[static_cast<size_t>(ending - 1)];
  const Rgba text{static_cast<uint8_t>(look.textColor >> 16), static_cast<uint8_t>(look.textColor >> 8),
                  static_cast<uint8_t>(look.textColor), 255};
  const double textLuminance = RelativeLuminance(text);
  // Light text meets the picture at its lightest, a flash at its peak; dark
  // text at its darkest, which a flash only lightens.
  const bool lightText = textLuminance > 0.5;
  const double gain = lightText ? 1 + (look.flashColor & 0xFF) / 255.0 : 1.0;
  const auto w = static_cast<size_t>(picture.width);
  std::vector<double> luminance(w * static_cast<size_t>(picture.height));
  for (size_t i = 0; i < luminance.size(); ++i) {
    const uint8_t* p = &picture.pixels[i * 4];
    luminance[i] = Luminance({p[0], p[1], p[2], p[3]}, gain);
  }
  for (const TextPlace& place : kPlaces) {
    Worst worst{lightText ? -1.0 : 2.0};
    float worstScale = kFinalScale;
    for (int k = 0; k <= (place.whileZooming ? kZoomSamples : 0); ++k) {
      const float s = kFinalScale + (kStartScale - kFinalScale) * static_cast<float>(k) / kZoomSamples;
      // The picture's point under a screen point at scale s: its pivot
      // stays at kFinalScale times itself on the screen.
      auto pictureX = [&](float x) { return look.pivotX + (x - kFinalScale * look.pivotX) / s; };
      auto pictureY = [&](float y) { return look.pivotY + (y - kFinalScale * look.pivotY) / s; };
      const int x0 = std::max(0, static_cast<int>(std::floor(pictureX(place.x0))));
      const int x1 = std::min(picture.width, static_cast<int>(std::ceil(pictureX(place.x1))));
      const int y0 = std::max(0, static_cast<int>(std::floor(pictureY(place.y0))));
      const int y1 = std::min(picture.height, static_cast<int>(std::ceil(pictureY(place.y1))));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const double l = luminance[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
          if (lightText ? l > worst.luminance : l < worst.luminance) {
            worst = {l, x, y};
            worstScale = s;
          }
        }
    }
    if (worst.x < 0) continue;
    const double contrast = ContrastRatio(textLuminance, worst.luminance);
    if (contrast >= kReadableContrast) continue;
    char line[256];
    std::snprintf(line, sizeof line,
                  "ending %d: %s (%.0f, %.0f to %.0f, %.0f) reads %.2f : 1 (%s text) over the %s texel at (%d, %d) of "
                  "the picture, at scale %.3f (at least %.1f : 1)",
                  ending, place.what, place.x0, place.y0, place.x1, place.y1, contrast, lightText ? "light" : "dark",
                  lightText ? "lightest" : "darkest", worst.x, worst.y, worstScale, kReadableContrast);
    faults.emplace_back(line);
  }
  return faults;
}

std::optional<int> RolledEndingOfPicture(const std::string& lowerName) {
  for (int n = 1; n <= static_cast<int>(kEndingLooks.size()); ++n)
    if (lowerName == "ed" + std::to_string(n) + ".spd") return n;
  return std::nullopt;
}

}  // namespace makedata

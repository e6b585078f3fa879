#include "platform/font_resolve.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

namespace platform::font {

namespace {

// Faces the game asks for by name that a free system lacks, each with a free
// face drawn to the same widths (installed by tools/setup-deps.sh). Without
// it the name falls to the generic sans face, which is wider, and lines laid
// out for the named face run past their boxes.
struct MetricSubstitute {
  std::string_view requested;
  const char* family;
};
constexpr MetricSubstitute kMetricSubstitutes[] = {
    {"Arial Unicode MS", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
};

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

int charsetCovers(FcPattern* font, std::u32string_view probe) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return 0;
  int covered = 0;
  for (char32_t c : probe) covered += FcCharSetHasChar(charset, static_cast<FcChar32>(c)) ? 1 : 0;
  return covered;
}

}  // namespace

FontResolver::FontResolver() { config_ = FcInitLoadConfigAndFonts(); }

FontResolver::~FontResolver() {
  if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

std::vector<FaceCandidate> FontResolver::candidates(std::string_view familyUtf8, std::u32string_view probe,
                                                    std::string_view lang, bool whole) const {
  std::vector<FaceCandidate> found;
  if (!config_) return found;
  auto* config = static_cast<FcConfig*>(config_);

  FcPattern* pattern = FcPatternCreate();
  // A metric-compatible face comes first, the name itself next.
  for (const MetricSubstitute& s : kMetricSubstitutes)
    if (sameName(familyUtf8, s.requested))
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(s.family));
  const std::string family(familyUtf8);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!lang.empty()) {
    const std::string tag(lang);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(tag.c_str()));
  }
  // The probe's characters rank faces that have them above the bare name.
  FcCharSet* wanted = FcCharSetCreate();
  for (char32_t c : probe) FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  if (sorted) {
    for (int i = 0; i < sorted->nfont; ++i) {
      FcPattern* font = sorted->fonts[i];
      FcChar8* file = nullptr;
      int index = 0;
      FcBool scalable = FcFalse;
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
      if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      const int covered = charsetCovers(font, probe);
      if (whole ? covered < static_cast<int>(probe.size()) : covered == 0) continue;
      found.push_back({reinterpret_cast<const char*>(file), index, covered});
    }
    FcFontSetDestroy(sorted);
  }
  // Stable: among faces that have as much, the nearest to the name first.
  if (!whole)
    std::stable_sort(found.begin(), found.end(),
                     [](const FaceCandidate& a, const FaceCandidate& b) { return a.covered > b.covered; });
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace platform::font

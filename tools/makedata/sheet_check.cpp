/*
 * Checks the start-up pictures in two ways and returns each fault as one line of text, so an empty
 * list means none was found. The layout check needs only rectangles: it compares the start-up
 * cells and the run-time cuts pairwise within a picture. The colour checks need a drawn canvas:
 * ColourOf boils a cell's texels down to one hue and one chroma, which are then held against a
 * named hue or against two family colours. Nothing is kept between calls, so the checks can run in
 * any order.
 */
#include "tools/makedata/sheet_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/resources/texture_slots.h"
#include "tools/makedata/figures.h"

namespace makedata {

namespace {

constexpr double kPi = 3.141592653589793;

// The overlay cuts its LIFE and SEIN gauges from these strips every frame.
constexpr int kGaugePieces[] = {402, 403, 404, 405, 406, 407, 409, 410};

struct Box {
  int x, y, w, h;
  // Edges are half open: a box at x 40, 40 wide, and one at x 80 only touch. A box of no width
  // inside another would still count as overlapping, so empty cells have to be passed over before
  // this is asked.
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool operator==(const Box&) const = default;
};

Box BoxOf(const SpriteTableEntry& e) { return {e.x, e.y, e.w, e.h}; }

std::string Describe(const Box& b) {
  return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + " x " +
         std::to_string(b.h) + ")";
}

std::vector<SpriteTableEntry> StartupEntries() {
  std::vector<SpriteTableEntry> entries;
  for (const SpriteTableRow& row : StartupSpriteTable())
    for (int k = 0; k < row.count; ++k) entries.push_back(SpriteTableRowEntry(row, k));
  return entries;
}

// The named colour of a kind as a hue (0..1), or nothing for white.
struct NamedKind {
  int kind;
  const char* name;
  std::optional<double> hue;
};
// Neighbouring hues lie a sixth of the circle apart, which is what the tolerance of a twelfth in
// ColourKindFaults rests on. Kind 6 has no row and so is not checked.
constexpr NamedKind kNamedKinds[] = {
    {0, "red", 0.0},      {1, "yellow", 1.0 / 6},  {2, "green", 1.0 / 3},      {3, "cyan", 0.5},
    {4, "blue", 2.0 / 3}, {5, "magenta", 5.0 / 6}, {7, "white", std::nullopt},
};

// The families drawn once per colour kind: first definition of kind 0.
constexpr std::pair<int, const char*> kKindFamilies[] = {
    {302, "glow"}, {312, "shard"}, {327, "dot"}, {336, "spark"}, {362, "ring"}};

// Single definitions of a named colour kind: the tree's branches and the
// final area's creatures.
struct KindedDefinition {
  int def;
  int kind;
  const char* what;
};
// The kinds must agree with those StyleOfDefinition gives 515 to 518 (0, 4, 2, 1), or correctly
// drawn cells are reported.
constexpr KindedDefinition kKindedDefinitions[] = {
    {515, 0, "red node and creature"},
    {516, 4, "blue node and turret"},
    {517, 2, "green node and creature"},
    {518, 1, "yellow node and creature"},
};

// The hue (0..1) of channels (0..1) that are not all equal; `span` is the
// highest less the lowest.
double HueOf(double r, double g, double b, double span) {
  const double hi = std::max({r, g, b});
  // Adding 6 before fmod keeps a red that leans to blue from going negative: (1, 0, 0.5) gives
  // -0.5 + 6 = 5.5, hue 0.917 or 330 degrees. Pure blue gives 0 + 4, hue 2/3, as in kNamedKinds.
  const double h = hi == r ? std::fmod((g - b) / span + 6, 6.0) : hi == g ? (b - r) / span + 2 : (r - g) / span + 4;
  return h / 6;
}

double HueOf(Rgba c) {
  const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  const double span = std::max({r, g, b}) - std::min({r, g, b});
  // A grey has no hue and would divide by zero; it gets 0, the same value as red.
  return span > 0 ? HueOf(r, g, b, span) : 0;
}

// How far apart two hues lie round the circle (0..0.5).
double HueDistance(double a, double b) {
  const double off = std::fabs(a - b);
  // Hues 0.95 and 0.05 differ by 0.9 but lie only 0.1 apart across red. Both must already be
  // within 0..1.
  return std::min(off, 1 - off);
}

// The remainder turns a hue of 0.999, which rounds to 360, into 0.
int Degrees(double hue) { return static_cast<int>(std::lround(hue * 360)) % 360; }

// The colour a cell shows: the hue its coloured texels average to (each
// weighted by its opacity and how coloured it is), and how coloured it is.
struct CellColour {
  double hue = 0;     // 0..1
  double chroma = 0;  // 0..1, weighted mean
  bool seen = false;
};

CellColour ColourOf(const Canvas& c, const Box& b) {
  double sx = 0, sy = 0, weight = 0, chroma = 0, opacity = 0;
  // Clamped to the canvas, so a cell that lies wholly outside it reads no texel and comes back
  // unseen.
  for (int y = std::max(0, b.y); y < std::min(c.height, b.y + b.h); ++y)
    for (int x = std::max(0, b.x); x < std::min(c.width, b.x + b.w); ++x) {
      const uint8_t* p =
          &c.pixels[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 4];
      const double a = p[3] / 255.0;
      // Alpha of 25 or less out of 255 counts as nothing, so a cell with only such faint texels is
      // reported as empty.
      if (a < 0.1) continue;
      const double r = p[0] / 255.0, g = p[1] / 255.0, bl = p[2] / 255.0;
      const double hi = std::max({r, g, bl}), lo = std::min({r, g, bl}), span = hi - lo;
      opacity += a;
      chroma += a * span;
      // Must come after the two sums above: near-grey texels dilute the chroma but have no say in
      // the hue.
      if (span < 0.05) continue;
      const double h = HueOf(r, g, bl, span);
      // Hues are summed as directions because they wrap: equal parts of 350 and 10 degrees give 0,
      // where a plain mean would give 180.
      sx += a * span * std::cos(2 * kPi * h);
      sy += a * span * std::sin(2 * kPi * h);
      weight += a * span;
    }
  CellColour out;
  if (opacity <= 0) return out;
  out.seen = true;
  // Divided by the whole opacity, not by the coloured weight: a cell half pure red and half white,
  // all opaque, has chroma 0.5.
  out.chroma = chroma / opacity;
  // atan2 gives -0.5..0.5 of a turn, so -0.25 becomes 0.75. With no weight the hue stays 0, but
  // the chroma is then below 0.05 and the callers' 0.15 limit keeps that hue from being used.
  if (weight > 0) out.hue = std::fmod(std::atan2(sy, sx) / (2 * kPi) + 1, 1.0);
  return out;
}

}  // namespace

std::vector<std::string> SheetLayoutFaults(std::span<const SpriteTableEntry> cells, std::span<const SheetRect> cuts,
                                           std::span<const int> livesInCuts) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < cells.size(); ++i) {
    const SpriteTableEntry& a = cells[i];
    if (a.w <= 0 || a.h <= 0 || a.slot == kSlotScreenCopy) continue;
    for (size_t j = i + 1; j < cells.size(); ++j) {
      const SpriteTableEntry& b = cells[j];
      if (b.slot != a.slot || b.w <= 0 || b.h <= 0) continue;
      // Identical rectangles pass, since several definitions may show the same cell.
      if (BoxOf(a) != BoxOf(b) && BoxOf(a).Overlaps(BoxOf(b)))
        faults.push_back("picture " + std::to_string(a.slot) + ": cells of definitions " + std::to_string(a.index) +
                         " " + Describe(BoxOf(a)) + " and " + std::to_string(b.index) + " " + Describe(BoxOf(b)) +
                         " overlap");
    }
    // Placed after the pair loop so that the listed entries are still compared with the other
    // cells; only the test against the cuts is waived.
    if (std::find(livesInCuts.begin(), livesInCuts.end(), a.index) != livesInCuts.end()) continue;
    for (const SheetRect& r : cuts) {
      const Box cut{r.x, r.y, r.w, r.h};
      // Unlike two cells, a cell that equals a cut exactly is still a fault.
      if (r.slot == a.slot && BoxOf(a).Overlaps(cut))
        faults.push_back("picture " + std::to_string(a.slot) + ": cell of definition " + std::to_string(a.index) + " " +
                         Describe(BoxOf(a)) + " lies on the " + r.what + " " + Describe(cut) + " cut at run time");
    }
  }
  // The tool draws one picture in each cut, and a boss shows all of its cuts
  // at once: two cuts that share texels show pieces of each other.
  for (size_t i = 0; i < cuts.size(); ++i)
    for (size_t j = i + 1; j < cuts.size(); ++j) {
      const SheetRect& a = cuts[i];
      const SheetRect& b = cuts[j];
      const Box boxA{a.x, a.y, a.w, a.h}, boxB{b.x, b.y, b.w, b.h};
      if (a.slot == b.slot && boxA != boxB && boxA.Overlaps(boxB))
        faults.push_back("picture " + std::to_string(a.slot) + ": the " + a.what + " " + Describe(boxA) + " and the " +
                         b.what + " " + Describe(boxB) + " cut at run time overlap");
    }
  return faults;
}

std::vector<std::string> SheetLayoutFaults() {
  const std::vector<SpriteTableEntry> cells = StartupEntries();
  // 408 is not among the gauge pieces, so it is tested against the cuts like any other cell.
  return SheetLayoutFaults(cells, RunTimeCuts(), kGaugePieces);
}

std::vector<std::string> ColourKindFaults(const Canvas& common) {
  std::vector<std::string> faults;
  std::vector<SpriteTableEntry> byIndex(1600);
  // Where entries share an index the last one wins. The range test keeps the indexing inside the
  // 1600 places.
  for (const SpriteTableEntry& e : StartupEntries())
    if (e.index >= 0 && e.index < 1600) byIndex[static_cast<size_t>(e.index)] = e;
  auto check = [&](const SpriteTableEntry& e, const NamedKind& k, const std::string& what) {
    // The box has a meaning only on the canvas passed in, so entries of other pictures are not
    // measured.
    if (e.slot != kSlotCommon || e.w <= 0) return;
    const CellColour c = ColourOf(common, BoxOf(e));
    if (!c.seen) {
      faults.push_back(what + " is empty");
    } else if (!k.hue) {
      if (c.chroma > 0.15) faults.push_back(what + " is coloured, not " + k.name);
    } else {
      // A twelfth of the circle: half way to the next named colour.
      if (c.chroma < 0.15)
        faults.push_back(what + " is grey, not " + k.name);
      else if (HueDistance(c.hue, *k.hue) > 1.0 / 12)
        faults.push_back(what + " is not " + k.name + " (hue " + std::to_string(Degrees(c.hue)) + " degrees, " +
                         k.name + " is " + std::to_string(Degrees(*k.hue)) + ")");
    }
  };
  // The kind is the offset within a family: the blue glow is 302 + 4 = 306, and the highest index
  // reached is 362 + 7 = 369.
  for (const auto& [first, family] : kKindFamilies)
    for (const NamedKind& k : kNamedKinds)
      check(byIndex[static_cast<size_t>(first + k.kind)], k,
            std::string(family) + " of colour kind " + std::to_string(k.kind) + " (definition " +
                std::to_string(first + k.kind) + ")");
  for (const KindedDefinition& d : kKindedDefinitions)
    for (const NamedKind& k : kNamedKinds)
      if (k.kind == d.kind)
        check(byIndex[static_cast<size_t>(d.def)], k,
              std::string("the ") + d.what + " (definition " + std::to_string(d.def) + ")");
  return faults;
}

// Asks only which of two family hues is nearer, so a cell may stray far from the story colour and
// still pass. Greys below chroma 0.15 and exact ties pass too.
std::vector<std::string> PeacefulCellFaults(const Canvas& picture, std::span<const SheetCell> cells) {
  const double enemy = HueOf(FamilyColour(Family::kEnemy, -1));
  const double story = HueOf(FamilyColour(Family::kPortrait, -1));
  std::vector<std::string> faults;
  for (const SheetCell& cell : cells) {
    if (!cell.peaceful) continue;
    const std::string what = "the cell " + Describe({cell.x, cell.y, cell.w, cell.h}) + " of " + cell.users;
    const CellColour c = ColourOf(picture, {cell.x, cell.y, cell.w, cell.h});
    if (!c.seen)
      faults.push_back(what + ", a peaceful character, is empty");
    else if (c.chroma >= 0.15 && HueDistance(c.hue, enemy) < HueDistance(c.hue, story))
      faults.push_back(what + ", a peaceful character, is painted in the enemies' colour (hue " +
                       std::to_string(Degrees(c.hue)) + " degrees; enemies " + std::to_string(Degrees(enemy)) +
                       ", story characters " + std::to_string(Degrees(story)) + ")");
  }
  return faults;
}

std::vector<std::string> PeacefulCellFaults(int slot, const Canvas& picture) {
  for (const SheetSpec& spec : StartupSheets())
    if (spec.slot == slot) return PeacefulCellFaults(picture, spec.cells);
  // A slot without a sheet gives the same empty list as a picture without faults.
  return {};
}

}  // namespace makedata

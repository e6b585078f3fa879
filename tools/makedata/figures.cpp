#include "tools/makedata/figures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/makedata/portraits.h"

namespace makedata {

namespace {

constexpr double kPi = 3.141592653589793;
const Rgba kOutline{16, 16, 24, 255};
const Rgba kWhiteColour{255, 255, 255, 255};

// The eight colour kinds (glows, dots, shards) each have their own hue,
// since some enemies differ only by colour, and it is the colour the game
// names for the kind: 0 red, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta,
// 6 orange (a kind no piece names); kind 7 is white.
constexpr double kKindHues[8] = {0.0, 1.0 / 6, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 0.08, 0.0};

struct Pen {
  Canvas& cv;
  int w, h;
  Rgba colour, light, dark;
  const FigureFonts& fonts;
  double cx() const { return w / 2.0; }
  double cy() const { return h / 2.0; }
  double r() const { return std::min(w, h) / 2.0; }
};

void CentredText(Canvas& cv, const GlyphFont& font, double cx, double cy, const std::string& text, Rgba c) {
  const int tw = TextWidth(font, text);
  cv.Text(font, static_cast<int>(std::lround(cx - tw / 2.0)), static_cast<int>(std::lround(cy - font.Ascent() * 0.6)),
          text, c);
}

// A person fitted to the cell: head, body, two arms, two legs. Angles are
// radians from straight down; lean tilts the whole body forward.
struct Pose {
  double leftLeg = 0.25, rightLeg = -0.25;
  double frontArm = 0.4, backArm = -0.3;
  double crouch = 0;  // 0 standing, 1 fully crouched
  double lean = 0;
  bool sword = false;
  double swordAngle = kPi / 2;
};

void Person(Pen& p, const Pose& pose) {
  const double height = std::min(p.h * 0.92, p.w * 2.2);
  const double unit = height / 8;  // head 1.6 units, body 3, legs 3.4
  const double bodyLen = 3 * unit, legLen = 3.4 * unit * (1 - 0.45 * pose.crouch), armLen = 2.6 * unit;
  const double thick = std::max(2.0, unit * 0.9);
  const double hipX = p.cx(), hipY = p.h - (p.h - height) / 2 - legLen;
  const double neckX = hipX + std::sin(pose.lean) * bodyLen, neckY = hipY - std::cos(pose.lean) * bodyLen;
  auto limb = [&](double x, double y, double angle, double len, Rgba c) {
    p.cv.Line(x, y, x + std::sin(angle) * len, y + std::cos(angle) * len, c, thick);
  };
  limb(neckX, neckY + unit * 0.3, pose.backArm, armLen, p.dark);
  limb(hipX, hipY, pose.leftLeg, legLen, p.dark);
  limb(hipX, hipY, pose.rightLeg, legLen, Shade(p.colour, 0.8));
  p.cv.Line(hipX, hipY, neckX, neckY, p.colour, thick * 1.6);
  p.cv.FillCircle(neckX + std::sin(pose.lean) * unit * 0.9, neckY - unit * 0.9, unit * 0.85, p.light);
  limb(neckX, neckY + unit * 0.3, pose.frontArm, armLen, p.colour);
  if (pose.sword) {
    const double handX = neckX + std::sin(pose.frontArm) * armLen,
                 handY = neckY + unit * 0.3 + std::cos(pose.frontArm) * armLen;
    p.cv.Line(handX, handY, handX + std::sin(pose.swordAngle) * unit * 4, handY + std::cos(pose.swordAngle) * unit * 4,
              {230, 240, 255, 255}, std::max(1.0, thick * 0.5));
  }
}

// `from` moved toward `to` by t (0..1), with the given opacity.
Rgba Mix(Rgba from, Rgba to, double t, double alpha) {
  auto m = [t](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
  };
  return {m(from.r, to.r), m(from.g, to.g), m(from.b, to.b),
          static_cast<uint8_t>(std::lround(255 * std::clamp(alpha, 0.0, 1.0)))};
}

void Soft(Pen& p, double cx, double cy, double radius, Rgba c) {
  for (int k = 8; k >= 1; --k)
    p.cv.FillCircle(cx, cy, radius * k / 8.0, {c.r, c.g, c.b, static_cast<uint8_t>(255 / (k + 1))});
}

// A light that is a bright middle of `core` times the radius in a halo of
// at most `halo` opacity falling off over `reach` times the radius.
void Glowing(Pen& p, double core, double halo, double reach) {
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const double d = std::hypot(x + 0.5 - p.cx(), y + 0.5 - p.cy()) / p.r();
      if (d >= 1) continue;
      const double middle = std::exp(-std::pow(d / core, 2));
      const double a = std::min(1.0, halo * std::exp(-std::pow(d / reach, 2)) + middle) * (1 - d);
      p.cv.Blend(x, y, Mix(p.colour, p.light, middle, a));
    }
}

// A line of light along the cell's long side from `from` to `to` (fractions
// of the length), fading in and out over `ramp` at either end: a bright
// middle in a faint body, both falling off toward the sides; `spread` widens
// them (1: a thin line). It is added many times over, stretched and in
// trails of afterimages: one such stack stays short of white, and only where
// stacks cross does light add up to it. The ramps are symmetric, so lines
// laid end to end with their ramps overlapping add up to an even line.
void SoftLine(Pen& p, double from, double to, double ramp, double spread = 1) {
  const bool across = p.w >= p.h;
  const double length = across ? p.w : p.h, half = (across ? p.h : p.w) / 2.0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const double t = ((across ? x : y) + 0.5) / length;
      const double u = std::fabs((across ? y : x) + 0.5 - half) / half;
      const double end = std::clamp(std::min(t - from, to - t) / ramp, 0.0, 1.0);
      if (end <= 0 || u >= 1) continue;
      const double middle = std::exp(-std::pow(u / (0.05 * spread), 2));
      const double body =
          0.4 * std::exp(-std::pow(u / (0.14 * spread), 2)) + 0.05 * std::exp(-std::pow(u / (0.45 * spread), 2));
      // Smooth at both ends and to nothing at the sides, so that no edge of
      // the cell shows however far it is stretched.
      const double a = std::min(1.0, 0.3 * middle + body) * end * end * (3 - 2 * end) * (1 - u * u);
      if (a > 0.004) p.cv.Blend(x, y, Mix(p.colour, p.light, 0.5 * middle, a));
    }
}

void Star(Pen& p, double cx, double cy, double radius, int points, Rgba c, double thickness) {
  for (int k = 0; k < points; ++k) {
    const double a = kPi * k / points;
    p.cv.Line(cx - std::cos(a) * radius, cy - std::sin(a) * radius, cx + std::cos(a) * radius,
              cy + std::sin(a) * radius, c, thickness);
  }
}

void Eye(Pen& p, double look) {
  const double r = p.r();
  p.cv.FillCircle(p.cx(), p.cy(), r * 0.85, p.colour);
  p.cv.FillCircle(p.cx(), p.cy(), r * 0.5, {240, 240, 235, 255});
  p.cv.FillCircle(p.cx() + r * 0.2 * look, p.cy(), r * 0.24, kOutline);
  p.cv.FillCircle(p.cx() + r * 0.2 * look - r * 0.08, p.cy() - r * 0.08, r * 0.07, kWhiteColour);
}

void Polygon(Pen& p, double cx, double cy, double radius, int sides, Rgba c, double thickness, double turn = 0) {
  for (int k = 0; k < sides; ++k) {
    const double a0 = turn + 2 * kPi * k / sides, a1 = turn + 2 * kPi * (k + 1) / sides;
    p.cv.Line(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, cx + std::cos(a1) * radius,
              cy + std::sin(a1) * radius, c, thickness);
  }
}

// Rows of a shape given its half width at each row from y0 to y1.
template <class HalfWidth>
void FillRows(Pen& p, double x0, double y0, double y1, Rgba c, HalfWidth halfWidth) {
  for (int y = static_cast<int>(std::ceil(y0)); y < static_cast<int>(y1); ++y) {
    const double half = halfWidth(y + 0.5);
    if (half <= 0) continue;
    p.cv.FillRect(static_cast<int>(std::lround(x0 - half)), y, static_cast<int>(std::lround(2 * half)), 1, c);
  }
}

// The ice's pale fill, bright rims and fainter facets: all of it is added
// to what lies behind as light.
const Rgba kIceFill{190, 228, 255, 60};
const Rgba kIceRim{225, 245, 255, 210};
const Rgba kIceFacet{210, 238, 255, 110};
// The queen of ice's collar, solid enough to be outlined.
const Rgba kIceCollar{172, 218, 246, 240};

// The inside of a polygon (even-odd), pixel centres tested row by row.
void FillPolygon(Pen& p, const std::vector<std::pair<double, double>>& corners, Rgba c) {
  for (int y = 0; y < p.h; ++y) {
    const double py = y + 0.5;
    for (int x = 0; x < p.w; ++x) {
      const double px = x + 0.5;
      bool inside = false;
      for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [xi, yi] = corners[i];
        const auto [xj, yj] = corners[j];
        if ((yi > py) != (yj > py) && px < xi + (py - yi) * (xj - xi) / (yj - yi)) inside = !inside;
      }
      if (inside) p.cv.Blend(x, y, c);
    }
  }
}

void Outline(Pen& p, const std::vector<std::pair<double, double>>& corners, Rgba c, double thickness) {
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    p.cv.Line(corners[j].first, corners[j].second, corners[i].first, corners[i].second, c, thickness);
}

// A regular hexagon, point up, filled.
void FillHexagon(Pen& p, double cx, double cy, double radius, Rgba c) {
  const double halfWidth = radius * std::sqrt(3.0) / 2;
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
    const double dy = std::fabs(y + 0.5 - cy);
    // Full width over the middle half, narrowing to the points.
    const double reach = dy <= radius / 2 ? halfWidth : halfWidth * (radius - dy) / (radius / 2);
    if (reach <= 0) continue;
    p.cv.FillRect(static_cast<int>(std::lround(cx - reach)), y, static_cast<int>(std::lround(2 * reach)), 1, c);
  }
}

// Shapes laid out on a square of `units` and stretched to the cell, for the
// figures drawn point by point; strokes keep their thickness in proportion
// to the cell's narrower side.
struct Sketch {
  Pen& p;
  double sx, sy, sw;
  Sketch(Pen& pen, double units) : p(pen), sx(pen.w / units), sy(pen.h / units), sw(std::min(sx, sy)) {}
  double X(double x) const { return x * sx; }
  double Y(double y) const { return y * sy; }
  void line(double x0, double y0, double x1, double y1, Rgba c, double thick) const {
    p.cv.Line(X(x0), Y(y0), X(x1), Y(y1), c, std::max(1.0, thick * sw));
  }
  void disc(double x, double y, double r, Rgba c) const { p.cv.FillCircle(X(x), Y(y), r * sw, c); }
  void ellipse(double x, double y, double rx, double ry, Rgba c) const {
    FillRows(p, X(x), Y(y - ry), Y(y + ry), c, [&](double row) {
      const double t = (row - Y(y)) / Y(ry);
      return t * t < 1 ? X(rx) * std::sqrt(1 - t * t) : 0;
    });
  }
  void polygon(std::vector<std::pair<double, double>> corners, Rgba c) const {
    for (auto& [x, y] : corners) {
      x = X(x);
      y = Y(y);
    }
    FillPolygon(p, corners, c);
  }
  void triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) const {
    polygon({{x0, y0}, {x1, y1}, {x2, y2}}, c);
  }
  // A stroke bent from (x0, y0) toward (bx, by) and on to (x1, y1), `thick`
  // at its root and `thinning` less at its end, each of its ten steps (1-10)
  // in the colour `colourOf` gives it.
  template <class ColourOf>
  void curve(double x0, double y0, double bx, double by, double x1, double y1, double thick, double thinning,
             ColourOf colourOf) const {
    constexpr int kSteps = 10;
    double px = x0, py = y0;
    for (int k = 1; k <= kSteps; ++k) {
      const double t = static_cast<double>(k) / kSteps;
      const double x = (1 - t) * (1 - t) * x0 + 2 * t * (1 - t) * bx + t * t * x1;
      const double y = (1 - t) * (1 - t) * y0 + 2 * t * (1 - t) * by + t * t * y1;
      line(px, py, x, y, colourOf(k), thick - thinning * t);
      px = x;
      py = y;
    }
  }
};

// A cat in profile, facing +x, laid out on a 40 x 40 cell and stretched to
// the cell given. Its feet stand at row 36: the sprite's pivot (20, 28) is
// the middle of its 16-pixel-high box, which rests on the floor. Standing,
// its tail sways and an ear twitches from frame to frame; running, it
// gallops: legs reaching out, landing, gathered under it, pushing off.
void Cat(Pen& p, bool running, int frame) {
  const Sketch k(p, 40);
  const int f = ((frame % 4) + 4) % 4;
  auto line = [&](double x0, double y0, double x1, double y1, Rgba c, double thick) {
    k.line(x0, y0, x1, y1, c, thick);
  };
  auto disc = [&](double x, double y, double r, Rgba c) { k.disc(x, y, r, c); };
  auto ellipse = [&](double x, double y, double rx, double ry, Rgba c) { k.ellipse(x, y, rx, ry, c); };
  auto triangle = [&](double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
    k.triangle(x0, y0, x1, y1, x2, y2, c);
  };
  // The tail as a bent stroke from its root through a bend to its tip,
  // thinning, ringed in the stripes' colour.
  auto tail = [&](double x0, double y0, double bx, double by, double x1, double y1) {
    k.curve(x0, y0, bx, by, x1, y1, 3.4, 0.8, [&](int step) { return step == 4 || step == 7 ? p.dark : p.colour; });
  };
  const Rgba farSide = Shade(p.colour, 0.72), eye{200, 230, 70, 255}, nose{230, 120, 130, 255};
  // A leg from its root at the angle given (radians from straight down,
  // positive forward), with a paw at its end.
  auto leg = [&](double x, double y, double angle, double length, Rgba c) {
    const double ex = x + std::sin(angle) * length, ey = y + std::cos(angle) * length;
    line(x, y, ex, ey, c, 3);
    disc(ex + 0.4, ey - 0.4, 1.5, c);
  };

  if (!running) {
    // Standing: the tail curls up behind it, its tip swaying; the near ear
    // flicks back in frame 2 and the eye blinks in frame 3.
    constexpr double kTipX[4] = {4.5, 6.5, 8.5, 6.5};
    tail(10, 23, 3.5, 20, kTipX[f], 9.5);
    leg(11, 28, 0.05, 7, farSide);
    leg(23, 27, 0.04, 8, farSide);
    ellipse(17.5, 25, 9.5, 5, p.colour);
    leg(15.5, 28, -0.04, 7, p.colour);
    leg(27, 27, 0.0, 8, p.colour);
    for (double x : {13.0, 17.0, 21.0}) line(x, 20.6, x - 0.8, 23.5, p.dark, 1.4);
    disc(28.5, 19.5, 5.2, p.colour);
    triangle(24, 17, 25.5, 10, 28.8, 15, p.colour);
    if (f == 2)
      triangle(28.4, 14.5, 34.5, 12, 33.2, 17.5, p.colour);
    else
      triangle(28.4, 14.5, 32.5, 9.5, 33.4, 17, p.colour);
    triangle(26, 15, 26.2, 12.2, 27.8, 14.6, nose);
    ellipse(32.3, 21.6, 2.6, 2, p.light);
    disc(34.3, 20.4, 0.9, nose);
    if (f == 3) {
      line(29.6, 18.6, 31.6, 18.6, kOutline, 1.1);
    } else {
      disc(30.7, 18.4, 1.4, eye);
      line(30.9, 17.3, 30.9, 19.5, kOutline, 0.9);
    }
    return;
  }
  // Galloping: reaching out (0), front paws down (1), gathered (2), pushing
  // off from the hind paws (3). The body rises as it reaches and sinks as it
  // gathers; the tail streams out behind.
  struct Stride {
    double front, frontFar, hind, hindFar;  // leg angles
    double lift;                            // body height over the standing one
    double length;                          // half the body's length
  };
  constexpr Stride kStrides[4] = {
      {1.15, 0.85, -1.15, -0.85, 1.5, 11},
      {0.25, -0.1, -0.5, -0.2, 0.3, 10.5},
      {-0.45, -0.2, 0.55, 0.3, -0.3, 9.5},
      {0.3, 0.6, -0.15, 0.1, 0.3, 10.5},
  };
  const Stride& s = kStrides[f];
  const double bodyY = 27 - s.lift, cx = 18.5;
  const double shoulder = cx + s.length - 3, hip = cx - s.length + 3;
  constexpr double kTailWave[4] = {0, -1.5, -3, -1.5};
  tail(cx - s.length + 1.5, bodyY - 1.5, cx - s.length - 3, bodyY - 4 + kTailWave[f] / 2, 2.5,
       bodyY - 6 + kTailWave[f]);
  constexpr double kLeg = 6.5;
  leg(hip, bodyY + 2, s.hindFar, kLeg, farSide);
  leg(shoulder, bodyY + 2, s.frontFar, kLeg, farSide);
  ellipse(cx, bodyY, s.length, 4.6, p.colour);
  leg(hip + 1.5, bodyY + 2, s.hind, kLeg, p.colour);
  leg(shoulder + 1, bodyY + 2, s.front, kLeg, p.colour);
  for (double x : {-5.0, -1.0, 3.0}) line(cx + x, bodyY - 4, cx + x - 0.8, bodyY - 1.2, p.dark, 1.4);
  // The head held low and forward, the ears laid back.
  const double hx = cx + s.length + 1.5, hy = bodyY - 4;
  disc(hx, hy, 5, p.colour);
  triangle(hx - 5, hy - 1.5, hx - 5.5, hy - 7.5, hx - 1.2, hy - 4.5, p.colour);
  triangle(hx - 1.2, hy - 4.8, hx + 1.2, hy - 9.5, hx + 3.8, hy - 3, p.colour);
  ellipse(hx + 3.8, hy + 2, 2.5, 1.9, p.light);
  disc(hx + 5.7, hy + 0.8, 0.9, nose);
  disc(hx + 2.2, hy - 1, 1.4, eye);
  line(hx + 2.4, hy - 2.1, hx + 2.4, hy + 0.1, kOutline, 0.9);
}

// A demon at peace, facing +x, laid out on an 80 x 80 cell and stretched to
// the cell given: a hooded head with two curled horns, its eyes closed and a
// faint smile, over a long robe whose ragged hem floats clear of the floor,
// its hands folded at its chest and a pointed tail curling out behind. The
// sprite's pivot (40, 50) is in its chest, so it hovers about the point the
// game holds it at.
void Demon(Pen& p) {
  const Sketch k(p, 80);
  const Rgba fold = Shade(p.colour, 0.75), hood = Shade(p.colour, 0.62), horn{236, 224, 196, 255};
  const Rgba ridge = Shade(horn, 0.78);
  // The tail first, so that the robe hides its root.
  k.curve(29, 62, 12, 68, 13, 47, 2.6, 1.2, [&](int) { return p.dark; });
  k.triangle(13, 40, 9, 48, 17, 48, p.dark);
  // The robe, its back in shadow, its hem hanging in points from front to
  // back, and the near sleeve across it.
  std::vector<std::pair<double, double>> robe{{27, 52}, {34, 38}, {49, 38}, {55, 50}, {59, 71}};
  for (int i = 0; i < 7; ++i) robe.emplace_back(54 - 5 * i, i % 2 == 0 ? 75.5 : 71);
  k.polygon(robe, p.colour);
  k.polygon({{34, 40}, {37, 40}, {34, 72}, {29, 71}, {24, 72}, {28, 52}}, fold);
  k.line(49, 46, 53, 72, p.dark, 1);
  k.line(39, 42, 48, 52, fold, 8);
  k.line(45, 49, 51, 55, p.dark, 1.5);
  k.ellipse(53.5, 52.5, 3, 2.4, p.light);
  // The hooded head and the horns through the hood.
  k.disc(42, 29, 12, hood);
  k.ellipse(45.5, 30, 6, 7.5, p.light);
  auto ringed = [&](int step) { return step % 3 == 0 ? ridge : horn; };
  k.curve(37, 20, 29, 15, 31, 5, 4, 3, ringed);
  k.curve(46, 19, 54, 13, 50, 4, 4, 3, ringed);
  // The eyes closed in two shallow curves, and a faint smile.
  for (double x : {42.5, 48.5}) {
    k.line(x - 1.6, 29.4, x, 30.6, kOutline, 1);
    k.line(x, 30.6, x + 1.6, 29.4, kOutline, 1);
  }
  k.line(45, 34.6, 47, 35.4, kOutline, 1);
  k.line(47, 35.4, 49, 34.6, kOutline, 1);
}

// The observer in its hood and cloak, laid out on an 80 x 100 cell and
// stretched to the cell given: the lens of its shadowed face alight, three
// clasps down its front. The sprite's pivot (40, 60) is at its waist. Still,
// in stopped time, the same figure is dimmed and its lens dark.
void Observer(Pen& p, bool still) {
  const double sx = p.w / 80.0, sy = p.h / 100.0;
  const Sketch k(p, 80);
  auto at = [&](double x, double y) { return std::pair{x * sx / k.sx, y * sy / k.sy}; };
  auto poly = [&](std::vector<std::pair<double, double>> corners, Rgba c) {
    for (auto& xy : corners) xy = at(xy.first, xy.second);
    k.polygon(corners, c);
  };
  const double dim = still ? 0.6 : 1.0;
  const Rgba cloak = Shade(p.colour, 0.8 * dim), fold = Shade(p.colour, 0.55 * dim), hood = Shade(p.colour, dim);
  // The cloak from the shoulders to a hem just above the cell's foot, its
  // back fold in shadow, then the hood over it.
  poly({{26, 34}, {54, 34}, {66, 96}, {14, 96}}, cloak);
  poly({{30, 40}, {36, 40}, {30, 96}, {20, 96}}, fold);
  poly({{44, 40}, {50, 40}, {60, 96}, {52, 96}}, fold);
  poly({{22, 40}, {26, 16}, {40, 6}, {54, 16}, {58, 40}, {48, 48}, {32, 48}}, hood);
  const auto [fx, fy] = at(40, 30);
  k.ellipse(fx, fy, 9 * sx / k.sx, 11 * sy / k.sy, {18, 22, 28, 255});
  const auto [lx, ly] = at(40, 29);
  const double unit = std::min(sx, sy) / k.sw;
  k.disc(lx, ly, 4.5 * unit, still ? Rgba{60, 64, 70, 255} : Rgba{250, 210, 90, 255});
  k.disc(lx, ly, 2.2 * unit, still ? Rgba{30, 32, 36, 255} : Rgba{140, 240, 255, 255});
  for (int c = 0; c < 3; ++c) {
    const auto [cx, cy] = at(40, 56 + 11 * c);
    k.disc(cx, cy, 1.8 * unit, Shade(p.light, dim));
  }
}

// The Life room's character, laid out on an 80 x 80 cell in 5-pixel cells
// of the board, live cells lit and dead ones dark: a head with two dead
// eyes, shoulders, arms held a little out and two legs. Its middle, the
// sprite's pivot (40, 50), sits on the board cell it stands for.
void BoardFigure(Pen& p) {
  static constexpr const char* kCells[] = {
      "....####....",  //
      "...######...",  //
      "...#.##.#...",  //
      "...######...",  //
      "....####....",  //
      ".....##.....",  //
      "..########..",  //
      ".##########.",  //
      "##.######.##",  //
      "#..######..#",  //
      "...######...",  //
      "...######...",  //
      "...##..##...",  //
      "...##..##...",  //
  };
  const double cell = std::min(p.w / 80.0, p.h / 80.0) * 5;
  const double left = p.cx() - 6 * cell, top = p.h * 50.0 / 80 - 9 * cell;
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 12; ++c) {
      if (kCells[r][c] != '#') continue;
      const int x = static_cast<int>(std::lround(left + c * cell)), y = static_cast<int>(std::lround(top + r * cell));
      const int size = static_cast<int>(std::lround(cell));
      p.cv.FillRect(x, y, size, size, p.dark);
      p.cv.FillRect(x + 1, y + 1, size - 2, size - 2, (r + c) % 3 == 0 ? p.light : p.colour);
    }
}

// The queen of ice as her portrait shows her: a tall collar of ice behind
// her head, a gold crown with a cyan stone on long white hair, a pale face
// with her eyes closed, a white stole over her bodice, a mantle falling
// from her shoulders behind her and a bell of a gown in her colour with a
// white hem, frost glinting on it. She fills the 60 rows of her canvas, her
// feet on its foot, and is laid out in its pixels about her body's line, so
// that she is one size in every cell whatever its width. The sprites turn
// her about row 40, 20 rows over her feet, and strike her within 15 pixels
// of it, room 207's guardian standing within 20: her mantle spreads as
// broad as that circle from her shoulders down, so where she is struck is
// her figure.
void Queen(Pen& p, int frame) {
  const double u = p.h / 60.0, bodyX = frame == 1 ? p.w * 0.35 : p.w / 2.0;
  const bool front = frame == 4;
  auto X = [&](double x) { return bodyX + x * u; };
  auto Y = [&](double y) { return y * u; };
  auto poly = [&](std::vector<std::pair<double, double>> corners, Rgba c) {
    for (auto& [x, y] : corners) x = X(x), y = Y(y);
    FillPolygon(p, corners, c);
  };
  auto line = [&](double x0, double y0, double x1, double y1, Rgba c, double thick) {
    p.cv.Line(X(x0), Y(y0), X(x1), Y(y1), c, std::max(1.0, thick * u));
  };
  auto disc = [&](double x, double y, double r, Rgba c) { p.cv.FillCircle(X(x), Y(y), r * u, c); };
  const Rgba hair{226, 232, 244, 255}, hairShade{178, 188, 208, 255}, skin{246, 228, 222, 255};
  const Rgba fur{244, 244, 240, 255}, gold = Hue(0.14, 0.8, 0.6), stone = Hue(0.5, 0.9, 0.6);
  const Rgba sleeve = Shade(p.colour, 0.72), lips = Hue(0.97, 0.5, 0.62);
  // The hem swings forward as she steps and strides; the gown keeps inside
  // the narrowest of her cells.
  const double sway = frame == 2 ? 1.5 : frame == 3 ? 2.5 : 0;
  const double widest = std::min(17.5, p.w / (2 * u) - 1 - sway);
  auto half = [&](double y) { return std::min(widest, 5 + 12.5 * (1 - std::exp(-(y - 26) / 6.5))); };
  auto swing = [&](double y) { return sway * std::pow(std::max(0.0, y - 26) / 34, 2); };
  // The mantle flares from her shoulders to 20.5 pixels either side, within
  // the narrowest cell.
  const double mantleWidest = std::min(20.5, p.w / (2 * u) - 1);
  auto mantle = [&](double y) { return std::min(mantleWidest, 7.5 + 13 * (1 - std::exp(-(y - 17) / 7))); };
  // The mantle, row by row, in the shade of her gown, swung a little less
  // than the hem, its foot lined with ice.
  for (int y = static_cast<int>(std::ceil(Y(17))); y < static_cast<int>(Y(57)); ++y) {
    const double row = (y + 0.5) / u, mid = X(0.6 * swing(row)), reach = mantle(row) * u;
    for (int x = static_cast<int>(std::floor(mid - reach)); x < static_cast<int>(std::ceil(mid + reach)); ++x) {
      if (std::fabs(x + 0.5 - mid) > reach) continue;
      p.cv.Blend(x, y, row >= 55.5 ? kIceCollar : Shade(p.colour, 0.45));
    }
  }
  // A tall collar of ice behind her head and shoulders, its points fanning
  // out from her neck.
  for (double side : {-1.0, 1.0})
    for (const double degrees : {30.0, 55.0, 80.0}) {
      const double a = side * degrees * kPi / 180, dx = std::sin(a), dy = -std::cos(a);
      const double reach = degrees > 60 ? 16.5 : 18;
      poly({{dx * 4 - dy * 3, 17 + dy * 4 + dx * 3},
            {dx * reach, 17 + dy * reach},
            {dx * 4 + dy * 3, 17 + dy * 4 - dx * 3}},
           kIceCollar);
      line(dx * 6, 17 + dy * 6, dx * (reach - 2), 17 + dy * (reach - 2), kWhiteColour, 0.6);
    }
  // Her hair falls down her back, or to either side as she turns.
  if (front) {
    poly({{-6.5, 6}, {6.5, 6}, {9.5, 27}, {-9.5, 27}}, hair);
  } else {
    poly({{-5, 5}, {1, 4.5}, {-1, 13}, {-3, 22}, {-8.5, 28.5}, {-11.5, 26.5}, {-8.5, 11}}, hair);
    line(-6, 12, -9.5, 26, hairShade, 0.8);
  }
  // The far arm swings behind her as she walks.
  if (frame == 2 || frame == 3) {
    line(-1, 19, -6, 29, Shade(sleeve, 0.8), 3.2);
    disc(-6.5, 30, 1.6, Shade(skin, 0.85));
  }
  // The gown, drawn row by row about her line and swung at the hem, its
  // back in shadow, a light panel down its front, folds, and the white hem.
  for (int y = static_cast<int>(std::ceil(Y(26))); y < static_cast<int>(Y(60)); ++y) {
    const double row = (y + 0.5) / u, mid = X(swing(row)), reach = half(row) * u;
    for (int x = static_cast<int>(std::floor(mid - reach)); x < static_cast<int>(std::ceil(mid + reach)); ++x) {
      const double across = (x + 0.5 - mid) / reach;
      if (std::fabs(across) > 1) continue;
      Rgba c = p.colour;
      if (row >= 56.5)
        c = fur;
      else if (!front && across < -0.45)
        c = Shade(p.colour, 0.82);
      else if (std::fabs(across - (front ? 0 : 0.3)) < 0.2)
        c = p.light;
      p.cv.Blend(x, y, c);
    }
  }
  for (double fold : {-0.6, 0.62}) line(fold * 4, 31, fold * 13 + sway * 0.6, 55, p.dark, 0.8);
  // Frost glinting on the skirt.
  for (const auto& [gx, gy] : {std::pair{-8.0, 47.0}, {7.0, 43.0}, {1.0, 51.0}}) {
    const double x = gx + swing(gy);
    line(x - 1.5, gy, x + 1.5, gy, fur, 0.7);
    line(x, gy - 1.5, x, gy + 1.5, fur, 0.7);
  }
  // A foot out in front of the hem as she steps.
  if (sway > 0) p.cv.FillCircle(X(half(59) + sway - 2), Y(58.6), 1.6 * u, Shade(p.colour, 0.4));
  // The bodice under a white stole, the neck, then the near arm.
  poly({{-6.5, 17.5}, {6.5, 17.5}, {5, 27.5}, {-5, 27.5}}, p.colour);
  poly({{-2, 20}, {2, 20}, {1.2, 27.5}, {-1.2, 27.5}}, p.light);
  line(front ? 0 : 1.5, 14, front ? 0 : 1.5, 18, Shade(skin, 0.9), 3);
  poly({{-7.5, 18}, {-4.5, 16.2}, {4.5, 16.2}, {7.5, 18}, {4.5, 20.5}, {0, 21.5}, {-4.5, 20.5}}, fur);
  auto arm = [&](double sx, double sy, double ex, double ey, double hx, double hy) {
    line(sx, sy, ex, ey, sleeve, 3.2);
    line(ex, ey, hx, hy, sleeve, 2.8);
    disc(hx, hy, 1.5, fur);
    disc(hx + (hx - ex) * 0.2, hy + (hy - ey) * 0.2, 1.4, skin);
  };
  // The ice sword in her hand at (hx, hy), its point at (tx, ty): a blade
  // outlined dark against her gown, narrowing from the gold guard across her
  // fist, the pommel behind it. Drawn before the arm, whose hand closes over
  // the grip.
  const Rgba ice{214, 238, 255, 255};
  auto sword = [&](double hx, double hy, double tx, double ty) {
    const double length = std::hypot(tx - hx, ty - hy), dx = (tx - hx) / length, dy = (ty - hy) / length;
    const double bx = hx + dx * 1.6, by = hy + dy * 1.6;
    poly({{bx - dy * 2.1, by + dx * 2.1}, {bx + dy * 2.1, by - dx * 2.1}, {tx + dx * 1.4, ty + dy * 1.4}}, kOutline);
    poly({{bx - dy * 1.4, by + dx * 1.4}, {bx + dy * 1.4, by - dx * 1.4}, {tx, ty}}, ice);
    line(bx, by, tx - dx * 2, ty - dy * 2, kWhiteColour, 0.6);
    line(hx + dx * 1.2 - dy * 3, hy + dy * 1.2 + dx * 3, hx + dx * 1.2 + dy * 3, hy + dy * 1.2 - dx * 3, gold, 1.6);
    disc(hx - dx * 2.4, hy - dy * 2.4, 1.2, gold);
  };
  switch (frame) {
    case 1:
      arm(2.5, 19, 9, 20, 15, 17);
      // Frost gathering in her hand: a pale glow and a six-pointed glint.
      for (int k = 4; k >= 1; --k) disc(18.5, 16, k * 1.3, {220, 244, 255, static_cast<uint8_t>(60 + 30 * (4 - k))});
      for (int k = 0; k < 3; ++k) {
        const double a = kPi * k / 3;
        line(18.5 - std::cos(a) * 4, 16 - std::sin(a) * 4, 18.5 + std::cos(a) * 4, 16 + std::sin(a) * 4, fur, 0.8);
      }
      break;
    case 2:
      arm(2, 19, 4.5, 25, 8, 30);
      break;
    case 3:
      // The sword drawn as she strides, its point forward and down.
      sword(8, 30, 13.5, 51);
      arm(2, 19, 4.5, 25, 8, 30);
      break;
    case 4:
      // Turned to face him, the sword in her right hand, point down.
      sword(9, 31.5, 13, 55);
      for (double side : {-1.0, 1.0}) arm(side * 6, 19, side * 8.5, 25, side * 9, 31.5);
      break;
    case 5:
      // The ice sword raised before her, point up.
      arm(2.5, 19, 7.5, 21.5, 10, 14.5);
      poly({{9.2, 13.5}, {11.4, 12.8}, {18.2, 1.2}, {17.4, 0.4}}, ice);
      line(10.2, 13, 17, 2, kWhiteColour, 0.6);
      line(8, 13.2, 12.5, 16, gold, 1.5);
      break;
    default:
      // Standing, the sword drawn and held low before her.
      sword(5, 32, 16, 54);
      arm(2, 19, 4, 25.5, 5, 32);
      break;
  }
  // The head, her hair over its crown and back, and her face: eyes closed.
  const double headX = front ? 0 : 1.5;
  disc(headX, 10.5, 5.5, skin);
  if (front) {
    disc(0, 6.8, 5, hair);
    for (double side : {-1.0, 1.0}) {
      poly({{side * 6, 7}, {side * 3.8, 8}, {side * 4.4, 18}, {side * 6.6, 19.5}}, hair);
      line(side * 3.1, 11, side * 1.3, 11, kOutline, 0.8);
    }
    line(-0.8, 14, 0.8, 14, lips, 0.9);
  } else {
    disc(headX - 2, 8, 4.6, hair);
    poly({{-3.5, 7}, {0, 6}, {-1.5, 15}, {-4.8, 19}}, hair);
    line(-0.8, 9, -2.2, 16, hairShade, 0.7);
    line(3.6, 11, 5.4, 11.2, kOutline, 0.8);
    line(5.4, 14, 6.4, 14, lips, 0.9);
  }
  // The crown: three points, the middle one highest, and the stone.
  const double crownX = front ? 0 : 0.8;
  poly({{crownX - 4.5, 6.2},
        {crownX - 4.2, 1.4},
        {crownX - 2.2, 3.6},
        {crownX, 0},
        {crownX + 2.2, 3.6},
        {crownX + 4.2, 1.4},
        {crownX + 4.5, 6.2}},
       gold);
  disc(crownX, 4.4, 1.2, stone);
}

// A lotus blossom: five pointed petals fanning up from a dark seed head and
// two leaves out to the sides, on a short stem down to where the cannon
// hangs, ten pixels under the cell's middle. The cannon is drawn behind it
// and swivels up to 135 degrees either way from straight down, so its
// barrel sweeps a circle of 20 pixels round that point but for the quarter
// straight up: the blossom keeps out of that circle but for the stem, which
// stays within a quarter turn of straight up, and so the whole barrel shows
// wherever it points.
void Lotus(Pen& p) {
  const Sketch k(p, 80);
  const Rgba leaf = Shade(p.colour, 0.55), inner = p.light;
  k.line(40, 33, 40, 42, leaf, 3);
  for (double side : {-1.0, 1.0})
    k.polygon({{40, 32}, {40 + side * 17, 24}, {40 + side * 36, 27}, {40 + side * 21, 33.5}}, leaf);
  // A petal narrow at its root, broadest two fifths out and rounding to a
  // point.
  auto petal = [&](double angle, double length, double width, Rgba c) {
    const double dx = std::sin(angle), dy = -std::cos(angle);
    const double bx = 40 + dx * 2, by = 30 + dy * 2;
    std::vector<std::pair<double, double>> corners;
    constexpr double kAlong[] = {0, 0.2, 0.4, 0.65, 0.85, 1};
    constexpr double kAcross[] = {0.3, 0.85, 1, 0.85, 0.5, 0};
    for (int side : {-1, 1})
      for (int j = 0; j < 6; ++j) {
        const int i = side < 0 ? j : 5 - j;
        const double t = kAlong[i] * length, u = side * kAcross[i] * width;
        corners.emplace_back(bx + dx * t - dy * u, by + dy * t + dx * u);
      }
    k.polygon(corners, c);
  };
  for (double a : {-1.15, 1.15}) petal(a, 22, 6.5, p.colour);
  for (double a : {-0.55, 0.55}) petal(a, 25, 7, p.colour);
  petal(0, 27, 6.5, inner);
  k.ellipse(40, 31, 10, 3.5, p.dark);
  for (double x : {34.5, 40.0, 45.5}) k.disc(x, 30.5, 1.4, {240, 210, 90, 255});
}

// Room 114's creature, laid out on an 80 x 40 cell and stretched to the
// cell given. The game tints it black and lays its glowing eye, a separate
// sprite, over the middle, so only its outline and its see-through parts
// show: a hunched, shaggy body with two pointed ears, four clawed legs,
// smoky tendrils trailing off its flanks and a toothed grin cut through it
// under the eye. Its eye's place stays solid, so the eye glows on black.
void Creature(Pen& p) {
  // Laid out on the sketch's square, which the cell squeezes to half its
  // height: heights are in half pixels, and strokes are given twice the
  // thickness they show.
  const Sketch k(p, 80);
  const Rgba body = Shade(p.colour, 0.22), fur = Shade(p.colour, 0.34), face = Shade(p.colour, 0.12);
  constexpr double kX = 40, kY = 42, kRx = 25, kRy = 25;
  // Tendrils first, so the body covers their roots: bent strokes drooping
  // off the flanks, thinning and fading as they trail away like smoke.
  for (double side : {-1.0, 1.0})
    for (int t = 0; t < 3; ++t) {
      const double y0 = 28 + 12 * t;
      const auto smoke = [&](int step) {
        return Rgba{fur.r, fur.g, fur.b, static_cast<uint8_t>((235 - 40 * t) * (1 - 0.06 * step))};
      };
      k.curve(kX + side * 21, y0, kX + side * (30 + t), y0 + 8, kX + side * (39.5 - 2.5 * t), y0 - 6 + 3 * t, 10, 6,
              smoke);
    }
  // Legs, each with three claws.
  for (double x : {25.0, 33.0, 47.0, 55.0}) {
    const double out = x < kX ? -1 : 1;
    k.line(x, 54, x + out * 2, 71, body, 9);
    for (int c = -1; c <= 1; ++c) k.line(x + out * 2, 71, x + out * 2 + c * 2.2, 78, body, 3);
  }
  // Ears, then shaggy fur all round the back: tufts standing out from the
  // body's upper edge.
  for (double side : {-1.0, 1.0}) k.polygon({{kX + side * 6, 22}, {kX + side * 14, 1}, {kX + side * 18, 24}}, body);
  for (int n = 0; n <= 14; ++n) {
    const double a = kPi * (1.05 + 0.9 * n / 14), c = std::cos(a), s = std::sin(a);
    const double reach = n % 2 == 0 ? 4 : 2.8;
    const double bx = kX + (kRx - 1.5) * c, by = kY + (kRy - 3) * s;
    k.polygon({{bx - 2.2 * s, by + 4.4 * c}, {bx + reach * c * 1.4, by + 2 * reach * s}, {bx + 2.2 * s, by - 4.4 * c}},
              fur);
  }
  k.ellipse(kX, kY, kRx, kRy, body);
  k.ellipse(kX, 40, 13, 18, face);
  // The grin: a crescent cut through under the eye, four teeth hanging
  // into it.
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const double gx = (x + 0.5) / k.sx - kX, gy = ((y + 0.5) / k.sy - 49) / 2;
      const bool inMouth = gy > 0 && gx * gx / 110.0 + gy * gy / 25.0 < 1 && gx * gx / 110.0 + gy * gy / 4.0 > 1;
      const double tooth = std::fabs(std::fmod(gx + 20, 5.0) - 2.5);  // 0 at a tooth's middle
      const bool inTooth = gy < 2.6 - tooth;
      if (inMouth && !inTooth)
        p.cv.pixels[(static_cast<size_t>(y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)) * 4 + 3] = 0;
    }
}

// A gun that turns about its collar: the collar at the middle of the
// cell's top square and a steel barrel from it to the cell's foot, a muzzle
// band there, so the barrel shows where it points; frame 1 the same turned
// over, its collar in the bottom square and its barrel running up.
void SwivelGun(Pen& p, bool up) {
  const double side = std::min(p.w, p.h), unit = side / 40.0;
  const double pivotY = up ? p.h - side / 2 : side / 2, end = up ? 3 * unit : p.h - 3 * unit;
  const double toward = up ? -1 : 1;
  const Rgba steel{150, 156, 168, 255};
  p.cv.Line(p.cx(), pivotY, p.cx(), end, steel, 5 * unit);
  p.cv.Line(p.cx() - 1 * unit, pivotY, p.cx() - 1 * unit, end - toward * unit, Shade(steel, 1.3), 1.5 * unit);
  const double band = end - toward * 3 * unit;
  p.cv.FillRect(static_cast<int>(std::lround(p.cx() - 4 * unit)), static_cast<int>(std::lround(band - 1.5 * unit)),
                static_cast<int>(std::lround(8 * unit)), static_cast<int>(std::lround(3 * unit)), p.dark);
  p.cv.FillCircle(p.cx(), pivotY, 6 * unit, p.colour);
  p.cv.FillCircle(p.cx(), pivotY, 2.5 * unit, p.dark);
}

// The oracle, laid out on an 80 x 120 cell: a veiled head over a long robe,
// its sleeves held a little open, the robe fading out toward its hem, all
// soft-edged and lit brightest along its outline and about its heart, in a
// faint halo that is gone before the cell's edges. The game adds it to the
// scene, with a growing copy of itself every half second and its rings over
// it: kept well short of opaque, it glows in the story characters' colour
// where it is added and never washes out to white.
void Oracle(Pen& p) {
  const double unit = std::min(p.w / 80.0, p.h / 120.0);
  auto segment = [](double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - x0 - t * dx, y - y0 - t * dy);
  };
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      // In the layout's pixels from the cell's middle column and top row;
      // `inside` is how far within the figure's outline a point lies.
      const double X = (x + 0.5 - p.cx()) / unit, Y = (y + 0.5 - p.cy()) / unit + 60;
      const double head = 8.5 - std::hypot(X, Y - 25);
      const double veil = (1 - std::hypot(X / 13, (Y - 34) / 15)) * 13;
      const double robe = Y < 36 || Y > 112 ? -99 : 11 + 13 * std::pow((Y - 36) / 76, 0.9) - std::fabs(X);
      const double sleeve = 5.5 - segment(std::fabs(X), Y, 8, 40, 23, 68);
      const double inside = std::max({head, veil, robe, sleeve});
      const double cover = std::clamp(inside * unit + 0.5, 0.0, 1.0) * std::clamp((114 - Y) / 34, 0.0, 1.0);
      const double rim = inside > 0 ? std::exp(-std::pow(inside / 2.5, 2)) : 0;
      const double heart = std::exp(-(std::pow(X / 10, 2) + std::pow((Y - 54) / 16, 2)));
      const double edge = std::min({x + 0.5, p.w - x - 0.5, y + 0.5, p.h - y - 0.5}) / (8 * unit);
      const double halo = 0.16 * std::exp(-(X * X + (Y - 58) * (Y - 58)) / (2 * 24.0 * 24.0)) * std::min(1.0, edge);
      const double a = std::min(0.7, cover * (0.28 + 0.3 * rim + 0.28 * heart) + halo);
      if (a > 0.004) p.cv.Blend(x, y, Mix(p.colour, p.light, 0.25 + 0.75 * std::max(heart, 0.6 * rim), a));
    }
}

// The band the oracle's rings read through windows one tile long that
// slide a pixel a frame: a thread of light along its middle strung with a
// bead every tile, in the white each ring tints. The pattern repeats with
// the tile, so a window meets the next segment's without a seam wherever it
// lies, and each of a tile's slides shows another picture: the beads run
// round the rings. A bead's bright head leads the way the slide carries it
// (toward the band's start), its tail fading behind. Kept short of opaque:
// the rings are added to the scene, and at full strength their light tints
// wash out to white.
constexpr int kRingTile = 20;

void RingBand(Pen& p) {
  const double half = p.h / 2.0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const double u = std::fabs(y + 0.5 - half) / half;
      const double d = (x % kRingTile + 0.5) / kRingTile - 0.3;  // from the bead's head, in tiles
      const double bead = std::exp(-std::pow(d / (d < 0 ? 0.07 : 0.22), 2));
      const double thread = 0.45 * std::exp(-std::pow(u / 0.3, 2));
      const double glow = 0.4 * bead * std::exp(-std::pow(u / (0.3 + 0.25 * bead), 2));
      const double a = std::min(0.8, thread + glow);
      if (a > 0.01) p.cv.Blend(x, y, {p.colour.r, p.colour.g, p.colour.b, static_cast<uint8_t>(std::lround(255 * a))});
    }
}

void Draw(Pen& p, const FigureStyle& s) {
  const double cx = p.cx(), cy = p.cy(), r = p.r();
  const int w = p.w, h = p.h;
  const double swing = std::sin(2 * kPi * s.frame / 8.0) * 0.55;
  switch (s.figure) {
    case Figure::kNone:
      break;
    case Figure::kStand:
      Person(p, {});
      break;
    case Figure::kWalk:
      Person(p, {.leftLeg = swing, .rightLeg = -swing, .frontArm = -swing * 0.8, .backArm = swing * 0.8});
      break;
    case Figure::kRise:
      Person(p, {.leftLeg = 0.1, .rightLeg = -0.4, .frontArm = kPi * 0.85, .backArm = kPi * 0.7});
      break;
    case Figure::kFall:
      Person(p, {.leftLeg = 0.5, .rightLeg = -0.2, .frontArm = kPi * 0.6, .backArm = -kPi * 0.6});
      break;
    case Figure::kCrouch:
      Person(p, {.leftLeg = 0.7, .rightLeg = -0.7, .frontArm = 0.8, .crouch = 1, .lean = 0.3});
      break;
    case Figure::kHurt:
      Person(p, {.leftLeg = 0.5, .rightLeg = 0.1, .frontArm = 2.2, .backArm = 2.6, .lean = -0.5});
      p.cv.Line(cx + r * 0.5, h * 0.15, cx + r * 0.8, h * 0.3, {255, 80, 60, 255}, 2);
      break;
    case Figure::kAttack:
      Person(p, {.leftLeg = 0.5,
                 .rightLeg = -0.4,
                 .frontArm = 0.6 + 0.7 * s.frame,
                 .lean = 0.2,
                 .sword = true,
                 .swordAngle = 1.0 + 0.7 * s.frame});
      break;
    case Figure::kLowAttack:
      Person(p, {.leftLeg = 0.8,
                 .rightLeg = -0.8,
                 .frontArm = 1.4,
                 .crouch = 1,
                 .lean = 0.4,
                 .sword = true,
                 .swordAngle = kPi / 2 + 0.2 * s.frame});
      break;
    case Figure::kDash:
    case Figure::kSlide:
      for (int k = 0; k < 3; ++k)
        p.cv.Line(w * 0.05, h * (0.35 + 0.15 * k), w * 0.3, h * (0.35 + 0.15 * k), p.light, 2);
      Person(
          p,
          s.figure == Figure::kDash
              ? Pose{.leftLeg = 1.0, .rightLeg = -0.6, .frontArm = 1.3, .backArm = -1.0, .lean = 0.8}
              : Pose{.leftLeg = 1.4, .rightLeg = 1.1, .frontArm = 2.0, .backArm = -0.6, .crouch = 0.6, .lean = -0.9});
      break;
    case Figure::kShadow:
      p.cv.FillCircle(cx, h * 0.28, r * 0.3, p.dark);
      for (int k = 0; k < 12; ++k) {
        const double t = k / 11.0;
        p.cv.FillRect(static_cast<int>(cx - r * (0.25 + 0.4 * t)), static_cast<int>(h * (0.35 + 0.05 * k)),
                      static_cast<int>(r * (0.5 + 0.8 * t)), static_cast<int>(h * 0.06) + 1, p.dark);
      }
      p.cv.FillCircle(cx - r * 0.1, h * 0.27, std::max(1.5, r * 0.06), {255, 60, 60, 255});
      p.cv.FillCircle(cx + r * 0.1, h * 0.27, std::max(1.5, r * 0.06), {255, 60, 60, 255});
      if (s.frame > 0) p.cv.Line(cx - r * 0.6, h * 0.5, cx - r * 0.6 - r * 0.1 * s.frame, h * 0.3, p.light, 2);
      break;
    case Figure::kCat:
    case Figure::kCatRun:
      Cat(p, s.figure == Figure::kCatRun, s.frame);
      break;
    case Figure::kDemon:
      Demon(p);
      break;
    case Figure::kObserver:
      Observer(p, s.frame == 1);
      break;
    case Figure::kOracle:
      Oracle(p);
      break;
    case Figure::kBoardFigure:
      BoardFigure(p);
      break;
    case Figure::kQueen:
      Queen(p, s.frame);
      break;
    case Figure::kLotus:
      Lotus(p);
      break;
    case Figure::kSwivelGun:
      SwivelGun(p, s.frame == 1);
      break;
    case Figure::kTube: {
      const Rgba steel{150, 156, 168, 255};
      const double half = std::max(3.0, w / 8.0);
      p.cv.FillRect(static_cast<int>(std::lround(cx - half)), 0, static_cast<int>(std::lround(2 * half)), h, steel);
      p.cv.FillRect(static_cast<int>(std::lround(cx - half * 0.6)), 0, std::max(1, static_cast<int>(half * 0.4)), h,
                    Shade(steel, 1.3));
      for (int k = 1; k < 3; ++k)
        p.cv.FillRect(static_cast<int>(std::lround(cx - half - 1)), h * k / 3,
                      static_cast<int>(std::lround(2 * half + 2)), 2, p.colour);
      break;
    }
    case Figure::kLaserHub: {
      // The bits circle the middle 20 pixels out (at the ring's scale):
      // the core stays well inside that.
      const double unit = std::min(w, h) / 80.0;
      FillHexagon(p, cx, cy, 11 * unit, Shade(p.colour, 0.7));
      FillHexagon(p, cx, cy, 8 * unit, p.colour);
      p.cv.FillCircle(cx, cy, 4.5 * unit, {120, 220, 255, 255});
      p.cv.FillCircle(cx - 1.5 * unit, cy - 1.5 * unit, 1.5 * unit, kWhiteColour);
      break;
    }
    case Figure::kLaserBit: {
      const double unit = std::min(w, h) / 40.0;
      p.cv.FillRect(static_cast<int>(std::lround(cx - 2.5 * unit)), static_cast<int>(std::lround(cy)),
                    static_cast<int>(std::lround(5 * unit)), static_cast<int>(std::lround(10 * unit)), p.dark);
      p.cv.FillCircle(cx, cy, 6.5 * unit, p.colour);
      p.cv.FillCircle(cx, cy - 1.5 * unit, 2.5 * unit, p.light);
      p.cv.FillCircle(cx, cy + 10 * unit, 2.5 * unit, {120, 220, 255, 255});
      break;
    }
    case Figure::kSword: {
      // Hilt at the top: pommel, grip, guard; the blade narrows to a point.
      const double unit = w / 16.0, guardY = std::min(h * 0.18, w * 0.9);
      const Rgba blade = Shade(p.light, 1.2);
      p.cv.FillCircle(cx, unit * 1.5, unit * 1.4, p.colour);
      p.cv.Line(cx, unit * 2, cx, guardY, p.dark, unit * 2.2);
      p.cv.Line(cx - w * 0.4, guardY, cx + w * 0.4, guardY, p.colour, unit * 2);
      FillRows(p, cx, guardY + unit, h - 2, blade, [&](double y) {
        const double t = (y - guardY) / (h - 2 - guardY);
        return w * 0.2 * (t < 0.85 ? 1 : (1 - t) / 0.15);
      });
      p.cv.Line(cx, guardY + unit * 2, cx, h * 0.85, Shade(blade, 0.8), std::max(1.0, unit * 0.6));
      break;
    }
    case Figure::kLimb:
      if (s.frame == 1) {
        FillRows(p, cx, h * 0.55, h * 0.85, p.colour,
                 [&](double y) { return w * (0.15 + 0.25 * (y - h * 0.55) / (h * 0.3)); });
        p.cv.FillCircle(cx, h * 0.5, std::min(w, h) * 0.14, p.dark);
      } else {
        p.cv.Line(cx, h * 0.18, cx, h * 0.82, p.colour, std::max(3.0, w * 0.2));
        p.cv.FillCircle(cx, h * 0.18, std::min(w, h) * 0.14, p.dark);
        p.cv.FillCircle(cx, h * 0.82, std::min(w, h) * 0.14, p.dark);
      }
      break;
    case Figure::kCreature:
      Creature(p);
      break;
    case Figure::kRingBand:
      RingBand(p);
      break;
    case Figure::kSlash: {
      // The arc sweeps further with every frame of the chain.
      const double reach = 0.4 + 0.25 * std::min(s.frame, 3);
      for (int k = 0; k < 120; ++k) {
        const double a = -kPi / 2 - kPi * 0.6 + kPi * 1.2 * reach * k / 119.0;
        const double thick = 2 + (w / 24.0) * std::sin(kPi * k / 119.0);
        p.cv.FillCircle(cx + std::cos(a) * w * 0.38, cy + std::sin(a) * h * 0.38, thick, k > 90 ? p.light : p.colour);
      }
      break;
    }
    case Figure::kRing:
      p.cv.Ring(cx, cy, r * 0.7, std::max(2.0, r * 0.18), p.colour);
      p.cv.Ring(cx, cy, r * 0.7, std::max(1.0, r * 0.06), p.light);
      break;
    case Figure::kBar:
      p.cv.FillRect(1, h / 4, w - 2, std::max(1, h / 2), p.colour);
      p.cv.FillRect(1, h / 4, w - 2, std::max(1, h / 6), p.light);
      break;
    case Figure::kCross:
      p.cv.FillRect(w / 3, 1, w / 3, h - 2, p.colour);
      p.cv.FillRect(1, h / 3, w - 2, h / 3, p.colour);
      p.cv.FillCircle(cx, cy, r * 0.2, p.light);
      break;
    case Figure::kCursor:
      p.cv.Ring(cx, cy, r * 0.6, 2, p.colour);
      p.cv.Line(cx, 1, cx, h * 0.3, p.colour, 2);
      p.cv.Line(cx, h * 0.7, cx, h - 2, p.colour, 2);
      p.cv.Line(1, cy, w * 0.3, cy, p.colour, 2);
      p.cv.Line(w * 0.7, cy, w - 2, cy, p.colour, 2);
      break;
    case Figure::kWing:
      for (int k = 0; k < 4; ++k)
        p.cv.Line(w * 0.12, h * 0.85, w * (0.45 + 0.15 * k), h * (0.15 + 0.12 * k), k % 2 ? p.light : p.colour,
                  std::max(2.0, h / 8.0));
      break;
    case Figure::kNeedle:
      for (int k = 0; k < h - 2; ++k) {
        const double half = (w / 2.0 - 1) * (1 - static_cast<double>(k) / h);
        p.cv.FillRect(static_cast<int>(cx - half), h - 1 - k, std::max(1, static_cast<int>(2 * half)), 1,
                      k < h / 3 ? p.colour : p.light);
      }
      break;
    case Figure::kStreak:
      SoftLine(p, 0.04, 0.96, 0.18);
      break;
    case Figure::kBeam:
      // From a little before the pivot to the far end of local -y (the
      // lower rows), where the hit rods of the spears and the red beams lie:
      // no light where nothing hurts.
      SoftLine(p, 0.4, 0.99, 0.12);
      break;
    case Figure::kGlow:
      // Faint but for a small bright middle: the fights spread glows many
      // times their cell's size and add them up, and a filled disc would
      // cover the player's view.
      Glowing(p, 0.14, 0.2, 0.35);
      break;
    case Figure::kPuff:
      // Two pictures in one. Added as light, only the colour times the
      // opacity shows: a thin ring, black within, so a glowing ring that
      // many can overlap without washing the view white. Drawn in black
      // over the scene, only the opacity shows: a wide lumpy band, soft on
      // both sides and clear in the middle, so a dark ring that reads as
      // smoke rather than a hoop. It is under half opaque and clear in the
      // middle, since dark rings spread it far past the screen every few
      // frames and the fight within must stay in sight.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
          const double d = std::hypot(dx, dy) / r;
          const double turn = std::atan2(dy, dx);
          const double e = d / (1 + 0.06 * std::sin(5 * turn + 0.7) + 0.05 * std::sin(3 * turn + 2.1));
          const double ring = 0.45 * std::exp(-std::pow((d - 0.8) / 0.08, 2));
          auto smooth = [](double t) {
            t = std::clamp(t, 0.0, 1.0);
            return t * t * (3 - 2 * t);
          };
          const double puff = 0.4 * smooth((e - 0.2) / 0.45) * smooth((1 - e) / 0.3);
          const double a = std::max(ring, puff);
          if (a > 0.004) p.cv.Blend(x, y, Mix({0, 0, 0, 255}, p.light, ring / a, a));
        }
      break;
    case Figure::kFaintRing:
      // Bursts grow it to many times its size, and some stretch it across
      // the whole view: a soft ring well short of opaque, clear inside.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
          const double a = 0.4 * std::exp(-std::pow((d - 0.55) / 0.08, 2));
          if (a > 0.004) p.cv.Blend(x, y, Mix(p.colour, p.light, a, a));
        }
      break;
    case Figure::kLight:
      // Drawn mostly with a blend that multiplies the scene by the texel's
      // colour plus its alpha: every texel is opaque, so that black leaves
      // the scene as it is and white doubles it; added as light, black adds
      // nothing.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double d = std::min(1.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r);
          const auto v = static_cast<uint8_t>(std::lround(255 * std::pow(1 - d * d, 1.5)));
          p.cv.Blend(x, y, {v, v, v, 255});
        }
      break;
    case Figure::kSpark:
      Soft(p, cx, cy, r * 0.6, p.colour);
      Star(p, cx, cy, r * 0.9, 4, p.light, std::max(1.0, r / 8));
      break;
    case Figure::kDoorGlow:
      // A ring of light at a door's foot, half in the floor: a door entered
      // with UP lets it rise and grow, one entered with DOWN lets it sink
      // and shrink, each in its own colour.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
          const double a = std::exp(-std::pow((d - 0.68) / 0.13, 2)) + 0.3 * std::exp(-4 * d * d);
          p.cv.Blend(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * std::min(1.0, a)))});
        }
      break;
    case Figure::kDoorArrow: {
      // The spark of a touched door: an arrow up, which a door entered with
      // DOWN shows turned over, pointing at the key to press.
      Soft(p, cx, cy, r * 0.95, {255, 255, 255, 150});
      const int tip = h / 8, neck = h / 2;
      for (int y = tip; y < neck; ++y) {
        const double half = w * 0.38 * (y - tip) / (neck - tip);
        p.cv.FillRect(static_cast<int>(std::lround(cx - half)), y, std::max(1, static_cast<int>(std::lround(2 * half))),
                      1, kWhiteColour);
      }
      p.cv.FillRect(static_cast<int>(std::lround(cx - w * 0.12)), neck, static_cast<int>(std::lround(w * 0.24)),
                    h * 7 / 8 - neck, kWhiteColour);
      break;
    }
    case Figure::kDot:
      Glowing(p, 0.07, 0.06, 0.25);
      break;
    case Figure::kCapsule:
      // A line about 24 pixels long in its 32-pixel cell, as the bolts and
      // beams that scale it by their length / 24 or 25 expect, so that their
      // pieces meet; the beams widen it many times over.
      SoftLine(p, 0.5 - 15.5 / 32, 0.5 + 15.5 / 32, 6.0 / 32, 2.5);
      break;
    case Figure::kShard:
    case Figure::kSplinter: {
      // A lens along the cell's height; a splinter is never fatter than
      // half as wide as it is long, whatever its cell.
      const double reach = s.figure == Figure::kSplinter ? std::min(w / 2.0 - 1, h / 4.0) : w / 2.0 - 1;
      for (int y = 1; y < h - 1; ++y) {
        const double half = reach * std::sin(kPi * y / h);
        p.cv.FillRect(static_cast<int>(std::lround(cx - half)), y, std::max(1, static_cast<int>(std::lround(2 * half))),
                      1, y > h / 3 && y < 2 * h / 3 ? p.light : p.colour);
      }
      break;
    }
    case Figure::kIceBlock: {
      // Added as light over the player it holds: a faint pale fill that
      // leaves him in sight, bright rims and facets that say ice.
      const double rr = r * 0.94;
      std::vector<std::pair<double, double>> hexagon;
      for (int k = 0; k < 6; ++k) hexagon.push_back({cx + rr * std::sin(k * kPi / 3), cy - rr * std::cos(k * kPi / 3)});
      FillPolygon(p, hexagon, kIceFill);
      Outline(p, hexagon, kIceRim, std::max(2.0, r / 24));
      for (int k = 0; k < 6; k += 2)
        p.cv.Line(cx, cy - rr * 0.2, hexagon[static_cast<size_t>(k)].first, hexagon[static_cast<size_t>(k)].second,
                  kIceFacet, std::max(1.0, r / 60));
      p.cv.Line(cx - rr * 0.55, cy - rr * 0.2, cx - rr * 0.2, cy - rr * 0.62, kIceRim, std::max(2.0, r / 20));
      break;
    }
    case Figure::kIceShard: {
      // Four looks of a broken piece of ice, pale and see-through.
      static const std::vector<std::pair<double, double>> kLooks[4] = {
          {{0.5, 0.08}, {0.9, 0.85}, {0.15, 0.7}},
          {{0.3, 0.1}, {0.85, 0.35}, {0.7, 0.9}, {0.15, 0.6}},
          {{0.44, 0.05}, {0.64, 0.12}, {0.6, 0.95}, {0.36, 0.88}},
          {{0.5, 0.1}, {0.88, 0.4}, {0.72, 0.88}, {0.25, 0.85}, {0.12, 0.4}},
      };
      std::vector<std::pair<double, double>> shape;
      for (const auto& [u, v] : kLooks[s.frame % 4]) shape.push_back({u * w, v * h});
      FillPolygon(p, shape, kIceFill);
      Outline(p, shape, kIceRim, std::max(1.5, r / 20));
      p.cv.Line(shape[0].first, shape[0].second, cx, cy, kIceFacet, 1);
      break;
    }
    case Figure::kBurst: {
      // Grows over the first half of the chain and fades over the rest.
      const double grow = std::min(1.0, (s.frame + 1) / 4.0);
      const uint8_t alpha = static_cast<uint8_t>(255 - 25 * std::max(0, s.frame - 3));
      Soft(p, cx, cy, r * grow, {p.colour.r, p.colour.g, p.colour.b, alpha});
      Star(p, cx, cy, r * grow, 6, {p.light.r, p.light.g, p.light.b, alpha}, 2);
      break;
    }
    case Figure::kWhite:
      p.cv.FillRect(0, 0, w, h, kWhiteColour);
      break;
    case Figure::kSun:
      Soft(p, cx, cy, r, p.colour);
      Star(p, cx, cy, r * 0.95, 8, p.light, 3);
      p.cv.FillCircle(cx, cy, r * 0.5, p.light);
      break;
    case Figure::kDebris:
      p.cv.FillRect(w / 6, h / 4, w * 2 / 3, h / 2, p.colour);
      p.cv.FillRect(w / 6, h / 4, w * 2 / 3, std::max(1, h / 8), p.light);
      break;
    case Figure::kEye:
      Eye(p, s.frame % 2 ? -1 : 1);
      break;
    case Figure::kBomb:
      p.cv.FillCircle(cx, cy + r * 0.1, r * 0.7, {50, 50, 60, 255});
      p.cv.FillCircle(cx - r * 0.25, cy - r * 0.15, r * 0.15, {150, 150, 170, 255});
      p.cv.Line(cx + r * 0.3, cy - r * 0.45, cx + r * 0.6, cy - r * 0.8, p.light, 2);
      p.cv.FillCircle(cx + r * 0.6, cy - r * 0.8, r * 0.12, {255, 200, 60, 255});
      break;
    case Figure::kTurret:
      p.cv.FillRect(w / 5, h / 2, w * 3 / 5, h * 2 / 5, p.colour);
      p.cv.FillCircle(cx, h / 2.0, r * 0.35, p.light);
      p.cv.Line(cx, h / 2.0, w * 0.9, h * 0.15, p.dark, std::max(2.0, r / 4));
      break;
    case Figure::kBlock:
      p.cv.FillRect(2, 2, w - 4, h - 4, p.colour);
      p.cv.FillRect(2, 2, w - 4, std::max(1, h / 6), p.light);
      p.cv.FrameRect(w / 4, h / 4, w / 2, h / 2, p.dark, std::max(1, w / 20));
      break;
    case Figure::kMachine:
      p.cv.FillRect(2, 2, w - 4, h - 4, Shade(p.colour, 0.8));
      p.cv.FrameRect(2, 2, w - 4, h - 4, p.light, std::max(1, std::min(w, h) / 16));
      for (int k = 0; k < 4; ++k) p.cv.FillCircle(k % 2 ? w - 7 : 6, k / 2 ? h - 7 : 6, std::min(2.0, r / 4), p.dark);
      p.cv.FillCircle(cx, cy, r * 0.3, p.light);
      break;
    case Figure::kTreeCore:
      // Notched ring, dark body, bright eye and cross hairs: it reads at two
      // and a half times its cell, and the blue pulses that copy it keep its
      // shape.
      p.cv.Ring(cx, cy, r * 0.8, r * 0.16, p.colour);
      for (int k = 0; k < 8; ++k) {
        const double a = 2 * kPi * (k + 0.5) / 8;
        p.cv.FillCircle(cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.07, p.dark);
      }
      p.cv.FillCircle(cx, cy, r * 0.62, Shade(p.colour, 0.3));
      for (int k = 0; k < 4; ++k) {
        const double a = kPi * k / 2;
        p.cv.Line(cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3, cx + std::cos(a) * r * 0.58,
                  cy + std::sin(a) * r * 0.58, p.light, std::max(1.5, r * 0.06));
      }
      p.cv.FillCircle(cx, cy, r * 0.22, p.light);
      p.cv.FillCircle(cx, cy, r * 0.09, kWhiteColour);
      break;
    case Figure::kOrb:
      p.cv.FillCircle(cx, cy, r * 0.8, p.colour);
      p.cv.FillCircle(cx - r * 0.25, cy - r * 0.25, r * 0.25, p.light);
      break;
    case Figure::kBlade:
      p.cv.Line(w * 0.2, h * 0.85, w * 0.85, h * 0.15, {220, 230, 240, 255}, std::max(3.0, r / 5));
      p.cv.Line(w * 0.1, h * 0.65, w * 0.4, h * 0.95, p.colour, std::max(3.0, r / 6));
      break;
    case Figure::kTablet:
      p.cv.FillRect(w / 4, h / 8, w / 2, h * 7 / 8 - 2, Shade(p.colour, 0.7));
      for (int k = 0; k < 4; ++k) p.cv.FillRect(w / 3, h / 4 + k * h / 8, w / 3, 2, p.light);
      break;
    case Figure::kShot:
      Soft(p, cx, cy, r * 0.9, p.colour);
      p.cv.FillCircle(cx, cy, r * 0.45, p.light);
      break;
    case Figure::kShield:
      for (int y = 2; y < h - 2; ++y) {
        const double t = static_cast<double>(y) / h;
        const double half = (w / 2.0 - 2) * (t < 0.6 ? 1.0 : (1 - t) / 0.4);
        p.cv.FillRect(static_cast<int>(cx - half), y, static_cast<int>(2 * half), 1, p.colour);
      }
      p.cv.Line(cx, h * 0.15, cx, h * 0.8, p.light, 2);
      break;
    case Figure::kZigzag:
      for (int k = 0; k < 6; ++k)
        p.cv.Line(w * k / 6.0, k % 2 ? h * 0.25 : h * 0.75, w * (k + 1) / 6.0, k % 2 ? h * 0.75 : h * 0.25,
                  k % 2 ? p.light : p.colour, std::max(2.0, h / 10.0));
      break;
    case Figure::kStone:
      p.cv.FillCircle(cx, cy, r * 0.85, {130, 120, 110, 255});
      p.cv.FillCircle(cx - r * 0.3, cy - r * 0.2, r * 0.2, {100, 92, 85, 255});
      p.cv.FillCircle(cx + r * 0.3, cy + r * 0.3, r * 0.15, {100, 92, 85, 255});
      break;
    case Figure::kSnowball:
      Soft(p, cx, cy, r * 0.9, {190, 220, 255, 255});
      p.cv.FillCircle(cx, cy, r * 0.5, {235, 245, 255, 255});
      Star(p, cx, cy, r * 0.7, 3, kWhiteColour, 2);
      break;
    case Figure::kDome: {
      // On the floor of its tile: the tile is half the cell.
      const double base = cy + h / 4.0, rr = w / 4.0;
      FillRows(p, cx, base - rr, base, p.colour,
               [&](double y) { return std::sqrt(rr * rr - (base - y) * (base - y)); });
      p.cv.FillRect(static_cast<int>(cx - rr - 2), static_cast<int>(base - 5), static_cast<int>(2 * rr + 4), 5, p.dark);
      break;
    }
    case Figure::kTurretHead:
      p.cv.FillCircle(cx, cy, r * 0.28, p.light);
      p.cv.FillCircle(cx, cy, r * 0.12, p.dark);
      break;
    case Figure::kBarrel:
      p.cv.Line(cx, cy, cx, h - 3, p.dark, std::max(3.0, w / 7.0));
      p.cv.FillRect(static_cast<int>(cx - w / 8.0), h - 5, static_cast<int>(w / 4.0), 4, p.colour);
      break;
    case Figure::kLaserBox: {
      const double half = w / 4.0 - 2;
      p.cv.FillRect(static_cast<int>(cx - half), static_cast<int>(cy - half), static_cast<int>(2 * half),
                    static_cast<int>(2 * half), p.colour);
      p.cv.FillRect(static_cast<int>(cx - half), static_cast<int>(cy - half), static_cast<int>(2 * half), 3, p.light);
      // Barrels A and B at local x 5 and -7, their mouths at y 16 and beyond.
      for (const double bx : {5.0, -7.0}) p.cv.Line(cx + bx, cy + half - 2, cx + bx, cy + half + 8, p.dark, 4);
      p.cv.FillCircle(cx, cy, half * 0.35, {120, 220, 255, 255});
      break;
    }
    case Figure::kTankHull: {
      const double top = cy - 16, bottom = cy + 34, half = 22;
      p.cv.FillRect(static_cast<int>(cx - half), static_cast<int>(top), static_cast<int>(2 * half),
                    static_cast<int>(bottom - top), Shade(p.colour, 0.75));
      p.cv.FillRect(static_cast<int>(cx - half), static_cast<int>(bottom - 6), static_cast<int>(2 * half), 6, p.dark);
      p.cv.FillCircle(cx, cy, 13, {240, 240, 235, 255});
      p.cv.FillCircle(cx, cy, 6, kOutline);
      p.cv.FillCircle(cx - 2, cy - 2, 2, kWhiteColour);
      break;
    }
    case Figure::kTankShell:
      // A curved plate reaching left from its hinge; the mirrored one
      // reaches right.
      FillRows(p, cx - 2, cy - 6, cy + 5, p.colour, [&](double y) { return 18 - std::max(0.0, cy - y) * 1.2; });
      p.cv.FillRect(static_cast<int>(cx - 18), static_cast<int>(cy - 1), 34, 2, p.light);
      break;
    case Figure::kTankLid:
      // The left half of a disc over the eye; two of them shut it.
      FillRows(p, cx - 7, cy - 14, cy + 14, p.colour, [&](double y) {
        const double dy = y - cy;
        return dy * dy < 196 ? std::sqrt(196 - dy * dy) / 2 : 0;
      });
      break;
    case Figure::kLantern:
      p.cv.FillRect(static_cast<int>(cx - r * 0.1), 2, static_cast<int>(r * 0.2), h / 5, p.dark);
      p.cv.FillRect(static_cast<int>(cx - r * 0.45), h / 5, static_cast<int>(r * 0.9), h * 3 / 5, p.colour);
      Soft(p, cx, cy + r * 0.1, r * (0.35 + 0.1 * (s.frame % 3)), {255, 230, 120, 255});
      break;
    case Figure::kGate:
      p.cv.FrameRect(w / 8, h / 10, w * 3 / 4, h * 9 / 10 - 1, p.colour, std::max(2, w / 12));
      for (int k = 1; k < 4; ++k)
        p.cv.FillRect(w / 8 + k * w * 3 / 16, h / 10 + s.frame * h / 10, std::max(1, w / 24),
                      h * 8 / 10 - s.frame * h / 10, p.light);
      break;
    case Figure::kScythe:
      p.cv.Line(w * 0.3, h * 0.95, w * 0.55, h * 0.1, Shade(p.colour, 0.6), std::max(2.0, r / 8));
      p.cv.Ring(w * 0.35, h * 0.35, r * 0.45, std::max(2.0, r / 7), {220, 230, 240, 255});
      break;
    case Figure::kGlass:
    case Figure::kGlassCracked:
      p.cv.FillRect(1, 1, w - 2, h - 2, {170, 230, 255, 110});
      p.cv.FrameRect(1, 1, w - 2, h - 2, {210, 245, 255, 255}, std::max(1, w / 20));
      p.cv.Line(w * 0.2, h * 0.1, w * 0.5, h * 0.3, kWhiteColour, 1);
      if (s.figure == Figure::kGlassCracked) {
        // Cracks running from a point a third of the way down.
        const double px = w * 0.55, py = h * 0.35;
        p.cv.Line(px, py, w * 0.05, h * 0.2, kWhiteColour, 1);
        p.cv.Line(px, py, w * 0.95, h * 0.1, kWhiteColour, 1);
        p.cv.Line(px, py, w * 0.15, h * 0.7, kWhiteColour, 1);
        p.cv.Line(px, py, w * 0.9, h * 0.9, kWhiteColour, 1);
        p.cv.Line(w * 0.15, h * 0.7, w * 0.6, h * 0.98, kWhiteColour, 1);
      }
      break;
    case Figure::kGear:
      for (int k = 0; k < 10; ++k) {
        const double a = 2 * kPi * k / 10;
        p.cv.FillCircle(cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78, r * 0.14, p.colour);
      }
      p.cv.FillCircle(cx, cy, r * 0.72, p.colour);
      p.cv.FillCircle(cx, cy, r * 0.25, p.dark);
      break;
    case Figure::kNumeral:
      p.cv.FillCircle(cx, cy, r * 0.85, Shade(p.colour, 0.5));
      CentredText(p.cv, p.fonts.large, cx, cy, std::to_string(s.frame), p.light);
      break;
    case Figure::kDoorOpen:
    case Figure::kDoorShut:
      p.cv.FillRect(w / 8, h / 8, w * 3 / 4, h * 7 / 8 - 1,
                    s.figure == Figure::kDoorOpen ? Rgba{20, 10, 30, 230} : p.colour);
      p.cv.FrameRect(w / 8, h / 8, w * 3 / 4, h * 7 / 8 - 1, p.light, 2);
      if (s.figure == Figure::kDoorShut)
        for (int k = 1; k < 3; ++k) p.cv.FillRect(w / 8 + k * w / 4, h / 8, 2, h * 7 / 8 - 1, p.dark);
      break;
    case Figure::kSavePoint: {
      // A crystal floating over a plinth marked SAVE, in a beam of light:
      // nothing else in the game looks like it.
      const Rgba crystal{120, 225, 255, 255}, deep{40, 120, 200, 255};
      const int plinthTop = h - std::max(12, h / 6);
      for (int y = h / 8; y < plinthTop; ++y)
        p.cv.FillRect(static_cast<int>(cx - w * 0.22), y, static_cast<int>(w * 0.44), 1,
                      {crystal.r, crystal.g, crystal.b, static_cast<uint8_t>(30 + 60 * (y - h / 8) / plinthTop)});
      const double gemY = h * 0.4, gemHalfH = std::min(h * 0.22, w * 0.55), gemHalfW = w * 0.3;
      FillRows(p, cx, gemY - gemHalfH, gemY + gemHalfH, crystal,
               [&](double y) { return gemHalfW * (1 - std::abs(y - gemY) / gemHalfH); });
      FillRows(p, cx + gemHalfW * 0.25, gemY - gemHalfH * 0.7, gemY + gemHalfH * 0.9, deep,
               [&](double y) { return gemHalfW * 0.3 * (1 - std::abs(y - gemY) / gemHalfH); });
      p.cv.Line(cx - gemHalfW * 0.5, gemY - gemHalfH * 0.3, cx, gemY - gemHalfH * 0.85, kWhiteColour, 1.5);
      p.cv.FillRect(static_cast<int>(w * 0.08), plinthTop, static_cast<int>(w * 0.84), h - plinthTop - 1,
                    Shade(p.colour, 0.55));
      p.cv.FillRect(static_cast<int>(w * 0.08), plinthTop, static_cast<int>(w * 0.84), 2, p.light);
      CentredText(p.cv, p.fonts.small, cx, plinthTop + (h - plinthTop) / 2.0 + 1, "SAVE", kWhiteColour);
      break;
    }
    case Figure::kCandle:
      p.cv.FillRect(w / 3, h / 2, w / 3, h / 2 - 1, {235, 230, 210, 255});
      Soft(p, cx, h * 0.3, r * 0.6, {255, 170, 40, 255});
      p.cv.FillCircle(cx, h * 0.32, r * 0.18, {255, 240, 160, 255});
      break;
    case Figure::kTile:
      p.cv.FillRect(0, 0, w, h, p.colour);
      p.cv.FillRect(0, 0, w, std::max(1, h / 6), p.light);
      p.cv.FrameRect(0, 0, w, h, p.dark, 1);
      break;
    case Figure::kSign:
      for (int y = 0; y < h * 0.8; ++y) {
        const double half = w * 0.45 * y / (h * 0.8);
        p.cv.FillRect(static_cast<int>(cx - half), y + h / 10, static_cast<int>(2 * half), 1, {250, 210, 40, 255});
      }
      p.cv.FillRect(static_cast<int>(cx - 1), h * 4 / 10, 3, h * 3 / 10, kOutline);
      p.cv.FillRect(static_cast<int>(cx - 1), h * 8 / 10, 3, 3, kOutline);
      break;
    case Figure::kPickup:
      p.cv.FillCircle(cx, cy, r * 0.85, p.colour);
      p.cv.Ring(cx, cy, r * 0.85, 2, p.light);
      CentredText(p.cv, p.fonts.small, cx, cy, s.letters, kWhiteColour);
      break;
    case Figure::kGaugeStrip:
      // The overlay cuts these to length: an even ramp from end to end.
      for (int x = 0; x < w; ++x) p.cv.FillRect(x, 0, 1, h, Shade(p.colour, 0.7 + 0.5 * x / std::max(1, w)));
      p.cv.FillRect(0, 0, w, std::max(1, h / 4), p.light);
      break;
    case Figure::kFrame:
      p.cv.FillRect(1, 1, w - 2, h - 2, {10, 10, 20, 140});
      p.cv.FrameRect(0, 0, w, h, p.light, std::max(1, std::min(w, h) / 12));
      break;
    case Figure::kHexagon:
      Polygon(p, cx, cy, r * 0.85, 6, p.colour, 2, kPi / 6);
      break;
    case Figure::kMark:
      p.cv.FillRect(0, 0, w, h, Shade(p.colour, 0.6));
      p.cv.FrameRect(0, 0, w, h, p.light, 1);
      CentredText(p.cv, p.fonts.small, cx, cy, s.letters, kWhiteColour);
      break;
    case Figure::kSegment: {
      // Shown on a honeycomb cell some 30 pixels across, whatever the size
      // of its own cell: a small plate in the middle, clear around it.
      const int pw = std::min(w - 2, 22), ph = std::min(h - 2, 14);
      const int px = (w - pw) / 2, py = (h - ph) / 2;
      p.cv.FillRect(px, py, pw, ph, Shade(p.colour, 0.45));
      p.cv.FrameRect(px, py, pw, ph, p.light, 1);
      CentredText(p.cv, p.fonts.small, cx, cy, std::to_string(s.frame), kWhiteColour);
      break;
    }
    case Figure::kPortrait:
      Paste(p.cv, DrawPortrait(s.frame, w, h), 0, 0);
      break;
    case Figure::kLogo:
      for (int k = 0; k < 8; ++k) p.cv.Ring(cx, cy, r * (0.3 + 0.08 * k), 2, Shade(p.colour, 0.6 + 0.1 * k));
      CentredText(p.cv, p.fonts.large, cx, cy, s.letters, kWhiteColour);
      break;
    case Figure::kEmblem:
      // The picture's origin lies at (96, 102) of the cell: the emblem's
      // centre, with the name running out to the right.
      Soft(p, w * 0.375, h * 0.4, r * 0.7, Shade(p.colour, 0.8));
      for (int k = 0; k < 3; ++k) p.cv.Ring(w * 0.375, h * 0.4, r * (0.42 + 0.12 * k), 3 - k, p.light);
      Star(p, w * 0.375, h * 0.4, r * 0.36, 6, kWhiteColour, 2);
      CentredText(p.cv, p.fonts.large, cx, h * 0.82, s.letters, kWhiteColour);
      break;
    case Figure::kDisc:
      p.cv.FillCircle(cx, cy, r * 0.9, Shade(p.colour, 0.45));
      p.cv.Ring(cx, cy, r * 0.9, std::max(2.0, r * 0.05), p.light);
      for (int k = 0; k < s.frame; ++k) p.cv.Ring(cx, cy, r * (0.42 + 0.14 * k), std::max(2.0, r * 0.06), p.colour);
      for (int k = 0; k < 6; ++k) {
        const double a = 2 * kPi * k / 6;
        p.cv.FillCircle(cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.05, p.light);
      }
      p.cv.FillCircle(cx, cy, r * 0.22, p.light);
      break;
    case Figure::kOrbit:
      p.cv.Ring(cx, cy, r * 0.95, std::max(2.0, r * 0.04), p.light);
      p.cv.Ring(cx, cy, r * 0.86, std::max(1.0, r * 0.015), p.colour);
      for (int k = 0; k < 12; ++k) {
        const double a = 2 * kPi * k / 12;
        p.cv.Line(cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, cx + std::cos(a) * r * 0.95,
                  cy + std::sin(a) * r * 0.95, p.light, 2);
      }
      break;
    case Figure::kLamp:
      FillHexagon(p, cx, cy, r * 0.9, s.frame ? p.light : Shade(p.colour, 0.35));
      FillHexagon(p, cx, cy, r * 0.55, s.frame ? kWhiteColour : Shade(p.colour, 0.5));
      break;
    case Figure::kCloud: {
      // White, so that the sprite's colour tints it; soft edges, no outline.
      constexpr double kPuffs[3][3][3] = {{{0.35, 0.55, 0.3}, {0.6, 0.45, 0.35}, {0.5, 0.62, 0.28}},
                                          {{0.3, 0.5, 0.25}, {0.5, 0.5, 0.32}, {0.7, 0.52, 0.24}},
                                          {{0.45, 0.4, 0.3}, {0.55, 0.62, 0.3}, {0.35, 0.6, 0.22}}};
      for (const auto& puff : kPuffs[s.frame % 3]) Soft(p, w * puff[0], h * puff[1], r * 2 * puff[2], kWhiteColour);
      break;
    }
    case Figure::kScene:
      for (int k = 0; k < 8; ++k) p.cv.FillRect(0, h * k / 8, w, h / 8 + 1, Shade(p.colour, 0.4 + 0.1 * k));
      p.cv.FillCircle(w * 0.7, h * 0.3, r * 0.25, p.light);
      p.cv.FrameRect(0, 0, w, h, p.light, 2);
      CentredText(p.cv, p.fonts.small, cx, h - 12, s.letters, kWhiteColour);
      break;
  }
}

// Soft shapes are drawn without an outline: they are blended as light.
bool Outlined(Figure f) {
  switch (f) {
    case Figure::kGlow:
    case Figure::kPuff:
    case Figure::kIceBlock:
    case Figure::kIceShard:
    case Figure::kLight:
    case Figure::kStreak:
    case Figure::kBeam:
    case Figure::kSpark:
    case Figure::kDoorGlow:
    case Figure::kDoorArrow:
    case Figure::kDot:
    case Figure::kCapsule:
    case Figure::kFaintRing:
    case Figure::kShard:
    case Figure::kSplinter:
    case Figure::kBurst:
    case Figure::kWhite:
    case Figure::kSun:
    case Figure::kShot:
    case Figure::kGaugeStrip:
    case Figure::kTile:
    case Figure::kFrame:
    case Figure::kScene:
    case Figure::kPortrait:
    case Figure::kGlass:
    case Figure::kGlassCracked:
    case Figure::kCloud:
    case Figure::kEmblem:
    case Figure::kRingBand:
    case Figure::kOracle:
    case Figure::kCreature:  // a silhouette: it is drawn black
    case Figure::kNone:
      return false;
    default:
      return true;
  }
}

void AddOutline(Canvas& c) {
  std::vector<uint8_t> solid(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
  for (size_t i = 0; i < solid.size(); ++i) solid[i] = c.pixels[i * 4 + 3] >= 128;
  auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < c.width && y < c.height && solid[static_cast<size_t>(y * c.width + x)];
  };
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) c.Blend(x, y, kOutline);
}

}  // namespace

int TextWidth(const GlyphFont& font, const std::string& text) {
  int width = 0;
  for (char ch : text)
    if (const Glyph* g = font.Find(static_cast<unsigned char>(ch))) width += g->advance;
  return width;
}

Rgba FamilyColour(Family family, int colourKind) {
  if (colourKind >= 0)
    return colourKind % 8 == 7 ? Rgba{235, 235, 235, 255} : Hue(kKindHues[colourKind % 8], 0.9, 0.55);
  switch (family) {
    case Family::kPlayer:
      return Hue(0.6, 0.7, 0.55);
    case Family::kWeapon:
      return Hue(0.52, 0.9, 0.7);
    case Family::kEnemy:
      return Hue(0.98, 0.75, 0.5);
    case Family::kGimmick:
      return Hue(0.1, 0.6, 0.5);
    case Family::kParticle:
      return Hue(0.15, 0.9, 0.65);
    case Family::kGauge:
      return Hue(0.35, 0.7, 0.5);
    case Family::kPickup:
      return Hue(0.8, 0.7, 0.55);
    case Family::kPortrait:
      return Hue(0.08, 0.5, 0.6);
    case Family::kLogo:
      return Hue(0.65, 0.5, 0.45);
    case Family::kScene:
      return Hue(0.55, 0.4, 0.45);
  }
  return {200, 200, 200, 255};
}

namespace {

Canvas DrawToSize(const FigureStyle& style, int w, int h, const FigureFonts& fonts) {
  Canvas c(std::max(1, w), std::max(1, h));
  const Rgba colour = FamilyColour(style.family, style.colourKind);
  Pen pen{c, c.width, c.height, colour, Shade(colour, 1.45), Shade(colour, 0.5), fonts};
  Draw(pen, style);
  if (Outlined(style.figure)) AddOutline(c);
  return c;
}

// The lowest row holding an opaque texel (alpha 128 or more), -1 for none.
int LowestOpaqueRow(const Canvas& c) {
  for (int y = c.height - 1; y >= 0; --y)
    for (int x = 0; x < c.width; ++x)
      if (c.pixels[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 4 + 3] >= 128)
        return y;
  return -1;
}

}  // namespace

Canvas DrawFigure(const FigureStyle& style, int w, int h, const FigureFonts& fonts) {
  if (style.feetRow < 0) return DrawToSize(style, w, h, fonts);
  // People are drawn to their cell's height: the largest that keeps the
  // feet over the floor's row, moved down onto it by what is left.
  for (int size = h; size > h / 2; --size) {
    const Canvas drawn = DrawToSize(style, w, size, fonts);
    const int lowest = LowestOpaqueRow(drawn);
    if (lowest >= style.feetRow) continue;
    Canvas c(std::max(1, w), std::max(1, h));
    Paste(c, drawn, 0, lowest < 0 ? 0 : style.feetRow - 1 - lowest);
    return c;
  }
  return DrawToSize(style, w, h, fonts);
}

void Paste(Canvas& sheet, const Canvas& cell, int x, int y) {
  for (int j = 0; j < cell.height; ++j)
    for (int i = 0; i < cell.width; ++i) {
      const uint8_t* p =
          &cell.pixels[(static_cast<size_t>(j) * static_cast<size_t>(cell.width) + static_cast<size_t>(i)) * 4];
      if (p[3]) sheet.Blend(x + i, y + j, {p[0], p[1], p[2], p[3]});
    }
}

}  // namespace makedata

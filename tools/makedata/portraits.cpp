#include "tools/makedata/portraits.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/makedata/figures.h"

namespace makedata {

namespace {

constexpr double kPi = 3.141592653589793;

struct Point {
  double x, y;
};

// Shapes in the 112 x 128 units of a face cell, scaled to the cell drawn
// and smoothed by 3 x 3 samples a pixel.
class Sketch {
 public:
  Sketch(Canvas& canvas) : cv_(canvas), sx_(canvas.width / 112.0), sy_(canvas.height / 128.0) {}

  void Ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    Fill(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](double x, double y) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy <= 1;
    });
  }
  void Circle(double cx, double cy, double r, Rgba c) { Ellipse(cx, cy, r, r, c); }
  void Ring(double cx, double cy, double r, double thickness, Rgba c) {
    Fill(cx - r - thickness, cy - r - thickness, cx + r + thickness, cy + r + thickness, c,
         [&](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) <= thickness / 2; });
  }
  void Rect(double x0, double y0, double x1, double y1, Rgba c) {
    Fill(x0, y0, x1, y1, c, [](double, double) { return true; });
  }
  void Poly(std::initializer_list<Point> points, Rgba c) {
    const std::vector<Point> p(points);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Point& q : p) {
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    Fill(x0, y0, x1, y1, c, [&](double x, double y) {
      bool inside = false;
      for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
          inside = !inside;
      return inside;
    });
  }
  void Line(double x0, double y0, double x1, double y1, double thickness, Rgba c) {
    const double len = std::max(1e-6, std::hypot(x1 - x0, y1 - y0));
    const double pad = thickness;
    Fill(std::min(x0, x1) - pad, std::min(y0, y1) - pad, std::max(x0, x1) + pad, std::max(y0, y1) + pad, c,
         [&](double x, double y) {
           const double t = std::clamp(((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / (len * len), 0.0, 1.0);
           return std::hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) <= thickness / 2;
         });
  }
  // An arc of a circle from angle a0 to a1 (radians, 0 to the right, y down).
  void Arc(double cx, double cy, double r, double a0, double a1, double thickness, Rgba c) {
    const int steps = 16;
    for (int k = 0; k < steps; ++k) {
      const double t0 = a0 + (a1 - a0) * k / steps, t1 = a0 + (a1 - a0) * (k + 1) / steps;
      Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), thickness, c);
    }
  }
  // The whole cell from `top` to `bottom` colour.
  void Backdrop(Rgba top, Rgba bottom) {
    for (int y = 0; y < cv_.height; ++y) {
      const double t = static_cast<double>(y) / std::max(1, cv_.height - 1);
      const Rgba c{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t), 255};
      for (int x = 0; x < cv_.width; ++x) cv_.Blend(x, y, c);
    }
  }

 private:
  static uint8_t Lerp(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

  template <typename Inside>
  void Fill(double x0, double y0, double x1, double y1, Rgba c, Inside inside) {
    const int px0 = std::max(0, static_cast<int>(std::floor(x0 * sx_)) - 1);
    const int py0 = std::max(0, static_cast<int>(std::floor(y0 * sy_)) - 1);
    const int px1 = std::min(cv_.width - 1, static_cast<int>(std::ceil(x1 * sx_)) + 1);
    const int py1 = std::min(cv_.height - 1, static_cast<int>(std::ceil(y1 * sy_)) + 1);
    for (int py = py0; py <= py1; ++py)
      for (int px = px0; px <= px1; ++px) {
        int hits = 0;
        for (int j = 0; j < 3; ++j)
          for (int i = 0; i < 3; ++i) hits += inside((px + (i + 0.5) / 3) / sx_, (py + (j + 0.5) / 3) / sy_);
        if (hits) cv_.Blend(px, py, {c.r, c.g, c.b, static_cast<uint8_t>(c.a * hits / 9)});
      }
  }

  Canvas& cv_;
  double sx_, sy_;
};

const Rgba kInk{20, 18, 28, 255};
const Rgba kWhite{250, 250, 250, 255};
const Rgba kSkin{240, 205, 175, 255};

// Shoulders, neck and head of a person; the rest is drawn on top.
void Bust(Sketch& s, Rgba skin, Rgba clothes, double headRx = 25, double headRy = 30) {
  s.Poly({{10, 128}, {22, 104}, {90, 104}, {102, 128}}, clothes);
  s.Rect(48, 80, 64, 106, Shade(skin, 0.85));
  s.Ellipse(56, 58, headRx, headRy, skin);
}

void OpenEyes(Sketch& s, double y, double apart, Rgba iris) {
  for (double side : {-1.0, 1.0}) {
    const double x = 56 + side * apart;
    s.Ellipse(x, y, 6, 4.5, kWhite);
    s.Circle(x, y, 3.4, iris);
    s.Circle(x, y, 1.6, kInk);
    s.Circle(x + 1.2, y - 1.3, 0.9, kWhite);
  }
}

void Player(Sketch& s) {
  s.Backdrop(Hue(0.6, 0.55, 0.38), Hue(0.62, 0.6, 0.18));
  Bust(s, kSkin, Hue(0.6, 0.6, 0.45));
  s.Poly({{30, 104}, {56, 114}, {82, 104}, {76, 98}, {56, 106}, {36, 98}}, Hue(0.0, 0.75, 0.5));  // scarf
  const Rgba hair = Hue(0.63, 0.45, 0.22);
  s.Ellipse(56, 40, 28, 18, hair);
  s.Poly({{28, 42}, {40, 30}, {84, 34}, {82, 56}, {72, 44}, {56, 50}, {44, 42}, {30, 58}}, hair);  // side fringe
  OpenEyes(s, 62, 11, Hue(0.58, 0.7, 0.45));
  s.Line(51, 77, 61, 77, 2, Shade(kSkin, 0.6));
}

// The voice the player hears: his own outline in shadow, eyes alight.
void OtherVoice(Sketch& s) {
  s.Backdrop(Hue(0.78, 0.5, 0.3), Hue(0.75, 0.6, 0.1));
  const Rgba shade = Hue(0.72, 0.35, 0.12);
  Bust(s, shade, Shade(shade, 0.8));
  s.Ellipse(56, 40, 28, 18, shade);
  s.Poly({{28, 42}, {40, 30}, {84, 34}, {82, 56}, {72, 44}, {56, 50}, {44, 42}, {30, 58}}, shade);
  for (double side : {-1.0, 1.0}) {
    s.Ellipse(56 + side * 11, 62, 6, 2.5, Hue(0.5, 0.9, 0.8));
    s.Ellipse(56 + side * 11, 62, 3, 1.2, kWhite);
  }
}

void EyeKing(Sketch& s) {
  s.Backdrop(Hue(0.98, 0.6, 0.3), Hue(0.0, 0.7, 0.1));
  const Rgba gold = Hue(0.13, 0.85, 0.55);
  s.Poly({{22, 36}, {28, 10}, {40, 28}, {56, 6}, {72, 28}, {84, 10}, {90, 36}}, gold);  // crown
  s.Ellipse(56, 72, 44, 34, Hue(0.98, 0.45, 0.35));                                     // lids
  s.Ellipse(56, 72, 38, 27, kWhite);
  for (double a : {0.3, 1.2, 2.4, 3.0})
    s.Line(56 + 38 * std::cos(a) * 0.95, 72 + 27 * std::sin(a) * 0.95, 56 + 24 * std::cos(a), 72 + 17 * std::sin(a),
           1.2, Hue(0.0, 0.8, 0.55));  // veins
  s.Circle(56, 72, 17, Hue(0.02, 0.85, 0.45));
  s.Circle(56, 72, 8, kInk);
  s.Circle(61, 66, 3, kWhite);
}

// The queen of ice as her sprite shows her: a tall collar of ice behind
// her head, long white hair, a gold crown of three points with a cyan stone,
// her eyes closed, a white stole over a gown in the story characters'
// colour.
void QueenEternal(Sketch& s) {
  s.Backdrop(Hue(0.55, 0.5, 0.42), Hue(0.6, 0.55, 0.16));
  const Rgba hair = {226, 232, 244, 255}, fur = {244, 244, 240, 255};
  const Rgba gown = FamilyColour(Family::kPortrait, -1);
  // The tall collar of ice behind her head, its points fanning out from
  // her neck.
  const Rgba ice = {172, 218, 246, 255};
  for (double side : {-1.0, 1.0})
    for (const double degrees : {30.0, 55.0, 80.0}) {
      const double a = side * degrees * kPi / 180, dx = std::sin(a), dy = -std::cos(a);
      const double reach = degrees > 60 ? 56 : 92;
      s.Poly({{56 + dx * 30 - dy * 9, 104 + dy * 30 + dx * 9},
              {56 + dx * reach, 104 + dy * reach},
              {56 + dx * 30 + dy * 9, 104 + dy * 30 - dx * 9}},
             ice);
      s.Line(56 + dx * 34, 104 + dy * 34, 56 + dx * (reach - 6), 104 + dy * (reach - 6), 1.5, kWhite);
    }
  s.Poly({{26, 48}, {86, 48}, {96, 128}, {16, 128}}, hair);  // hair falling behind
  Bust(s, {246, 228, 222, 255}, gown, 23, 29);
  s.Poly({{40, 128}, {56, 112}, {72, 128}}, Shade(gown, 1.45));  // the bodice's light panel
  s.Poly({{14, 116}, {30, 100}, {48, 104}, {56, 112}, {64, 104}, {82, 100}, {98, 116}, {80, 122}, {56, 118}, {32, 122}},
         fur);  // the stole
  s.Ellipse(56, 40, 26, 16, hair);
  s.Poly({{30, 40}, {56, 34}, {82, 40}, {80, 60}, {56, 44}, {32, 60}}, hair);
  const Rgba gold = Hue(0.14, 0.8, 0.6);
  s.Poly({{38, 30}, {39, 16}, {47, 22}, {56, 6}, {65, 22}, {73, 16}, {74, 30}}, gold);  // crown
  s.Circle(56, 24, 3, Hue(0.5, 0.9, 0.6));
  for (double side : {-1.0, 1.0}) s.Arc(56 + side * 10, 60, 6, 0.2, kPi - 0.2, 1.8, Hue(0.6, 0.4, 0.3));  // closed
  s.Ellipse(56, 77, 4, 1.8, Hue(0.95, 0.5, 0.6));
}

void DivideGate(Sketch& s) {
  s.Backdrop(Hue(0.08, 0.2, 0.35), Hue(0.08, 0.25, 0.12));
  const Rgba stone = {150, 145, 138, 255};
  s.Rect(18, 14, 94, 122, Shade(stone, 0.7));
  s.Rect(22, 18, 90, 118, stone);
  s.Poly({{56, 8}, {66, 18}, {46, 18}}, Shade(stone, 0.7));  // keystone
  s.Line(56, 18, 56, 118, 3, kInk);                          // the split
  const Rgba glow = Hue(0.08, 0.95, 0.6);
  s.Rect(30, 52, 48, 58, glow);
  s.Rect(64, 52, 82, 58, glow);
  for (double side : {-1.0, 1.0}) {
    s.Line(56 + side * 34, 30, 56 + side * 52, 6, 4, {210, 215, 225, 255});  // blades
    s.Line(56 + side * 34, 100, 56 + side * 52, 124, 4, {210, 215, 225, 255});
  }
  s.Rect(34, 84, 78, 88, Shade(stone, 0.5));
}

void Observer(Sketch& s) {
  s.Backdrop(Hue(0.47, 0.45, 0.3), Hue(0.5, 0.5, 0.1));
  const Rgba cloak = Hue(0.52, 0.3, 0.2);
  s.Poly({{6, 128}, {30, 24}, {56, 10}, {82, 24}, {106, 128}}, cloak);  // hood and cloak
  s.Ellipse(56, 62, 21, 26, Hue(0.5, 0.2, 0.08));                       // face in shadow
  s.Ring(56, 58, 9, 2.5, Hue(0.13, 0.7, 0.6));                          // the lens
  s.Circle(56, 58, 5, Hue(0.5, 0.9, 0.75));
  s.Circle(57.5, 56.5, 1.6, kWhite);
  for (int k = 0; k < 3; ++k) s.Line(40 + 16 * k, 104, 40 + 16 * k, 124, 2, Hue(0.13, 0.6, 0.5));  // clasps
}

// A face of live and dead cells: the figure of the board.
void BoardFigure(Sketch& s, double hue) {
  s.Backdrop(Hue(hue, 0.5, 0.25), Hue(hue, 0.6, 0.08));
  static constexpr const char* kCells[] = {
      "..####..",  //
      ".######.",  //
      "##.##.##",  //
      "########",  //
      "########",  //
      "##....##",  //
      ".######.",  //
      "..####..",
  };
  const Rgba live = Hue(hue, 0.7, 0.6), edge = Hue(hue, 0.7, 0.3);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const double x = 16 + 10 * c, y = 20 + 10 * r;
      if (kCells[r][c] == '#') {
        s.Rect(x, y, x + 10, y + 10, edge);
        s.Rect(x + 1, y + 1, x + 9, y + 9, live);
      } else {
        s.Rect(x + 3, y + 3, x + 7, y + 7, Shade(edge, 0.7));
      }
    }
  s.Poly({{26, 128}, {34, 106}, {78, 106}, {86, 128}}, edge);
}

void Machinery(Sketch& s) {
  s.Backdrop(Hue(0.6, 0.15, 0.38), Hue(0.6, 0.2, 0.14));
  const Rgba steel = {160, 168, 180, 255};
  s.Line(56, 6, 56, 22, 2.5, Shade(steel, 0.7));  // antenna
  s.Circle(56, 6, 3.5, Hue(0.0, 0.9, 0.55));
  s.Poly({{14, 128}, {24, 106}, {88, 106}, {98, 128}}, Shade(steel, 0.6));
  s.Rect(24, 20, 88, 102, Shade(steel, 0.7));
  s.Rect(27, 23, 85, 99, steel);
  s.Rect(27, 48, 85, 64, kInk);  // visor
  s.Rect(33, 53, 79, 59, Hue(0.0, 0.95, 0.55));
  for (double x : {32.0, 80.0})
    for (double y : {29.0, 93.0}) s.Circle(x, y, 2.2, Shade(steel, 0.5));                  // rivets
  for (int k = 0; k < 5; ++k) s.Rect(36 + 9 * k, 74, 41 + 9 * k, 90, Shade(steel, 0.45));  // grille
}

// The demon at peace as its sprite shows it: a hood in the story
// characters' colour with two ringed horns curling up through it, a pale
// face with its eyes closed and a faint smile, its hands folded at its chest.
void Demon(Sketch& s) {
  s.Backdrop(Hue(0.72, 0.3, 0.3), Hue(0.74, 0.35, 0.09));
  const Rgba robe = FamilyColour(Family::kPortrait, -1);
  const Rgba fold = Shade(robe, 0.75), hood = Shade(robe, 0.62), face = Shade(robe, 1.45);
  const Rgba horn{236, 224, 196, 255}, ridge = Shade(horn, 0.78);
  // The robe over the shoulders, its far side in shadow.
  s.Poly({{4, 128}, {18, 100}, {94, 100}, {108, 128}}, robe);
  s.Poly({{4, 128}, {18, 100}, {36, 100}, {30, 128}}, fold);
  // The hood, falling to the shoulders, and the shadow it casts round the face.
  s.Poly({{16, 108}, {22, 56}, {36, 28}, {56, 18}, {76, 28}, {90, 56}, {96, 108}}, hood);
  s.Ellipse(56, 50, 33, 34, hood);
  s.Ellipse(56, 66, 25, 31, Shade(hood, 0.55));
  s.Ellipse(56, 70, 20, 25, face);
  s.Ellipse(56, 47, 22, 8, Shade(hood, 0.55));  // under the brim
  // The horns through the hood, curling out, up and in at their tips,
  // thinning, a ridge on every third ring.
  constexpr int kRings = 9;
  constexpr double kRoot = 2 * kPi / 3, kTip = 25 * kPi / 18;
  for (double side : {-1.0, 1.0})
    for (int k = 0; k < kRings; ++k) {
      double a0 = kRoot + (kTip - kRoot) * k / kRings, a1 = kRoot + (kTip - kRoot) * (k + 1) / kRings;
      if (side > 0) a0 = kPi - a0, a1 = kPi - a1;
      s.Arc(56 + side * 10, 20, 18, a0, a1, 9 - 6.0 * k / kRings, k % 3 == 2 ? ridge : horn);
    }
  // The eyes closed in two shallow curves, and a faint smile.
  for (double side : {-1.0, 1.0}) s.Arc(56 + side * 9, 66, 5, 0.35, kPi - 0.35, 1.8, kInk);
  s.Arc(56, 75, 7, 0.6, kPi - 0.6, 1.6, Shade(face, 0.55));
  // The near sleeve across the chest and the folded hands at its end.
  s.Line(28, 121, 68, 113, 12, fold);
  s.Ellipse(74, 115, 7, 5.5, Shade(face, 0.85));
  s.Ellipse(70, 111, 7, 5.5, face);
}

void Oracle(Sketch& s) {
  s.Backdrop(Hue(0.12, 0.5, 0.4), Hue(0.1, 0.55, 0.14));
  const Rgba halo = Hue(0.14, 0.8, 0.7, 200);
  s.Ring(56, 54, 44, 3, halo);
  s.Ring(56, 54, 36, 2, halo);
  const Rgba hood{245, 242, 235, 255};
  s.Poly({{22, 112}, {28, 44}, {56, 18}, {84, 44}, {90, 112}}, hood);
  Bust(s, {245, 228, 205, 255}, {240, 236, 225, 255}, 23, 29);
  s.Ellipse(56, 38, 26, 13, hood);                 // over the brow
  s.Ellipse(56, 40, 3, 4.5, Hue(0.55, 0.9, 0.5));  // third eye
  for (double side : {-1.0, 1.0}) s.Arc(56 + side * 10, 60, 5, 0.3, kPi - 0.3, 1.8, Hue(0.08, 0.5, 0.3));
  s.Poly({{34, 68}, {78, 68}, {72, 88}, {56, 94}, {40, 88}}, Hue(0.12, 0.7, 0.55, 230));  // veil
}

void Morve(Sketch& s) {
  s.Backdrop({40, 40, 46, 255}, {6, 6, 8, 255});
  for (int k = 0; k < 4; ++k) s.Ring(56, 60, 50 - 7 * k, 1.2, {90, 90, 110, 255});
  s.Ellipse(56, 62, 28, 36, {236, 236, 240, 255});  // the mask
  s.Ring(56, 62, 20, 1.5, {150, 150, 165, 255});
  for (double side : {-1.0, 1.0}) s.Poly({{56 + side * 6, 54}, {56 + side * 20, 50}, {56 + side * 18, 57}}, kInk);
  s.Poly({{56, 80}, {60, 90}, {56, 98}, {52, 90}}, Hue(0.0, 0.85, 0.5));
}

// Anyone else: hair, eyes and colours varied by the cell number.
void PlainFace(Sketch& s, int cell) {
  const double hue = std::fmod(0.137 * cell + 0.3, 1.0);
  s.Backdrop(Hue(hue, 0.35, 0.35), Hue(hue, 0.45, 0.12));
  const Rgba hair = Hue(std::fmod(hue + 0.5, 1.0), 0.35, 0.2 + 0.08 * (cell % 4));
  if (cell % 4 == 1) s.Poly({{28, 46}, {84, 46}, {92, 112}, {20, 112}}, hair);  // long hair behind
  Bust(s, Hue(0.07, 0.4 + 0.05 * (cell % 3), 0.62 + 0.04 * (cell % 3)), Hue(hue, 0.5, 0.4));
  switch (cell % 4) {
    case 0:
    case 1:
      s.Ellipse(56, 38, 27, 15, hair);
      break;
    case 2:
      s.Ellipse(56, 38, 27, 15, hair);
      s.Circle(56, 16, 9, hair);  // a bun
      break;
    default:
      s.Rect(26, 22, 86, 36, hair);  // a cap
      s.Rect(18, 34, 94, 38, Shade(hair, 0.7));
      break;
  }
  if (cell % 3 == 2)
    for (double side : {-1.0, 1.0}) s.Arc(56 + side * 10, 60, 5, 0.3, kPi - 0.3, 1.8, kInk);
  else
    OpenEyes(s, 60, 10, Hue(hue, 0.6, 0.4));
  s.Arc(56, 70, 7, 0.5, kPi - 0.5, 1.8, Shade(kSkin, 0.55));
}

}  // namespace

Canvas DrawPortrait(int cell, int w, int h) {
  Canvas canvas(std::max(1, w), std::max(1, h), {0, 0, 0, 255});
  Sketch s(canvas);
  switch (cell) {
    case 0:
      Player(s);
      break;
    case 1:
      EyeKing(s);
      break;
    case 2:
      QueenEternal(s);
      break;
    case 3:
      DivideGate(s);
      break;
    case 4:
      Observer(s);
      break;
    case 5:
      BoardFigure(s, 0.33);
      break;
    case 6:
      Machinery(s);
      break;
    case 7:
      Demon(s);
      break;
    case 8:
      Oracle(s);
      break;
    case 9:
      OtherVoice(s);
      break;
    case 10:
      Morve(s);
      break;
    case 16:
      BoardFigure(s, 0.83);
      break;
    default:
      PlainFace(s, cell);
      break;
  }
  return canvas;
}

}  // namespace makedata

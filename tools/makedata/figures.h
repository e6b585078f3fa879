#pragma once
// The figures drawn in the cells of the stand-in sprite sheets: one small
// picture per kind of thing, sized to the cell, coloured by family, with a
// dark outline so that it reads on any background.
#include <string>

#include "tools/makedata/canvas.h"
#include "tools/makedata/glyph_font.h"

namespace makedata {

// Who a picture belongs to; sets its colour.
enum class Family { kPlayer, kWeapon, kEnemy, kGimmick, kParticle, kGauge, kPickup, kPortrait, kLogo, kScene };

enum class Figure {
  kNone,
  // People: the player's poses (frame picks the step or swing), enemies' figures.
  kStand,
  kWalk,
  kRise,
  kFall,
  kCrouch,
  kHurt,
  kAttack,
  kLowAttack,
  kDash,
  kSlide,
  kShadow,
  // A small cat facing +x with its feet a little above the cell's foot:
  // standing with its tail swaying (frame 0-3), and galloping (frame 0-3).
  kCat,
  kCatRun,
  // A robed, horned demon hovering at peace, facing +x, its chest at the
  // middle of the cell's width and five eighths of its height down.
  kDemon,
  // The observer of room 103 in its hooded cloak, the lens of its face
  // alight (frame 0), and its still, unlit figure in stopped time (frame 1).
  kObserver,
  // The oracle of room 311, a figure of light the game adds to the scene: a
  // veiled head over a long robe, its heart in the middle of the cell.
  kOracle,
  // The Life room's character: a standing figure made of the board's live
  // cells, its middle ten pixels below the cell's.
  kBoardFigure,
  // The queen of ice on 60 rows that end at her feet, facing +x: standing
  // (frame 0), casting (1, her body left of the middle), a step and a
  // stride (2, 3), turning toward the viewer (4) and holding an ice sword
  // up (5).
  kQueen,
  // Weapons and effects.
  kSlash,
  kRing,
  kBar,
  kCross,
  kCursor,
  kWing,
  kNeedle,
  kStreak,  // a thin soft line along the cell's long side
  // A thin soft line over the cell's local -y half, where spears and beams hurt.
  kBeam,
  // A soft line of light, for the lines and beams of the colour kinds.
  kCapsule,
  // A soft ring well short of opaque, for bursts grown across the view.
  kFaintRing,
  kGlow,
  kPuff,   // a glowing ring where added as light, a filled puff where drawn dark
  kLight,  // opaque: black where it leaves the scene as it is, white where it lights it most
  kSpark,
  kDoorGlow,
  kDoorArrow,
  kDot,
  kShard,
  kSplinter,  // a shard kept narrow in a square cell
  kIceBlock,  // a pale see-through block of ice, added as light over what it holds
  kIceShard,  // a broken piece of it, frame 0-3 its look
  kBurst,
  kWhite,
  kSun,
  kDebris,
  // Enemies and gimmicks.
  kEye,
  kBomb,
  kTurret,
  kBlock,
  kMachine,
  kOrb,
  kTreeCore,
  kBlade,
  kTablet,
  kShot,
  kShield,
  kZigzag,
  kStone,
  kSnowball,
  // A lotus blossom on a short stem, held clear of the circle the barrel of
  // the cannon hung under it sweeps (20 pixels round the point ten pixels
  // below the cell's middle, but for the quarter straight up).
  kLotus,
  // A swivelling gun: its collar at the middle of the cell's top square and
  // its barrel running to the cell's foot, the way it aims (local +y);
  // frame 1 turned over, collar below and barrel up.
  kSwivelGun,
  // A length of barrel along the cell's height.
  kTube,
  // The laser bits' centre: a small core, leaving clear the circle its bits
  // run round; and a bit, its lens on the side it fires from (local +y).
  kLaserHub,
  kLaserBit,
  // A sword hanging point down from its hilt at the top of the cell.
  kSword,
  // A walker's leg piece: a thigh or shin (frame 0), a foot (frame 1).
  kLimb,
  // The oracle's band of light: a thread strung with a bead every 20
  // pixels, repeating with the 20-pixel tiles its rings scroll through it.
  kRingBand,
  // Room 114's creature, which the game draws as a black silhouette with
  // its glowing eye over the cell's middle: a hunched, furry beast with
  // pointed ears, clawed legs and smoky wisps trailing off its flanks.
  kCreature,
  // Enemy parts sized to the tile, drawn in the middle of a larger cell: a
  // turret's dome, head and barrel (pointing down, toward +y), the laser
  // box with its two barrels, the eye tank's hull, shell plate and lid.
  kDome,
  kTurretHead,
  kBarrel,
  kLaserBox,
  kTankHull,
  kTankShell,
  kTankLid,
  kLantern,
  kGate,
  kScythe,
  kGlass,
  kGlassCracked,
  kGear,
  kNumeral,
  kDoorOpen,
  kDoorShut,
  kSavePoint,
  kCandle,
  kTile,
  kSign,
  // Pickups, gauges and panels.
  kPickup,
  kGaugeStrip,
  kFrame,
  kHexagon,
  kMark,
  kSegment,  // a segment's number on a plate small enough for a honeycomb cell
  kPortrait,
  kLogo,
  kScene,
  // The title picture: the emblem, discs with `frame` rings of progress, the
  // archives' orbit ring, segment lamps (frame 1 lit) and cloud shapes.
  kEmblem,
  kDisc,
  kOrbit,
  kLamp,
  kCloud,
};

struct FigureStyle {
  Figure figure = Figure::kNone;
  Family family = Family::kGimmick;
  int colourKind = -1;  // 0-7 for the colour families, -1 for the family colour
  int frame = 0;        // frame of an animation, the number shown, or a portrait's face cell
  std::string letters;  // a pickup's initials, a plate's or mark's text
  // A figure that stands on a floor at this row of its cell (the row under
  // its feet): drawn at the size whose lowest opaque row lies just above it.
  // -1: drawn to the cell's size.
  int feetRow = -1;
};

struct FigureFonts {
  const GlyphFont& small;  // about 10 px
  const GlyphFont& large;  // about 24 px
};

// The colour of a family, or of colour kind 0-7 (each kind its own hue;
// kind 7 is white).
Rgba FamilyColour(Family family, int colourKind);

// A w x h picture of the figure, transparent around it.
Canvas DrawFigure(const FigureStyle& style, int w, int h, const FigureFonts& fonts);

// Copies `cell` onto `sheet` at (x, y), over what is there.
void Paste(Canvas& sheet, const Canvas& cell, int x, int y);

// Width of a text in a font's pixels.
int TextWidth(const GlyphFont& font, const std::string& text);

}  // namespace makedata

// Scene 0: the title picture, its progress marks and its moving parts,
// built in one frame from the archives and records of that moment.
#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/world/obj_table.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/text.h"
#include "frontend/title/title_objects.h"
#include "frontend/title/title_picture.h"
#include "frontend/title/title_scenes.h"
#include "frontend/title/title_state.h"
#include "platform/crt_random.h"

int32_t recordCount = 0;
std::array<TitleLineSegment, kTitleLineCount * kTitleLineSegmentCount> titleLineSegments{};

namespace {

constexpr int32_t kMusicSlot = 1;
constexpr int32_t kSeSky = 13;
constexpr uint32_t kFadeBlack = 0xFF000000;
constexpr int32_t kFadeFrames = 30;

constexpr float kPi4 = kPi / 4;

// A cut of the title texture: a pixel rectangle and the pivot inside it. A negative pivotX alone
// selects the centre, whatever pivotY holds.
struct TitleDefinition {
  int16_t def;
  int16_t x, y, w, h;
  int16_t pivotX, pivotY;  // -1: the centre
};
constexpr TitleDefinition kTitleDefinitions[] = {
    {451, 1, 1, 640, 480, 0, 0},       {452, 512, 512, 256, 256, 96, 102}, {453, 0, 768, 256, 256, -1, -1},
    {454, 256, 768, 256, 256, -1, -1}, {455, 512, 768, 256, 256, -1, -1},  {456, 768, 768, 256, 256, -1, -1},
    {457, 768, 0, 256, 256, -1, -1},   {460, 768, 256, 256, 256, -1, -1},  {461, 768, 512, 256, 256, -1, -1},
    {458, 0, 704, 64, 64, -1, -1},     {459, 64, 704, 64, 64, -1, -1},     {462, 0, 512, 128, 128, -1, -1},
    {463, 128, 512, 128, 128, -1, -1}, {464, 128, 640, 128, 128, -1, -1},
};

// The picture's fixed sprites; transform nodes (definition 300) squash and
// tilt their children into slanted ellipses.
struct FixedSprite {
  int16_t index;
  int16_t def;
  float x, y, z;
  int16_t parent;
  float scaleX, scaleY;
  float angle;
  float spin;  // radians a frame
};
// Nodes carry the ellipse and their children the spin. A node has a 2:1 scale, a 45 degree tilt
// and no spin, so a disc turns inside a slanted ellipse that stays still. A spin of -kPi / 120
// brings the large disc round in 240 frames, 4 seconds at 60 frames a second. Depth falls from 1
// at the background to 0.3 at the emblem. Sprites 6, 9, 12 and 15 start invisible and wait for
// SetArchiveIcon.
constexpr FixedSprite kFixedSprites[] = {
    {1, kDefBackground, 0, 0, 1, 0, 1, 1, 0, 0},
    {2, kDefInvisible, 218, 178, 0.5f, 0, 0.6f, 0.3f, kPi4, 0},
    {3, kDefLargeDisc, 0, 0, 0, 2, 1, 1, 0, -kPi / 120},
    {4, kDefInvisible, 292, 174, 0.48f, 0, 0.4f, 0.2f, kPi4, 0},
    {5, kDefArchiveRing, 0, 0, 0, 4, 1, 1, 0, kPi / 180},
    {6, kDefInvisible, 0, 0, 0, 4, 1, 1, 0, kPi / 140},
    {7, kDefInvisible, 332, 192, 0.47f, 0, 0.5f, 0.25f, kPi4, 0},
    {8, kDefArchiveRing, 0, 0, 0, 7, 1, 1, 0, kPi / 180},
    {9, kDefInvisible, 0, 0, 0, 7, 1, 1, 0, kPi / 140},
    {10, kDefInvisible, 369, 210, 0.46f, 0, 0.6f, 0.3f, kPi4, 0},
    {11, kDefArchiveRing, 0, 0, 0, 10, 1, 1, 0, kPi / 180},
    {12, kDefInvisible, 0, 0, 0, 10, 1, 1, 0, kPi / 140},
    {13, kDefInvisible, 410, 230, 0.45f, 0, 0.7f, 0.35f, kPi4, 0},
    {14, kDefArchiveRing, 0, 0, 0, 13, 1, 1, 0, kPi / 180},
    {15, kDefInvisible, 0, 0, 0, 13, 1, 1, 0, kPi / 140},
    {16, kDefInvisible, 430, 308, 0.44f, 0, 1.2f, 0.6f, kPi4, 0},
    {36, kDefInvisible, 502, 366, 0.42f, 0, 1.4f, 0.7f, kPi4, 0},
    {37, 460, 0, 0, 0, 36, 1, 1, 0, -kPi / 270},
    {38, kDefInvisible, 588, 421, 0.41f, 0, 2.2f, 1.1f, kPi4, 0},
    {39, 461, 0, 0, 0, 38, 1, 1, 0, kPi / 100},
    {50, kDefEmblem, 520, 102, 0.3f, 0, 1, 1, 0, 0},
};

// The sixteen segment lamps in the segment cell order: cells 0-11 clockwise
// around the outer ring from the top, 12-14 the inner triangle, 15 the
// centre (sprite 17, which the others hang on).
struct SegmentLamp {
  int16_t sprite;
  // Offset from the centre lamp, before node 16 squashes and tilts the cluster.
  float dx, dy;
  // Index into pickupTaken; the sixteen lamps cover 34 to 49, once each.
  int16_t pickup;
};
constexpr SegmentLamp kSegmentLamps[16] = {
    {21, 0, -96, 44}, {22, 44, -72, 35}, {23, 88, -48, 39}, {24, 88, 0, 42},  {25, 88, 48, 36},   {26, 44, 72, 40},
    {27, 0, 96, 46},  {28, -44, 72, 37}, {29, -88, 48, 41}, {30, -88, 0, 43}, {31, -88, -48, 38}, {32, -44, -72, 45},
    {18, 0, -48, 47}, {19, 44, 24, 48},  {20, -44, 24, 49}, {17, 0, 0, 34},
};
constexpr float kLampSpin = kPi / 200;

// The position travels through the global CurrentPos, so it has to be written before InitSpriteAt
// runs.
void StartSprite(int32_t index, int32_t def, nobra::Vec3 pos) {
  nobra::CurrentPos = pos;
  nobra::InitSpriteAt(index, def, 0, 1);
}

void StartFixedSprites() {
  for (const FixedSprite& f : kFixedSprites) {
    StartSprite(f.index, f.def, {f.x, f.y, f.z});
    nobra::Sprite& s = nobra::SpritePool[f.index];
    // These fields are filled after StartSprite, so the table's values replace whatever the
    // initialisation left in them.
    s.parent = f.parent;
    s.scale = {f.scaleX, f.scaleY};
    SetSpriteAngle(s, f.angle);
    s.spin = f.spin;
  }
}

// One slot with the pickup taken is enough to light the lamp; inUse plays no part here.
bool AnyArchiveTookPickup(int32_t pickup) {
  return std::any_of(std::begin(SaveManager.slots), std::end(SaveManager.slots),
                     [pickup](const SAVE_DATA& slot) { return slot.pickupTaken[pickup] != 0; });
}

void StartSegmentLamps() {
  for (const SegmentLamp& lamp : kSegmentLamps) {
    const int32_t def = AnyArchiveTookPickup(lamp.pickup) ? kDefLampLit : kDefLampDark;
    StartSprite(lamp.sprite, def, {lamp.dx, lamp.dy, 0});
    // The centre lamp hangs on node 16 and the other fifteen on the centre, so a single spin turns
    // the whole cluster within the node's ellipse.
    nobra::SpritePool[lamp.sprite].parent = lamp.sprite == kSpriteLampCentre ? kSpriteLampNode : kSpriteLampCentre;
  }
  // Set once the loop has started sprite 17; a full turn takes 400 frames.
  nobra::SpritePool[kSpriteLampCentre].spin = kLampSpin;
}

void ShowArchiveIcons() {
  for (int32_t n = 0; n < kArchiveSlotCount; ++n) {
    const SAVE_DATA& slot = SaveManager.slots[n];
    // An empty archive keeps the invisible definition given by StartFixedSprites, which therefore
    // has to run first.
    if (slot.inUse == 0) continue;
    SetArchiveIcon(n, ArchiveIconDef(ArchiveIconLevel(slot)), IsTalnaMode(slot));
  }
}

void BuildTitleLines() {
  nobra::SetLineWidth(1.0f);
  constexpr float kLineSpacing = 80;
  constexpr float kSegmentLength = 100;
  constexpr float kInnerEnd = -1400;
  constexpr float kStep = 55;
  auto screenPoint = [](float x, float height) {
    const RingPoint p = gameMap.ProjectToRing(x, height);
    // The segments are stored in screen pixels, so the offset that sprites get from the title view
    // is added here by hand.
    return nobra::LinePoint{p.screenX + kTitleViewX, p.screenY + kTitleViewY, 0};
  };
  for (int32_t line = 0; line < kTitleLineCount; ++line) {
    float x = kLineSpacing * static_cast<float>(line);
    for (int32_t k = 0; k < kTitleLineSegmentCount; ++k) {
      // Heights run from -1400 at the first segment's inner end to 600 at the last one's outer
      // end.
      const float inner = kSegmentLength * static_cast<float>(k) + kInnerEnd;
      TitleLineSegment& segment = titleLineSegments[static_cast<size_t>(line * kTitleLineSegmentCount + k)];
      segment.from = screenPoint(x, inner);
      segment.to = screenPoint(x, inner + kSegmentLength);
      // A remainder of 0, 1 or 2 gives a step of -55, 0 or 55. x moves only between segments, so
      // each one stays radial and the line jumps sideways from one to the next.
      x += kStep * static_cast<float>(platform::crtRand() % 3) - kStep;
    }
  }
}

void SetTitleView() {
  nobra::Graphics.viewMatrix = nobra::identityMatrix();
  nobra::SetDeviceTransform(platform::gfx::TransformKind::View, nobra::Graphics.viewMatrix);
  // The translation carries points measured from the ring's centre to its place on screen.
  // viewMatrix and the device receive the same matrix, so the two agree.
  nobra::Graphics.viewMatrix = nobra::translationMatrix(kTitleViewX, kTitleViewY, 0);
  nobra::SetDeviceTransform(platform::gfx::TransformKind::View, nobra::Graphics.viewMatrix);
}

}  // namespace

void DefineTitleSprites() {
  for (const TitleDefinition& t : kTitleDefinitions) {
    // DefineSprite takes the rectangle's corner from CurrentPos, which is why it is rewritten for
    // each entry.
    nobra::CurrentPos = {static_cast<float>(t.x), static_cast<float>(t.y), 0};
    nobra::DefineSprite(t.def, kSlotTitle, t.w, t.h, 0);
    const bool centre = t.pivotX < 0;
    nobra::SetSpriteDefPivot(centre ? t.w / 2.0f : t.pivotX, centre ? t.h / 2.0f : t.pivotY, t.def);
  }
}

int32_t ArchiveIconLevel(const SAVE_DATA& data) {
  constexpr int kSaveByteProgressMark1 = 86;
  constexpr int kSaveByteProgressMark2 = 92;
  constexpr uint8_t kObserverLastStage = 6;
  // Each condition adds 1, so the level tells how many marks are set and not which: byte 86 with
  // stage 6 gives 2, just as both bytes do.
  return (data.byte(kSaveByteProgressMark1) != 0) + (data.byte(kSaveByteProgressMark2) != 0) +
         (data.observerStage >= kObserverLastStage);
}

int32_t ArchiveIconDef(int32_t level) {
  // Level 3 shows the large disc's own picture.
  constexpr int32_t kDefs[4] = {kDefArchiveLevel0, 456, 457, kDefLargeDisc};
  // Clamping keeps the index inside the four entries: 5 reads as 3 and -1 as 0.
  return kDefs[std::clamp(level, 0, 3)];
}

bool IsTalnaMode(const SAVE_DATA& data) { return data.byte(kSaveByteRecordsDisabled) != 0; }

void SetArchiveIcon(int32_t archive, int32_t def, bool talnaMode) {
  nobra::Sprite& icon = nobra::SpritePool[ArchiveIconSprite(archive)];
  nobra::SetSpriteDef(icon, def);
  if (talnaMode) {
    // The result is source * (1 - destination) + destination * (1 - source). A white source turns
    // a backdrop of 0.3 into 0.7, and a black one leaves it at 0.3.
    icon.srcBlend = nobra::kBlendInvDestColor;
    icon.dstBlend = nobra::kBlendInvSrcColor;
  }
}

int32_t CountRecords(const uint8_t* records) {
  int32_t n = 0;
  // Twenty records less number 16 leave 19, the kAllRecords that RunTitleSetup compares with. The
  // array needs at least 20 bytes, and any nonzero value counts as one.
  for (int32_t r = 0; r < kCountedRecordEnd; ++r)
    if (r != kRecordNeverCounted && records[r] != 0) ++n;
  return n;
}

// Depth and scale stay with the caller. The position is relative to the ring's centre; the title
// view shifts it on screen.
RingPoint PlaceOnTitleRing(nobra::Sprite& s, float x, float y) {
  const RingPoint p = gameMap.ProjectToRing(x, y);
  s.pos.x = p.screenX;
  s.pos.y = p.screenY;
  SetSpriteAngle(s, p.angle);
  return p;
}

// The order matters: the ring size is set before the lattices and lines project onto the ring,
// definitions are cut before the sprites that use them start, and icons come after
// StartFixedSprites because they change sprites it started.
int32_t RunTitleSetup() {
  nobra::TargetFps = 60;
  ClearWorld();
  // The sweep covers the whole pool, including the light and tower ranges, which their objects do
  // not own.
  for (nobra::Sprite& s : nobra::SpritePool) s.active = 0;

  SetTitleView();
  gameMap.SetRingSize(kTitleRingColumns, gameMap.rows);

  DefineTitleSprites();
  StartFixedSprites();
  StartSegmentLamps();

  const uint8_t* records = SaveManager.records;
  // The end pointer lies one past record 4, so that record is still tested.
  if (std::any_of(records + kRecordEnding2, records + kRecordEnding5 + 1, [](uint8_t r) { return r != 0; }))
    SpawnObject<TITLE_REACTERDRIVE>();
  if (records[kRecordEnding6] != 0) {
    // A picture that fails to load leaves the slot empty, and a definition
    // cut from an empty slot shows nothing: the title then has no
    // background, but runs.
    LoadTexture(kSlotBackground, "data/pic/ed6.spd", 1);
    nobra::CurrentPos = {384, 0, 0};
    // This replaces the background cut made by DefineTitleSprites and so has to come after it.
    nobra::DefineSprite(kDefBackground, kSlotBackground, 640, 480, 0);
  }
  recordCount = CountRecords(records);
  if (recordCount == kAllRecords) SpawnObject<TITLE_TOWERBLOCK>();
  ShowArchiveIcons();
  BuildTitleLines();

  nobra::LoadSound(kMusicSlot, "data/bgm/title.ogg", 0, nobra::kSoundGroupMusic, true, 0.0);
  nobra::StartSound(kMusicSlot, true, false);
  // The main buffer, not a duplicate, so that entering the game can stop it.
  nobra::StartSound(kSeSky, true, false);

  SCREEN_FADE = {kFadeFrames, kFadeFrames, kFadeBlack, 0, 0};
  sceneFrame = 0;
  return kSceneTitleMenu;
}

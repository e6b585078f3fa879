/*
 * Draws progress panels straight from save records: the map and the honeycomb read SaveData, while
 * the archive panel reads a slot of SaveManager. Sprites go through DrawDef and text through
 * DrawBitmapAt; both set the global CurrentPos, and DrawDef also recolours the shared definition.
 * The texture filter is global too, so text is drawn with point filtering and linear is put back
 * after it. Blinking comes from bits of sceneFrame, so no panel keeps a timer.
 */
#include "frontend/panels/automap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/resources/texture_slots.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"
#include "engine/text.h"
#include "frontend/panels/automap_tables.h"

namespace {

namespace gfx = platform::gfx;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kDefRoomMarker = 184;
constexpr int32_t kDefHexCell = 411;
constexpr int32_t kDefSegmentIcon = 294;
constexpr int32_t kDefSegmentPicture = 417;  // + segment
constexpr int32_t kDefSaveMark = 412;
constexpr int32_t kDefPickupMark = 413;
constexpr int32_t kDefSegmentMark = 414;
constexpr int32_t kFirstSegmentPickup = 34;
constexpr int32_t kSegmentCount = 16;
constexpr int32_t kPositionLostRoom = 700;

// Stage colours by the hundreds digit of the room id.
constexpr uint32_t kStageColors[6] = {0, 0xFFA0A0A0, 0xFFF0A0A0, 0xFF8080F0, 0xFFA0F0A0, 0xFFC080C0};

struct HexCell {
  float dx, dy;
  int32_t segment;
};
// Twelve cells clockwise round the rim from the top, then three inner ones and the centre. The
// segment column must hold each of 0-15 once, or a segment would show twice or not at all.
constexpr HexCell kHexCells[kSegmentCount] = {
    {0, -72, 10}, {31, -54, 1}, {62, -36, 5},  {62, 0, 8},     {62, 36, 2},  {31, 54, 6},  {0, 72, 12},   {-31, 54, 3},
    {-62, 36, 7}, {-62, 0, 9},  {-62, -36, 4}, {-31, -54, 11}, {0, -36, 13}, {31, 18, 14}, {-31, 18, 15}, {0, 0, 0},
};

// The colour is written into the definition's own vertices and stays there, so each call has to
// pass one, even plain white.
void DrawDef(int32_t def, uint32_t color, float x, float y, nobra::Vec2 scale = {1, 1}) {
  nobra::SpriteDef& d = nobra::SpriteDefTable[def];
  for (int k = 0; k < d.vertexCount; ++k) d.vertices[k].color = color;
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawSpriteDefRotated(d, 0, scale);
}

void DrawBitmapAt(const char* text, float x, float y, uint32_t color, bool centred) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawBitmapText(text, color, centred, 0);
}

uint32_t MarkColor(int32_t pickup) {
  if (pickup < 9) return 0xFFFFA0A0;
  if (pickup < 19) return 0xFFA0A0FF;
  if (pickup < kFirstSegmentPickup) return kWhite;
  return 0xFF404040;
}

void DrawRoomMarks(const AutomapMarks& marks, const AutomapRoom& room) {
  int32_t defs[4];
  uint32_t colors[4];
  int32_t count = 0;
  if (marks.savePoint) {
    defs[count] = kDefSaveMark;
    colors[count++] = kWhite;
  }
  for (int8_t pickup : marks.pickups) {
    // The test for -1 comes first, as an empty place must not index pickupTaken. A pickup is
    // marked only once it is taken.
    if (pickup < 0 || !SaveData.pickupTaken[pickup]) continue;
    defs[count] = pickup >= kFirstSegmentPickup ? kDefSegmentMark : kDefPickupMark;
    colors[count++] = MarkColor(pickup);
  }
  // Marks are centred on the room's marker: with step 8, two stand at -4 and +4, three at -8, 0
  // and +8.
  const float cx = static_cast<float>(room.x + 240), cy = static_cast<float>(room.y + 10);
  // Room 512's two marks sit a little wider apart than the rule.
  const float step = marks.room == 512 ? 10.0f : 8.0f;
  for (int32_t k = 0; k < count; ++k)
    DrawDef(defs[k], colors[k], cx + (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * step, cy);
}

// CurrentPos is set first because DefineSprite takes no position. A record with lifeMaxHundreds 0
// would ask for a width of -8, hence the lower limit of 0.
void Recut(int32_t def, float y, int32_t width, float height) {
  nobra::CurrentPos = {640, y, 0};
  nobra::DefineSprite(def, kSlotCommon, static_cast<float>(std::max(width, 0)), height, 0);
}

}  // namespace

void DrawMapMarker(uint32_t color, int32_t room, float x, float y, float scale) {
  uint32_t outline = 0xFEFFFFFF;
  uint32_t fill = color != 0 ? color : kWhite;
  if (room == SaveData.roomId && (sceneFrame & 16)) {
    outline = 0xFEFF0000;
    fill = 0xFFFF4040;
  }
  // The outline is the same sprite a little larger, so it has to go first; the fill then leaves
  // just its rim in view.
  DrawDef(kDefRoomMarker, outline, x + 240, y + 10, {scale + 0.03f, scale + 0.07f});
  DrawDef(kDefRoomMarker, fill, x + 240, y + 10, {scale, scale});
}

void DrawAutomap() {
  nobra::SetAlphaBlendEnable(true);
  nobra::SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd);
  nobra::SetTextureFilter(gfx::kFilterLinear);
  nobra::SetLineWidth(1);
  for (const AutomapDoor& door : kAutomapDoors) {
    if (!SaveData.doorUsed[door.door]) continue;
    const nobra::LinePoint line[2] = {{static_cast<float>(door.x), static_cast<float>(door.y1), 0},
                                      {static_cast<float>(door.x), static_cast<float>(door.y2), 0}};
    nobra::DrawPolyline(line, 2, kWhite);
  }
  for (const AutomapRoom& room : kAutomapRooms) {
    // A negative result means there is no byte to look up, so the room stays off the map.
    int visited = RoomVisitedByte(room.room);
    if (visited < 0 || !SaveData.byte(visited)) continue;
    // Room ids in the table must stay below 600, as kStageColors has six entries. Room 512 gives
    // index 5; an id below 100 gives 0, which DrawMapMarker turns into white.
    DrawMapMarker(kStageColors[room.room / 100], room.room, static_cast<float>(room.x), static_cast<float>(room.y),
                  room.scale);
    for (const AutomapMarks& marks : kAutomapMarks)
      if (marks.room == room.room) DrawRoomMarks(marks, room);
  }
  if (SaveData.roomId >= kPositionLostRoom) {
    nobra::FillScreenRect({330, 220, 530, 260}, 0xC0000000);
    nobra::SetTextureFilter(gfx::kFilterPoint);
    DrawBitmapAt("POSITION LOST", 430, 240, kWhite, true);
    nobra::SetTextureFilter(gfx::kFilterLinear);
  }
}

void DrawHexWidget(int32_t cell, float x, float y) {
  const bool blink = (sceneFrame & 8) != 0;
  for (int32_t k = 0; k < kSegmentCount; ++k)
    DrawDef(kDefHexCell, k == cell && blink ? 0xFFFF8080 : kWhite, x + kHexCells[k].dx, y + kHexCells[k].dy);
  // All icons are drawn before the first picture, so that no icon lies over a neighbour's picture.
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t k = 0; k < kSegmentCount; ++k) {
      const int32_t segment = kHexCells[k].segment;
      if (!SaveData.pickupTaken[kFirstSegmentPickup + segment]) continue;
      // With -1 no cell is singled out, and all taken segments show bright.
      const bool bright = cell == -1 || cell == k;
      if (pass == 0)
        DrawDef(kDefSegmentIcon, bright ? kWhite : 0x40FFFFFF, x + kHexCells[k].dx, y + kHexCells[k].dy);
      else
        DrawDef(kDefSegmentPicture + segment, bright ? kWhite : 0x80FFFFFF, x + kHexCells[k].dx, y + kHexCells[k].dy);
    }
  }
}

// The cell indexes the table unchecked and must be 0-15; cell 0 holds segment 10 and gives pickup
// 44.
int32_t HexCellPickup(int32_t cell) { return kFirstSegmentPickup + kHexCells[cell].segment; }

void FormatItemPercent(const SAVE_DATA& data, std::span<char, kPanelTextSize> out) {
  int32_t taken = 0;
  for (uint8_t b : data.pickupTaken) taken += b != 0;
  // Each pickup counts 2%, so 50 make 100%. The blank in the format puts a space before the
  // number: 7 taken give "ITEM- 14%".
  std::snprintf(out.data(), out.size(), "ITEM-% 3d%%", 2 * taken);
}

void FormatPlayTime(uint64_t playFrames, std::span<char, kPanelTextSize> out) {
  // Minutes of any 64-bit frame count take at most 16 digits: the text fits.
  const unsigned long long minutes = playFrames / 3600;
  // 60 frames make a second: 225000 frames are 62 minutes with 1800 over, shown as "PLAYTIME-
  // 62:30".
  const unsigned seconds = static_cast<unsigned>(playFrames % 3600 / 60);
  std::snprintf(out.data(), out.size(), "PLAYTIME-%3llu:%02u", minutes, seconds);
}

void DrawArchivePanel(int32_t archive, float x, float y) {
  if (archive < 0 || archive >= kArchiveSlotCount) return;
  const SAVE_DATA& slot = SaveManager.slots[archive];
  auto fx = [x](int32_t dx) { return x + static_cast<float>(dx); };
  auto fy = [y](int32_t dy) { return y + static_cast<float>(dy); };

  nobra::SetBlendPreset(0);
  nobra::FillScreenRect(
      {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x) + 297, static_cast<int32_t>(y) + 197},
      0x80000000);
  // Left open at the top-left corner, where the archive's name is written.
  const nobra::LinePoint outline[5] = {
      {fx(76), fy(13), 0}, {fx(290), fy(13), 0}, {fx(290), fy(191), 0}, {fx(14), fy(191), 0}, {fx(14), fy(23), 0}};
  auto drawOutline = [&] {
    nobra::SetLineWidth(1);
    nobra::DrawPolyline(outline, 5, 0xA0FFFFFF);
  };
  if (!slot.inUse) {
    drawOutline();
    nobra::SetTextureFilter(gfx::kFilterPoint);
    DrawBitmapAt("NO DATA", fx(140), fy(95), kWhite, true);
    nobra::SetTextureFilter(gfx::kFilterLinear);
    return;
  }

  nobra::SetTextureFilter(gfx::kFilterLinear);
  // Both gauges are cut again on each call because their widths come from this slot: 8 pixels per
  // hundred, the first with one hundred less, so 5 gives 32.
  Recut(406, 512, 8 * (slot.lifeMaxHundreds - 1), 4);
  Recut(407, 528, 8 * slot.seinMaxHundreds, 16);
  DrawDef(406, kWhite, fx(52), fy(25));
  DrawDef(405, kWhite, fx(52), fy(29));
  DrawDef(407, kWhite, fx(52), fy(45));

  auto taken = [&slot](int32_t pickup) { return slot.pickupTaken[pickup] != 0; };
  auto shade = [](bool bright) { return bright ? kWhite : 0x80FFFFFF; };
  // Weapon 0 needs no pickup and is drawn for each archive in use; the loop pairs pickups 26-29
  // with selectedWeapon 1-4.
  DrawDef(285, shade(slot.selectedWeapon == 0), fx(90), fy(85));
  constexpr int32_t kWeaponIcons[4] = {286, 287, 288, 289};
  for (int32_t k = 0; k < 4; ++k)
    if (taken(26 + k)) DrawDef(kWeaponIcons[k], shade(slot.selectedWeapon == k + 1), fx(130 + 40 * k), fy(85));
  constexpr int32_t kItemIcons[5] = {290, 291, 292, 293, 284};
  // Runs parallel to kItemIcons, and the position in both is the value compared with selectedItem;
  // the fifth place holds pickup 25, out of sequence.
  constexpr int32_t kItemPickups[5] = {30, 31, 32, 33, 25};
  for (int32_t k = 0; k < 5; ++k)
    if (taken(kItemPickups[k])) DrawDef(kItemIcons[k], shade(slot.selectedItem == k), fx(90 + 40 * k), fy(125));

  const int32_t dashTaken = taken(21) + taken(22) + taken(23);
  const uint8_t* equipped = slot.equipped;  // byte 475 + k
  if (dashTaken > 0) DrawDef(280, kWhite, fx(90), fy(165));
  if (taken(19)) DrawDef(278, shade(equipped[0]), fx(130), fy(165));
  if (taken(20)) DrawDef(279, shade(equipped[5]), fx(170), fy(165));
  if (taken(24)) DrawDef(283, shade(equipped[6]), fx(210), fy(165));
  if (slot.byte(kSaveByteLifegame2Done)) DrawDef(295, shade(equipped[7]), fx(250), fy(165));

  drawOutline();

  nobra::SetTextureFilter(gfx::kFilterPoint);
  // One byte longer than the stored name and zeroed, so a name that fills all its bytes still ends
  // in NUL.
  char name[kArchiveNameSize + 1] = {};
  std::memcpy(name, slot.archiveName, kArchiveNameSize);
  char text[kPanelTextSize];
  DrawBitmapAt(name, fx(10), fy(5), kWhite, false);
  DrawBitmapAt("LIFE", fx(20), fy(25), kWhite, false);
  DrawBitmapAt("SEIN", fx(20), fy(45), kWhite, false);
  FormatItemPercent(slot, text);
  DrawBitmapAt(text, fx(150), fy(25), kWhite, false);
  FormatPlayTime(slot.playFrames, text);
  DrawBitmapAt(text, fx(150), fy(45), kWhite, false);
  DrawBitmapAt("WEAPON", fx(20), fy(65), kWhite, false);
  DrawBitmapAt("ITEM", fx(20), fy(105), kWhite, false);
  DrawBitmapAt("EQUIP", fx(20), fy(145), kWhite, false);
  if (dashTaken > 0) {
    const int32_t n = equipped[1] + equipped[2] + equipped[3];
    std::snprintf(text, sizeof text, "%d", n);
    // White only when the equipped sum matches the pickups taken: with three taken and a sum of 2,
    // a red 2 appears.
    DrawBitmapAt(text, fx(100), fy(167), n == dashTaken && n != 0 ? kWhite : 0xFFFF0000, false);
  }
  nobra::SetTextureFilter(gfx::kFilterLinear);
}

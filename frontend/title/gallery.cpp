// State 8: the gallery. Pictures go into texture slot 11, which nothing
// else uses while the title runs, one at a time as they are shown.
#include "frontend/title/gallery.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/input/buttons.h"
#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"
#include "engine/text.h"
#include "frontend/title/engraved_records.h"
#include "frontend/title/title_picture.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

constexpr int32_t kSlotGallery = kSlotBackgroundGlow;
constexpr int32_t kDefGalleryPicture = 465;
constexpr float kScreenWidth = 640, kScreenHeight = 480;

// What unlocks a picture: a record, or one of these.
constexpr int8_t kAlways = -1;
// Negative like kAlways, so neither can be mistaken for a record index.
constexpr int8_t kAllRecordsSet = -2;

// The value picks the row of kCredits, so both must keep the same order.
enum Illustrator : uint8_t { kOsvin, kTamirel };

struct GalleryPicture {
  int8_t unlockedBy;
  Illustrator illustrator;
  const char16_t* japanese;
  const char16_t* english;
};
// The position in this table is the picture number, used by the cursor and in the file name, so
// moving an entry means renaming its file too. Picture 0 must stay kAlways, because GalleryStep
// counts on it to stop.
constexpr GalleryPicture kPictures[kGalleryPictures] = {
    {kAlways, kOsvin, u" MorveTalna Gallery", u" MorveTalna Gallery"},
    {18, kOsvin, u"『MORVE=SYSTEM』", u"\"MORVE=SYSTEM\""},
    {14, kOsvin, u"『久遠の娘』", u"\"Everlasting Maiden\""},
    {15, kOsvin, u"『混濁を見る』", u"\"Peep into Muddiness\""},
    {12, kOsvin, u"『暁の咆哮』", u"\"Roar of the Dawn\""},
    {7, kOsvin, u"『命の設計図』", u"\"Blueprint of the Life\""},
    {13, kOsvin, u"『灼陽』", u"\"Blazing Sun\""},
    {7, kOsvin, u"『永夜燈』", u"\"Moon Lamp\""},
    {10, kOsvin, u"『エデン』", u"\"Eden\""},
    {18, kOsvin, u"『意思の攪拌』", u"\"Stirring of Will\""},
    {10, kOsvin, u"『閉塞』", u"\"Blockade\""},
    {10, kOsvin, u"『空ろの墓標』", u"\"Hollow Gravestone\""},
    {6, kOsvin, u"『虚実の猫』", u"\"Uncertainty Cat\""},
    {6, kOsvin, u"『熔ける知識』", u"\"Melting Knowledge\""},
    {6, kOsvin, u"『エントロピー』", u"\"Entropy\""},
    {11, kOsvin, u"『Lf06-VIRIV』", u"\"Lf06-VIRIV\""},
    {17, kOsvin, u"『観測者』", u"\"OBSERVER\""},
    {7, kOsvin, u"『死影・シャドウサイズ』", u"\"Shadow Scythe\""},
    {9, kOsvin, u"『TrauerZugSuite 葬られし者達』", u"\"TrauerZugSuite : Funerated Folk\""},
    {0, kTamirel, u"『生存会議』", u"\"Survival Conference\""},
    {1, kTamirel, u"『黄昏のお茶会』", u"\"Twilight Tea Party\""},
    {2, kTamirel, u"『陽光の街』", u"\"Town in Daylight\""},
    {3, kTamirel, u"『Whisper』", u"\"Whisper\""},
    {4, kTamirel, u"『煌きの雪』", u"\"Pale Snow\""},
    {5, kTamirel, u"『天空』", u"\"Firmament\""},
    {8, kOsvin, u"『デザイン１』", u"\"Design 1\""},
    {8, kOsvin, u"『デザイン２』", u"\"Design 2\""},
    {19, kOsvin, u"『戦廻』", u"\"Whirl of Fight\""},
    {kAllRecordsSet, kOsvin, u"『届かなかった手』", u"\"Beyond Severance\""},
    {kAllRecordsSet, kTamirel, u"『RE:CONNECT』", u"\"RE:CONNECT\""},
    {kAllRecordsSet, kTamirel, u"『汚染』", u"\"Pollution\""},
};

// Indexed by illustrator, then by language: 0 Japanese, 1 English.
constexpr const char16_t* kCredits[2][2] = {
    {u"Illust. おすびん", u"Illust. Osvin"},
    {u"Illust. たみれる", u"Illust. Tamirel"},
};
constexpr const char16_t* kHelp[2] = {
    u"←:Prev →:Next ATTACK:文字を隠す JUMP:戻る ",
    u"←:Prev , →:Next , ATTACK:Hide text , JUMP:Back ",
};

constexpr int32_t kCaptionFont = 0;
constexpr int32_t kSmallFont = 1;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Definition 465 cut from the whole picture, centred on its origin and
// scaled to the screen. A picture that failed to load leaves an empty
// slot: the definition is then cut from it as it is, which shows nothing.
void ShowPicture(int32_t picture) {
  // The longest path, data/gallery/30.spd, takes 19 characters and a NUL.
  char path[32];
  std::snprintf(path, sizeof path, "data/gallery/%d.spd", picture);
  LoadTexture(kSlotGallery, path, 1);
  // The definition is made first and its corners are moved afterwards, so that the fitted size is
  // what remains.
  nobra::DefineSprite(kDefGalleryPicture, kSlotGallery, -1, 0, 0);
  const nobra::TextureSlot& slot = nobra::Graphics.textureSlots[kSlotGallery];
  const std::optional<nobra::Vec2> half = GalleryFitHalfSize(slot.width, slot.height);
  if (!half) return;
  // Listed in the order of the definition's vertices, two corners with positive y and then two
  // with negative. The loop indexes this array by vertex, so a definition may have at most four.
  const nobra::Vec2 corners[4] = {{-half->x, half->y}, {half->x, half->y}, {-half->x, -half->y}, {half->x, -half->y}};
  auto& vertices = nobra::SpriteDefTable[kDefGalleryPicture].vertices;
  for (size_t k = 0; k < vertices.size(); ++k) {
    vertices[k].x = corners[k].x;
    vertices[k].y = corners[k].y;
  }
}

// Text over a black copy one pixel down and to the right.
void DrawShadowed(int32_t font, std::u16string_view text, float x, float y) {
  // The black copy has to be drawn first, or it would cover the white text.
  nobra::CurrentPos = {x + 1, y + 1, 0};
  nobra::DrawFontText(font, text, kBlack);
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawFontText(font, text, kWhite);
}

}  // namespace

bool GalleryShown() { return recordCount > 0; }

// The cursor and the loaded picture must change together: DrawGallery takes the caption from
// titleMenuCursor but the image from whatever ShowPicture loaded last. Picture 0 needs no unlock
// check.
void EnterGallery() {
  StartEffectSound(kSeDecide);
  titleMenuState = kTitleGallery;
  titleMenuCursor = 0;
  ShowPicture(0);
}

// The two negative markers are handled before the lookup, since they would be invalid as indexes.
// `records` must reach at least index 19, the highest one in the table. The parameter recordCount
// hides the global of the same name.
bool GalleryPictureUnlocked(int32_t picture, std::span<const uint8_t> records, int32_t recordCount) {
  if (picture < 0 || picture >= kGalleryPictures) return false;
  const int8_t by = kPictures[picture].unlockedBy;
  if (by == kAlways) return true;
  if (by == kAllRecordsSet) return recordCount == kAllRecords;
  return records[static_cast<size_t>(by)] != 0;
}

// Steps before testing, so the starting picture comes back only when no other is unlocked. Adding
// kGalleryPictures keeps a left step in range: from 0, (0 - 1 + 31) % 31 = 30, and if 30 is locked
// the search goes on to 29. A step of 0 on a locked picture would never end.
int32_t GalleryStep(int32_t picture, int32_t step, std::span<const uint8_t> records, int32_t recordCount) {
  do {
    picture = (picture + step + kGalleryPictures) % kGalleryPictures;
  } while (!GalleryPictureUnlocked(picture, records, recordCount));
  return picture;
}

// The smaller of the two ratios makes both sides fit. For 1000 x 500 the ratios are 0.64 and 0.96,
// so 0.64 gives 640 x 320 and half sizes 320 and 160. Small pictures are enlarged: 320 x 240 is
// doubled.
std::optional<nobra::Vec2> GalleryFitHalfSize(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return std::nullopt;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float s = std::min(kScreenWidth / w, kScreenHeight / h);
  return nobra::Vec2{w * s / 2, h * s / 2};
}

int32_t GalleryInput() {
  const uint32_t pressed = buttonsPressed;
  for (const uint32_t direction : {kButtonLeft, kButtonRight}) {
    if (!(pressed & direction)) continue;
    // The clamp guards against a cursor value that is no picture number before the search starts
    // from it.
    titleMenuCursor = GalleryStep(std::clamp(titleMenuCursor, 0, kGalleryPictures - 1),
                                  direction == kButtonLeft ? -1 : 1, SaveManager.records, recordCount);
    ShowPicture(titleMenuCursor);
    StartEffectSound(kSeCursor);
  }
  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    // The cursor must be put back on an entry, because state 4 would read a picture number such as
    // 5 as item cell 5. EnterRecords is not called, so the archives are not merged again.
    titleMenuCursor = kRecordsGallery;
    titleMenuState = kTitleRecords;
  }
  return kStayInTitle;
}

// The fitted corners lie around the origin, so drawing at (320, 240) centres the picture. The
// black fill covers what it leaves free: a 640 x 320 picture has 80 rows above and below.
void DrawGallery() {
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({0, 0, 640, 480}, kBlack);
  nobra::SetTextureFilter(platform::gfx::kFilterLinear);
  nobra::CurrentPos = {320, 240, 0};
  nobra::DrawSpriteDefColored(kDefGalleryPicture, kWhite);
  // ATTACK held shows the bare picture.
  if (buttonsHeld & kButtonAttack) return;

  const GalleryPicture& picture = kPictures[std::clamp(titleMenuCursor, 0, kGalleryPictures - 1)];
  // Any language other than 0 becomes 1, as the text tables have just two columns.
  const int32_t language = ConfigData.language == 0 ? 0 : 1;
  nobra::FillScreenRect({0, 425, 640, 480}, 0x80000000);
  nobra::BeginTextBatch();
  DrawShadowed(kCaptionFont, language == 0 ? picture.japanese : picture.english, 0, 430);
  DrawShadowed(kSmallFont, kCredits[picture.illustrator][language], 20, 460);
  DrawShadowed(kSmallFont, kHelp[language], 290, 460);
  nobra::EndTextBatch();
}

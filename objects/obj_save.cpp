#include "objects/obj_save.h"

#include <cassert>
#include <cmath>

#include "core/input/buttons.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/player_contact.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefPicture = 277;
constexpr int32_t kDefTouchCircle = 300;
constexpr int32_t kDefParticle = 304;
constexpr int32_t kDefPillarParticle = 307;
constexpr int32_t kDefCirclingSpark = 309;
constexpr int32_t kDefPillar = 530;
constexpr float kDepth = 0.25f;
constexpr float kPictureScale = 0.95f;
constexpr float kTouchScale = 18;
constexpr int32_t kParticleFrames = 64;
constexpr int32_t kSparkFrames = 32;
constexpr int32_t kSeSave = 12;

}  // namespace

// The pillar of the final area's save point: 40 x 120 of the common
// picture, its origin the middle of its bottom row.
int32_t DefineSavePillarSprite() {
  nobra::CurrentPos = {448, 384, 0};
  nobra::DefineSprite(kDefPillar, kSlotCommon, 40, 120, 0);
  nobra::SetSpriteDefPivot(20, 119, kDefPillar);
  return kDefPillar;
}

OBJ_SAVE::OBJ_SAVE(int32_t tileX, int32_t tileY) : OBJ_SAVE(tileX, tileY, kDefPicture, kDefParticle) {}

OBJ_SAVE::OBJ_SAVE(int32_t tileX, int32_t tileY, int32_t pictureDef, int32_t particleDef)
    : OBJ_STATUS(1), tileX(tileX), tileY(tileY), particleDef_(particleDef) {
  x = static_cast<float>(tileX) * 40 + 20;
  y = static_cast<float>(tileY) * 40 + 40;
  state = 1;
  halfWidth = halfHeight = 10;

  if (!AcquireMainSprite()) return;
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  nobra::InitSprite(picture, pictureDef, 0, 1);
  PlaceOnRing(picture, x, y, kDepth, kPictureScale);
  nobra::SetSpriteBlend(picture, 1);
  nobra::ComputeSpriteTransform(picture, true);

  const int32_t touch = nobra::AllocSprite();
  hitSprites[0] = static_cast<uint32_t>(touch);
  if (touch == 0) {
    alive = 0;
    return;
  }
  nobra::Sprite& circle = nobra::SpritePool[touch];
  nobra::InitSprite(circle, kDefTouchCircle, kWordTouch, 1);
  PlaceOnRing(circle, x, y - 20, kDepth, kTouchScale);
  nobra::ComputeSpriteTransform(circle, true);
}

void OBJ_SAVE::Update() {
  counter += 1;
  if (state == 0 || counter % 2 != 0) return;
  const nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  nobra::Sprite* p =
      SpawnRingEffect(kParticleFrames, particleDef_, x + (RandUnit() - 0.5f) * 18, y, picture.pos.z - 0.01f);
  if (!p) return;
  const float s = p->scale.x;
  SetSpriteAngle(*p, picture.angle);
  nobra::FadeSpriteAlpha(*p, kParticleFrames, 1, 0);
  // Rising toward the ring's centre, thinning as it goes.
  p->speed = -2 * s;
  nobra::SetSpriteScale(*p, nobra::Vec2{0.2f * s, 0.5f * s}, nobra::Vec2{-0.2f * s / 96, 0}, nobra::Vec2{0, 0});
  SetAdditive(*p);
}

void OBJ_SAVE::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  const nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  // Two sparks on opposite sides, in front of the picture while they move
  // one way and behind it on the way back.
  for (int32_t half = 0; half < 2; ++half) {
    const int32_t c = counter + 30 * half;
    const float depth = (counter + 15 + 30 * half) % 60 < 30 ? 0.2f : 0.7f;
    nobra::Sprite* spark = SpawnRingEffect(kSparkFrames, kDefCirclingSpark,
                                           x + 25 * std::sin(kTwoPi * static_cast<float>(c) / 60), y + 5, depth);
    if (!spark) continue;
    const float s = spark->scale.x;
    SetSpriteAngle(*spark, picture.angle);
    nobra::FadeSpriteAlpha(*spark, kSparkFrames, 0.5f, 0);
    spark->scale = {0.5f * s, 0.5f * s};
    spark->speed = -4 * s;
    SetAdditive(*spark);
  }
  // Walking or a script do not keep the player from saving; the air does.
  if ((buttonsPressed & kButtonDown) && gamePlayer.jumpState == 0) Save();
}

void OBJ_SAVE::TestContacts() {
  if (state != 0) ContactPlayer(*this, hitSprites[0]);
}

void OBJ_SAVE::Save() {
  MY_STATUS& p = gamePlayer;
  p.life = p.lifeMax;
  p.sein = p.seinMax;
  SaveData.lifeMaxHundreds = p.lifeMax / 100;
  SaveData.seinMaxHundreds = p.seinMax / 100;
  SaveData.saveTileX = tileX;
  SaveData.saveTileY = tileY;
  MarkSaved();
  assert(currentArchive >= 0 && currentArchive < kArchiveSlotCount);
  SaveManager.slots[currentArchive] = SaveData;
  // A failed write leaves the previous files whole; saying so lets the
  // player try again rather than trust a save that is not there. Only the
  // archive's own file says whether the game is saved: the box names any
  // other file that was not written (the management file's records).
  if (!WriteAllSaves(SaveManager).slots[currentArchive]) {
    ShowBanner(kSaveFailedText);
    return;
  }
  StartEffectSound(kSeSave);
  ShowBanner(kSaveCompleteText);
}

OBJ_SAVEEX::OBJ_SAVEEX() : OBJ_SAVE(kSaveExTile, kSaveExTile, DefineSavePillarSprite(), kDefPillarParticle) {}

void OBJ_SAVEEX::MarkSaved() { SaveData.byte(kSaveByteOneWayState) |= kOneWaySavedInArea; }

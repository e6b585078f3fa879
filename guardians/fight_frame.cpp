/*
 * Carries a boss from its sleep through waking, camera pan, talk and music to its death, and
 * leaves the fighting to the boss built on it. One counter drives both ends: the intro waits at 0
 * and 1 and then runs on as a time line, and the dying fires each step when the counter equals a
 * frame in params. Buttons, camera, capture and gauge are shared globals, so the frame notes what
 * it wrote and its destructor gives that back. Keep playerDx fresh through UpdatePlayerDx, as
 * facing, waking and the balloons read it.
 */
#include "guardians/fight_frame.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kMusicSlot = 1;
constexpr int32_t kWakeFadeFrames = 60;
constexpr int32_t kBlackoutFrames = 60;
constexpr int32_t kIntroPanFrames = 60;
constexpr int32_t kReturnPanFrames = 30;
constexpr int32_t kExplosionPeriod = 4;
constexpr float kBombSpread = 180;
constexpr uint32_t kFinaleFlashFrom = 0x80FFFFFF;
constexpr uint32_t kFinaleFlashTo = 0x00FFFFFF;
constexpr int32_t kFinaleFlashFrames = 30;
// The talk's two balloon columns: the player's on his side of the boss.
constexpr float kBalloonLeft = 200;
constexpr float kBalloonRight = 440;

constexpr nobra::ColorRGBA kBlack{0, 0, 0, 1};
constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};

// Null when the body has no sprite, so callers test it before drawing.
nobra::Sprite* BodyOf(const OBJ_STATUS& self) { return nobra::GetSprite(static_cast<int32_t>(self.mainSprite)); }

}  // namespace

void DefineRoomSprite(const RoomSpriteCut& cut) {
  // DefineSprite is not handed the cell, which goes through this global and so must be set first.
  nobra::CurrentPos = {cut.cellX, cut.cellY, 0};
  nobra::DefineSprite(cut.def, cut.slot, cut.width, cut.height, cut.flags);
  nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(cut.def)];
  // A fresh definition's first vertex is the origin; the shift puts the
  // pivot (by default the quad's middle) on the sprite's position.
  const float pivotX = cut.pivotX < 0 ? cut.width / 2 : cut.pivotX;
  const float pivotY = cut.pivotY < 0 ? cut.height / 2 : cut.pivotY;
  // Moves the first vertex to (-pivotX, pivotY). A 40 by 20 cut with negative pivots takes its
  // middle and starts at (-20, 10).
  const float shiftX = def.vertices[0].x - pivotX;
  const float shiftY = pivotY - def.vertices[0].y;
  for (nobra::SpriteVertex& v : def.vertices) {
    v.x += shiftX;
    v.y += shiftY;
  }
  def.hitRadius = cut.hitRadius;
  def.capsuleHalfLen = cut.capsuleHalfLength;
  def.capsule = 0;
}

// Expects a cut with default pivots, since the shift is reckoned from the middle. With origin (10,
// 5), the first vertex of a 40 by 20 cut moves from (-20, 10) to (-10, 5).
void DefineRoomSpriteAt(const RoomSpriteCut& cut, float originX, float originY) {
  DefineRoomSprite(cut);
  // Vertices are centred, y up; the point moves from the middle to 0.
  const float shiftX = cut.width / 2 - originX;
  const float shiftY = originY - cut.height / 2;
  for (nobra::SpriteVertex& v : nobra::SpriteDefTable[static_cast<size_t>(cut.def)].vertices) {
    v.x += shiftX;
    v.y += shiftY;
  }
}

FightFrame::FightFrame(uint32_t hitSpriteCount, const FightParams& fightParams)
    : WithHitTimers<OBJ_STATUS>(hitSpriteCount), params(fightParams) {}

FightFrame::~FightFrame() {
  // Whatever the fight still holds goes back, unless someone else has
  // written it since.
  MY_STATUS& p = gamePlayer;
  if (holdsButtons_ && p.scriptedInput == heldButtons_) p.scriptedInput = 0;
  // The exact comparison of floats works because PointCamera stored the same two values in both
  // places.
  if (wroteCamera_ && CAMERA_TARGET.panFrames != 0 && CAMERA_TARGET.targetX == cameraTarget_.x &&
      CAMERA_TARGET.targetY == cameraTarget_.y)
    CAMERA_TARGET.panFrames = 0;
  // The gauge's handle already reads empty once the boss is gone; it is
  // cleared so that nothing is left naming a slot.
  if (!p.gaugeTarget) p.gaugeTarget.reset();
  if (holdsCapture_) captureTarget = 0;
}

// On false the position, life and power are already set, but there is no body to draw.
bool FightFrame::StartBody(float tileX, float tileY, float halfSize, int32_t def, uint32_t collisionWord,
                           float bodyScale) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = halfSize;
  life = params.fullLife;
  power = params.contactPower;
  if (!StartEnemySprite(*this, def, collisionWord, kFightBodyDepth)) return false;
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  const float s = body.scale.x;
  // Multiplies the scale the sprite was started with, so bodyScale is relative and not a final
  // size.
  body.scale = {bodyScale * s, bodyScale * s};
  nobra::ComputeSpriteTransform(body, true);
  return true;
}

void FightFrame::UpdatePlayerDx() { playerDx = WrapDeltaX(x, gamePlayer.x); }

void FightFrame::FacePlayer() {
  if (playerDx < 0)
    state |= kStateFacingLeft;
  else
    state &= ~kStateFacingLeft;
}

// Facing left is a half turn plus a flip in y, which together make a mirror image along the ring
// without leaving the body upside down.
void FightFrame::PlaceBody(float scale) {
  nobra::Sprite* body = BodyOf(*this);
  if (!body) return;
  const RingPoint at = ProjectToRing(x, y);
  const float k = scale * at.scale;
  body->pos = {at.screenX, at.screenY, kFightBodyDepth};
  const bool mirrored = state & kStateFacingLeft;
  SetSpriteAngle(*body, mirrored ? at.angle + kPi : at.angle);
  body->scale = {k, mirrored ? -k : k};
}

// The raw measure ignores the ring's seam: on a ring of 1000, a boss at 950 and a player at 50 are
// 900 apart raw but 100 by playerDx.
bool FightFrame::WakeTestPasses() const {
  const float distance = params.wakeMeasure == WakeMeasure::kRaw ? std::fabs(gamePlayer.x - x) : std::fabs(playerDx);
  return distance <= params.wakeDistance;
}

bool FightFrame::StandTestPasses() const {
  const MY_STATUS& p = gamePlayer;
  if (p.jumpState != 0) return false;
  return params.standTest == StandTest::kOnGround || p.animState == 0;
}

void FightFrame::HoldAsleep() {
  // TakeFightHit refuses hits while this is not 0, so writing it on every sleeping frame keeps the
  // boss unhurt.
  hitCooldown = 1;
  if (!params.blackWhileAsleep) return;
  if (nobra::Sprite* body = BodyOf(*this)) {
    body->color = kBlack;
    // Stops a colour fade still running, which could otherwise change the black.
    body->fadeFrames = 0;
  }
}

void FightFrame::Wake() {
  TakeButtons();
  if (params.blackWhileAsleep)
    if (nobra::Sprite* body = BodyOf(*this)) nobra::SetSpriteColor(*body, kBlack, kWakeFadeFrames, kWhite);
  counter = 1;
}

// RunIntro enters here with the counter at 2, so a talkFrame below 2 would never match. musicFrame
// has to come after talkFrame + 1, or the fight starts before the doors close and the camera turns
// back to the player.
bool FightFrame::RunIntroScript() {
  hitCooldown = 1;
  if (counter == params.talkFrame) BeginFightTalk(params.introTalk);
  if (counter == params.talkFrame + 1) {
    CloseDoors(params.closedDoors);
    PointCamera(gamePlayer.x, gamePlayer.y, kReturnPanFrames);
  }
  if (counter == params.musicFrame) {
    StartFight();
    counter = 0;
    return true;
  }
  counter += 1;
  return false;
}

// Returns true once, on the frame the fight starts. The counter is 0 again by then, so a further
// call would put the boss back to sleep; the caller must move on to its own phases.
bool FightFrame::RunIntro() {
  if (counter == 0) {
    HoldAsleep();
    if (WakeTestPasses()) Wake();
    return false;
  }
  // Waits here, with the buttons already taken, until the player has landed or stands still as
  // params ask.
  if (counter == 1) {
    if (StandTestPasses()) {
      const FightPoint at = IntroCameraPoint();
      PointCamera(at.x, at.y, kIntroPanFrames);
      counter = 2;
    }
    return false;
  }
  return RunIntroScript();
}

// The opening without sleep or distance test. It stops at counter 2 and leaves the talk and the
// rest to the caller.
void FightFrame::RunIntroOpening() {
  hitCooldown = 1;
  if (counter == 0) {
    TakeButtons();
    counter = 1;
  } else if (counter == 1 && StandTestPasses()) {
    const FightPoint at = IntroCameraPoint();
    PointCamera(at.x, at.y, kIntroPanFrames);
    counter = 2;
  }
}

void FightFrame::StartFight() {
  if (params.music) {
    nobra::LoadSound(kMusicSlot, params.music, 0, nobra::kSoundGroupMusic, true, params.musicLoopStart);
    nobra::StartSound(kMusicSlot, true, false, nobra::kSoundGroupMusic);
  }
  currentStageMusic = 0;
  GiveButtonsBack();
  // The gauge takes the present life as full, so this has to come after StartBody and before the
  // first damage.
  if (params.gauge) ShowGauge();
}

// True only on the frame the dying begins; after that the phase already matches. Resetting the
// counter is what lines up RunDying's time line.
bool FightFrame::EnterDyingWhenSpent(uint8_t dyingPhase) {
  if (life > 0 || fightPhase == dyingPhase) return false;
  fightPhase = dyingPhase;
  counter = 0;
  return true;
}

void FightFrame::RunDying() {
  hitCooldown = 1;
  flashFrames = 0;
  // Tested before the counter moves, so the first explosion comes at 0, then 4, 8 and so on. A
  // negative explosionEnd means no end.
  if (counter % kExplosionPeriod == 0 && (params.explosionEnd < 0 || counter < params.explosionEnd))
    SpawnExplosionUnit();
  counter += 1;
  // The steps below see the counter already raised, from 1 on, so a frame of 0 or less in params
  // switches its step off.
  const int32_t c = counter;
  // The test for a positive period also guards the modulo against 0. Bombs land up to 90 units
  // from the centre on each axis.
  if (params.bombPeriod > 0 && c % params.bombPeriod == 0) {
    const float bx = x + (RandUnit() - 0.5f) * kBombSpread;
    const float by = y + (RandUnit() - 0.5f) * kBombSpread;
    SpawnObject<BOMBL_OBJ>(bx, by);
  }
  if (c == params.blackoutFrame)
    if (nobra::Sprite* body = BodyOf(*this)) nobra::SetSpriteColor(*body, kWhite, kBlackoutFrames, kBlack);
  if (c == params.deathTalkStart) {
    // Remembered so that the removal gives the buttons back only if this talk took them.
    deathTalkRan_ = true;
    TakeButtons();
    HideGauge();
    StopFightMusic();
  }
  if (c == params.deathTalkFrame) BeginFightTalk(params.deathTalk);
  if (c == params.finaleFrame) RunFinale();
  if (c == params.segmentFrame) PlaceSegment();
  if (c == params.removalFrame) {
    alive = 0;
    if (deathTalkRan_) {
      GiveButtonsBack();
      HideGauge();
    }
  }
}

// Uses the distance round the ring and a strict comparison, unlike WakeTestPasses, and counts the
// sleeping frames.
bool FightFrame::SleepUntilWithin(float distance) {
  counter += 1;
  hitCooldown = 1;
  return std::fabs(playerDx) < distance;
}

// A death without talk, bombs, blackout or segment. The raised counter is returned so that the
// caller can hang its own steps on it.
int32_t FightFrame::StepQuietDying() {
  if (counter % kExplosionPeriod == 0) SpawnExplosionUnit();
  counter += 1;
  hitCooldown = 1;
  flashFrames = 0;
  if (counter == params.finaleFrame) RunQuietFinale();
  if (counter == params.removalFrame) alive = 0;
  return counter;
}

void FightFrame::RunQuietFinale() {
  SCREEN_FADE = {kFinaleFlashFrames, kFinaleFlashFrames, kFinaleFlashFrom, kFinaleFlashTo, 1};
  OpenAllDoors();
  // A negative number means that this fight has no flag to save.
  if (params.defeatFlag >= 0) SaveData.byte(params.defeatFlag) = 1;
}

void FightFrame::SpawnExplosionUnit() const { SpawnWreckBurst(*this, params.explosionRadius); }

void FightFrame::RunFinale() {
  SCREEN_FADE = {kFinaleFlashFrames, kFinaleFlashFrames, kFinaleFlashFrom, kFinaleFlashTo, 1};
  StartEffectSound(params.finaleSound);
  OpenAllDoors();
  if (params.defeatFlag >= 0) SaveData.byte(params.defeatFlag) = 1;
  // The death talk may have hidden the gauge and stopped the music already; fights without one
  // rely on these two calls.
  HideGauge();
  StopFightMusic();
  if (params.record >= 0 && RecordEarned()) GrantRecord(params.record);
}

void FightFrame::PlaceSegment() const {
  if (params.segment < 0) return;
  // The pickup is placed in tiles, so the world position is shifted and divided by the tile size.
  SpawnObject<ITEM_SEGMENT>((x - 20) / kTileSize, (y - 20) / kTileSize, params.segment, uint8_t{1});
}

void FightFrame::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) { TakeFightHit(other, otherSprite); }

// True only when damage was dealt. A refused hit leaves flash and cooldown alone, so an ignored
// attack does not shield the boss from the next one.
bool FightFrame::TakeFightHit(OBJ_STATUS* other, uint32_t otherSprite) {
  if (!other || hitCooldown != 0 || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return false;
  const int32_t kind = other->attackKind();
  // Kinds outside 0 to 31 are never looked up in the mask and so cannot be ignored.
  if (kind >= 0 && kind < 32 && (params.ignoredKinds & IgnoreKind(kind))) return false;
  life -= other->power * DamageTimes(kind);
  flashFrames = kFightFlashFrames;
  hitCooldown = other->life;
  return true;
}

void FightFrame::TakeButtons(uint32_t word) {
  gamePlayer.scriptedInput = word;
  // Kept so that the destructor can tell its own word from one written later by someone else.
  heldButtons_ = word;
  holdsButtons_ = true;
}

// Clears the input without that comparison, so call it only while the fight holds the buttons.
void FightFrame::GiveButtonsBack() {
  gamePlayer.scriptedInput = 0;
  holdsButtons_ = false;
}

void FightFrame::PointCamera(float targetX, float targetY, int32_t panFrames) {
  CAMERA_TARGET = {targetX, targetY, panFrames};
  cameraTarget_ = {targetX, targetY};
  wroteCamera_ = true;
}

void FightFrame::ShowGauge() {
  gamePlayer.gaugeTarget = ObjRef::Of(this);
  gamePlayer.gaugeFullHp = life;
}

void FightFrame::HideGauge() { gamePlayer.gaugeTarget.reset(); }

void FightFrame::CaptureWorld(int32_t renderTarget) {
  captureTarget = renderTarget;
  holdsCapture_ = true;
}

void FightFrame::ReleaseCapture() {
  captureTarget = 0;
  holdsCapture_ = false;
}

void FightFrame::StopFightMusic() {
  nobra::UnloadSound(kMusicSlot);
  currentStageMusic = 0;
}

// The second script plays only if its save flag is set. The main script must exist in either case,
// as without it no talk starts at all.
void FightFrame::BeginFightTalk(const FightTalk& talk, uint8_t mode) {
  if (!talk.script) return;
  const bool alternative = talk.scriptWhileFlag && talk.flag >= 0 && SaveData.byte(talk.flag) != 0;
  STORY_TEXT.LoadStoryScript(alternative ? talk.scriptWhileFlag : talk.script);
  BeginLoadedTalk(talk, mode);
}

void FightFrame::BeginLoadedTalk(const FightTalk& talk, uint8_t mode) {
  // With the player to the right, the boss speaks at 200 and the player at 440; otherwise they
  // swap.
  const float speakerX = playerDx >= 0 ? kBalloonLeft : kBalloonRight;
  const float playerX = playerDx >= 0 ? kBalloonRight : kBalloonLeft;
  STORY_TEXT.BeginTalk(this, talk.portrait, playerX, talk.playerHeight, speakerX, talk.speakerHeight, mode);
}

void FightFrame::OpenAllDoors() {
  for (const ObjRef& door : doorObjects) OpenDoor(door);
}

void FightFrame::CloseDoors(uint32_t mask) {
  for (int32_t i = 0; i < kMaxFightDoors; ++i)
    if (mask & (1u << i)) CloseDoor(doorObjects[static_cast<size_t>(i)]);
}

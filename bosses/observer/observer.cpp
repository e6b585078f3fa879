/*
 * Stages a character who talks, hands over a pickup, can be fought, and at the end sends the
 * player out of a collapsing room. The constructor picks a conversation from the save, stores the
 * chapter and stage that go with it and builds the arena; Update then runs one handler by
 * talkMode. Approach leads out of waiting: it opens the talk, marks it as told in the save and
 * sets the mode that follows. During the collapse Listen speaks lines by a saved frame count,
 * until the escape countdown drops below its limit and Farewell plays a scripted scene that ends
 * in a room change.
 */
#include "bosses/observer/observer.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "bosses/observer/observer_arena.h"
#include "bosses/observer/observer_conversation.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr FightParams kObserverFightParams = [] {
  FightParams p;
  p.fullLife = 500;
  p.ignoredKinds = IgnoreKind(kAttackStamp);
  return p;
}();

constexpr int32_t kPortrait = 4;
constexpr float kReach = 40;          // how close the player walks up to talk
constexpr float kStandOff = 60;       // the farewell walks the player this near
constexpr float kFeetAbove = 33;      // y of the body above its tile's bottom
constexpr int32_t kPickupZonde = 29;  // pickupTaken index
constexpr int32_t kPickupSegment46 = 46;
constexpr int32_t kToldZonde = 96;  // "k41.sty": the ZONDE is his to give
constexpr int32_t kToldSegmentLine = 94;
constexpr float kZondeAbove = 60;

constexpr int32_t kRecordListened = 17;
constexpr uint64_t kRecordListenQuotient = 17;

// The farewell's steps (the frame counter).
constexpr int32_t kFarewellStart = 0;
// The steps stand far apart so that the counter can also count frames inside one: 3000 to 3119 are
// the 120 frames of blasts, and 3120 leads on to 4000.
constexpr int32_t kFarewellWalk = 1;
constexpr int32_t kFarewellTurned = 1000;
constexpr int32_t kFarewellPause = 2000;
constexpr int32_t kFarewellBlasts = 3000;
constexpr int32_t kFarewellRings = 4000;
constexpr int32_t kFarewellSqueeze = 5000;
constexpr int32_t kFarewellLeave = 5060;
constexpr int32_t kStepFrames = 60;  // the pause after "k150.sty"
constexpr int32_t kBlastFrames = 120;
constexpr int32_t kRingPeriod = 8;

constexpr float kExplosionChance = 0.1f;
constexpr float kExplosionSpreadX = 800;
constexpr float kExplosionSpreadY = 120;
constexpr float kQuakeAmplitude = 8;
constexpr int32_t kSeSqueeze = 12;

constexpr int32_t kDefDarkRing = 309;
constexpr int32_t kDarkRingFrames = 32;

constexpr int32_t kDoorToClock = 124;  // doorUsed index of the way into room 117
constexpr RoomChange kToClockRoom{kRoomChangeFrames, 117, 0, 486};

// The walking words of the farewell.
constexpr uint32_t kWalkRight = kScriptedButtons | 0x4;
constexpr uint32_t kWalkLeft = kScriptedButtons | 0x1;

bool Told(int32_t conversation) { return SaveData.byte(kObserverToldBase + conversation) != 0; }

}  // namespace

// With collapse set, the last two layout values change places. A null script goes with text that
// is already loaded, as in Approach.
FightTalk ObserverTalk(const char* script, bool collapse) {
  return {script, nullptr, -1, kPortrait, collapse ? 80.0f : 320.0f, collapse ? 320.0f : 80.0f};
}

void DefineObserverSprites() {
  DefineRoomSprite({kDefObserver, 500, 80, 80, 100, 20, 0, 40, 60});
  DefineRoomSprite({kDefObserverCannonBase, 720, 240, 100, 80, 10, 10, 50, 65});
  DefineRoomSprite({kDefObserverCannonBarrel, 820, 240, 40, 80, 10, 10, 20, 19});
  DefineRoomSprite({kDefObserverBuilder, 480, 320, 40, 40, 10, 10});
  // The blocks follow the ring's curvature of the room they stand in.
  constexpr std::array<PlanePoint, 4> kTile{{{-20, -20}, {20, -20}, {-20, 20}, {20, 20}}};
  DefineRoomSprite({kDefObserverBlock, 520, 320, 40, 40, 20, 20});
  // Bends the definition made just above, so it has to come after it. The corners at 20 either
  // side match the 40 x 40 picture.
  gameMap.BendSpriteDef(kDefObserverBlock, kTile);
  DefineRoomSprite({kDefObserverHardBlock, 340, 180, 40, 40, 20, 20});
  gameMap.BendSpriteDef(kDefObserverHardBlock, kTile);
}

BOSS_OBSERVER::BOSS_OBSERVER(float tileX, float tileY, ObjRef door)
    : FightFrame(1, kObserverFightParams), roomDoor(door) {
  DefineObserverSprites();
  // Without a sprite it is dead, but the visit still moves the story on.
  StartBody(tileX, tileY, 40, kDefObserver, 0, 1);
  // Sets the height by the feet, after StartBody and before PlaceBody, which puts the body there.
  y = tileY * kTileSize + kTileSize - kFeetAbove;
  PlaceBody(1);

  // The choice is stored before the arena is built, because the arena depends on the stage, and
  // before the chapter test below, which looks at the new chapter.
  const ObserverTalkChoice choice = ChooseObserverTalk(SaveData, gamePlayer.dashCharges);
  SaveData.observerChapter = choice.chapter;
  SaveData.observerStage = choice.stage;
  if (choice.script) STORY_TEXT.LoadStoryScript(choice.script);
  conversationId = choice.conversationId;
  // Once the collapse talk has been told, a later visit goes straight to listening without the
  // player walking up.
  if (Told(kObserverCollapseTalk)) talkMode = kObserverListening;
  BuildObserverArena(SaveData.observerStage, tileX);

  if (SaveData.observerChapter == kObserverChapterOver) {
    alive = 0;
    SpawnObject<ITEM_ZONDE>(x, y);
  } else if (Told(kToldZonde) && SaveData.pickupTaken[kPickupZonde] == 0) {
    SpawnObject<ITEM_ZONDE>(x, y - kZondeAbove);
  }
}

BOSS_OBSERVER::~BOSS_OBSERVER() {
  // Only what the farewell took: a visit after the fight makes the observer
  // dead at once, and it must not stop the collapse's shaking or free the
  // player's buttons during the entry.
  if (wroteQuake_) SCREEN_QUAKE = {0, 0};
  if (wroteInput_) gamePlayer.scriptedInput = 0;
}

void BOSS_OBSERVER::Update() {
  // Refreshed first, as PlayerClose and the farewell's walk both rely on this frame's distance.
  UpdatePlayerDx();
  PlaceBody(1);
  switch (talkMode) {
    case kObserverWaiting:
      Approach();
      break;
    case kObserverListening:
      if (escapeCountdown >= kObserverFarewellTime)
        Listen();
      else
        Farewell();
      break;
    case kObserverAwaitsSegment:
      SegmentLine();
      break;
    case kObserverFight:
    case kObserverFightLate:
      Fight();
      break;
    case kObserverGivesZonde:
      HandOverZonde();
      break;
    case kObserverDefeated:
      FadeAway();
      break;
    default:
      break;
  }
  RunHitFlash(*this, mainSprite);
}

// A box test with both limits exclusive: a distance of 39 on each axis counts as close, 40 on
// either does not.
bool BOSS_OBSERVER::PlayerClose() const { return std::fabs(playerDx) < kReach && std::fabs(y - gamePlayer.y) < kReach; }

void BOSS_OBSERVER::Talk(const char* script, bool collapseLayout, uint8_t mode) {
  BeginFightTalk(ObserverTalk(script, collapseLayout), mode);
}

void BOSS_OBSERVER::Approach() {
  if (!PlayerClose()) return;
  // The script was loaded by the constructor.
  BeginLoadedTalk(ObserverTalk(nullptr, false), kTalkInteractive);
  // The default for conversations the switch does not name: after one talk nothing more happens on
  // this visit.
  talkMode = kObserverSilent;
  if (conversationId != 0) SaveData.byte(kObserverToldBase + conversationId) |= 1;
  switch (conversationId) {
    case kObserverAwaitsSegment:
    case kObserverGivesZonde:
      // The conversation number is used as the mode itself, so the two sets of values have to stay
      // equal for the ids named here.
      talkMode = static_cast<uint8_t>(conversationId);
      break;
    case kObserverFight:
    case kObserverFightLate:
      talkMode = static_cast<uint8_t>(conversationId);
      nobra::SpritePool[mainSprite].collisionWord = kWordEventTarget;
      break;
    case kObserverCollapseTalk:
      talkMode = kObserverListening;
      // The count starts over just here. The constructor's way into listening leaves it alone, so
      // a later visit goes on from the saved frame.
      SaveData.observerListenFrames = 0;
      break;
    default:
      break;
  }
}

// After "k36.sty": a second line once the player has segment 46. It leaves
// the stage alone.
void BOSS_OBSERVER::SegmentLine() {
  // The told mark, set below, keeps the line from being spoken twice, on later visits too.
  if (Told(kToldSegmentLine) || SaveData.pickupTaken[kPickupSegment46] == 0 || !PlayerClose()) return;
  talkMode = kObserverSilent;
  Talk("k47.sty", false, kTalkInteractive);
  conversationId = kToldSegmentLine;
  SaveData.byte(kObserverToldBase + kToldSegmentLine) = 1;
}

// When the table is full the pickup is skipped; the constructor offers it
// again on a later visit while the ZONDE is not taken.
void BOSS_OBSERVER::HandOverZonde() {
  if (counter == 0) SpawnObject<ITEM_ZONDE>(x, y - kZondeAbove);
  counter += 1;
  talkMode = kObserverSilent;
}

void BOSS_OBSERVER::Listen() {
  uint64_t& frames = SaveData.observerListenFrames;
  frames += 1;
  const uint64_t line = frames / kObserverListenPeriod;
  // Speaks once, on the exact frame a period is completed: after three periods the line is 3 and
  // the script "k103.sty". Past the last line the count goes on in silence.
  if (frames % kObserverListenPeriod == 0 && line >= 1 && line <= kObserverListenLines) {
    char script[24];
    std::snprintf(script, sizeof script, "k%d.sty", 100 + static_cast<int>(line));
    Talk(script, true, kTalkAutomatic);
  }
  // The quotient stays at 17 for a whole period, so the grant is called on each listening frame of
  // it.
  if (line == kRecordListenQuotient) GrantRecord(kRecordListened);
}

// The order of the tests matters: a branch that asks for c below a limit relies on the earlier
// steps having been caught above it. A step ends by setting the counter to the start of the next.
void BOSS_OBSERVER::Farewell() {
  MY_STATUS& p = gamePlayer;
  const int32_t c = counter;
  if (c == kFarewellStart) {
    Talk("k149.sty", true, kTalkInteractive);
    counter = kFarewellWalk;
  } else if (c == kFarewellWalk) {
    // The player is walked up to the observer and turned to face it.
    ScriptInput(kScriptedButtons);
    // playerDx is negative with the player on the left, so he is walked right until he is within
    // 60. He must then also be level with the observer and at rest, out of a jump, before the
    // scene goes on.
    if (playerDx < -kStandOff) {
      ScriptInput(kWalkRight);
    } else if (playerDx > kStandOff) {
      ScriptInput(kWalkLeft);
    } else if (std::fabs(p.y - y) < kReach && p.jumpState == 0 && p.animState == 0) {
      p.moveFlags = (p.moveFlags & ~kMoveFacingLeft) | (playerDx > 0 ? kMoveFacingLeft : 0);
      counter = kFarewellTurned;
    }
  } else if (c == kFarewellTurned) {
    Talk("k150.sty", true, kTalkInteractive);
    counter = kFarewellPause;
  } else if (c < kFarewellPause + kStepFrames) {
    counter += 1;
  } else if (c == kFarewellPause + kStepFrames) {
    Talk("k151.sty", true, kTalkInteractive);
    counter = kFarewellBlasts;
  } else if (c < kFarewellBlasts + kBlastFrames) {
    SpawnExplosion();
    // Written anew on each of these 120 frames, which holds the shaking at its full amplitude. The
    // flag tells the destructor to stop it.
    SCREEN_QUAKE = {kQuakeAmplitude, -1};
    wroteQuake_ = true;
    counter += 1;
  } else if (c == kFarewellBlasts + kBlastFrames) {
    Talk("k152.sty", true, kTalkInteractive);
    counter = kFarewellRings;
  } else if (c < kFarewellRings + kBlastFrames) {
    SpawnExplosion();
    // 4000 divides by 8, so the 120 frames give 15 rings, the first at once.
    if (c % kRingPeriod == 0) SpawnDarkRing();
    counter += 1;
  } else if (c == kFarewellRings + kBlastFrames) {
    Talk("k153.sty", true, kTalkInteractive);
    counter = kFarewellSqueeze;
  } else {
    if (c == kFarewellSqueeze) {
      // The player's picture is squeezed into a thin line; his update
      // leaves its scale alone meanwhile.
      ScriptInput(kScriptedButtons | kScriptedKeepPicture);
      StartEffectSound(kSeSqueeze);
      const float s = p.ringScale;
      // In 16 frames the width goes from s to 0 and the height from s to 4s, as 16 x 3s / 16 adds
      // 3s.
      nobra::SetSpriteScale(nobra::SpritePool[kPlayerPictureSprite], nobra::Vec2{s, s},
                            nobra::Vec2{-s / 16, 3 * s / 16}, nobra::Vec2{0, 4 * s});
      counter = kFarewellSqueeze + 1;
    }
    SpawnExplosion();
    if (counter % kRingPeriod == 0) SpawnDarkRing();
    counter += 1;
    // The equality holds on one frame, so the door is marked and the room change asked for once,
    // even if the scene runs on.
    if (counter == kFarewellLeave) {
      SaveData.doorUsed[kDoorToClock] = 1;
      ROOM_CHANGE = kToClockRoom;
    }
  }
}

void BOSS_OBSERVER::ScriptInput(uint32_t word) {
  // The word stays in force between calls, so the player is held through the talks that follow.
  // The flag makes the destructor release him.
  gamePlayer.scriptedInput = word;
  wroteInput_ = true;
}

void BOSS_OBSERVER::SpawnExplosion() const {
  // One chance in ten a frame, so about 12 explosions in 120 frames, spread up to 400 to either
  // side and 60 up or down.
  if (RandUnit() >= kExplosionChance) return;
  const float r1 = RandUnit();
  const float r2 = RandUnit();
  SpawnObject<BOMBL_OBJ>(x + (r2 - 0.5f) * kExplosionSpreadX, y + (r1 - 0.5f) * kExplosionSpreadY);
}

void BOSS_OBSERVER::SpawnDarkRing() const {
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
  const int32_t index =
      SpawnEffectSprite(kDarkRingFrames, kDefDarkRing, 1, {picture.pos.x, picture.pos.y, kFightBodyDepth});
  if (index == 0) return;
  nobra::Sprite& ring = nobra::SpritePool[index];
  nobra::SetSpriteColor(ring, {0, 0, 0, 1}, kDarkRingFrames, nobra::ColorRGBA{0, 0, 0, 0});
  const float s = gamePlayer.ringScale;
  // Growing by 0.4s for 32 frames, a ring goes from 4s to 16.8s while it fades out, well short of
  // the 40s limit.
  nobra::SetSpriteScale(ring, nobra::Vec2{4 * s, 4 * s}, nobra::Vec2{0.4f * s, 0.4f * s}, nobra::Vec2{40 * s, 40 * s});
}

#pragma once
// The fight frame of every boss and guardian: asleep until the player comes
// near, an intro that takes the player's buttons, pans the camera, runs a
// talk, shuts doors and starts the fight music with the gauge, then the
// class's own attack phases, and a death of explosions, a blackout and a
// finale that opens the doors and writes the defeat flag and the record.
//
// A class derives from FightFrame, fills a constexpr FightParams with its
// values and composes its Update from the steps below (RunIntro and
// RunDying run the whole standard sequence; a class whose fight differs
// calls the single steps in its own order). The frame keeps the fields every
// fight has: the phase, the x speed, the wrapped distance to the player, the
// doors and the hit timers.
//
// Shared state the fight takes over (the player's buttons, the camera
// target, the boss gauge, the captured world) is written only through the
// frame's steps, which remember it: the destructor gives back whatever the
// fight still holds, so a world cleared mid-fight (a room change, a game
// over, the title) leaves nothing locked or pointing at the boss.
#include <array>
#include <cstdint>

#include "core/resources/texture_slots.h"
#include "core/story/story_text.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "player/my_status.h"

// Which player x distance wakes the boss.
enum class WakeMeasure : uint8_t {
  kRaw,      // |player x - x|: a player across the ring's seam is far away
  kWrapped,  // the shortest distance around the ring
};

// What counts as the player standing, so the intro's camera may pan.
enum class StandTest : uint8_t {
  kOnGround,          // jumpState 0
  kOnGroundStanding,  // jumpState 0 and animState 0
};

// A story talk of the fight: the script (another one while an event flag
// is set), the speaker's portrait cell and the heights of the player's and
// the speaker's balloons.
struct FightTalk {
  const char* script = nullptr;  // null: no talk
  const char* scriptWhileFlag = nullptr;
  int32_t flag = -1;  // SAVE_DATA byte choosing scriptWhileFlag
  int32_t portrait = 0;
  float playerHeight = 0;
  float speakerHeight = 0;
};

// Every value a fight fills in. Frames of the intro count the intro
// counter; frames of the death count dying frames from 1 (see RunDying).
// -1 (or null, or 0 for a period) leaves a step out.
struct FightParams {
  // Asleep and intro.
  float wakeDistance = 0;
  WakeMeasure wakeMeasure = WakeMeasure::kRaw;
  StandTest standTest = StandTest::kOnGround;
  bool blackWhileAsleep = true;  // asleep shows a black shape that fades in at the wake
  int32_t talkFrame = -1;
  FightTalk introTalk;
  uint32_t closedDoors = 0;  // bit i: doorObjects[i] shuts the frame after the talk
  int32_t musicFrame = -1;
  const char* music = nullptr;  // "data/bgm/..." streamed into slot 1
  double musicLoopStart = 0;
  bool gauge = false;

  // Life and hits.
  int32_t fullLife = 0;
  int32_t contactPower = 0;
  uint32_t ignoredKinds = 0;  // bit k: ATTACK_KIND k never hurts

  // Dying.
  int32_t explosionEnd = -1;  // no explosion unit from this counter on; -1 until removal
  float explosionRadius = 120;
  int32_t bombPeriod = 0;
  int32_t blackoutFrame = -1;
  int32_t deathTalkStart = -1;  // buttons taken, gauge hidden, music stopped
  int32_t deathTalkFrame = -1;
  FightTalk deathTalk;
  int32_t finaleFrame = -1;
  int32_t finaleSound = 12;
  int32_t defeatFlag = -1;
  int32_t segment = -1;  // ITEM_SEGMENT pickup index
  int32_t segmentFrame = -1;
  int32_t record = -1;  // granted at the finale when RecordEarned()
  int32_t removalFrame = -1;
};

constexpr uint32_t IgnoreKind(int32_t kind) { return 1u << kind; }

constexpr int32_t kMaxFightDoors = 4;
constexpr float kFightBodyDepth = 0.6f;
constexpr int32_t kFightFlashFrames = 30;

// A world point (for the camera).
struct FightPoint {
  float x;
  float y;
};

// A cell of the enemy sheet (texture slot 6, unless it names another) cut as
// a room-local definition
// (370-399: a room holds one boss or guardian, which owns them while the
// room lives), centred on its middle, with its hit radius and capsule half
// length.
struct RoomSpriteCut {
  int32_t def;
  float cellX, cellY;
  float width, height;
  float hitRadius;
  float capsuleHalfLength;
  // The picture point (from the cell's top-left corner) at the sprite's
  // position; negative: the middle.
  float pivotX = -1;
  float pivotY = -1;
  // The picture it is cut from (texture slot) and nobra::kMirrorU to show
  // the cell flipped left to right.
  int32_t slot = kSlotEnemy;
  uint32_t flags = 0;
};
void DefineRoomSprite(const RoomSpriteCut& cut);
// The same cut with the image point (originX, originY), in pixels from the
// cell's top-left corner, on the sprite's position instead of the middle.
void DefineRoomSpriteAt(const RoomSpriteCut& cut, float originX, float originY);

class FightFrame : public WithHitTimers<OBJ_STATUS> {
 public:
  ~FightFrame() override;

  // The frame's hit rule; classes that add to it call TakeFightHit.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  // Written by the room set-up right after the constructor; never owned.
  std::array<ObjRef, kMaxFightDoors> doorObjects;
  uint8_t fightPhase = 0;
  float xSpeed = 0;
  // Player x - x folded around the ring; UpdatePlayerDx at the start of
  // every Update.
  float playerDx = 0;

 protected:
  FightFrame(uint32_t hitSpriteCount, const FightParams& params);

  // Construction: x, y at the tile's centre, the half sizes, full life and
  // contact power; false (alive 0) when the pool has no sprite for the body,
  // which becomes the main sprite (and hit sprite 0) at `bodyScale` times
  // the ring scale.
  bool StartBody(float tileX, float tileY, float halfSize, int32_t def, uint32_t collisionWord, float bodyScale);

  // ---- Every frame.
  void UpdatePlayerDx();
  void FacePlayer();  // state bit 0x1 while the player is to the left
  // The body at the ring projection of (x, y), `scale` times the ring scale,
  // mirrored while facing left.
  void PlaceBody(float scale);

  // ---- Asleep and intro.
  bool WakeTestPasses() const;
  bool StandTestPasses() const;
  // Black (fade stopped) when the fight shows it so, hit cooldown 1.
  void HoldAsleep();
  // Intro counter 0: buttons taken, the body fades in from black over 60
  // frames, counter 1.
  void Wake();
  // Intro counter 2 on, once a frame: cooldown 1; the talk at the talk
  // frame; doors shut and the camera back on the player the frame after;
  // at the music frame the fight starts (true, counter 0); else counter + 1.
  bool RunIntroScript();
  // For a fight whose wake is a step of its own, the intro's first counters:
  // cooldown 1; at 0 the buttons are taken (counter 1); at 1, once the player
  // stands, the camera pans to IntroCameraPoint (counter 2).
  void RunIntroOpening();
  // The whole intro (counter 0 asleep, 1 waiting to stand, 2 on scripted),
  // panning to IntroCameraPoint. True on the frame the fight starts.
  bool RunIntro();
  virtual FightPoint IntroCameraPoint() const = 0;
  // Music, buttons back, gauge: the last frame of the intro.
  void StartFight();

  // ---- Fights with no intro (no talk, music or gauge).
  // Asleep: held untouchable, counting; true once the player is closer than
  // `distance` around the ring.
  bool SleepUntilWithin(float distance);
  // One frame of a death without a talk: held untouchable, an explosion
  // unit on every 4th counter before the increment; at the finale frame a
  // white flash, every door open and the defeat flag; removal at its frame.
  // Returns the counter just reached (1 on the first frame).
  int32_t StepQuietDying();
  // The finale of such a fight: a white flash, every door open, the defeat
  // flag.
  void RunQuietFinale();

  // ---- Dying.
  // life <= 0 while not yet dying: the dying phase with counter 0. True on
  // that frame.
  bool EnterDyingWhenSpent(uint8_t dyingPhase);
  // One dying frame: cooldown 1 and no flash; an explosion unit on every 4th
  // counter before the increment; then counter + 1 and the bombs, blackout,
  // death talk, finale, segment and removal at their frames.
  void RunDying();
  void SpawnExplosionUnit() const;
  // White flash, finale sound, every door open, defeat flag, gauge hidden,
  // music stopped, the record when earned.
  void RunFinale();
  void PlaceSegment() const;
  virtual bool RecordEarned() const { return true; }

  // ---- Hits.
  // A player attack out of cooldown and of a kind the fight does not ignore:
  // life -= power x DamageTimes, flash 30, cooldown = its re-hit interval.
  // True when it hit.
  bool TakeFightHit(OBJ_STATUS* other, uint32_t otherSprite);
  virtual int32_t DamageTimes(int32_t /*attackKind*/) const { return 1; }

  // ---- What the fight takes over, remembered for the destructor.
  // The player's buttons replaced by `word` (kScriptedButtons: none held).
  void TakeButtons(uint32_t word = kScriptedButtons);
  void GiveButtonsBack();
  void PointCamera(float targetX, float targetY, int32_t panFrames);
  void ShowGauge();
  void HideGauge();
  void CaptureWorld(int32_t renderTarget);
  void ReleaseCapture();
  void StopFightMusic();
  void BeginFightTalk(const FightTalk& talk, uint8_t mode = kTalkInteractive);
  // The same on the script STORY_TEXT already holds (talk.script unused).
  void BeginLoadedTalk(const FightTalk& talk, uint8_t mode = kTalkInteractive);
  void OpenAllDoors();
  void CloseDoors(uint32_t mask);

  const FightParams& params;

 private:
  bool holdsButtons_ = false;
  uint32_t heldButtons_ = 0;
  bool holdsCapture_ = false;
  bool wroteCamera_ = false;
  bool deathTalkRan_ = false;
  FightPoint cameraTarget_{};
};

// The collapse controller and the end warp: debris from overhangs, the
// escape time running out, the camera flight of the escape route with its
// records, and the two ways the end warp takes the player out.
#include "objects/obj_collapse.h"

#include <cmath>
#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_slot_file.h"
#include "core/world/blockchip_obj.h"
#include "core/world/screen_fade.h"
#include "tests/objects/objects_fixture.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kSeRumbleSlot = 53;
constexpr int kSeBeamSlot = 12;
constexpr int32_t kDefBeamParticle = 306;
// White with zero alpha. A fade from here to opaque white changes only the alpha, so no other tint
// shows on the way.
constexpr uint32_t kWhiteClear = 0x00ffffff;
constexpr uint32_t kWhite = 0xffffffff;
constexpr int kRecordFastEscape = 7;
constexpr int kRecordNoDash = 9;
constexpr int kRecordFewPickups = 19;

class Collapse : public objtest::StageObjects {
 protected:
  // The escape and ending globals outlive the world, so they are reset here and again in TearDown;
  // a leftover step would start the camera flight in a later test.
  void SetUp() override {
    StageObjects::SetUp();
    escapeCountdown = 0;
    escapeSequenceStep = 0;
    endingRequest = 0;
    SCREEN_FADE = {};
    CAMERA_TARGET = {};
    SCREEN_QUAKE = {};
  }
  void TearDown() override {
    StageObjects::TearDown();
    escapeCountdown = 0;
    escapeSequenceStep = 0;
    endingRequest = 0;
  }
  // Steps this one object and not the world. Screen fades, the player and fallen debris therefore
  // stay as the object left them, and the tests can read exact values.
  static void Updates(OBJ_STATUS* obj, int n) {
    for (int i = 0; i < n; ++i) obj->Update();
  }
};

TEST_F(Collapse, DebrisFallsOnlyFromSolidChipsWithOpenAirBelowAboveTheLowestSolidRow) {
  {
    maptest::RecordedHooks noPictures;
    // (1,1) rests on (1,2) and sheds nothing; (2,1) and (1,2) overhang open
    // air; row 5 is the lowest solid row and never sheds, though (4,4) above
    // it is open.
    ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows({
                                                 "........",
                                                 ".##.....",
                                                 ".#......",
                                                 "........",
                                                 "........",
                                                 "########",
                                             })));
  }
  auto* collapse = SpawnObject<OBJ_COLLAPSE>(kDebrisRoom313);
  ASSERT_NE(collapse, nullptr);
  EXPECT_EQ(collapse->lowestSolidRow, 5);
  // At about one in a hundred per frame, 400 updates give around four pieces for each overhang,
  // well inside the bounds of 1 and 12.
  Updates(collapse, 400);
  int fromOverhang[2] = {0, 0};
  for (BLOCKCHIP2_OBJ* piece : test::FindObjects<BLOCKCHIP2_OBJ>()) {
    // A piece starts at the centre of its 40-pixel chip: chip (2,1) gives (100, 60) and chip (1,2)
    // gives (60, 100). The pieces are not updated here, so they are still at their start.
    const bool first = piece->x == 2 * 40 + 20 && piece->y == 1 * 40 + 20;
    const bool second = piece->x == 1 * 40 + 20 && piece->y == 2 * 40 + 20;
    ASSERT_TRUE(first || second) << "piece at " << piece->x << ", " << piece->y;
    ++fromOverhang[first ? 0 : 1];
  }
  // About one in a hundred frames each.
  EXPECT_GE(fromOverhang[0], 1);
  EXPECT_LE(fromOverhang[0], 12);
  EXPECT_GE(fromOverhang[1], 1);
  EXPECT_LE(fromOverhang[1], 12);
}

TEST_F(Collapse, ShakesWithoutEndAndTheRoomsEndReleasesRumbleCameraAndQuake) {
  auto* collapse = SpawnObject<OBJ_COLLAPSE>(kDebrisStage1);
  // The quake is already set when the object is built, before any update; -1 frames means without
  // end.
  EXPECT_FLOAT_EQ(SCREEN_QUAKE.amplitude, 3);
  EXPECT_EQ(SCREEN_QUAKE.frames, -1);
  EXPECT_EQ(collapse->lowestSolidRow, 0) << "an empty room";
  Updates(collapse, 5);
  EXPECT_EQ(sounds.starts(kSeRumbleSlot), 1) << "started once, looping";
  EXPECT_EQ(test::CountObjects<BLOCKCHIP2_OBJ>(), 0);
  // Set by hand to the value the camera flight uses for a held camera, so that the release at the
  // end of the room has something to undo.
  CAMERA_TARGET.panFrames = -1;
  ClearWorld();
  EXPECT_EQ(SCREEN_QUAKE.frames, 0);
  EXPECT_FLOAT_EQ(SCREEN_QUAKE.amplitude, 0);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 0);
}

TEST_F(Collapse, TimeRunningOutPlaysTheTalkThenFadesToWhiteAndAsksForEndingOne) {
  SaveData.setBytePair(kSaveByteCollapseSealed, 1);
  // Two updates' worth of time: the first brings it to 1 without a word, the second to its end and
  // the talk.
  escapeCountdown = 2;
  auto* collapse = SpawnObject<OBJ_COLLAPSE>(kDebrisStage1);
  collapse->Update();
  EXPECT_FLOAT_EQ(escapeCountdown, 1);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  collapse->Update();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_EQ(STORY_TEXT.talkMode, kTalkInteractive);
  EXPECT_NE(std::string(STORY_TEXT.path).find("ed0.sty"), std::string::npos);
  EXPECT_EQ(STORY_TEXT.speaker.get(), collapse);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 0) << "the fade waits for the talk";

  // A talk freezes the world, so this update stands for the first frame after the talk has ended.
  collapse->Update();
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 30);
  EXPECT_EQ(SCREEN_FADE.fadeFrom, kWhiteClear);
  EXPECT_EQ(SCREEN_FADE.fadeTo, kWhite);
  // The ending comes on the 28th update after the one that started the fade. Until then the
  // collapse must still count as active in the save data.
  Updates(collapse, 27);
  EXPECT_EQ(endingRequest, 0);
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 1);
  collapse->Update();
  EXPECT_EQ(endingRequest, 1);
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseSealed), 0);
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 0);
}

TEST_F(Collapse, TheEndWarpsExitStopsTheCountdownForGood) {
  // With 1 left, a single update would normally use up the time. A hundred updates without a
  // change show that the exit step halts the countdown altogether.
  escapeCountdown = 1;
  escapeSequenceStep = kEscapeStepExit;
  auto* collapse = SpawnObject<OBJ_COLLAPSE>(kDebrisStage1);
  Updates(collapse, 100);
  EXPECT_FLOAT_EQ(escapeCountdown, 1);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  EXPECT_EQ(endingRequest, 0);
}

TEST_F(Collapse, EachRoomOfTheFlightHoldsTheCameraOnItsPointAndMovesOnAfter180Frames) {
  struct Leg {
    int32_t step;
    float x0, y0;      // the camera after the first frame
    float x179, y179;  // after the last frame before the room change
    int32_t nextRoom;
  };
  // In each room the camera moves one pixel per update along one axis and keeps the other. In room
  // 201 it goes from 581 to 760 in 179 updates.
  const Leg legs[] = {
      {kEscapeStepRoom201, 420, 581, 420, 760, 409},
      {kEscapeStepRoom409, 541, 460, 720, 460, 313},
      {kEscapeStepRoom313, 1019, 360, 840, 360, 103},
  };
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.step);
    ClearWorld();
    // The leg before leaves a room change running, which would spoil the check that none has
    // started yet.
    ROOM_CHANGE = {};
    // The step is a global that carries the flight from room to room, so a controller built in any
    // room takes up the flight from its value.
    escapeSequenceStep = leg.step;
    auto* collapse = SpawnObject<OBJ_COLLAPSE>(kDebrisStage1);
    // A falling speed given on purpose, to show that the flight overrides the player's own
    // movement.
    gamePlayer.velocityY = 5;
    collapse->Update();
    EXPECT_FLOAT_EQ(gamePlayer.velocityY, -1);
    EXPECT_EQ(CAMERA_TARGET.panFrames, -1);
    EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, leg.x0);
    EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, leg.y0);
    // Makes 180 updates in all. The room change must come on the 181st, and since the step grows
    // by one per update it then stands 181 higher.
    Updates(collapse, 179);
    EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, leg.x179);
    EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, leg.y179);
    EXPECT_EQ(ROOM_CHANGE.timer, 0);
    collapse->Update();
    EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
    EXPECT_EQ(ROOM_CHANGE.room, leg.nextRoom);
    EXPECT_FLOAT_EQ(ROOM_CHANGE.x, 20);
    EXPECT_FLOAT_EQ(ROOM_CHANGE.y, -34);
    EXPECT_EQ(escapeSequenceStep, leg.step + 181);
  }
}

TEST_F(Collapse, TheLastRoomOfTheFlightEndsTheGameAndRecordsTheEscape) {
  struct Case {
    const char* what;
    bool powerOn;
    int dashTaken;   // of pickups 21-23
    int otherTaken;  // of the rest
    bool recordsDisabled;
    int32_t ending;
    bool noDash, fewPickups;
  };
  // Power decides between endings 2 and 3. Seven pickups still earn the record for few, eight do
  // not; one of pickups 21-23 is enough to lose the no-dash record. Disabled records block both
  // but not the ending.
  const Case cases[] = {
      {"power off, nothing taken", false, 0, 0, false, 2, true, true},
      {"power on", true, 0, 7, false, 3, true, true},
      {"one dash pickup, eight in all", false, 1, 7, false, 2, false, false},
      {"records disabled", false, 0, 0, true, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    // Records and save data survive ClearWorld, so without this a record earned in the first case
    // would still be there in the later ones.
    ClearSaveManager(SaveManager);
    ClearSaveData(SaveData);
    InitNewGameData(SaveData);
    currentArchive = 2;
    SaveData.setBytePair(kSaveByteCollapseSealed, 1);
    SaveData.byte(kSaveBytePowerOn) = c.powerOn ? 1 : 0;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled ? 1 : 0;
    for (int i = 0; i < c.dashTaken; ++i) SaveData.pickupTaken[21 + i] = 1;
    // Starts at pickup 30 to stay clear of the dash pickups 21-23, so the two counts can be varied
    // apart.
    for (int i = 0; i < c.otherTaken; ++i) SaveData.pickupTaken[30 + i] = 1;
    // The slot starts as a copy of the running game. The survival byte must later turn up in this
    // slot as well, and not in slot 0.
    SaveManager.slots[2] = SaveData;
    endingRequest = 0;
    SCREEN_FADE = {};
    escapeSequenceStep = kEscapeStepRoom103;
    auto* collapse = SpawnObject<OBJ_COLLAPSE>(kDebrisStage1);

    Updates(collapse, 180);
    // Down by one a frame, by three from frame 120 on.
    EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, 980 - 120 - 3 * 60);
    EXPECT_EQ(SCREEN_FADE.fadeLeft, 0);
    // Update 181 starts a fade of 121 frames. The ending follows on update 301, that is 120 later,
    // when the fade is on its last frame.
    collapse->Update();
    EXPECT_EQ(SCREEN_FADE.fadeLeft, 121);
    Updates(collapse, 119);
    EXPECT_EQ(endingRequest, 0);
    collapse->Update();
    EXPECT_EQ(ROOM_CHANGE.timer, 0) << "no further room";
    EXPECT_EQ(endingRequest, c.ending);
    EXPECT_EQ(SaveData.byte(kSaveByteCollapseSealed), 0);
    EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 0);
    EXPECT_EQ(SaveData.byte(kSaveByteCollapseSurvived), 1);
    EXPECT_EQ(SaveManager.slots[2].byte(kSaveByteCollapseSurvived), 1);
    EXPECT_EQ(SaveManager.slots[0].byte(kSaveByteCollapseSurvived), 0);
    EXPECT_EQ(SaveManager.records[kRecordNoDash], c.noDash ? 1 : 0);
    EXPECT_EQ(SaveManager.records[kRecordFewPickups], c.fewPickups ? 1 : 0);
    // Read back from disk, because the byte in memory alone would not prove that the escape was
    // saved.
    SAVE_DATA written{};
    ASSERT_EQ(ReadSaveSlot(written, "save2.sav"), kReadOk);
    EXPECT_EQ(written.byte(kSaveByteCollapseSurvived), 1);
    // Nothing more happens on later steps.
    Updates(collapse, 800);
    EXPECT_EQ(ROOM_CHANGE.timer, 0);
  }
}

// Builds on the collapse fixture for its resets of the escape globals and for Updates().
class EndWarp : public Collapse {
 protected:
  // The warp of room 100, at tile (26, 39): world (1060, 1580).
  OBJ_ENDWARP* Warp() {
    // Tiles turn into the centre of a 40-pixel square: 26 * 40 + 20 = 1060 and 39 * 40 + 20 =
    // 1580.
    auto* warp = SpawnObject<OBJ_ENDWARP>(26.0f, 39.0f);
    EXPECT_FLOAT_EQ(warp->x, 1060);
    EXPECT_FLOAT_EQ(warp->y, 1580);
    return warp;
  }
};

TEST_F(EndWarp, TheExitBeginsWithinReachWhileTheTimeRunsAndJudgesTheHourRecordThen) {
  struct Case {
    const char* what;
    float countdown;
    float dx, y;
    uint64_t playFrames;
    bool recordsDisabled;
    bool begins, fastRecord;
  };
  // Both limits are exclusive: 79 pixels to the side is in reach and 80 is not, a y of 1361 is and
  // 1360 is not. The hour is inclusive: 60 * 60 * 60 = 216000 frames still earn the record, one
  // more does not.
  const Case cases[] = {
      {"within reach, in an hour", 100, 79, 1361, 216000, false, true, true},
      {"just over the hour", 100, -79, 1500, 216001, false, true, false},
      {"records disabled", 100, 0, 1500, 100, true, true, false},
      {"too far along the ring", 100, 80, 1500, 100, false, false, false},
      {"too high", 100, 0, 1360, 100, false, false, false},
      {"time already out", 0, 0, 1580, 100, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    // The record table is kept across cases, so the one earned in the first case has to be
    // cleared.
    SaveManager.records[kRecordFastEscape] = 0;
    escapeSequenceStep = 0;
    escapeCountdown = c.countdown;
    SaveData.playFrames = c.playFrames;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled ? 1 : 0;
    OBJ_ENDWARP* warp = Warp();
    PutPlayerAt(1060 + c.dx, c.y);
    Updates(warp, 3);
    EXPECT_EQ(warp->life != 0, c.begins);
    EXPECT_EQ(escapeSequenceStep, c.begins ? kEscapeStepExit : 0);
    EXPECT_EQ(gamePlayer.scriptedInput, c.begins ? kScriptedButtons : 0u);
    EXPECT_EQ(SaveManager.records[kRecordFastEscape], c.fastRecord ? 1 : 0);
  }
}

TEST_F(EndWarp, InTheTimeStopItLiftsThePlayerOutToEndingFive) {
  SaveData.byte(kSaveByteTimeStop) = 1;
  // During the collapse an escape time of zero keeps the warp shut. In the time stop it must open
  // all the same.
  escapeCountdown = 0;
  OBJ_ENDWARP* warp = Warp();
  PutPlayerAt(1060 + 30, 1580);
  Updates(warp, 5);
  EXPECT_EQ(warp->life, 0) << "30 px is not within reach";

  // Here the reach is much smaller than during the collapse. An offset of 30 failed above, while
  // 29 on both axes is enough.
  PutPlayerAt(1060 - 29, 1580 + 29);
  // The scale of the ring at the player's spot is taken before the update, because the lift starts
  // from there. The picture begins at that scale and is drawn out to four times its height.
  const float s = gameMap.ProjectToRing(gamePlayer.x, gamePlayer.y).scale;
  warp->Update();
  EXPECT_EQ(warp->life, 1);
  EXPECT_EQ(gamePlayer.scriptedInput, 0x310000u);
  EXPECT_EQ(EffectsShowing(kDefBeamParticle), 256);
  EXPECT_EQ(sounds.starts(kSeBeamSlot), 1);
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  EXPECT_FLOAT_EQ(picture.scale.x, s);
  EXPECT_FLOAT_EQ(picture.scaleTarget.y, 4 * s);

  escapeCountdown = 500;  // whatever the escape time holds
  // With the update that began the exit this makes 240. The escape time must stay untouched until
  // update 241 sets it to zero.
  Updates(warp, 239);
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -1);
  EXPECT_FLOAT_EQ(escapeCountdown, 500);
  warp->Update();
  EXPECT_FLOAT_EQ(escapeCountdown, 0);
  // The fade starts on update 331 and the ending is asked for on update 360, 29 updates later.
  Updates(warp, 89);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 0);
  warp->Update();
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 30);
  Updates(warp, 28);
  EXPECT_EQ(endingRequest, 0);
  warp->Update();
  EXPECT_EQ(endingRequest, 5);
}

}  // namespace

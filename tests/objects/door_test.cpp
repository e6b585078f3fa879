// Doors: who may enter, where the entry leads, locking through handles.
#include "objects/obj_door.h"

#include "tests/objects/objects_fixture.h"

namespace {

constexpr int32_t kDoorId = 42;
constexpr int32_t kDefGlow = 273;

class Doors : public objtest::StageObjects {
 protected:
  // A door at tile (33.5, 20) leading to tile (12.5, 7) of room 101, and the
  // player standing in it.
  OBJ_DOOR* DoorWithPlayer(uint8_t kind, uint8_t open = 1) {
    OBJ_DOOR* door = SpawnObject<OBJ_DOOR>(33.5f, 20.0f, kind, 101, 12.5f, 7.0f, kDoorId, open);
    // Puts the player's centre 14 pixels above the door's, the same offset a standing player has
    // from the centre of the tile he stands in.
    PutPlayerAt(door->x, door->y - 14);
    return door;
  }
};

// Each row sets the player's state and the buttons by hand and calls TestContacts directly, with
// no frame in between, so the door judges exactly what the row lists. The refused rows each spoil
// a condition that the entering rows meet.
TEST_F(Doors, EntryNeedsAFreshPressOfTheKindsButtonWhileStandingStillAndFree) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t held, pressed;
    int32_t jumpState, animState;
    uint32_t scripted;
    bool enters;
  };
  const Case cases[] = {
      {"UP door, UP pressed standing", 1, kButtonUp, kButtonUp, 0, kAnimStand, 0, true},
      {"UP door, UP pressed crouching", 1, kButtonUp, kButtonUp, 0, kAnimCrouch, 0, true},
      {"DOWN door, DOWN pressed", 0, kButtonDown, kButtonDown, 0, kAnimCrouch, 0, true},
      {"UP held from before", 1, kButtonUp, 0, 0, kAnimStand, 0, false},
      {"UP door, DOWN pressed", 1, kButtonDown, kButtonDown, 0, kAnimCrouch, 0, false},
      {"DOWN door, UP pressed", 0, kButtonUp, kButtonUp, 0, kAnimStand, 0, false},
      {"walking", 1, kButtonUp | kButtonRight, kButtonUp, 0, kAnimWalk, 0, false},
      {"in the air", 1, kButtonUp, kButtonUp, kJumpAirborne, kAnimFall, 0, false},
      {"landed with JUMP still held", 1, kButtonUp, kButtonUp, kJumpLandedHeld, kAnimStand, 0, false},
      {"knocked back", 1, kButtonUp, kButtonUp, 0, kAnimHurtLanded, 0, false},
      {"driven by a script", 1, kButtonUp, kButtonUp, 0, kAnimStand, kScriptedButtons | kButtonUp, false},
      {"picture held by a script", 1, kButtonUp, kButtonUp, 0, kAnimStand, kScriptedKeepPicture, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An entry leaves the timer running and the door marked as used. Without these resets the
    // first row's success would show up in the rows that expect 0, and its door would still stand
    // under the player.
    ClearWorld();
    ROOM_CHANGE = {};
    SaveData.doorUsed[kDoorId] = 0;
    OBJ_DOOR* door = DoorWithPlayer(c.kind);
    // Written after the player is placed, so that the row's values stand whatever placing him
    // sets.
    gamePlayer.jumpState = c.jumpState;
    gamePlayer.animState = c.animState;
    gamePlayer.scriptedInput = c.scripted;
    buttonsHeld = c.held;
    buttonsPressed = c.pressed;
    door->TestContacts();
    EXPECT_EQ(ROOM_CHANGE.timer, c.enters ? kRoomChangeFrames : 0);
    EXPECT_EQ(SaveData.doorUsed[kDoorId], c.enters ? 1 : 0);
  }
}

TEST_F(Doors, EntryLeadsOntoTheDestinationRowAndTouchesNothingElse) {
  OBJ_DOOR* door = DoorWithPlayer(1);
  EXPECT_FLOAT_EQ(door->x, 1360);  // tile 33.5
  EXPECT_FLOAT_EQ(door->y, 820);
  // A copy of the whole save data, taken before the entry. Comparing it in full at the end, with
  // one doorUsed entry changed, catches a stray write anywhere else in it.
  const SAVE_DATA before = SaveData;
  Press(kButtonUp);
  door->TestContacts();
  EXPECT_EQ(ROOM_CHANGE.timer, 15);
  EXPECT_EQ(ROOM_CHANGE.room, 101);
  // 12.5 * 40 + 20 gives 520. The row below gives 286, which is 14 above the centre of row 7 at
  // 300, so the player arrives at standing height.
  EXPECT_FLOAT_EQ(ROOM_CHANGE.x, 12.5f * 40 + 20);
  // Feet on the row, not the tile's centre.
  EXPECT_FLOAT_EQ(ROOM_CHANGE.y, 7 * 40 + 6);
  SAVE_DATA expected = before;
  expected.doorUsed[kDoorId] = 1;
  EXPECT_EQ(SaveData, expected);
}

TEST_F(Doors, AClosedDoorIsInertUntilOpened) {
  OBJ_DOOR* door = DoorWithPlayer(1, 0);
  // A reference into the pool, not a copy, so the later checks see the picture that OpenDoor and
  // CloseDoor put there.
  const nobra::Sprite& picture = nobra::SpritePool[door->mainSprite];
  EXPECT_EQ(picture.defIndex, kDefDoorShut);
  Press(kButtonUp);
  // Twice the eight updates that bring up one glow once the door is open, so a closed door has had
  // ample time to show one.
  for (int i = 0; i < 16; ++i) door->Update();
  door->TestContacts();
  EXPECT_EQ(ROOM_CHANGE.timer, 0);
  EXPECT_EQ(EffectsShowing(kDefGlow), 0);

  door->OpenDoor();
  EXPECT_EQ(door->state, 1);
  EXPECT_EQ(picture.defIndex, kDefDoorOpen);
  for (int i = 0; i < 8; ++i) door->Update();
  EXPECT_EQ(EffectsShowing(kDefGlow), 1);
  // The press made while the door was shut is still set. Only the door's state has changed since
  // the refused attempt.
  door->TestContacts();
  EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);

  door->CloseDoor();
  EXPECT_EQ(door->state, 0);
  EXPECT_EQ(picture.defIndex, kDefDoorShut);
}

TEST_F(Doors, EveryOpenOrCloseFadesThePreviousPictureOutOverTheDoor) {
  OBJ_DOOR* door = DoorWithPlayer(0, 0);
  const nobra::Sprite& picture = nobra::SpritePool[door->mainSprite];
  door->OpenDoor();
  door->OpenDoor();
  EXPECT_EQ(EffectsShowing(kDefDoorShut), 2) << "opening an open door still fades the shut picture";
  for (const EffectSlot& e : EFFECT_SLOT) {
    if (!e.used) continue;
    const nobra::Sprite& copy = nobra::SpritePool[e.sprite];
    // The slot lives as long as the copy's fade, 30 frames, so the copy is dropped just as its
    // alpha reaches 0.
    EXPECT_EQ(e.framesLeft, 30);
    EXPECT_FLOAT_EQ(copy.pos.z, picture.pos.z - 0.01f);
    EXPECT_FLOAT_EQ(copy.color.a, 0.5f);  // a DOWN door is half seen through
    EXPECT_EQ(copy.targetColor.a, 0);
    EXPECT_EQ(copy.fadeFrames, 30);
  }
  door->CloseDoor();
  EXPECT_EQ(EffectsShowing(kDefDoorOpen), 1);
}

TEST_F(Doors, HoldersOfADoorThatIsGoneChangeNothing) {
  FillSpritePool();
  OBJ_DOOR* spriteless = SpawnObject<OBJ_DOOR>(10.0f, 10.0f, 1, 101, 1.0f, 1.0f, 1, 0);
  // Noted while the door still exists: the update below removes it from the table, and the pointer
  // must not be read after that.
  const int32_t slot = spriteless->tableSlot;
  const ObjRef noSprite = ObjRef::Of(spriteless);
  EXPECT_FALSE(noSprite) << "a door that got no sprite is never held";
  OpenDoor(noSprite);
  EXPECT_EQ(spriteless->state, 0);
  UpdateWorld();
  EXPECT_EQ(OBJ_TABLE[slot], nullptr);

  // Frees the sprites again, so that the second door gets one and can be held, unlike the first.
  nobra::ResetSpritePool();
  const ObjRef held = ObjRef::Of(SpawnObject<OBJ_DOOR>(10.0f, 10.0f, 1, 101, 1.0f, 1.0f, 1, 0));
  ASSERT_TRUE(held);
  OpenDoor(held);
  EXPECT_EQ(held.getAs<OBJ_DOOR>()->state, 1);
  // The room is left; a newcomer takes the door's slot.
  ClearWorld();
  objectSlotHint = 0;
  OBJ_DOOR* next = SpawnObject<OBJ_DOOR>(10.0f, 10.0f, 1, 101, 1.0f, 1.0f, 1, 0);
  // The newcomer starts closed, so a misdirected CloseDoor would not show. OpenDoor comes last
  // because its effect, state 1, would remain visible in the check.
  CloseDoor(held);
  OpenDoor(held);
  EXPECT_EQ(next->state, 0);
}

TEST_F(Doors, AnIdOutsideTheDoorTableIsRefused) {
  // In a debug build the block runs in a child process that has to die, so nothing it does reaches
  // this one. In a release build it runs here, and the checks inside it and after it then show
  // that the entry works without writing the byte just past the table.
  EXPECT_DEBUG_DEATH(
      {
        OBJ_DOOR* door = SpawnObject<OBJ_DOOR>(33.5f, 20.0f, 1, 101, 12.5f, 7.0f, kDoorUsedCount, 1);
        PutPlayerAt(door->x, door->y - 14);
        Press(kButtonUp);
        door->TestContacts();
        EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames) << "the door still leads on";
      },
      "");
  EXPECT_EQ(SaveData.byte(kSaveByteDoorUsed + kDoorUsedCount), 0);
}

}  // namespace

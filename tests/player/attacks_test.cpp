// The slash and stamp objects: their boxes and hit circles, the bounce they
// give, and the chips they mark.
#include <gtest/gtest.h>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "engine/sprite_def.h"
#include "player/shotgravity_obj.h"
#include "player/shotnormal_obj.h"
#include "tests/player/attack_helpers.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/sound_log.h"

namespace playertest {
namespace {

// Fires slashes and stamps through the player's own Fire methods or through button presses, then
// looks up the resulting object in the world's table. Some tests hand that object a contact
// directly, with a stack target and a sprite carrying the chosen collision word, to check bounce
// and sound. Others run the contact pass or a whole frame, so that circles and map chips are met
// as in play. Upward speeds are negative, since y grows downward.
template <class T>
T* Newest() {
  T* found = nullptr;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    // Keeps the last match instead of stopping at the first, because loops over cases can leave
    // earlier attacks in the table. With no match the result stays null, so callers check it
    // before use.
    if (auto* t = dynamic_cast<T*>(obj)) found = t;
  }
  return found;
}

class AttacksTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Definition 300 is the one SpriteWithWord uses. With a radius of 1, a sprite's scale is also
    // its hit radius, so a scale of 10 gives a circle of 10.
    nobra::SpriteDefTable[300].hitRadius = 1;
    Place(400, kFloorStandY);
    Settle();
  }
};

TEST_F(AttacksTest, SlashFacingLeftLiesOnTheLeftWithAPositiveRadius) {
  Step(kButtonLeft);
  // A frame without keys shows that the facing outlasts the key that set it.
  Step();
  ASSERT_TRUE(p.moveFlags & kMoveFacingLeft);
  p.FireSlash();
  auto* slash = Newest<SHOTNORMAL_OBJ>();
  ASSERT_NE(slash, nullptr);
  EXPECT_EQ(slash->offsetX, -60);
  EXPECT_EQ(slash->x, p.x - 60);
  EXPECT_EQ(slash->halfWidth, 50);
  EXPECT_EQ(slash->power, 100);
  EXPECT_EQ(slash->life, 10);
  EXPECT_EQ(slash->attackKind(), 1);

  const nobra::Sprite& hit = nobra::SpritePool[slash->mainSprite];
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  EXPECT_EQ(slash->hitSprites[0], slash->mainSprite);
  EXPECT_EQ(hit.collisionWord, kWordAttack);
  EXPECT_EQ(hit.scale.x, -35);
  // The scale is negative because the sprite is mirrored, yet the radius must come out positive,
  // or the circle could touch nothing.
  EXPECT_NEAR(hit.worldHitRadius, 35 * p.ringScale, 1e-3);
  // Near the bottom of the ring the screen's left is the player's left.
  const float dx = hit.world.m[3][0] - picture.world.m[3][0];
  const float right = std::cos(p.ringAngle);
  EXPECT_NEAR(dx * right, -60 * p.ringScale, 0.5f);

  // The box follows the player.
  p.x += 7;
  // The slash takes its place from the player again on each update, so it keeps its offset of -60
  // after he has moved.
  slash->Update();
  EXPECT_EQ(slash->x, p.x - 60);
}

TEST_F(AttacksTest, SlashWithoutAFreeSpriteStillSoundsAndPoses) {
  test::SoundLog sounds;
  // Marks the whole allocatable range as taken, so the slash finds no sprite. Its object still
  // enters the table but is not alive, while the pose and the sound come regardless.
  for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i) nobra::SpritePool[i].active = 1;
  p.FireSlashUp();
  EXPECT_EQ(p.actionId, 3);
  EXPECT_EQ(sounds.starts(kSeSlash), 1);
  auto* slash = Newest<SHOTNORMAL_OBJ>();
  ASSERT_NE(slash, nullptr);
  EXPECT_EQ(slash->alive, 0);
}

// A slash against an enemy body bounces the player unless he stands with
// jumpState 0; against anything else it does nothing.
TEST_F(AttacksTest, SlashBounceByJumpStateAndSlash) {
  struct Case {
    const char* name;
    void (*fire)(MY_STATUS&);
    int32_t jumpState;
    uint32_t targetWord;
    float velocityY;  // after the contact; 99 unchanged
    int sounds;
  };
  // The slash sets the strength: -6 forward, -8 up and forward, -12 down. The sound depends on the
  // target alone, so it also plays in the standing row, where the speed is left unchanged.
  const Case cases[] = {
      {"forward in the air", [](MY_STATUS& m) { m.FireSlash(); }, kJumpAirborne, kWordEnemy, -6, 1},
      {"down in the air", [](MY_STATUS& m) { m.FireSlashDown(); }, kJumpAirborne, kWordEnemy, -12, 1},
      {"up and forward", [](MY_STATUS& m) { m.FireSlashUpSide(); }, 5, kWordEnemy, -8, 1},
      {"landed holding JUMP", [](MY_STATUS& m) { m.FireSlash(); }, kJumpLandedHeld, kWordEnemy, -6, 1},
      {"standing", [](MY_STATUS& m) { m.FireSlash(); }, kJumpReady, kWordEnemy, 99, 1},
      {"an enemy shot", [](MY_STATUS& m) { m.FireSlash(); }, kJumpAirborne, kWordEnemyShot, 99, 0},
  };
  for (const Case& c : cases) {
    test::SoundLog sounds;
    c.fire(p);
    auto* slash = Newest<SHOTNORMAL_OBJ>();
    ASSERT_NE(slash, nullptr);
    p.jumpState = c.jumpState;
    // Set after firing, so that a change from 99 can only come from the contact.
    p.velocityY = 99;
    Body target(0, p.x);
    slash->OnContact(&target, slash->mainSprite, SpriteWithWord(c.targetWord));
    EXPECT_EQ(p.velocityY, c.velocityY) << c.name;
    EXPECT_EQ(sounds.starts(kSeAttackHit), c.sounds) << c.name;
  }
}

TEST_F(AttacksTest, StampBouncesByTheRealJumpKey) {
  struct Case {
    const char* name;
    uint32_t held;
    uint32_t targetWord;
    float velocityY;
    bool hits;
  };
  // The last row holds JUMP, so a wrongly accepted contact would show as -12 instead of the
  // untouched 5.
  const Case cases[] = {
      {"JUMP held", kButtonJump, kWordEnemy, -12, true},
      {"JUMP released", 0, kWordEnemy, -8, true},
      {"a stampable shot", 0, kWordEnemyShot, -8, true},
      {"a target that ignores stamps", kButtonJump, kWordEventTarget, 5, false},
  };
  for (const Case& c : cases) {
    Place(400, kFloorStandY - 200);
    // Writes the key state directly, without a step. The jump state is the same in every row, so
    // the key alone decides between -12 and -8.
    buttonsHeld = c.held;
    p.FireStamp();
    auto* stamp = Newest<SHOTGRAVITY_OBJ>();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->attackKind(), 2);
    EXPECT_EQ(nobra::SpritePool[stamp->mainSprite].collisionWord, kWordStamp);
    p.jumpState = kJumpAirborne;
    p.velocityY = 5;
    Body target(0, p.x);
    stamp->OnContact(&target, stamp->mainSprite, SpriteWithWord(c.targetWord));
    EXPECT_EQ(p.velocityY, c.velocityY) << c.name;
    EXPECT_EQ(p.jumpState, c.hits ? 4 : kJumpAirborne) << c.name;
    EXPECT_EQ(stamp->alive, c.hits ? 0 : 1) << c.name;
  }
}

// After the stamp, a held JUMP carries the rise on from the jump's fifth
// frame: seven more frames at jump speed.
TEST_F(AttacksTest, StampWithJumpHeldRisesLikeTheRestOfAJump) {
  Place(400, kFloorStandY - 200);
  Step(kButtonJump);
  // Sets by hand the state and speed that a stamp with JUMP held leaves behind; the step before
  // has already made the key a held one, not a new press.
  p.jumpState = 4;
  p.velocityY = -12;
  int rising = 0;
  for (int n = 0; n < 12; ++n) {
    const float y = p.y;
    Step(kButtonJump);
    // A frame at jump speed rises 11: the speed of -12 less 1 for gravity. Without the held key
    // gravity would slow the rise further each frame, so 11 would not repeat.
    if (y - p.y == 11) ++rising;
  }
  EXPECT_EQ(rising, 7);
}

TEST_F(AttacksTest, FastFallWithGravitySlippersStampsEveryFrame) {
  SaveData.byte(kSaveByteEquipStamp) = 1;
  Place(400, kFloorStandY - 300);
  int stamps = 0;
  for (int n = 0; n < 15; ++n) {
    Step();
    if (Newest<SHOTGRAVITY_OBJ>()) ++stamps;
  }
  // Counts frames that find a stamp in the table. The fall must first gather speed, so only more
  // than five of the fifteen are asked for.
  EXPECT_GT(stamps, 5);
}

// An enemy body that tests its contacts as enemies do and remembers a touch.
class Target : public OBJ_STATUS {
 public:
  Target(float worldX, float worldY) : OBJ_STATUS(1) {
    x = worldX;
    y = worldY;
    const RingPoint at = gameMap.ProjectToRing(x, y);
    mainSprite = SpriteWithWord(kWordEnemy);
    hitSprites[0] = mainSprite;
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    s.pos = {at.screenX, at.screenY, 0.5f};
    s.scale = {10 * at.scale, 10 * at.scale};
    // The contact pass follows without a drawn frame between, so the world position and radius
    // have to be worked out here.
    nobra::ComputeSpriteTransform(s, true);
  }
  void TestContacts() override { TestContactsAlways(*this); }
  void OnContact(OBJ_STATUS* other, uint32_t, uint32_t) override {
    // Only a slash sets the mark, so a touch by the player's body or another object cannot pass
    // for a hit.
    if (other && other->attackKind() == kAttackSlash) state = 1;
  }
};

// Through the real contact pass: the slash's circle reaches an enemy 60
// pixels ahead on the facing side and none behind.
TEST_F(AttacksTest, SlashCircleTouchesTheEnemyOnTheFacingSideOnly) {
  for (const bool left : {false, true}) {
    ClearWorld();
    Place(400, kFloorStandY);
    Settle();
    Step(left ? kButtonLeft : kButtonRight);
    Step();
    test::SoundLog sounds;
    // The slash circle has radius 35 and lies 60 ahead, on the same centre as this target. The one
    // behind is 120 from that centre, well beyond 35 + 10. All these lengths shrink or grow with
    // the ring scale.
    auto* ahead = SpawnObject<Target>(p.x + (left ? -60.0f : 60.0f), p.y);
    auto* behind = SpawnObject<Target>(p.x + (left ? 60.0f : -60.0f), p.y);
    ASSERT_TRUE(ahead && behind);
    p.FireSlash();
    RunContactPass();
    EXPECT_EQ(ahead->state, 1) << "facing left " << left;
    EXPECT_EQ(behind->state, 0) << "facing left " << left;
    EXPECT_EQ(sounds.starts(kSeAttackHit), 1) << "facing left " << left;
  }
}

MapFileRecord RoomWithChipBesideThePlayer(uint8_t type) {
  MapFileRecord room = maptest::EmptyRoom(20, 8);
  for (int32_t c = 0; c < 20; ++c) {
    // Rows 6 and 7 form the floor. The third value of a cell is its chip type, which the chip
    // below takes from the argument.
    maptest::CellAt(room, c, 6) = {0, 1, 1, 0};
    maptest::CellAt(room, c, 7) = {0, 1, 1, 0};
  }
  // Chips are 40 pixels wide, so column 11 covers 440 to 480. A slash to the right from x 400 is
  // centred on 460 and reaches from 410 to 510, across the whole chip.
  maptest::CellAt(room, 11, 5) = {0, 1, type, 0};  // just right of a player at x 400
  return room;
}

TEST_F(AttacksTest, BreakableChipStruckByASlashBreaks) {
  ASSERT_TRUE(maptest::LoadRecord(gameMap, RoomWithChipBesideThePlayer(3)));
  Place(400, kFloorStandY);
  Settle();
  maptest::RecordedHooks hooks;
  MAP_CHIP* chip = maptest::FrontChipAt(gameMap, 11, 5);
  ASSERT_NE(chip, nullptr);
  ASSERT_TRUE(chip->flags & CHIP_BREAKABLE);

  Step(kButtonAttack);
  // The strike only leaves a mark: the attack kind, 1 for a slash, in the upper half and 0xffff in
  // the lower. The chip stays whole until UpdateChips acts on the mark.
  EXPECT_EQ(chip->timer, (1 << 16) + 0xffff);
  gameMap.UpdateChips();
  EXPECT_FALSE(chip->flags & CHIP_BREAKABLE);
  EXPECT_TRUE(chip->flags & CHIP_OPENED);
  EXPECT_EQ(hooks.log().blockChips.size(), 8u);
}

// A seal already struck by SEAL BREAKER keeps its kind under a slash.
TEST_F(AttacksTest, SlashMarksASealUnlessItIsBreaking) {
  for (const uint32_t before : {0u, 3u, 7u}) {
    ASSERT_TRUE(maptest::LoadRecord(gameMap, RoomWithChipBesideThePlayer(20)));
    Place(400, kFloorStandY);
    MAP_CHIP* chip = maptest::FrontChipAt(gameMap, 11, 5);
    ASSERT_NE(chip, nullptr);
    // A seal keeps the kind that struck it in the upper 16 bits of its flags, not in the timer.
    // The room is loaded anew for each value, so nothing remains from the one before.
    chip->flags |= before << 16;
    Step(kButtonAttack);
    // With 0 there the slash writes its own kind, 1; a 3 or 7 stays as it was.
    EXPECT_EQ(chip->flags >> 16, before == 0 ? 1u : before) << before;
    // The lower half holds the flags of the chip type, which the mark must not disturb.
    EXPECT_EQ(chip->flags & 0xffff, ChipTypeFlags(20));
  }
}

}  // namespace
}  // namespace playertest

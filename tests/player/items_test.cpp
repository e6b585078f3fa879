// The SEIN items and the ZONDE field used through the player's buttons: what
// they cost, when they act, what cancels them, and the chips they mark.
#include <gtest/gtest.h>

#include <vector>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "player/bomber_obj.h"
#include "player/item_effects.h"
#include "player/needleeffect_obj.h"
#include "player/player_selection.h"
#include "player/recovereffect_obj.h"
#include "player/shotbreaker_obj.h"
#include "player/shotforce_obj.h"
#include "player/shotzonde_obj.h"
#include "tests/player/attack_helpers.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"
#include "tests/support/sound_log.h"

namespace playertest {
namespace {

constexpr int32_t kSeBreak = 33;
constexpr int32_t kSeFlash = 44;

constexpr uint8_t kTypeBreakable = 3;
constexpr uint8_t kTypeSeal = 20;

struct Chip {
  int32_t column, row;
  uint8_t type;
};

// The flat room's floor with chips added.
MapFileRecord FlatRoomWith(const std::vector<Chip>& chips) {
  MapFileRecord room = maptest::EmptyRoom(20, 8);
  for (int32_t c = 0; c < 20; ++c) {
    maptest::CellAt(room, c, 6) = {0, 1, 1, 0};
    maptest::CellAt(room, c, 7) = {0, 1, 1, 0};
  }
  for (const Chip& chip : chips) maptest::CellAt(room, chip.column, chip.row) = {0, 1, chip.type, 0};
  return room;
}

uint32_t KindIn(const MAP_CHIP& chip) { return chip.flags >> 16; }
uint32_t StruckTimer(int32_t kind) { return (static_cast<uint32_t>(kind) << 16) + 0xffff; }

template <class T>
T* Only() {
  const auto found = test::FindObjects<T>();
  return found.size() == 1 ? found[0] : nullptr;
}

class ItemsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    nobra::SpriteDefTable[300].hitRadius = 1;
    Stand();
  }
  // A fresh player standing at x 400, facing right.
  void Stand() {
    ClearWorld();
    Place(400, kFloorStandY);
    Settle();
  }
  void LoadChips(const std::vector<Chip>& chips) {
    maptest::RecordedHooks hooks;
    ASSERT_TRUE(maptest::LoadRecord(gameMap, FlatRoomWith(chips)));
  }
  // Owns and selects the item, then presses ITEM for one frame.
  void UseItem(PlayerItem item, int32_t sein) {
    SaveData.pickupTaken[kItemPickups[item]] = 1;
    SaveData.selectedItem = item;
    p.sein = sein;
    Step(kButtonItem);
  }
  // Frames until pred holds after one, at most limit; the frames run.
  template <class Pred>
  int StepUntil(Pred pred, int limit) {
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (pred()) return n;
    }
    return -1;
  }
  void HitWithShot(int32_t power) {
    Shot shot(power, p.x, {4, -6, 30});
    p.TakeHit(&shot, kPlayerBody, SpriteWithWord(kWordEnemyShot));
  }
};

TEST_F(ItemsTest, SealBreakerPowerIsThreeTimesTheSeinUpTo150AndCosts50) {
  struct Case {
    int32_t sein;
    bool fires;
    int32_t power;
    int32_t seinAfter;
  };
  const Case cases[] = {
      {0, false, 0, 0}, {19, false, 0, 19}, {20, true, 60, 0}, {50, true, 150, 0}, {120, true, 150, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sein);
    Stand();
    test::SoundLog sounds;
    UseItem(kItemSealBreaker, c.sein);
    EXPECT_EQ(p.actionId, c.fires ? 7 : 0);
    const int frames = StepUntil([] { return !test::FindObjects<SHOTBREAKER_OBJ>().empty(); }, 40);
    if (!c.fires) {
      EXPECT_EQ(frames, -1);
      EXPECT_EQ(p.sein, c.sein);
      continue;
    }
    EXPECT_EQ(frames, 24);  // fired when the 42-frame action is down to 18
    SHOTBREAKER_OBJ* wave = Only<SHOTBREAKER_OBJ>();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->power, c.power);
    EXPECT_EQ(wave->attackKind(), kAttackSealBreaker);
    EXPECT_EQ(nobra::SpritePool[wave->mainSprite].collisionWord, kWordSealBlast);
    EXPECT_EQ(p.sein, c.seinAfter);
    EXPECT_EQ(sounds.starts(kSeBreak), 1);
  }
}

// The wave's box stays where it started; its hit circle rides on the
// picture. It lives 18 frames.
TEST_F(ItemsTest, SealBreakerBoxStaysWhileItsCircleMovesWithThePlayer) {
  UseItem(kItemSealBreaker, 100);
  ASSERT_GT(StepUntil([] { return !test::FindObjects<SHOTBREAKER_OBJ>().empty(); }, 40), 0);
  SHOTBREAKER_OBJ* wave = Only<SHOTBREAKER_OBJ>();
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->x, p.x + 50);
  const auto circleX = [wave] {
    nobra::ComputeSpriteTransform(nobra::SpritePool[kPlayerPicture], true);
    nobra::ComputeSpriteTransform(nobra::SpritePool[wave->mainSprite], true);
    return nobra::SpritePool[wave->mainSprite].world.m[3][0];
  };
  const float boxX = wave->x;
  const float circleBefore = circleX();
  p.x += 20;
  Step();
  EXPECT_EQ(wave->x, boxX);
  EXPECT_NE(circleX(), circleBefore);
  EXPECT_EQ(StepUntil([] { return test::FindObjects<SHOTBREAKER_OBJ>().empty(); }, 30), 16);
}

// The first seal of the row holds kind 7, which alone would break it without
// spreading: the wave writes 3 over it, and the break runs down the row.
TEST_F(ItemsTest, OneSealBreakerWaveOpensARowOfSeals) {
  LoadChips({{11, 5, kTypeSeal}, {12, 5, kTypeSeal}, {13, 5, kTypeSeal}});
  Stand();
  maptest::RecordedHooks hooks;
  MAP_CHIP* seals[3] = {maptest::FrontChipAt(gameMap, 11, 5), maptest::FrontChipAt(gameMap, 12, 5),
                        maptest::FrontChipAt(gameMap, 13, 5)};
  for (MAP_CHIP* seal : seals) ASSERT_NE(seal, nullptr);
  seals[0]->flags |= 7u << 16;

  UseItem(kItemSealBreaker, 100);
  ASSERT_GT(StepUntil([] { return !test::FindObjects<SHOTBREAKER_OBJ>().empty(); }, 40), 0);
  EXPECT_EQ(KindIn(*seals[0]), 3u);
  EXPECT_EQ(KindIn(*seals[2]), 0u);  // the box reaches only the first
  for (int n = 0; n < 20; ++n) {
    Step();
    gameMap.UpdateChips();
  }
  for (MAP_CHIP* seal : seals) EXPECT_FALSE(seal->flags & CHIP_SEAL);
}

TEST_F(ItemsTest, SunBlastCancelledByAKnockBackBeforeTheBlastCostsNothing) {
  LoadChips({{2, 5, kTypeBreakable}, {17, 2, kTypeSeal}});
  for (const int hitAfter : {10, 119}) {
    SCOPED_TRACE(hitAfter);
    Stand();
    test::SoundLog sounds;
    UseItem(kItemSunBlast, 150);
    ASSERT_NE(Only<BOMBER_OBJ>(), nullptr);
    for (int n = 1; n < hitAfter; ++n) Step();
    HitWithShot(10);
    Step();
    EXPECT_EQ(test::CountObjects<BOMBER_OBJ>(), 0);
    Run(80);
    EXPECT_EQ(p.sein, 150);
    EXPECT_EQ(sounds.starts(kSeFlash), 0);
    EXPECT_NE(maptest::FrontChipAt(gameMap, 2, 5)->timer, static_cast<int32_t>(StruckTimer(7)));
    EXPECT_EQ(KindIn(*maptest::FrontChipAt(gameMap, 17, 2)), 0u);
  }
}

// From the blast on the disc is a player attack, its power falls every
// frame, and at counter 30 every breakable and seal chip of the room is
// marked with kind 7 however far away.
TEST_F(ItemsTest, SunBlastSpendsAtTheBlastAndMarksEveryChipAtCounter30) {
  LoadChips({{2, 5, kTypeBreakable}, {17, 1, kTypeBreakable}, {6, 2, kTypeSeal}, {15, 3, kTypeSeal}});
  Stand();
  test::SoundLog sounds;
  UseItem(kItemSunBlast, 150);
  BOMBER_OBJ* bomber = Only<BOMBER_OBJ>();
  ASSERT_NE(bomber, nullptr);
  const uint32_t sun = bomber->sun();
  EXPECT_EQ(nobra::SpritePool[sun].collisionWord, 0u);
  EXPECT_EQ(StepUntil([&] { return bomber->counter < kSunBlastBlast; }, 200), 120);
  EXPECT_EQ(p.sein, 50);
  EXPECT_EQ(sounds.starts(kSeFlash), 1);
  EXPECT_EQ(bomber->power, 300);
  const nobra::Sprite& disc = nobra::SpritePool[sun];
  EXPECT_EQ(disc.collisionWord, kWordAttack);
  EXPECT_EQ(disc.srcBlend, nobra::kBlendZero);
  EXPECT_EQ(disc.dstBlend, nobra::kBlendInvSrcColor);

  std::vector<int32_t> powers;
  for (int n = 0; n < 9; ++n) {
    Step();
    powers.push_back(bomber->power);
  }
  EXPECT_EQ(powers, (std::vector<int32_t>{260, 220, 180, 140, 100, 60, 20, 10, 10}));

  const int untilMarked = StepUntil([&] { return bomber->counter < kSunBlastMarkChips; }, 40);
  EXPECT_EQ(untilMarked, 21);
  for (const auto& [column, row] : {std::pair{2, 5}, std::pair{17, 1}}) {
    EXPECT_EQ(static_cast<uint32_t>(maptest::FrontChipAt(gameMap, column, row)->timer), StruckTimer(7)) << column;
  }
  for (const auto& [column, row] : {std::pair{6, 2}, std::pair{15, 3}}) {
    EXPECT_EQ(KindIn(*maptest::FrontChipAt(gameMap, column, row)), 7u) << column;
  }
  // The sequence and the action end together.
  EXPECT_EQ(StepUntil([] { return test::FindObjects<BOMBER_OBJ>().empty(); }, 40), 29);
  EXPECT_EQ(p.actionFrames, 0);
  EXPECT_EQ(p.sein, 50);
}

TEST_F(ItemsTest, ReconstructorTurns100SeinInto100LifeAtItsLastFrame) {
  struct Case {
    int32_t life, lifeMax, sein;
    int32_t lifeAfter, seinAfter;
  };
  const Case cases[] = {
      {300, 1000, 250, 400, 150},   // the plain exchange
      {950, 1000, 100, 1000, 0},    // capped at the maximum
      {1000, 1000, 130, 1000, 30},  // full LIFE still costs
      {300, 1000, 99, 300, 99},     // too little SEIN: no ritual
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    Stand();
    p.life = c.life;
    p.lifeMax = c.lifeMax;
    UseItem(kItemReconstructor, c.sein);
    Run(118);
    EXPECT_EQ(p.life, c.life);
    EXPECT_EQ(p.sein, c.sein);
    Step();
    EXPECT_EQ(p.life, c.lifeAfter);
    EXPECT_EQ(p.sein, c.seinAfter);
    EXPECT_EQ(test::CountObjects<RECOVEREFFECT_OBJ>(), 0);
  }
}

TEST_F(ItemsTest, AKnockBackEndsTheReconstructorWithoutExchange) {
  p.life = 300;
  p.lifeMax = 1000;
  UseItem(kItemReconstructor, 200);
  Run(60);
  HitWithShot(10);
  Step();
  EXPECT_EQ(test::CountObjects<RECOVEREFFECT_OBJ>(), 0);
  Run(100);
  EXPECT_EQ(p.life, 290);
  EXPECT_EQ(p.sein, 200);
}

TEST_F(ItemsTest, StoneWillHalvesDamageFor500FramesAfterItsBuildUp) {
  p.life = 500;
  UseItem(kItemStoneWill, 250);
  Run(58);
  EXPECT_EQ(p.stoneWillFrames, 0);
  EXPECT_EQ(p.sein, 250);
  Step();
  EXPECT_EQ(p.stoneWillFrames, kStoneWillFrames);
  EXPECT_EQ(p.sein, 150);

  Step();
  HitWithShot(40);
  EXPECT_EQ(p.life, 480);
  Run(kStoneWillFrames - 2);
  EXPECT_EQ(p.stoneWillFrames, 1);
  Step();
  EXPECT_EQ(p.stoneWillFrames, 0);
  HitWithShot(40);
  EXPECT_EQ(p.life, 440);
  // The needles fade away with the protection.
  EXPECT_LE(StepUntil([] { return test::FindObjects<NEEDLEEFFECT_OBJ>().empty(); }, 40), 21);
}

// A knock-back in any frame up to the activation cancels it; the build-up
// then fades out with nothing spent.
TEST_F(ItemsTest, AKnockBackDuringTheBuildUpCancelsStoneWill) {
  for (const int hitAfter : {1, 59}) {
    SCOPED_TRACE(hitAfter);
    Stand();
    UseItem(kItemStoneWill, 150);
    Run(hitAfter - 1);
    HitWithShot(10);
    Step();
    NEEDLEEFFECT_OBJ* needles = Only<NEEDLEEFFECT_OBJ>();
    ASSERT_NE(needles, nullptr);
    EXPECT_EQ(needles->state, NEEDLEEFFECT_OBJ::kFadingOut);
    EXPECT_EQ(p.stoneWillFrames, 0);
    EXPECT_EQ(StepUntil([] { return test::FindObjects<NEEDLEEFFECT_OBJ>().empty(); }, 40), 20);
    EXPECT_EQ(p.stoneWillFrames, 0);
    EXPECT_EQ(p.sein, 150);
  }
}

// A second STONE WILL raises the protection to 500 again; the first picture
// sees it rise and fades out, leaving the new one.
TEST_F(ItemsTest, ASecondStoneWillTakesOver) {
  UseItem(kItemStoneWill, 300);
  Run(100);
  NEEDLEEFFECT_OBJ* first = Only<NEEDLEEFFECT_OBJ>();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->state, NEEDLEEFFECT_OBJ::kActive);
  Step();
  UseItem(kItemStoneWill, p.sein);
  Run(59);
  EXPECT_EQ(p.stoneWillFrames, kStoneWillFrames);
  EXPECT_EQ(p.sein, 100);
  Step();
  EXPECT_EQ(first->state, NEEDLEEFFECT_OBJ::kFadingOut);
  Run(20);
  NEEDLEEFFECT_OBJ* second = Only<NEEDLEEFFECT_OBJ>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->state, NEEDLEEFFECT_OBJ::kActive);
}

// With OBJ_TABLE full the items pose but make nothing: only SEAL BREAKER
// spends its SEIN (without a wave).
TEST_F(ItemsTest, WithTheObjectTableFullOnlySealBreakerSpends) {
  struct Case {
    PlayerItem item;
    int32_t seinAfter;
  };
  const Case cases[] = {
      {kItemSealBreaker, 150}, {kItemReconstructor, 200}, {kItemSunBlast, 200}, {kItemStoneWill, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Stand();
    while (SpawnObject<Body>(0, 0.0f)) {
    }
    UseItem(c.item, 200);
    EXPECT_NE(p.actionId, 0);
    Run(200);
    EXPECT_EQ(p.sein, c.seinAfter);
    EXPECT_EQ(p.stoneWillFrames, 0);
  }
}

// Lights come from the band 7001-7300; when it is full the effects go on
// without one and sprite 0 is never started.
TEST_F(ItemsTest, AFullLightBandGivesNoLight) {
  for (int32_t i = kLightFirst; i < kLightEnd; ++i) nobra::SpritePool[i].active = 1;
  UseItem(kItemStoneWill, 200);
  Run(60);
  EXPECT_EQ(p.stoneWillFrames, kStoneWillFrames - 1);
  EXPECT_EQ(nobra::SpritePool[0].active, 0);

  for (int32_t i = kLightFirst; i < kLightEnd; ++i) nobra::SpritePool[i].active = 0;
  Stand();
  UseItem(kItemStoneWill, 200);
  Step();
  EXPECT_EQ(nobra::SpritePool[kLightFirst].active, 1);
  EXPECT_EQ(nobra::SpritePool[kLightFirst].defIndex, 335);
}

class ForceFieldTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    SaveData.byte(kSaveByteEquipDash1) = 1;
    SaveData.pickupTaken[kItemPickups[kItemForceField]] = 1;
    SaveData.selectedItem = kItemForceField;
  }
  static bool ReactsToEnemies() { return nobra::SpritePool[kPlayerBody].collisionWord & (kCatStruckBody << 16); }
};

// Twelve dash frames cost twelve SEIN; the ram and the body's indifference
// to enemy bodies last twelve frames past the dash; it bursts the breakable
// chip in its way.
TEST_F(ForceFieldTest, EveryDashFrameCostsOneSeinAndKeepsTheRam) {
  LoadChips({{13, 5, kTypeBreakable}});
  Stand();
  p.sein = 30;
  int dashFrames = 0;
  bool ramWhileDashing = true;
  for (int n = 0; n < 20; ++n) {
    Step(kButtonDash | kButtonRight);
    if (p.moveFlags & kMoveDashing) {
      ++dashFrames;
      ramWhileDashing = ramWhileDashing && test::CountObjects<SHOTFORCE_OBJ>() == 1 && !ReactsToEnemies();
    }
  }
  EXPECT_EQ(dashFrames, 12);
  EXPECT_TRUE(ramWhileDashing);
  EXPECT_EQ(p.sein, 18);
  EXPECT_EQ(static_cast<uint32_t>(maptest::FrontChipAt(gameMap, 13, 5)->timer), StruckTimer(8));
  EXPECT_EQ(KindIn(*maptest::FrontChipAt(gameMap, 13, 5)), 0u);
  // The last dash frame was eight frames ago.
  Run(2);
  EXPECT_EQ(test::CountObjects<SHOTFORCE_OBJ>(), 1);
  Run(2);
  EXPECT_EQ(test::CountObjects<SHOTFORCE_OBJ>(), 0);
  EXPECT_TRUE(ReactsToEnemies());
}

TEST_F(ForceFieldTest, WithoutSeinADashIsAnOrdinaryDash) {
  p.sein = 0;
  for (int n = 0; n < 6; ++n) {
    Step(kButtonDash | kButtonRight);
    EXPECT_EQ(test::CountObjects<SHOTFORCE_OBJ>(), 0);
  }
  EXPECT_TRUE(p.moveFlags & kMoveDashing);
  EXPECT_EQ(p.forceFieldFrames, 0);
}

// Only enemy bodies make the ram spark.
TEST_F(ForceFieldTest, TheRamSparksOnEnemyBodiesOnly) {
  p.sein = 10;
  Step(kButtonDash | kButtonRight);
  SHOTFORCE_OBJ* ram = Only<SHOTFORCE_OBJ>();
  ASSERT_NE(ram, nullptr);
  EXPECT_EQ(ram->power, 40);
  EXPECT_EQ(ram->life, 15);
  EXPECT_EQ(ram->attackKind(), kAttackForceField);
  const auto effects = [] {
    int n = 0;
    for (const EffectSlot& slot : EFFECT_SLOT) n += slot.used;
    return n;
  };
  for (const auto& [word, sparks] : {std::pair{kWordEnemyShot, false}, std::pair{kWordEnemy, true}}) {
    const int before = effects();
    Body target(0, p.x);
    ram->OnContact(&target, ram->mainSprite, SpriteWithWord(word));
    EXPECT_EQ(effects() > before + 15, sparks) << std::hex << word;
  }
}

TEST_F(ItemsTest, ZondeRadiusGrowsFrom10To210WithTheHold) {
  SaveData.pickupTaken[kWeaponPickups[kWeaponZonde]] = 1;
  SaveData.selectedWeapon = kWeaponZonde;
  Step(kButtonAttack);
  SHOTZONDE_OBJ* field = Only<SHOTZONDE_OBJ>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->halfWidth, 12);
  EXPECT_EQ(field->attackKind(), kAttackForceField);
  EXPECT_EQ(nobra::SpritePool[field->mainSprite].collisionWord, kWordZonde);
  Run(49, kButtonAttack);
  EXPECT_EQ(field->halfWidth, 110);
  Run(50, kButtonAttack);
  EXPECT_EQ(field->halfWidth, 210);
  Run(30, kButtonAttack);
  EXPECT_EQ(field->halfWidth, 210);

  // A release ends it; deleting it (as a room change does) ends the hold,
  // so a field held on starts again at 10.
  Step();
  EXPECT_EQ(test::CountObjects<SHOTZONDE_OBJ>(), 0);
  EXPECT_EQ(p.zondeHold, 0);
  Run(5, kButtonAttack);
  ClearWorld();
  EXPECT_EQ(p.zondeHold, 0);
  Step(kButtonAttack);
  field = Only<SHOTZONDE_OBJ>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->halfWidth, 12);
}

}  // namespace
}  // namespace playertest

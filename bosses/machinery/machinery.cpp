/*
 * Runs a boss fight as a chain of phases stepped by one shared counter. Update first checks for
 * death, refreshes the ring scale and the distance to the player, runs the current phase, and then
 * settles the guardians, the hit flash, the sprites and the shield anchors. Phases change x, y and
 * facing; Place carries the position to the sprites at the end of the frame. Blocks and Builders
 * alternate until both guardians are down, then Alone leads to Seeds, which lasts until life runs
 * out. Dying and Wreck follow, and the win is recorded at the wreck.
 */
#include "bosses/machinery/machinery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bosses/machinery/machinery_blocks.h"
#include "bosses/machinery/machinery_grid.h"
#include "bosses/machinery/machinery_guardians.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_shield.h"
#include "bosses/machinery/machinery_swords.h"
#include "bosses/observer/observer_conversation.h"
#include "core/input/buttons.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/bursts.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

// The observer's conversation that tells of the machinery.
constexpr int kSaveByteToldOfMachinery = kObserverToldBase + 81;
constexpr int32_t kPortrait = 6;

constexpr FightParams kMachineryFight = [] {
  FightParams p;
  p.wakeDistance = 80;
  p.wakeMeasure = WakeMeasure::kWrapped;
  p.standTest = StandTest::kOnGroundStanding;
  p.music = "data/bgm/boss2.ogg";
  p.musicLoopStart = 3.334;
  p.gauge = true;
  p.fullLife = 3000;
  p.contactPower = 30;
  p.closedDoors = 0b11;
  return p;
}();

constexpr uint32_t kWordBody = 0x430004;
constexpr uint32_t kWordWreck = 0x420004;  // struck, but no longer touching the player's body
constexpr float kBodyDepth = 0.6f;
constexpr float kHitScale = 8;
constexpr int32_t kAloneLife = 1000;

constexpr int32_t kSeAwake = 12;
constexpr int32_t kGuardianSpread = 60;
constexpr int32_t kGuardianRise = 80;

// The introduction.
constexpr int32_t kThrowFrame = 3;
constexpr int32_t kJumpReleaseFrame = 4;
constexpr int32_t kLandingFrame = 7;
constexpr int32_t kShowFrame = 42;
constexpr int32_t kSecondTalkFrame = 102;
constexpr int32_t kGuardiansWake = 103;
constexpr int32_t kThirdTalkFrame = 163;
constexpr int32_t kCameraBackFrame = 164;
constexpr int32_t kFightFrame = 194;
constexpr float kLeapStep = 4;
constexpr float kThrowDistance = 400;
constexpr float kThrowTurn = kPi / 6;
constexpr uint32_t kButtonsJump = kScriptedButtons | 0x20;
constexpr float kTalkPlayerHeight = 60;
constexpr float kTalkSpeakerHeight = 280;
constexpr float kWreckTalkSpeakerHeight = 320;

// The fight.
constexpr int32_t kCycle = 1000;
constexpr int32_t kTeleportsEnd = 270;
constexpr int32_t kTeleportPeriod = 90;
constexpr int32_t kBlockRingFrame = 270;
constexpr int32_t kCycleEnd = 330;
constexpr int32_t kBlocksEnd = 2241;
constexpr int32_t kTeleportCooldown = 60;
constexpr int32_t kBuildersFrame = 90;
constexpr int32_t kBuildersEnd = 330;
constexpr int32_t kBuilders = 8;
constexpr float kBuilderY = 140;
constexpr float kBuilderSpeed = 2;
constexpr int32_t kRingKind = 4;
constexpr int32_t kSeedsFrame = 300;
constexpr int32_t kSeedsCycle = 400;
constexpr int32_t kSeeds = 8;
constexpr int32_t kGridStartFrame = 180;
constexpr int32_t kAloneEnd = 300;
constexpr float kAloneY = 300;

// The death and the wreck.
constexpr int32_t kBurstPeriod = 4;
constexpr float kBurstReach = 40;
constexpr int32_t kShrinkFrame = 120;
constexpr int32_t kWreckFrame = 150;
constexpr int32_t kDyingEnd = 181;
constexpr float kWreckReach = 80;
constexpr float kWreckCameraY = 480;
constexpr int32_t kWreckTalkFrame = 60;
constexpr int32_t kWreckEnd = 150;
constexpr int32_t kEffectFrames = 30;

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

// A guardian whose object is gone counts as fallen, just like one marked spent, so the tests built
// on this still hold after its removal.
bool Fallen(const OBJ_STATUS* guardian) { return !guardian || guardian->state == kSpent; }

}  // namespace

BOSS_MACHINERY::BOSS_MACHINERY(float tileX, float tileY) : FightFrame(1, kMachineryFight) {
  DefineMachinerySprites();
  // The hit sprite is taken only if the body started, and a failure of either returns before
  // mainSprite is used as an index.
  if (!StartBody(tileX, tileY, 0, kDefMachinery, kWordBody, 1) ||
      !TakeHiddenHitSprite(*this, kDefPoint, kWordBody, {0, 0, 0}, {kHitScale, kHitScale}, 0)) {
    errorFlag = 1;
    return;
  }
  // Unseen until the introduction shows it.
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  body.color = {0, 0, 0, 0};
  body.fadeFrames = 0;
  fightPhase = kMachineryWaiting;
  swordman = ObjRef::Of(SpawnObject<BOSS_MACHINERY_SWORDMAN>(x - kGuardianSpread, y - kGuardianRise));
  guardman = ObjRef::Of(SpawnObject<BOSS_MACHINERY_GUARDMAN>(x + kGuardianSpread, y - kGuardianRise));
  grid = ObjRef::Of(SpawnObject<BOSS_MACHINERY_LIFEGAME>());
  if (!swordman || !guardman || !grid) errorFlag = 1;
}

BOSS_MACHINERY_SWORDMAN* BOSS_MACHINERY::swordBearer() const { return swordman.getAs<BOSS_MACHINERY_SWORDMAN>(); }
BOSS_MACHINERY_GUARDMAN* BOSS_MACHINERY::shieldBearer() const { return guardman.getAs<BOSS_MACHINERY_GUARDMAN>(); }
BOSS_MACHINERY_LIFEGAME* BOSS_MACHINERY::board() const { return grid.getAs<BOSS_MACHINERY_LIFEGAME>(); }

bool BOSS_MACHINERY::BothGuardiansDown() const { return Fallen(swordBearer()) && Fallen(shieldBearer()); }

void BOSS_MACHINERY::Update() {
  // Runs ahead of the phases, so a blow that empties life wins over whatever was due this frame,
  // Alone's refill included. It relies on the numbering: phases that death may interrupt must lie
  // below kMachineryDying, and those after it must not, or the death would start over.
  if (life < 1 && fightPhase < kMachineryDying) {
    life = 0;
    fightPhase = kMachineryDying;
    counter = 0;
  }
  ringScale_ = RingScaleAt(y);
  UpdatePlayerDx();
  switch (fightPhase) {
    case kMachineryWaiting:
      Wait();
      break;
    case kMachineryIntro:
      Intro();
      break;
    case kMachineryBlocks:
      Blocks();
      break;
    case kMachineryBuilders:
      Builders();
      break;
    case kMachineryAlone:
      Alone();
      break;
    case kMachinerySeeds:
      Seeds();
      break;
    case kMachineryDying:
      Dying();
      break;
    case kMachineryWreck:
      Wreck();
      break;
    default:
      break;
  }
  ApplyPartnerRule();
  RunMachineryFlash(mainSprite, flashFrames);
  Place();
  WriteAnchors();
}

// ---- Waiting and the introduction.

void BOSS_MACHINERY::Wait() {
  counter += 1;
  hitCooldown = 1;
  state = 0;
  if (std::fabs(playerDx) < params.wakeDistance) {
    fightPhase = kMachineryIntro;
    counter = 0;
    facingLeft = playerDx < 0;
  }
}

FightPoint BOSS_MACHINERY::IntroCameraPoint() const { return {x + playerDx / 2, gamePlayer.y}; }

void BOSS_MACHINERY::BeginTalk(const char* script, const char* whenTold, float speakerHeight) {
  BeginFightTalk({script, whenTold, kSaveByteToldOfMachinery, kPortrait, kTalkPlayerHeight, speakerHeight});
}

void BOSS_MACHINERY::Intro() {
  hitCooldown = 1;
  MY_STATUS& p = gamePlayer;
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  const auto turnPlayer = [&] {
    if (playerDx > 0)
      p.moveFlags |= kMoveFacingLeft;
    else
      p.moveFlags &= ~kMoveFacingLeft;
  };
  const int32_t c = counter;
  if (c == 0) {
    facingLeft = playerDx < 0;
    body.scale = {facingLeft ? -ringScale_ : ringScale_, ringScale_};
    TakeButtons();
    turnPlayer();
    counter = 1;
    return;
  }
  if (c == 1) {
    // Holds the count at 1 until the player's jump and animation states are both 0, so the talk
    // does not open in the middle of a jump.
    if (p.jumpState != 0 || p.animState != 0) return;
    turnPlayer();
    BeginTalk("b41.sty", nullptr, kTalkSpeakerHeight);
    counter = 2;
    return;
  }
  // The sword is placed 400 units, times the player's ring scale, back along angle g, which leans
  // 30 degrees from his own ring angle with the sign of playerDx.
  if (c == kThrowFrame) {
    p.scriptedInput = kButtonsJump;
    const float g = p.ringAngle + (playerDx > 0 ? kThrowTurn : -kThrowTurn);
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
    const float back = kThrowDistance * p.ringScale;
    SpawnObject<BOSS_MACHINERY_S_SWORD>(picture.pos.x - back * std::sin(g), picture.pos.y - back * std::cos(g), g);
  }
  // The player leaps away from it while his jump lasts; through his own
  // move, so a wall stops him.
  if (c >= kThrowFrame && p.jumpState != 0) p.pushX = playerDx > 0 ? kLeapStep : -kLeapStep;
  if (c == kJumpReleaseFrame) p.scriptedInput = kScriptedButtons;
  // Setting 6 here and adding 1 below repeats frame 7 until he has landed, so the later frames are
  // timed from the landing.
  if (c == kLandingFrame && (p.jumpState != 0 || p.animState != 0)) counter = kLandingFrame - 1;
  if (c == kShowFrame) {
    PointCamera(x + playerDx / 2, p.y, 61);
    facingLeft = playerDx < 0;
    nobra::SetSpriteColor(body, {0, 0, 0, 1}, 60, ColorRGBA{1, 1, 1, 1});
  }
  if (c >= kSecondTalkFrame && c <= kThirdTalkFrame) CAMERA_TARGET.panFrames = 1;
  if (c == kSecondTalkFrame) BeginTalk("b420.sty", nullptr, kTalkSpeakerHeight);
  if (c == kGuardiansWake) {
    for (OBJ_STATUS* g : {swordman.get(), guardman.get()})
      if (g) g->state = kGuardianAppearing;
    StartEffectSound(kSeAwake);
  }
  if (c == kThirdTalkFrame) BeginTalk("b42.sty", "b42b.sty", kTalkSpeakerHeight);
  if (c == kCameraBackFrame) PointCamera(p.x, p.y, 31);
  if (c == kFightFrame) {
    CloseDoors(params.closedDoors);
    state = 1;
    fightPhase = kMachineryBlocks;
    counter = 0;
    StartFight();
    for (auto* g : {static_cast<MachineryGuardian*>(swordBearer()), static_cast<MachineryGuardian*>(shieldBearer())})
      if (g) {
        g->action = 1;
        g->counter = 0;
      }
    // Returns before the shared increment, so Blocks starts at count 0.
    return;
  }
  counter += 1;
}

// ---- The fight.

void BOSS_MACHINERY::TweenScale(bool toLine) {
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  const float f = facingLeft ? -1.0f : 1.0f;
  const float s = ringScale_;
  if (toLine)
    nobra::SetSpriteScale(body, Vec2{f * s, s}, Vec2{-f * s / 30, s / 30}, Vec2{0, 2 * s});
  else
    nobra::SetSpriteScale(body, Vec2{0, 2 * s}, Vec2{f * s / 30, -s / 30}, Vec2{f * s, s});
}

// It folds into a line, jumps to another place on its own side of the
// player and unfolds there, three times a cycle.
void BOSS_MACHINERY::Teleport(int32_t t) {
  if (t >= kTeleportsEnd) return;
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  // A 90-frame teleport folds from frame 0, moves at 30 when the body has no width left, unfolds
  // from 31 and sets the blend back at 60. The cooldown set at frame 0 is as long as these 60
  // frames.
  const int32_t phase = t % kTeleportPeriod;
  if (phase == 0) {
    hitCooldown = kTeleportCooldown;
    nobra::SetSpriteBlend(body, 1);
    TweenScale(true);
    StartEffectSound(kSeAwake);
  }
  if (phase == 30) {
    // Positive steps lead away from the player, negative ones toward him. With him 80 pixels off,
    // away is 160, which gives 4 to 8 steps and a new distance of 240 to 400. At 600 off it is
    // capped at -200, so -5 to -1 steps close the distance to between 400 and 560.
    const int32_t away = std::clamp(240 - std::abs(static_cast<int32_t>(playerDx)), -200, 200);
    const int32_t steps = static_cast<int32_t>(platform::crtRand() % 5) + away / 40;
    x += static_cast<float>(steps * 40) * (playerDx < 0 ? 1.0f : -1.0f);
    // The three outcomes are 140, 300 and 460.
    y = static_cast<float>((platform::crtRand() % 3) * 4 + 3) * 40 + 20;
    UpdatePlayerDx();
    facingLeft = playerDx < 0;
    ringScale_ = RingScaleAt(y);
  }
  if (phase == 31) TweenScale(false);
  if (phase == 60) nobra::SetSpriteBlend(body, 0);
  if (phase < 60) SpawnFadingAfterimage(mainSprite);
}

// Phases 2 and 3 end at their check points; once both guardians are down
// the machinery goes on alone.
void BOSS_MACHINERY::FallPhase(uint8_t orNext) {
  // The guardians are looked at when a phase or cycle ends, so their fall does not cut short the
  // attack in progress.
  counter = 0;
  fightPhase = BothGuardiansDown() ? kMachineryAlone : orNext;
}

void BOSS_MACHINERY::Blocks() {
  const int32_t t = counter % kCycle;
  Teleport(t);
  if (t == kBlockRingFrame) {
    // Skipping the inner 3 by 3 leaves the 16 border cells of a 5 by 5 square, 40 pixels apart and
    // centred on the boss.
    for (int32_t i = 0; i < 25; ++i) {
      const int32_t column = i % 5, row = i / 5;
      if (column >= 1 && column <= 3 && row >= 1 && row <= 3) continue;
      SpawnObject<BOSS_MACHINERY_BLOCKBUILD>(x, y, x + static_cast<float>(column - 2) * 40,
                                             y + static_cast<float>(row - 2) * 40);
    }
  }
  counter += 1;
  // Jumps to the next thousand, so t restarts at 0 while the thousands keep the cycle number: 330
  // becomes 1000 and 1330 becomes 2000.
  if (counter % kCycle == kCycleEnd) {
    counter = (counter / kCycle + 1) * kCycle;
    if (BothGuardiansDown()) FallPhase(kMachineryAlone);
  }
  // Cuts off the third cycle before its block ring. Count 2240 has still run as t = 240, frame 60
  // of the third teleport, which sets the blend back to 0; an earlier end could leave it at 1.
  if (counter == kBlocksEnd) FallPhase(kMachineryBuilders);
}

void BOSS_MACHINERY::Builders() {
  const int32_t c = counter;
  const nobra::Sprite& body = nobra::SpritePool[mainSprite];
  if (c == 0) {
    StartEffectSound(kSeCharge);
    SpawnRing(kRingKind, body.pos.x, body.pos.y, ringScale_);
  }
  if (c == kBuildersFrame)
    for (int32_t k = 0; k < kBuilders; ++k)
      SpawnObject<BOSS_MACHINERY_BUILDER>(x + 160 + 320 * static_cast<float>(k), kBuilderY, 0.0f, kBuilderSpeed);
  // Adds a sine of period 120 each frame. The sway reaches about 38 pixels, and the steps cancel
  // out over the two periods left in the phase, so y finishes where it began.
  if (c > kBuildersFrame) y += std::sin(static_cast<float>(c - kBuildersFrame) * kTwoPi / 120);
  counter += 1;
  if (counter == kBuildersEnd) FallPhase(kMachineryBlocks);
}

void BOSS_MACHINERY::Alone() {
  hitCooldown = 1;
  const int32_t c = counter;
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  if (c == 0) {
    life = kAloneLife;
    nobra::SetSpriteBlend(body, 1);
    TweenScale(true);
    StartEffectSound(kSeAwake);
  }
  if (c == 30) {
    // Teleport adds to x without wrapping it, so it is brought back into the ring here; the grid
    // column taken at frame 180 depends on that.
    x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
    y = kAloneY;
    UpdatePlayerDx();
    facingLeft = playerDx < 0;
    ringScale_ = RingScaleAt(y);
  }
  if (c == 31) TweenScale(false);
  if (c == 60) nobra::SetSpriteBlend(body, 0);
  if (c < 60) {
    if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, kEffectFrames)) {
      copy->color = {64 / 255.0f, 64 / 255.0f, 1, 1};
      copy->fadeFrames = 0;
      copy->scaleDelta = {0, 0};
      SetAdditive(*copy);
    }
  } else if (c > 60) {
    if (nobra::Sprite* glow = SpawnEffectCopy(mainSprite, kEffectFrames)) {
      constexpr float kBlue = 32 / 255.0f;
      nobra::SetSpriteColor(*glow, {kBlue, kBlue, 1, 1}, kEffectFrames, ColorRGBA{kBlue, kBlue, 1, 0});
      const Vec2 k = glow->scale;
      nobra::SetSpriteScale(*glow, std::nullopt, Vec2{k.x / kEffectFrames, k.y / kEffectFrames},
                            Vec2{2 * k.x, 2 * k.y});
      glow->vel = {0, 0, 0.001f};
      SetAdditive(*glow);
    }
  }
  if (c == 120) {
    StartEffectSound(kSeCharge);
    SpawnRing(kRingKind, body.pos.x, body.pos.y, body.scale.y);
  }
  if (c == kGridStartFrame) {
    if (BOSS_MACHINERY_LIFEGAME* b = board()) {
      b->state = kGridSpreading;
      // Taken round the grid's 96 columns, so the spread starts under it on
      // a ring of any size.
      const int32_t column = 2 * static_cast<int32_t>(std::floor(x / 40));
      // A 40-pixel tile spans two grid columns, so this marks a 2 by 2 block: x = 500 gives
      // columns 24 and 25 in rows 8 and 9. The remainder turns column 96 into 0.
      for (int32_t dc = 0; dc < 2; ++dc)
        for (int32_t row : {8, 9}) b->MarkCell((column + dc) % kGridColumns, row, kCellFlash);
    }
  }
  // The counter stays at 300, which is also kSeedsFrame, so the first Seeds frame fires its volley
  // at once and the teleports begin after the count restarts at 400.
  if (c == kAloneEnd) {
    fightPhase = kMachinerySeeds;
    return;
  }
  counter += 1;
}

void BOSS_MACHINERY::Seeds() {
  // Teleports take counts 0 to 269 and the volley comes at 300. The phase has no exit of its own:
  // it repeats until the life check in Update ends it.
  Teleport(counter);
  if (counter == kSeedsFrame) {
    const nobra::Sprite& body = nobra::SpritePool[mainSprite];
    const float a = RandUnit() * kTwoPi;
    // The eight seeds share one random start angle and one spin, so they set out 45 degrees apart;
    // the spin lies within 1.2 degrees either way.
    const float spin = (RandUnit() - 0.5f) * kTwoPi / 150;
    for (int32_t k = 0; k < kSeeds; ++k)
      SpawnObject<BOSS_MACHINERY_LIFEGAME_CREATER>(body.pos.x, body.pos.y, a + static_cast<float>(k) * kTwoPi / kSeeds,
                                                   spin, grid);
    StartGuardedSound(kSeMachineryFire, kOnceFire);
  }
  counter += 1;
  if (counter == kSeedsCycle) counter = 0;
}

// ---- The death and the wreck.

void BOSS_MACHINERY::Dying() {
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  if (counter == 0) {
    HideGauge();
    state = kSpent;
    // Has to come before the loop below, which marks both guardians spent: the record is granted
    // when both still stand as the boss dies.
    if (!Fallen(swordman.get()) && !Fallen(guardman.get())) GrantRecord(kMachineryRecord);
    for (OBJ_STATUS* part : {swordman.get(), guardman.get(), grid.get()})
      if (part) part->state = kSpent;
  }
  if (counter % kBurstPeriod == 0) SpawnWreckBurst(*this, kBurstReach);
  counter += 1;
  hitCooldown = 1;
  flashFrames = 0;
  // Read after the increment, so the marks below count finished frames. The 30-frame fold from 120
  // is over at 150, where the body has no width and can change place and picture unseen; the
  // unfolding from 151 has its 30 frames by the phase's end at 181.
  const int32_t c = counter;
  if (c == kShrinkFrame) TweenScale(true);
  if (c == kWreckFrame) {
    x = kMachineryWreckX;
    y = kMachineryWreckY;
    facingLeft = 0;
    ringScale_ = RingScaleAt(y);
    body.color = {1, 1, 1, 1};
    body.fadeFrames = 0;
    nobra::SetSpriteDef(body, kDefMachineryWreck);
    if (nobra::Sprite* hit = SpriteAt(hitSprites[0])) hit->collisionWord = kWordWreck;
  }
  if (c == kWreckFrame + 1) TweenScale(false);
  if (c == kDyingEnd) {
    fightPhase = kMachineryWreck;
    counter = 0;
    StopFightMusic();
  }
}

// The defeat counts only once the player has come to the wreck.
void BOSS_MACHINERY::Wreck() {
  const MY_STATUS& p = gamePlayer;
  const int32_t c = counter;
  if (c == 0) {
    if (std::fabs(playerDx) < kWreckReach && std::fabs(y - p.y) < kWreckReach) counter = 1;
    return;
  }
  if (c == 1) {
    TakeButtons();
    PointCamera(x + playerDx / 2, kWreckCameraY, 60);
    StopFightMusic();
  }
  if (c == kWreckTalkFrame) BeginTalk("b43.sty", "b43b.sty", kWreckTalkSpeakerHeight);
  // The doors and the beaten byte wait for the frame after the talk is begun, so a player who has
  // not come to the wreck gets neither from here.
  if (c == kWreckTalkFrame + 1) {
    PointCamera(p.x, p.y, 60);
    SCREEN_FADE = {30, 30, 0x80ffffff, 0x00ffffff, 1};
    StartEffectSound(kSeAwake);
    OpenAllDoors();
    SaveData.byte(kSaveByteMachineryBeaten) = 1;
  }
  if (c == kWreckEnd) {
    HideGauge();
    GiveButtonsBack();
    fightPhase = kMachineryOver;
    return;
  }
  counter += 1;
}

// ---- Every frame.

// The survivor of the two guardians is held at "alone" until it falls too.
void BOSS_MACHINERY::ApplyPartnerRule() const {
  // Applied every frame after the phase, so whatever other state the survivor takes is replaced
  // here unless it is kSpent. With both fallen neither branch applies, which keeps the states that
  // Dying sets.
  OBJ_STATUS* sword = swordman.get();
  OBJ_STATUS* shield = guardman.get();
  if (Fallen(sword) && !Fallen(shield))
    shield->state = kGuardianAlone;
  else if (Fallen(shield) && !Fallen(sword))
    sword->state = kGuardianAlone;
}

// Leaves the body's scale alone, since writing it here would break the tweens that run on it. The
// hit sprite is rescaled on each call and so follows the boss's height on the ring.
void BOSS_MACHINERY::Place() {
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  body.pos = {at.screenX, at.screenY, kBodyDepth};
  SetSpriteAngle(body, at.angle);
  if (nobra::Sprite* hit = SpriteAt(hitSprites[0])) {
    hit->pos = {at.screenX, at.screenY, 0};
    hit->scale = {kHitScale * at.scale, kHitScale * at.scale};
  }
}

// Hands the boss's position to the shield's plates, reached through the bearer and then its core.
// Any link may be missing, so each pointer is checked before use.
void BOSS_MACHINERY::WriteAnchors() const {
  const BOSS_MACHINERY_GUARDMAN* bearer = shieldBearer();
  const BOSS_MACHINERY_GUARDMAN_SHILEDCORE* core = bearer ? bearer->core() : nullptr;
  if (!core) return;
  for (int32_t i = 0; i < kShieldPlates; ++i)
    if (BOSS_MACHINERY_GUARDMAN_SHILED* p = core->plate(i)) {
      p->anchorX = x;
      p->anchorY = y;
    }
}

void BOSS_MACHINERY::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeMachineryHit(*this, other, ownSprite, otherSprite);
}

void BOSS_MACHINERY::TestContacts() { TestMachineryContacts(*this); }

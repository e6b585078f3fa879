/*
 * Drives a boss fight in two parts, where fightPhase picks the attack and counter is the frame
 * within it. Update settles death and the life floor, runs the phase's method, and then Tail moves
 * the body by xSpeed and ySpeed and redraws it. Most attacks call Drift, spawn their swords on
 * fixed counts and finish through EndAttack, which asks NextPhase what follows. Once life is down
 * to kLifeFloor, EndAttack sends the fight through PhaseChange into a second loop of attacks.
 * SwitchToSmash can cut a coffin phase short, and Smash hands back to that phase when it is done.
 * The spawned weapons receive an ObjRef to the boss.
 */
#include "bosses/eternal2/eternal2.h"

#include <cmath>
#include <cstdlib>

#include "bosses/eternal2/eternal2_coffin.h"
#include "bosses/eternal2/eternal2_ice.h"
#include "bosses/eternal2/eternal2_parts.h"
#include "bosses/eternal2/eternal2_swords.h"
#include "core/savedata/save_bytes.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal_effects.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr FightParams kEternal2Fight = [] {
  FightParams p;
  p.wakeDistance = 200;
  p.wakeMeasure = WakeMeasure::kWrapped;
  p.standTest = StandTest::kOnGroundStanding;
  p.blackWhileAsleep = false;
  p.introTalk = {"b5.sty", nullptr, -1, 2, 160, 260};
  p.closedDoors = 0b1;
  p.music = "data/bgm/boss2.ogg";
  p.musicLoopStart = 3.334;
  p.gauge = true;
  p.fullLife = BOSS_ETERNAL2::kFullLife;
  p.contactPower = 30;
  p.ignoredKinds = IgnoreKind(kAttackSunBlast);
  p.explosionEnd = 120;
  p.explosionRadius = 120;
  p.deathTalkStart = 120;
  p.deathTalkFrame = 180;
  p.deathTalk = {"b53.sty", nullptr, -1, 2, 160, 260};
  p.finaleFrame = 181;
  p.finaleSound = 12;
  p.defeatFlag = kSaveByteEternal2Beaten;
  p.segment = 36;
  p.segmentFrame = 181;
  p.record = 14;
  p.removalFrame = 210;
  return p;
}();

constexpr FightTalk kSecondIntroTalk = {"b52.sty", nullptr, -1, 2, 160, 260};

constexpr float kDepthBody = 0.6f;
constexpr float kCameraY = 440;
constexpr int32_t kReturnPan = 30;
constexpr int32_t kDyingPan = 61;

constexpr int32_t kSeSummon = 27;
constexpr int32_t kSeWind = 28;

constexpr float kAfterglowDrift = 0.01f;
constexpr float kBlueAfterglowGrowth = 4;

constexpr float kDriftTop = BOSS_ETERNAL2::kDriftTop;
constexpr float kDriftBottom = BOSS_ETERNAL2::kDriftBottom;
constexpr float kDriftNear = 160;
constexpr float kDriftSpeed = 3;
constexpr int32_t kActFrame = BOSS_ETERNAL2::kDriftFrames;
// From outside the band it drifts back at this speed plus up to 1, which
// carries it no further past the band's other side than kHighest and kLowest.
constexpr float kDriftBackSpeed = 0.5f;
static_assert(kDriftTop + kActFrame * (kDriftBackSpeed + 1) <= BOSS_ETERNAL2::kLowest &&
              kDriftBottom - kActFrame * (kDriftBackSpeed + 1) >= BOSS_ETERNAL2::kHighest);

constexpr int32_t kSwordPhaseLength = 120;
constexpr int32_t kFanLength = 180;
constexpr int32_t kCoffinLength = 270;
constexpr int32_t kCoffinCastFrame = 32;
constexpr int32_t kSmashLaunch = 120;
constexpr float kSmashStandOff = 200;
constexpr int32_t kSmashEnd = 288;
// The phase change counts up from -120, so it has 120 quiet frames before its timed events, which
// start at 0.
constexpr int32_t kPhaseChangeStart = -120;
constexpr int32_t kPhaseChangeEnd = 210;
constexpr float kRainHeight = 240;

// Has to stay equal to finaleFrame in kEternal2Fight: Update stops calling Tail by this constant,
// while the shared fight code is given the other.
constexpr int32_t kFinaleFrame = 181;
constexpr int32_t kFinaleSparks = 256;
constexpr int32_t kFinaleSparkFrames = 120;

// Two closed loops. The first runs circle, flanking and ice swords twice and then a coffin, 6 *
// 120 + 270 = 990 frames if no smash cuts in. The second runs ring, fan and coffin twice, 2 * (120
// + 180 + 270) = 1140 frames. The numbered twins run the same methods as the plain phases and
// exist so that the phase alone tells the place in the loop. A phase outside both loops is
// returned unchanged.
uint8_t NextPhase(uint8_t phase) {
  switch (phase) {
    case BOSS_ETERNAL2::kSwordCircle:
      return BOSS_ETERNAL2::kFlankingSwords;
    case BOSS_ETERNAL2::kFlankingSwords:
      return BOSS_ETERNAL2::kIceSwords;
    case BOSS_ETERNAL2::kIceSwords:
      return BOSS_ETERNAL2::kSwordCircle2;
    case BOSS_ETERNAL2::kSwordCircle2:
      return BOSS_ETERNAL2::kFlankingSwords2;
    case BOSS_ETERNAL2::kFlankingSwords2:
      return BOSS_ETERNAL2::kIceSwords2;
    case BOSS_ETERNAL2::kIceSwords2:
      return BOSS_ETERNAL2::kCoffin;
    case BOSS_ETERNAL2::kCoffin:
      return BOSS_ETERNAL2::kSwordCircle;
    case BOSS_ETERNAL2::kSwordRing:
      return BOSS_ETERNAL2::kFan;
    case BOSS_ETERNAL2::kFan:
      return BOSS_ETERNAL2::kCoffin2;
    case BOSS_ETERNAL2::kCoffin2:
      return BOSS_ETERNAL2::kSwordRing2;
    case BOSS_ETERNAL2::kSwordRing2:
      return BOSS_ETERNAL2::kFan2;
    case BOSS_ETERNAL2::kFan2:
      return BOSS_ETERNAL2::kCoffin3;
    case BOSS_ETERNAL2::kCoffin3:
      return BOSS_ETERNAL2::kSwordRing;
    default:
      return phase;
  }
}

// The smash phase of a coffin phase, and back.
uint8_t SmashPhaseOf(uint8_t coffinPhase) {
  switch (coffinPhase) {
    case BOSS_ETERNAL2::kCoffin:
      return BOSS_ETERNAL2::kSmash;
    case BOSS_ETERNAL2::kCoffin2:
      return BOSS_ETERNAL2::kSmash2;
    case BOSS_ETERNAL2::kCoffin3:
      return BOSS_ETERNAL2::kSmash3;
    default:
      return coffinPhase;
  }
}

uint8_t CoffinPhaseOf(uint8_t smashPhase) {
  switch (smashPhase) {
    case BOSS_ETERNAL2::kSmash:
      return BOSS_ETERNAL2::kCoffin;
    case BOSS_ETERNAL2::kSmash2:
      return BOSS_ETERNAL2::kCoffin2;
    default:
      return BOSS_ETERNAL2::kCoffin3;
  }
}

}  // namespace

BOSS_ETERNAL2::BOSS_ETERNAL2(float tileX, float tileY) : FightFrame(1, kEternal2Fight) {
  // The definitions come before StartBody, which is given one of them as the body's first picture.
  DefineEternal2Sprites();
  if (!StartBody(tileX, tileY, 40, kDefE2PoseMirrored, kWordEnemy, 1)) return;
  state = kEternal2Waiting;
}

// Halfway between player and boss across the room, at a fixed height.
FightPoint BOSS_ETERNAL2::IntroCameraPoint() const { return {(gamePlayer.x + x) / 2, kCameraY}; }

void BOSS_ETERNAL2::Update() {
  // The phase test makes this run once, since a dying boss still has no life left. Clearing the
  // speeds stops a drift that death interrupted.
  if (life <= 0 && fightPhase < kDying) {
    EnterDyingWhenSpent(kDying);
    state = kEternal2Dead;
    xSpeed = ySpeed = 0;
  }
  // In the phases numbered below 20 life is lifted back to the floor, so the first part lasts
  // until EndAttack sees the floor and starts the phase change. The death test above comes first,
  // so life at 0 or less has already moved the phase on.
  if (life < kLifeFloor && fightPhase < 20) life = kLifeFloor;
  UpdatePlayerDx();
  // Waiting, its counter stays 0: an afterglow every frame.
  if (counter % 4 == 0) SpawnEternalAfterimage(mainSprite, kEternalRed, kAfterglowDrift);
  switch (fightPhase) {
    case kWaiting:
      Wait();
      break;
    case kIntro:
      Intro();
      break;
    case kSwordCircle:
    case kSwordCircle2:
      SwordCircle();
      break;
    case kFlankingSwords:
    case kFlankingSwords2:
      FlankingSwords();
      break;
    case kIceSwords:
    case kIceSwords2:
      IceSwords();
      break;
    case kCoffin:
    case kCoffin2:
    case kCoffin3:
      Coffin();
      break;
    case kSmash:
    case kSmash2:
    case kSmash3:
      Smash();
      break;
    case kPhaseChange:
      PhaseChange();
      break;
    case kSwordRing:
    case kSwordRing2:
      SwordRing();
      break;
    case kFan:
    case kFan2:
      Fan();
      break;
    case kDying:
      Dying();
      break;
    default:
      break;
  }
  // From the finale on the picture only fades.
  if (fightPhase == kDying && counter >= kFinaleFrame) return;
  Tail();
}

void BOSS_ETERNAL2::Tail() {
  // Wrapped so that x stays within one turn of the ring however far a drift or a smash carries it.
  x = WrapIntoRing(x + xSpeed, static_cast<float>(RingCircumference()));
  y += ySpeed;
  nobra::Sprite* body = nobra::GetSprite(static_cast<int32_t>(mainSprite));
  if (!body) return;
  const RingPoint at = ProjectToRing(x, y);
  body->pos = {at.screenX, at.screenY, kDepthBody};
  // Facing left is a half turn plus a flip of the vertical scale. The two together swap left and
  // right and leave the picture upright, so the angle and the scale must change as a pair.
  SetSpriteAngle(*body, facingLeft ? at.angle + kPi : at.angle);
  body->scale = {at.scale, facingLeft ? -at.scale : at.scale};
  if (flashFrames != 0) {
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
}

// A playerDx of exactly 0 counts as facing right.
void BOSS_ETERNAL2::TurnToPlayer() { facingLeft = playerDx < 0 ? 1 : 0; }

void BOSS_ETERNAL2::SetPicture(int32_t def) const { nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), def); }

void BOSS_ETERNAL2::BlueAfterglow() const {
  SpawnEternalAfterimage(mainSprite, kEternalBlue, kAfterglowDrift, kBlueAfterglowGrowth);
}

void BOSS_ETERNAL2::Wait() {
  // Renewed on each waiting frame, so the cooldown does not run out before the intro.
  hitCooldown = 1;
  TurnToPlayer();
  if (WakeTestPasses()) {
    fightPhase = kIntro;
    counter = 0;
  }
}

void BOSS_ETERNAL2::Intro() {
  // The talks wait until he stands idle on the ground.
  RunIntroOpening();
  // This method raises the counter only from 2 on; until then RunIntroOpening decides when the
  // timed part begins.
  const int32_t c = counter;
  if (c >= 2) {
    if (c == 62) BeginFightTalk(params.introTalk);
    if (c >= 62 && c <= 120) CAMERA_TARGET.panFrames = 1;
    if (c == 70) SetPicture(kDefE2DrawMirrored);
    if (c == 76) SetPicture(kDefE2StandMirrored);
    if (c == 82) SetPicture(kDefE2DrawSword);
    if (c == 88) SetPicture(kDefE2Stand);
    if (c == 120) BeginFightTalk(kSecondIntroTalk);
    if (c == 121) {
      CloseDoors(params.closedDoors);
      // The pan back takes 30 frames, so it ends as the fight starts on count 151.
      PointCamera(gamePlayer.x, gamePlayer.y, kReturnPan);
    }
    if (c == 151) {
      fightPhase = kSwordCircle;
      // The counter is left at 0 here and not raised, because the first attack's Drift chooses its
      // speed on frame 0.
      counter = 0;
      state = kEternal2Fighting;
      StartFight();
    } else {
      counter += 1;
    }
  }
  TurnToPlayer();
}

// Shared movement of the sword attacks: a speed chosen once on frame 0, held, and cleared on
// kActFrame. It must run before EndAttack on each frame, or it would miss frame 0 or the stopping
// frame.
void BOSS_ETERNAL2::Drift() {
  if (counter == 0) {
    TurnToPlayer();
    // Despite the name, 1 means toward the player and -1 away. With the player 200 pixels to the
    // left it moves at -3 and closes in; with him 100 to the left it moves at +3 and backs off.
    const float away = std::fabs(playerDx) >= kDriftNear ? 1.0f : -1.0f;
    xSpeed = away * (facingLeft ? -kDriftSpeed : kDriftSpeed);
    // Above the band it sinks at 0.5 to 1.5 a frame, below the band it rises at the same rate, and
    // inside it may go either way at up to kDriftInsideSpeed.
    const float r = RandUnit();
    if (y < kDriftTop)
      ySpeed = kDriftBackSpeed + r;
    else if (y > kDriftBottom)
      ySpeed = -(kDriftBackSpeed + r);
    else
      ySpeed = (r - 0.5f) * 2 * BOSS_ETERNAL2::kDriftInsideSpeed;
  }
  if (counter == kActFrame) {
    xSpeed = ySpeed = 0;
    TurnToPlayer();
  }
}

void BOSS_ETERNAL2::EndAttack(int32_t length) {
  counter += 1;
  // Tests for equality, so a phase has to enter with its counter below its length. Smash relies on
  // this when it returns with the length less 1.
  if (counter != length) return;
  counter = 0;
  fightPhase = NextPhase(fightPhase);
  // The life check waits for the end of an attack, so an attack under way plays out before the
  // phase change. It replaces the phase NextPhase has just chosen, and its counter starts at -120
  // instead of 0.
  if (life <= kLifeFloor && fightPhase < kPhaseChange) {
    fightPhase = kPhaseChange;
    counter = kPhaseChangeStart;
  }
}

void BOSS_ETERNAL2::SwordCircle() {
  Drift();
  const int32_t c = counter;
  if (c >= 60 && c <= 80 && c % 5 == 0) {
    // A pentagram of five, the first straight above it.
    const float a = static_cast<float>((c - 60) / 5) * 4 * kPi / 5;
    // Mirrors the star by facing. The steps are 144 degrees, so the second sword appears about 59
    // pixels behind the boss and 81 below its centre.
    const float f = facingLeft ? 1.0f : -1.0f;
    SpawnSword(x + f * 100 * std::sin(a), y - 100 * std::cos(a), 0, 0);
    StartEffectSound(kSeSummon);
  }
  EndAttack(kSwordPhaseLength);
}

void BOSS_ETERNAL2::FlankingSwords() {
  Drift();
  const int32_t c = counter;
  if (c == 60 || c == 70) {
    // Two pairs around the place where the player stands on that frame: first 160 to the sides and
    // 40 up, then 80 to the sides and 120 up. The angles of 60 degrees are mirrored between left
    // and right.
    const float side = c == 60 ? 160.0f : 80.0f;
    const float up = c == 60 ? 40.0f : 120.0f;
    SpawnSword(gamePlayer.x - side, gamePlayer.y - up, 1, kPi / 3);
    SpawnSword(gamePlayer.x + side, gamePlayer.y - up, 1, -kPi / 3);
    StartEffectSound(kSeSummon);
  }
  EndAttack(kSwordPhaseLength);
}

void BOSS_ETERNAL2::IceSwords() {
  Drift();
  const int32_t c = counter;
  if (c == 60 || c == 90) {
    // The first on the player's side, the second on the other.
    const float g = facingLeft ? -80.0f : 80.0f;
    SpawnIceSword(c == 60 ? x + g : x - g, y, 0, 0);
    StartEffectSound(kSeSummon);
  }
  EndAttack(kSwordPhaseLength);
}

void BOSS_ETERNAL2::Coffin() {
  const int32_t c = counter;
  if (c == 0) {
    SetPicture(kDefE2Cast);
    if (const nobra::Sprite* body = nobra::GetSprite(static_cast<int32_t>(mainSprite)))
      SpawnRing(4, body->pos.x, body->pos.y, body->scale.x);
    StartEffectSound(kSeWind);
    TurnToPlayer();
  }
  // The cast shows for 32 frames before the coffin's object appears; from the next frame on the
  // boss keeps turning to the player.
  if (c == kCoffinCastFrame) {
    SpawnObject<BOSS_ETERNAL2_KOLTSO>(ObjRef::Of(this));
    StartEffectSound(kSeSummon);
  }
  if (c > kCoffinCastFrame) TurnToPlayer();
  // Looks one frame ahead because EndAttack changes the phase on this same call. It also covers
  // the return from Smash, which comes back on exactly this frame.
  if (counter + 1 == kCoffinLength) SetPicture(kDefE2Stand);
  EndAttack(kCoffinLength);
}

void BOSS_ETERNAL2::SwitchToSmash() {
  // Works only in the fight and from a coffin phase. After the switch SmashPhaseOf returns the
  // smash phase itself, so a second call changes nothing and does not restart the counter.
  if (state != kEternal2Fighting) return;
  const uint8_t smash = SmashPhaseOf(fightPhase);
  if (smash == fightPhase) return;
  fightPhase = smash;
  counter = 0;
}

void BOSS_ETERNAL2::Smash() {
  ySpeed = 0;
  const int32_t c = counter;
  if (c < kSmashLaunch) {
    TurnToPlayer();
    // It reaches its place beside the player, on its own side, at 120.
    const float target = facingLeft ? gamePlayer.x + kSmashStandOff : gamePlayer.x - kSmashStandOff;
    // The remaining distance is divided by the remaining frames and worked out anew each time, so
    // the approach follows a moving player. At 600 pixels and frame 0 it moves 5 a frame; at frame
    // 119 the divisor is 1 and it covers the rest. The branch keeps the divisor from reaching 0.
    xSpeed = WrapDeltaX(x, target) / static_cast<float>(kSmashLaunch - c);
    SetPicture(kDefE2Stand);
  } else {
    xSpeed = 0;
  }
  if (c == kSmashLaunch) {
    SpawnObject<BOSS_ETERNAL2_ICESMASH>(x, y, ObjRef::Of(this));
    SetPicture(kDefE2Stand);
    smashCount += 1;
  }
  // The pictures run from the drawn sword to the mirrored pose here, and between 270 and 288 they
  // run back in reverse to the stand.
  if (c == 126) SetPicture(kDefE2DrawSword);
  if (c == 132) SetPicture(kDefE2StandMirrored);
  if (c == 138) SetPicture(kDefE2DrawMirrored);
  if (c == 146) SetPicture(kDefE2PoseMirrored);
  if (c < 170 && c % 4 == 0) BlueAfterglow();
  counter += 1;
  const int32_t n = counter;
  if (n == 270) SetPicture(kDefE2DrawMirrored);
  if (n == 276) SetPicture(kDefE2StandMirrored);
  if (n == 282) SetPicture(kDefE2DrawSword);
  if (n == kSmashEnd) {
    SetPicture(kDefE2Stand);
    // The coffin phase it came from ends on the next frame and moves on.
    fightPhase = CoffinPhaseOf(fightPhase);
    // Coffin then runs a single frame, too late for its opening or its cast, and EndAttack moves
    // on from there.
    counter = kCoffinLength - 1;
  }
}

void BOSS_ETERNAL2::PhaseChange() {
  // Holds contacts off for the whole 330 frames from -120 to 210.
  hitCooldown = 1;
  const int32_t c = counter;
  if (c == kPhaseChangeStart || c == 0) SetPicture(kDefE2PhaseChange);
  if (c == 20) {
    if (const nobra::Sprite* body = nobra::GetSprite(static_cast<int32_t>(mainSprite)))
      SpawnRing(0, body->pos.x, body->pos.y, body->scale.x);
    StartEffectSound(kSeWind);
  }
  // Works below zero too: -120 % 4 is 0, and the counts between multiples of 4 give a nonzero
  // remainder.
  if (c % 4 == 0) BlueAfterglow();
  if (c >= 60 && c <= 90 && c % 10 == 0) {
    // A row of eight falling from one height, 120 to 840 pixels either side.
    const float k = static_cast<float>((c - 60) / 10);
    SpawnIceSword(x + 240 * k + 120, kRainHeight, 1, 0);
    SpawnIceSword(x - 240 * k - 120, kRainHeight, 1, 0);
    StartEffectSound(kSeSummon);
  }
  counter += 1;
  if (counter == kPhaseChangeEnd) {
    counter = 0;
    SetPicture(kDefE2Stand);
    fightPhase = kSwordRing;
  }
}

void BOSS_ETERNAL2::SwordRing() {
  Drift();
  const int32_t c = counter;
  if (c == 60 || c == 90) {
    // The direction is taken on the screen and the offsets applied in the
    // world, so the ring stands turned by the boss's ring angle.
    const float a0 = PlaneAngleBetween(mainSprite, kPlayerPictureSprite);
    // Two rings of eight, 45 degrees apart. The inner one is turned by 22.5 degrees, so its swords
    // straddle the line to the player; the outer one has a sword right on that line and fills the
    // gaps.
    const float reach = c == 60 ? 50.0f : 100.0f;
    const float start = c == 60 ? kPi / 8 : 0.0f;
    for (int32_t i = 0; i < 8; ++i) {
      const float a = a0 + start + static_cast<float>(i) * kPi / 4;
      SpawnSword(x + reach * std::sin(a), y + reach * std::cos(a), 1, a);
    }
    StartEffectSound(kSeSummon);
  }
  EndAttack(kSwordPhaseLength);
}

void BOSS_ETERNAL2::Fan() {
  Drift();
  const int32_t c = counter;
  if (c == 60) {
    SpawnIceSword(x, y + 60, 1, 0);
    StartEffectSound(kSeSummon);
  }
  if (c == 70 || c == 80) {
    // With the first sword straight below, this makes five of the seven points of a heptagon of
    // radius 60. The pair at 51 degrees stands 47 to the sides and 37 below, the pair at 103
    // degrees 58 to the sides and 13 above, and the two points over the boss stay empty.
    const float a = (c == 70 ? 2.0f : 4.0f) * kPi / 7;
    SpawnIceSword(x + 60 * std::sin(a), y + 60 * std::cos(a), 1, a);
    SpawnIceSword(x - 60 * std::sin(a), y + 60 * std::cos(a), 1, -a);
    StartEffectSound(kSeSummon);
  }
  EndAttack(kFanLength);
}

void BOSS_ETERNAL2::Dying() {
  if (counter == 0) SetPicture(kDefE2Stand);
  if (counter < 120) TurnToPlayer();
  RunDying();
  // The tail shows it opaque white until the finale.
  flashFrames = 1;
  const int32_t c = counter;
  if (c == 120) {
    ySpeed = 0;
    // The midpoint between the boss and the player.
    PointCamera(x + playerDx / 2, kCameraY, kDyingPan);
  }
  if (c == kFinaleFrame) {
    PointCamera(gamePlayer.x, gamePlayer.y, kReturnPan);
    if (nobra::Sprite* body = nobra::GetSprite(static_cast<int32_t>(mainSprite))) {
      // Fades from the colour the flash left on the body, changing nothing but its alpha, over 30
      // frames, about as long as the fight's removal frame of 210 allows.
      nobra::ColorRGBA clear = body->color;
      clear.a = 0;
      nobra::SetSpriteColor(*body, body->color, 30, clear);
    }
    FinalSparks();
  }
  if (c == 182) SetPicture(kDefE2DrawSword);
  if (c == 188) SetPicture(kDefE2StandMirrored);
  if (c == 194) SetPicture(kDefE2DrawMirrored);
  if (c == 200) SetPicture(kDefE2PoseMirrored);
}

void BOSS_ETERNAL2::FinalSparks() const {
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  for (int32_t k = 0; k < kFinaleSparks; ++k) {
    const int32_t index = SpawnEffectSprite(kFinaleSparkFrames, kDefSparkle, 1, {at.screenX, at.screenY, kDepthDebris});
    // A full sprite pool costs single sparks; the rest are still tried.
    if (!index) continue;
    nobra::Sprite& p = nobra::SpritePool[index];
    const float size = (RandUnit() * 4 + 1) * s * 0.3f;
    p.scale = {size, size};
    SetSpriteAngle(p, at.angle + (RandUnit() - 0.5f) * kPi / 2);
    const float v = RandUnit() * 2 * s;
    p.speed = v;
    // The speed falls by v/20 a frame, so a spark stops along its angle after 20 frames and then
    // runs backward, reaching -2v after 60. The angle is within 45 degrees of the boss's own.
    p.speedDelta = -v / 20;
    p.speedTarget = -2 * v;
    const float e = RandUnit() * kTwoPi;
    const float m = RandUnit() + 2;
    // A steady push of 2 to 3 pixels a frame in a random direction is added to that motion, which
    // spreads the burst into a full circle.
    p.vel = {std::sin(e) * m, std::cos(e) * m, 0};
    nobra::FadeSpriteAlpha(p, kFinaleSparkFrames, 1, 0);
    SetAdditive(p);
  }
}

void BOSS_ETERNAL2::SpawnSword(float wx, float wy, uint8_t mode, float startAngle) const {
  SpawnObject<BOSS_ETERNAL2_SWORD>(wx, wy, ObjRef::Of(this), mode, startAngle);
}

void BOSS_ETERNAL2::SpawnIceSword(float wx, float wy, uint8_t mode, float startAngle) const {
  SpawnObject<BOSS_ETERNAL2_ICESWORD>(wx, wy, ObjRef::Of(this), mode, startAngle);
}

// Only the fight itself can be touched; before it and from its death on,
// nothing is tested. The cooldown, which the intro and the phase change hold
// at 1, keeps the player's touch and attacks off alike.
void BOSS_ETERNAL2::TestContacts() {
  if (state != kEternal2Fighting) return;
  TestContactsAfterCooldown(*this);
}

/*
 * Runs the fight against a flying body and its three bits. BOSS_TZS holds the bits, calls their
 * Update and TestContacts itself and steers them through Order, while it reads their place and
 * alive to choose where to fly. Its fightPhase leads from waiting through the thunder to flights
 * from bit to bit. Once life is 600 or less the bits are released, and the body settles in one
 * place and repeats its moons and lasers until it falls. In both classes counter is the clock of
 * the current phase, so a change of phase has to set it anew.
 */
#include "bosses/tzs/tzs.h"

#include <cmath>

#include "bosses/boss_effects.h"
#include "bosses/tzs/tzs_attacks.h"
#include "core/savedata/save_bytes.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_switch.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"

namespace {

using nobra::ColorRGBA;

// Fall reads finaleFrame itself and hands out the segment and the switches there, so that frame
// has to come before the removal at 180.
constexpr FightParams kTzsFight = [] {
  FightParams p;
  p.fullLife = 1800;
  p.contactPower = 30;
  p.explosionRadius = 40;
  p.finaleFrame = 120;
  p.defeatFlag = kSaveByteTzsBeaten;
  p.removalFrame = 180;
  return p;
}();

constexpr int32_t kDefCore = 370;
constexpr int32_t kDefBody = 371;
constexpr int32_t kDefFirstBit = 372;
constexpr uint32_t kWordBody = 0x430004;
constexpr float kBodyDepth = 0.6f;
constexpr float kCoreDepth = -0.01f;
constexpr float kGlowDepth = 0.1f;
constexpr int32_t kFlash = 20;
constexpr int32_t kBitLife = 800;
constexpr int32_t kBitPower = 30;

struct BitPlace {
  float tileX, tileY;
};
// Left, top, right. The order matters: AimAt picks the side to approach from by index, Thunder
// leaves out index 1 as the top one, and Update turns that one's gates sideways.
constexpr BitPlace kBitPlaces[kTzsBits] = {{23, 11}, {27, 7}, {31, 11}};

constexpr float kWakeDistance = 200;
constexpr int32_t kThunderLength = 31;
constexpr int32_t kFirstMove = 20;
constexpr int32_t kStayAfterArrival = 20;
constexpr int32_t kFlightBase = 110;
// A third of the full 1800. ChooseNextBit also lowers life to this value, so it both triggers the
// second phase and caps the life it starts with.
constexpr int32_t kSecondPhaseLife = 600;
constexpr int32_t kSettleFrames = 120;
constexpr int32_t kWaveCycle = 600;
constexpr int32_t kMoonsPerWave = 16;
constexpr float kHoverHeight = 20;
constexpr int32_t kHoverPeriod = 240;
constexpr int32_t kReleaseFrame = 30;
constexpr int32_t kReleaseShots = 32;

constexpr int32_t kBoltSegments = 31;
constexpr float kBoltStep = 40;
constexpr int32_t kBoltFrames = 60;
constexpr int32_t kDefBolt = 340;
constexpr float kBoltDepth = 0.2f;

constexpr int32_t kDefRing = 312;  // + 2 x the bit's index
constexpr int32_t kDefSettleRing = 319;

constexpr int32_t kSeThunder = 36;
constexpr int32_t kSeMoons = 27;
constexpr int32_t kSeGates = 39;

constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr ColorRGBA kRed{1, 0, 0, 1};
constexpr ColorRGBA kSettleTrail{0.251f, 0.251f, 1.0f, 0.502f};
constexpr uint32_t kFlashFrom = 0x80FFFFFF;
constexpr uint32_t kFlashTo = 0x00FFFFFF;

// Index 0 stands for no sprite, so the helpers below can be called for a part that never got one.
nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

void SetAlpha(uint32_t sprite, float alpha) {
  if (nobra::Sprite* s = SpriteAt(sprite)) {
    s->color.a = alpha;
    // Ends a running fade, which would otherwise go on changing the alpha just set.
    s->fadeFrames = 0;
  }
}

// Red and white by turns (by bit 1 of the flash count) while it runs.
void TintRedFlash(uint32_t sprite, int32_t flashFrames) {
  if (nobra::Sprite* s = SpriteAt(sprite)) {
    // From 20 down this gives one white frame, then two red (19, 18), two white (17, 16) and so
    // on. Count 1 is white, so the sprite is left in its normal colour. Both colours have alpha 1,
    // so a hidden sprite would be shown by this.
    s->color = (flashFrames & 2) ? kRed : kWhite;
    s->fadeFrames = 0;
  }
}

}  // namespace

void DefineTzsSprites() {
  // The parts are made from these definitions, so the BOSS_TZS constructor calls this before it
  // starts the body, the core or a bit.
  DefineRoomSprite({kDefCore, 400, 560, 100, 100, 10, 10, 50, 50});
  DefineRoomSprite({kDefBody, 500, 560, 100, 100, 10, 10, 50, 50});
  DefineRoomSprite({kDefFirstBit, 320, 640, 80, 80, 10, 10, 40, 42});
  DefineRoomSprite({kDefFirstBit + 1, 560, 480, 80, 80, 10, 10, 40, 42});
  DefineRoomSprite({kDefFirstBit + 2, 480, 480, 80, 80, 10, 10, 40, 42});
}

void TakeTzsHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // The body and the bits share this rule: a contact without an object, or with a kAttackSunBlast
  // attack, does nothing.
  if (other && other->attackKind() != kAttackSunBlast)
    TakeAttackHit(self, other, otherSprite, DamageRule::kPlain, kFlash);
}

// ---- BOSS_TZS_BIT

BOSS_TZS_BIT::~BOSS_TZS_BIT() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void BOSS_TZS_BIT::InitTzsBit(float tileX, float tileY, int32_t variant) {
  // The hundreds of variant are the bit's index and the rest its phase, so 200 is bit 2 in phase
  // 0. The same code is kept in command, a uint8_t, which has no room for an index of 3.
  const int32_t v = variant / 100;
  mainSprite = StartPartSprite(kDefFirstBit + v, {0, 0, 0}, 0, kWordBody);
  if (mainSprite == 0) {
    alive = 0;
    return;
  }
  hitSprites[0] = mainSprite;
  life = kBitLife;
  power = kBitPower;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  PlaceSpriteOnRing(mainSprite, x, y, kBodyDepth);
  // Bit and glow exist from the start but stay invisible until the kTzsBitShow order.
  SetAlpha(mainSprite, 0);
  glowSprite = AttachLight(mainSprite, kGlowDepth - kBodyDepth, 2);
  SetAlpha(glowSprite, 0);
  command = static_cast<uint8_t>(variant);
}

void BOSS_TZS_BIT::Update() {
  const int32_t v = bitIndex();
  // Comes before the alive check, so a bit whose life ran out is marked gone in the same call and
  // does not act once more.
  if (alive && life < 1) Burst();
  if (!alive) {
    // Written again in each call because the boss may still send orders to a dead bit, for
    // instance kTzsBitRelease to all three. The order is wiped here before the switch can carry it
    // out.
    command = static_cast<uint8_t>(100 * v + kTzsBitGone);
    return;
  }
  const StreakRing ring{kDefRing + 2 * v};
  switch (phase()) {
    case kTzsBitDormant:
      // Renewed in each call, so the cooldown does not run out while the bit is still hidden.
      hitCooldown = 1;
      break;
    case kTzsBitShow:
      // Count 0 marks the first frame of an order. The count then rises while the phase stays, so
      // the bit is shown once and simply hovers until the next order.
      if (counter == 0) {
        SetAlpha(mainSprite, 1);
        SetAlpha(glowSprite, 1);
        SpawnStreakRing(mainSprite, ring);
        state = 1;
      }
      counter += 1;
      break;
    case kTzsBitFireGates:
      if (counter == 0) {
        SpawnStreakRing(mainSprite, ring);
        // The top bit sends its gates sideways, the others up and down.
        const float first = v == 1 ? kPi / 2 : 0;
        SpawnObject<BOSS_TZS_HEVENSGATE>(x, y, first, v);
        SpawnObject<BOSS_TZS_HEVENSGATE>(x, y, first + kPi, v);
        StartEffectSound(kSeGates);
      }
      counter += 1;
      break;
    case kTzsBitRelease:
      if (counter == 0) {
        SpawnStreakRing(mainSprite, ring);
        // Leaves the state in which hits tint the bit; the return below also skips the hover,
        // which keeps it in place.
        state = 2;
      }
      Release();
      return;
    default:
      break;
  }
  if (state == 1 && flashFrames > 0) {
    TintRedFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
  hoverFrames += 1;
  const float hover = static_cast<float>(hoverFrames);
  // Adding a cosine to y makes it swing: the period is 240, 260 or 280 frames for bits 0, 1 and 2,
  // and bit 0 moves about 7.6 units either way. The differing periods keep the three from moving
  // in step.
  y += 0.2f * std::cos(kTwoPi * hover / static_cast<float>(4 * (5 * v + 60)));
  PlaceSpriteOnRing(mainSprite, x, y, kBodyDepth, kPi / 15 * std::cos(kTwoPi * hover / 180 + 10.0f * v));
}

// Blown apart: gone at once with its glow.
void BOSS_TZS_BIT::Burst() {
  // Made transparent rather than freed, since its position and scale are still read below for the
  // pieces.
  SetAlpha(mainSprite, 0);
  SetAlpha(glowSprite, 0);
  alive = 0;
  if (phase() != kTzsBitGone) Order(kTzsBitGone);
  if (const nobra::Sprite* own = SpriteAt(mainSprite))
    SpawnDeathBurstPiecesAt({own->pos.x, own->pos.y, kDepthDebris}, own->scale.x, kDefDebris);
}

// Standing still and untouchable for 30 frames, then a ring of gate shots
// flying out at once; its glow stays where it stood.
void BOSS_TZS_BIT::Release() {
  counter += 1;
  hitCooldown = 1;
  // The test for equality lets the ring go out once, on the 30th call. Its 32 shots are 11.25
  // degrees apart.
  if (counter != kReleaseFrame) return;
  StartEffectSound(kSeGates);
  for (int32_t k = 0; k < kReleaseShots; ++k) {
    auto* shot =
        SpawnObject<BOSS_TZS_HEVENSGATE_SHOT>(x, y, kTwoPi * static_cast<float>(k) / kReleaseShots, bitIndex());
    if (shot) shot->counter = 1;
  }
  SetAlpha(mainSprite, 0);
  alive = 0;
  command = static_cast<uint8_t>(100 * bitIndex() + kTzsBitGone);
}

void BOSS_TZS_BIT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeTzsHit(*this, other, ownSprite, otherSprite);
}

void BOSS_TZS_BIT::TestContacts() {
  if (alive) TestContactsAfterCooldown(*this);
}

// ---- BOSS_TZS

BOSS_TZS::BOSS_TZS(float tileX, float tileY) : FightFrame(1, kTzsFight) {
  DefineTzsSprites();
  // If the body cannot be started, the core, the glow and the bits are not set up either.
  if (!StartBody(tileX, tileY, 0, kDefBody, kWordBody, 1)) return;
  coreSprite = StartPartSprite(kDefCore, {0, 0, kCoreDepth}, mainSprite);
  SetAlpha(coreSprite, 0);
  glowSprite = AttachLight(mainSprite, kGlowDepth - kCoreDepth, 2);
  SetAlpha(glowSprite, 0);
  fightPhase = kTzsWaiting;
  state = 0;
  for (int32_t i = 0; i < kTzsBits; ++i)
    bits[static_cast<size_t>(i)].InitTzsBit(kBitPlaces[i].tileX, kBitPlaces[i].tileY, 100 * i);
}

BOSS_TZS::~BOSS_TZS() {
  nobra::FreeSprite(static_cast<int32_t>(coreSprite));
  nobra::FreeSprite(static_cast<int32_t>(glowSprite));
}

void BOSS_TZS::Update() {
  // Done ahead of the switch, so that spent life leads to the fall whichever phase was running.
  EnterDyingWhenSpent(kTzsFalling);
  UpdatePlayerDx();
  switch (fightPhase) {
    case kTzsWaiting:
      Wait();
      break;
    case kTzsThunder:
      Thunder();
      break;
    case kTzsSettling:
      Settle();
      break;
    case kTzsMoonsAndLasers:
      MoonsAndLasers();
      break;
    case kTzsFalling:
      Fall();
      break;
    case kTzsAtBit0:
    case kTzsAtBit0 + 1:
    case kTzsAtBit0 + 2:
      FlyAmongTheBits();
      break;
    default:
      break;
  }
  // Left out while waiting, when the core has to stay hidden, and in the fall, where a tint would
  // cut off the body's fade to black.
  if (state == kTzsFighting) ShowFlashAndCore();
  PlaceSpriteOnRing(mainSprite, x, y, kBodyDepth);
  // The bits run after the body's phase, so an order given above is carried out in the same frame.
  for (BOSS_TZS_BIT& bit : bits) bit.Update();
}

void BOSS_TZS::ShowFlashAndCore() {
  if (flashFrames > 0) {
    TintRedFlash(mainSprite, flashFrames);
    TintRedFlash(coreSprite, flashFrames);
    flashFrames -= 1;
  }
  // Has to follow the tint, which sets the core's alpha to 1. The core blinks in turns of four
  // frames.
  SetAlpha(coreSprite, (counter & 4) ? 1.0f : 0.3f);
}

void BOSS_TZS::Wait() {
  state = 0;
  if (!SleepUntilWithin(kWakeDistance)) return;
  fightPhase = kTzsThunder;
  for (BOSS_TZS_BIT& bit : bits) bit.Order(kTzsBitShow);
  counter = 0;
}

void BOSS_TZS::Thunder() {
  hitCooldown = 1;
  if (counter == 0) {
    SetAlpha(coreSprite, 1);
    SetAlpha(glowSprite, 1);
    SpawnBolts();
    StartEffectSound(kSeThunder);
    SpawnObject<BOSS_TZS_THUNDER>(x, y);
    SCREEN_FADE = {30, 30, kFlashFrom, kFlashTo, 1};
    state = kTzsFighting;
  }
  counter += 1;
  if (counter < kThunderLength) return;
  // Bit 0 or bit 2 first, never the top one.
  const int32_t first = platform::crtRand() % 2 == 0 ? 0 : 2;
  fightPhase = static_cast<uint8_t>(kTzsAtBit0 + first);
  AimAt(first);
  // From here on baseY carries the flight and y is baseY plus the hover; without this the body
  // would jump at the first move.
  baseY = y;
  moveFrames = kFirstMove;
  counter = 0;
}

// Two jagged bolts from the body, opposite ways, of 31 segments each.
void BOSS_TZS::SpawnBolts() const {
  const nobra::Sprite* body = SpriteAt(mainSprite);
  if (!body) return;
  // Up to 45 degrees either side of the vertical, since angle 0 points along y here. The second
  // bolt is turned by pi.
  const float base = (RandUnit() - 0.5f) * kPi / 2;
  for (int bolt = 0; bolt < 2; ++bolt) {
    const float b = base + static_cast<float>(bolt) * kPi;
    float px = body->pos.x, py = body->pos.y;
    for (int32_t k = 1; k <= kBoltSegments; ++k) {
      const float a = RandUnit() * kTwoPi;
      const float d = RandUnit() * 40;
      const float along = kBoltStep * static_cast<float>(k);
      // Point k lies 40 x k along the line, so the last one is 1240 units out, and is then pushed
      // up to 40 units in a random direction. This gives the jagged shape without letting the bolt
      // drift off its line.
      const RingPoint at =
          ProjectToRing(x + along * std::sin(b) + d * std::sin(a), y + along * std::cos(b) + d * std::cos(a));
      const int32_t index =
          SpawnEffectSprite(kBoltFrames, kDefBolt, 1, {(px + at.screenX) / 2, (py + at.screenY) / 2, kBoltDepth});
      if (index) {
        nobra::Sprite& s = nobra::SpritePool[index];
        SetSpriteAngle(s, std::atan2(at.screenX - px, at.screenY - py));
        const float width = 2 * at.scale;
        const float length = std::hypot(at.screenX - px, at.screenY - py);
        // The picture sits at the middle of the segment and is stretched to span it; a segment of
        // no length falls back to the width.
        s.scale = {width, length > 0 ? length / 24 : width};
        nobra::FadeSpriteAlpha(s, kBoltFrames, 1, 0);
        SetAdditive(s);
      }
      // Moves on even when no sprite was made, so a missing segment leaves a gap and the next one
      // still starts at the right point.
      px = at.screenX;
      py = at.screenY;
    }
  }
}

// A point beside the bit: right of bit 0, below bit 1, left of bit 2.
void BOSS_TZS::AimAt(int32_t bit) {
  // The bit's place is read once, when the flight is planned; the target does not follow its hover
  // afterwards. The body stops 40 to 80 units beside bits 0 and 2, or 80 to 120 below bit 1.
  const BOSS_TZS_BIT& b = bits[static_cast<size_t>(bit)];
  const float r = RandUnit();
  const float r2 = RandUnit();
  switch (bit) {
    case 0:
      targetX = b.x + 40 + 40 * r;
      targetY = b.y + 80 * (r2 - 0.5f);
      break;
    case 1:
      targetX = b.x + 80 * (r - 0.5f);
      targetY = b.y + 80 + 40 * r2;
      break;
    default:
      targetX = b.x - (40 + 40 * r);
      targetY = b.y + 80 * (r2 - 0.5f);
      break;
  }
}

void BOSS_TZS::FlyAmongTheBits() {
  const int32_t i = fightPhase - kTzsAtBit0;
  hoverFrames += 1;
  const int32_t c = counter;
  if (c < moveFrames) {
    const auto left = static_cast<float>(moveFrames - c);
    // Covering 1/left of what remains gives an even speed: 1/20 of the way, then 1/19 of the rest,
    // and in the last frame, with left 1, exactly the target.
    x += (targetX - x) / left;
    baseY += (targetY - baseY) / left;
  }
  y = baseY + kHoverHeight * std::sin(kTwoPi * static_cast<float>(hoverFrames) / kHoverPeriod);
  // Met once per flight. The bit may have died on the way; its own Update then drops the order and
  // no gates appear.
  if (c == moveFrames) {
    x = targetX;
    baseY = targetY;
    bits[static_cast<size_t>(i)].Order(kTzsBitFireGates);
    SpawnStreakRing(mainSprite, {kDefRing + 2 * i});
  }
  counter += 1;
  if (counter == moveFrames + kStayAfterArrival) {
    // Uses the old moveFrames, so it must come before the new draw. The next flight lasts 110 +
    // new - old frames: after the first move of 20 the counter is -90, and a draw of 50 gives 140
    // frames. The extremes are 11 (99, then 0) and 209 (0, then 99), so there is always time to
    // fly.
    counter = moveFrames - kFlightBase;
    moveFrames = platform::crtRand() % 100;
    ChooseNextBit(i);
  }
  // Stands after ChooseNextBit, which may have just lowered life to 600, and replaces the flight
  // phase chosen there.
  if (life <= kSecondPhaseLife) {
    fightPhase = kTzsSettling;
    for (BOSS_TZS_BIT& bit : bits) bit.Order(kTzsBitRelease);
    counter = 0;
    SpawnStreakRing(mainSprite, {kDefSettleRing});
  }
}

// Among the bits still there: another one than the last when it can; with
// none left the life drops to 600, which ends the flights.
void BOSS_TZS::ChooseNextBit(int32_t current) {
  int32_t living = 0;
  int32_t only = 0;
  for (int32_t j = 0; j < kTzsBits; ++j) {
    if (!bits[static_cast<size_t>(j)].alive) continue;
    living += 1;
    only = j;
  }
  if (living == 0) {
    if (life > kSecondPhaseLife) life = kSecondPhaseLife;
    return;
  }
  // With a single bit left the body stays with it and only aims at a fresh point beside it.
  int32_t next = only;
  if (living > 1) {
    // Ends because at least two bits live, so one of them is not the current one. With bits 0 and
    // 2 left and 0 current, draws of 0 and 1 are thrown away until 2 comes.
    do {
      next = platform::crtRand() % kTzsBits;
    } while (!bits[static_cast<size_t>(next)].alive || next == current);
  }
  fightPhase = static_cast<uint8_t>(kTzsAtBit0 + next);
  AimAt(next);
}

void BOSS_TZS::Settle() {
  // The body cannot be hit for the whole move to its new place.
  hitCooldown = 1;
  SpawnSwellingAfterimage(mainSprite, kSettleTrail, 30, -0.01f);
  SpawnSwellingAfterimage(coreSprite, kSettleTrail, 30, -0.01f);
  // The same even approach as in the flights, without the hover; the last of the 120 steps lands
  // exactly on the settling point.
  if (counter < kSettleFrames) {
    const auto left = static_cast<float>(kSettleFrames - counter);
    x += (kTzsSettleX - x) / left;
    y += (kTzsSettleY - y) / left;
  }
  counter += 1;
  if (counter == kSettleFrames + 1) {
    fightPhase = kTzsMoonsAndLasers;
    counter = 0;
  }
}

void BOSS_TZS::MoonsAndLasers() {
  const int32_t c = counter % 300;
  // Moons leave at counts 0 and 300, 16 of them 22.5 degrees apart from a random start. Since the
  // full cycle is 600, the two waves take turn 0 and turn 1 alternately.
  if (c == 0) {
    const float a = RandUnit() * kTwoPi;
    const uint8_t turn = counter == 0 ? 0 : 1;
    for (int32_t k = 0; k < kMoonsPerWave; ++k)
      SpawnObject<BOSS_TZS_MOON>(x, y, a + kTwoPi * static_cast<float>(k) / kMoonsPerWave, turn);
    StartEffectSound(kSeMoons);
  }
  if (c == 60)
    for (const float d : {0.0f, 40.0f, 80.0f, -40.0f, -80.0f}) FireTzsLaserPair(x, y + d);
  // The first volley fills the rows from -80 to 80, this one the rows from 80 to 160 on both
  // sides, which leaves the middle open. Each 300 frames bring both.
  if (c == 210)
    for (const float d : {80.0f, 120.0f, 160.0f, -80.0f, -120.0f, -160.0f}) FireTzsLaserPair(x, y + d);
  counter += 1;
  if (counter == kWaveCycle) counter = 0;
}

void BOSS_TZS::Fall() {
  // Stops the tint and the core's blinking before the fade begins.
  if (counter == 0) state = kTzsFallen;
  const int32_t c = StepQuietDying();
  nobra::Sprite* body = SpriteAt(mainSprite);
  if (c == 1 && body) nobra::SetSpriteColor(*body, kWhite, 120, kBlack);
  // Everything below happens once, at frame 120, about when the first fade has reached black.
  if (c != params.finaleFrame) return;
  SpawnObject<ITEM_SEGMENT>(27.0f, 12.0f, 41, uint8_t{1});
  if (body) {
    // It now brightens what lies behind it as it goes dark.
    nobra::SetSpriteColor(*body, kWhite, 120, kBlack);
    // The result is the background times (1 + colour): doubled at white, unchanged at black, so
    // the body ends up invisible.
    body->srcBlend = nobra::kBlendDestColor;
    body->dstBlend = nobra::kBlendOne;
  }
  SpawnObject<OBJ_SWITCH>(25.0f, 14.0f, 0, 7);
  SpawnObject<OBJ_SWITCH>(29.0f, 14.0f, 0, 7);
}

void BOSS_TZS::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeTzsHit(*this, other, ownSprite, otherSprite);
}

void BOSS_TZS::TestContacts() {
  TestContactsAfterCooldown(*this);
  // Each bit checks alive itself, so dead ones can be called as well.
  for (BOSS_TZS_BIT& bit : bits) bit.TestContacts();
}

/*
 * Runs the two thrown blades and the ice shard that one of them leaves in the wall. Both blades
 * share a base that builds a visible picture with an invisible hit capsule attached, and each
 * Update picks the phase to run from the state or mode. In flight the sprite's own speed moves the
 * picture and the object reads its position back; a tumbling ice sword works the other way round.
 * The counter is the clock of the current phase, so a change of phase usually resets it, to -1
 * where an increment still follows in the same frame.
 */
#include "bosses/eternal2/eternal2_swords.h"

#include <cmath>

#include "bosses/eternal2/eternal2_parts.h"
#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal_effects.h"
#include "player/my_status.h"

namespace {

using nobra::Vec2;

constexpr uint32_t kWordPicture = 0x00420004;
constexpr uint32_t kWordSwordBlade = 0x00010028;
constexpr uint32_t kWordIceSwordBlade = 0x00430028;
// In flight the ice sword meets the ice pieces (0x80 both ways).
constexpr uint32_t kWordIcePictureFlying = 0x00C20084;
constexpr uint32_t kWordIceBladeFlying = 0x00C300A8;
// The shard carries 0x80 in both halves from the start, since it is fixed ice for its whole life;
// the ice sword gains those bits only at launch.
constexpr uint32_t kWordShard = 0x00C10088;

constexpr float kDepthPicture = 0.6f;
constexpr float kDepthShard = 0.49f;
// Both axes of a blade finish together: the width grows by s / 8 from 0 to s, while the height
// shrinks by s / 4 from 3s to s, eight steps each.
constexpr int32_t kUnfoldFrames = 8;
constexpr int32_t kStartCooldown = 8;
// 18 degrees a frame, a full turn in 20 frames.
constexpr float kSpinStep = kPi / 10;
constexpr int32_t kDefSword = 218;
constexpr int32_t kDefShard = 325;

constexpr float kSwordSpeed = 10;
constexpr float kIceSwordSpeed = 14;
constexpr float kTipReach = 30;
constexpr float kColumnSpeed = 20;
constexpr float kFloorBelow = 300;    // the column grows up from below this
constexpr float kCeilingAbove = 400;  // a shard above this hangs from a ceiling
constexpr int32_t kStuckFadeFrame = 360;
constexpr int32_t kStuckEndFrame = 390;
constexpr int32_t kEndFrames = 30;

constexpr Eternal2Blade::Look kSwordLook{kDefSword, 50, 20, 20, kWordSwordBlade, 0, 1, 30};
constexpr Eternal2Blade::Look kIceSwordLook{kDefE2IceSword, 200, 30, 0, kWordIceSwordBlade, 10, 5, 20};

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

}  // namespace

// ---------------------------------------------------------------- blades

Eternal2Blade::Eternal2Blade(float worldX, float worldY, ObjRef owner, uint8_t startMode, float startAngle,
                             const Look& look)
    : WithHitTimers<ESHOT_OBJ>(2), boss(owner), mode(startMode), hitFlashFrames_(look.flashFrames) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = worldX;
  y = worldY;
  life = look.life;
  power = look.power;
  halfWidth = halfHeight = look.halfSize;
  // Contacts are held off for as many frames as the unfolding takes.
  hitCooldown = kStartCooldown;
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthPicture};
  nobra::InitSprite(picture, look.def, kWordPicture, 1);
  angle = at.angle + startAngle;
  SetSpriteAngle(picture, angle);
  // It unfolds in eight frames.
  nobra::SetSpriteScale(picture, Vec2{0, 3 * s}, Vec2{s / kUnfoldFrames, -s / 4}, Vec2{s, s});
  nobra::ComputeSpriteTransform(picture, true);
  const int32_t bladeIndex = nobra::AllocSprite();
  // Without its capsule the blade could not hit as intended, so it is given up at once.
  if (bladeIndex == 0) {
    alive = 0;
    return;
  }
  hitSprites[1] = static_cast<uint32_t>(bladeIndex);
  nobra::Sprite& b = nobra::SpritePool[bladeIndex];
  // The capsule's position is relative to the picture, its parent, so it moves and turns with it
  // and needs no placing of its own later.
  nobra::CurrentPos = {0, look.bladeOffset, 0};
  nobra::InitSprite(b, kDefInvisibleCapsule, look.bladeWord, 0);
  b.color.a = 0;
  b.targetColor.a = 0;
  b.fadeFrames = 0;
  b.scale = {look.bladeWidth, 50};
  b.parent = static_cast<int32_t>(mainSprite);
  nobra::ComputeSpriteTransform(b, true);
}

// Takes the world position from the picture, which its sprite speed has moved since the last
// frame, and returns the ring scale of that row. Call it before anything in the frame uses x or y.
float Eternal2Blade::ReadPicturePosition() {
  const nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  const PlanePoint at = ScreenToWorld(picture.pos.x, picture.pos.y);
  x = at.x;
  y = at.y;
  return RingScaleAt(y);
}

void Eternal2Blade::Destroy() const {
  if (nobra::Sprite* picture = SpriteAt(mainSprite)) picture->speed = picture->speedDelta = picture->speedTarget = 0;
  StartEternalSwordFade(mainSprite);
  SpawnDeathBurstPieces(*this, kDefDebris);
}

// Darkens and stretches away; nothing touches it any more.
void Eternal2Blade::StartFade() {
  StartEternalSwordFade(mainSprite);
  // A negative cooldown counts down away from zero, so it never opens the contact tests again, and
  // OnContact refuses damage as well.
  hitCooldown = -1;
}

void Eternal2Blade::SetWords(uint32_t pictureWord, uint32_t bladeWord) const {
  if (nobra::Sprite* p = SpriteAt(mainSprite)) p->collisionWord = pictureWord;
  if (nobra::Sprite* b = SpriteAt(blade())) b->collisionWord = bladeWord;
}

void Eternal2Blade::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other) return;
  SparkAndLoseHpOnPlayerContact(*this, other, ownSprite, otherSprite);
  // The player's touch above is handled in any case; damage from his attacks counts only while no
  // cooldown runs.
  if (!(CollisionWordOf(otherSprite) & kCatPlayerAttack) || hitCooldown != 0) return;
  life -= other->power;
  flashFrames = hitFlashFrames_;
  // The attack's own life becomes the pause before the next hit: an attack with life 12 can't hurt
  // the blade again until 12 frames have been counted off.
  hitCooldown = other->life;
  if (mode >= BOSS_ETERNAL2_ICESWORD::kKnockedOut && dynamic_cast<BOSS_ETERNAL2_ICESWORD*>(this))
    StartEffectSound(kSeDeflect);
}

// ---------------------------------------------------------------- sword

BOSS_ETERNAL2_SWORD::BOSS_ETERNAL2_SWORD(float worldX, float worldY, ObjRef owner, uint8_t startMode, float startAngle)
    : Eternal2Blade(worldX, worldY, owner, startMode, startAngle, kSwordLook) {}

void BOSS_ETERNAL2_SWORD::Update() {
  if (Eternal2State(boss) == kEternal2Dead) life = 0;
  if (life <= 0) {
    // Set anew on every frame, so the countdown never gets to the point of testing contacts while
    // the blade breaks up.
    hitCooldown = 1;
    flashFrames = 0;
    // True only on the first frame of the end, so the counter restarts once and the burst comes
    // once.
    if (state < kDestroyed) {
      counter = 0;
      state = kDestroyed;
    }
    counter += 1;
    if (counter == 1) Destroy();
    if (counter == kEndFrames) alive = 0;
    return;
  }
  if (state == kStuck)
    StayStuck();
  else
    Fly();
}

void BOSS_ETERNAL2_SWORD::Fly() {
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  const float s = ReadPicturePosition();
  // Flown off the map's rows (or into the ring's centre) with no wall met:
  // it breaks there.
  if (OutsideMapRows(y) || !std::isfinite(x)) {
    life = 0;
    return;
  }
  if (CollideBoxWithMap(*this, CHIP_ENEMY).hit) {
    // The counter goes to -1 because this frame still adds one below; StayStuck must see exactly 0
    // on the next update to leave its shard.
    speed = 0;
    state = kStuck;
    counter = -1;
  }
  // Until the launch the scale belongs to the unfolding set up in the constructor. Afterwards the
  // picture is put back on the ring at its row's scale.
  if (counter >= kSpinFrames) {
    const RingPoint at = ProjectToRing(x, y);
    picture.pos.x = at.screenX;
    picture.pos.y = at.screenY;
    picture.scale = {s, s};
  }
  // Speed is kept in world pixels and the sprite needs plane pixels: 10 at scale 0.5 moves the
  // picture by 5.
  picture.speed = speed * s;
  picture.speedDelta = picture.speedTarget = 0;
  if (flashFrames != 0) {
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
    // A struck sword halts while it flashes.
    picture.speed = 0;
  }
  // Applied before the spin step, so the step that a counter of -1 still lets through on impact
  // never shows in the stuck picture.
  SetSpriteAngle(picture, angle);
  if (counter < kSpinFrames) angle += kSpinStep;
  // The aim is taken once, with no homing later. Picture speed and angle were already set above,
  // so the launch shows from the next frame.
  if (counter == kSpinFrames) {
    if (mode == kAimAtPlayer) angle = PlaneAngleBetween(mainSprite, kPlayerPictureSprite);
    speed = kSwordSpeed;
  }
  counter += 1;
  SpawnSwordTrail(mainSprite);
}

void BOSS_ETERNAL2_SWORD::StayStuck() {
  if (counter == 0) SpawnObject<BOSS_ETERNAL2_SWORD_ICE>(x, y, boss);
  if (counter < kStuckFadeFrame && flashFrames != 0) {
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
  counter += 1;
  if (counter == kFadeFrame) StartFade();
  if (counter == kEndFrame) alive = 0;
}

void BOSS_ETERNAL2_SWORD::TestContacts() { TestContactsAfterCooldown(*this); }

// ---------------------------------------------------------------- shard

BOSS_ETERNAL2_SWORD_ICE::BOSS_ETERNAL2_SWORD_ICE(float worldX, float worldY, ObjRef owner)
    : BOSS_ETERNAL2_ICEHIT(1), boss(owner) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = worldX;
  // One tile off the wall it stands on or hangs from, as the sword stuck.
  y = worldY < kCeilingAbove ? worldY + 40 : worldY - 40;
  power = 20;
  state = kIceFixed;
  halfWidth = halfHeight = 15;
  // Large enough that a momentum exchange with a free piece leaves the shard's side of it
  // practically unchanged.
  mass = 1e9f;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthShard};
  nobra::InitSprite(s, kDefShard, kWordShard, 1);
  SetSpriteAngle(s, y < kCeilingAbove ? at.angle + kPi : at.angle);
  const float k = at.scale;
  nobra::SetSpriteScale(s, Vec2{0, 0}, Vec2{k / kUnfoldFrames, k / kUnfoldFrames}, Vec2{2 * k, 2 * k});
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
}

void BOSS_ETERNAL2_SWORD_ICE::Update() {
  // A dead boss jumps the clock to its last frame, so both ways of ending share the shatter below.
  if (Eternal2State(boss) == kEternal2Dead) counter = kLifeFrames;
  if (counter == kLifeFrames) {
    ShatterIceShard(mainSprite);
    alive = 0;
  }
  counter += 1;
}

// It hurts the player and stops free ice; nothing it touches changes it.
void BOSS_ETERNAL2_SWORD_ICE::TestContacts() { TestContactsAlways(*this); }

// ---------------------------------------------------------------- ice sword

BOSS_ETERNAL2_ICESWORD::BOSS_ETERNAL2_ICESWORD(float worldX, float worldY, ObjRef owner, uint8_t startMode,
                                               float startAngle)
    : Eternal2Blade(worldX, worldY, owner, startMode, startAngle, kIceSwordLook) {}

void BOSS_ETERNAL2_ICESWORD::Update() {
  // The mode test keeps the counter from being reset on every frame after the boss's death, which
  // would repeat the burst and never reach the removal.
  if (Eternal2State(boss) == kEternal2Dead && mode < kEnding) {
    mode = kEnding;
    counter = 0;
  }
  switch (mode) {
    case kEnding:
      hitCooldown = 1;
      flashFrames = 0;
      counter += 1;
      if (counter == 1) Destroy();
      if (counter == kEndFrames) alive = 0;
      return;
    case kAimAtPlayer:
    case kKeepDirection:
      Fly();
      return;
    case kKnockedOut:
      Tumble();
      return;
    case kRaisingColumn:
      RaiseColumn();
      return;
    default:
      StayStuck();
      return;
  }
}

bool BOSS_ETERNAL2_ICESWORD::TipInWall() const {
  const nobra::Sprite* picture = SpriteAt(mainSprite);
  if (!picture) return false;
  // The point lies 30 units along the blade's facing and goes through the picture's world matrix,
  // so the reach shrinks with the ring scale.
  const PlanePoint onScreen = PointOfSprite(*picture, 0, kTipReach);
  const PlanePoint tip = ScreenToWorld(onScreen.x, onScreen.y);
  // A tip beyond the map's rows meets the edge of the world as a wall.
  return MapPointHits(tip.x, tip.y, CHIP_ENEMY) || OutsideMapRows(tip.y) || !std::isfinite(tip.x);
}

void BOSS_ETERNAL2_ICESWORD::BlueFlash() {
  if (flashFrames == 0) return;
  TintDeflectFlash(mainSprite, flashFrames);
  flashFrames -= 1;
}

void BOSS_ETERNAL2_ICESWORD::Fly() {
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  const float s = ReadPicturePosition();
  if (OutsideMapRows(y) || !std::isfinite(x)) {
    mode = kEnding;
    counter = 0;
    return;
  }
  bool spinning = true;
  if (flashFrames != 0) {
    // The spin and the launch wait while it flashes.
    picture.speed = 0;
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
    // The frame that uses up the flash already spins again: a flash of 20 holds the counter for 19
    // frames.
    spinning = flashFrames == 0;
  }
  if (spinning) {
    picture.speed = speed * s;
    if (counter < kSpinFrames) angle += kSpinStep;
    counter += 1;
  }
  if (counter >= kSpinFrames) {
    const RingPoint at = ProjectToRing(x, y);
    picture.pos.x = at.screenX;
    picture.pos.y = at.screenY;
    picture.scale = {s, s};
    // TipInWall reads the world matrix, so it must be brought up to the new position first or the
    // tip is tested where it was before.
    nobra::ComputeSpriteTransform(picture, true);
    if (TipInWall()) {
      speed = 0;
      mode = kRaisingColumn;
      counter = 0;
      picture.speed = 0;
    }
  }
  // The mode test stops a blade whose tip has just met a wall from launching. If a flash freezes
  // the counter at this value, the block runs on each frame and the aim follows the player until
  // the flash ends.
  if (counter == kSpinFrames && mode <= kKeepDirection) {
    if (mode == kAimAtPlayer) angle = PlaneAngleBetween(mainSprite, kPlayerPictureSprite);
    speed = kIceSwordSpeed;
    state = kIceLightBreaker;
    SetWords(kWordIcePictureFlying, kWordIceBladeFlying);
  }
  SetSpriteAngle(picture, angle);
  SpawnSwordTrail(mainSprite);
  // A blade already raising its column is past this mode and can't be knocked out.
  if (life <= 0 && mode < kKnockedOut) {
    mode = kKnockedOut;
    counter = 0;
    Tumble();
  }
}

void BOSS_ETERNAL2_ICESWORD::Tumble() {
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  if (TipInWall()) {
    mode = kRaisingColumn;
    // The rest of this frame still runs and adds one, so RaiseColumn starts at 0 and does its
    // set-up.
    counter = -1;
  }
  if (counter == 0) {
    // It hops up first: gaining 0.4 a frame, -4 reaches 0 after about 10 frames and the limit of 8
    // after about 30. The drift is between -2 and 2 pixels a frame.
    speed = -4;
    state = 0;
    sideways = (RandUnit() - 0.5f) * 4;
    SetWords(kWordPicture, kWordIceSwordBlade);
  }
  if (speed < 8) speed += 0.4f;
  // Here the object moves itself and the picture is placed after it, so the picture's own speed
  // has to stay 0 or it would move twice.
  y += speed;
  x = WrapIntoRing(x + sideways, static_cast<float>(RingCircumference()));
  // Fallen out of the map with no ground met.
  if (OutsideMapRows(y)) {
    mode = kEnding;
    counter = 0;
    return;
  }
  const RingPoint at = ProjectToRing(x, y);
  picture.pos.x = at.screenX;
  picture.pos.y = at.screenY;
  picture.scale = {at.scale, at.scale};
  picture.speed = 0;
  // The tip swings down, the faster the longer it falls.
  angle += static_cast<float>(counter) * AngleDelta(angle, at.angle) / 360;
  SetSpriteAngle(picture, angle);
  BlueFlash();
  counter += 1;
}

void BOSS_ETERNAL2_ICESWORD::RaiseColumn() {
  if (counter == 0) {
    // The column crosses the room from where the blade stuck: below row height 300 it climbs,
    // above it descends.
    speed = y > kFloorBelow ? -kColumnSpeed : kColumnSpeed;
    state = 0;
    SetWords(kWordPicture, kWordIceSwordBlade);
  }
  // The wall test below waits for a count of 3, when the point has moved 60 pixels, so the wall
  // the blade is stuck in doesn't end the column at once.
  counter += 1;
  // Every second frame, so one fixed piece for each 40 pixels, 20 to 30 in size and up to 20 off
  // the line on either axis.
  if (counter % 2 == 1) {
    const float size = RandUnit() * 10 + 20;
    const float oy = (RandUnit() - 0.5f) * 40;
    const float ox = (RandUnit() - 0.5f) * 40;
    SpawnObject<BOSS_ETERNAL2_ICE>(x + ox, y + oy, boss, 0.0f, 0.0f, size, 1);
  }
  // Only the column's point moves; the picture stays where it stuck.
  y += speed;
  // The wall on the other side ends it, or the edge of the map's rows.
  if (counter > 2 && (MapPointHits(x, y, CHIP_ENEMY) || OutsideMapRows(y))) mode = kStuck;
  BlueFlash();
}

void BOSS_ETERNAL2_ICESWORD::StayStuck() {
  // The count runs on from the column, so a column that took 20 frames leaves 340 before the fade.
  counter += 1;
  if (counter == kStuckFadeFrame) StartFade();
  if (counter == kStuckEndFrame) alive = 0;
  BlueFlash();
}

// As the sword's, but among the objects it is a struck body too (so the
// ice pieces' breakers meet it), and a hit that starts the cooldown ends the
// frame's tests.
void BOSS_ETERNAL2_ICESWORD::TestContacts() {
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  // A hit sets the cooldown in OnContact, which skips the remaining sprite; otherwise one attack
  // could count on both picture and capsule.
  for (uint32_t i = 0; i < hitSpriteCount && hitCooldown == 0; ++i) {
    const uint32_t own = hitSprites[i];
    nobra::Sprite* s = SpriteAt(own);
    if (!s) continue;
    TestSpriteAgainstPlayer(*this, own, ContactReply::Both);
    const uint32_t word = s->collisionWord;
    s->collisionWord = word | kCatStruckBody;
    TestSpriteAgainstObjects(*this, own, ContactReply::Both);
    // The added bit must not outlast the object test, as the player's test runs with the plain
    // word. Any change a contact made to the word meanwhile is overwritten here.
    s->collisionWord = word;
  }
}

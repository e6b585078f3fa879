/*
 * Owns the one player record and brings it to its two starting states. ResetPlayerRecord gives the
 * state before any game, with no player for contacts to meet; ResetPlayer gives the state on
 * entering one, filling the record from the save data, starting the player's and the HUD's fixed
 * sprites and setting the view. Both work on the same object in place, because other code keeps
 * its address.
 */
#include "player/my_status.h"

#include <memory>

#include "core/map/map_hooks.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "player/player_damage.h"
#include "player/player_equipment.h"

MY_STATUS gamePlayer;
int32_t crumbleCooldown = 0;

MY_STATUS::MY_STATUS() = default;

void ResetPlayerRecord() {
  // Made anew rather than cleared field by field, so that no field added
  // later is forgotten; the record's address, which others keep, stays.
  std::destroy_at(&gamePlayer);
  // Builds the new record in the storage just destroyed; nothing may use gamePlayer between the
  // two calls.
  std::construct_at(&gamePlayer);
  crumbleCooldown = 0;
  recoverArmed = 0;
  // Until a game is entered, contacts meet no player.
  PlayerObject = nullptr;
}

// Leaves the player's own life, position and main sprite alone; ResetPlayer sets those. It also
// puts platformSlot at 0, which is a slot number, so ResetPlayer has to write -1 for no floor
// afterwards.
void MY_STATUS::ClearPlayerState() {
  lifeMax = sein = seinMax = dashCharges = dashesUsed = jumpState = knockTimer = 0;
  actionFrames = invulnFrames = dashFrame = lookDown = slideFrame = shotGuardFrames = comboFrame = 0;
  pressedHistory.fill(0);
  historyIndex = 0;
  lowCeiling = 0;
  dashDir = 0;
  velocityX = velocityY = ringAngle = ringScale = 0;
  moveFlags = 0;
  actionId = 0;
  for (OBJ_STATUS* part : {&hurtProbe, &moveBox}) {
    // For moveBox this also zeroes its offsets from the player, which are kept in life and power.
    part->life = part->power = part->counter = part->state = 0;
    part->x = part->y = part->halfWidth = part->halfHeight = 0;
  }
  afterimageFrames = 0;
  afterimageColor = 0;
  scriptedInput = 0;
  gaugeTarget.reset();
  gaugeFullHp = 0;
  crossInFlight = 0;
  platformSlot = 0;
  platformSerial = 0;
  prevMoveFlags = 0;
  animState = 0;
  forceFieldFrames = zondeHold = plasmaCharge = stoneWillFrames = shockFrames = 0;
  pushX = pushY = lastMoveX = lastMoveY = 0;
}

namespace {

// One row of the start layout: a fixed sprite number, its definition and its screen position. tint
// is read only when tinted is set.
struct HudSprite {
  int32_t sprite;
  int32_t def;
  float x, y;
  bool tinted;
  nobra::ColorRGBA tint;
  bool hidden;
};

constexpr nobra::ColorRGBA kDarkRed{0.502f, 0, 0, 1};
constexpr nobra::ColorRGBA kDarkPurple{0.502f, 0, 0.502f, 1};

// LIFE and SEIN gauges, item icons 0-4, weapon icons 0-4, boss-gauge frame.
constexpr std::array<HudSprite, 20> kHudSprites{{
    {7402, 401, 0, 10, false, {}, false},   {7403, 405, 40, 14, true, kDarkRed, false},
    {7404, 402, 40, 14, false, {}, false},  {7405, 406, 40, 10, true, kDarkRed, false},
    {7406, 403, 40, 10, false, {}, false},  {7407, 407, 40, 26, true, kDarkPurple, false},
    {7408, 404, 40, 26, false, {}, false},  {7409, 290, 438, 30, false, {}, true},
    {7410, 291, 478, 30, false, {}, true},  {7411, 292, 518, 30, false, {}, true},
    {7412, 293, 558, 30, false, {}, true},  {7413, 284, 598, 30, false, {}, true},
    {7414, 285, 198, 30, false, {}, false},  // the overlay shows the selected weapon later
    {7415, 286, 238, 30, false, {}, true},  {7416, 287, 278, 30, false, {}, true},
    {7417, 288, 318, 30, false, {}, true},  {7418, 289, 358, 30, false, {}, true},
    {7419, 408, 500, 460, false, {}, true}, {7420, 410, 540, 462, true, kDarkRed, true},
    {7421, 409, 540, 462, false, {}, true},
}};

// Hidden overlay sprites are started and then switched off (inactive); the
// overlay switches them on by activity.
void InitHudSprites() {
  for (const HudSprite& h : kHudSprites) {
    nobra::CurrentPos = {h.x, h.y, 0};
    nobra::InitSpriteAt(h.sprite, h.def, 0, 1);
    nobra::Sprite& s = nobra::SpritePool[h.sprite];
    if (h.tinted) nobra::SetSpriteColor(s, h.tint, 0);
    // Has to come after InitSpriteAt, which starts the sprite.
    if (h.hidden) s.active = 0;
  }
}

// Reads the live record at each call, so the hook set once in ResetPlayer keeps giving the current
// box.
bool PlayerMoveBox(MapBox& box) {
  const OBJ_STATUS& b = gamePlayer.moveBox;
  box = {b.x, b.y, b.halfWidth, b.halfHeight};
  return true;
}

}  // namespace

// The save data must be loaded before this call, since life, SEIN and dash charges are derived
// from it and the equipment.
void ResetPlayer() {
  MY_STATUS& p = gamePlayer;
  // From the first game on, contacts and opening chips see the player.
  PlayerObject = &p;
  mapHooks.playerMoveBox = PlayerMoveBox;

  nobra::CurrentPos = {320, 300, 0.5f};
  nobra::InitSpriteAt(kPlayerPicture, 101, 0, 1);

  // Must come before the assignments below: it zeroes the maxima, the flags and the sizes of both
  // parts, and would wipe them if it ran later.
  p.ClearPlayerState();

  p.halfWidth = 8;
  p.halfHeight = 34;
  // Differs from the prevMoveFlags of 0 in more than the facing, so the first choice of a pose
  // sees a change.
  p.moveFlags = kMoveNewPose;
  p.actionId = 0;
  p.historyIndex = 0;
  p.x = 0;
  p.y = 160;
  p.pressedHistory.fill(0);
  p.power = 0;

  // The save holds hundreds: a stored 3 gives 300 life, and the player starts full.
  p.lifeMax = p.life = SaveData.lifeMaxHundreds * 100;
  p.seinMax = p.sein = SaveData.seinMaxHundreds * 100;
  p.dashCharges = EquippedDashCharges();

  p.mainSprite = kPlayerPicture;
  p.velocityX = p.velocityY = p.ringAngle = p.ringScale = 0;
  p.platformSlot = -1;
  p.afterimageFrames = 0;
  p.crossInFlight = 0;
  p.prevMoveFlags = 0;
  p.animState = 0;

  nobra::CurrentPos = {320, 300, 10};
  // The body that attacks test against is this separate sprite, not the picture, so a change of
  // pose in the picture does not alter its shape. Its definition is the hit circle, scaled here to
  // 13.
  nobra::InitSpriteAt(kPlayerBody, 300, kWordPlayerBody, 1);
  nobra::SetSpriteScaleAt(kPlayerBody, nobra::Vec2{13, 13});

  // Both parts start on the player's point, so p.x and p.y have to be set by now. They differ in
  // size: 9 by 15 for being hurt, 10 by 34 for moving, each counted from the centre.
  p.hurtProbe.x = p.x;
  p.hurtProbe.y = p.y;
  p.hurtProbe.mainSprite = kPlayerBody;
  p.hurtProbe.halfWidth = 9;
  p.hurtProbe.halfHeight = 15;
  p.moveBox.x = p.x;
  p.moveBox.y = p.y;
  p.moveBox.halfWidth = 10;
  p.moveBox.halfHeight = 34;
  p.moveBoxOffsetX() = 0;
  p.moveBoxOffsetY() = 0;

  // Stops an endless quake too, whose negative count would never run out by itself.
  SCREEN_QUAKE.frames = 0;
  // The screen point at which the camera point is shown.
  CAMERA_VIEW.screenOffsetX = 320;
  CAMERA_VIEW.screenOffsetY = 260;
  CAMERA_VIEW.zoomX = 1;
  CAMERA_VIEW.zoomY = 1;

  p.stoneWillFrames = 0;
  p.invulnFrames = 0;
  p.knockTimer = 0;
  p.gaugeTarget.reset();
  p.gaugeFullHp = 0;
  shownLife = 0;

  InitHudSprites();
}

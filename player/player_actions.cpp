// The action half of the player's frame: weapon and item selection, the
// attack and item starts of the free branch, the HELIANTHUS and ZONDE holds,
// and the chains and cancels inside an action's window.
#include <algorithm>
#include <array>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "player/dash_directions.h"
#include "player/my_status.h"
#include "player/player_equipment.h"
#include "player/player_selection.h"
#include "player/weapon_starts.h"

namespace {

constexpr int32_t kDownAttackFrames = 27;
constexpr int32_t kPlasmaChargeMax = 150;
constexpr int32_t kPlasmaFire = 1000;  // added on release: tells the emitter to fire
constexpr int32_t kSealBreakerSein = 20;
constexpr int32_t kActionSealBreaker = 7;

using FireMethod = void (MY_STATUS::*)();

// One weapon's row of the attack start table, by the held keys.
struct AttackStart {
  int32_t frames;
  // While actionFrames is above comboFrame no chain or cancel is possible: a slash of 23 frames
  // with comboFrame 10 opens its window when 10 frames remain.
  int32_t comboFrame;
  FireMethod low, upSide, up, down, downSide, side, plain;
};

// Rows are indexed by the weapon number, so their order must match it; StartAttack does nothing
// for a weapon past the last row.
constexpr std::array<AttackStart, 3> kAttackStarts{{
    {23, 10, &MY_STATUS::FireSlashLow, &MY_STATUS::FireSlashUpSide, &MY_STATUS::FireSlashUp, &MY_STATUS::FireSlashDown,
     &MY_STATUS::FireSlashDown, &MY_STATUS::FireSlash, &MY_STATUS::FireSlash},
    {23, 12, &MY_STATUS::FireKnifeLow, &MY_STATUS::FireKnifeUpSide, &MY_STATUS::FireKnifeUp, &MY_STATUS::FireKnifeDown,
     &MY_STATUS::FireKnifeDownSide, &MY_STATUS::FireKnifeSide, &MY_STATUS::FireKnife},
    {27, 10, &MY_STATUS::FireCrossLow, &MY_STATUS::FireCrossUpSide, &MY_STATUS::FireCrossUp, &MY_STATUS::FireCrossDown,
     &MY_STATUS::FireCrossDown, &MY_STATUS::FireCross, &MY_STATUS::FireCross},
}};

// UseItem copies a row into the player when ITEM is pressed with at least seinNeeded SEIN. It
// deducts nothing itself; the STONE WILL object, for one, charges its cost at activation.
struct ItemStart {
  int32_t seinNeeded;
  int32_t frames;
  int32_t comboFrame;
  int32_t afterimages;
  int32_t actionId;  // 0: the item does nothing on ITEM
  void (*spawn)();
};

constexpr std::array<ItemStart, kSelectionCount> kItemStarts{{
    {kSealBreakerSein, 42, 10, 42, kActionSealBreaker, nullptr},  // fires from the action timer
    {100, 120, 0, 120, 8, SpawnRecoverEffect},
    {100, 180, 0, 120, 9, SpawnSunBlast},
    {0, 0, 0, 0, 0, nullptr},  // FORCE FIELD works during dashes
    {100, 61, 0, 60, 10, SpawnNeedleEffect},
}};

bool InRange(int32_t n) { return n >= 0 && n < kSelectionCount; }

// Searching the whole stored history rather than this frame's presses lets a press made shortly
// before the window opened still count.
bool PressedRecently(const MY_STATUS& p, uint32_t button) {
  return std::any_of(p.pressedHistory.begin(), p.pressedHistory.end(),
                     [button](uint32_t w) { return (w & button) != 0; });
}

// The next owned entry after current, wrapping from 4 to 0; current itself
// when five steps find none.
int32_t NextOwned(int32_t current, bool (*owned)(int32_t)) {
  int32_t n = current;
  for (int32_t step = 0; step < kSelectionCount; ++step) {
    // With 3 selected and 1 the sole entry owned, n runs 4, 0, 1. The fifth step comes back to a
    // valid current, and a number outside the range restarts at 0.
    n = n >= kSelectionCount - 1 || n < 0 ? 0 : n + 1;
    if (owned(n)) return n;
  }
  return current;
}

bool Low(const MY_STATUS& p) { return p.animState == kAnimCrouch || p.animState == kAnimSlide; }

// Starting an attack or item cuts short whatever movement runs.
void CommonStart(MY_STATUS& p) {
  if (p.jumpState != 0) p.jumpState = kJumpWaitRelease;
  // 100 rather than 0 marks the dash as cut short but not free again: RunActionChain, for one,
  // asks for dashFrame 0 before it lets a new dash through.
  if (p.dashFrame != 0) p.dashFrame = 100;
  if (p.slideFrame != 0) p.slideFrame = 100;
  // What a hit gave is lost here too: starting an attack leaves one frame of invulnerability.
  if (p.invulnFrames != 0) p.invulnFrames = 1;
  p.moveFlags |= kMoveAttacking | kMoveNewPose;
}

// Unlike CommonStart, this leaves dashFrame, slideFrame and invulnFrames as they are.
void ChainStart(MY_STATUS& p, int32_t frames, int32_t comboFrame, FireMethod fire) {
  p.actionFrames = frames;
  p.comboFrame = comboFrame;
  if (p.jumpState != 0) p.jumpState = kJumpWaitRelease;
  p.moveFlags |= kMoveAttacking | kMoveNewPose;
  (p.*fire)();
}

void StartAttack(MY_STATUS& p, int32_t weapon) {
  if (weapon < 0 || weapon >= static_cast<int32_t>(kAttackStarts.size())) return;
  if (weapon == kWeaponCross && p.crossInFlight != 0) return;
  const AttackStart& row = kAttackStarts[static_cast<size_t>(weapon)];
  const uint32_t held = p.frameHeld;
  const bool side = held & (kButtonLeft | kButtonRight);
  p.actionFrames = row.frames;
  p.comboFrame = row.comboFrame;
  FireMethod fire = row.plain;
  if (Low(p)) {
    fire = row.low;
  } else if ((held & kButtonUp) && side) {
    fire = row.upSide;
  } else if (held & kButtonUp) {
    fire = row.up;
  } else if (held & kButtonDown) {
    // Downward attacks take 27 frames whatever the row says, but keep the row's comboFrame.
    p.actionFrames = kDownAttackFrames;
    fire = side ? row.downSide : row.down;
  } else if (side) {
    fire = row.side;
  }
  CommonStart(p);
  (p.*fire)();
}

void RunPlasmaHold(MY_STATUS& p, int32_t weapon) {
  const bool held = p.frameHeld & kButtonAttack;
  if (held && weapon == kWeaponPlasma) {
    // No charge rises without its emitter: a failed start is tried again.
    if (p.plasmaCharge == 0) {
      const OBJ_STATUS* emitter = SpawnPlasmaEmitter();
      // The increment below brings -1 back to 0, so the next frame with the button held tries the
      // spawn again.
      if (!emitter || !emitter->alive) p.plasmaCharge = -1;
    }
    if (p.plasmaCharge < kPlasmaChargeMax) ++p.plasmaCharge;
  } else if (held) {
    // Attack is held with another weapon selected, so the charge is dropped without a shot.
    p.plasmaCharge = 0;
  } else if (p.plasmaCharge > 0) {
    p.actionFrames = 27;
    p.comboFrame = 10;
    CommonStart(p);
    if (Low(p)) {
      p.actionId = 6;
    } else if (p.frameHeld & kButtonUp) {
      p.actionId = 3;
    } else if (p.frameHeld & kButtonDown) {
      p.actionId = 4;
    } else {
      p.actionId = 1;
    }
    // Counting stops at 150, so the sum lies between 1001 and 1150: it can be told from a charge
    // still rising, and the strength is kept in what exceeds 1000.
    p.plasmaCharge += kPlasmaFire;
  }
}

void RunZondeHold(MY_STATUS& p, int32_t weapon) {
  if (weapon == kWeaponZonde && (p.frameHeld & kButtonAttack)) {
    // The field is spawned on the first frame of a hold. RunActionChain resets the count, so a
    // button held through an action spawns a new one afterwards.
    if (p.zondeHold == 0) SpawnZondeField();
    ++p.zondeHold;
  } else {
    p.zondeHold = 0;
  }
}

void UseItem(MY_STATUS& p, int32_t item) {
  // An attack or plasma shot started earlier in the same frame has already set actionFrames and so
  // wins over the item.
  if (p.actionFrames != 0 || !(p.framePressed & kButtonItem)) return;
  if (!((p.lowCeiling == 0 && p.jumpState == 0) || InFinalFlight())) return;
  // ItemOwned also checks the range, which the table lookup below relies on.
  if (p.zondeHold != 0 || !ItemOwned(item)) return;
  const ItemStart& row = kItemStarts[static_cast<size_t>(item)];
  if (row.actionId == 0 || p.sein < row.seinNeeded) return;
  CommonStart(p);
  p.velocityX = 0;
  p.actionFrames = row.frames;
  p.comboFrame = row.comboFrame;
  p.afterimageFrames = row.afterimages;
  p.afterimageColor = kAfterimageRed;
  p.actionId = row.actionId;
  if (row.spawn) row.spawn();
}

}  // namespace

bool WeaponOwned(int32_t weapon) {
  if (weapon == kWeaponSlash) return true;
  return InRange(weapon) && SaveData.pickupTaken[kWeaponPickups[static_cast<size_t>(weapon)]] != 0;
}

bool ItemOwned(int32_t item) {
  return InRange(item) && SaveData.pickupTaken[kItemPickups[static_cast<size_t>(item)]] != 0;
}

void MY_STATUS::SelectWeaponAndItem() {
  if (framePressed & kButtonWeaponChange) SaveData.selectedWeapon = NextOwned(SaveData.selectedWeapon, WeaponOwned);
  if (framePressed & kButtonItemChange) SaveData.selectedItem = NextOwned(SaveData.selectedItem, ItemOwned);
}

void MY_STATUS::StartAttackOrItem() {
  const int32_t weapon = SaveData.selectedWeapon;
  if (actionFrames == 0 && (framePressed & kButtonAttack)) StartAttack(*this, weapon);
  RunPlasmaHold(*this, weapon);
  RunZondeHold(*this, weapon);
  UseItem(*this, SaveData.selectedItem);
}

void MY_STATUS::RunActionChain() {
  zondeHold = 0;
  // Evaluated anew at each use, because a chain started below closes the window: the slash
  // follow-up sets 23 against 10, and the Seal Breaker, jump and dash steps are then skipped.
  const auto windowOpen = [this] { return actionFrames <= comboFrame; };
  if (!windowOpen()) {
    ReleaseDash();
    return;
  }
  if (PressedRecently(*this, kButtonAttack)) {
    if (SaveData.selectedWeapon == kWeaponSlash) {
      if (actionId == 1) {
        ChainStart(*this, 23, 10, &MY_STATUS::FireSlashFollowUp);
      } else if (actionId == 3) {
        ChainStart(*this, 27, 16, &MY_STATUS::FireSlashUpSide);
      } else if (actionId == 5) {
        ChainStart(*this, 27, 16, &MY_STATUS::FireSlashDown);
      }
    } else if (SaveData.selectedWeapon == kWeaponKnives && actionId == 1) {
      const bool side = frameHeld & (kButtonLeft | kButtonRight);
      ChainStart(*this, 27, 20, side ? &MY_STATUS::FireKnifeFollowUpSide : &MY_STATUS::FireKnifeFollowUp);
    }
  }
  // The actionId test keeps Seal Breaker from restarting itself while its button press is still in
  // the history.
  if (windowOpen() && SaveData.selectedItem == kItemSealBreaker && PressedRecently(*this, kButtonItem) &&
      lowCeiling == 0 && ItemOwned(kItemSealBreaker) && jumpState == 0 && sein >= kSealBreakerSein &&
      actionId != kActionSealBreaker) {
    if (dashFrame != 0) dashFrame = 100;
    if (invulnFrames != 0) invulnFrames = 1;
    moveFlags |= kMoveAttacking | kMoveNewPose;
    actionFrames = 42;
    // With 0 here, against 10 in the item table, the window stays shut until the action is over.
    comboFrame = 0;
    afterimageFrames = 42;
    afterimageColor = kAfterimageRed;
    actionId = kActionSealBreaker;
  }
  if (!windowOpen()) {
    ReleaseDash();
    return;
  }
  RunJumpAndSlide(true);
  // The dash itself starts in the next frame's free branch.
  if ((frameHeld & kButtonDash) && lowCeiling == 0) {
    if (dashCharges > 0 && DashDirectionOf(frameHeld) != 0 && dashFrame == 0 && dashesUsed < dashCharges) {
      actionFrames = 1;
    }
  } else {
    ReleaseDash();
  }
}

/*
 * Turns placement rows into live room objects, through one RoomClass constant for each class a row
 * can name. The row's resolved values and linked objects arrive in a MakeCall. MakeFromArgs
 * converts plain numbers by position, while the hand-written makers serve classes that need a
 * door, a switch list, a board or another object. Classes that are also stored into carry a second
 * function, which receives linked objects one at a time under a field number. Those numbers follow
 * row order, so reordering the linked rows of a room changes which field each object lands in.
 * Values count from the tile when the row has one: index 2 is then the first further argument, but
 * index 0 is in a row without a tile.
 */
#include "rooms/placeable_classes.h"

#include <array>
#include <new>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/eater/eater.h"
#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_remains.h"
#include "bosses/eye_king2/eye_king2.h"
#include "bosses/flower/flower.h"
#include "bosses/machinery/machinery.h"
#include "bosses/machinery/machinery_remains.h"
#include "bosses/morvecore/morvecore.h"
#include "bosses/observer/observer.h"
#include "bosses/observer/observer_flak.h"
#include "bosses/observer/observer_remains.h"
#include "bosses/snake/snake.h"
#include "bosses/tzs/tzs.h"
#include "enemies/dark_eye.h"
#include "enemies/doppel.h"
#include "enemies/epitaph.h"
#include "enemies/ex_blue.h"
#include "enemies/ex_green.h"
#include "enemies/ex_red.h"
#include "enemies/ex_snow.h"
#include "enemies/ex_yellow.h"
#include "enemies/eye.h"
#include "enemies/eye_tank.h"
#include "enemies/flak.h"
#include "enemies/gatefire.h"
#include "enemies/laser_bits.h"
#include "enemies/laser_box.h"
#include "enemies/laser_liner.h"
#include "enemies/living_sword.h"
#include "enemies/lotus.h"
#include "enemies/pak.h"
#include "enemies/shadow.h"
#include "enemies/shadow_sword.h"
#include "enemies/shield.h"
#include "enemies/snow.h"
#include "guardians/characters/cat.h"
#include "guardians/characters/demon.h"
#include "guardians/characters/oracle.h"
#include "guardians/eternal/eternal.h"
#include "guardians/eye_king/eye_king.h"
#include "guardians/genntou/genntou.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_finale.h"
#include "guardians/life/life_talks.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "objects/item_pickups.h"
#include "objects/obj_banishfloor.h"
#include "objects/obj_candle.h"
#include "objects/obj_caution.h"
#include "objects/obj_clock.h"
#include "objects/obj_collapse.h"
#include "objects/obj_colorswitch.h"
#include "objects/obj_darkzone.h"
#include "objects/obj_dashseal.h"
#include "objects/obj_deamongate.h"
#include "objects/obj_door.h"
#include "objects/obj_eleswitch.h"
#include "objects/obj_elewall.h"
#include "objects/obj_emitter.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_firewall.h"
#include "objects/obj_floor.h"
#include "objects/obj_gate.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_mapchanger.h"
#include "objects/obj_obelisk.h"
#include "objects/obj_orb.h"
#include "objects/obj_save.h"
#include "objects/obj_switch.h"
#include "objects/obj_warp.h"
#include "objects/obj_warpswitch.h"
#include "objects/zondecursor.h"
#include "rooms/final/floor_sequencers.h"
#include "rooms/final/reactor_backdrop.h"

namespace {

// The gate copies its list; entries that are not switches are left out.
OBJ_STATUS* MakeGate(const MakeCall& call) {
  // The array lives on this function's stack, so the span built from it is valid only while the
  // constructor runs.
  std::array<OBJ_SWITCH*, kMaxSwitchesPerList> switches{};
  size_t n = 0;
  for (OBJ_STATUS* obj : call.switchList) {
    // The list ends at its closing null. The size test comes before the write below, so a list
    // with more than 16 switches is cut off instead of overrunning the array.
    if (obj == nullptr || n == switches.size()) break;
    // n advances only for real switches, which keeps them packed at the front: a list of switch A,
    // some other object, switch B and null gives A, B and n = 2.
    if (auto* s = dynamic_cast<OBJ_SWITCH*>(obj)) switches[n++] = s;
  }
  // Only the first n entries are handed over, so the constructor sees no null padding; with no
  // switches the span is empty. A failed std::nothrow allocation gives null, which is how a maker
  // reports that its object could not be made.
  return new (std::nothrow) OBJ_GATE(call.as<int32_t>(0), call.as<int32_t>(1), std::span(switches).first(n));
}

// The controller's colour kinds are the row's numbers, in order.
OBJ_STATUS* MakeColourSwitchController(const MakeCall& call) {
  // Sized for the longest possible value list, ten entries. The loop relies on call.count staying
  // between 0 and that size.
  std::array<int32_t, kMaxConstructorArgs> kinds{};
  // Reading starts at index 0 because this row has no tile. Given a tile, its x and y would be
  // taken as the first two colour kinds.
  for (int32_t k = 0; k < call.count; ++k) kinds[static_cast<size_t>(k)] = call.as<int32_t>(k);
  // The span's length is the number of kinds in the cycle: a row with three numbers gives a
  // controller with three kinds, and the unused zeros of the array stay out.
  return new (std::nothrow) OBJ_SWITCH2_CTR(std::span(kinds).first(static_cast<size_t>(call.count)));
}

// Reads no row values at all. The door comes from the row's held-door link, so the door's row has
// to stand earlier in the table; heldDoor is null when that row made nothing.
OBJ_STATUS* MakeClock(const MakeCall& call) { return new (std::nothrow) OBJ_CLOCK(ObjRef::Of(call.heldDoor)); }

// Tile x and y come from the row and the door from its held-door link, so the door must already
// have been placed when this runs.
OBJ_STATUS* MakeShadowGate(const MakeCall& call) {
  return new (std::nothrow) SHADOW_GATE(call.as<float>(0), call.as<float>(1), ObjRef::Of(call.heldDoor));
}

// The room's door is only kept, through a checked handle.
OBJ_STATUS* MakeObserver(const MakeCall& call) {
  return new (std::nothrow)::BOSS_OBSERVER(call.as<float>(0), call.as<float>(1), ObjRef::Of(call.heldDoor));
}

// The fight frame keeps its doors as checked handles: a door that dies
// before the fight ends is then simply left alone.
void TakeFightDoor(OBJ_STATUS& holder, int32_t field, OBJ_STATUS& door) {
  // The builder knows the holder only as an OBJ_STATUS, so its type is tested here; an object that
  // is not a FightFrame simply takes no door.
  auto* fight = dynamic_cast<FightFrame*>(&holder);
  // The range is tested before the conversion to size_t below, where a field of -1 would turn into
  // a huge index. Doors beyond the last field are dropped.
  if (fight == nullptr || field < 0 || field >= kMaxFightDoors) return;
  // The door is a reference, so this runs only for doors that exist. A door that was not made
  // still uses up its field number, and the later doors keep theirs.
  fight->doorObjects[static_cast<size_t>(field)] = ObjRef::Of(&door);
}

// Number of leading fields that are doors; the wall's field number is equal to it. kMaxFightDoors
// has to be at least this large, or TakeFightDoor drops the last doors.
constexpr int32_t kEyeKing2Doors = 3;

// After its three doors comes the floor wall it sets moving when it falls.
void TakeEyeKing2Link(OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) {
  // Fields 0 to 2 go on to TakeFightDoor, which also turns away a negative field. Field 3 is the
  // wall, and higher numbers store nothing.
  if (field < kEyeKing2Doors) {
    TakeFightDoor(holder, field, linked);
  } else if (field == kEyeKing2Doors) {
    // The wall has a member of its own in BOSS_EYEKING2 rather than a place in doorObjects, so the
    // cast is to the boss class and not to FightFrame.
    if (auto* boss = dynamic_cast<::BOSS_EYEKING2*>(&holder)) boss->floorWall = ObjRef::Of(&linked);
  }
}

// The object a row's slot argument names when it is a T: a room hands
// boards and controllers on by slot, -1 when theirs was not made.
template <class T>
T* ObjectInSlot(double slot) {
  // The range is checked while the slot is still a double, since converting a negative value such
  // as -1 to size_t is undefined. Written as a negated test, it also rejects NaN.
  if (!(slot >= 0 && slot < kObjectSlotCount)) return nullptr;
  // An empty slot and an object of another class both come out as null, so callers have one case
  // to handle.
  return dynamic_cast<T*>(OBJ_TABLE[static_cast<size_t>(slot)]);
}

OBJ_STATUS* MakeLaserBit(const MakeCall& call) {
  // The object passed on is known only as an OBJ_STATUS, while the bit's constructor needs the
  // centre's own type. If a row links some other class under that group, no bit is made.
  auto* centre = dynamic_cast<::ENE_LASERBIT_C*>(call.passed);
  if (centre == nullptr) return nullptr;
  return new ::ENE_LASERBIT(centre, call.as<float>(0), call.as<uint8_t>(1));
}

// Takes the passed object without testing its class. The row needs a TakeObject link, whose
// contract is that passed is not null when the maker runs.
OBJ_STATUS* MakePowerSwitch(const MakeCall& call) {
  return new ::OBJ_ELESWITCH(call.as<float>(0), call.as<float>(1), ObjRef::Of(call.passed));
}

// The still box has no orientation, timer or speed.
OBJ_STATUS* MakeStillLaserBox(const MakeCall& call) {
  // Only the tile is read from the row; the third constructor value is the same 0 for every box,
  // so further arguments in a row have no effect.
  return new ::ENE_LASERBOX_STOP(call.as<float>(0), call.as<float>(1), 0);
}

// A character whose board was not made is not made either: it would stand
// on nothing and look up no board.
template <class Character>
OBJ_STATUS* MakeOnBoard(const MakeCall& call) {
  // Index 2 is the first value after the tile, the board's slot. It is passed on as a double so
  // that the -1 of a board that was not made reaches the range check unconverted. The board's row
  // must come before the character's.
  const auto* board = ObjectInSlot<::OBJ_LIFEGAME>(call.values[2]);
  if (board == nullptr) return nullptr;
  return new Character(call.as<float>(0), call.as<float>(1), ObjRef::Of(board));
}

// The floor's two unused constructor values are not the rows' business.
OBJ_STATUS* MakeVanishingFloor(const MakeCall& call) {
  // The constructor's third and eighth parameters are fixed at 0, so row values and parameters do
  // not line up: value 2 becomes the fourth parameter and value 6 the ninth. That shift is why
  // MakeFromArgs cannot serve this class.
  return new (std::nothrow)::OBJ_BANISHFLOOR(call.as<float>(0), call.as<float>(1), 0, call.as<float>(2),
                                             call.as<float>(3), call.as<int32_t>(4), call.as<int32_t>(5), 0,
                                             call.as<uint8_t>(6));
}

// A door row that made nothing leaves the changer with no door, whose change
// then does nothing.
OBJ_STATUS* MakeDoorChanger(const MakeCall& call) {
  // The row has no tile, so its mode is value 0. The cast gives null both for a missing door and
  // for a held object that is not an OBJ_DOOR.
  return new (std::nothrow)::OBJ_DOORCHANGER(dynamic_cast<::OBJ_DOOR*>(call.heldDoor), call.as<int32_t>(0));
}

// Gates follow the candles in the field numbering, and the door comes straight after the gates.
// Changing this count moves the door's field too.
constexpr int32_t kGenntouGateFields = 3;

void TakeGenntouLink(OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) {
  auto* guardian = dynamic_cast<::ENE_GENNTOU*>(&holder);
  // The tests below check upper bounds only, so a negative field has to be turned away here before
  // it is used as an index.
  if (guardian == nullptr || field < 0) return;
  const ObjRef ref = ObjRef::Of(&linked);
  if (field < kGenntouCandleCount) {
    guardian->candleObjects[static_cast<size_t>(field)] = ref;
  } else if (field < kGenntouCandleCount + kGenntouGateFields) {
    // Subtracting the candle count turns the field into a gate index: with twelve candles, field
    // 13 is gates[1].
    guardian->gates[static_cast<size_t>(field - kGenntouCandleCount)] = ref;
  } else if (field == kGenntouCandleCount + kGenntouGateFields) {
    // One door only, so it is assigned without an index, unlike the doorObjects list of a
    // FightFrame. Fields past this one are ignored.
    guardian->doorObjects = ref;
  }
}

}  // namespace

namespace place {

// The leading :: is needed throughout this namespace, where the bare name means the RoomClass
// constant and not the class. The header's extern declarations give these const objects external
// linkage; without them each would be private to this source file. The types after the class must
// follow its constructor's parameter order, and a row's number must fit its type: a negative value
// converted to uint32_t is undefined.
const RoomClass OBJ_COLLAPSE{"OBJ_COLLAPSE", MakeFromArgs<::OBJ_COLLAPSE, uint32_t>};
const RoomClass OBJ_ENDWARP{"OBJ_ENDWARP", MakeFromArgs<::OBJ_ENDWARP, float, float>};
const RoomClass OBJ_CLOCK{"OBJ_CLOCK", MakeClock};
const RoomClass OBJ_WARP{"OBJ_WARP", MakeFromArgs<::OBJ_WARP, float, float, int32_t, float, float, int32_t, float>};
// The row {62, 47}, {1, 102, 11, 21, 1, Arg::When(c)} becomes OBJ_DOOR(62, 47, 1, 102, 11, 21, 1,
// open), where open is 1 if c holds during the set-up and 0 if not.
const RoomClass OBJ_DOOR{"OBJ_DOOR",
                         MakeFromArgs<::OBJ_DOOR, float, float, uint8_t, int32_t, float, float, int32_t, uint8_t>};
// The position is converted to int32_t, which cuts off any fraction: a tile x of 12.5 would arrive
// as 12.
const RoomClass OBJ_SAVE{"OBJ_SAVE", MakeFromArgs<::OBJ_SAVE, int32_t, int32_t>};
const RoomClass OBJ_CANDLE{"OBJ_CANDLE", MakeFromArgs<::OBJ_CANDLE, float, float>};
const RoomClass OBJ_CANDLE_STOP{"OBJ_CANDLE_STOP", MakeFromArgs<::OBJ_CANDLE_STOP, float, float>};
const RoomClass OBJ_SWITCH{"OBJ_SWITCH", MakeFromArgs<::OBJ_SWITCH, float, float, int32_t, int32_t>};
// Without a TakeSwitchList link the list is an empty span, and the gate is built with no switches.
const RoomClass OBJ_GATE{"OBJ_GATE", MakeGate};
const RoomClass OBJ_FIREWALL{"OBJ_FIREWALL", MakeFromArgs<::OBJ_FIREWALL, int32_t, int32_t, int32_t, uint8_t>};
const RoomClass OBJ_SWITCH2_CTR{"OBJ_SWITCH2_CTR", MakeColourSwitchController};
// The controller slot is a signed type, so the -1 of a controller that was not made reaches the
// constructor as -1.
const RoomClass OBJ_SWITCH2{"OBJ_SWITCH2", MakeFromArgs<::OBJ_SWITCH2, float, float, int32_t>};
const RoomClass OBJ_GATE2{"OBJ_GATE2", MakeFromArgs<::OBJ_GATE2, float, float, int32_t, int32_t>};
const RoomClass OBJ_FLOORWALL{"OBJ_FLOORWALL",
                              MakeFromArgs<::OBJ_FLOORWALL, float, float, float, float, int32_t, uint8_t, int32_t>};
const RoomClass OBJ_ZONDECURSOR{"OBJ_ZONDECURSOR", MakeFromArgs<::OBJ_ZONDECURSOR, float, float>};
const RoomClass OBJ_FLOOR{"OBJ_FLOOR",
                          MakeFromArgs<::OBJ_FLOOR, float, float, float, float, int32_t, uint8_t, int32_t>};
const RoomClass ITEM_SEGMENT{"ITEM_SEGMENT", MakeFromArgs<::ITEM_SEGMENT, float, float, int32_t, uint8_t>};
const RoomClass ITEM_LIFE{"ITEM_LIFE", MakeFromArgs<::ITEM_LIFE, float, float, int32_t>};
const RoomClass ITEM_SLIDING{"ITEM_SLIDING", MakeFromArgs<::ITEM_SLIDING, float, float>};
const RoomClass ITEM_GRAVITY{"ITEM_GRAVITY", MakeFromArgs<::ITEM_GRAVITY, float, float>};
const RoomClass ITEM_CROSS{"ITEM_CROSS", MakeFromArgs<::ITEM_CROSS, float, float>};
const RoomClass ITEM_FORCE{"ITEM_FORCE", MakeFromArgs<::ITEM_FORCE, float, float>};
const RoomClass ITEM_KNIFE{"ITEM_KNIFE", MakeFromArgs<::ITEM_KNIFE, float, float>};
const RoomClass ITEM_SEIN{"ITEM_SEIN", MakeFromArgs<::ITEM_SEIN, float, float, int32_t>};
const RoomClass OBJ_DASHSEAL{"OBJ_DASHSEAL", MakeFromArgs<::OBJ_DASHSEAL, float, float, float, float>};

const RoomClass ENE_EYE{"ENE_EYE", MakeFromArgs<::ENE_EYE, float, float, uint8_t>};
const RoomClass ENE_EYE_STOP{"ENE_EYE_STOP", MakeFromArgs<::ENE_EYE_STOP, float, float, uint8_t>};
const RoomClass EYE_TANK{"EYE_TANK", MakeFromArgs<::EYE_TANK, float, float>};
const RoomClass EYE_TANK_STOP{"EYE_TANK_STOP", MakeFromArgs<::EYE_TANK_STOP, float, float>};
const RoomClass ENE_PAK{"ENE_PAK", MakeFromArgs<::ENE_PAK, float, float>};
const RoomClass ENE_PAK_STOP{"ENE_PAK_STOP", MakeFromArgs<::ENE_PAK_STOP, float, float>};
const RoomClass ENE_LASERLINER{"ENE_LASERLINER", MakeFromArgs<::ENE_LASERLINER, float, float, int32_t, uint8_t>};
const RoomClass ENE_LASERBOX{"ENE_LASERBOX", MakeFromArgs<::ENE_LASERBOX, float, float, int32_t, int32_t, float>};
const RoomClass ENE_LIVINGSWORD{"ENE_LIVINGSWORD", MakeFromArgs<::ENE_LIVINGSWORD, float, float>};
const RoomClass ENE_LIVINGSWORD_STOP{"ENE_LIVINGSWORD_STOP", MakeFromArgs<::ENE_LIVINGSWORD_STOP, float, float>};
const RoomClass ENE_SHADOWSWORD{"ENE_SHADOWSWORD", MakeFromArgs<::ENE_SHADOWSWORD, float, float>};
const RoomClass ENE_GATEFIRE{"ENE_GATEFIRE", MakeFromArgs<::ENE_GATEFIRE, float, float, int32_t, float>};
const RoomClass ENE_ELELINER{"ENE_ELELINER", MakeFromArgs<::ENE_ELELINER, float, float>};

// Bosses and story characters.
const RoomClass BOSS_OBSERVER{"BOSS_OBSERVER", MakeObserver};
// The door arrives through the constructor, and no storing function is set, so its row uses the
// held-door link and not door fields.
const RoomClass SHADOW_GATE{"SHADOW_GATE", MakeShadowGate};
// Doors are stored only after the constructor has returned, so the constructor cannot rely on them
// being there.
const RoomClass EYE_KING{"EYE_KING", MakeFromArgs<::EYE_KING, float, float>, TakeFightDoor};
// The wall has to be the fourth linked object. Placed before the doors, it would be stored as a
// door, and the last door would take the wall's place.
const RoomClass BOSS_EYEKING2{"BOSS_EYEKING2", MakeFromArgs<::BOSS_EYEKING2, float, float>, TakeEyeKing2Link};
const RoomClass BOSS_OBSERVER_DEAD{"BOSS_OBSERVER_DEAD", MakeFromArgs<::BOSS_OBSERVER_DEAD, float, float>};
const RoomClass BOSS_OBSERVER_FLAK{"BOSS_OBSERVER_FLAK", MakeFromArgs<::BOSS_OBSERVER_FLAK, float, float>};

// Rooms 204-206.
const RoomClass BOSS_DIVIDEGATE{"BOSS_DIVIDEGATE", MakeFromArgs<::BOSS_DIVIDEGATE, float, float>, TakeFightDoor};

// Rooms 207-209.
const RoomClass ENE_ETERNAL{"ENE_ETERNAL", MakeFromArgs<::ENE_ETERNAL, float, float>, TakeFightDoor};
const RoomClass ENE_CAT{"ENE_CAT", MakeFromArgs<::ENE_CAT, float, float>};

// Rooms 210-214.
const RoomClass ENE_FLAK{"ENE_FLAK", MakeFromArgs<::ENE_FLAK, float, float, int32_t>};
const RoomClass OBJ_ELEWALL{"OBJ_ELEWALL", MakeFromArgs<::OBJ_ELEWALL, float, float, int32_t, int32_t, uint8_t>};
const RoomClass ITEM_DASH{"ITEM_DASH", MakeFromArgs<::ITEM_DASH, float, float, int32_t>};
const RoomClass ITEM_NEEDLE{"ITEM_NEEDLE", MakeFromArgs<::ITEM_NEEDLE, float, float>};

// Stages 3 and 4.
const RoomClass OBJ_GLASSROAD_CTRL{"OBJ_GLASSROAD_CTRL", MakeFromArgs<::OBJ_GLASSROAD_CTRL>};
const RoomClass OBJ_GLASSROAD{"OBJ_GLASSROAD", MakeFromArgs<::OBJ_GLASSROAD, float, float, int32_t>};
// With no parameter types listed, MakeFromArgs calls the constructor without arguments and ignores
// whatever the row carries. The row needs a PassObject link for an OBJ_ELESWITCH row to receive
// this object.
const RoomClass OBJ_DARKZONE{"OBJ_DARKZONE", MakeFromArgs<::OBJ_DARKZONE>};
const RoomClass OBJ_ELESWITCH{"OBJ_ELESWITCH", MakePowerSwitch};
const RoomClass OBJ_WARPSWITCH{"OBJ_WARPSWITCH", MakeFromArgs<::OBJ_WARPSWITCH, float, float>};
const RoomClass OBJ_DEAMONGATE{"OBJ_DEAMONGATE", MakeFromArgs<::OBJ_DEAMONGATE, float, float, uint8_t>};
const RoomClass OBJ_MALOBE{"OBJ_MALOBE", MakeFromArgs<::OBJ_MALOBE, float, float>};
const RoomClass ITEM_RECOVER{"ITEM_RECOVER", MakeFromArgs<::ITEM_RECOVER, float, float>};
const RoomClass ITEM_BOMBER{"ITEM_BOMBER", MakeFromArgs<::ITEM_BOMBER, float, float>};
const RoomClass ITEM_PLASMA{"ITEM_PLASMA", MakeFromArgs<::ITEM_PLASMA, float, float>};
const RoomClass ITEM_HOVER{"ITEM_HOVER", MakeFromArgs<::ITEM_HOVER, float, float>};

const RoomClass ENE_DARKEYE{"ENE_DARKEYE", MakeFromArgs<::ENE_DARKEYE, float, float, uint8_t>};
const RoomClass ENE_DOPPEL{"ENE_DOPPEL", MakeFromArgs<::ENE_DOPPEL, float, float>};
const RoomClass ENE_DOPPEL_STOP{"ENE_DOPPEL_STOP", MakeFromArgs<::ENE_DOPPEL_STOP, float, float>};
const RoomClass ENE_EPITAPH{"ENE_EPITAPH", MakeFromArgs<::ENE_EPITAPH, float, float>};
const RoomClass ENE_EPITAPH_STOP{"ENE_EPITAPH_STOP", MakeFromArgs<::ENE_EPITAPH_STOP, float, float>};
const RoomClass ENE_SHADOW{"ENE_SHADOW", MakeFromArgs<::ENE_SHADOW, float, float>};
const RoomClass ENE_SHIELD{"ENE_SHIELD", MakeFromArgs<::ENE_SHIELD, float, float, int32_t>};
const RoomClass ENE_SNOW{"ENE_SNOW", MakeFromArgs<::ENE_SNOW, float, float, int32_t>};
const RoomClass ENE_LOTUS{"ENE_LOTUS", MakeFromArgs<::ENE_LOTUS, float, float>};
const RoomClass ENE_LASERBOX_STOP{"ENE_LASERBOX_STOP", MakeStillLaserBox};
// Arguments are matched by position, so the unused fifth value still has to be written in the row;
// left out, the period would slide into its place.
const RoomClass ENE_LASERBIT_C{"ENE_LASERBIT_C",
                               MakeFromArgs<::ENE_LASERBIT_C, float, float, float, int32_t, int32_t, int32_t>};
// Needs an earlier ENE_LASERBIT_C row that passes its object on under the same group. RingAngle
// can supply the angles: bit 1 of a ring of 4 sits at pi / 2, about 1.571.
const RoomClass ENE_LASERBIT{"ENE_LASERBIT", MakeLaserBit};

const RoomClass ENE_GENNTOU_CANDLE{"ENE_GENNTOU_CANDLE", MakeFromArgs<::ENE_GENNTOU_CANDLE, float, float, float>};
// Its linked objects are made first and kept in creation order: twelve candles, three gates, one
// door. These 16 fit within the 24 a group can keep. A candle that was not made still holds its
// place, so the gates do not move down.
const RoomClass ENE_GENNTOU{"ENE_GENNTOU", MakeFromArgs<::ENE_GENNTOU, float, float>, TakeGenntouLink};
const RoomClass OBJ_LIFEGAME{"OBJ_LIFEGAME", MakeFromArgs<::OBJ_LIFEGAME, float, float>};
const RoomClass ENE_LIFEGAME{"ENE_LIFEGAME", MakeOnBoard<::ENE_LIFEGAME>};
const RoomClass ENE_LIFEGAME2{"ENE_LIFEGAME2", MakeOnBoard<::ENE_LIFEGAME2>};
const RoomClass ENE_ORACLE{"ENE_ORACLE", MakeFromArgs<::ENE_ORACLE, float, float>};
const RoomClass ENE_DEAMON{"ENE_DEAMON", MakeFromArgs<::ENE_DEAMON, float, float>};

// Field numbers come from row order alone, so swapping the two door rows of a room swaps the near
// and far doors of the fight.
const RoomClass BOSS_ETERNAL2{"BOSS_ETERNAL2", MakeFromArgs<::BOSS_ETERNAL2, float, float>, TakeFightDoor};
const RoomClass BOSS_ETERNAL2_COLLAPSE{"BOSS_ETERNAL2_COLLAPSE", MakeFromArgs<::BOSS_ETERNAL2_COLLAPSE, float, float>};
const RoomClass BOSS_FLOWER{"BOSS_FLOWER", MakeFromArgs<::BOSS_FLOWER, float, float>, TakeFightDoor};
const RoomClass BOSS_SNAKE_CONTROL{"BOSS_SNAKE_CONTROL", MakeFromArgs<::BOSS_SNAKE_CONTROL, float, float>,
                                   TakeFightDoor};
const RoomClass BOSS_EATER{"BOSS_EATER", MakeFromArgs<::BOSS_EATER, float, float>, TakeFightDoor};
const RoomClass BOSS_MACHINERY{"BOSS_MACHINERY", MakeFromArgs<::BOSS_MACHINERY, float, float>, TakeFightDoor};
const RoomClass BOSS_MACHINERY_DEAD{"BOSS_MACHINERY_DEAD", MakeFromArgs<::BOSS_MACHINERY_DEAD, float, float>};
const RoomClass BOSS_TZS{"BOSS_TZS", MakeFromArgs<::BOSS_TZS, float, float>, TakeFightDoor};

// Stage 5. The changers take no position: they follow the player.
const RoomClass ITEM_BREAKER{"ITEM_BREAKER", MakeFromArgs<::ITEM_BREAKER, float, float>};
const RoomClass OBJ_BANISHFLOOR_CTRL{"OBJ_BANISHFLOOR_CTRL", MakeFromArgs<::OBJ_BANISHFLOOR_CTRL>};
// The key has to be Arg::OwnSlot and not a written number, because the slot is known only once one
// has been found for the floor.
const RoomClass OBJ_BANISHFLOOR{"OBJ_BANISHFLOOR", MakeVanishingFloor};
const RoomClass OBJ_MAPCHANGER_CHIP{"OBJ_MAPCHANGER_CHIP", MakeFromArgs<::OBJ_MAPCHANGER_CHIP, int32_t>};
const RoomClass OBJ_MAPCHANGER_BG{"OBJ_MAPCHANGER_BG", MakeFromArgs<::OBJ_MAPCHANGER_BG, int32_t>};
const RoomClass OBJ_DOORCHANGER{"OBJ_DOORCHANGER", MakeDoorChanger};
// The constructor takes nothing from the row; the boss gets its doors afterwards, through the
// fields.
const RoomClass BOSS_MORVECORE{"BOSS_MORVECORE", MakeFromArgs<::BOSS_MORVECORE>, TakeFightDoor};

// The final area.
const RoomClass OBJ_WARP2{"OBJ_WARP2", MakeFromArgs<::OBJ_WARP2, float, float, int32_t, float, float, int32_t, float>};
const RoomClass OBJ_SAVEEX{"OBJ_SAVEEX", MakeFromArgs<::OBJ_SAVEEX>};
const RoomClass OBJ_EXFLOOR{
    "OBJ_EXFLOOR", MakeFromArgs<::OBJ_EXFLOOR, float, float, float, float, int32_t, int32_t, int32_t, int32_t>};
const RoomClass OBJ_CAUTION{"OBJ_CAUTION",
                            MakeFromArgs<::OBJ_CAUTION, float, float, float, float, float, float, int32_t>};
const RoomClass OBJ_GLASSROAD_V{"OBJ_GLASSROAD_V", MakeFromArgs<::OBJ_GLASSROAD_V, float, float, int32_t>};
// The first two values are pixels here. MakeFromArgs does no scaling and hands them over as
// written, so tile numbers in such a row would put the object in the wrong place.
const RoomClass OBJ_MAL2{"OBJ_MAL2", MakeFromArgs<::OBJ_MAL2, float, float, float>};
const RoomClass ENE_EXRED{"ENE_EXRED", MakeFromArgs<::ENE_EXRED, float, float>};
const RoomClass ENE_EXGREEN{"ENE_EXGREEN", MakeFromArgs<::ENE_EXGREEN, float, float>};
const RoomClass ENE_EXYELLOW{"ENE_EXYELLOW", MakeFromArgs<::ENE_EXYELLOW, float, float>};
const RoomClass ENE_EXBLUE{"ENE_EXBLUE",
                           MakeFromArgs<::ENE_EXBLUE, float, float, float, float, float, int32_t, int32_t>};
const RoomClass ENE_EXSNOW{"ENE_EXSNOW", MakeFromArgs<::ENE_EXSNOW, float, float, int32_t, int32_t>};
const RoomClass CTLSTAGE_REACTERDRIVE{"CTLSTAGE_REACTERDRIVE", MakeFromArgs<::CTLSTAGE_REACTERDRIVE>};
// Both counts are read from index 0 on, so the row must have no tile.
const RoomClass CTLSTAGE_708{"CTLSTAGE_708", MakeFromArgs<::CTLSTAGE_708, int32_t, int32_t>,
                             [](OBJ_STATUS& holder, int32_t field, OBJ_STATUS& floor) {
                               // static_cast does not check the type, so this function must stay
                               // paired with the maker above, which guarantees that the holder is
                               // a CTLSTAGE_708. The field number is passed on unchecked: 0, 1 and
                               // 2 for the start, mid and top floors.
                               static_cast<::CTLSTAGE_708&>(holder).TakeFloor(field, floor);
                             }};

}  // namespace place

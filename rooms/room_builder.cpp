/*
 * Sets up one room: the header's settings are applied first, then the placement rows are turned
 * into objects in table slots, one at a time. After each attempt the row's link is applied to a
 * RowLinks that lives for a single MakeRows call, so a row can only use what earlier rows of the
 * same set-up left there. Takes are read while a call is worked out, before the object exists; the
 * other links act on the finished object, or on null when none was made. Objects are made and
 * linked through the factory, so a recording factory can follow the same path as the live one.
 */
#include "rooms/room_builder.h"

#include <array>
#include <utility>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_headers.h"
#include "rooms/room_registry.h"
#include "rooms/stage_music.h"

namespace {

constexpr int32_t kSwitchesPerGroup = kMaxSwitchesPerList;
constexpr int32_t kBackgroundSprite = 1;  // shows the room's background picture

class LiveFactory final : public RoomObjectFactory {
 public:
  OBJ_STATUS* Make(const RoomClass& cls, const MakeCall& call) override {
    return cls.make != nullptr ? cls.make(call) : nullptr;
  }
  void Link(const RoomClass& holderClass, OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) override {
    if (holderClass.takeLinked != nullptr) holderClass.takeLinked(holder, field, linked);
  }
};

// Objects kept for a later row: a null entry is a place whose object was not
// made.
struct KeptObjects {
  std::array<OBJ_STATUS*, kMaxKeptPerGroup> objects{};
  int32_t count = 0;
};

// What the rows of one set-up hand each other.
struct RowLinks {
  // Each list ends in a null entry after its last switch.
  std::array<std::array<OBJ_STATUS*, kSwitchesPerGroup + 1>, kLinkGroups> switchLists{};
  // The count is also the index of the list's closing null; it stops at kSwitchesPerGroup, so the
  // extra entry is never filled.
  std::array<int32_t, kLinkGroups> switchCounts{};
  std::array<int32_t, kLinkGroups> slots = MissingSlots();
  std::array<OBJ_STATUS*, kLinkGroups> passed{};
  std::array<KeptObjects, kLinkGroups> kept{};
  OBJ_STATUS* heldDoor = nullptr;
  OBJ_STATUS* holder = nullptr;
  const RoomClass* holderClass = nullptr;
  int32_t nextField = 0;

  static constexpr std::array<int32_t, kLinkGroups> MissingSlots() {
    std::array<int32_t, kLinkGroups> s{};
    s.fill(-1);
    return s;
  }
};

// The call is worked out once the slot is found: a row whose tiles draw
// random numbers draws them only for an object that is made, and an object
// can be handed its own slot.
template <class WorkOutCall>
OBJ_STATUS* MakeInFreeSlot(const RoomClass& cls, WorkOutCall workOutCall, RoomObjectFactory& factory) {
  const int32_t slot = ReserveObjectSlot();
  if (slot < 0) return nullptr;
  OBJ_STATUS* obj = factory.Make(cls, workOutCall(slot));
  // A null object leaves the slot empty again.
  PlaceObject(slot, obj);
  return obj;
}

bool InGroups(uint8_t group) { return group < kLinkGroups; }

double ArgValue(const Arg& a, const Tile* tile, const RowLinks& links, int32_t ownSlot) {
  switch (a.kind) {
    case ArgKind::OwnSlot:
      return ownSlot;
    case ArgKind::TileX:
      return tile != nullptr ? tile->x : 0;
    case ArgKind::When:
      return Met(a.when) ? 1 : 0;
    case ArgKind::SaveByte:
      return SaveData.byte(static_cast<int>(a.value));
    // The slot left by an earlier PassSlot row; -1 if there was none, if its object was not made
    // or if the group is out of range.
    case ArgKind::Slot: {
      const auto group = static_cast<uint8_t>(a.value);
      return InGroups(group) ? links.slots[group] : -1;
    }
    case ArgKind::Number:
    case ArgKind::None:
      break;
  }
  return a.value;
}

// Values are laid out as tile x, tile y, then the args up to the first None. Tile (40, 96) with
// args OwnSlot and Number 3 in slot 12 gives 40, 96, 12, 3 and a count of 4; without a tile the
// args start at index 0.
MakeCall CallOf(const Placement& row, const Tile* tile, const Args& args, const RowLinks& links, int32_t ownSlot) {
  MakeCall call;
  if (tile != nullptr) {
    call.values[0] = tile->x;
    call.values[1] = tile->y;
    call.count = 2;
  }
  for (const Arg& a : args) {
    if (a.kind == ArgKind::None) break;
    call.values[static_cast<size_t>(call.count++)] = ArgValue(a, tile, links, ownSlot);
  }
  const uint8_t group = row.link.group;
  // The closing null is part of the span: two switches give three entries. The span views RowLinks
  // storage, which ends with MakeRows and is cleared by the group's next StartSwitchList.
  if (row.link.kind == LinkKind::TakeSwitchList && InGroups(group))
    call.switchList = std::span(links.switchLists[group]).first(static_cast<size_t>(links.switchCounts[group]) + 1);
  // A missing door is handed on as null and the object is still made, unlike a missing passed
  // object, which MayMake refuses.
  if (row.link.kind == LinkKind::TakeHeldDoor) call.heldDoor = links.heldDoor;
  if (row.link.kind == LinkKind::TakeObject && InGroups(group)) call.passed = links.passed[group];
  return call;
}

// A TakeObject row whose object was not passed on makes nothing, not even a
// slot search.
bool MayMake(const Placement& row, const RowLinks& links) {
  if (row.link.kind != LinkKind::TakeObject) return true;
  return InGroups(row.link.group) && links.passed[row.link.group] != nullptr;
}

// Runs once per object, so for a row of several tiles the last object's slot, door or passed
// object stands. A null obj overwrites these too, which keeps later rows from picking up an older
// row's object.
void ApplyLink(const Placement& row, OBJ_STATUS* obj, RowLinks& links, RoomObjectFactory& factory) {
  const uint8_t group = row.link.group;
  switch (row.link.kind) {
    case LinkKind::StartSwitchList:
      if (!InGroups(group)) break;
      links.switchLists[group] = {};
      links.switchCounts[group] = 0;
      [[fallthrough]];
    case LinkKind::JoinSwitchList:
      // Objects that were not made leave no gap, since a null in the middle would read as the end
      // of the list.
      if (obj != nullptr && InGroups(group) && links.switchCounts[group] < kSwitchesPerGroup)
        links.switchLists[group][static_cast<size_t>(links.switchCounts[group]++)] = obj;
      break;
    case LinkKind::PassSlot:
      if (InGroups(group)) links.slots[group] = obj != nullptr ? obj->tableSlot : -1;
      break;
    case LinkKind::HoldDoor:
      links.heldDoor = obj;
      break;
    case LinkKind::PassObject:
      if (InGroups(group)) links.passed[group] = obj;
      break;
    case LinkKind::DoorFieldHolder:
      links.holder = obj;
      links.holderClass = row.cls;
      links.nextField = 0;
      break;
    case LinkKind::ToDoorFields: {
      // The field is counted even when the door was not made, so later doors keep their numbers:
      // if the second of three fails, fields 0 and 2 are linked and 1 is left alone.
      const int32_t field = links.nextField++;
      if (obj != nullptr && links.holder != nullptr) factory.Link(*links.holderClass, *links.holder, field, *obj);
      break;
    }
    case LinkKind::KeepForLater:
      if (InGroups(group) && links.kept[group].count < kMaxKeptPerGroup) {
        KeptObjects& k = links.kept[group];
        k.objects[static_cast<size_t>(k.count++)] = obj;
      }
      break;
    case LinkKind::ReceiveKept:
      if (!InGroups(group)) break;
      if (obj != nullptr) {
        const KeptObjects& k = links.kept[group];
        for (int32_t field = 0; field < k.count; ++field)
          if (OBJ_STATUS* kept = k.objects[static_cast<size_t>(field)]) factory.Link(*row.cls, *obj, field, *kept);
      }
      // Emptied even when the receiver was not made, so the group's next kept object starts at
      // field 0 again. In a row of several tiles only the first can receive.
      links.kept[group] = {};
      break;
    case LinkKind::None:
    case LinkKind::TakeSwitchList:
    case LinkKind::TakeHeldDoor:
    case LinkKind::TakeObject:
      break;
  }
}

// A row skipped by its condition passes on what a row that made nothing
// passes on, but takes no list entry, field or place.
void ApplySkippedLink(const Placement& row, RowLinks& links, RoomObjectFactory& factory) {
  switch (row.link.kind) {
    case LinkKind::PassSlot:
    case LinkKind::HoldDoor:
    case LinkKind::PassObject:
    case LinkKind::DoorFieldHolder:
    case LinkKind::ReceiveKept:
    case LinkKind::StartSwitchList:
      ApplyLink(row, nullptr, links, factory);
      break;
    default:
      break;
  }
}

void RunHeaderSteps(const RoomHeader& h, RoomObjectFactory& factory) {
  if (Met(h.visitedWhen)) MarkRoomVisited(h.id);

  if (h.stage == 0 || (h.silentWhen != nullptr && h.silentWhen()))
    SilenceStageMusic();
  else
    PlayStageMusic(h.stage);

  if (h.backgroundTint != 0) {
    // A fade left running from the room before stops at once.
    nobra::Sprite& background = nobra::SpritePool[kBackgroundSprite];
    // Takes one byte of the tint as 0 to 1: 0xf0d0e0 gives 240/255, 208/255 and 224/255, about
    // 0.94, 0.82 and 0.88.
    const auto channel = [&h](int shift) { return static_cast<float>((h.backgroundTint >> shift) & 0xff) / 255.0f; };
    background.color = {channel(16), channel(8), channel(0), 1};
    background.fadeFrames = 0;
  }
  if (h.darkness != 0) darknessColor = h.darkness;
  if (h.ringBackground) SaveData.byte(kSaveByteRingBackground) = 1;

  // A room with frozen-time pictures shows no collapse in stopped time.
  if (h.timeStopPicture != 0 && SaveData.byte(kSaveByteTimeStop) != 0) {
    gameMap.LoadBackgroundTexture(h.timeStopPicture);
    gameMap.LoadChipTexture(h.timeStopPicture);
  } else if (h.collapseColour != 0 && SaveData.byte(kSaveByteCollapseActive) != 0) {
    // There is no tile, so the colour is the first value. A full table drops only this object; the
    // escape step below is still set.
    MakeCall call;
    call.values[0] = h.collapseColour;
    call.count = 1;
    MakeInFreeSlot(
        place::OBJ_COLLAPSE, [&call](int32_t) { return call; }, factory);
    // Room 103 asks for a running escape: step 0 stays 0, while 3000 becomes 4000.
    if (h.escapeStep != 0 && (!h.escapeOnlyWhileRunning || escapeSequenceStep > 0)) escapeSequenceStep = h.escapeStep;
  }
}

void MakeRows(std::span<const Placement> rows, RoomObjectFactory& factory) {
  RowLinks links;
  for (const Placement& row : rows) {
    // Tested when the row's turn comes, so changes made by earlier makers or steps count.
    if (!Met(row.when)) {
      ApplySkippedLink(row, links, factory);
      continue;
    }
    if (row.cls->step != nullptr) {
      factory.RunStep(*row.cls);
      continue;
    }
    const std::span<const Tile> tiles = row.tiles();
    const size_t count = row.objectCount();
    // A count of 0 applies no link at all, so what earlier rows passed on stays, unlike after a
    // skipped row.
    for (size_t k = 0; k < count; ++k) {
      const auto workOutCall = [&](int32_t slot) {
        if (row.source == nullptr) return CallOf(row, tiles.empty() ? nullptr : &tiles[k], row.args, links, slot);
        Tile tile{};
        // A fresh copy for each tile, so what the source changes for one object does not carry
        // over to the next.
        Args args = row.args;
        row.source->at(static_cast<int32_t>(k), tile, args);
        return CallOf(row, &tile, args, links, slot);
      };
      OBJ_STATUS* obj = MayMake(row, links) ? MakeInFreeSlot(*row.cls, workOutCall, factory) : nullptr;
      ApplyLink(row, obj, links, factory);
    }
  }
}

}  // namespace

int32_t LoadedColumnCount() { return gameMap.columns; }

RoomObjectFactory& LiveRoomObjects() {
  static LiveFactory live;
  return live;
}

namespace {
// Null stands for the live factory. The pointer is not owned: an installed factory must outlive
// its use here.
RoomObjectFactory* installedFactory = nullptr;
}  // namespace

// As BuildRoom's default argument this is evaluated at each call, so a newly installed factory
// takes effect with the next set-up.
RoomObjectFactory& SetupRoomObjects() { return installedFactory != nullptr ? *installedFactory : LiveRoomObjects(); }

RoomObjectFactory* InstallSetupFactory(RoomObjectFactory* factory) { return std::exchange(installedFactory, factory); }

void BuildRoom(int32_t roomId, std::span<const Placement> rows, RoomObjectFactory& factory) {
  if (const RoomHeader* h = FindRoomHeader(roomId)) {
    BuildRoom(*h, rows, factory);
  } else {
    factory.Rows(roomId, rows);
    MarkRoomVisited(roomId);
    MakeRows(rows, factory);
  }
}

void BuildRoom(const RoomHeader& header, std::span<const Placement> rows, RoomObjectFactory& factory) {
  // Announced before the header steps, because these may already make the collapse object.
  factory.Rows(header.id, rows);
  RunHeaderSteps(header, factory);
  MakeRows(rows, factory);
}

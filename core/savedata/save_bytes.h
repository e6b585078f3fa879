#pragma once
// Byte numbers of the game record (SAVE_DATA::byte). Byte n is offset n of
// the stored record; every part of the game addresses the flags this way.
// Named here once a byte is used in more than one place.
#include <cstdint>

// Field starts.
constexpr int kSaveByteInUse = 4;
constexpr int kSaveBytePickupTaken = 5;    // + pickup index 0-49
constexpr int kSaveByteEventFlags = 55;    // 55-154
constexpr int kSaveByteRoomVisited = 155;  // 155-274, see RoomVisitedByte
constexpr int kSaveByteDoorUsed = 275;     // + door id 0-199
constexpr int kSaveByteEquipped = 475;     // 475-484
constexpr int kSaveByteArchiveName = 485;  // 485-493
constexpr int kSaveDataByteCount = 494;    // bytes 0-493 are addressed by number

// Event flags.
constexpr int kSaveByteEyeKingBeaten = 55;
constexpr int kSaveByteShadowGateBeaten = 56;
constexpr int kSaveByteEternalBeaten = 57;
constexpr int kSaveByteGenntouBeaten = 58;
constexpr int kSaveByteWarpSwitchOn = 59;
constexpr int kSaveByteDivideGateBeaten = 60;
constexpr int kSaveByteCatMet = 62;
constexpr int kSaveByteMachineryBeaten = 63;
constexpr int kSaveByteFlowerBeaten = 64;
constexpr int kSaveByteSnakeBeaten = 65;
constexpr int kSaveByteEaterBeaten = 66;
constexpr int kSaveByteMachineryRemainsSearched = 67;
constexpr int kSaveByteDashSealSeen = 68;
constexpr int kSaveByteDeamonSeen = 69;
constexpr int kSaveByteDeamonTouched = 70;
constexpr int kSaveByteGlassRoadBroken = 71;
constexpr int kSaveBytePowerOn = 72;
constexpr int kSaveByteCatCaught = 75;
constexpr int kSaveByteTzsBeaten = 76;
constexpr int kSaveByteOracleTouched = 77;
constexpr int kSaveByteEternal2Beaten = 78;
constexpr int kSaveByteEyeKing2Beaten = 79;
constexpr int kSaveByteCollapseSealed = 80;
constexpr int kSaveByteCollapseActive = 81;
constexpr int kSaveByteCollapseSurvived = 82;
constexpr int kSaveByteTimeStop = 84;
constexpr int kSaveByteOneWayState = 86;
constexpr int kSaveByteExGlassRoadDone = 87;
constexpr int kSaveByteFinalFightStage = 88;
constexpr int kSaveByteBlackHoleHits = 89;
constexpr int kSaveByteGameCleared = 90;
constexpr int kSaveByteRingBackground = 91;
constexpr int kSaveByteStoryShownBits = 93;
constexpr int kSaveByteOracleEvent = 103;  // 2 after the kind-7 event
constexpr int kSaveByteLifegame2Done = 104;
constexpr int kSaveByteRecordsDisabled = 154;

// Masks of byte 93.
constexpr uint8_t kStoryShownRoom100 = 0x1;
constexpr uint8_t kStoryShownRoom300 = 0x2;
constexpr uint8_t kStoryShownRoom409 = 0x4;
constexpr uint8_t kStoryShownRoom118 = 0x8;

// Masks of byte 86.
constexpr uint8_t kOneWayCautionShown = 0x1;
constexpr uint8_t kOneWaySavedInArea = 0x2;  // saved at the final area's save point

// Equipment.
constexpr int kSaveByteEquipSlide = 475;
constexpr int kSaveByteEquipDash1 = 476;
constexpr int kSaveByteEquipDash2 = 477;
constexpr int kSaveByteEquipDash3 = 478;
constexpr int kSaveByteEquipStamp = 480;
constexpr int kSaveByteEquipHover = 481;
constexpr int kSaveByteEquipMorvetalna = 482;

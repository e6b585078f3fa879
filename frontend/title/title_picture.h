#pragma once
// The title picture: sprites 1-50 of the pool, the definitions it is cut
// from, the title ring its moving parts turn on, and the progress marks it
// shows of the four archives.
//
// Sprites 1-99 are drawn with the identity view (screen pixels); sprites
// 100-3099 (clouds, light field, tower block) with the title view, which
// puts the title ring's centre at screen point (76, 80).
#include <cstdint>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "engine/sprite.h"

constexpr int32_t kTitleRingColumns = 50;  // circumference 2000
constexpr float kTitleViewX = 76;
constexpr float kTitleViewY = 80;

// Sprites of the picture.
constexpr int32_t kSpriteBackground = 1;
constexpr int32_t kSpriteLargeDiscNode = 2;
constexpr int32_t kSpriteLargeDisc = 3;
constexpr int32_t kSpriteLampNode = 16;
constexpr int32_t kSpriteLampCentre = 17;  // the cluster turns with it
constexpr int32_t kSpriteFrameSettingNode = 36;
constexpr int32_t kSpriteFrameSettingDisc = 37;
constexpr int32_t kSpriteGoAwayNode = 38;
constexpr int32_t kSpriteGoAwayDisc = 39;
constexpr int32_t kSpriteEmblem = 50;
constexpr int32_t kPictureSpriteEnd = 100;
// Archive n's group: a transform node, its ring and its icon.
constexpr int32_t ArchiveNodeSprite(int32_t archive) { return 3 * archive + 4; }
constexpr int32_t ArchiveIconSprite(int32_t archive) { return 3 * archive + 6; }

// Sprite ranges of the title's moving parts.
constexpr int32_t kLightFieldFirstSprite = 1100;
constexpr int32_t kTowerBlockFirstSprite = 2100;
constexpr int32_t kTitleViewSpriteFirst = 100;
constexpr int32_t kTitleViewSpriteEnd = 3100;

// Definitions.
constexpr int32_t kDefInvisible = 300;  // the shared invisible point
constexpr int32_t kDefBackground = 451;
constexpr int32_t kDefEmblem = 452;
constexpr int32_t kDefLargeDisc = 453;
constexpr int32_t kDefArchiveRing = 454;
constexpr int32_t kDefArchiveLevel0 = 455;
constexpr int32_t kDefLampDark = 458;
constexpr int32_t kDefLampLit = 459;
constexpr int32_t kDefCloud = 462;  // three shapes, 462-464
constexpr int32_t kDefLight = 530;
constexpr int32_t kDefTowerBlock = 531;

// Records of the management file the title reads besides the ones named in
// save_manager.h: records 1-4 are endings 2-5 read.
constexpr int32_t kRecordEnding5 = 4;
constexpr int32_t kRecordNeverCounted = 16;
constexpr int32_t kCountedRecordEnd = 20;
constexpr int32_t kAllRecords = 19;

// Progress of an archive in use, 0-3: the three marks of its record.
int32_t ArchiveIconLevel(const SAVE_DATA& data);
// The icon's definition for a level.
int32_t ArchiveIconDef(int32_t level);
// A game restarted in TALNA MODE: no record is granted in it.
bool IsTalnaMode(const SAVE_DATA& data);
// Gives archive n's icon sprite its definition (with its animation) and,
// for a TALNA MODE game, the blend that inverts what lies behind it.
void SetArchiveIcon(int32_t archive, int32_t def, bool talnaMode);

// Records 0-19 set, record 16 left out.
int32_t CountRecords(const uint8_t* records);

// Puts a sprite at ring point (x, y) of the title ring (the ring globals
// of gameMap while the title runs): its position becomes the projected
// point and its angle the ring angle there. Returns the projection, whose
// scale sizes the sprite where the caller wants it to.
RingPoint PlaceOnTitleRing(nobra::Sprite& s, float x, float y);

// Cuts the picture's definitions from the title picture.
void DefineTitleSprites();

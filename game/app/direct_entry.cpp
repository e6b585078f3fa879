/*
 * Builds a new game in slot 0, sets its start after InitNewGameData, and only then copies it to
 * SaveData, so both agree.
 */
#include "game/app/direct_entry.h"

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/scenes.h"

void EnterNewGameDirectly(int32_t room, int32_t tileX, int32_t tileY) {
  SAVE_DATA& slot = SaveManager.slots[0];
  InitNewGameData(slot);
  slot.roomId = room;
  slot.saveTileX = tileX;
  slot.saveTileY = tileY;
  SaveData = slot;
  currentArchive = 0;
  sceneId = kSceneEnterGame;
  sceneFrame = 0;
}

#pragma once
// Save points: a glowing spot on the floor. While the player touches it two
// sparks circle it; a new DOWN press while not in the air refills LIFE and
// SEIN, records the tile as the place the game resumes at, copies the game
// record into its archive slot and writes the save files. OBJ_SAVEEX is the
// one save point of the one-way final area, with its own pillar picture; a
// save there also marks the area's state.
#include <cstdint>

#include "core/world/obj_status.h"

inline constexpr char kSaveCompleteText[] = "SAVE COMPLETE";
// The archive's file could not be written; the one on disk is the previous.
inline constexpr char kSaveFailedText[] = "SAVE FAILED: FILE NOT WRITTEN";

// Cuts the pillar of the final area's save point from the common picture;
// its definition.
int32_t DefineSavePillarSprite();

class OBJ_SAVE : public OBJ_STATUS {
 public:
  // Stands on the floor line of the tile: x = tileX * 40 + 20,
  // y = tileY * 40 + 40. The touch circle is centred 20 pixels above it.
  OBJ_SAVE(int32_t tileX, int32_t tileY);

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t tileX;
  int32_t tileY;

 protected:
  // Shared by both classes: the picture's definition, the particles'
  // definition.
  OBJ_SAVE(int32_t tileX, int32_t tileY, int32_t pictureDef, int32_t particleDef);
  virtual void MarkSaved() {}

 private:
  void Save();
  int32_t particleDef_;
};

// Column and row of OBJ_SAVEEX's one tile.
inline constexpr int32_t kSaveExTile = 5;

class OBJ_SAVEEX : public OBJ_SAVE {
 public:
  // Always at tile (kSaveExTile, kSaveExTile).
  OBJ_SAVEEX();

 protected:
  void MarkSaved() override;
};

#pragma once
// Objects the player's actions create, made by the files of their classes.
class OBJ_STATUS;

// HELIANTHUS's charge emitter (SHOTPLASMA_OBJ); null when OBJ_TABLE is full.
OBJ_STATUS* SpawnPlasmaEmitter();
// The ZONDE field (SHOTZONDE_OBJ) while ATTACK is held.
void SpawnZondeField();
// RECONSTRUCTOR (RECOVEREFFECT_OBJ), SONNENSTRAHL (BOMBER_OBJ) and STONE
// WILL (NEEDLEEFFECT_OBJ). Each watches actionFrames and ends early at 0.
void SpawnRecoverEffect();
void SpawnSunBlast();
void SpawnNeedleEffect();

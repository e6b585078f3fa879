#pragma once
// Objects the player's actions create whose classes belong to the weapon and
// item modules. player_later_steps.cpp holds stand-ins until those modules
// define them.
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

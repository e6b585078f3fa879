/*
 * Loads a fixed table of sound files into the sound service and gives other code a view of the
 * same table, so both work from one list. Loading starts the sound system, sets the volumes of the
 * music and effect groups, then walks the table in order and hands each row to the service. The
 * rows are compile-time constants.
 */
#include "core/resources/sound_effects.h"

#include "core/resources/resource_services.h"

namespace {

// Each row carries its own slot number, and its position is not that number: the gap after 37 puts
// slot 39 at index 28.
constexpr SoundEffect kSoundEffects[] = {
    {10, "data/se/_cursor.wav", 16, 0}, {11, "data/se/_decide.wav", 16, 0},   {12, "data/se/_save.wav", 64, 0},
    {13, "data/se/_sky.wav", 4, 0},     {14, "data/se/_attack.wav", 16, 0},   {15, "data/se/_hit.wav", 16, 0},
    {16, "data/se/_needle.wav", 64, 0}, {17, "data/se/_block.wav", 16, 0},    {18, "data/se/_step.wav", 16, 0},
    {19, "data/se/_walk.wav", 16, 0},   {20, "data/se/_fire.wav", 64, 0},     {21, "data/se/_firedel.wav", 64, 0},
    {22, "data/se/_damage.wav", 16, 0}, {23, "data/se/_damager.wav", 16, 0},  {24, "data/se/_lasers.wav", 64, 0},
    {25, "data/se/_laser.wav", 64, 0},  {26, "data/se/_guard.wav", 64, 0},    {27, "data/se/_power.wav", 64, 0},
    {28, "data/se/_wind.wav", 16, 0},   {29, "data/se/_crash.wav", 16, 0},    {30, "data/se/_cutin.wav", 16, 0},
    {31, "data/se/_dash.wav", 16, 0},   {32, "data/se/_reflect.wav", 64, 0},  {33, "data/se/_break.wav", 16, 0},
    {34, "data/se/_pblock.wav", 64, 0}, {35, "data/se/_sliding.wav", 16, 0},  {36, "data/se/_thunder.wav", 64, 0},
    {37, "data/se/_voice.wav", 16, 0},  {39, "data/se/_recover.wav", 16, 0},  {40, "data/se/_laser2.wav", 64, 0},
    {41, "data/se/_spark.wav", 64, 0},  {42, "data/se/_sparkdel.wav", 64, 0}, {43, "data/se/_bomb.wav", 64, -387},
    {44, "data/se/_flash.wav", 16, 0},  // -387: 80 % of the group volume
    {45, "data/se/_cat.wav", 16, 0},    {46, "data/se/_cannon.wav", 64, 0},   {47, "data/se/_heavywalk.wav", 64, 0},
    {48, "data/se/_open.wav", 64, 0},   {49, "data/se/_dashseal.wav", 64, 0}, {50, "data/se/_zonde.wav", 64, 0},
    {51, "data/se/_freeze.wav", 64, 0}, {52, "data/se/_laserl.wav", 16, 0},   {53, "data/se/_quake.wav", 16, 0},
};

}  // namespace

// The span points at static storage, so it stays valid for the whole run.
std::span<const SoundEffect> SoundEffects() { return kSoundEffects; }

bool LoadSoundEffects(int32_t musicVolume, int32_t effectVolume) {
  resourceServices.initSound();
  resourceServices.setSoundGroupVolume(kSoundGroupMusic, static_cast<float>(musicVolume));
  resourceServices.setSoundGroupVolume(kSoundGroupEffects, static_cast<float>(effectVolume));
  for (const SoundEffect& e : kSoundEffects) {
    resourceServices.loadSound(e.slot, e.path, e.duplicates, kSoundGroupEffects, false, 0.0);
    // Only slot 43 has a non-zero offset, so this runs for one row, after that slot's sound has
    // been loaded.
    if (e.volumeOffset != 0) resourceServices.setSoundVolumeOffset(e.slot, e.volumeOffset);
  }
  return true;
}

/*
 * Binds the service table to the engine. Each entry is a lambda without captures, which converts
 * to a plain function pointer, so single entries of resourceServices can be replaced at run time.
 */
#include "core/resources/resource_services.h"

#include "core/resources/load_texture.h"
#include "engine/sound.h"
#include "engine/text.h"

ResourceServices EngineResourceServices() {
  ResourceServices s;
  s.loadTexture = [](int32_t slot, const char* path, int32_t mips) { return LoadTexture(slot, path, mips); };
  s.loadBitmapFont = [](float advance, std::optional<nobra::Vec2> cell) {
    return nobra::LoadBitmapFont(advance, cell);
  };
  s.initSound = [] { return nobra::InitSound(); };
  s.loadSound = [](int32_t slot, const char* path, int32_t duplicates, int32_t group, bool stream, double loopStart) {
    return nobra::LoadSound(slot, path, static_cast<uint32_t>(duplicates), group, stream, loopStart);
  };
  s.setSoundGroupVolume = [](int32_t group, float percent) { nobra::SetSoundGroupVolume(group, percent); };
  // A slot outside the sound table is ignored, since indexing with it would write past the table.
  s.setSoundVolumeOffset = [](int32_t slot, int32_t offset) {
    if (slot >= 0 && slot < nobra::kSoundSlotCount) nobra::SoundSlots[static_cast<size_t>(slot)].volumeOffset = offset;
  };
  return s;
}

ResourceServices resourceServices = EngineResourceServices();

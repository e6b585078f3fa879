#include "tests/core/fake_resource_services.h"

#include <string>
#include "core/resources/resource_services.h"

namespace test {

FakeResourceServices& fakeServices() {
  static FakeResourceServices services;
  return services;
}

}  // namespace test

namespace {

using test::fakeServices;

int32_t LoadTexture(int32_t slot, const char* path, int32_t mipLevels) {
  fakeServices().log.push_back("texture " + std::to_string(slot) + " " + path + " " + std::to_string(mipLevels));
  return fakeServices().failingPaths.count(path) ? 1 : 0;
}

int32_t LoadBitmapFont(float advance, std::optional<nobra::Vec2> cell) {
  fakeServices().log.push_back("font " + std::to_string(static_cast<int>(advance)) + " " +
                               std::to_string(static_cast<int>(cell ? cell->x : -1)) + "x" +
                               std::to_string(static_cast<int>(cell ? cell->y : -1)));
  return fakeServices().fontFailure;
}

bool InitSound() {
  fakeServices().log.push_back("init sound");
  return true;
}

bool LoadSound(int32_t slot, const char* path, int32_t duplicates, int32_t group, bool stream, double loopStart) {
  fakeServices().log.push_back("sound " + std::to_string(slot) + " " + path + " " + std::to_string(duplicates) + " " +
                               std::to_string(group) + " " + std::to_string(stream) + " " +
                               std::to_string(static_cast<int>(loopStart)));
  return true;
}

void SetSoundGroupVolume(int32_t group, float percent) {
  fakeServices().log.push_back("group " + std::to_string(group) + " " + std::to_string(static_cast<int>(percent)));
}

void SetSoundVolumeOffset(int32_t slot, int32_t offset) {
  fakeServices().log.push_back("offset " + std::to_string(slot) + " " + std::to_string(offset));
}

}  // namespace

namespace test {

ResourceServices FakeResourceServiceTable() {
  return {LoadTexture, LoadBitmapFont, InitSound, LoadSound, SetSoundGroupVolume, SetSoundVolumeOffset};
}

}  // namespace test

/*
 * Reduces the live game state to one line of text: a few globals are printed directly, while the
 * active sprites are folded into a single 64-bit hash.
 */
#include "tools/sim/trace.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

#include "core/savedata/save_data.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "platform/crt_random.h"
#include "player/my_status.h"

namespace sim {

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

void Mix(uint64_t& hash, uint32_t word) {
  for (int i = 0; i < 4; ++i) {
    // Shifting takes the low byte first whatever the host's byte order: 0x01020304 feeds 04, 03,
    // 02, 01.
    hash ^= (word >> (8 * i)) & 0xFF;
    hash *= kFnvPrime;
  }
}

}  // namespace

uint64_t SpritePoolHash() {
  uint64_t hash = kFnvOffset;
  for (uint32_t i = 0; i < nobra::SpritePool.size(); ++i) {
    const nobra::Sprite& s = nobra::SpritePool[i];
    if (!s.active) continue;
    Mix(hash, i);
    // Raw bits catch differences too small for the three decimals printed for the player; even 0.0
    // and -0.0 hash differently.
    Mix(hash, std::bit_cast<uint32_t>(s.pos.x));
    Mix(hash, std::bit_cast<uint32_t>(s.pos.y));
    Mix(hash, std::bit_cast<uint32_t>(s.pos.z));
  }
  // With no active sprite this is still kFnvOffset.
  return hash;
}

std::string TraceLine(int frame) {
  char line[192];
  std::snprintf(line, sizeof line,
                "frame %d scene %d room %d player %.3f %.3f life %d rand 0x%08" PRIx32 " sprites 0x%016" PRIx64, frame,
                sceneId, SaveData.roomId, gamePlayer.x, gamePlayer.y, gamePlayer.life, platform::crtRandState(),
                SpritePoolHash());
  return line;
}

}  // namespace sim

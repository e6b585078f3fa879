/*
 * Feeds decoded sound into a slot's buffer, either as a looping stream or whole. Open creates the
 * buffer, fills it through Rewind and may start a thread that repeats RefillStep; without the
 * thread, RefillStep has to be called from outside. The atomic state decides whether a step does
 * anything, and StreamLock keeps Rewind and RefillStep from using the decoder and nextHalf_ at
 * once.
 */
#include "engine/stream_player.h"

#include <algorithm>
#include <chrono>

#include "engine/sound_slot.h"
#include "platform/backend.h"

namespace nobra {

namespace audio = platform::audio;

namespace {

// Has to stay well below the half second that one half lasts, or the cursor could cross a half
// between two looks.
constexpr auto kRefillPeriod = std::chrono::milliseconds(100);
std::atomic<StreamRefill> gRefillMode = StreamRefill::Auto;

bool wantThread() {
  switch (gRefillMode.load()) {
    case StreamRefill::Thread:
      return true;
    case StreamRefill::Manual:
      return false;
    case StreamRefill::Auto:
      break;
  }
  return !platform::isHeadless();
}

}  // namespace

std::mutex& StreamLock() {
  static std::mutex lock;
  return lock;
}

// Read when a player opens; a thread already running is not affected.
void SetStreamRefill(StreamRefill mode) { gRefillMode = mode; }

StreamPlayer::StreamPlayer(SoundSlot& owner) : slot(&owner) {}

StreamPlayer::StreamPlayer(SoundSlot& owner, PCMDecoder* source) : slot(&owner) { Open(source); }

StreamPlayer::~StreamPlayer() { StopThread(); }

bool StreamPlayer::Open(PCMDecoder* source) {
  if (source == nullptr || !source->opened) {
    ready = 0;
    return false;
  }
  state = kStreamStopped;
  if (!source->GetWaveFormat(waveFormat)) return false;
  bufferBytes = waveFormat.avgBytesPerSec;  // one second
  slot->buffer = audio::createBuffer(ToBufferFormat(waveFormat), bufferBytes);
  if (!slot->buffer) return false;
  decoder = source;
  if (!Rewind()) return false;
  // A second Open keeps the running thread, which reads the decoder and buffer members afresh on
  // each turn.
  if (!thread.joinable() && wantThread()) {
    stop = 0;
    thread = std::thread(&StreamPlayer::ThreadProc, this);
  }
  ready = 1;
  return true;
}

bool StreamPlayer::LoadWhole(PCMDecoder* source) {
  if (source == nullptr || !source->opened) {
    ready = 0;
    return false;
  }
  state = kStreamStopped;
  if (!source->GetWaveFormat(waveFormat)) return false;
  int64_t length = source->GetLengthBytes();
  if (length <= 0 || length > int64_t{audio::kMaxBufferBytes}) return false;
  bufferBytes = static_cast<uint32_t>(length);
  slot->buffer = audio::createBuffer(ToBufferFormat(waveFormat), bufferBytes);
  if (!slot->buffer) return false;
  decoder = source;
  decoder->Rewind();
  audio::setPosition(slot->buffer, 0);
  audio::Region region;
  if (audio::lock(slot->buffer, 0, 0, region, true)) {
    decoder->Read(region.first, region.firstBytes, nullptr, nullptr);
    audio::unlock(slot->buffer, region);
  }
  StopThread();
  // With ready at 0, Play on this player returns false; the decoded sound stays in the slot's
  // buffer.
  bufferBytes = 0;
  waveFormat = WaveFormat{};
  ready = 0;
  state = kStreamIdle;
  return true;
}

bool StreamPlayer::Rewind() {
  if (decoder == nullptr) return false;
  {
    std::lock_guard lock(StreamLock());
    decoder->Rewind();
    audio::setPosition(slot->buffer, 0);
    nextHalf_ = 0;
    audio::Region region;
    if (audio::lock(slot->buffer, 0, 0, region, true)) {
      decoder->Read(region.first, region.firstBytes, nullptr, nullptr);
      audio::unlock(slot->buffer, region);
      return true;
    }
  }
  // Called after the stream lock is released: StopThread joins a thread that may be waiting for
  // that same lock, and holding it would deadlock.
  ClearAfterFailure();
  return false;
}

void StreamPlayer::ClearAfterFailure() {
  StopThread();
  bufferBytes = 0;
  waveFormat = WaveFormat{};
  ready = 0;
  state = kStreamIdle;
}

bool StreamPlayer::Play(uint8_t loop) {
  if (!ready) return false;
  loopPlay = loop;
  decoder->loop = loop;
  audio::play(slot->buffer, true);
  state = kStreamPlaying;
  return true;
}

void StreamPlayer::StopThread() {
  stop = 1;
  // Taking wakeMutex_ once after setting stop means the thread either sees the flag before it
  // sleeps or is already waiting and gets the notification. Otherwise the wake-up could be missed
  // and the join would last until the period ran out.
  if (thread.joinable()) {
    { std::lock_guard lock(wakeMutex_); }
    wake_.notify_all();
    thread.join();
  }
  stop = 0;
}

void StreamPlayer::RefillStep() {
  if (state == kStreamStopped) {
    std::lock_guard lock(StreamLock());
    nextHalf_ = 0;
    return;
  }
  if (state != kStreamPlaying || decoder == nullptr) return;
  std::lock_guard lock(StreamLock());
  // A stop and rewind may have come between the check above and the lock.
  if (state != kStreamPlaying) return;
  uint32_t half = bufferBytes / 2;
  // Keeps the split on a whole sample frame. With 22050 bytes and blockAlign 2, half goes from
  // 11025 to 11024 and the second part takes 11026.
  half -= half % std::max<uint32_t>(1, waveFormat.blockAlign);
  uint32_t cursor = 0;
  if (half == 0 || !audio::getPosition(slot->buffer, cursor)) return;
  audio::Region region;
  // A half is refilled only once the cursor is in the other one. nextHalf_ changes only after a
  // successful lock, so a failed one is tried again on the next step.
  if (nextHalf_ == 0 && cursor >= half) {
    if (audio::lock(slot->buffer, 0, half, region)) {
      decoder->Read(region.first, region.firstBytes, nullptr, nullptr);
      audio::unlock(slot->buffer, region);
      nextHalf_ = 1;
    }
  } else if (nextHalf_ == 1 && cursor < half) {
    if (audio::lock(slot->buffer, half, bufferBytes - half, region)) {
      decoder->Read(region.first, region.firstBytes, nullptr, nullptr);
      audio::unlock(slot->buffer, region);
      nextHalf_ = 0;
    }
  }
}

void StreamPlayer::ThreadProc() {
  {
    std::lock_guard lock(StreamLock());
    nextHalf_ = 0;
  }
  while (!stop) {
    RefillStep();
    std::unique_lock lock(wakeMutex_);
    // The predicate ends the wait at once if stop was set before it began.
    wake_.wait_for(lock, kRefillPeriod, [this] { return stop != 0; });
  }
}

}  // namespace nobra

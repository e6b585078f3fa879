#include "platform/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "platform/backend.h"

namespace platform::audio {

namespace {

// 64 slots of one buffer and up to 64 duplicates each, with room to spare.
constexpr uint32_t kMaxBuffers = 8192;
constexpr int kChunkFrames = 256;
constexpr uint64_t kOne = uint64_t{1} << 32;  // positions are 32.32 frames

struct Voice {
  bool used = false;
  uint16_t generation = 0;
  Format format;
  uint32_t bytes = 0;
  uint32_t frames = 0;
  uint8_t* data = nullptr;  // what the mixer reads; owned through shared
  std::shared_ptr<uint8_t[]> shared;
  bool playing = false;
  bool looping = false;
  uint64_t position = 0;
  uint64_t step = kOne;
  int32_t volume = kFullVolume;
  float gain = 1.0f;
};

// Everything below is guarded by gMutex. The device callback takes it for
// one mix; nothing under it allocates or frees (data is freed after the
// lock is dropped).
std::mutex gMutex;
std::array<Voice, kMaxBuffers> gVoices;
uint32_t gHighWater = 0;  // voices at or above this index were never used
// Every voice below this index is in use: start-up makes some 1,700 voices
// one after another, and each looked for a free one from the start.
uint32_t gUsedBelow = 0;
bool gOpen = false;
SDL_AudioDeviceID gDevice = 0;

Voice* find(Buffer buffer) {
  uint32_t index = (buffer.id & 0xFFFF) - 1;
  if (buffer.id == 0 || index >= kMaxBuffers) return nullptr;
  Voice& v = gVoices[index];
  if (!v.used || v.generation != (buffer.id >> 16)) return nullptr;
  return &v;
}

Buffer handleOf(uint32_t index) { return Buffer{(uint32_t{gVoices[index].generation} << 16) | (index + 1)}; }

// A free voice, or kMaxBuffers.
uint32_t freeVoice() {
  for (uint32_t i = gUsedBelow; i < kMaxBuffers; ++i) {
    if (!gVoices[i].used) return gUsedBelow = i;
  }
  gUsedBelow = kMaxBuffers;
  return kMaxBuffers;
}

bool supported(const Format& f) {
  return (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.sampleRate >= 1 &&
         f.sampleRate <= 384000;
}

float sampleAt(const Voice& v, uint32_t frame, int channel) {
  const uint8_t* p = v.data + size_t{frame} * v.format.blockAlign();
  if (v.format.bitsPerSample == 8) return (static_cast<float>(p[channel]) - 128.0f) * 256.0f;
  int16_t s;
  std::memcpy(&s, p + channel * 2, 2);
  return static_cast<float>(s);
}

void mixVoice(Voice& v, float* acc, int frames) {
  const bool stereo = v.format.channels == 2;
  for (int i = 0; i < frames; ++i) {
    uint32_t frame = static_cast<uint32_t>(v.position >> 32);
    float frac = static_cast<float>(v.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    uint32_t nextFrame = frame + 1;
    bool hasNext = nextFrame < v.frames || v.looping;
    if (nextFrame >= v.frames) nextFrame = 0;
    float l = sampleAt(v, frame, 0);
    float r = stereo ? sampleAt(v, frame, 1) : l;
    if (frac != 0.0f && hasNext) {
      float l2 = sampleAt(v, nextFrame, 0);
      float r2 = stereo ? sampleAt(v, nextFrame, 1) : l2;
      l += (l2 - l) * frac;
      r += (r2 - r) * frac;
    }
    acc[2 * i] += l * v.gain;
    acc[2 * i + 1] += r * v.gain;
    v.position += v.step;
    uint64_t end = uint64_t{v.frames} << 32;
    if (v.position >= end) {
      if (v.looping) {
        v.position %= end;
      } else {
        v.playing = false;
        v.position = 0;
        return;
      }
    }
  }
}

void mixLocked(int16_t* out, int frames) {
  float acc[kChunkFrames * kOutputChannels];
  while (frames > 0) {
    int n = std::min(frames, kChunkFrames);
    std::fill_n(acc, n * kOutputChannels, 0.0f);
    for (uint32_t i = 0; i < gHighWater; ++i) {
      Voice& v = gVoices[i];
      if (v.used && v.playing && v.data != nullptr) mixVoice(v, acc, n);
    }
    for (int i = 0; i < n * kOutputChannels; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(std::lrint(acc[i]), -32768L, 32767L));
    }
    out += n * kOutputChannels;
    frames -= n;
  }
}

void deviceCallback(void*, Uint8* stream, int len) {
  std::lock_guard lock(gMutex);
  mixLocked(reinterpret_cast<int16_t*>(stream), len / (kOutputChannels * 2));
}

// The sound systems under SDL print their own complaints to stderr while
// they look for a device (eight lines on a machine with none); the game
// says in one line whether it runs silent, so they are sent nowhere.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool openDevice() {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = kOutputChannels;
  want.samples = 1024;
  want.callback = deviceCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (gDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(gDevice, 0);
  return true;
}

// A machine with no usable sound output still runs the game: the mixer then
// plays into SDL's silent driver, which consumes the mix in real time, so
// sounds start, end and stream exactly as they would with a device.
bool openSilentDevice() {
  std::fprintf(stderr, "sound: no sound output (%s); the game runs silent\n", SDL_GetError());
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool opened = openDevice();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return opened;
}

// Takes the voice out of the table; the caller drops the returned data
// after unlocking.
std::shared_ptr<uint8_t[]> retire(Voice& v) {
  std::shared_ptr<uint8_t[]> data = std::move(v.shared);
  uint16_t generation = static_cast<uint16_t>(v.generation + 1);
  v = Voice{};
  v.generation = generation;
  gUsedBelow = std::min(gUsedBelow, static_cast<uint32_t>(&v - gVoices.data()));
  return data;
}

}  // namespace

float gainFromVolume(int32_t hundredthsDb) {
  if (hundredthsDb <= kSilence) return 0.0f;
  if (hundredthsDb >= kFullVolume) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

bool init() {
  if (isOpen()) return true;
  if (!isHeadless() && !openDevice() && !openSilentDevice()) return false;
  std::lock_guard lock(gMutex);
  gOpen = true;
  return true;
}

void shutdown() {
  if (gDevice != 0) {
    SDL_CloseAudioDevice(gDevice);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDevice = 0;
  }
  std::array<std::shared_ptr<uint8_t[]>, 64> batch;
  for (uint32_t i = 0; i < kMaxBuffers;) {
    size_t n = 0;
    {
      std::lock_guard lock(gMutex);
      gOpen = false;
      for (; i < kMaxBuffers && n < batch.size(); ++i) {
        if (gVoices[i].used) batch[n++] = retire(gVoices[i]);
      }
    }
    for (size_t k = 0; k < n; ++k) batch[k].reset();
  }
}

bool isOpen() {
  std::lock_guard lock(gMutex);
  return gOpen;
}

Buffer createBuffer(const Format& format, uint32_t bytes) {
  if (!supported(format) || bytes < format.blockAlign() || bytes > kMaxBufferBytes) return {};
  std::shared_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[bytes]);
  if (!data) return {};
  // Silence: 8-bit samples are unsigned around 128.
  std::memset(data.get(), format.bitsPerSample == 8 ? 0x80 : 0, bytes);
  std::lock_guard lock(gMutex);
  uint32_t index = freeVoice();
  if (!gOpen || index == kMaxBuffers) return {};
  Voice& v = gVoices[index];
  v.used = true;
  v.format = format;
  v.bytes = bytes;
  v.frames = bytes / format.blockAlign();
  v.data = data.get();
  v.shared = std::move(data);
  v.step = (uint64_t{format.sampleRate} << 32) / kOutputRate;
  gHighWater = std::max(gHighWater, index + 1);
  return handleOf(index);
}

Buffer duplicateBuffer(Buffer source) {
  std::lock_guard lock(gMutex);
  Voice* src = find(source);
  uint32_t index = freeVoice();
  if (src == nullptr || index == kMaxBuffers) return {};
  Voice& v = gVoices[index];
  v.used = true;
  v.format = src->format;
  v.bytes = src->bytes;
  v.frames = src->frames;
  v.data = src->data;
  v.shared = src->shared;
  v.step = src->step;
  v.volume = src->volume;
  v.gain = src->gain;
  gHighWater = std::max(gHighWater, index + 1);
  return handleOf(index);
}

void release(Buffer buffer) {
  std::shared_ptr<uint8_t[]> data;
  std::lock_guard lock(gMutex);
  if (Voice* v = find(buffer)) data = retire(*v);
  // data is freed here, after the lock: the guard was declared last.
}

bool lock(Buffer buffer, uint32_t offset, uint32_t count, Region& out, bool entire) {
  out = Region{};
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  if (v == nullptr) return false;
  if (entire) {
    offset = 0;
    count = v->bytes;
  }
  if (offset >= v->bytes || count == 0 || count > v->bytes) return false;
  out.first = v->data + offset;
  out.firstBytes = std::min(count, v->bytes - offset);
  if (out.firstBytes < count) {
    out.second = v->data;
    out.secondBytes = count - out.firstBytes;
  }
  return true;
}

void unlock(Buffer buffer, const Region&) {
  // Taking the mixer's lock is what makes the writes visible to it.
  std::lock_guard lock(gMutex);
  (void)find(buffer);
}

bool play(Buffer buffer, bool looping) {
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  if (v == nullptr) return false;
  v->looping = looping;
  v->playing = true;
  return true;
}

void stop(Buffer buffer) {
  std::lock_guard lock(gMutex);
  if (Voice* v = find(buffer)) v->playing = false;
}

bool setPosition(Buffer buffer, uint32_t byteOffset) {
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  if (v == nullptr || byteOffset >= v->bytes) return false;
  v->position = uint64_t{byteOffset / v->format.blockAlign()} << 32;
  if (v->position >= uint64_t{v->frames} << 32) v->position = 0;
  return true;
}

bool getPosition(Buffer buffer, uint32_t& playByte) {
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  if (v == nullptr) return false;
  playByte = static_cast<uint32_t>(v->position >> 32) * v->format.blockAlign();
  return true;
}

bool isPlaying(Buffer buffer) {
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  return v != nullptr && v->playing;
}

bool setVolume(Buffer buffer, int32_t hundredthsDb) {
  int32_t clamped = std::clamp(hundredthsDb, kSilence, kFullVolume);
  float gain = gainFromVolume(clamped);
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  if (v == nullptr) return false;
  v->volume = clamped;
  v->gain = gain;
  return true;
}

int32_t volume(Buffer buffer) {
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  return v != nullptr ? v->volume : kSilence;
}

uint32_t bufferBytes(Buffer buffer) {
  std::lock_guard lock(gMutex);
  Voice* v = find(buffer);
  return v != nullptr ? v->bytes : 0;
}

void mix(int16_t* out, int frames) {
  std::lock_guard lock(gMutex);
  mixLocked(out, frames);
}

int playingCount() {
  std::lock_guard lock(gMutex);
  int n = 0;
  for (uint32_t i = 0; i < gHighWater; ++i) n += gVoices[i].used && gVoices[i].playing;
  return n;
}

}  // namespace platform::audio

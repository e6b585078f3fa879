#pragma once
// Sound buffers and the mixer that plays them.
//
// A buffer holds PCM frames (1 or 2 channels, 8-bit unsigned or 16-bit
// signed, any rate) and plays once or looping from its play position, at a
// volume in hundredths of a decibel: gain 10^(v/2000), -10000 silent, 0 full.
// A duplicate shares its source's data but has its own position, volume and
// playing state. Stopping keeps the position; a buffer that plays to its end
// without looping stops and goes back to position 0. Playing a buffer that
// already plays only changes its looping flag.
//
// Real backend: an SDL audio device pulls the mix on its own thread.
// Headless: no device; the harness pulls the mix with mix() and looks at
// which buffers play. Either way every operation may be called from any
// thread. lock() hands out pointers into the buffer's memory: the caller
// writes only regions the play cursor is not in (as a refill does), and
// unlock() publishes the writes to the mixer.
#include <cstdint>

namespace platform::audio {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;  // interleaved signed 16-bit
constexpr int32_t kSilence = -10000;
constexpr int32_t kFullVolume = 0;
// No buffer may be larger; a damaged file cannot ask for more.
constexpr uint32_t kMaxBufferBytes = 256u << 20;

struct Format {
  uint16_t channels = 0;       // 1 or 2
  uint32_t sampleRate = 0;     // 1 .. 384000
  uint16_t bitsPerSample = 0;  // 8 or 16
  uint32_t blockAlign() const { return uint32_t{channels} * bitsPerSample / 8; }
  uint32_t bytesPerSecond() const { return blockAlign() * sampleRate; }
};

// A handle; the default one names no buffer, and every operation on it (or
// on a released one) does nothing and reports failure.
struct Buffer {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Buffer, Buffer) = default;
};

struct Region {
  uint8_t* first = nullptr;
  uint32_t firstBytes = 0;
  uint8_t* second = nullptr;  // the part that wraps to the start, if any
  uint32_t secondBytes = 0;
};

// Linear gain of a volume in hundredths of a decibel (clamped to -10000..0).
float gainFromVolume(int32_t hundredthsDb);

// Real backend: opens the default audio device (false when there is none).
// Headless: always true. True at once when already open.
bool init();
// Releases every buffer and closes the device.
void shutdown();
bool isOpen();

// A silent buffer of the given size; nothing when not open, the format is
// unsupported, the size is 0, above kMaxBufferBytes or the table is full.
Buffer createBuffer(const Format& format, uint32_t bytes);
Buffer duplicateBuffer(Buffer source);
void release(Buffer buffer);

// bytes [offset, offset + count) of the buffer, wrapping past its end into
// the second region; entire = the whole buffer whatever offset and count say.
bool lock(Buffer buffer, uint32_t offset, uint32_t count, Region& out, bool entire = false);
void unlock(Buffer buffer, const Region& region);

bool play(Buffer buffer, bool looping);
void stop(Buffer buffer);
bool setPosition(Buffer buffer, uint32_t byteOffset);
// The play cursor in bytes from the start of the buffer.
bool getPosition(Buffer buffer, uint32_t& playByte);
bool isPlaying(Buffer buffer);
bool setVolume(Buffer buffer, int32_t hundredthsDb);
int32_t volume(Buffer buffer);
uint32_t bufferBytes(Buffer buffer);

// Mixes the next frames of every playing buffer into out (kOutputChannels
// interleaved samples per frame) and advances their play cursors. The real
// device calls this itself; the harness calls it headless.
void mix(int16_t* out, int frames);
// How many buffers play now.
int playingCount();

}  // namespace platform::audio

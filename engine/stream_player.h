#pragma once
// Plays a decoder through a one-second buffer that a refill thread keeps
// filled half by half, or decodes a whole stream into one buffer.
//
// The refill thread wakes every 100 ms and, under the stream lock, refills the
// half the play cursor has just left, so the decoder stays half a second to a
// second ahead and wraps to its loop start inside a refill. Headless, no
// thread is started (unless asked for): the harness calls RefillStep after it
// pulls mixed samples, so nothing depends on real time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/pcm_decoder.h"
#include "engine/wave_format.h"

namespace nobra {

struct SoundSlot;

// The one process-wide lock around every decoder read and rewind that fills a
// stream buffer, and every lock of such a buffer.
std::mutex& StreamLock();

enum class StreamRefill {
  Auto,    // a thread on the real backend; driven by the harness when headless
  Thread,  // always a thread
  Manual,  // never a thread: someone calls RefillStep
};
void SetStreamRefill(StreamRefill mode);

enum StreamState : int32_t { kStreamIdle = 0, kStreamPlaying = 1, kStreamStopped = 3 };

class StreamPlayer {
 public:
  explicit StreamPlayer(SoundSlot& slot);
  // Opens the decoder at once (see Open).
  StreamPlayer(SoundSlot& slot, PCMDecoder* decoder);
  ~StreamPlayer();
  StreamPlayer(const StreamPlayer&) = delete;
  StreamPlayer& operator=(const StreamPlayer&) = delete;

  // Creates the slot's one-second main buffer, fills it from the start of the
  // decoder and starts the refill thread. The decoder stays the caller's.
  bool Open(PCMDecoder* decoder);
  // Decodes the whole stream into the slot's main buffer; no thread remains
  // and the player is no longer needed afterwards.
  bool LoadWhole(PCMDecoder* decoder);
  // Rewinds the decoder and refills the whole buffer from the start. A buffer
  // that cannot be locked ends the thread and leaves the player not ready.
  bool Rewind();
  // The buffer always plays looping; loop decides whether the decoder wraps.
  bool Play(uint8_t loop);
  // Ends the refill thread and waits for it.
  void StopThread();
  // One turn of the refill thread.
  void RefillStep();
  bool HasThread() const { return thread.joinable(); }

  PCMDecoder* decoder = nullptr;
  WaveFormat waveFormat;
  uint32_t bufferBytes = 0;
  SoundSlot* slot = nullptr;
  uint8_t ready = 0;
  std::thread thread;
  std::atomic<uint8_t> stop = 0;
  uint8_t loopPlay = 1;
  std::atomic<int32_t> state = kStreamIdle;

 private:
  void ThreadProc();
  void ClearAfterFailure();

  int nextHalf_ = 0;  // 0 = the first half is refilled next; under StreamLock
  std::mutex wakeMutex_;
  std::condition_variable wake_;
};

}  // namespace nobra

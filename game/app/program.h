#pragma once
// The program from start to end: the global records' start values, the
// start-up sequence, the main loop and the two ways out.
//
// Every global record is set up by InitGlobals in dependency order and torn
// down by the one ordered teardown at the end of a run; no global has a
// destructor that reaches another global. Main thread only.
#include <cstdint>

// Exit codes besides the quit message's own (0): the start-up failed, the
// run ended with archives or settings that could not be written, or it ended
// in the error scene (a room that could not be loaded, an object without its
// sprite). Scripts that run the game must be able to tell a lost save or a
// failure from a clean end.
constexpr int32_t kExitStartUpFailed = 1;
constexpr int32_t kExitNotSaved = 3;
constexpr int32_t kExitErrorScene = 4;

// Global records to their start values: graphics and map, object world,
// game records, archives, settings defaults, frame pacer, scenes.
void InitGlobals();

// Settings, archives (with their damage warnings) and the window for the
// window mode. 0, or E_FAIL when the window cannot be made.
int32_t InitApplication();

// InitGlobals and the start-up sequence up to the opening scene. False after
// a failure: its box was shown, the failure teardown ran and nothing was
// written.
bool StartUp();

// Wall-clock milliseconds of each step of the last StartUp, for measuring.
struct StartUpTimes {
  // heapWait: the wait for the heap made ready on a worker, between the
  // window and the device.
  double application, heapWait, device, inputAndSound, nowLoading, pictures, soundEffects, sprites;
};
extern StartUpTimes startUpTimes;

enum class LoopTurn { Message, Frame, Quit };

// One turn of the main loop: a waiting message is taken and dispatched, or,
// when none waits, one game frame runs. Quit: the quit message was taken,
// its code is in exitCode.
LoopTurn RunLoopTurn(int32_t& exitCode);

// One game frame: buttons, sound guards, the scene, the frame pacer, the
// frame-skip rule, the frame count.
void RunMainLoopFrame();

// After the quit message: archives, management file and settings written,
// then everything released. False when a file could not be written (already
// reported to the player).
bool ShutDown();

// The exit code of a run whose loop ended with `loopExitCode` and whose
// final writes (ShutDown) came to `filesWritten`: a clean end with a file
// not written is kExitNotSaved. The program, the simulator and the test
// harness all end a run so.
int32_t ExitCodeAfterShutDown(int32_t loopExitCode, bool filesWritten);

// All of it; the program's exit code.
int32_t RunProgram();

#pragma once
// Which implementation of the platform services runs.
//
// Real: SDL2 window, events, input, audio device and an OpenGL context.
// Headless: no SDL at all; queues, clocks and input that the test harness
// drives. Chosen once, before any service is used; MORVETALNA_HEADLESS=1 in
// the environment asks for the headless one.

namespace platform {

enum class Backend { Real, Headless };

void selectBackend(Backend backend);
Backend currentBackend();
inline bool isHeadless() { return currentBackend() == Backend::Headless; }

// The backend the environment asks for (MORVETALNA_HEADLESS=1 -> Headless).
Backend backendFromEnvironment();

}  // namespace platform

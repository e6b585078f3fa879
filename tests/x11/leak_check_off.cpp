// The GL driver of these tests leaves what the sanitizer cannot name, as in
// the SDL tests.
#include "tests/sdl/leak_check_off.cpp"

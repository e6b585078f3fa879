// These tests load the system's GL driver through SDL, which unloads it again
// and leaves allocations that no suppression can name; leak checking is off
// for this program only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

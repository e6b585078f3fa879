// Frames of room 100 drawn through GL (SDL_VIDEODRIVER=offscreen where there
// is no display) with the world running and the player running to and fro,
// each waited for, in a 640 x 480 and a 1280 x 960 window, each beside the
// floor: a bare GL frame of the same size. Goal: 1280 x 960 under 4 ms on a
// software rasteriser with 8 threads.
#include "bench/scene_bench.h"

int main() {
  const bench::Scene scene{"game_draw_bench", "room 100"};
  const bench::FrameFigures small = bench::TimeFrames(scene, 1);
  const bench::FrameFigures large = bench::TimeFrames(scene, 4);
  std::printf("game_draw_bench: room 100 drawn through GL, the world running\n");
  std::printf("  load average %.1f; CPU is the main thread's alone, medians throughout\n", bench::LoadAverage());
  bench::PrintFrames(small, nullptr);
  bench::PrintFrames(large, "< 4 ms wall");
  return 0;
}

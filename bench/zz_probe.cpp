/*
 * Runs the BOSS_MORVECORE fight headless for 400 frames from a chosen state, then adds up the
 * screen area of the sprites standing at the end, by definition. The boss gets its two doors and
 * its state before the first step, and only the last frame's sprites are measured.
 */
#include "bench/game_bench_setup.h"
#include "bosses/morvecore/morvecore.h"
#include "core/world/obj_table.h"
#include "objects/obj_door.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <vector>
int main() {
  bench::RunningGame game(platform::Backend::Headless, 1, 504, 2, 16);
  SaveData.byte(kSaveBytePowerOn) = 1;
  auto* director = SpawnObject<BOSS_MORVECORE>();
  director->entryDoor() = ObjRef::Of(SpawnObject<OBJ_DOOR>(0.0f, 16.0f, uint8_t{0}, 503, 15.0f, 4.0f, 80, uint8_t{1}));
  director->exitDoor() = ObjRef::Of(SpawnObject<OBJ_DOOR>(18.0f, 16.0f, uint8_t{0}, 518, 2.0f, 5.0f, 117, uint8_t{0}));
  // The environment variable ST picks the starting state, 50 without it. Text that is no number
  // gives 0.
  director->fightState = getenv("ST") ? atoi(getenv("ST")) : 50; director->counter = 0;
  drawThisFrame = 1;
  bench::Runner r;
  for (int f = 0; f < 400; ++f) { r.Step(); RunGameFrame(); }
  std::map<int, std::pair<int,double>> byDef; double total = 0; int n = 0;
  // Slot 0 is left out.
  for (int i = 1; i < 7500; ++i) {
    const auto& s = nobra::SpritePool[i];
    if (!s.active || !s.def || s.def->vertexCount == 0 || s.drawGroup == 0) continue;
    const auto* v = &nobra::SpriteVertices[4*i];
    // quad area (parallelogram) clipped roughly to screen
    std::vector<std::pair<double,double>> poly = {{v[0].x,v[0].y},{v[1].x,v[1].y},{v[3].x,v[3].y},{v[2].x,v[2].y}};
    // One clipping pass: corners inside the edge stay, and each side that crosses it adds the
    // crossing point. The four calls below work on the polygon left by the one before.
    auto clip = [&](auto inside, auto inter) { std::vector<std::pair<double,double>> out; for (size_t k=0;k<poly.size();++k){auto a=poly[k], b=poly[(k+1)%poly.size()]; bool ia=inside(a), ib=inside(b); if(ia) out.push_back(a); if(ia!=ib) out.push_back(inter(a,b));} poly=out; };
    auto lerp=[](auto a, auto b, double t){ return std::pair<double,double>{a.first+(b.first-a.first)*t, a.second+(b.second-a.second)*t}; };
    // Called only for a side with one end in and one out, so the two coordinates differ and the
    // division holds.
    clip([](auto p){return p.first>=0;}, [&](auto a, auto b){return lerp(a,b,(0-a.first)/(b.first-a.first));});
    clip([](auto p){return p.first<=640;}, [&](auto a, auto b){return lerp(a,b,(640-a.first)/(b.first-a.first));});
    clip([](auto p){return p.second>=0;}, [&](auto a, auto b){return lerp(a,b,(0-a.second)/(b.second-a.second));});
    clip([](auto p){return p.second<=480;}, [&](auto a, auto b){return lerp(a,b,(480-a.second)/(b.second-a.second));});
    // Half the sum of the cross products. A polygon clipped away entirely gives 0.
    double area = 0; for (size_t k=0;k<poly.size();++k){auto a=poly[k], b=poly[(k+1)%poly.size()]; area += a.first*b.second-b.first*a.second;} area = std::fabs(area)/2;
    byDef[s.defIndex].first++; byDef[s.defIndex].second += area; total += area; ++n;
  }
  std::printf("sprites %d total area %.0f (screen %d)\n", n, total, 640*480);
  // Only definitions covering more than 5000 pixels are listed; the total above includes the rest.
  for (auto& [d, p] : byDef) if (p.second > 5000) std::printf("def %d count %d area %.0f\n", d, p.first, p.second);
}

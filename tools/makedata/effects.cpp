/*
 * Synthesises the sound effects from a table of recipes, each a list of tone and noise layers.
 * EffectNames gives the names to build, and MakeEffect looks one up, renders its layers into a
 * single mono buffer and converts the mix to 16-bit samples. The name is the only link between the
 * two tables, so an effect has to be added to both. Nothing is shared or changed between calls
 * here, which lets BuildDataSet make effects on several threads.
 */
#include "tools/makedata/effects.h"

#include <array>

#include "tools/makedata/synth.h"

namespace makedata {

namespace {

// Samples per second. Recipe lengths are in seconds and are multiplied by this to size the buffer.
constexpr int kRate = 22050;

// The numbers run from 10 to 53 without 38, which makes the 43 entries. The array size is written
// out: an extra row does not compile, while a removed row leaves a blank entry at the end that
// EffectNames would still hand out.
constexpr std::array<EffectName, 43> kEffects{{
    {10, "_cursor.wav"},  {11, "_decide.wav"},    {12, "_save.wav"},    {13, "_sky.wav"},      {14, "_attack.wav"},
    {15, "_hit.wav"},     {16, "_needle.wav"},    {17, "_block.wav"},   {18, "_step.wav"},     {19, "_walk.wav"},
    {20, "_fire.wav"},    {21, "_firedel.wav"},   {22, "_damage.wav"},  {23, "_damager.wav"},  {24, "_lasers.wav"},
    {25, "_laser.wav"},   {26, "_guard.wav"},     {27, "_power.wav"},   {28, "_wind.wav"},     {29, "_crash.wav"},
    {30, "_cutin.wav"},   {31, "_dash.wav"},      {32, "_reflect.wav"}, {33, "_break.wav"},    {34, "_pblock.wav"},
    {35, "_sliding.wav"}, {36, "_thunder.wav"},   {37, "_voice.wav"},   {39, "_recover.wav"},  {40, "_laser2.wav"},
    {41, "_spark.wav"},   {42, "_sparkdel.wav"},  {43, "_bomb.wav"},    {44, "_flash.wav"},    {45, "_cat.wav"},
    {46, "_cannon.wav"},  {47, "_heavywalk.wav"}, {48, "_open.wav"},    {49, "_dashseal.wav"}, {50, "_zonde.wav"},
    {51, "_freeze.wav"},  {52, "_laserl.wav"},    {53, "_quake.wav"},
}};

// Equal f0 and f1 give a steady pitch, different ones a slide. The release is set to 30% of the
// length, so a layer of 0.5 gets 0.15; fields not set here keep the defaults of Layer.
Layer Tone(Wave w, double f0, double f1, double start, double len, double vol) {
  Layer l;
  l.wave = w;
  l.startHz = f0;
  l.endHz = f1;
  l.start = start;
  l.length = len;
  l.volume = vol;
  l.release = len * 0.3;
  return l;
}

// Built through Tone so that noise gets the same release rule. A decay of 0, the default, is what
// a plain Tone call is wrapped in Decaying to change.
Layer Noise(double start, double len, double vol, double lowpass, double decay = 0) {
  Layer l = Tone(Wave::kNoise, 1, 1, start, len, vol);
  l.lowpass = lowpass;
  l.decay = decay;
  return l;
}

// Takes and returns a layer by value, as Vibrato does, so the helpers can be wrapped around a Tone
// call inside the table.
Layer Decaying(Layer l, double decay) {
  l.decay = decay;
  return l;
}

Layer Vibrato(Layer l, double hz, double depth) {
  l.vibratoHz = hz;
  l.vibratoDepth = depth;
  return l;
}

// The length is that of the whole sound, and each layer has its own start and length within it.
// Every recipe below ends its layers in time: the last note of _save.wav starts at 0.3 and lasts
// 0.6, which just fills its 0.9.
struct Recipe {
  std::string_view name;
  double length;
  std::vector<Layer> layers;
};

// Builds the whole table anew on each call, which is cheap next to rendering. Each name in
// kEffects has its recipe here; the order of the rows does not matter, as they are found by name.
std::vector<Recipe> Recipes() {
  using enum Wave;
  // Notes in sequence are made by staggered starts: _decide.wav plays 880 Hz from 0 to 0.07 and
  // 1320 Hz from there on. Layers with the same start sound together, and close pitches beat: the
  // 1800 and 1870 Hz of _guard.wav differ by 70 Hz, which gives it a rough, metallic ring.
  return {
      {"_cursor.wav", 0.05, {Tone(kSquare, 1320, 1320, 0, 0.045, 0.4)}},
      {"_decide.wav", 0.2, {Tone(kSquare, 880, 880, 0, 0.07, 0.4), Tone(kSquare, 1320, 1320, 0.07, 0.12, 0.4)}},
      {"_save.wav",
       0.9,
       {Decaying(Tone(kSine, 523, 523, 0, 0.5, 0.5), 4), Decaying(Tone(kSine, 659, 659, 0.1, 0.5, 0.5), 4),
        Decaying(Tone(kSine, 784, 784, 0.2, 0.5, 0.5), 4), Decaying(Tone(kSine, 1047, 1047, 0.3, 0.6, 0.5), 4)}},
      {"_sky.wav",
       2.0,
       {Noise(0, 2.0, 0.5, 0.05), Vibrato(Tone(kSine, 220, 220, 0, 2.0, 0.15), 0.5, 0.01),
        Vibrato(Tone(kSine, 330, 330, 0, 2.0, 0.1), 0.75, 0.01)}},
      {"_attack.wav", 0.18, {Noise(0, 0.16, 0.6, 0.6), Tone(kSaw, 900, 300, 0, 0.12, 0.2)}},
      {"_hit.wav", 0.15, {Noise(0, 0.12, 0.9, 0.8, 25), Decaying(Tone(kSine, 160, 60, 0, 0.12, 0.7), 20)}},
      {"_needle.wav", 0.1, {Decaying(Tone(kSine, 2000, 2600, 0, 0.09, 0.5), 30)}},
      {"_block.wav", 0.25, {Noise(0, 0.22, 0.8, 0.35, 12), Tone(kSquare, 180, 90, 0, 0.15, 0.3)}},
      {"_step.wav", 0.08, {Decaying(Tone(kSine, 120, 50, 0, 0.07, 0.8), 30), Noise(0, 0.03, 0.2, 0.3)}},
      {"_walk.wav", 0.05, {Noise(0, 0.04, 0.4, 0.5, 60)}},
      {"_fire.wav", 0.25, {Tone(kSaw, 700, 200, 0, 0.22, 0.4), Noise(0, 0.2, 0.3, 0.4, 8)}},
      {"_firedel.wav", 0.18, {Noise(0, 0.16, 0.7, 0.5, 18)}},
      {"_damage.wav", 0.3, {Tone(kSquare, 420, 140, 0, 0.28, 0.5), Noise(0, 0.1, 0.3, 0.7)}},
      {"_damager.wav", 0.35, {Tone(kTriangle, 300, 900, 0, 0.32, 0.6)}},
      {"_lasers.wav", 0.18, {Tone(kSquare, 2200, 800, 0, 0.16, 0.35)}},
      {"_laser.wav", 0.35, {Vibrato(Tone(kSaw, 1500, 1000, 0, 0.32, 0.4), 30, 0.03)}},
      {"_guard.wav",
       0.16,
       {Decaying(Tone(kSquare, 1800, 1800, 0, 0.15, 0.3), 20), Decaying(Tone(kSquare, 1870, 1870, 0, 0.15, 0.3), 20)}},
      {"_power.wav", 0.7, {Tone(kSaw, 200, 1200, 0, 0.65, 0.45), Tone(kSquare, 100, 600, 0, 0.65, 0.15)}},
      {"_wind.wav", 0.7, {[] {
         // None of the helpers sets an attack, so this layer is adjusted in a lambda called on the
         // spot. The long attack makes the wind swell rather than start at full level.
         Layer l = Noise(0, 0.65, 0.7, 0.12);
         l.attack = 0.25;
         return l;
       }()}},
      {"_crash.wav", 0.9, {Noise(0, 0.85, 1.0, 0.6, 5), Noise(0, 0.5, 0.5, 0.1, 6)}},
      {"_cutin.wav",
       0.45,
       {Tone(kSquare, 784, 784, 0, 0.1, 0.35), Tone(kSquare, 988, 988, 0.1, 0.1, 0.35),
        Tone(kSquare, 1175, 1175, 0.2, 0.22, 0.35)}},
      {"_dash.wav", 0.22, {Noise(0, 0.2, 0.6, 0.3), Tone(kTriangle, 300, 700, 0, 0.2, 0.3)}},
      {"_reflect.wav", 0.18, {Decaying(Tone(kSine, 1600, 2400, 0, 0.16, 0.5), 15)}},
      {"_break.wav", 0.45, {Noise(0, 0.4, 0.9, 0.7, 7), Tone(kSquare, 110, 55, 0, 0.3, 0.4)}},
      {"_pblock.wav", 0.4, {Noise(0, 0.3, 0.7, 0.5, 10), Decaying(Tone(kSine, 1400, 1400, 0.05, 0.3, 0.4), 10)}},
      {"_sliding.wav", 0.45, {Noise(0, 0.42, 0.4, 0.2)}},
      {"_thunder.wav", 1.1, {Noise(0, 1.05, 1.0, 0.9, 6), Noise(0.05, 1.0, 0.6, 0.05, 3)}},
      {"_voice.wav",
       0.35,
       {Vibrato(Tone(kSquare, 330, 280, 0, 0.32, 0.4), 7, 0.04), Tone(kSine, 660, 560, 0, 0.32, 0.2)}},
      {"_recover.wav",
       0.6,
       {Decaying(Tone(kSine, 660, 660, 0, 0.25, 0.4), 6), Decaying(Tone(kSine, 880, 880, 0.12, 0.25, 0.4), 6),
        Decaying(Tone(kSine, 1320, 1320, 0.24, 0.35, 0.4), 6)}},
      {"_laser2.wav", 0.28, {Tone(kSquare, 900, 1800, 0, 0.26, 0.35)}},
      {"_spark.wav", 0.12, {Noise(0, 0.1, 0.6, 1, 30), Decaying(Tone(kSquare, 3000, 2000, 0, 0.08, 0.2), 40)}},
      {"_sparkdel.wav", 0.28, {Noise(0, 0.26, 0.5, 1, 10), Noise(0.1, 0.1, 0.4, 1, 30)}},
      {"_bomb.wav", 0.8, {Noise(0, 0.75, 1.0, 0.25, 5), Decaying(Tone(kSine, 90, 35, 0, 0.7, 0.9), 5)}},
      {"_flash.wav", 0.55, {Noise(0, 0.5, 0.4, 1, 4), Tone(kSine, 800, 2400, 0, 0.5, 0.4)}},
      {"_cat.wav",
       0.45,
       {Vibrato(Tone(kSine, 700, 560, 0, 0.42, 0.5), 6, 0.05), Tone(kTriangle, 1400, 1120, 0, 0.42, 0.15)}},
      {"_cannon.wav", 0.45, {Noise(0, 0.4, 0.9, 0.4, 9), Decaying(Tone(kSine, 120, 45, 0, 0.4, 0.9), 9)}},
      {"_heavywalk.wav", 0.28, {Decaying(Tone(kSine, 70, 40, 0, 0.26, 1.0), 12), Noise(0, 0.08, 0.3, 0.2)}},
      {"_open.wav",
       0.35,
       {Tone(kSquare, 200, 200, 0, 0.08, 0.3), Tone(kSquare, 260, 260, 0.1, 0.08, 0.3),
        Tone(kSquare, 330, 330, 0.2, 0.12, 0.3)}},
      {"_dashseal.wav", 0.35, {Tone(kTriangle, 400, 1600, 0, 0.32, 0.5), Noise(0, 0.3, 0.2, 0.6)}},
      {"_zonde.wav", 0.35, {Vibrato(Tone(kSine, 1000, 1000, 0, 0.32, 0.45), 18, 0.08)}},
      {"_freeze.wav",
       0.7,
       {Tone(kSine, 2400, 600, 0, 0.65, 0.35), Vibrato(Tone(kTriangle, 3200, 900, 0, 0.65, 0.2), 25, 0.02)}},
      {"_laserl.wav", 0.9, {Vibrato(Tone(kSaw, 1200, 1150, 0, 0.85, 0.35), 12, 0.02), Noise(0, 0.85, 0.15, 0.8)}},
      {"_quake.wav", 2.0, {Noise(0, 2.0, 1.0, 0.03), Vibrato(Tone(kSine, 45, 45, 0, 2.0, 0.4), 3, 0.2)}},
  };
}

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const EffectName> EffectNames() { return kEffects; }

// A name without a recipe still gives a sound, a short 880 Hz beep, so a missing or misspelt
// recipe shows up by ear and not as a failed build.
WaveSound MakeEffect(std::string_view name) {
  Recipe recipe{name, 0.1, {Tone(Wave::kSine, 880, 880, 0, 0.09, 0.4)}};
  for (auto& r : Recipes())
    if (r.name == name) recipe = r;
  // Looped effects (the title's sky, the collapse rumble) fade over their
  // whole length in and out so the loop point does not click.
  const bool looped = name == "_sky.wav" || name == "_quake.wav";
  // The product is cut to whole samples: 0.05 seconds of _cursor.wav give 1102 from 1102.5. The
  // buffer starts as silence, and all layers are rendered into it in turn.
  std::vector<float> buffer(static_cast<size_t>(recipe.length * kRate));
  // A copy of each layer, so the looped case can change its envelope without touching the recipe.
  for (Layer layer : recipe.layers) {
    if (looped) layer.attack = layer.release = 0;
    RenderLayer(buffer, 1, kRate, layer, looped);
  }
  WaveSound sound;
  sound.sampleRate = kRate;
  sound.channels = 1;
  // Converted once, after the last layer, because the level of the mix is known only when all
  // layers are in the buffer.
  sound.samples = ToPcm16(buffer, kEffectPeak, 4.0f);
  return sound;
}

}  // namespace makedata

// 7500 alpha-blended textured quads at 640 x 480, three ways, one frame of
// each in turn so that a change of load on the machine hits all three alike:
//  - the layer: one strip per quad from the sprite vertex buffer through
//    platform/gfx, one world transform for all;
//  - the sprite pool: 7499 sprites, each with its own place and angle, filled
//    and drawn by the engine's passes (a transform per quad);
//  - a minimal raw GL loop (one buffer upload, one indexed draw), the floor.
// Twice: with 32 x 32 quads, where the software rasteriser's filling takes
// most of a frame, and with 2 x 2 quads, where it takes little and the CPU
// cost of each way shows. Prints the median wall time per frame of each and
// the main thread's CPU time (the rasteriser's threads are not in it), with
// their ratios to the floor; the target is 1.15 x the raw loop or better for
// both, in wall time with the large quads.
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_harness.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "platform/backend.h"
#include "platform/window.h"

namespace {

using namespace nobra;
namespace gfx = platform::gfx;

constexpr int kQuads = 7500;
constexpr int kWarmup = 10;
constexpr int kFrames = 100;

struct Placement {
  float x, y;
};

float quadSize = 32;

void fillQuads(const std::vector<Placement>& at, SpriteVertex* v) {
  const float d = quadSize;
  for (size_t i = 0; i < at.size(); ++i) {
    const float x = at[i].x, y = at[i].y;
    v[i * 4 + 0] = {x, y, 0, 0xC0FFFFFF, 0, 0};
    v[i * 4 + 1] = {x + d, y, 0, 0xC0FFFFFF, 1, 0};
    v[i * 4 + 2] = {x, y + d, 0, 0xC0FFFFFF, 0, 1};
    v[i * 4 + 3] = {x + d, y + d, 0, 0xC0FFFFFF, 1, 1};
  }
}

template <typename Frame>
bench::Sample timeFrame(Frame frame) {
  return bench::Time([&] {
    frame();
    glFinish();
  });
}

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

}  // namespace

int main() {
  platform::selectBackend(platform::Backend::Real);
  if (!platform::window::create("gfx_quads", 640, 480, false)) return 1;
  InitGraphicsDefaults();
  Graphics.spriteCount = kQuads;
  if (!OpenGraphics() || CreateGraphicsDevice(0, 0x40, 640, 480) != 0) return 1;
  Graphics.screenSize[0] = 640;
  Graphics.screenSize[1] = 480;

  std::vector<uint8_t> rgba(32 * 32 * 4);
  for (int i = 0; i < 32 * 32; ++i) {
    rgba[i * 4 + 0] = static_cast<uint8_t>(i * 7);
    rgba[i * 4 + 1] = static_cast<uint8_t>(i * 3);
    rgba[i * 4 + 2] = 200;
    rgba[i * 4 + 3] = static_cast<uint8_t>(i % 32 * 8);
  }
  TextureSlot& slot = Graphics.textureSlots[3];
  slot.texture = gfx::createTexture(32, 32, 1, rgba);
  slot.width = slot.height = 32;

  std::mt19937 random(1);
  std::uniform_real_distribution<float> px(-16, 624), py(-16, 464);
  std::vector<Placement> at(kQuads);
  for (Placement& p : at) p = {px(random), py(random)};

  auto layerFrame = [&] {
    ClearScreen(0xFF000040);
    BeginScene();
    SetViewportDepth(0, 1);
    Begin2D(2, 2);
    SetDeviceTransform(gfx::TransformKind::World, identityMatrix());
    SetBlendPreset(0);
    BindTextureSlot(&slot);
    fillQuads(at, static_cast<SpriteVertex*>(gfx::lockVertexBuffer(Graphics.spriteVertexBuffer)));
    gfx::unlockVertexBuffer(Graphics.spriteVertexBuffer);
    gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
    gfx::setStreamSource(Graphics.spriteVertexBuffer, sizeof(SpriteVertex));
    for (uint32_t i = 0; i < kQuads; ++i) gfx::drawPrimitive(gfx::Primitive::TriangleStrip, i * 4, 2);
    EndScene();
    Present();
  };

  // The same quads as sprites of the pool, each turned by its own angle.
  CurrentPos = {0, 0, 0};
  DefineSprite(1, 3, 32, 32, 0);
  std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
  for (int32_t i = 1; i < kSpriteCount; ++i) {
    CurrentPos = {at[static_cast<size_t>(i)].x + 16, at[static_cast<size_t>(i)].y + 16, 0.5f};
    InitSpriteAt(i, 1, 0, 1);
    Sprite& sprite = SpritePool[static_cast<size_t>(i)];
    sprite.angle = turn(random);
    sprite.sinAngle = std::sin(sprite.angle);
    sprite.cosAngle = std::cos(sprite.angle);
    sprite.color.a = 0.75f;
  }
  auto spriteFrame = [&] {
    ClearScreen(0xFF000040);
    BeginScene();
    SetViewportDepth(0, 1);
    Begin2D(2, 2);
    SetBlendPreset(0);
    FillSpriteVertices(kSpriteCount);
    DrawSprites(1, kSpriteCount);
    EndScene();
    Present();
  };

  // The raw loop: its own shader, buffers and texture, nothing shared.
  const char* vs = R"(#version 330 core
layout(location = 0) in vec3 p; layout(location = 1) in vec4 c; layout(location = 2) in vec2 t;
out vec4 vc; out vec2 vt;
void main() { gl_Position = vec4(p.x / 320.0 - 1.0, 1.0 - p.y / 240.0, 0.0, 1.0); vc = c; vt = t; })";
  const char* fs = R"(#version 330 core
in vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;
void main() { vec4 c = texture(s, vt) * vc; if (c.a <= 0.0) discard; o = c; })";
  GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
  glLinkProgram(program);
  glUseProgram(program);
  GLuint vao, vbo, ibo, texture;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(16));
  for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  std::vector<uint32_t> indices;
  for (uint32_t q = 0; q < kQuads; ++q) {
    for (uint32_t k : {0u, 1u, 2u, 1u, 2u, 3u}) indices.push_back(q * 4 + k);
  }
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 4, indices.data(), GL_STATIC_DRAW);
  glGenTextures(1, &texture);
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 640, 480);
  std::vector<SpriteVertex> vertices(kQuads * 4);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  auto rawFrame = [&] {
    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0.25f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    fillQuads(at, vertices.data());
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(SpriteVertex), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size() * sizeof(SpriteVertex), vertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(window);
  };

  std::printf("gfx_quads: %d alpha-blended textured quads at 640x480, three ways taken in turn\n", kQuads);
  std::printf("  load average %.1f; medians of %d frames; CPU is the main thread's alone\n", bench::LoadAverage(),
              kFrames);
  for (const float size : {32.0f, 2.0f}) {
    quadSize = size;
    for (int32_t i = 1; i < kSpriteCount; ++i) SpritePool[static_cast<size_t>(i)].scale = {size / 32, size / 32};
    bench::Series layer("platform/gfx, one transform"), sprites("sprite pool, one per sprite"),
        raw("raw GL (the floor)");
    for (int i = 0; i < kWarmup + kFrames; ++i) {
      gfx::resumeAfterForeignDrawing();
      const bench::Sample l = timeFrame(layerFrame);
      const bench::Sample s = timeFrame(spriteFrame);
      const bench::Sample r = timeFrame(rawFrame);
      if (i < kWarmup) continue;
      layer.Add(l);
      sprites.Add(s);
      raw.Add(r);
    }
    std::printf("  %.0f x %.0f quads:\n", size, size);
    for (const bench::Series* s : {&layer, &sprites, &raw}) {
      std::printf("    %-30s %7.3f ms wall %7.3f ms CPU", s->Name().c_str(), s->MedianWall(), s->MedianCpu());
      if (s != &raw)
        std::printf("   %.3f x raw wall  %.3f x raw CPU", s->MedianWall() / raw.MedianWall(),
                    s->MedianCpu() / raw.MedianCpu());
      std::printf("\n");
    }
  }
  std::printf("  target: both <= 1.15 x raw in wall time with 32 x 32 quads\n");

  ReleaseGraphics();
  platform::window::destroy();
  return 0;
}

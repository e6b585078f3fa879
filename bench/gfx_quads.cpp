// 7500 alpha-blended 32 x 32 textured quads at 640 x 480, drawn the way the
// sprite pool draws them (one strip per sprite from the sprite vertex buffer,
// through platform/gfx), and the same quads drawn by a minimal raw GL loop
// (one buffer upload, one indexed draw). Prints the median time per frame of
// each and their ratio; the layer aims at 1.15 x the raw loop or better.
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/graphics.h"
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

void fillQuads(const std::vector<Placement>& at, SpriteVertex* v) {
  for (size_t i = 0; i < at.size(); ++i) {
    const float x = at[i].x, y = at[i].y;
    v[i * 4 + 0] = {x, y, 0, 0xC0FFFFFF, 0, 0};
    v[i * 4 + 1] = {x + 32, y, 0, 0xC0FFFFFF, 1, 0};
    v[i * 4 + 2] = {x, y + 32, 0, 0xC0FFFFFF, 0, 1};
    v[i * 4 + 3] = {x + 32, y + 32, 0, 0xC0FFFFFF, 1, 1};
  }
}

template <typename Frame>
double medianMs(Frame frame) {
  std::vector<double> times;
  for (int i = 0; i < kWarmup + kFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    if (i >= kWarmup) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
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

  const double layerMs = medianMs([&] {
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
  });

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
  const double rawMs = medianMs([&] {
    glClearColor(0, 0, 0.25f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    fillQuads(at, vertices.data());
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(SpriteVertex), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size() * sizeof(SpriteVertex), vertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(window);
  });

  std::printf("%d quads 32x32 alpha-blended at 640x480, median of %d frames\n", kQuads, kFrames);
  std::printf("  platform/gfx: %.2f ms/frame\n", layerMs);
  std::printf("  raw GL:       %.2f ms/frame\n", rawMs);
  std::printf("  ratio:        %.3f (target <= 1.15)\n", layerMs / rawMs);

  ReleaseGraphics();
  platform::window::destroy();
  return 0;
}

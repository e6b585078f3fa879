#include "platform/sdl/gl_device.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/video.h"
#include "platform/window.h"

// Present only in a build with the leak checker.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace platform::gfx::gl {

namespace {

// The original device puts pixel centres on integer coordinates and its clip
// z runs 0..1; GL has them at +0.5 and -1..1. uFix holds the half-pixel shift
// in clip units and the y flip that keeps render targets top row first.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform vec3 uFix;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 p = uMvp * vec4(aPos, 1.0);
  p.xy += uFix.xy * p.w;
  p.y *= uFix.z;
  p.z = 2.0 * p.z - p.w;
  gl_Position = p;
  vColor = aColor;
  vUv = aUv;
}
)";

// Alpha test: keep the fragment when (alpha op ref) holds. One program per
// comparison (1 never .. 7 greater-or-equal, 8 always), so that the test is a
// fixed expression rather than a chain of branches run for every fragment.
constexpr int kAlphaFuncCount = 9;  // indexed by the comparison number
constexpr const char* kAlphaKeep[kAlphaFuncCount] = {
    "true",  // unused
    "false",         "a < uAlphaRef",  "a == uAlphaRef", "a <= uAlphaRef",
    "a > uAlphaRef", "a != uAlphaRef", "a >= uAlphaRef", "true",
};
constexpr const char* kFragmentShaderHead = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uAlphaRef;
out vec4 oColor;
)";
constexpr const char* kFragmentShaderTested = R"(
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float a = floor(c.a * 255.0 + 0.5);
  if (!(KEEP)) discard;
  oColor = c;
}
)";
constexpr const char* kFragmentShaderAlways = R"(
void main() {
  oColor = texture(uTexture, vUv) * vColor;
}
)";

// The streaming buffers start small, so that a new device does not pay for
// room it may never use, and double each time they fill up to these sizes
// (a few frames of the largest merge each).
constexpr size_t kStreamBytes = size_t{65536} * sizeof(VertexTex) * 4;
constexpr size_t kIndexBytes = size_t{65536} * 3 / 2 * sizeof(uint32_t) * 4;
constexpr size_t kFirstStreamBytes = kStreamBytes / 16;
constexpr size_t kFirstIndexBytes = kIndexBytes / 16;

struct Program {
  GLuint id = 0;
  bool failed = false;  // would not build: not tried again
  GLint uMvp = -1, uFix = -1, uAlphaRef = -1;
};

struct Context {
  SDL_GLContext context = nullptr;
  // Built on first use: most runs need two or three of them, and each costs
  // a compile and a link.
  Program programs[kAlphaFuncCount];
  GLuint vertexShader = 0;  // shared by every program
  int current = 0;          // index into programs of the one in use
  GLuint vao = 0, vbo = 0, ibo = 0, white = 0;
  size_t vboBytes = 0, iboBytes = 0;  // what the streaming buffers hold now
  float fix[3] = {};                  // the half-pixel and flip uniform, for every program
  GLuint samplers[3][3][3] = {};      // [mag][min][mip]
  size_t vboOffset = 0, iboOffset = 0;

  // Current target: framebuffer, its size, and for the back buffer the
  // logical screen's place on the drawable.
  GLuint framebuffer = 0;
  int targetWidth = 0, targetHeight = 0;
  int drawableWidth = 0, drawableHeight = 0;
  double scale = 1.0;
  int offsetX = 0, offsetY = 0;
  Viewport viewport;
  int rect[4] = {};  // the viewport on the GL target

  // What GL was last told, to send only changes.
  DrawState sent;
  bool sentValid = false;

  // Textures made with more than one level whose lower levels are not built
  // yet, by GL name: the levels asked for (0 = the full chain).
  std::unordered_map<GLuint, int> mipsOwed;

  // Occlusion queries of the fill counting, made as it needs them.
  std::vector<GLuint> queries;

  // The scissor of the draws (DrawState::cut) as GL was last told.
  bool scissorOn = false;
  int scissor[4] = {};
};

Context gGl;

GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "gfx: shader: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLenum blendFactor(uint32_t factor) {
  switch (factor) {
    case kBlendZero:
      return GL_ZERO;
    case kBlendOne:
      return GL_ONE;
    case kBlendSrcColor:
      return GL_SRC_COLOR;
    case kBlendInvSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha:
      return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha:
      return GL_DST_ALPHA;
    case kBlendInvDestAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor:
      return GL_DST_COLOR;
    case kBlendInvDestColor:
      return GL_ONE_MINUS_DST_COLOR;
    case 11:
      return GL_SRC_ALPHA_SATURATE;
    default:
      return GL_ONE;
  }
}

GLenum blendEquation(uint32_t op) {
  switch (op) {
    case kBlendOpSubtract:
      return GL_FUNC_SUBTRACT;  // source - destination
    case kBlendOpRevSubtract:
      return GL_FUNC_REVERSE_SUBTRACT;
    case kBlendOpMin:
      return GL_MIN;
    case kBlendOpMax:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

GLuint sampler(uint32_t mag, uint32_t min, uint32_t mip) {
  mag = std::min<uint32_t>(mag, 2);
  min = std::min<uint32_t>(min, 2);
  mip = std::min<uint32_t>(mip, 2);
  GLuint& s = gGl.samplers[mag][min][mip];
  if (s != 0) return s;
  glGenSamplers(1, &s);
  const bool magLinear = mag == kFilterLinear;
  const bool minLinear = min == kFilterLinear;
  GLenum minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
  if (mip == kFilterPoint) minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  if (mip == kFilterLinear) minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return s;
}

void sendFix() {
  const float flip = gGl.framebuffer != 0 ? -1.0f : 1.0f;
  // Half a pixel of the drawable (not of the logical screen), so that edges on
  // whole logical pixels still take in the pixels whose centres they touch
  // when scaled. An edge through pixel centres belongs to the pixels below
  // it on the original device; with GL's y turned up on the back buffer the
  // tie goes the other way, so the shift stops 1/64 pixel short there.
  const float down = gGl.framebuffer != 0 ? 1.0f : 1.0f - 1.0f / 32.0f;
  gGl.fix[0] = 1.0f / static_cast<float>(std::max(gGl.rect[2], 1));
  gGl.fix[1] = -down / static_cast<float>(std::max(gGl.rect[3], 1));
  gGl.fix[2] = flip;
  glUniform3fv(gGl.programs[gGl.current].uFix, 1, gGl.fix);
}

GLuint linkProgram(GLuint vs, const std::string& fragmentSource) {
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
  if (fs == 0) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    std::fprintf(stderr, "gfx: shader program did not link\n");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Builds the program of an alpha comparison when it is not built yet; false
// when it cannot be.
bool buildProgram(int func) {
  Program& p = gGl.programs[func];
  if (p.id != 0) return true;
  if (p.failed) return false;
  std::string source = kFragmentShaderHead;
  if (func == kCmpAlways) {
    source += kFragmentShaderAlways;
  } else {
    std::string body = kFragmentShaderTested;
    body.replace(body.find("KEEP"), 4, kAlphaKeep[func]);
    source += body;
  }
  p.id = linkProgram(gGl.vertexShader, source);
  p.failed = p.id == 0;
  if (p.failed) return false;
  p.uMvp = glGetUniformLocation(p.id, "uMvp");
  p.uFix = glGetUniformLocation(p.id, "uFix");
  p.uAlphaRef = glGetUniformLocation(p.id, "uAlphaRef");
  glUseProgram(p.id);
  glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
  if (gGl.programs[gGl.current].id != 0) glUseProgram(gGl.programs[gGl.current].id);
  return true;
}

// The program of an alpha comparison, its uniforms brought up to date when it
// was not the one in use (programs switch only when the alpha test does).
void useProgram(int func, const DrawState& state, bool force) {
  if (func < 1 || func >= kAlphaFuncCount) func = kCmpAlways;
  if (!force && func == gGl.current) return;
  // A program that will not build draws without the test rather than not at
  // all; the one without the test was built with the device.
  if (!buildProgram(func)) func = kCmpAlways;
  const Program& p = gGl.programs[func];
  glUseProgram(p.id);
  gGl.current = func;
  glUniform3fv(p.uFix, 1, gGl.fix);
  glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, state.mvp);
  glUniform1f(p.uAlphaRef, static_cast<float>(state.alphaRef));
}

// The viewport's rectangle on the GL target, GL's bottom-left origin.
void mapRect(const Viewport& vp, int out[4]) {
  if (gGl.framebuffer != 0) {
    // Rows are stored top first (see the y flip), so no turn is needed.
    out[0] = vp.x;
    out[1] = vp.y;
    out[2] = vp.width;
    out[3] = vp.height;
    return;
  }
  const double s = gGl.scale;
  const int x0 = gGl.offsetX + static_cast<int>(std::lround(vp.x * s));
  const int y0 = gGl.offsetY + static_cast<int>(std::lround(vp.y * s));
  const int x1 = gGl.offsetX + static_cast<int>(std::lround((vp.x + vp.width) * s));
  const int y1 = gGl.offsetY + static_cast<int>(std::lround((vp.y + vp.height) * s));
  out[0] = x0;
  out[1] = gGl.drawableHeight - y1;
  out[2] = x1 - x0;
  out[3] = y1 - y0;
}

// Level 0 only. Lower levels are owed, not built: nothing samples them
// until a draw filters between levels, and building them is most of the cost
// of a large picture on a software rasteriser.
void uploadTexture(GLuint texture, int width, int height, int levels, const uint8_t* rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Before the picture, so that the driver sizes the storage for one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (levels != 1) gGl.mipsOwed[texture] = levels;
}

// Builds the owed levels of the bound texture before a draw that filters
// between levels reads them.
void payMips(GLuint texture) {
  const auto owed = gGl.mipsOwed.find(texture);
  if (owed == gGl.mipsOwed.end()) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, owed->second > 1 ? owed->second - 1 : 1000);
  glGenerateMipmap(GL_TEXTURE_2D);
  gGl.mipsOwed.erase(owed);
}

// The leak checker runs at exit, after SDL has closed the GL library and the
// library its driver. Mesa's software rasteriser keeps two blocks (56 bytes
// each, made at the first draw) for the whole run, held by its own globals;
// with the driver unmapped nothing the checker scans holds them, and every
// clean quit of a checked build reported them as leaked and exited 1. The
// driver that the context loaded stays mapped until exit, as a driver the
// program linked would, so its globals keep what they hold in sight. Only
// under the checker: elsewhere nothing looks.
void keepGlDriverForTheLeakCheck() {
  if (__lsan_do_leak_check == nullptr) return;
  std::vector<std::string> drivers;  // opened after the walk, which holds the loader's lock
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(found)->emplace_back(name);
        return 0;
      },
      &drivers);
  for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

bool init() {
  SDL_Window* window = platform::window::detail::sdlWindow();
  if (window == nullptr) return false;
  gGl = Context{};
  gGl.context = SDL_GL_CreateContext(window);
  if (gGl.context == nullptr) {
    std::fprintf(stderr, "gfx: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, gGl.context);
  keepGlDriverForTheLeakCheck();
  // The frame pacer sets the rate; waiting for the display too would make
  // the two fight on displays that are not 60 Hz.
  SDL_GL_SetSwapInterval(0);

  gGl.vertexShader = compile(GL_VERTEX_SHADER, kVertexShader);
  gGl.current = kCmpAlways;
  if (gGl.vertexShader == 0 || !buildProgram(kCmpAlways)) {
    shutdown();
    return false;
  }
  glUseProgram(gGl.programs[kCmpAlways].id);

  glGenVertexArrays(1, &gGl.vao);
  glBindVertexArray(gGl.vao);
  glGenBuffers(1, &gGl.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gGl.vbo);
  gGl.vboBytes = kFirstStreamBytes;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gGl.vboBytes), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &gGl.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gGl.ibo);
  gGl.iboBytes = kFirstIndexBytes;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gGl.iboBytes), nullptr, GL_STREAM_DRAW);
  // The vertex as the game writes it: colour bytes B, G, R, A in memory.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VertexTex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexTex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(VertexTex), reinterpret_cast<void*>(16));

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &gGl.white);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gGl.white);
  uploadTexture(gGl.white, 1, 1, 1, white);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  return true;
}

void shutdown() {
  if (gGl.context == nullptr) return;
  for (auto& a : gGl.samplers)
    for (auto& b : a)
      for (GLuint& s : b)
        if (s != 0) glDeleteSamplers(1, &s);
  if (!gGl.queries.empty()) glDeleteQueries(static_cast<GLsizei>(gGl.queries.size()), gGl.queries.data());
  if (gGl.white != 0) glDeleteTextures(1, &gGl.white);
  if (gGl.vbo != 0) glDeleteBuffers(1, &gGl.vbo);
  if (gGl.ibo != 0) glDeleteBuffers(1, &gGl.ibo);
  if (gGl.vao != 0) glDeleteVertexArrays(1, &gGl.vao);
  for (Program& p : gGl.programs)
    if (p.id != 0) glDeleteProgram(p.id);
  if (gGl.vertexShader != 0) glDeleteShader(gGl.vertexShader);
  SDL_GL_DeleteContext(gGl.context);
  gGl = Context{};
}

uint32_t createTexture(int width, int height, int levels, std::span<const uint8_t> rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  uploadTexture(texture, width, height, levels, rgba.data());
  gGl.sentValid = false;
  if (glGetError() != GL_NO_ERROR) {
    gGl.mipsOwed.erase(texture);
    glDeleteTextures(1, &texture);
    return 0;
  }
  return texture;
}

uint32_t createAlphaTexture(int width, int height, const uint8_t* alpha) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  gGl.sentValid = false;
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    return 0;
  }
  return texture;
}

void updateAlphaTexture(uint32_t texture, int x, int y, int width, int height, const uint8_t* alpha, int pitch) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gGl.sentValid = false;
}

uint32_t createRenderTarget(int width, int height, uint32_t& framebuffer) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gGl.sentValid = false;
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, gGl.framebuffer);
  if (!complete) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    return 0;
  }
  framebuffer = fbo;
  return texture;
}

void deleteTexture(uint32_t texture, uint32_t framebuffer) {
  if (framebuffer != 0) {
    if (gGl.framebuffer == framebuffer) gGl.framebuffer = 0;
    GLuint f = framebuffer;
    glDeleteFramebuffers(1, &f);
  }
  GLuint t = texture;
  // GL hands the name out again.
  gGl.mipsOwed.erase(t);
  glDeleteTextures(1, &t);
  gGl.sentValid = false;
}

void setTarget(uint32_t framebuffer, int width, int height) {
  gGl.framebuffer = framebuffer;
  gGl.targetWidth = width;
  gGl.targetHeight = height;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (framebuffer == 0) {
    platform::window::drawableSize(gGl.drawableWidth, gGl.drawableHeight);
    // The whole logical screen, as large as fits, centred.
    gGl.scale =
        std::min(static_cast<double>(gGl.drawableWidth) / width, static_cast<double>(gGl.drawableHeight) / height);
    gGl.offsetX = static_cast<int>(std::lround((gGl.drawableWidth - width * gGl.scale) / 2));
    gGl.offsetY = static_cast<int>(std::lround((gGl.drawableHeight - height * gGl.scale) / 2));
  }
}

void setViewport(const Viewport& viewport) {
  gGl.viewport = viewport;
  mapRect(viewport, gGl.rect);
  glViewport(gGl.rect[0], gGl.rect[1], gGl.rect[2], gGl.rect[3]);
  sendFix();
}

uint64_t clear(uint32_t argb) {
  const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
  const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>(argb & 0xFF) / 255.0f;
  if (gGl.framebuffer == 0 && (gGl.offsetX != 0 || gGl.offsetY != 0)) {
    // Letterbox bars stay black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(gGl.rect[0], gGl.rect[1], gGl.rect[2], gGl.rect[3]);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  gGl.scissorOn = false;
  const uint64_t bars = gGl.framebuffer == 0 && (gGl.offsetX != 0 || gGl.offsetY != 0)
                            ? static_cast<uint64_t>(gGl.drawableWidth) * static_cast<uint64_t>(gGl.drawableHeight)
                            : 0;
  return bars + static_cast<uint64_t>(gGl.rect[2]) * static_cast<uint64_t>(gGl.rect[3]);
}

// The scissor of a draw: its rectangle of normalized device coordinates on
// the target, widened by two pixels (more than the half-pixel shift and the
// rounding of the corners' places) and rounded outward.
void applyCut(const DrawState& state) {
  if (!state.cut) {
    if (gGl.scissorOn) glDisable(GL_SCISSOR_TEST);
    gGl.scissorOn = false;
    return;
  }
  const float flip = gGl.framebuffer != 0 ? -1.0f : 1.0f;
  const double y0 = std::min(state.cutRect[1] * flip, state.cutRect[3] * flip);
  const double y1 = std::max(state.cutRect[1] * flip, state.cutRect[3] * flip);
  auto onTarget = [](double ndc, int origin, int size) { return origin + (ndc + 1) / 2 * size; };
  const int x0 = static_cast<int>(std::floor(onTarget(state.cutRect[0], gGl.rect[0], gGl.rect[2]))) - 2;
  const int x1 = static_cast<int>(std::ceil(onTarget(state.cutRect[2], gGl.rect[0], gGl.rect[2]))) + 2;
  const int yb = static_cast<int>(std::floor(onTarget(y0, gGl.rect[1], gGl.rect[3]))) - 2;
  const int yt = static_cast<int>(std::ceil(onTarget(y1, gGl.rect[1], gGl.rect[3]))) + 2;
  const int want[4] = {std::max(x0, 0), std::max(yb, 0), std::max(x1 - std::max(x0, 0), 0),
                       std::max(yt - std::max(yb, 0), 0)};
  if (!gGl.scissorOn) glEnable(GL_SCISSOR_TEST);
  if (!gGl.scissorOn || !std::equal(want, want + 4, gGl.scissor)) glScissor(want[0], want[1], want[2], want[3]);
  std::copy(want, want + 4, gGl.scissor);
  gGl.scissorOn = true;
}

void draw(const DrawState& state, std::span<const VertexTex> vertices, std::span<const uint32_t> indices) {
  applyCut(state);
  DrawState& sent = gGl.sent;
  const bool all = !gGl.sentValid;
  if (all || sent.texture != state.texture) {
    glBindTexture(GL_TEXTURE_2D, state.texture != 0 ? state.texture : gGl.white);
  }
  if (state.mipFilter != kFilterNone && state.texture != 0 &&
      (all || sent.texture != state.texture || sent.mipFilter != state.mipFilter))
    payMips(state.texture);
  if (all || sent.magFilter != state.magFilter || sent.minFilter != state.minFilter ||
      sent.mipFilter != state.mipFilter) {
    glBindSampler(0, sampler(state.magFilter, state.minFilter, state.mipFilter));
  }
  if (all || sent.blend != state.blend) {
    if (state.blend) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
  }
  if (all || sent.srcBlend != state.srcBlend || sent.destBlend != state.destBlend) {
    glBlendFunc(blendFactor(state.srcBlend), blendFactor(state.destBlend));
  }
  if (all || sent.blendOp != state.blendOp) glBlendEquation(blendEquation(state.blendOp));
  const int func = state.alphaTest ? static_cast<int>(state.alphaFunc) : static_cast<int>(kCmpAlways);
  const int before = gGl.current;
  useProgram(func, state, all);
  if (gGl.current == before && !all) {
    const Program& p = gGl.programs[gGl.current];
    if (sent.alphaRef != state.alphaRef) glUniform1f(p.uAlphaRef, static_cast<float>(state.alphaRef));
    if (!std::equal(std::begin(sent.mvp), std::end(sent.mvp), std::begin(state.mvp)))
      glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, state.mvp);
  }
  sent = state;
  gGl.sentValid = true;

  const size_t vertexBytes = vertices.size_bytes();
  const size_t indexBytes = indices.size_bytes();
  if (gGl.vboOffset + vertexBytes > gGl.vboBytes || gGl.iboOffset + indexBytes > gGl.iboBytes) {
    // Orphan both: the driver keeps the old storage until its draws are done.
    gGl.vboBytes = std::min(gGl.vboBytes * 2, kStreamBytes);
    gGl.iboBytes = std::min(gGl.iboBytes * 2, kIndexBytes);
    while (gGl.vboBytes < vertexBytes) gGl.vboBytes *= 2;
    while (gGl.iboBytes < indexBytes) gGl.iboBytes *= 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gGl.vboBytes), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gGl.iboBytes), nullptr, GL_STREAM_DRAW);
    gGl.vboOffset = gGl.iboOffset = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(gGl.vboOffset), static_cast<GLsizeiptr>(vertexBytes),
                  vertices.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(gGl.iboOffset), static_cast<GLsizeiptr>(indexBytes),
                  indices.data());
  glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(gGl.iboOffset),
                           static_cast<GLint>(gGl.vboOffset / sizeof(VertexTex)));
  gGl.vboOffset += vertexBytes;
  gGl.iboOffset += indexBytes;
}

void finish() { glFinish(); }

void beginSamples(size_t query) {
  while (gGl.queries.size() <= query) {
    GLuint q = 0;
    glGenQueries(1, &q);
    gGl.queries.push_back(q);
  }
  glBeginQuery(GL_SAMPLES_PASSED, gGl.queries[query]);
}

void endSamples() { glEndQuery(GL_SAMPLES_PASSED); }

uint64_t samplesWritten(size_t query) {
  if (query >= gGl.queries.size()) return 0;
  GLuint64 samples = 0;
  glGetQueryObjectui64v(gGl.queries[query], GL_QUERY_RESULT, &samples);
  return samples;
}

void resume() {
  glBindVertexArray(gGl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gGl.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gGl.ibo);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(gGl.programs[gGl.current].id);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  gGl.scissorOn = false;
  gGl.sentValid = false;
  gl::setTarget(gGl.framebuffer, gGl.targetWidth, gGl.targetHeight);
  gl::setViewport(gGl.viewport);
}

void swap() {
  SDL_GL_SwapWindow(platform::window::detail::sdlWindow());
  // The drawable may have changed size with the window.
  if (gGl.framebuffer == 0) {
    gl::setTarget(0, gGl.targetWidth, gGl.targetHeight);
    gl::setViewport(gGl.viewport);
  }
}

bool read(uint32_t framebuffer, int width, int height, std::vector<uint8_t>& rgba, int& outWidth, int& outHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (framebuffer == 0) {
    width = gGl.drawableWidth;
    height = gGl.drawableHeight;
  }
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (framebuffer == 0) {
    // GL's rows run bottom up; the back buffer has no alpha of its own.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
      std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  }
  outWidth = width;
  outHeight = height;
  return glGetError() == GL_NO_ERROR;
}

}  // namespace platform::gfx::gl

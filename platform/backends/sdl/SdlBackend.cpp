// SPDX-License-Identifier: Apache-2.0
#include "platform/backends/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backends/ScreenLimit.h"
#include "platform/backends/sdl/SdlEvents.h"
#include "platform/backends/sdl/SdlLibrary.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/FolderHandOver.h"
#include "platform/render/GlUtil.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Png.h"
#include "platform/ui/FingerNumbers.h"

namespace tenun {
namespace {

class SdlBackend final : public Backend {
 public:
  SdlBackend(const SdlLibrary& sdl, SDL_Window* window, SDL_GLContext context)
      : sdl_(sdl), window_(window), context_(context) {
    gpu::ContextCreated(0, DrawableSize().width, DrawableSize().height);
    sdl_.SDL_StopTextInput();  // SDL starts with text input on; only a focused field wants it
  }

  ~SdlBackend() override {
    gpu::ContextDestroyed();
    sdl_.SDL_GL_DeleteContext(context_);
    sdl_.SDL_DestroyWindow(window_);
    sdl_.SDL_Quit();
  }

  SurfaceSize DrawableSize() const override {
    int width = 0, height = 0;
    sdl_.SDL_GL_GetDrawableSize(window_, &width, &height);
    return {std::max(width, 1), std::max(height, 1)};
  }

  bool PollEvents(std::vector<InputEvent>& out) override {
    SDL_Event event;
    while (sdl_.SDL_PollEvent(&event)) Apply(TranslateSdlEvent(event, WindowState(), fingers_, out));
    return !quit_;
  }

  void WaitForEvents(double seconds) override {
    const int milliseconds = static_cast<int>(std::clamp(std::ceil(seconds * 1000), 0.0, 1000.0 * 60 * 60));
    sdl_.SDL_WaitEventTimeout(nullptr, milliseconds);  // the event stays queued for PollEvents
  }

  void Present() override {
    if (!minimised_) sdl_.SDL_GL_SwapWindow(window_);
  }

  void SetTextInput(bool on) override {
    if (on) sdl_.SDL_StartTextInput();
    else sdl_.SDL_StopTextInput();
  }

  void OpenUrl(const std::string& url) override {
    if (sdl_.SDL_OpenURL(url.c_str()) != 0) Log("Cannot open " + url + " in the browser: " + sdl_.SDL_GetError());
  }

  void RequestQuit() override { quit_ = true; }
  float PixelsPerPoint() const override { return ScaleY(); }
  std::shared_ptr<FileHandOver> Files(AppContext& context) override { return DesktopFileHandOver(context); }

 private:
  // Window coordinates to drawable pixels: they differ on high-DPI screens.
  float ScaleX() const {
    int windowWidth = 0, windowHeight = 0;
    sdl_.SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    return windowWidth > 0 ? static_cast<float>(DrawableSize().width) / static_cast<float>(windowWidth) : 1;
  }
  float ScaleY() const {
    int windowWidth = 0, windowHeight = 0;
    sdl_.SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    return windowHeight > 0 ? static_cast<float>(DrawableSize().height) / static_cast<float>(windowHeight) : 1;
  }

  SdlWindowState WindowState() const {
    SdlWindowState state;
    state.scaleX = ScaleX();
    state.scaleY = ScaleY();
    state.drawable = DrawableSize();
    state.clipboard = [this] {
      std::string text;
      if (char* clipboard = sdl_.SDL_GetClipboardText()) {
        text = clipboard;
        sdl_.SDL_free(clipboard);
      }
      return text;
    };
    return state;
  }

  void Apply(const SdlEventOutcome& outcome) {
    if (outcome.quit) quit_ = true;
    if (outcome.minimised) minimised_ = *outcome.minimised;
    if (outcome.resized) gpu::SetScreenSize(DrawableSize().width, DrawableSize().height);
  }

  const SdlLibrary& sdl_;
  SDL_Window* window_;
  SDL_GLContext context_;
  FingerNumbers fingers_;
  bool quit_ = false;
  bool minimised_ = false;
};

void SetIcon(const SdlLibrary& sdl, SDL_Window* window, const std::filesystem::path& file) {
  if (file.empty()) return;
  FileBytes read = ReadAllBytes(file);
  std::string error = read.error;
  std::optional<RgbaImage> icon;
  if (read.Ok()) icon = DecodePng(read.bytes, error);
  if (!icon) {
    Log("The window has no icon: " + error);
    return;
  }
  SDL_Surface* surface = sdl.SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                                icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log(std::string("The window has no icon: ") + sdl.SDL_GetError());
    return;
  }
  sdl.SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  sdl.SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const WindowLook& look, int width, int height, std::string& error) {
  const SdlLibrary* sdl = OpenSdlLibrary(error);
  if (!sdl) return nullptr;
  // Mesa offers ES contexts through EGL, also under X11 and Xvfb.
  sdl->SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  sdl->SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdl->SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (sdl->SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("Cannot start SDL video: ") + sdl->SDL_GetError();
    return nullptr;
  }
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl->SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl->SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      sdl->SDL_CreateWindow(look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                            std::max(height, 1), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("Cannot open a window with OpenGL ES 3.0: ") + sdl->SDL_GetError();
    sdl->SDL_Quit();
    return nullptr;
  }
  SDL_GLContext context = sdl->SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("Cannot create an OpenGL ES 3.0 context: ") + sdl->SDL_GetError();
    sdl->SDL_DestroyWindow(window);
    sdl->SDL_Quit();
    return nullptr;
  }
  int drawableWidth = 0, drawableHeight = 0;
  sdl->SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  if (std::string refused = ScreenSizeRefusal(drawableWidth, drawableHeight, LargestScreenSide()); !refused.empty()) {
    error = "Cannot open the window: " + refused;
    sdl->SDL_GL_DeleteContext(context);
    sdl->SDL_DestroyWindow(window);
    sdl->SDL_Quit();
    return nullptr;
  }
  sdl->SDL_GL_SetSwapInterval(1);
  SetIcon(*sdl, window, look.icon);
  return std::make_unique<SdlBackend>(*sdl, window, context);
}

}  // namespace tenun

// SPDX-License-Identifier: Apache-2.0
#include "platform/backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/web/WebFiles.h"
#include "platform/backends/web/WebKeys.h"
#include "platform/backends/web/WebPage.h"
#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

namespace tenun {
namespace {

constexpr const char* kCanvas = "#canvas";

// The backend the page's text box types into (there is one page, so one backend).
WebBackend*& Current() {
  static WebBackend* current = nullptr;
  return current;
}
// One notch of a mouse wheel, as browsers report it in each delta mode; the app counts notches.
constexpr double kPixelsPerNotch = 100, kLinesPerNotch = 3;

}  // namespace

struct WebBackend::Callbacks {
  static WebBackend& Of(void* data) { return *static_cast<WebBackend*>(data); }

  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebBackend& b = Of(data);
    const InputKind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputKind::PointerDown
                           : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputKind::PointerMove
                                                                : InputKind::PointerUp;  // end and cancel
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& t = event->touches[i];
      if (!t.isChanged) continue;
      const auto [x, y] = b.ToPixels(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
      b.Push(PointerInput(kind, b.fingers_.Of(t.identifier, kind == InputKind::PointerUp), x, y),
             kind == InputKind::PointerUp);
    }
    return EM_TRUE;  // no scrolling, zooming or copied mouse events: the app takes the touch
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* data) {
    WebBackend& b = Of(data);
    const auto [x, y] = b.ToPixels(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (event->button != 0) return EM_FALSE;
        b.mouseDown_ = true;
        b.Push(PointerInput(InputKind::PointerDown, 0, x, y));
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEUP:
        if (event->button != 0 || !b.mouseDown_) return EM_FALSE;
        b.mouseDown_ = false;
        b.Push(PointerInput(InputKind::PointerUp, 0, x, y), true);
        return EM_TRUE;
      default:
        // Moves over the page outside the canvas matter only to a press that began on it.
        if (!b.mouseDown_ && !b.OverCanvas(static_cast<double>(event->clientX), static_cast<double>(event->clientY)))
          return EM_FALSE;
        b.Push(PointerInput(InputKind::PointerMove, 0, x, y));
        return EM_FALSE;
    }
  }

  static EM_BOOL Wheel(int, const EmscriptenWheelEvent* event, void* data) {
    WebBackend& b = Of(data);
    const auto [x, y] =
        b.ToPixels(static_cast<double>(event->mouse.clientX), static_cast<double>(event->mouse.clientY));
    InputEvent e = PointerInput(InputKind::Wheel, 0, x, y);
    const double notches = event->deltaMode == DOM_DELTA_PIXEL  ? event->deltaY / kPixelsPerNotch
                           : event->deltaMode == DOM_DELTA_LINE ? event->deltaY / kLinesPerNotch
                                                                : event->deltaY;
    e.wheel = static_cast<float>(-notches);  // the page's delta points down the content
    b.Push(e);
    return EM_TRUE;
  }

  static EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
    WebBackend& b = Of(data);
    constexpr unsigned long kComposing = 229;  // the key belongs to an input method's composition
    if (event->keyCode == kComposing) return EM_FALSE;
    const Key key = KeyFromBrowserName(event->key, event->ctrlKey || event->metaKey, event->shiftKey);
    if (key == Key::None || key == Key::Copy || key == Key::Cut) return EM_FALSE;
    // The clipboard is read only in the paste that follows, by the page's text box.
    if (key == Key::Paste) return EM_FALSE;
    if (b.textInput_ && IsTypedKey(key)) return EM_FALSE;
    if (key == Key::Tab && b.tabLeaves_ && b.tabLeaves_(!event->shiftKey)) return EM_FALSE;
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = key;
    e.shift = event->shiftKey;
    b.Push(e);
    return EM_TRUE;
  }

  static EM_BOOL Resized(int, const EmscriptenUiEvent*, void* data) {
    Of(data).Resize();
    return EM_FALSE;
  }

  static EM_BOOL Turned(int, const EmscriptenOrientationChangeEvent*, void* data) {
    Of(data).Resize();
    return EM_FALSE;
  }

  static EM_BOOL ContextLost(int, const void*, void* data) {
    Log("The WebGL context was lost; it is made again when the browser gives it back");
    WebBackend& b = Of(data);
    // The lost handle is left as it is: destroying it would also take this page's listeners off
    // the canvas, the restoration's among them.
    gpu::ContextDestroyed();
    b.context_ = 0;
    return EM_TRUE;  // asks the browser to restore it
  }

  static EM_BOOL ContextRestored(int, const void*, void* data) {
    WebBackend& b = Of(data);
    std::string error;
    if (!b.MakeContext(error)) {
      Log("The WebGL context could not be made again: " + error);
      return EM_TRUE;
    }
    Log("The WebGL context is back; everything is drawn anew");
    b.Resize();  // the Resize event redraws the whole screen with the objects made anew
    return EM_TRUE;
  }
};

WebBackend::~WebBackend() {
  if (Current() == this) Current() = nullptr;
  emscripten_html5_remove_all_event_listeners();
  DropContext();
}

// The page has made this context already, with these same attributes, to learn whether the
// browser can draw (app/web/page.js): the canvas hands it back, so a change here is made there too.
bool WebBackend::MakeContext(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // as the desktop window: no multisampling asked for
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.failIfMajorPerformanceCaveat = EM_FALSE;
  // Emscripten would otherwise enable every extension the browser offers, one call each, which
  // costs a phone tens of milliseconds before the first frame; the renderer uses one.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "the browser gives no WebGL2 context on " + std::string(kCanvas) + " (" + std::to_string(context) + ")";
    return false;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    error = "the WebGL2 context cannot be made current";
    return false;
  }
  // Cloth seen at a slant keeps its pattern sharp with it (gl::MaxAnisotropy); without it the
  // renderer filters as usual.
  emscripten_webgl_enable_extension(context, "EXT_texture_filter_anisotropic");
  context_ = static_cast<int>(context);
  gpu::ContextCreated(0, size_.width, size_.height);
  return true;
}

void WebBackend::DropContext() {
  if (!context_) return;
  gpu::ContextDestroyed();
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
  context_ = 0;
}

// Setting a canvas's size, even to the one it has, throws its drawing buffer away and makes a new
// one: only a new size is set (the page sizes the canvas before it makes the context).
namespace {
void SizeCanvas(SurfaceSize size) {
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  if (width != size.width || height != size.height)
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
}
}  // namespace

// The canvas's backing store follows its CSS size at the device's pixel ratio, so that one
// canvas pixel is one screen pixel.
void WebBackend::Resize() {
  const web::CanvasPlace place = web::PlaceOfCanvas();
  pixelRatio_ = std::max(place.pixelRatio, 0.25);
  canvasLeft_ = place.left;
  canvasTop_ = place.top;
  const SurfaceSize size{std::max(static_cast<int>(std::lround(place.width * pixelRatio_)), 1),
                         std::max(static_cast<int>(std::lround(place.height * pixelRatio_)), 1)};
  SizeCanvas(size);
  size_ = size;
  gpu::SetScreenSize(size.width, size.height);
  InputEvent e;
  e.kind = InputKind::Resize;
  e.width = size.width;
  e.height = size.height;
  Push(e);
}

std::pair<float, float> WebBackend::ToPixels(double clientX, double clientY) const {
  return {static_cast<float>((clientX - canvasLeft_) * pixelRatio_),
          static_cast<float>((clientY - canvasTop_) * pixelRatio_)};
}

bool WebBackend::OverCanvas(double clientX, double clientY) const {
  const auto [x, y] = ToPixels(clientX, clientY);
  return x >= 0 && y >= 0 && x < static_cast<float>(size_.width) && y < static_cast<float>(size_.height);
}

void WebBackend::Push(InputEvent event, bool now) {
  queue_.push_back(std::move(event));
  if (wake_) wake_(now);
}

bool WebBackend::PollEvents(std::vector<InputEvent>& out) {
  std::move(queue_.begin(), queue_.end(), std::back_inserter(out));
  queue_.clear();
  return true;
}

void WebBackend::WaitForEvents(double) {}  // the browser's loop waits; see WebLoop

void WebBackend::Present() {}  // the browser shows what was drawn once the frame's callback returns

void WebBackend::SetTextInput(bool on) {
  textInput_ = on;
  web::ShowTextBox(on);
}

void WebBackend::SetTextInputRect(float x, float y, float width, float height) {
  if (!textInput_) return;
  const double r = pixelRatio_;
  web::PlaceTextBox(canvasLeft_ + x / r, canvasTop_ + y / r, width / r, height / r);
}

void WebBackend::OpenUrl(const std::string& url) { web::OpenInNewTab(url); }

std::shared_ptr<FileHandOver> WebBackend::Files(AppContext&) { return web::BrowserFileHandOver(); }

void WebBackend::PushTap(float x, float y) {
  Push(PointerInput(InputKind::PointerDown, 0, x, y));
  Push(PointerInput(InputKind::PointerUp, 0, x, y), true);
}

void WebBackend::PushText(std::string text) {
  if (text.empty()) return;
  InputEvent e;
  e.kind = InputKind::Text;
  e.text = std::move(text);
  Push(std::move(e));
}

void WebBackend::PushKey(Key key, std::string text) {
  InputEvent e;
  e.kind = InputKind::Key;
  e.key = key;
  e.text = std::move(text);
  Push(std::move(e));
}

std::unique_ptr<WebBackend> CreateWebBackend(std::string& error) {
  std::unique_ptr<WebBackend> backend(new WebBackend());
  WebBackend* b = backend.get();
  const web::CanvasPlace place = web::PlaceOfCanvas();
  b->pixelRatio_ = std::max(place.pixelRatio, 0.25);
  b->size_ = {std::max(static_cast<int>(std::lround(place.width * b->pixelRatio_)), 1),
              std::max(static_cast<int>(std::lround(place.height * b->pixelRatio_)), 1)};
  b->canvasLeft_ = place.left;
  b->canvasTop_ = place.top;
  SizeCanvas(b->size_);
  if (!b->MakeContext(error)) return nullptr;

  using C = WebBackend::Callbacks;
  emscripten_set_touchstart_callback(kCanvas, b, EM_FALSE, C::Touch);
  emscripten_set_touchmove_callback(kCanvas, b, EM_FALSE, C::Touch);
  emscripten_set_touchend_callback(kCanvas, b, EM_FALSE, C::Touch);
  emscripten_set_touchcancel_callback(kCanvas, b, EM_FALSE, C::Touch);
  emscripten_set_mousedown_callback(kCanvas, b, EM_FALSE, C::Mouse);
  // A press that leaves the canvas still ends, wherever the button is let go.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, b, EM_FALSE, C::Mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, b, EM_FALSE, C::Mouse);
  emscripten_set_wheel_callback(kCanvas, b, EM_FALSE, C::Wheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, b, EM_FALSE, C::KeyDown);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, b, EM_FALSE, C::Resized);
  emscripten_set_orientationchange_callback(b, EM_FALSE, C::Turned);
  emscripten_set_webglcontextlost_callback(kCanvas, b, EM_FALSE, C::ContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, b, EM_FALSE, C::ContextRestored);
  Current() = b;
  return backend;
}

}  // namespace tenun

// Called by the page's text box (tenun_web.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void tenun_web_typed(const char* text) {
  if (tenun::WebBackend* b = tenun::Current(); b && text) b->PushText(text);
}

// `name` is a browser key name ("Enter", "Backspace").
EMSCRIPTEN_KEEPALIVE void tenun_web_key(const char* name) {
  tenun::WebBackend* b = tenun::Current();
  if (!b || !name) return;
  if (const tenun::Key key = tenun::KeyFromBrowserName(name, false); key != tenun::Key::None) b->PushKey(key);
}

EMSCRIPTEN_KEEPALIVE void tenun_web_paste(const char* text) {
  if (tenun::WebBackend* b = tenun::Current(); b && text && *text) b->PushKey(tenun::Key::Paste, text);
}
}

// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the app asks of the machine it runs on: a drawable surface with an OpenGL ES 3.0 context,
// input turned into platform-neutral events, and the device services (open a web address, quit).
// `sdl` (a desktop window) and `headless` (offscreen, for tests and automation) implement it;
// `web` (a canvas in a browser page) implements the same; app code cannot tell which one runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/ui/InputEvent.h"

namespace tenun {

struct SurfaceSize {
  int width = 0;
  int height = 0;
};

class Backend : public Device {
 public:
  virtual ~Backend() = default;

  // The size of the default framebuffer in pixels.
  virtual SurfaceSize DrawableSize() const = 0;
  // Framebuffer pixels per point (a CSS pixel in a browser, a window coordinate on the desktop):
  // more than 1 on a high-density screen, and in a browser zoomed in.
  virtual float PixelsPerPoint() const { return 1; }
  // Moves the events that arrived since the last call into `out`; false once the user asked to quit.
  virtual bool PollEvents(std::vector<InputEvent>& out) = 0;
  // Sleeps until an event arrives or `seconds` pass (an idle screen costs no CPU).
  virtual void WaitForEvents(double seconds) = 0;
  virtual void Present() = 0;

  // While on, key presses arrive as text events (an input field has the focus).
  virtual void SetTextInput(bool on) = 0;
  // Where the field that takes the text is, in framebuffer pixels, while text input is on: a
  // backend that types through a text box of its own places it there. Others need not know.
  virtual void SetTextInputRect(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
};

}  // namespace tenun

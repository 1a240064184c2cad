#pragma once
// What the app asks of the machine it runs on: a drawable surface with an OpenGL ES 3.0 context,
// input turned into platform-neutral events, and the device services (open a web address, quit).
// `sdl` (a desktop window) and `headless` (offscreen, for tests and automation) implement it;
// app code cannot tell which one runs. A web backend would implement the same.
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/InputEvent.h"
#include "platform/core/Device.h"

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
  // Moves the events that arrived since the last call into `out`; false once the user asked to quit.
  virtual bool PollEvents(std::vector<InputEvent>& out) = 0;
  // Sleeps until an event arrives or `seconds` pass (an idle screen costs no CPU).
  virtual void WaitForEvents(double seconds) = 0;
  virtual void Present() = 0;

  // While on, key presses arrive as text events (an input field has the focus).
  virtual void SetTextInput(bool on) = 0;
};

}  // namespace tenun

#pragma once
// The automation driver: runs a script against the app, on a virtual clock stepped 1/60 s a
// frame, as a person would use the screen: on the headless backend, or in a real window.
#include <ostream>
#include <string>
#include <vector>

#include "app/ObjectLookup.h"
#include "app/Script.h"
#include "platform/backends/Backend.h"
#include "platform/render/Image.h"

namespace tenun {

class App;
class SceneObject;
class HeadlessBackend;
class VirtualClock;

// The screen a script acts on: events go in as a person's would, the frame comes out.
class DrivenScreen {
 public:
  virtual ~DrivenScreen() = default;
  virtual SurfaceSize DrawableSize() const = 0;
  // Queues an event for the app's next frame.
  virtual void Push(InputEvent event) = 0;
  // Changes the screen size and queues the Resize event; false where the size is not the
  // driver's to change (a real window).
  virtual bool Resize(int width, int height) = 0;
  // The screen as it is now, top row first.
  virtual RgbImage ReadFrame() const = 0;
  // Whether the app has asked to end (the window's loop would stop before its next frame).
  virtual bool QuitRequested() const = 0;
};

// The headless backend's screen, which the driver may resize.
class HeadlessScreen final : public DrivenScreen {
 public:
  explicit HeadlessScreen(HeadlessBackend& backend);
  SurfaceSize DrawableSize() const override;
  void Push(InputEvent event) override;
  bool Resize(int width, int height) override;
  RgbImage ReadFrame() const override;
  bool QuitRequested() const override;

 private:
  HeadlessBackend& backend_;
};

// Runs `commands` in order; on the first failure writes "line N: ..." to `errors` and returns 1.
int RunScript(App& app, DrivenScreen& screen, VirtualClock& clock, const std::vector<ScriptCommand>& commands,
              std::ostream& errors);
int RunScript(App& app, HeadlessBackend& backend, VirtualClock& clock, const std::vector<ScriptCommand>& commands,
              std::ostream& errors);

// Writes `frame` as a PNG to `file`; "" when done, else why not (and no file is left).
std::string SaveScreenshot(const RgbImage& frame, const std::string& file);

}  // namespace tenun

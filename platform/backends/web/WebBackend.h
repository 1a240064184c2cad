// SPDX-License-Identifier: Apache-2.0
#pragma once
// The browser backend: a WebGL2 context on the page's canvas (#canvas), drawn at the device's
// pixel ratio and sized anew when the page is resized or the phone turned. Touch (several
// fingers), mouse, wheel and keys become InputEvents in canvas pixels, mapped as the desktop
// window maps them. Typing goes through a text box of the page placed over the field (see
// tenun_web.js), which brings up a phone's on-screen keyboard. A lost WebGL context is given up
// and, once the browser restores it, made again; the render layer then makes its objects again.
//
// The browser owns the loop: nothing here sleeps. Whoever turns the loop is told when input
// arrives (SetWake), so that an idle page draws nothing until something happens.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/Backend.h"
#include "platform/ui/FingerNumbers.h"

namespace tenun {

class WebBackend final : public Backend {
 public:
  ~WebBackend() override;

  SurfaceSize DrawableSize() const override { return size_; }
  bool PollEvents(std::vector<InputEvent>& out) override;
  void WaitForEvents(double seconds) override;
  void Present() override;
  void SetTextInput(bool on) override;
  void SetTextInputRect(float x, float y, float width, float height) override;
  void OpenUrl(const std::string& url) override;
  std::shared_ptr<FileHandOver> Files(AppContext& context) override;
  // A page is closed by the person, not by the app: there is nothing to end.
  void RequestQuit() override {}
  bool InWebPage() const override { return true; }

  // Called whenever input arrives. `now` is true for the end of a touch or click: a field it
  // focuses must ask for the keyboard before the browser's handler returns, or phones refuse it.
  void SetWake(std::function<void(bool now)> wake) { wake_ = std::move(wake); }
  // Wakes the loop for news that came from elsewhere than input (the page's storage).
  void Wake() {
    if (wake_) wake_(false);
  }

  // From the page's text box (tenun_web.js): typed or composed text, and keys it saw.
  void PushText(std::string text);
  void PushKey(Key key, std::string text = {});
  // A tap at a point of the canvas (its pixels), as a screen reader's activation of a control
  // reaches the app; its end counts as the end of a touch.
  void PushTap(float x, float y);

  // Asked as Tab (forward) or Shift+Tab is pressed: whether the key leaves the app for the page
  // and the browser, which then move the focus on themselves.
  void SetTabLeaves(std::function<bool(bool forward)> leaves) { tabLeaves_ = std::move(leaves); }

  // Device pixels per CSS pixel, as of the last resize.
  double PixelRatio() const { return pixelRatio_; }
  float PixelsPerPoint() const override { return static_cast<float>(pixelRatio_); }
  // Whether a WebGL context is there to draw with (false between a loss and its restoration).
  bool HasContext() const { return context_ != 0; }

  // For the HTML5 API's callbacks.
  struct Callbacks;

 private:
  friend std::unique_ptr<WebBackend> CreateWebBackend(std::string& error);
  WebBackend() = default;
  bool MakeContext(std::string& error);
  void DropContext();
  void Resize();
  void Push(InputEvent event, bool now = false);
  // A point of the page (CSS pixels from the viewport's corner) in canvas pixels.
  std::pair<float, float> ToPixels(double clientX, double clientY) const;
  bool OverCanvas(double clientX, double clientY) const;

  int context_ = 0;
  SurfaceSize size_{1, 1};
  double pixelRatio_ = 1;
  std::function<bool(bool forward)> tabLeaves_;
  double canvasLeft_ = 0, canvasTop_ = 0;  // the canvas's place on the page, in CSS pixels
  std::vector<InputEvent> queue_;
  FingerNumbers fingers_;
  bool mouseDown_ = false;
  bool textInput_ = false;
  std::function<void(bool)> wake_;
};

// The backend on the page's #canvas, or nullptr and the reason in `error` when the browser gives
// no WebGL2 context.
std::unique_ptr<WebBackend> CreateWebBackend(std::string& error);

}  // namespace tenun

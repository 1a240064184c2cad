#pragma once
// A real window that a script drives: the window's backend, with the driver's events in place of
// the display's pointer and keys (the window's size changes still arrive), and the frame read
// back from the window's framebuffer. The app runs on it as
// on any backend; the script's clock is virtual, so a run in a window follows the same frames as
// the headless driver's.
#include <memory>
#include <vector>

#include "app/Driver.h"
#include "platform/backends/Backend.h"

namespace tenun {

class WindowScreen final : public Backend, public DrivenScreen {
 public:
  explicit WindowScreen(std::unique_ptr<Backend> window) : window_(std::move(window)) {}

  SurfaceSize DrawableSize() const override { return window_->DrawableSize(); }
  bool PollEvents(std::vector<InputEvent>& out) override;
  void WaitForEvents(double seconds) override { window_->WaitForEvents(seconds); }
  void Present() override { window_->Present(); }
  void SetTextInput(bool on) override { window_->SetTextInput(on); }
  void OpenUrl(const std::string& url) override { window_->OpenUrl(url); }
  void RequestQuit() override { quit_ = true; }

  void Push(InputEvent event) override { queue_.push_back(std::move(event)); }
  bool Resize(int, int) override { return false; }
  RgbImage ReadFrame() const override;
  bool QuitRequested() const override { return quit_; }

 private:
  std::unique_ptr<Backend> window_;
  std::vector<InputEvent> queue_;
  bool quit_ = false;
};

}  // namespace tenun

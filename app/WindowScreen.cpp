#include "app/WindowScreen.h"

#include "platform/render/ReadBack.h"
#include "platform/render/RenderTarget.h"

namespace tenun {

bool WindowScreen::PollEvents(std::vector<InputEvent>& out) {
  if (!window_->PollEvents(out)) quit_ = true;
  for (InputEvent& event : queue_) out.push_back(std::move(event));
  queue_.clear();
  return !quit_;
}

RgbImage WindowScreen::ReadFrame() const {
  RenderTarget* active = RenderTarget::Active();
  RenderTarget::SetActive(nullptr);
  const SurfaceSize size = DrawableSize();
  RgbImage frame = ReadPixels(0, 0, size.width, size.height);
  RenderTarget::SetActive(active);
  return frame;
}

}  // namespace tenun

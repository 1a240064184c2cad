#include "app/App.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace tenun {

// The longest the window sleeps with nothing to do; input wakes it at once.
constexpr double kLongestSleep = 5.0;

App::App(Backend& backend, Clock& clock) : backend_(backend), clock_(clock), world_(clock) {
  world_.SetDevice(&backend_);
  InstallRenderSystem(world_);  // before the UI: the UI draws over the 3D pass
  SurfaceSize size = backend_.DrawableSize();
  ui_ = std::make_unique<UiSystem>(world_, size.width, size.height);
  ui_->Events().SetTextInputHandler([this](bool on) {
    textInputOn_ = on;
    backend_.SetTextInput(on);
    if (on) PlaceTextInput();
  });
  world_.AddStageHandler(FrameStage::Present, [this] {
    if (world_.DrawsThisFrame()) {
      if (textInputOn_) PlaceTextInput();  // the field may have moved with the layout
      backend_.Present();
    }
  });
}

App::~App() = default;

void App::PlaceTextInput() {
  const Selectable* field = ui_->Events().CurrentSelectable();
  const RectTransform* rect = field ? field->Object().GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const PixelRect r = rect->ScreenRect();
  backend_.SetTextInputRect(r.x, r.y, r.width, r.height);
}

void App::TakeEvents() {
  std::vector<InputEvent> events;
  if (!backend_.PollEvents(events)) quit_ = true;
  hadEvents_ = !events.empty();
  for (InputEvent& event : events) {
    if (event.kind == InputKind::Resize) {
      ui_->SetScreenSize(event.width, event.height);
      world_.RequestRedraw();
    }
    ui_->Events().Queue(std::move(event));
  }
}

bool App::Frame() {
  TakeEvents();
  world_.RunFrame();
  return !quit_;
}

double App::Step() {
  TakeEvents();
  if (quit_) return 0;
  const double untilWork = world_.NextTimedWork() - clock_.Now();
  if (hadEvents_ || world_.NeedsFrame() || untilWork <= 0) {
    world_.RunFrame();
    return 0;
  }
  return untilWork;
}

void App::Run() { RunFor(std::numeric_limits<double>::infinity()); }

void App::RunFor(double seconds) {
  const double end = clock_.Now() + seconds;
  while (!quit_ && clock_.Now() < end) {
    const double idle = Step();
    if (quit_) break;
    if (idle > 0) backend_.WaitForEvents(std::min({idle, kLongestSleep, end - clock_.Now()}));
  }
}

}  // namespace tenun

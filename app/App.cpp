// SPDX-License-Identifier: Apache-2.0
#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/io/OrderedWorker.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace tenun {

// The longest the window sleeps with nothing to do; input wakes it at once.
constexpr double kLongestSleep = 5.0;

namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

App::App(Backend& backend, Clock& clock, AppContext& context)
    : backend_(backend), clock_(clock), world_(clock, context) {
  world_.SetDevice(&backend_);
  // First of the draw stage's handlers: what the frame cost before any drawing.
  world_.AddStageHandler(FrameStage::Draw, [this] { cpuAtDraw_ = ThreadCpuSeconds(); });
  // Before the UI, which draws over the 3D pass, and hides it under a fade's cover.
  InstallRenderSystem(world_, [this] { return ui_ && ui_->CoversScreen(); });
  SurfaceSize size = backend_.DrawableSize();
  ui_ = std::make_unique<UiSystem>(world_, size.width, size.height);
  ui_->SetPixelsPerPoint(backend_.PixelsPerPoint());
  ui_->Events().SetTextInputHandler([this](bool on) {
    textInputOn_ = on;
    backend_.SetTextInput(on);
    if (on) PlaceTextInput();
  });
  world_.AddStageHandler(FrameStage::Present, [this] {
    if (!world_.DrawsThisFrame()) return;
    if (textInputOn_) PlaceTextInput();  // the field may have moved with the layout
    TakeCost();
    backend_.Present();
  });
}

// Every file write the app started (a snapshot, an export, a picture read ahead) ends before the
// app does: its folder may go right after (a test's, or a person's who deletes it at once).
App::~App() { OrderedWorker::WaitAllIdle(); }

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
      ui_->SetPixelsPerPoint(backend_.PixelsPerPoint());
      world_.RequestRedraw();
    }
    ui_->Events().Queue(std::move(event));
  }
}

void App::StartCost() {
  frameStartWall_ = WallSeconds();
  frameStartCpu_ = ThreadCpuSeconds();
  cpuAtDraw_ = 0;
  costTaken_ = false;
}

void App::TakeCost() {
  if (costTaken_) return;
  costTaken_ = true;
  const double cpuNow = ThreadCpuSeconds();
  cost_ = {.wallSeconds = WallSeconds() - frameStartWall_,
           .cpuSeconds = cpuNow - frameStartCpu_,
           .cpuBeforeDrawSeconds = (cpuAtDraw_ > 0 ? cpuAtDraw_ : cpuNow) - frameStartCpu_};
}

// The events taken before the frame belong to its cost: they are handled inside it.
void App::RunTimedFrame() {
  world_.RunFrame();
  TakeCost();
  if (watcher_) watcher_(cost_);
}

bool App::Frame() {
  StartCost();
  TakeEvents();
  RunTimedFrame();
  return !quit_;
}

double App::Step() {
  StartCost();
  TakeEvents();
  if (quit_) return 0;
  const double untilWork = world_.NextTimedWork() - clock_.Now();
  if (hadEvents_ || world_.NeedsFrame() || untilWork <= 0) {
    RunTimedFrame();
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

// Ten seconds of the settled gallery in a window, with nobody touching it: the CPU the app's own
// process spends, as a percentage of one core. Without a display it starts its own Xvfb server.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "bench/app/GallerySetup.h"
#include "bench/app/WindowBench.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace tenun {
namespace {

constexpr double kSettleSeconds = 1;
constexpr double kIdleSeconds = 10;
constexpr int kWindowWidth = 540, kWindowHeight = 960;

void BM_IdleGalleryWindow(benchmark::State& state) {
  LogQuiet quiet;
  bench::VirtualDisplay display;
  if (std::string error = display.Start(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::GallerySetup setup("idle-window");
  std::string error;
  std::unique_ptr<Backend> backend = CreateSdlBackend({.title = "Tenun"}, kWindowWidth, kWindowHeight, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  RealClock clock;
  App app(*backend, clock);
  app.GetWorld().LoadSceneAsync("Gallery");
  app.RunFor(kSettleSeconds);
  if (app.GetWorld().CurrentSceneName() != "Gallery" || app.Ui().DrawnFrames() == 0) {
    state.SkipWithError("the gallery did not load and draw");
    return;
  }
  for (auto _ : state) {
    const unsigned long frames = app.GetWorld().FrameNumber();
    const int drawn = app.Ui().DrawnFrames();
    const double cpuBefore = bench::ProcessCpuSeconds(), wallBefore = clock.Now();
    app.RunFor(kIdleSeconds);
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore, wall = clock.Now() - wallBefore;
    state.SetIterationTime(wall);
    state.counters["cpu_percent_of_core"] = 100 * cpu / wall;
    state.counters["frames"] = static_cast<double>(app.GetWorld().FrameNumber() - frames);
    state.counters["frames_drawn"] = app.Ui().DrawnFrames() - drawn;
  }
}
BENCHMARK(BM_IdleGalleryWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tenun

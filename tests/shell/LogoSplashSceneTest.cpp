// The app's splash scene as the app opens on it: the first logo under a covering overlay, the
// second after the dip, then the menu; its pictures are the generator's, not the fallback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Script.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "scenes/AllScenes.h"
#include "shell/Logo.h"
#include "shell/SceneLoader.h"

namespace tenun::testing {
namespace {

class SplashSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder = std::filesystem::temp_directory_path() / ("tenun-splash-scene-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataFolder);
    SetDataFolder(dataFolder);
    SetAssetFolder(TENUN_TEST_ASSET_DIR);
    RegisterAllScenes();
    std::string error;
    backend = CreateHeadlessBackend(1080, 1920, error);
    ASSERT_TRUE(backend) << error;
    app = std::make_unique<App>(*backend, clock);
  }
  void TearDown() override {
    app.reset();
    backend.reset();
    std::filesystem::remove_all(dataFolder);
  }

  std::string Run(const std::string& script) {
    ScriptParseResult parsed = ParseScript(script);
    if (!parsed.error.empty()) return parsed.error;
    std::ostringstream errors;
    RunScript(*app, *backend, clock, parsed.commands, errors);
    return errors.str();
  }
  World& GetWorld() { return app->GetWorld(); }

  LogQuiet quiet;
  std::filesystem::path dataFolder;
  VirtualClock clock;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<App> app;
};

TEST_F(SplashSceneTest, TheAppOpensOnTheSplashWhichShowsBothLogosAndLeadsToTheMenu) {
  ASSERT_EQ(FirstScene(), "Splash");
  GetWorld().LoadSceneAsync(FirstScene());
  clock.Advance(1.0 / 60);
  app->Frame();

  // The first frame is drawn under the overlay, which the loader then fades away.
  ASSERT_EQ(GetWorld().CurrentSceneName(), "Splash");
  EXPECT_GT(backend->PresentCount(), 0);
  auto* loader = GetWorld().First<SceneLoader>();
  ASSERT_TRUE(loader);
  ASSERT_TRUE(loader->loadingImage);
  EXPECT_TRUE(loader->loadingImage->Enabled());
  const RgbImage first = backend->ReadFrame();
  ASSERT_EQ(first.pixels.size(), 1080u * 1920u * 3u);
  EXPECT_TRUE(std::ranges::all_of(first.pixels, [](std::uint8_t channel) { return channel == 0; })) << "not all black";
  EXPECT_TRUE(GetWorld().First<Logo>());
  EXPECT_EQ(Run("expect-shown TenunMark\nexpect-hidden SongketEmblem\n"), "");
  for (const char* picture : {"Canvas/TenunMark/Picture", "Canvas/SongketEmblem/Picture"}) {
    SceneObject* object = GetWorld().FindPath(picture);
    ASSERT_TRUE(object) << picture;
    const Image* image = object->GetComponent<Image>();
    ASSERT_TRUE(image && image->GetSprite() && image->GetSprite()->texture) << picture;
    EXPECT_FALSE(image->GetSprite()->texture->IsFallback()) << picture;
  }

  EXPECT_EQ(Run("wait 1\nexpect-text \"Tenun\"\nexpect-text \"Reka kain songket anda\"\n"), "");
  EXPECT_FALSE(loader->loadingImage->Enabled());
  // Five seconds of the mark, the dip, and the emblem.
  EXPECT_EQ(Run("wait 6\nexpect-hidden TenunMark\nexpect-shown SongketEmblem\nexpect-text \"Warisan Songket\"\n"), "");
  EXPECT_EQ(GetWorld().CurrentSceneName(), "Splash");
  EXPECT_EQ(Run("wait 6.5\n"), "");
  EXPECT_EQ(GetWorld().CurrentSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tenun::testing

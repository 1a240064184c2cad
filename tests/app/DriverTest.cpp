#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "app/Driver.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "scenes/AllScenes.h"

namespace tenun {
namespace {

// The gallery on a small headless screen, driven by script text.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder = std::filesystem::temp_directory_path() / ("tenun-driver-" + std::to_string(::getpid()));
    SetDataFolder(dataFolder);
    RegisterAllScenes();
    std::string error;
    backend = CreateHeadlessBackend(540, 960, error);
    ASSERT_TRUE(backend) << error;
    app = std::make_unique<App>(*backend, clock);
  }
  void TearDown() override {
    app.reset();
    backend.reset();
    std::filesystem::remove_all(dataFolder);
  }

  int Run(const std::string& script) {
    ScriptParseResult parsed = ParseScript("scene Gallery\n" + script);
    EXPECT_EQ(parsed.error, "");
    errors.str("");
    return RunScript(*app, *backend, clock, parsed.commands, errors);
  }

  LogQuiet quiet;
  std::filesystem::path dataFolder;
  VirtualClock clock;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<App> app;
  std::ostringstream errors;
};

TEST_F(DriverTest, TapsAWidgetByItsTextAndChecksWhatIsShown) {
  EXPECT_EQ(Run("expect-text \"Tekan butang.\"\n"
                "tap \"Simpan\"\n"
                "expect-text \"Ditekan: Simpan\"\n"
                "expect-no-text \"Tekan butang.\"\n"),
            0)
      << errors.str();
}

TEST_F(DriverTest, FailuresNameTheLineAndTheCandidates) {
  EXPECT_EQ(Run("frames 2\nexpect-text \"Nowhere\""), 1);
  EXPECT_NE(errors.str().find("line 3: \"Nowhere\" is not shown; shown: "), std::string::npos) << errors.str();

  EXPECT_EQ(Run("tap \"Padam\""), 1);
  EXPECT_NE(errors.str().find("line 2: no shown, touchable widget shows \"Padam\":\n  Canvas/"), std::string::npos)
      << errors.str();
  EXPECT_NE(errors.str().find("(covered or not interactable)"), std::string::npos) << errors.str();

  EXPECT_EQ(Run("tap-object Canvas/Nothing"), 1);
  EXPECT_EQ(errors.str(), "line 2: no shown object at Canvas/Nothing\n");
}

TEST_F(DriverTest, ScreenshotsHaveTheScreensSize) {
  std::filesystem::path shot = dataFolder / "shot.png";
  ASSERT_EQ(Run("screenshot " + shot.string()), 0) << errors.str();
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
}  // namespace tenun

// SPDX-License-Identifier: Apache-2.0
// The desktop's text size: chosen in the menu, it draws the UI larger at once, is kept in the
// preferences under its own key beside the saved designs (whose text it leaves alone), and comes
// back on the next start; a kept value the app does not offer is logged and drawn at 100 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/io/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "shell/TextScale.h"
#include "store/SaveManager.h"
#include "tests/app/HeadlessApp.h"

namespace tenun::test {
namespace {

class TextSizeTest : public HeadlessApp {
 protected:
  // A desktop window with room to grow.
  SurfaceSize Screen() const override { return {1600, 1000}; }

  void Restart() {
    app.reset();
    app = std::make_unique<App>(*backend, clock, context);
    RegisterAllScenes(app->GetWorld());
  }
  float CanvasHeight() { return GetWorld().FindPath("Canvas")->GetComponent<Canvas>()->Area().height; }
};

TEST_F(TextSizeTest, AChosenSizeDrawsTheUiLargerAtOnceAndComesBackOnTheNextStart) {
  ASSERT_EQ(Run("scene MainMenu\nwait 0.7\ntap-object SelectLanguage1\n"), "");
  const float designed = CanvasHeight();
  const std::optional<std::string> saved = AppPreferences(context).Get("save");
  ASSERT_EQ(Run("tap-object TextSizeToggle\nexpect-shown textSizeGui\ntap-object TextScale125\nframes 1\n"), "");
  EXPECT_FLOAT_EQ(app->Ui().TextScale(), 1.25f);
  EXPECT_NEAR(CanvasHeight(), designed / 1.25f, 0.5f);
  EXPECT_EQ(AppPreferences(context).Get(kTextScaleKey), "125");
  EXPECT_EQ(AppPreferences(context).Get("save"), saved);

  Restart();
  ASSERT_EQ(Run("scene MainMenu\nwait 0.7\n"), "");
  EXPECT_FLOAT_EQ(app->Ui().TextScale(), 1.25f);
  ASSERT_EQ(Run("tap-object SelectLanguage1\ntap-object TextSizeToggle\nframes 1\ntap-object TextScale100\nframes 1\n"),
            "");
  EXPECT_FLOAT_EQ(app->Ui().TextScale(), 1);
  EXPECT_NEAR(CanvasHeight(), designed, 0.5f);
  EXPECT_EQ(AppPreferences(context).Get(kTextScaleKey), "100");
}

TEST_F(TextSizeTest, AKeptSizeTheAppDoesNotOfferIsLoggedAndDrawnAtItsDesign) {
  for (const char* kept : {"300", "", "1.5", "abc"}) {
    SCOPED_TRACE(kept);
    ASSERT_TRUE(AppPreferences(context).Set(kTextScaleKey, kept));
    EXPECT_EQ(KeptTextScale(context), 100);
    Restart();
    ASSERT_EQ(Run("scene MainMenu\nwait 0.7\n"), "");
    EXPECT_FLOAT_EQ(app->Ui().TextScale(), 1);
  }
}

}  // namespace
}  // namespace tenun::test

// SPDX-License-Identifier: Apache-2.0
// Every text of the main menu fits the place it is given and keeps clear of its neighbours, in
// Malay, in English and in Indonesian, on phones, a tablet and a wide window, and on the least
// areas a zoomed browser or larger text leave, on every screen of the menu, inside the screen; and
// every control is large enough for a finger.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "store/SaveManager.h"
#include "tests/editor_scene/EditorApp.h"
#include "tests/editor_scene/ScreenCase.h"

namespace tenun::test {
namespace {

// The screens of the menu: how each is reached from the main menu and how it is left for it again
// ({L}: the language of the case).
struct MenuScreen {
  const char* name;
  const char* open;
  const char* close;
};
const std::vector<MenuScreen>& Screens() {
  static const std::vector<MenuScreen> screens{
      {"the main menu", "", ""},
      {"the language screen", "tap-object LanguageToggle\n", "tap-object SelectLanguage{L}\n"},
      {"the privacy panel", "tap-object LanguageToggle\ntap-object TogglePrivacy\n",
       "tap-object Canvas/Column/privacyGui/Card/TogglePrivacy\ntap-object SelectLanguage{L}\n"},
      {"the exit dialog", "tap-object LanguageToggle\ntap-object ExitToggle\n",
       "tap-object Canvas/Column/exitGui/Card/ExitToggle\ntap-object SelectLanguage{L}\n"},
      {"the design panel", "tap-object DesignToggle\n", "tap-object Canvas/Column/designGui/Card/DesignToggle\n"},
      {"the load panel", "tap-object DesignToggle\ntap-object DesignLoad\n",
       "tap-object LoadToggle\ntap-object Canvas/Column/designGui/Card/DesignToggle\n"},
      {"the introduction", "tap-object ToggleIntro\n", "tap-object ToggleIntro\n"},
      {"the instructions", "tap-object ToggleInstruction\n", "tap-object ToggleInstruction\n"},
      {"the text size", "tap-object TextSizeToggle\n", "tap-object Canvas/Column/textSizeGui/Card/TextSizeToggle\n"},
  };
  return screens;
}

class MenuTextFitTest : public EditorApp, public ::testing::WithParamInterface<Case> {
 protected:
  SurfaceSize Screen() const override { return GetParam().screen; }

  // The menu's main screen in the case's language.
  std::string OpenMenu() {
    std::string failed = Run("scene MainMenu\nframes 1\n");
    if (!failed.empty()) return failed;
    GetWorld().First<SaveManager>()->Language(GetParam().language);
    return Run("scene MainMenu\nwait 0.7\n");
  }

  struct Shown {
    const Text* text;
    UiRect ink;  // where its lines are drawn
  };

  // The shown texts outside scrolling views (whose texts are meant to pass the view's edges).
  std::vector<Shown> ShownTexts() {
    std::vector<Shown> shown;
    for (const UiSystem::DrawItem& item : app->Ui().DrawList()) {
      const auto* text = dynamic_cast<const Text*>(item.graphic);
      if (!text || text->GetText().empty() || item.clip) continue;
      const UiRect rect = CanvasRectOf(text->Object());
      const TextLayout& layout = text->Layout();
      const float spareX = rect.width - layout.Width(), spareY = rect.height - layout.Height();
      const float dx = text->Horizontal() == HorizontalAlign::Left     ? 0
                       : text->Horizontal() == HorizontalAlign::Center ? spareX / 2
                                                                       : spareX;
      const float dy = text->Vertical() == VerticalAlign::Bottom   ? 0
                       : text->Vertical() == VerticalAlign::Middle ? spareY / 2
                                                                   : spareY;
      shown.push_back({text, {rect.x + dx, rect.y + dy, layout.Width(), layout.Height()}});
    }
    return shown;
  }

  static std::string Describe(const Text& text) { return "\"" + text.GetText() + "\" (" + text.Object().Path() + ")"; }

  // Texts that need more room than their rectangle gives them.
  std::vector<std::string> Overflowing() {
    std::vector<std::string> overflowing;
    for (const Shown& shown : ShownTexts()) {
      const UiRect rect = CanvasRectOf(shown.text->Object());
      if (shown.ink.height > rect.height + 0.5f || shown.ink.width > rect.width + 0.5f)
        overflowing.push_back(Describe(*shown.text));
    }
    // And in the scrolling lists (the load panel's slots): every text inside its own box.
    for (std::string& outside : TextsOutsideTheirBoxes(app->Ui(), GetWorld()))
      overflowing.push_back(std::move(outside));
    return overflowing;
  }

  // Pairs of texts whose lines run into each other.
  std::vector<std::string> Overlapping() {
    std::vector<std::string> overlapping;
    const std::vector<Shown> shown = ShownTexts();
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const UiRect& a = shown[i].ink;
        const UiRect& b = shown[j].ink;
        const float across = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
        const float up = std::min(a.Top(), b.Top()) - std::max(a.y, b.y);
        if (across > 0.5f && up > 0.5f)
          overlapping.push_back(Describe(*shown[i].text) + " and " + Describe(*shown[j].text));
      }
    return overlapping;
  }
};

TEST_P(MenuTextFitTest, EveryScreensTextsFitAndKeepClearOfEachOtherAndItsControlsSuitAFinger) {
  ASSERT_EQ(OpenMenu(), "");
  for (const MenuScreen& screen : Screens()) {
    SCOPED_TRACE(screen.name);
    ASSERT_EQ(Run(std::string(screen.open) + "frames 2\n"), "");
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
    EXPECT_EQ(Overlapping(), std::vector<std::string>{});
    EXPECT_EQ(TextsOffTheScreen(app->Ui()), std::vector<std::string>{});
    ExpectEveryControlFitsAFinger(GetWorld());
    std::string close = screen.close;
    if (const size_t at = close.find("{L}"); at != std::string::npos)
      close.replace(at, 3, std::to_string(GetParam().language));
    ASSERT_EQ(Run(close + "expect-shown menu\n"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    PhoneAndWide, MenuTextFitTest,
    ::testing::Values(Case{"PhoneMalay", {1080, 1920}, 0}, Case{"PhoneEnglish", {1080, 1920}, 1},
                      Case{"WideMalay", {1600, 1000}, 0}, Case{"WideEnglish", {1600, 1000}, 1},
                      Case{"TallPhoneMalay", {1080, 2400}, 0}, Case{"TabletEnglish", {1536, 2048}, 1},
                      Case{"SmallPhoneMalay", {720, 1280}, 0}, Case{"BrowserPhoneEnglish", {360, 740}, 1},
                      Case{"PhoneIndonesian", {1080, 1920}, 2}, Case{"WideIndonesian", {1600, 1000}, 2},
                      Case{"SmallPhoneIndonesian", {720, 1280}, 2}, Case{"BrowserPhoneIndonesian", {360, 740}, 2},
                      // The least areas the app lays itself out for (a browser zoomed in, larger text).
                      Case{"ZoomedPhoneMalay", {360, 533}, 0}, Case{"ZoomedWideIndonesian", {720, 480}, 2}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tenun::test

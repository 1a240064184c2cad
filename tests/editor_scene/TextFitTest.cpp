// SPDX-License-Identifier: Apache-2.0
// Every text of the editor is drawn inside the place it is given, in Malay, English and Indonesian, on
// phones (the browser's 360 x 740 among them), on a wide window and on the least areas a zoomed
// browser or larger text leave, in each of the editor's states, its panels, notices and lists:
// nothing is cut off, by its box or by the screen's edge, or runs into its neighbour.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/DesignExport.h"
#include "platform/io/ExportFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "store/SaveManager.h"
#include "tests/editor_scene/EditorApp.h"
#include "tests/editor_scene/ScreenCase.h"

namespace tenun::test {
namespace {

class TextFitTest : public EditorApp, public ::testing::WithParamInterface<Case> {
 protected:
  SurfaceSize Screen() const override { return GetParam().screen; }

  void SetUp() override {
    EditorApp::SetUp();
    ASSERT_EQ(Run("scene Main\nwait 0.1\n"), "");
    SaveManager::Instance()->language = GetParam().language;
    ASSERT_EQ(Run("scene Main\nwait 1.5\n"), "");
  }

  // The drawn texts that need more room than their rectangle gives them.
  std::vector<std::string> Overflowing() {
    std::vector<std::string> overflowing = TextsOutsideTheirBoxes(app->Ui(), GetWorld());
    for (std::string& off : TextsOffTheScreen(app->Ui())) overflowing.push_back(std::move(off));
    return overflowing;
  }
};

TEST_P(TextFitTest, EveryTextFitsInEveryStateOfTheEditor) {
  const std::vector<std::pair<const char*, const char*>> states{
      {"the body's colours", ""},
      {"a family's shades", "tap-object Red\n"},
      {"the border's designs", "tap-object Red\ntap-object topToggle\n"},
      {"the motif's designs", "tap-object motifToggle\n"},
      {"the side bands' designs", "tap-object sidesToggle\n"},
      {"a long design name",
       "tap-object backToggle\ntap-object designChoiceDropdown\nwait 0.3\ntap \"Pucuk Rebung Bertingkat\"\n"},
      {"the file menu", "tap-object menuToggle\n"},
  };
  for (const auto& [state, script] : states) {
    SCOPED_TRACE(state);
    ASSERT_EQ(Run(std::string(script) + "frames 2\n"), "");
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
  }
}

TEST_P(TextFitTest, EveryTextOfTheSaveAndLoadPanelsFits) {
  SaveManager::Instance()->maxSave = 5;  // the templates fill the list
  const std::vector<std::pair<const char*, std::string>> states{
      {"the save menu",
       "tap-object menuToggle\ntap-object ToggleSaveMenu\ntap-object saveFileName\ntype \"Kain Biru\"\n"},
      {"the full list", "tap-object saveButton\n"},
      {"the question over it", "tap-object OverwriteBlock3\n"},
      {"the list again", "tap-object CloseOverwriteGui2\ntap-object CancelSave2\n"},
      {"the same name",
       "tap-object saveFileName\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
       "type \"Pelangi\"\ntap-object saveButton\nexpect-shown saveOverwriteGui\n"},
      {"the load panel",
       "tap-object CancelOverWrite\ntap-object ToggleSaveMenu\ntap-object menuToggle\ntap-object ToggleLoadMenu\n"},
      {"the delete panel", "tap-object OpenDeleteGui\n"},
      {"the delete question", "tap-object OverwriteBlock3\n"},
  };
  for (const auto& [state, script] : states) {
    SCOPED_TRACE(state);
    ASSERT_EQ(Run(script + "frames 2\n"), "");
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
  }
}

TEST_P(TextFitTest, EveryNoticeAndAnEmptyListFit) {
  // A folder path far wider than the notice, as a person's pictures folder can be.
  SetExportFolder(
      context,
      dataFolder / "Gambar dan reka bentuk untuk majlis perkahwinan kakak sulung di kampung halaman" / "Tenun");
  // A long name, so that the picture's file name wraps in the notice.
  const std::vector<std::pair<const char*, std::string>> states{
      {"the saved notice",
       "tap-object menuToggle\ntap-object ToggleSaveMenu\ntap-object saveFileName\n"
       "type \"Kain songket benang emas untuk majlis perkahwinan kakak sulung\"\ntap-object saveButton\nframes 2\n"},
      {"the picture's notice", "tap-object menuToggle\ntap-object ShareButton\nwait-files\nframes 3\n"},
  };
  for (const auto& [state, script] : states) {
    SCOPED_TRACE(state);
    ASSERT_EQ(Run(script + "frames 2\n"), "");
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
  }
  DesignExport::WaitForExports(context);
  SetExportFolder(context, std::nullopt);

  SaveManager::Instance()->state->saveData.clear();
  ASSERT_EQ(Run("tap-object menuToggle\ntap-object Canvas/fileMenuGUI/Card/ToggleLoadMenu\nframes 2\n"
                "expect-shown Canvas/loadGui/Card/Well/NoDesigns\n"),
            "");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, EveryControlIsLargeEnoughForAFinger) {
  for (const char* script :
       {"tap-object Red\n", "tap-object topToggle\ntap-object designChoiceDropdown\nwait 0.3\n",
        "tap-object designChoiceDropdown\ntap-object menuToggle\ntap-object ToggleLoadMenu\nwait 0.3\n"}) {
    SCOPED_TRACE(script);
    ASSERT_EQ(Run(std::string(script) + "frames 2\n"), "");
    ExpectEveryControlFitsAFinger(GetWorld());
  }
}

INSTANTIATE_TEST_SUITE_P(
    PhoneAndWide, TextFitTest,
    ::testing::Values(Case{"PhoneMalay", {1080, 1920}, 0}, Case{"PhoneEnglish", {1080, 1920}, 1},
                      Case{"WideMalay", {1600, 1000}, 0}, Case{"WideEnglish", {1600, 1000}, 1},
                      Case{"TallPhoneEnglish", {1080, 2400}, 1}, Case{"TabletEnglish", {1536, 2048}, 1},
                      Case{"BrowserPhoneMalay", {360, 740}, 0}, Case{"BrowserPhoneEnglish", {360, 740}, 1},
                      Case{"PhoneIndonesian", {1080, 1920}, 2}, Case{"WideIndonesian", {1600, 1000}, 2},
                      Case{"TabletIndonesian", {1536, 2048}, 2}, Case{"BrowserPhoneIndonesian", {360, 740}, 2},
                      // The least areas the app lays itself out for (a browser zoomed in, larger text).
                      Case{"ZoomedPhoneIndonesian", {360, 533}, 2}, Case{"ZoomedWideEnglish", {720, 480}, 1}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tenun::test

// SPDX-License-Identifier: Apache-2.0
// The keyboard focus on a small screen: a top row built right to left, a group of three choices,
// a button that opens a modal panel with its own way back, and a text field.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

namespace tenun::testing {
namespace {

class KeyboardFocusTest : public UiTest {
 protected:
  void SetUp() override {
    // Built in the order a bar filled from both ends is: the right-hand button first.
    right = &MakeButton(root, "Right", 600, 1700);
    left = &MakeButton(root, "Left", 100, 1700);
    SceneObject& row = Box(root, "Choices", 0, 1300, 1080, 200).Object();
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Image& face = Panel(row, "Choice" + std::to_string(i), 100.0f + 300.0f * static_cast<float>(i), 0, 200, 200);
      Toggle& toggle = face.Object().AddComponent<Toggle>();
      toggle.SetTargetGraphic(&face);
      toggle.SetGroup(&group);
      toggle.SetIsOn(i == 1);
      choices.push_back(&toggle);
    }
    open = &MakeButton(root, "Open", 100, 900);
    // The modal panel: a backdrop over everything that takes every tap, and two buttons on it.
    panel = &Panel(root, "Panel", 0, 0, 1080, 1920).Object();
    first = &MakeButton(*panel, "First", 100, 1000);
    close = &MakeButton(*panel, "Close", 600, 1000);
    close->escapes = true;
    panel->SetActive(false);
    open->onClick.AddListener([this] { panel->SetActive(true); });
    close->onClick.AddListener([this] { panel->SetActive(false); });
    Frames(1);
  }

  Button& MakeButton(SceneObject& parent, const std::string& name, float x, float y) {
    Image& face = Panel(parent, name, x, y, 300, 150);
    Button& button = face.Object().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    return button;
  }

  void Press(Key key, bool shift = false) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = key;
    e.shift = shift;
    ui.Events().Queue(e);
    Frames(1);
  }
  std::string Focused() {
    const SceneObject* object = ui.Events().CurrentSelected();
    return object ? object->Name() : "";
  }

  Button* right = nullptr;
  Button* left = nullptr;
  std::vector<Toggle*> choices;
  Button* open = nullptr;
  SceneObject* panel = nullptr;
  Button* first = nullptr;
  Button* close = nullptr;
};

TEST_F(KeyboardFocusTest, TabWalksInReadingOrderAndAGroupIsOneStopEnteredOnItsChoice) {
  const std::vector<std::string> forward = {"Left", "Right", "Choice1", "Open", "Left"};
  for (const std::string& expected : forward) {
    Press(Key::Tab);
    EXPECT_EQ(Focused(), expected);
  }
  const std::vector<std::string> back = {"Open", "Choice1", "Right", "Left", "Open"};
  for (const std::string& expected : back) {
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), expected);
  }
  // A widget that cannot be used is passed over.
  right->SetInteractable(false);
  Press(Key::Tab);  // round to the first
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "Choice1");
}

// A page asks before each Tab whether it goes round; at the ends the app lets go of the focus.
TEST_F(KeyboardFocusTest, TabGoesRoundOnlyFromTheEndsOfTheOrderAndReleaseLetsGo) {
  KeyboardFocus& focus = ui.Events().Focus();
  EXPECT_FALSE(focus.TabGoesRound(true));  // the first Tab starts at the first widget
  const std::vector<std::pair<std::string, std::pair<bool, bool>>> walk = {
      {"Left", {false, true}}, {"Right", {false, false}}, {"Choice1", {false, false}}, {"Open", {true, false}}};
  for (const auto& [expected, round] : walk) {
    Press(Key::Tab);
    ASSERT_EQ(Focused(), expected);
    EXPECT_EQ(focus.TabGoesRound(true), round.first) << expected;
    EXPECT_EQ(focus.TabGoesRound(false), round.second) << expected;
  }
  focus.Release();
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(focus.InUse());
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "Left");
}

TEST_F(KeyboardFocusTest, ArrowsMoveWithinTheGroupAndSpaceOrEnterUseTheFocusedWidget) {
  Press(Key::Tab);
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Choice1");
  struct Step {
    Key key;
    const char* focused;
  };
  for (const Step step : {Step{Key::Right, "Choice2"}, Step{Key::Right, "Choice0"}, Step{Key::Left, "Choice2"},
                          Step{Key::Up, "Choice1"}, Step{Key::Down, "Choice2"}}) {
    Press(step.key);
    EXPECT_EQ(Focused(), step.focused) << static_cast<int>(step.key);
  }
  EXPECT_TRUE(choices[1]->IsOn());  // moving the focus chose nothing
  Press(Key::Space);
  EXPECT_TRUE(choices[2]->IsOn());
  EXPECT_FALSE(choices[1]->IsOn());
  Press(Key::Left);
  Press(Key::Enter);
  EXPECT_TRUE(choices[1]->IsOn());
}

TEST_F(KeyboardFocusTest, APanelTakesTheFocusKeepsItAndEscapeGivesItBackToItsOpener) {
  for (int i = 0; i < 4; ++i) Press(Key::Tab);
  ASSERT_EQ(Focused(), "Open");
  Press(Key::Enter);
  ASSERT_TRUE(panel->ActiveInHierarchy());
  EXPECT_EQ(Focused(), "First");
  // What the panel covers cannot be reached.
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "Close");
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "First");
  Press(Key::Escape);
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_EQ(Focused(), "Open");
  // With no panel open Escape has nothing to close and leaves the screen as it is.
  Press(Key::Escape);
  EXPECT_EQ(Focused(), "Open");
  EXPECT_FALSE(panel->ActiveInHierarchy());
}

TEST_F(KeyboardFocusTest, TheRingShowsOnlyWhileTheKeyboardIsInUseAndIdleDrawsNothing) {
  EXPECT_FALSE(ui.Events().Focus().RingPlace());
  Press(Key::Tab);
  const auto ring = ui.Events().Focus().RingPlace();
  ASSERT_TRUE(ring);
  EXPECT_FLOAT_EQ(ring->rect.x, 100);
  EXPECT_FLOAT_EQ(ring->rect.width, 300);
  const int drawn = ui.DrawnFrames();
  Frames(5);
  EXPECT_EQ(ui.DrawnFrames(), drawn);  // the ring costs nothing while nothing changes
  Tap(700, 1775);                      // the mouse takes over
  EXPECT_FALSE(ui.Events().Focus().RingPlace());
  EXPECT_EQ(Focused(), "Right");
}

TEST_F(KeyboardFocusTest, ATextFieldKeepsItsKeysAndTabLeavesIt) {
  Image& face = Panel(root, "Field", 100, 500, 800, 150);
  InputField& field = face.Object().AddComponent<InputField>();
  field.SetTargetGraphic(&face);
  Frames(1);
  Tap(500, 575);
  ASSERT_EQ(Focused(), "Field");
  std::string pressedOpen;
  open->onClick.AddListener([&] { pressedOpen = "pressed"; });
  Press(Key::Space);  // a space is typing, which arrives as text
  Press(Key::Escape);
  EXPECT_TRUE(pressedOpen.empty());
  EXPECT_FALSE(panel->ActiveInHierarchy());
  Tap(500, 575);
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "Left");

  // On a panel, one Escape lets go of the field and closes the panel; the focus goes back to the
  // panel's opener.
  Image& onPanel = Panel(*panel, "PanelField", 100, 600, 800, 150);
  onPanel.Object().AddComponent<InputField>().SetTargetGraphic(&onPanel);
  for (int i = 0; i < 3; ++i) Press(Key::Tab);
  ASSERT_EQ(Focused(), "Open");
  Press(Key::Enter);
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "PanelField");
  Press(Key::Escape);
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_EQ(Focused(), "Open");
}

}  // namespace
}  // namespace tenun::testing

// SPDX-License-Identifier: Apache-2.0
// The editor's room on every kind of screen, in both languages: the cloth's view takes its share
// of the screen with the view buttons outside it, every shade of a family shows without
// scrolling, and the opened design list stays off the cloth (on a phone it takes the controls'
// place), shows whole rows with a picture beside each design, and keeps the chosen design in
// sight.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/DesignDropdown.h"
#include "catalog/DesignEditor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/EditorLayout.h"
#include "store/SaveManager.h"
#include "tests/editor_scene/EditorApp.h"
#include "tests/editor_scene/ScreenCase.h"

namespace tenun::test {
namespace {

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.Right() - 0.5f && b.x < a.Right() - 0.5f && a.y < b.Top() - 0.5f && b.y < a.Top() - 0.5f;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.x >= outer.x - 0.5f && inner.Right() <= outer.Right() + 0.5f && inner.y >= outer.y - 0.5f &&
         inner.Top() <= outer.Top() + 0.5f;
}

// Every object of that name that is shown.
std::vector<SceneObject*> Shown(World& world, const std::string& name) {
  std::vector<SceneObject*> found, open = world.Roots();
  while (!open.empty()) {
    SceneObject* object = open.back();
    open.pop_back();
    if (!object->ActiveInHierarchy()) continue;
    if (object->Name() == name) found.push_back(object);
    for (SceneObject* child : object->Children()) open.push_back(child);
  }
  return found;
}

// The editor on the reference phone, and what the tests look at.
class EditorRoomTest : public EditorApp {
 protected:
  void SetUp() override {
    EditorApp::SetUp();
    ASSERT_EQ(Run("scene Main\nwait 1.5\n"), "");
  }

  UiRect RectOf(const std::string& path) {
    SceneObject* object = GetWorld().FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? CanvasRectOf(*object) : UiRect{};
  }
  UiRect Canvas() { return RectOf("Canvas"); }
  UiRect ClothView() { return RectOf("Canvas/Screen/ClothArea/clothView"); }
  bool Wide() { return GetWorld().First<EditorLayout>()->Wide(); }

  SceneObject& List() { return *GetWorld().First<GameController>()->designChoiceDropdown.Get()->List(); }
  std::vector<SceneObject*> Items() { return List().Child(0)->Child(0)->Children(); }
};

// The same on every kind of screen, in both languages.
class EditorLayoutTest : public EditorRoomTest, public ::testing::WithParamInterface<Case> {
 protected:
  SurfaceSize Screen() const override { return GetParam().screen; }

  void SetUp() override {
    EditorApp::SetUp();
    ASSERT_EQ(Run("scene Main\nwait 0.1\n"), "");
    SaveManager::Instance()->language = GetParam().language;
    ASSERT_EQ(Run("scene Main\nwait 1.5\n"), "");
  }
};

TEST_P(EditorLayoutTest, TheClothHasItsShareAndTheViewButtonsSitOutsideIt) {
  const UiRect view = ClothView(), canvas = Canvas();
  if (Wide()) EXPECT_GE(view.width, 0.5f * canvas.width);
  // Shorter than the reference (zoomed in, larger text), the controls keep their room and the
  // cloth keeps at least a quarter.
  else EXPECT_GE(view.height, (canvas.height >= 1920 - 0.5f ? 0.4f : 0.25f) * canvas.height);
  for (const char* button : {"WornToggle", "ResetView"}) {
    const std::vector<SceneObject*> found = Shown(GetWorld(), button);
    ASSERT_EQ(found.size(), 1u) << button;
    const UiRect rect = CanvasRectOf(*found.front());
    EXPECT_FALSE(Overlap(rect, view)) << button;
    EXPECT_TRUE(Inside(rect, canvas)) << button;
    // Nothing else of the top bar lies under it.
    for (const char* other : {"menuToggle", "UndoButton", "RedoButton"})
      for (SceneObject* neighbour : Shown(GetWorld(), other))
        EXPECT_FALSE(Overlap(rect, CanvasRectOf(*neighbour))) << button << " and " << other;
  }
}

TEST_P(EditorLayoutTest, EveryShadeOfAFamilyShowsWithoutScrolling) {
  for (const char* family : {"Red", "Brown"}) {
    SCOPED_TRACE(family);
    ASSERT_EQ(Run(std::string("tap-object ") + family + "\nframes 2\n"), "");
    const UiRect well = RectOf("Canvas/Screen/Controls/Column/ColourPanel/choicesGui"), canvas = Canvas();
    EXPECT_TRUE(Inside(well, canvas));
    EXPECT_FALSE(Overlap(well, ClothView()));
    const std::vector<SceneObject*> shades =
        GetWorld().FindPath("Canvas/Screen/Controls/Column/ColourPanel/choicesGui/Shades")->Children();
    ASSERT_GE(shades.size(), 20u);
    for (SceneObject* shade : shades) EXPECT_TRUE(Inside(CanvasRectOf(*shade), well)) << shade->Name();
  }
}

TEST_P(EditorLayoutTest, TheOpenDesignListKeepsOffTheClothInWholeRowsWithAPictureOfEachDesign) {
  ASSERT_EQ(
      Run("tap-object Red\ntap-object Color3\ntap-object Red\ntap-object motifToggle\ntap-object patternColorToggle\n"
          "tap-object Blue\ntap-object Color0\ntap-object Blue\ntap-object designToggle\n"
          "tap-object designChoiceDropdown\nwait 0.3\n"),
      "");
  const UiRect list = CanvasRectOf(List());
  EXPECT_FALSE(Overlap(list, ClothView()));
  EXPECT_TRUE(Inside(list, RectOf("Canvas/Screen/Controls")));

  const GameController& controller = *Controller();
  const Color body = *ParseHtmlColor("#" + *controller.backgroundColorSelected[0]);
  const Color pattern = *ParseHtmlColor("#" + *controller.patternColorSelected[1]);
  const DesignEditor& catalog = *GetWorld().First<DesignEditor>();
  const std::vector<std::shared_ptr<const Material>> materials = catalog.OptionMaterials(1);
  const UiRect viewport = CanvasRectOf(*List().Child(0));
  const std::vector<SceneObject*> items = Items();
  ASSERT_EQ(items.size(), materials.size());
  int pictures = 0, rowsInView = 0;
  std::optional<size_t> chosen;
  for (size_t i = 0; i < items.size(); ++i) {
    SceneObject& item = *items[i];
    const std::string label = item.Child(2)->GetComponent<Text>()->GetText();
    SCOPED_TRACE(label);
    if (item.GetComponent<Toggle>()->IsOn()) chosen = i;
    const UiRect rect = CanvasRectOf(item);
    // Every row shows whole or not at all.
    if (Overlap(rect, viewport)) {
      ++rowsInView;
      EXPECT_TRUE(Inside(rect, viewport));
    }
    SceneObject* picture = item.Find(DesignDropdown::kPictureName);
    ASSERT_NE(picture, nullptr);
    if (!materials[i]) {
      EXPECT_FALSE(picture->ActiveSelf()) << "a heading has no picture";
      continue;
    }
    ASSERT_TRUE(picture->ActiveSelf());
    ++pictures;
    const auto* ground = picture->GetComponent<Image>();
    const auto* woven = picture->Find("Pattern")->GetComponent<Image>();
    ASSERT_TRUE(woven->GetSprite());
    EXPECT_EQ(woven->GetSprite()->texture, materials[i]->texture) << "the design's own texture";
    EXPECT_EQ(woven->GetColor(), pattern);
    EXPECT_EQ(ground->GetColor(), body) << "the motif lies on the body's colour";
    // The picture sits beside the name, not under it.
    EXPECT_FALSE(Overlap(CanvasRectOf(*picture), CanvasRectOf(*item.Child(2))));
  }
  EXPECT_GT(pictures, 10);
  EXPECT_GE(rowsInView, 3);
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(Inside(CanvasRectOf(*items[*chosen]), viewport)) << "the chosen design is in sight";
}

TEST_F(EditorRoomTest, AHeadingCutByScrollingShowsWholeOverTheTopOfTheList) {
  ASSERT_EQ(Run("tap-object backToggle\ntap-object designChoiceDropdown\nwait 0.3\n"), "");
  for (const float drag : {-40.0f, -300.0f}) {
    SCOPED_TRACE(drag);
    // A finger pushes the list up by `drag` pixels and lets go; the list glides to rest.
    const PixelRect area = List().Child(0)->GetComponent<RectTransform>()->ScreenRect();
    const float x = area.x + area.width * 0.5f, y = area.y + area.height * 0.5f;
    backend->Push(PointerInput(InputKind::PointerDown, 0, x, y));
    for (int step = 1; step <= 8; ++step) {
      backend->Push(PointerInput(InputKind::PointerMove, 0, x, y + drag * static_cast<float>(step) / 8));
      ASSERT_EQ(Run("frames 1\n"), "");
    }
    backend->Push(PointerInput(InputKind::PointerUp, 0, x, y + drag));
    ASSERT_EQ(Run("wait 1.5\n"), "");
    const std::vector<SceneObject*> items = Items();
    const UiRect viewport = CanvasRectOf(*List().Child(0));
    const float row = CanvasRectOf(*items.front()).height;
    const float offset = CanvasRectOf(*items.front()).Top() - viewport.Top();  // scrolled down from the top
    const float into = std::fmod(offset, row);
    const bool cut = into > 0.5f && row - into > 0.5f;
    SceneObject* pinned = List().Child(0)->Find("PinnedHeading");
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->ActiveSelf(), cut) << offset;
    if (!cut) continue;
    // The heading of the group at the top, its whole row inside the list.
    std::string heading;
    for (size_t i = 0; i <= static_cast<size_t>(offset / row) && i < items.size(); ++i)
      if (!items[i]->GetComponent<Toggle>()->Interactable())
        heading = items[i]->Child(2)->GetComponent<Text>()->GetText();
    EXPECT_EQ(pinned->Find("Label")->GetComponent<Text>()->GetText(), heading);
    EXPECT_TRUE(Inside(CanvasRectOf(*pinned), viewport));
    EXPECT_NEAR(CanvasRectOf(*pinned).height, row, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorLayoutTest,
                         ::testing::Values(Case{"PhoneMalay", {360, 740}, 0}, Case{"PhoneEnglish", {360, 740}, 1},
                                           Case{"TabletMalay", {820, 1180}, 0}, Case{"DesktopEnglish", {1600, 1000}, 1},
                                           Case{"ReferenceMalay", {1080, 1920}, 0},
                                           Case{"ReferenceEnglish", {1080, 1920}, 1},
                                           Case{"ZoomedPhoneMalay", {360, 533}, 0},
                                           Case{"ZoomedWideEnglish", {720, 480}, 1}),
                         [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tenun::test

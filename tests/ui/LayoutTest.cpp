// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayout.h"
#include "tests/ui/UiFixture.h"

namespace tenun::testing {
namespace {

void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsAndPivotResolveInTheParent) {
  // The parent spans x 40..1040, y 710..1210 of the canvas.
  RectTransform& parent = Box(root, "Parent", 40, 710, 1000, 500);
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;
  };
  const Case cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {50, 730, 980, 460}},
      {"top left, pivot top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {50, 1140, 100, 50}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {40, 1120, 1000, 80}},
      {"bottom right, pivot bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 30}, {975, 715, 60, 30}},
      {"stretched with a pivot off centre", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {50, 720, 980, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& child = parent.Object().CreateChild(c.what).AddComponent<RectTransform>();
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.position);
    child.SetSizeDelta(c.sizeDelta);
    ExpectRect(child.CanvasRect(), c.expected);
    ExpectRect(child.Rect(),
               {-c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height, c.expected.width, c.expected.height});
  }
}

TEST_F(LayoutTest, SetHeightKeepsTheAnchorsAndScreenRectFlipsY) {
  RectTransform& parent = Box(root, "Parent", 0, 0, 1080, 1000);
  auto& child = parent.Object().CreateChild("Child").AddComponent<RectTransform>();
  child.SetAnchors({0, 0}, {1, 0.5f});
  child.SetPivot({0, 0});
  child.SetSizeDelta({0, 0});
  child.SetHeight(300);
  EXPECT_FLOAT_EQ(child.Height(), 300);
  EXPECT_FLOAT_EQ(child.Width(), 1080);
  EXPECT_EQ(child.AnchorMax(), (Vec2{1, 0.5f}));
  PixelRect screen = child.ScreenRect();
  EXPECT_FLOAT_EQ(screen.y, 1920 - 300);
  EXPECT_FLOAT_EQ(screen.height, 300);
}

TEST_F(LayoutTest, CanvasScaleFitsTheReferenceAreaOnEveryScreen) {
  struct Case {
    int width, height;
    std::optional<float> match;
    float scale;
  };
  const Case cases[] = {
      {1080, 1920, std::nullopt, 1},        // the reference phone
      {540, 960, std::nullopt, 0.5f},       // same shape, half the pixels
      {1080, 2400, std::nullopt, 1},        // a taller phone: the width is matched
      {1600, 2560, std::nullopt, 1.3333f},  // a tablet: the height is matched
      {1920, 1080, std::nullopt, 0.5625f},  // a desktop window: the height is matched
      {1920, 1080, 0.0f, 1.7778f},          // forced to match the width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    ui.SetScreenSize(c.width, c.height);
    canvas.match = c.match;
    EXPECT_NEAR(canvas.Scale(), c.scale, 1e-3f);
    UiRect area = canvas.Area();
    if (!c.match) {
      EXPECT_GE(area.width, 1080 - 0.01f);
      EXPECT_GE(area.height, 1920 - 0.01f);
    }
  }
}

// A browser zoomed in or a small window gets units of at least a third of a point, and the text
// scale draws them larger, both only as far as the screen still holds one of the least areas.
TEST_F(LayoutTest, CanvasUnitsGrowWithZoomAndTextScaleDownToTheLeastArea) {
  struct Case {
    const char* screen;
    int width, height;
    float pixelsPerPoint, textScale;
    float areaWidth, areaHeight;
  };
  const Case cases[] = {
      {"a desktop window at 100 %", 1600, 1000, 1, 1, 3072, 1920},
      {"the same window zoomed to 200 %", 1600, 1000, 2, 1, 2400, 1500},
      {"a phone at its own density", 1080, 2340, 3, 1, 1080, 2340},
      {"a small window", 800, 500, 1, 1, 2400, 1500},
      {"a window lower than the least wide area", 720, 400, 1, 1, 2592, 1440},
      {"a tablet zoomed to 200 %", 2048, 1536, 4, 1, 2133.3f, 1600},
      {"an upright tablet zoomed to 200 %", 1536, 2048, 4, 1, 1200, 1600},
      {"a desktop window at 125 %", 1600, 1000, 1, 1.25f, 2457.6f, 1536},
      {"a desktop window at 150 %", 1600, 1000, 1, 1.5f, 2304, 1440},
      {"the default window at 150 %: no room", 540, 960, 1, 1.5f, 1080, 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ui.SetScreenSize(c.width, c.height);
    ui.SetPixelsPerPoint(c.pixelsPerPoint);
    ui.SetTextScale(c.textScale);
    const UiRect area = canvas.Area();
    EXPECT_NEAR(area.width, c.areaWidth, 0.5f);
    EXPECT_NEAR(area.height, c.areaHeight, 0.5f);
  }
}

TEST_F(LayoutTest, GridPlacesCellsWithPaddingSpacingAndColumns) {
  RectTransform& gridRect = Box(root, "Grid", 0, 0, 900, 2000);
  auto& grid = gridRect.Object().AddComponent<GridLayout>();
  grid.SetPadding({15, 15, 10, 0});
  grid.SetSpacing({30, 20});
  // Square cells for three columns across the grid's width.
  float cell = gridRect.Width() / 3 - (grid.Spacing().x * 0.5f + static_cast<float>(grid.GetPadding().left));
  ASSERT_FLOAT_EQ(cell, 270);
  grid.SetCellSize({cell, cell});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&Box(gridRect.Object(), "Cell" + std::to_string(i), 0, 0, 10, 10));
  Box(gridRect.Object(), "Hidden", 0, 0, 10, 10).Object().SetActive(false);
  Box(gridRect.Object(), "Gone", 0, 0, 10, 10).Object().Destroy();

  struct Case {
    GridLayout::Constraint constraint;
    int count;
    int columns;
  };
  for (Case c : {Case{GridLayout::Constraint::Flexible, 1, 3}, Case{GridLayout::Constraint::FixedColumnCount, 2, 2}}) {
    SCOPED_TRACE(c.columns);
    grid.SetConstraint(c.constraint, c.count);
    ForceLayout(world);
    EXPECT_EQ(grid.Columns(900), c.columns);
    float gridTop = gridRect.CanvasRect().Top();
    for (int i = 0; i < 7; ++i) {
      UiRect r = cells[i]->CanvasRect();
      EXPECT_FLOAT_EQ(r.x, 15 + static_cast<float>(i % c.columns) * 300);
      EXPECT_FLOAT_EQ(gridTop - r.Top(), 10 + static_cast<float>(i / c.columns) * 290);
      EXPECT_FLOAT_EQ(r.width, 270);
      EXPECT_FLOAT_EQ(r.height, 270);
    }
    int rows = (7 + c.columns - 1) / c.columns;
    EXPECT_FLOAT_EQ(*grid.PreferredHeight(900),
                    10 + static_cast<float>(rows) * 270 + static_cast<float>(rows - 1) * 20);
  }
}

TEST_F(LayoutTest, VerticalLayoutStacksPreferredHeights) {
  RectTransform& listRect = Box(root, "List", 0, 0, 600, 1000);
  auto& list = listRect.Object().AddComponent<VerticalLayout>();
  list.SetPadding({20, 20, 20, 20});
  list.SetSpacing(10);
  RectTransform& a = Box(listRect.Object(), "A", 0, 0, 50, 5);
  a.Object().AddComponent<LayoutElement>().SetPreferredHeight(100);
  RectTransform& b = Box(listRect.Object(), "B", 0, 0, 50, 5);
  b.Object().AddComponent<LayoutElement>().SetPreferredHeight(50);
  RectTransform& c = Box(listRect.Object(), "C", 0, 0, 50, 70);  // no preference: keeps its height
  ForceLayout(world);

  float top = listRect.CanvasRect().Top();
  struct Expect {
    RectTransform* rect;
    float fromTop, height;
  };
  for (Expect e : {Expect{&a, 20, 100}, Expect{&b, 130, 50}, Expect{&c, 190, 70}}) {
    UiRect r = e.rect->CanvasRect();
    EXPECT_FLOAT_EQ(top - r.Top(), e.fromTop);
    EXPECT_FLOAT_EQ(r.height, e.height);
    EXPECT_FLOAT_EQ(r.x, 20);
    EXPECT_FLOAT_EQ(r.width, 560);  // force-expanded across the padded width
  }
  EXPECT_FLOAT_EQ(*list.PreferredHeight(600), 20 + 100 + 10 + 50 + 10 + 70 + 20);

  // Not expanded, a child keeps its own width and is centred.
  list.childForceExpandWidth = false;
  list.SetChildAlignment(ChildAlignment::UpperCenter);
  c.SetSizeDelta({200, 70});
  ForceLayout(world);
  EXPECT_FLOAT_EQ(c.CanvasRect().width, 200);
  EXPECT_FLOAT_EQ(c.CanvasRect().x, 20 + (560 - 200) * 0.5f);
}

TEST_F(LayoutTest, ForceLayoutMakesAFittedGridFinalAtOnce) {
  // A scroll content: pinned to the top of its viewport, growing downwards with its children.
  RectTransform& viewport = Box(root, "Viewport", 0, 0, 900, 1000);
  auto& content = viewport.Object().CreateChild("Content").AddComponent<RectTransform>();
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto& grid = content.Object().AddComponent<GridLayout>();
  grid.SetCellSize({270, 270});
  grid.SetSpacing({30, 30});
  grid.SetPadding({15, 15, 0, 0});
  content.Object().AddComponent<ContentSizeFitter>();
  ForceLayout(world);
  EXPECT_FLOAT_EQ(content.Height(), 0);

  for (int i = 0; i < 5; ++i) Box(content.Object(), "Slot" + std::to_string(i), 0, 0, 1, 1);
  ForceLayout(world);  // no frame in between
  EXPECT_FLOAT_EQ(content.Height(), 2 * 270 + 30);
  EXPECT_FLOAT_EQ(content.CanvasRect().Top(), 1000);  // the top stayed in place
  EXPECT_FLOAT_EQ(content.Object().Child(4)->GetComponent<RectTransform>()->CanvasRect().x, 15 + 300);
}

// Counts how often the layout pass reaches it.
class CountingLayout : public LayoutGroup {
 public:
  void Arrange(float, float) override { ++arranged; }
  std::optional<float> PreferredHeight(float) const override { return std::nullopt; }
  int arranged = 0;
};

TEST_F(LayoutTest, TheLayoutStageRunsOnlyAfterAChange) {
  RectTransform& box = Box(root, "Box", 0, 0, 100, 100);
  auto& counter = box.Object().AddComponent<CountingLayout>();
  Frames(2);
  int after = counter.arranged;
  EXPECT_GE(after, 1);
  Frames(5);
  EXPECT_EQ(counter.arranged, after);
  box.SetSizeDelta({200, 100});
  Frames(3);
  EXPECT_EQ(counter.arranged, after + 1);
}

}  // namespace
}  // namespace tenun::testing

// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/io/AppContext.h"
#include "platform/ui/Text.h"
#include "tests/ui/TextTestFont.h"
#include "tests/ui/UiFixture.h"

namespace tenun::testing {
namespace {

struct Ink {
  int inside = 0;     // dark pixels inside the text's rectangle
  int outside = 0;    // and elsewhere
  std::string error;  // why nothing could be drawn
};

// Draws "Kain" in black on white, on a screen `scale` times the 200 x 100 canvas, and counts ink.
Ink DrawKain(int scale) {
  std::string error;
  auto backend = CreateHeadlessBackend(200 * scale, 100 * scale, error);
  if (!backend) return {0, 0, error};
  VirtualClock clock;
  AppContext context;
  World world(clock, context);
  UiSystem ui(world, 200 * scale, 100 * scale);
  SceneObject& root = world.CreateObject("Canvas");
  root.AddComponent<Canvas>().referenceResolution = {200, 100};
  auto& background = root.CreateChild("Background").AddComponent<RectTransform>();
  background.Stretch();
  background.Object().AddComponent<Image>();
  auto& box = root.CreateChild("Label").AddComponent<RectTransform>();
  box.Pin({0, 0}, {160, 60}, {20, 20});  // x 20..180, y 20..80 (y up)
  auto& text = box.Object().AddComponent<tenun::Text>();
  text.SetFont(&TestFont());
  text.SetColor(Color::Black());
  text.SetFontSize(40);
  text.SetText("Kain");
  clock.Advance(0.02);
  world.RunFrame();

  const RgbImage frame = backend->ReadFrame();
  Ink ink;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      if (frame.pixels[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3] >= 128)
        continue;
      const bool inBox = x >= 20 * scale && x < 180 * scale && y >= 20 * scale && y < 80 * scale;
      ++(inBox ? ink.inside : ink.outside);
    }
  return ink;
}

TEST(TextDrawTest, GlyphsLandInTheTextRectangleAtEveryScale) {
  const Ink small = DrawKain(1);
  ASSERT_EQ(small.error, "");
  const Ink large = DrawKain(3);
  ASSERT_EQ(large.error, "");
  EXPECT_GT(small.inside, 100);
  EXPECT_EQ(small.outside, 0);
  EXPECT_EQ(large.outside, 0);
  // Rendered at the size drawn: three times the size is about nine times the ink.
  EXPECT_NEAR(static_cast<double>(large.inside) / small.inside, 9.0, 1.5);
}

class TextFacesTest : public UiTest {};

// A text shaped before its font had the face for some of its characters (a face that came late, in
// a browser) is shaped again once the font has it, with no new text set: the characters are drawn
// from the new face and the text's width is theirs. The packaged regular face stands in for a cut
// of the fallback that lacks the snowman.
TEST_F(TextFacesTest, ATextShapedBeforeItsFaceCameIsShapedAgainWithIt) {
  LogQuiet quiet;
  const std::filesystem::path folder = std::filesystem::path(TENUN_TEST_ASSET_DIR) / "Fonts";
  Font font(FontFaces{FontFace::Load(folder / "Regular.ttf"), FontFace::Load(folder / "Bold.ttf"), nullptr, nullptr,
                      FontFace::Load(folder / "Regular.ttf")});
  canvas.referenceResolution = {1080, 1920};
  auto& text = Box(root, "Name", 0, 0, 600, 100).Object().AddComponent<tenun::Text>();
  text.SetFont(&font);
  text.SetFontSize(40);
  text.SetText("\xE2\x98\x83\xE2\x98\x83\xE2\x98\x83");  // three snowmen
  Frames(1);
  ASSERT_FALSE(text.Layout().Glyphs().empty());
  const FontGlyph before = text.Layout().Glyphs().front().glyph;
  const float widthBefore = text.PreferredWidth();

  ASSERT_TRUE(font.ReplaceFace(Font::kFallback, folder / "Fallback.ttf"));
  Frames(1);
  const FontGlyph after = text.Layout().Glyphs().front().glyph;
  EXPECT_EQ(after, font.Resolve(0x2603, FontStyle::Normal));
  EXPECT_EQ(after.face, Font::kFallback);
  EXPECT_NE(after, before);
  EXPECT_NE(text.PreferredWidth(), widthBefore);
}

}  // namespace
}  // namespace tenun::testing

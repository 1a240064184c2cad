// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "tests/ui/TextTestFont.h"

namespace tenun {
namespace {

TEST(FontTest, EveryStyleDrawsFromItsOwnFace) {
  Font& font = TestFont();
  EXPECT_EQ(font.Resolve(U'K', FontStyle::Normal).face, Font::kRegular);
  EXPECT_EQ(font.Resolve(U'K', FontStyle::Bold).face, Font::kBold);
  EXPECT_NE(font.Resolve(U'K', FontStyle::Normal).index, 0u);
}

TEST(FontTest, CharacterTheFaceLacksComesFromTheFallbackFace) {
  const FontGlyph snowman = TestFont().Resolve(0x2603, FontStyle::Normal);
  EXPECT_EQ(snowman.face, Font::kFallback);
  EXPECT_NE(snowman.index, 0u);
}

TEST(FontTest, CharacterNoFaceHasTakesTheReplacementGlyph) {
  Font& font = TestFont();
  const FontGlyph replacement = font.Resolve(kReplacementCharacter, FontStyle::Normal);
  EXPECT_NE(replacement.index, 0u);
  EXPECT_EQ(font.Resolve(0x10FFFD, FontStyle::Normal), replacement);
  EXPECT_GT(font.Advance(replacement), 0.0f);
}

TEST(FontTest, ControlCharactersTakeNoRoom) {
  Font& font = TestFont();
  for (char32_t c : {U'\n', U'\r', char32_t{0x7F}}) EXPECT_EQ(font.Advance(font.Resolve(c, FontStyle::Normal)), 0.0f);
}

TEST(FontTest, FontsThatFailToLoadFallBackToBoxesWithoutCrashing) {
  LogQuiet quiet;
  LogCapture log;
  auto font = Font::LoadFolder("/nonexistent/fonts");
  EXPECT_EQ(log.Lines().size(), 6u);  // each of the five faces, then the family
  const FontGlyph glyph = font->Resolve(U'A', FontStyle::Bold);
  EXPECT_EQ(glyph.face, Font::kBox);
  EXPECT_GT(font->Advance(glyph), 0.0f);
  const AtlasGlyph& box = font->Rasterize(glyph, 32);
  EXPECT_GE(box.place.page, 0);
  EXPECT_GT(box.place.height, 0);
}

TEST(FontTest, MissingBoldFaceUsesTheRegularFace) {
  LogQuiet quiet;
  const std::filesystem::path folder = std::filesystem::path(TENUN_TEST_ASSET_DIR) / "Fonts";
  Font font(FontFaces{FontFace::Load(folder / "Regular.ttf"), FontFace::Load(folder / "Missing.ttf"),
                      FontFace::Load(folder / "Arabic.ttf"), FontFace::Load(folder / "ArabicBold.ttf"),
                      FontFace::Load(folder / "Fallback.ttf")});
  EXPECT_EQ(font.Resolve(U'K', FontStyle::Bold), font.Resolve(U'K', FontStyle::Normal));
}

// A browser has the splash's two faces first and the others a few seconds later: the faces not
// there yet are no failure, and once they are in, Jawi and the fallback's characters draw from
// them while what was drawn before stays.
TEST(FontTest, FacesThatComeLaterAreTakenUpOnceLoaded) {
  LogQuiet quiet;
  const std::filesystem::path packaged = std::filesystem::path(TENUN_TEST_ASSET_DIR) / "Fonts";
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tenun-fonts-later";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* file : {"Regular.ttf", "Bold.ttf"}) std::filesystem::copy_file(packaged / file, folder / file);
  LogCapture log;
  const std::unique_ptr<Font> font = Font::LoadFolder(folder, true);
  EXPECT_EQ(log.Lines().size(), 0u);
  const FontGlyph k = font->Resolve(U'K', FontStyle::Normal);
  const AtlasGlyph drawn = font->Rasterize(k, 32);
  const char32_t jawiNga = 0x06A0, snowman = 0x2603;
  EXPECT_NE(font->Resolve(snowman, FontStyle::Normal).face, Font::kFallback);
  bool replaced = false;
  font->Resolve(jawiNga, FontStyle::Bold, &replaced);
  EXPECT_TRUE(replaced);

  for (const char* file : {"Arabic.ttf", "ArabicBold.ttf", "Fallback.ttf"})
    std::filesystem::copy_file(packaged / file, folder / file);
  font->LoadMissingFaces(folder);
  EXPECT_EQ(font->Resolve(jawiNga, FontStyle::Bold, &replaced).face, Font::kArabicBold);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(font->Resolve(jawiNga, FontStyle::Normal).face, Font::kArabic);
  EXPECT_EQ(font->Resolve(snowman, FontStyle::Normal).face, Font::kFallback);
  EXPECT_EQ(font->Resolve(U'K', FontStyle::Normal), k);
  EXPECT_EQ(font->CachedGlyphCount(), 1u);
  EXPECT_EQ(font->Rasterize(k, 32).place.page, drawn.place.page);
  EXPECT_EQ(log.Lines().size(), 0u);
  std::filesystem::remove_all(folder);
}

// A browser loads a cut of the fallback first and its whole only once a character needs it: the
// first character no face has asks for it once (a hidden control asks nothing), and the whole, in
// place of the cut, draws it, while the glyphs of the other faces stay cached. The packaged
// regular face stands in for the cut: it lacks the snowman, as a cut of the fallback would.
TEST(FontTest, TheWholeOfAFaceInPlaceOfItsCutDrawsWhatTheCutLacked) {
  LogQuiet quiet;
  const std::filesystem::path folder = std::filesystem::path(TENUN_TEST_ASSET_DIR) / "Fonts";
  Font font(FontFaces{FontFace::Load(folder / "Regular.ttf"), FontFace::Load(folder / "Bold.ttf"),
                      FontFace::Load(folder / "Arabic.ttf"), FontFace::Load(folder / "ArabicBold.ttf"),
                      FontFace::Load(folder / "Regular.ttf")});
  int asked = 0;
  font.SetOnCharacterMissing([&] { ++asked; });
  const char32_t snowman = 0x2603, firstStrongIsolate = 0x2068;
  for (char32_t known : {U'K', char32_t{0x06A0}, firstStrongIsolate, char32_t{0x200D}})
    font.Resolve(known, FontStyle::Normal);
  EXPECT_EQ(asked, 0);
  bool replaced = false;
  font.Resolve(snowman, FontStyle::Normal, &replaced);
  EXPECT_TRUE(replaced);
  font.Resolve(snowman, FontStyle::Bold);
  font.Resolve(0x2602, FontStyle::Normal);  // an umbrella, another the cut lacks
  EXPECT_EQ(asked, 1);

  const FontGlyph k = font.Resolve(U'K', FontStyle::Normal);
  font.Rasterize(k, 24);
  font.Rasterize({Font::kFallback, font.Resolve(U'K', FontStyle::Normal).index}, 24);
  ASSERT_EQ(font.CachedGlyphCount(), 2u);
  const uint32_t version = font.FacesVersion();

  {
    LogCapture log;
    EXPECT_FALSE(font.ReplaceFace(Font::kFallback, folder / "Missing.ttf"));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_EQ(font.FacesVersion(), version);
  EXPECT_EQ(font.CachedGlyphCount(), 2u);

  ASSERT_TRUE(font.ReplaceFace(Font::kFallback, folder / "Fallback.ttf"));
  EXPECT_NE(font.FacesVersion(), version);
  const FontGlyph drawn = font.Resolve(snowman, FontStyle::Normal, &replaced);
  EXPECT_EQ(drawn.face, Font::kFallback);
  EXPECT_NE(drawn.index, 0u);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(font.Resolve(U'K', FontStyle::Normal), k);
  EXPECT_EQ(font.CachedGlyphCount(), 1u);  // the old fallback glyph numbers meant other glyphs
  EXPECT_GT(font.Rasterize(drawn, 24).place.height, 0);
  EXPECT_EQ(asked, 1);
}

TEST(FontTest, GlyphsAreRenderedOnceAtEachPixelSize) {
  Font& font = TestFont();
  const FontGlyph h = font.Resolve(U'H', FontStyle::Normal);
  const AtlasGlyph small = font.Rasterize(h, 20);
  const size_t cached = font.CachedGlyphCount();
  const AtlasGlyph again = font.Rasterize(h, 20);
  EXPECT_EQ(font.CachedGlyphCount(), cached);
  EXPECT_EQ(again.place.x, small.place.x);
  EXPECT_EQ(again.place.y, small.place.y);
  // Twice the size is a new, sharper bitmap of about twice the height, not a scaled copy.
  const AtlasGlyph large = font.Rasterize(h, 40);
  EXPECT_EQ(font.CachedGlyphCount(), cached + 1);
  EXPECT_NEAR(large.place.height, 2 * small.place.height, 2);
  EXPECT_NEAR(large.top, 2 * small.top, 2);
}

// A font of its own, so that the glyphs other tests cached do not count.
std::unique_ptr<Font> FreshFont() { return Font::LoadFolder(std::filesystem::path(TENUN_TEST_ASSET_DIR) / "Fonts"); }

std::vector<FontGlyph> GlyphsOf(const Font& font, std::u32string_view text) {
  std::vector<FontGlyph> glyphs;
  for (char32_t c : text) glyphs.push_back(font.Resolve(c, FontStyle::Normal));
  return glyphs;
}

TEST(GlyphCacheTest, ResizingWithoutEndKeepsTheAtlasBounded) {
  auto font = FreshFont();
  const std::vector<FontGlyph> glyphs =
      GlyphsOf(*font, U"Kain songket ditenun dengan benang emas, PUCUK REBUNG 0123456789");
  int mostPages = 0;
  for (int frame = 1; frame <= 1000; ++frame) {
    // A window dragged larger and smaller: the scale, and so the size, never repeats exactly.
    font->StartFrame(static_cast<uint64_t>(frame));
    const float pixelSize = 45.0f + 27.0f * std::sin(static_cast<float>(frame) * 0.37f);
    for (FontGlyph glyph : glyphs) font->Rasterize(glyph, pixelSize);
    mostPages = std::max(mostPages, font->Atlas().PageCount());
  }
  EXPECT_LE(mostPages, 3);
  EXPECT_LE(font->Atlas().PixelBytes(), size_t{3} << 20);
}

TEST(GlyphCacheTest, OnlyPagesNoRecentFrameDrewFromAreDropped) {
  auto font = FreshFont();
  const std::vector<FontGlyph> glyphs = GlyphsOf(*font, U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  font->StartFrame(1);
  const AtlasGlyph kept = font->Rasterize(glyphs[10], 30);
  // Enough sizes in one frame to fill several pages: none is dropped while the frame lasts.
  for (int size = 60; size < 140; size += 2)
    for (FontGlyph glyph : glyphs) font->Rasterize(glyph, static_cast<float>(size));
  const int filled = font->Atlas().PageCount();
  ASSERT_GT(filled, 2);
  // Frames 2.. draw only the one glyph; the other pages stay for kIdleFrames frames.
  for (int frame = 2; frame <= 1 + Font::kIdleFrames; ++frame) {
    font->StartFrame(static_cast<uint64_t>(frame));
    EXPECT_EQ(font->Atlas().PageCount(), filled) << "dropped after " << frame - 2 << " idle frames";
    font->Rasterize(glyphs[10], 30);
  }
  font->StartFrame(2 + Font::kIdleFrames);
  EXPECT_EQ(font->Atlas().PageCount(), 1);  // only the page of the glyph still drawn
  const AtlasGlyph again = font->Rasterize(glyphs[10], 30);
  EXPECT_EQ(again.place.page, kept.place.page);
  EXPECT_EQ(again.place.x, kept.place.x);
  EXPECT_EQ(again.place.y, kept.place.y);
  // A dropped glyph is made again when it is wanted again.
  EXPECT_GE(font->Rasterize(glyphs[0], 100).place.page, 0);
}

TEST(GlyphCacheTest, SizesSnapToWholePixels) {
  auto font = FreshFont();
  const FontGlyph h = font->Resolve(U'H', FontStyle::Normal);
  font->Rasterize(h, 20.2f);
  font->Rasterize(h, 19.8f);
  EXPECT_EQ(font->CachedGlyphCount(), 1u);
}

TEST(GlyphAtlasTest, ShelvesFillThenANewPageStarts) {
  GlyphAtlas atlas(64, 32);
  const std::vector<unsigned char> glyph(100, 200);  // 10 x 10, 11 x 11 with its padding
  AtlasPlace last;
  for (int i = 0; i < 5; ++i) last = atlas.Insert(10, 10, glyph.data());
  EXPECT_EQ(last.x, 44);
  EXPECT_EQ(last.y, 0);
  last = atlas.Insert(10, 10, glyph.data());  // a second shelf
  EXPECT_EQ(last.x, 0);
  EXPECT_EQ(last.y, 11);
  EXPECT_EQ(atlas.GetPage(0).pixels[static_cast<size_t>(9 + 20 * 64)], 200);
  EXPECT_EQ(atlas.GetPage(0).pixels[static_cast<size_t>(10 + 20 * 64)], 0);  // the padding stays clear

  const std::vector<unsigned char> small(16, 7);
  EXPECT_EQ(atlas.Insert(4, 4, small.data()).y, 0);  // the first shelf still has room for it
  for (int i = 0; i < 4; ++i) atlas.Insert(10, 10, glyph.data());
  const AtlasPlace third = atlas.Insert(10, 10, glyph.data());  // no room for a third shelf
  EXPECT_EQ(atlas.PageCount(), 2);
  EXPECT_EQ(third.page, 1);
  EXPECT_EQ(third.y, 0);
  EXPECT_EQ(atlas.Insert(80, 5, glyph.data()).page, -1);  // wider than a page
}

TEST(GlyphAtlasTest, UploadTracksChangedRows) {
  GlyphAtlas atlas(64, 64);
  const std::vector<unsigned char> glyph(30, 1);
  atlas.Insert(5, 6, glyph.data());
  atlas.MarkUploaded(0);
  EXPECT_EQ(atlas.GetPage(0).dirtyTop, atlas.GetPage(0).dirtyBottom);
  atlas.Insert(5, 6, glyph.data());   // same shelf
  atlas.Insert(3, 10, glyph.data());  // new shelf below
  EXPECT_EQ(atlas.GetPage(0).dirtyTop, 0);
  EXPECT_EQ(atlas.GetPage(0).dirtyBottom, 17);
}

}  // namespace
}  // namespace tenun

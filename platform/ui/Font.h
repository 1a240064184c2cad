// SPDX-License-Identifier: Apache-2.0
#pragma once
// A font family: a regular and a bold face, an Arabic-script pair (regular and bold) for Jawi, and
// a fallback face for the characters the others lack. Every character resolves to something
// drawable: its glyph in the face of the style, else (Arabic script) in the Arabic face of the
// style, else in the fallback face, else U+FFFD from either, else a hollow box. A face that fails
// to load is replaced by the next one (bold by regular, regular by fallback); with none at all,
// every character is a box.
//
// The family also keeps the glyph cache: bitmaps rendered once per (face, whole pixel size,
// glyph) and packed into one glyph atlas, with a texture per atlas page for drawing. Sizes snap
// to whole pixels, and an atlas page that no frame drew from for kIdleFrames frames is dropped,
// so a window resized without end keeps a bounded number of pages.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/FontFace.h"
#include "platform/ui/GlyphAtlas.h"

namespace tenun {

class Texture;

enum class FontStyle { Normal, Bold };

// Characters the shaper hides (joiners, direction marks, variation selectors): no face need have
// them.
bool IsDefaultIgnorable(char32_t c);

// A glyph as layout knows it: which face of the family draws it and its index there.
struct FontGlyph {
  uint8_t face = 0;  // FaceSlot
  uint32_t index = 0;
  friend bool operator==(FontGlyph, FontGlyph) = default;
};

// Vertical metrics of a style, in ems (multiply by the font size).
struct LineMetrics {
  float ascender = 0.8f;
  float descender = -0.2f;  // negative: below the baseline
  float lineHeight = 1.2f;  // baseline to baseline at line spacing 1
};

// A glyph bitmap in the atlas and where it sits relative to the pen on the baseline, in pixels.
struct AtlasGlyph {
  AtlasPlace place;
  int left = 0;
  int top = 0;
};

// The faces of a family; any may be null (it failed to load).
struct FontFaces {
  std::unique_ptr<FontFace> regular;
  std::unique_ptr<FontFace> bold;
  std::unique_ptr<FontFace> arabic;
  std::unique_ptr<FontFace> arabicBold;
  std::unique_ptr<FontFace> fallback;
};

class Font {
 public:
  enum FaceSlot : uint8_t { kRegular, kBold, kArabic, kArabicBold, kFallback, kBox };
  static constexpr int kIdleFrames = 16;

  explicit Font(FontFaces faces);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  // Regular.ttf, Bold.ttf, Arabic.ttf, ArabicBold.ttf and Fallback.ttf of `folder`. A face
  // that is missing is logged, unless `someMayComeLater` (LoadMissingFaces loads it then).
  // `systemFirst` takes the system's copy of each face where fontconfig has it (SystemFonts.h).
  static std::unique_ptr<Font> LoadFolder(const std::filesystem::path& folder, bool someMayComeLater = false,
                                          bool systemFirst = false);
  // The app's font, loaded on first use from the system's fonts, else the packaged ones.
  static Font& Default();
  // Loads from `folder` the faces this font lacks (fonts that came after its first use, as in a
  // browser), and resolves characters afresh from then on.
  void LoadMissingFaces(const std::filesystem::path& folder);
  // Loads `file` into `slot` in place of the face there (a fuller cut of the same face, as a
  // browser fetches the fallback's whole only once a character needs it): characters resolve
  // afresh and the old face's glyphs leave the cache. A file that does not load leaves the slot as
  // it was (and says so in the log); returns whether the face was replaced.
  bool ReplaceFace(FaceSlot slot, const std::filesystem::path& file);
  // Called once, the first time a drawable character that no loaded face has is resolved: a face
  // not loaded, or a whole face where a cut of it is, may have it. Characters the shaper hides do
  // not count.
  void SetOnCharacterMissing(std::function<void()> missing) { onCharacterMissing_ = std::move(missing); }
  // Changes whenever a face is added or replaced: text shaped before is to be shaped again.
  uint32_t FacesVersion() const { return facesVersion_; }

  // The glyph drawing `c` on its own. `replaced` (optional) tells whether it stands for U+FFFD
  // because no face has `c`.
  FontGlyph Resolve(char32_t c, FontStyle style, bool* replaced = nullptr) const;
  const LineMetrics& Metrics(FontStyle style) const { return metrics_[static_cast<size_t>(style)]; }
  // In ems.
  float Advance(FontGlyph glyph) const;
  float EmScale(uint8_t slot) const { return slot < kBox ? emScale_[slot] : 0.0f; }
  // The face's shaper, or null (a box, or a face HarfBuzz could not read).
  hb_font_t* Shaper(uint8_t slot) const;

  // Glyphs rasterized from now on are drawn in `frame` (Batch2D::FrameNumber()). A frame not
  // seen before closes the ones before it, and pages no recent frame used are dropped then, never
  // while a frame may still have quads queued on them.
  void StartFrame(uint64_t frame);
  // The glyph rendered at `pixelSize` pixels per em (rounded to whole pixels), placed in the
  // atlas on first use.
  const AtlasGlyph& Rasterize(FontGlyph glyph, float pixelSize);
  GlyphAtlas& Atlas() { return atlas_; }
  // The texture of an atlas page, brought up to date with the glyphs added since it was last
  // asked for (only the changed rows are sent).
  const Texture& PageTexture(int page);
  size_t CachedGlyphCount() const { return rasterCache_.size(); }

 private:
  struct Resolved {
    FontGlyph glyph;
    bool replaced = false;
  };
  const FontFace* Face(uint8_t slot) const { return slot < kBox ? faces_[slot].get() : nullptr; }
  static std::unique_ptr<FontFace> LoadFace(const std::filesystem::path& folder, FaceSlot slot, bool mayComeLater,
                                            bool systemFirst);
  // Which loaded face draws each style and script, and the metrics that follow from them.
  void ChooseFaces();
  // After faces were added or replaced: every character resolves afresh.
  void FacesChanged();
  Resolved ResolveUncached(char32_t c, FontStyle style) const;
  void DropIdlePages();

  static constexpr char32_t kDirectCount = 0x250;  // Latin, Latin-1 and Latin Extended: a table
  static constexpr float kBoxAdvance = 0.6f;

  std::array<std::unique_ptr<FontFace>, kBox> faces_;
  std::array<uint8_t, 2> primary_{kBox, kBox};  // the face drawing each style
  std::array<uint8_t, 2> arabic_{kBox, kBox};   // the Arabic-script face of each style
  std::array<LineMetrics, 2> metrics_;
  std::array<float, kBox> emScale_{};  // 1 / units per em of each face
  mutable std::array<std::array<Resolved, kDirectCount>, 2> direct_{};
  mutable std::array<std::array<bool, kDirectCount>, 2> directKnown_{};
  mutable std::array<std::unordered_map<char32_t, Resolved>, 2> resolved_;
  // Mutable: resolving is a lookup to its callers; the one call it may make is news to the page.
  mutable std::function<void()> onCharacterMissing_;
  uint32_t facesVersion_ = 0;

  std::unordered_map<uint64_t, AtlasGlyph> rasterCache_;
  GlyphAtlas atlas_;
  std::vector<std::shared_ptr<Texture>> pageTextures_;
  std::vector<uint64_t> pageTextureGeneration_;
  std::vector<uint64_t> pageLastUsed_;  // in frames counted by StartFrame
  uint64_t frame_ = 0;
  uint64_t framesSeen_ = 0;
};

}  // namespace tenun

#pragma once
// A font family: a regular face, a bold face and a fallback face for the characters the first
// two lack. Every character resolves to something drawable: its glyph in the face of the style,
// else in the fallback face, else U+FFFD from either, else a hollow box. A face that fails to
// load is replaced by the next one (bold by regular, regular by fallback); with none at all,
// every character is a box.
//
// The family also keeps the warm glyph cache: bitmaps rendered once per (face, pixel size,
// glyph) and packed into one glyph atlas, with a texture per atlas page for drawing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/FontFace.h"
#include "platform/ui/GlyphAtlas.h"

namespace tenun {

class Texture;

enum class FontStyle { Normal, Bold };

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

class Font {
 public:
  enum FaceSlot : uint8_t { kRegular, kBold, kFallback, kBox };

  // Any face may be null (it failed to load).
  Font(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold, std::unique_ptr<FontFace> fallback);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  // Regular.ttf, Bold.ttf and Fallback.ttf of `folder`.
  static std::unique_ptr<Font> LoadFolder(const std::filesystem::path& folder);
  // The app's font, loaded from the packaged fonts on first use.
  static Font& Default();

  FontGlyph Resolve(char32_t c, FontStyle style) const;
  const LineMetrics& Metrics(FontStyle style) const { return metrics_[static_cast<size_t>(style)]; }
  // In ems. Kerning applies between two glyphs of the same face only.
  float Advance(FontGlyph glyph) const;
  float Kerning(FontGlyph left, FontGlyph right) const;

  // The glyph rendered at `pixelSize` pixels per em, placed in the atlas on first use.
  const AtlasGlyph& Rasterize(FontGlyph glyph, float pixelSize);
  GlyphAtlas& Atlas() { return atlas_; }
  // The texture of an atlas page, brought up to date with the glyphs added since it was last
  // asked for (only the changed rows are sent).
  const Texture& PageTexture(int page);
  size_t CachedGlyphCount() const { return rasterCache_.size(); }

 private:
  const FontFace* Face(uint8_t slot) const { return slot < kBox ? faces_[slot].get() : nullptr; }
  FontGlyph ResolveUncached(char32_t c, FontStyle style) const;

  static constexpr char32_t kDirectCount = 0x250;  // Latin, Latin-1 and Latin Extended: a table
  static constexpr float kBoxAdvance = 0.6f;

  std::array<std::unique_ptr<FontFace>, 3> faces_;
  std::array<uint8_t, 2> primary_{kBox, kBox};  // the face drawing each style
  std::array<LineMetrics, 2> metrics_;
  std::array<float, 3> emScale_{};  // 1 / units per em of each face
  mutable std::array<std::array<FontGlyph, kDirectCount>, 2> direct_{};
  mutable std::array<std::array<bool, kDirectCount>, 2> directKnown_{};
  mutable std::array<std::unordered_map<char32_t, FontGlyph>, 2> resolved_;
  std::unordered_map<uint64_t, AtlasGlyph> rasterCache_;
  GlyphAtlas atlas_;
  std::vector<std::shared_ptr<Texture>> pageTextures_;
};

}  // namespace tenun

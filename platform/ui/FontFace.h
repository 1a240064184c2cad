#pragma once
// One font file opened with FreeType. Layout works in font units, which do not depend on the
// size drawn, so a text lays out the same at every canvas scale; only glyph bitmaps are made at
// a pixel size, and always at the exact size they are drawn at.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tenun {

// A rendered glyph: an 8-bit coverage bitmap and where it sits relative to the pen on the
// baseline (left: pixels right of the pen; top: pixels above the baseline).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<unsigned char> pixels;  // width * height, rows top to bottom
};

class FontFace {
 public:
  // Opens a font file; nullptr (with one log line) when it is missing or not a font.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& file);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& Name() const { return name_; }

  // 0 when the face has no glyph for `c`.
  uint32_t GlyphIndex(char32_t c) const;

  // Vertical metrics and advances in font units; divide by UnitsPerEm() for ems.
  int UnitsPerEm() const { return unitsPerEm_; }
  int Ascender() const { return ascender_; }
  int Descender() const { return descender_; }  // negative: below the baseline
  int LineHeight() const { return lineHeight_; }
  int Advance(uint32_t glyph) const;
  int Kerning(uint32_t left, uint32_t right) const;
  bool HasKerning() const { return hasKerning_; }

  // The anti-aliased bitmap of `glyph` at `pixelSize` pixels per em; empty when the face can't
  // render it (one log line).
  GlyphBitmap Render(uint32_t glyph, float pixelSize) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  int unitsPerEm_ = 1;
  int ascender_ = 0;
  int descender_ = 0;
  int lineHeight_ = 0;
  bool hasKerning_ = false;
  mutable std::vector<int32_t> advances_;  // per glyph, filled on first use; -1 unknown
};

}  // namespace tenun

#pragma once
// Lays a text out in a box: glyph positions with kerning, lines broken at spaces and after
// hyphens (inside a word that is wider than the box), explicit line feeds, horizontal and
// vertical alignment and line spacing.
//
// Units are whatever the font size is given in (canvas units for the UI); y grows downwards
// from the top of the box. Advances come from the font's design, so the result does not depend
// on the pixel size the text is later drawn at.
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"

namespace tenun {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  float lineSpacing = 1;  // a multiple of the font's line height
  bool wrap = true;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One glyph per code point of the text, so glyph i is character i; line feeds and other
// control characters get no width and draw nothing.
struct LaidGlyph {
  FontGlyph glyph;
  float x = 0;  // pen position on the baseline
  float advance = 0;
};

struct LaidLine {
  int begin = 0;  // first character
  int end = 0;    // one past the last character shown (a line feed ending it is not shown)
  float x = 0;    // left edge after alignment
  float width = 0;  // without trailing spaces
  float top = 0;
  float baseline = 0;
};

class TextLayout {
 public:
  // `boxWidth` matters only when wrapping; `boxHeight` only for vertical alignment.
  void Build(const Font& font, std::u32string_view text, const TextStyle& style, float boxWidth, float boxHeight);

  const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<LaidLine>& Lines() const { return lines_; }
  // The height of all lines (an empty text has one empty line) and the widest line.
  float Height() const { return height_; }
  float Width() const { return width_; }
  float LineHeight() const { return lineHeight_; }

  // Where a caret before character `index` (0..size) stands: its line and x.
  int LineOf(int index) const;
  float CaretX(int index) const;
  // The caret index nearest to a point in the box.
  int IndexAt(float x, float y) const;

 private:
  void BreakLines(const Font& font, std::u32string_view text, const TextStyle& style, float boxWidth);
  void Align(const LineMetrics& metrics, const TextStyle& style, float boxWidth, float boxHeight);

  std::vector<LaidGlyph> glyphs_;
  std::vector<LaidLine> lines_;
  float height_ = 0;
  float width_ = 0;
  float lineHeight_ = 0;
};

// Measures without keeping a layout: the height at a width (wrapping as the style says) and the
// width the text needs to stay on its explicit lines.
float PreferredHeight(const Font& font, std::u32string_view text, const TextStyle& style, float width);
float PreferredWidth(const Font& font, std::u32string_view text, const TextStyle& style);

}  // namespace tenun

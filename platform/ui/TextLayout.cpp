#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace tenun {

namespace {

// A glyph may overhang the box by this much before it wraps, so a text laid out in exactly its
// preferred width stays on one line despite float rounding.
constexpr float kFitSlack = 1e-3f;

// Spaces a line may break after; they hang past the line end and never push a wrap.
bool IsBreakingSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
         c == 0x3000;
}

bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010; }

}  // namespace

void TextLayout::Build(const Font& font, std::u32string_view text, const TextStyle& style, float boxWidth,
                       float boxHeight) {
  glyphs_.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const FontGlyph glyph = font.Resolve(text[i], style.fontStyle);
    glyphs_[i] = {glyph, 0, font.Advance(glyph) * style.fontSize};
  }
  BreakLines(font, text, style, boxWidth);
  Align(font.Metrics(style.fontStyle), style, boxWidth, boxHeight);
}

void TextLayout::BreakLines(const Font& font, std::u32string_view text, const TextStyle& style, float boxWidth) {
  lines_.clear();
  const int count = static_cast<int>(text.size());
  const float limit = boxWidth + kFitSlack;
  int start = 0;
  while (true) {
    LaidLine line{start, count};
    int next = -1;  // where the following line starts; -1: this is the last line
    int breakAfter = -1;
    float widthAtBreak = 0;
    float pen = 0;
    float inkEnd = 0;  // pen after the last character that is not a space
    for (int i = start; i < count; ++i) {
      const char32_t c = text[static_cast<size_t>(i)];
      if (c == U'\n') {
        line.end = i;
        next = i + 1;
        break;
      }
      LaidGlyph& glyph = glyphs_[static_cast<size_t>(i)];
      const float x = i > start ? pen + font.Kerning(glyphs_[static_cast<size_t>(i - 1)].glyph, glyph.glyph) * style.fontSize : pen;
      const bool space = IsBreakingSpace(c);
      if (style.wrap && !space && i > start && x + glyph.advance > limit) {
        // Break after the last space or hyphen of the line; a word wider than the box breaks
        // where it overflows.
        line.end = next = breakAfter >= 0 ? breakAfter + 1 : i;
        if (breakAfter >= 0) inkEnd = widthAtBreak;
        break;
      }
      glyph.x = x;
      pen = x + glyph.advance;
      if (!space) inkEnd = pen;
      if (space || IsHyphen(c)) {
        breakAfter = i;
        widthAtBreak = inkEnd;
      }
    }
    line.width = inkEnd;
    lines_.push_back(line);
    if (next < 0) break;
    start = next;
  }
}

void TextLayout::Align(const LineMetrics& metrics, const TextStyle& style, float boxWidth, float boxHeight) {
  const float ascent = metrics.ascender * style.fontSize;
  const float descent = -metrics.descender * style.fontSize;
  lineHeight_ = metrics.lineHeight * style.fontSize * style.lineSpacing;
  height_ = static_cast<float>(lines_.size() - 1) * lineHeight_ + ascent + descent;

  float top = 0;
  if (style.vertical == VerticalAlign::Middle) top = (boxHeight - height_) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top = boxHeight - height_;

  width_ = 0;
  for (LaidLine& line : lines_) {
    width_ = std::max(width_, line.width);
    if (style.horizontal == HorizontalAlign::Center) line.x = (boxWidth - line.width) * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) line.x = boxWidth - line.width;
    for (int i = line.begin; i < line.end; ++i) glyphs_[static_cast<size_t>(i)].x += line.x;
    line.top = top;
    line.baseline = top + ascent;
    top += lineHeight_;
  }
}

int TextLayout::LineOf(int index) const {
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), index,
                                      [](int i, const LaidLine& line) { return i < line.begin; });
  return std::max(0, static_cast<int>(after - lines_.begin()) - 1);
}

float TextLayout::CaretX(int index) const {
  const LaidLine& line = lines_[static_cast<size_t>(LineOf(index))];
  if (index >= line.begin && index < line.end) return glyphs_[static_cast<size_t>(index)].x;
  if (line.end > line.begin) {
    const LaidGlyph& last = glyphs_[static_cast<size_t>(line.end - 1)];
    return last.x + last.advance;
  }
  return line.x;
}

int TextLayout::IndexAt(float x, float y) const {
  const float row = lineHeight_ > 0 ? (y - lines_.front().top) / lineHeight_ : 0;
  const int lineIndex = std::clamp(static_cast<int>(row < 0 ? -1 : row), 0, static_cast<int>(lines_.size()) - 1);
  const LaidLine& line = lines_[static_cast<size_t>(lineIndex)];
  for (int i = line.begin; i < line.end; ++i) {
    const LaidGlyph& glyph = glyphs_[static_cast<size_t>(i)];
    if (x < glyph.x + glyph.advance * 0.5f) return i;
  }
  return line.end;
}

float PreferredHeight(const Font& font, std::u32string_view text, const TextStyle& style, float width) {
  TextLayout layout;
  layout.Build(font, text, style, width, 0);
  return layout.Height();
}

float PreferredWidth(const Font& font, std::u32string_view text, const TextStyle& style) {
  TextStyle unwrapped = style;
  unwrapped.wrap = false;
  TextLayout layout;
  layout.Build(font, text, unwrapped, 0, 0);
  return layout.Width();
}

}  // namespace tenun

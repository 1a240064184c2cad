// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Utf8.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace tenun {

namespace {

// Sizes that differ by less than this are the same box (a pixel rectangle divided by the scale
// does not give back the canvas size exactly).
constexpr float kSameSize = 1e-3f;

}  // namespace

void Text::Changed() {
  laidOut_ = false;
  MarkLayoutChanged();
}

void Text::ShapingChanged() {
  shapedValid_ = false;
  Changed();
}

bool Text::ShapingStale() const { return !shapedValid_ || shapedFacesVersion_ != GetFont().FacesVersion(); }

const ShapedText& Text::Shaped() const {
  if (ShapingStale()) {
    shaped_.Shape(GetFont(), codePoints_, style_.fontStyle);
    shapedValid_ = true;
    shapedFacesVersion_ = GetFont().FacesVersion();
    laidOut_ = false;  // the layout was of the old shaping
  }
  return shaped_;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  codePoints_ = DecodeUtf8(text_);
  ShapingChanged();
}

void Text::SetFontSize(float size) {
  if (size == style_.fontSize) return;
  style_.fontSize = size;
  Changed();
}

void Text::SetFontStyle(FontStyle fontStyle) {
  if (fontStyle == style_.fontStyle) return;
  style_.fontStyle = fontStyle;
  ShapingChanged();
}

void Text::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  if (horizontal == style_.horizontal && vertical == style_.vertical) return;
  style_.horizontal = horizontal;
  style_.vertical = vertical;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == style_.lineSpacing) return;
  style_.lineSpacing = spacing;
  Changed();
}

void Text::SetWrap(bool wrap) {
  if (wrap == style_.wrap) return;
  style_.wrap = wrap;
  Changed();
}

void Text::SetFont(Font* font) {
  if (font == font_) return;
  font_ = font;
  ShapingChanged();
}

const TextLayout& Text::LayoutIn(float width, float height) const {
  if (!laidOut_ || ShapingStale() || std::abs(width - laidWidth_) > kSameSize ||
      std::abs(height - laidHeight_) > kSameSize) {
    layout_.Build(Shaped(), style_, width, height);
    laidOut_ = true;
    laidWidth_ = width;
    laidHeight_ = height;
  }
  return layout_;
}

const TextLayout& Text::Layout() const {
  const UiRect rect = CanvasRectOf(Object());
  return LayoutIn(rect.width, rect.height);
}

float Text::PreferredHeight() const { return Layout().Height(); }

std::optional<float> Text::PreferredHeight(float width) const {
  return tenun::PreferredHeight(Shaped(), style_, width);
}

float Text::PreferredWidth() const { return tenun::PreferredWidth(Shaped(), style_); }

void Text::Draw(UiDrawContext& context, const PixelRect& rect) {
  const float scale = context.scale;
  const TextLayout& layout = LayoutIn(rect.width / scale, rect.height / scale);
  Font& font = GetFont();
  font.StartFrame(context.batch.FrameNumber());
  const float pixelSize = style_.fontSize * scale;
  const Color color = DrawColor();
  const std::vector<LaidGlyph>& glyphs = layout.Glyphs();
  for (const LaidLine& line : layout.Lines()) {
    // Pens sit on whole pixels so every glyph bitmap lands on the pixel grid it was made for.
    const float baseline = rect.y + line.baseline * scale;
    for (int i = line.glyphBegin; i < line.glyphEnd; ++i) {
      const LaidGlyph& laid = glyphs[static_cast<size_t>(i)];
      const AtlasGlyph& glyph = font.Rasterize(laid.glyph, pixelSize);
      if (glyph.place.page < 0) continue;  // a space or a control
      const GlyphAtlas::Page& page = font.Atlas().GetPage(glyph.place.page);
      const PixelRect quad{std::round(rect.x + laid.x * scale) + static_cast<float>(glyph.left),
                           std::round(baseline + laid.y * scale) - static_cast<float>(glyph.top),
                           static_cast<float>(glyph.place.width), static_cast<float>(glyph.place.height)};
      const auto pageWidth = static_cast<float>(page.width);
      const auto pageHeight = static_cast<float>(page.height);
      const UvRect uv{static_cast<float>(glyph.place.x) / pageWidth, static_cast<float>(glyph.place.y) / pageHeight,
                      static_cast<float>(glyph.place.x + glyph.place.width) / pageWidth,
                      static_cast<float>(glyph.place.y + glyph.place.height) / pageHeight};
      context.batch.Glyph(quad, font.PageTexture(glyph.place.page), uv, color);
    }
  }
}

}  // namespace tenun

// SPDX-License-Identifier: Apache-2.0
#pragma once
// A text on the UI: its characters, font, size (canvas units), style, alignment, line spacing and
// wrapping, drawn in its colour. Any change marks the text changed; it lays out again only then
// (or when its rectangle changes size), not every frame. It is shaped again only when its
// characters, font or font style change, or the font gained or replaced a face (a face that came
// late, as in a browser): a new size or width reuses the shaping.
//
// The preferred height is the height the text needs at the current width of its rectangle (a
// scroll view's content sets its children's heights from it); the preferred width keeps every
// explicit line on one line.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLayout.h"

namespace tenun {

class Text : public Graphic, public LayoutSource {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);

  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size);
  FontStyle GetFontStyle() const { return style_.fontStyle; }
  void SetFontStyle(FontStyle fontStyle);
  HorizontalAlign Horizontal() const { return style_.horizontal; }
  VerticalAlign Vertical() const { return style_.vertical; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
  float LineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool Wrap() const { return style_.wrap; }
  void SetWrap(bool wrap);
  const TextStyle& Style() const { return style_; }

  // The app's font unless set; the font must outlive the text.
  Font& GetFont() const { return font_ ? *font_ : Font::Default(); }
  void SetFont(Font* font);

  float PreferredHeight() const;
  float PreferredWidth() const;
  // What layouts ask: the height at `width`.
  std::optional<float> PreferredHeight(float width) const override;

  // The layout for the current rectangle, in canvas units from its top left.
  const TextLayout& Layout() const;
  // The characters as laid out (the text decoded; invalid UTF-8 shows as U+FFFD).
  const std::u32string& CodePoints() const { return codePoints_; }

  void Draw(UiDrawContext& context, const PixelRect& rect) override;

 private:
  void Changed();
  void ShapingChanged();
  const ShapedText& Shaped() const;
  bool ShapingStale() const;
  const TextLayout& LayoutIn(float width, float height) const;

  std::string text_;
  std::u32string codePoints_;
  TextStyle style_;
  Font* font_ = nullptr;

  mutable ShapedText shaped_;
  mutable bool shapedValid_ = false;
  mutable uint32_t shapedFacesVersion_ = 0;  // the font's FacesVersion() when shaped
  mutable TextLayout layout_;
  mutable bool laidOut_ = false;
  mutable float laidWidth_ = 0;
  mutable float laidHeight_ = 0;
};

}  // namespace tenun

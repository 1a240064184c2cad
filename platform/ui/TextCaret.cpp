#include "platform/ui/TextCaret.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/InputField.h"

namespace tenun {

TextCaret::TextCaret() { raycastTarget = false; }

void TextCaret::SetBlinkOn(bool on) {
  if (on == blinkOn_) return;
  blinkOn_ = on;
  MarkChanged();
}

void TextCaret::Draw(UiDrawContext& context, const PixelRect& rect) {
  const InputField* field = field_.Get();
  const Text* text = field ? field->TextComponent() : nullptr;
  if (!text || !field->Focused()) return;
  const TextEditing& editing = field->Editing();
  const TextLayout& layout = text->Layout();
  const float scale = context.scale;
  const auto lineRect = [&](int line, float from, float to) {
    const LaidLine& laid = layout.Lines()[static_cast<size_t>(line)];
    return PixelRect{rect.x + from * scale, rect.y + laid.top * scale, (to - from) * scale, layout.LineHeight() * scale};
  };

  if (editing.HasSelection()) {
    const int first = layout.LineOf(editing.SelectionBegin());
    const int last = layout.LineOf(editing.SelectionEnd());
    for (int line = first; line <= last; ++line) {
      const LaidLine& laid = layout.Lines()[static_cast<size_t>(line)];
      const float from = layout.CaretX(std::max(editing.SelectionBegin(), laid.begin));
      const float to = layout.CaretX(std::min(editing.SelectionEnd(), laid.end));
      context.batch.Quad(lineRect(line, from, to), nullptr, {}, selectionColor);
    }
    return;
  }
  if (!blinkOn_) return;
  const float x = layout.CaretX(editing.Caret());
  PixelRect bar = lineRect(layout.LineOf(editing.Caret()), x, x);
  bar.width = std::max(1.0f, std::round(width * scale));
  bar.x = std::round(bar.x - bar.width * 0.5f);
  context.batch.Quad(bar, nullptr, {}, text->DrawColor());
}

}  // namespace tenun

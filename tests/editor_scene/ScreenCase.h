// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the text-fit tests of the editor and the menu share: a screen size and language to run
// the app in, the check that every text is drawn inside its box, and the check that every control
// of the scene is large enough for a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/Backend.h"
#include "platform/core/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tenun::test {

struct Case {
  const char* name;
  SurfaceSize screen;
  int language;
};

inline void PrintTo(const Case& tested, std::ostream* out) { *out << tested.name; }

// Every drawn text whose lines pass its own rectangle, in scrolling views too (a slot's name must
// fit its card, an item its row), described with what it needs and what it has. An input field's
// text is left out: the field clips it to its window and slides it to keep the caret in view.
inline std::vector<std::string> TextsOutsideTheirBoxes(UiSystem& ui, World& world) {
  std::set<const Text*> sliding;
  for (const InputField* field : world.All<InputField>()) sliding.insert(field->TextComponent());
  std::vector<std::string> outside;
  for (const UiSystem::DrawItem& item : ui.DrawList()) {
    const auto* text = dynamic_cast<const Text*>(item.graphic);
    if (!text || text->GetText().empty() || sliding.contains(text)) continue;
    const UiRect box = CanvasRectOf(text->Object());
    const TextLayout& layout = text->Layout();
    // Across: each line's ink; down: from the first line's ascent to the last one's descent.
    float left = 0, right = 0;
    for (const LaidLine& line : layout.Lines()) {
      if (line.width <= 0) continue;
      left = std::min(left, line.x);
      right = std::max(right, line.x + line.width);
    }
    const float top = layout.Lines().empty() ? 0 : layout.Lines().front().top;
    const float bottom = top + layout.Height();
    constexpr float kSlack = 0.5f;
    if (left < -kSlack || top < -kSlack || right > box.width + kSlack || bottom > box.height + kSlack)
      outside.push_back("\"" + text->GetText() + "\" drawn over " + std::to_string(left) + ".." +
                        std::to_string(right) + " x " + std::to_string(top) + ".." + std::to_string(bottom) + " in " +
                        std::to_string(box.width) + " x " + std::to_string(box.height) + " (" + text->Object().Path() +
                        ")");
  }
  return outside;
}

// Every drawn text, outside scrolling views, that passes the screen's edges: cut off where the
// screen ends.
inline std::vector<std::string> TextsOffTheScreen(UiSystem& ui) {
  const Vec2 screen = ui.ScreenSize();
  std::vector<std::string> off;
  for (const UiSystem::DrawItem& item : ui.DrawList()) {
    const auto* text = dynamic_cast<const Text*>(item.graphic);
    if (!text || text->GetText().empty() || item.clip) continue;
    constexpr float kSlack = 1;
    const PixelRect& r = item.rect;
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > screen.x + kSlack || r.y + r.height > screen.y + kSlack)
      off.push_back("\"" + text->GetText() + "\" (" + text->Object().Path() + ")");
  }
  return off;
}

inline void ExpectEveryControlFitsAFinger(World& world) {
  for (Selectable* control : world.All<Selectable>()) {
    const UiRect rect = CanvasRectOf(control->Object());
    EXPECT_GE(std::min(rect.width, rect.height), style::kTouchTarget - 0.5f) << control->Object().Path();
  }
}

}  // namespace tenun::test

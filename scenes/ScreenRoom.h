// SPDX-License-Identifier: Apache-2.0
#pragma once
// A menu screen in a short column (a browser zoomed in, a small window, larger text): the screen's
// `body` (its card or its list of choices) keeps its place, or moves up as far as it must to stay
// above `foot`, and the decorations above it give way: the objects of `givesWay`, pinned along
// the top, are hidden one by one, the first first, until the lowest one left clears the body by
// `gap`. On a screen tall enough for everything, nothing moves and every object shows. The body
// and the objects of `givesWay` are expected to be pinned at a height of the screen (their two
// anchors level), as the menu's brand, headings and cards are.
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/LayoutGroup.h"

namespace tenun {

class SceneObject;

class ScreenRoom : public LayoutGroup {
 public:
  Ref<SceneObject> body;
  std::vector<Ref<SceneObject>> givesWay;
  float gap = 24;
  float foot = 0;

  void Arrange(float width, float height) override;
  std::optional<float> PreferredHeight(float) const override { return std::nullopt; }

 private:
  std::optional<float> designedY_;  // the body's own position, before any move
};

}  // namespace tenun

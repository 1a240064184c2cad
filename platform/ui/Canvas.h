// SPDX-License-Identifier: Apache-2.0
#pragma once
// The root of a UI tree: the object carrying it stands for the whole screen. Scenes are designed
// at a reference resolution (portrait 1080 x 1920 canvas units) and scaled uniformly to the
// screen.
//
// The scale is chosen so that the reference area always fits on the screen whole: on a screen
// narrower than the reference (a tall phone) the width is matched, on a wider one (a tablet in
// landscape, a desktop window) the height is matched, and the canvas grows along the other axis.
// Stretching anchors take the extra room. Text therefore keeps a readable size on a wide desktop
// window (matching the width there would shrink a 1920-unit tall design to a few hundred pixels
// and push it off screen). `match` fixes the choice instead: 0 matches the width, 1 the height,
// values in between blend the two logarithmically.
//
// Two things may draw the canvas larger than that fit, so that its area in units gets smaller
// than the reference: a unit is never drawn smaller than a third of a point (a CSS pixel in a
// browser), the size it has across a small phone's 360 points, so a browser zoomed to 200 % or a
// small window lays the UI out as a small phone does; and the person's text scale multiplies the
// result. Neither shrinks the area below both of `leastAreas`, the smallest upright and wide
// areas every scene is laid out to hold: the screen keeps at least one of them.
//
// The screen size, its points and the text scale come from the UiSystem of the world (the
// reference size, one pixel per point and no scale without one).
#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/UiRect.h"

namespace tenun {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  static constexpr float kUnitsPerPoint = 3;
  std::array<Vec2, 2> leastAreas{{{1080, 1600}, {2160, 1440}}};
  std::optional<float> match;
  // Canvases draw in increasing order (a larger one on top, and hit first).
  int sortOrder = 0;

  Vec2 ScreenSize() const;
  // Framebuffer pixels per canvas unit.
  float Scale() const;
  // The whole canvas in canvas units: (0, 0, screen width / scale, screen height / scale).
  UiRect Area() const;

  // Canvas space (bottom-left origin, y up) to framebuffer pixels (top-left origin, y down).
  PixelRect ToScreen(const UiRect& rect) const;
  Vec2 ToScreen(Vec2 point) const;
  Vec2 ToCanvas(Vec2 screenPoint) const;

  // Under another canvas: laid out and drawn as a part of that one, not as a root of its own.
  bool Nested() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tenun

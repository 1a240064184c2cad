// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace tenun {

Vec2 Canvas::ScreenSize() const {
  const UiSystem* ui = UiSystem::For(GetWorld());
  return ui ? ui->ScreenSize() : referenceResolution;
}

float Canvas::Scale() const {
  Vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  // Narrower than the reference: match the width, else the height (the reference area fits).
  float m = match ? std::clamp(*match, 0.0f, 1.0f)
                  : (screen.x * referenceResolution.y < referenceResolution.x * screen.y ? 0.0f : 1.0f);
  const float fit = std::exp2(byWidth + (byHeight - byWidth) * m);
  if (match) return fit;
  const UiSystem* ui = UiSystem::For(GetWorld());
  if (!ui) return fit;
  const float readable = std::max(fit, ui->PixelsPerPoint() / kUnitsPerPoint) * ui->TextScale();
  float largest = 0;
  for (Vec2 least : leastAreas) largest = std::max(largest, std::min(screen.x / least.x, screen.y / least.y));
  return std::max(fit, std::min(readable, largest));
}

UiRect Canvas::Area() const {
  Vec2 screen = ScreenSize();
  float s = Scale();
  return {0, 0, screen.x / s, screen.y / s};
}

PixelRect Canvas::ToScreen(const UiRect& rect) const {
  float s = Scale();
  return {rect.x * s, ScreenSize().y - rect.Top() * s, rect.width * s, rect.height * s};
}

Vec2 Canvas::ToScreen(Vec2 point) const {
  float s = Scale();
  return {point.x * s, ScreenSize().y - point.y * s};
}

Vec2 Canvas::ToCanvas(Vec2 screenPoint) const {
  float s = Scale();
  return {screenPoint.x / s, (ScreenSize().y - screenPoint.y) / s};
}

bool Canvas::Nested() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

void Canvas::OnEnable() { UiSystem::Changed(GetWorld(), UiChange::Layout); }
void Canvas::OnDisable() { UiSystem::Changed(GetWorld(), UiChange::Layout); }

}  // namespace tenun

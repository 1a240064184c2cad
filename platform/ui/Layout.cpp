#include "platform/ui/Layout.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tenun {

namespace {

UiRect OwnRect(const SceneObject& object, const UiRect& parent) {
  if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->Area();
  const auto* rect = object.GetComponent<RectTransform>();
  return rect ? rect->ResolveIn(parent) : parent;
}

void LayoutNode(SceneObject& object, const UiRect& parent) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Fit();
  UiRect rect = OwnRect(object, parent);
  if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange(rect.width, rect.height);
  for (SceneObject* child : object.Children()) LayoutNode(*child, rect);
}

bool UnderAnotherCanvas(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

void ForceLayout(World& world) {
  for (Canvas* canvas : world.All<Canvas>())
    if (!UnderAnotherCanvas(canvas->Object())) LayoutNode(canvas->Object(), canvas->Area());
}

void LayoutTree(SceneObject& object) { LayoutNode(object, ParentCanvasRectOf(object)); }

float PreferredHeightOf(const SceneObject& object, float width) {
  std::optional<float> best;
  int bestPriority = 0;
  for (const auto& component : object.Components()) {
    const auto* source = dynamic_cast<const LayoutSource*>(component.get());
    if (!source || !component->Enabled()) continue;
    std::optional<float> height = source->PreferredHeight(width);
    if (!height) continue;
    int priority = source->LayoutPriority();
    if (!best || priority > bestPriority || (priority == bestPriority && *height > *best)) {
      best = height;
      bestPriority = priority;
    }
  }
  if (best) return *best;
  const auto* rect = object.GetComponent<RectTransform>();
  return rect ? rect->Height() : 0;
}

}  // namespace tenun

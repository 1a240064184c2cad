// SPDX-License-Identifier: Apache-2.0
#include "scenes/ScreenRoom.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace tenun {
namespace {

struct Span {
  float bottom = 0, top = 0;  // from the screen's foot, up
};

// Where `object` lies up the screen once it has the height it asks for: its anchors' height,
// moved by its position, less the share of its height under its pivot.
Span SpanOf(const SceneObject& object, float width, float height) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return {};
  const float objectWidth = rect->SizeDelta().x + (rect->AnchorMax().x - rect->AnchorMin().x) * width;
  const float tall = PreferredHeightOf(object, objectWidth);
  const float bottom = rect->AnchorMin().y * height + rect->AnchoredPosition().y - rect->Pivot().y * tall;
  return {bottom, bottom + tall};
}

}  // namespace

void ScreenRoom::Arrange(float width, float height) {
  SceneObject* shown = body.Get();
  auto* bodyRect = shown ? shown->GetComponent<RectTransform>() : nullptr;
  if (!bodyRect) return;
  if (!designedY_) designedY_ = bodyRect->AnchoredPosition().y;
  bodyRect->SetAnchoredPosition({bodyRect->AnchoredPosition().x, *designedY_});
  const Span designed = SpanOf(*shown, width, height);
  const float lift = std::max(0.0f, foot - designed.bottom);
  bodyRect->SetAnchoredPosition({bodyRect->AnchoredPosition().x, *designedY_ + lift});
  const float bodyTop = designed.top + lift;
  // The lowest of the objects still shown when the first `hidden` of them give way.
  auto lowestLeft = [&](size_t hidden) {
    float lowest = height;
    for (size_t i = hidden; i < givesWay.size(); ++i)
      if (const SceneObject* object = givesWay[i].Get())
        lowest = std::min(lowest, SpanOf(*object, width, height).bottom);
    return lowest;
  };
  size_t hidden = 0;
  while (hidden < givesWay.size() && lowestLeft(hidden) < bodyTop + gap) ++hidden;
  for (size_t i = 0; i < givesWay.size(); ++i)
    if (SceneObject* object = givesWay[i].Get()) object->SetActive(i >= hidden);
}

}  // namespace tenun

#include "platform/ui/VerticalLayout.h"

#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace tenun {

void VerticalLayout::SetSpacing(float spacing) {
  if (spacing_ == spacing) return;
  spacing_ = spacing;
  LayoutChanged();
}

float VerticalLayout::ChildWidth(const RectTransform& child, float innerWidth) const {
  return childForceExpandWidth ? innerWidth : child.Width();
}

float VerticalLayout::ChildHeight(const RectTransform& child, float childWidth) const {
  return childControlHeight ? PreferredHeightOf(child.Object(), childWidth) : child.Height();
}

void VerticalLayout::Arrange(float width, float height) {
  const Padding& padding = GetPadding();
  float innerWidth = width - static_cast<float>(padding.left + padding.right);
  float innerHeight = height - static_cast<float>(padding.top + padding.bottom);
  struct Slot {
    RectTransform* child;
    float width, height;
  };
  std::vector<Slot> slots;
  float total = 0;
  for (RectTransform* child : LayoutChildren()) {
    float w = ChildWidth(*child, innerWidth);
    float h = ChildHeight(*child, w);
    if (!slots.empty()) total += spacing_;
    total += h;
    slots.push_back({child, w, h});
  }
  float y = static_cast<float>(padding.top) + (innerHeight - total) * AlignY();
  for (const Slot& slot : slots) {
    float x = static_cast<float>(padding.left) + (innerWidth - slot.width) * AlignX();
    Place(*slot.child, x, y, slot.width, slot.height);
    y += slot.height + spacing_;
  }
}

std::optional<float> VerticalLayout::PreferredHeight(float width) const {
  const Padding& padding = GetPadding();
  float innerWidth = width - static_cast<float>(padding.left + padding.right);
  float total = static_cast<float>(padding.top + padding.bottom);
  bool first = true;
  for (RectTransform* child : LayoutChildren()) {
    if (!first) total += spacing_;
    first = false;
    total += ChildHeight(*child, ChildWidth(*child, innerWidth));
  }
  return total;
}

}  // namespace tenun

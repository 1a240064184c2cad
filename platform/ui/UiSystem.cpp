// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PixelRects.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"

namespace tenun {

namespace {

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

void Collect(const SceneObject& object, const UiRect& parent, const Canvas* canvas, std::optional<PixelRect> clip,
             std::vector<UiSystem::DrawItem>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* own = object.GetComponent<Canvas>()) canvas = own;
  const UiRect rect = RectIn(object, parent);
  PixelRect screen = canvas->ToScreen(rect);
  for (const auto& component : object.Components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->ActiveAndEnabled())
      out.push_back({graphic, screen, clip, canvas->Scale()});
  if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
    clip = clip ? Intersect(*clip, screen) : screen;
  for (const SceneObject* child : object.Children()) Collect(*child, rect, canvas, clip, out);
}

}  // namespace

UiSystem::UiSystem(World& world, int screenWidth, int screenHeight)
    : world_(world),
      screenSize_{static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
      self_(std::make_shared<UiSystem*>(this)) {
  world.Attach(self_);
  std::weak_ptr<UiSystem*> weak = self_;
  world.AddStageHandler(FrameStage::Input, [weak] {
    if (auto self = weak.lock()) (*self)->events_.ProcessQueue();
  });
  world.AddStageHandler(FrameStage::Layout, [weak] {
    if (auto self = weak.lock()) (*self)->LayoutStage();
  });
  world.AddStageHandler(FrameStage::Draw, [weak] {
    if (auto self = weak.lock()) (*self)->DrawStage();
  });
  world.RequestFrame();
}

// The world stops finding this system before any of its parts goes.
UiSystem::~UiSystem() { self_.reset(); }

UiSystem* UiSystem::For(const World& world) { return world.Attached<UiSystem>(); }

void UiSystem::Changed(World& world, UiChange change) {
  if (UiSystem* ui = For(world)) ui->Record(change);
  world.RequestFrame();
}

void UiSystem::EnsureLayout(World& world) {
  if (UiSystem* ui = For(world)) ui->LayoutIfNeeded();
  else ForceLayout(world);
}

void UiSystem::Record(UiChange change) {
  world_.RequestRedraw();
  if (change == UiChange::Layout) {
    drawListDirty_ = true;
    // What the layout pass itself moves is its result, not a reason to lay out again.
    if (!inLayout_) layoutDirty_ = true;
  }
}

void UiSystem::SetScreenSize(int width, int height) {
  Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  if (size == screenSize_) return;
  screenSize_ = size;
  Record(UiChange::Layout);
}

void UiSystem::SetPixelsPerPoint(float pixelsPerPoint) {
  if (!(pixelsPerPoint > 0) || pixelsPerPoint == pixelsPerPoint_) return;
  pixelsPerPoint_ = pixelsPerPoint;
  Record(UiChange::Layout);
}

void UiSystem::SetTextScale(float scale) {
  if (!(scale > 0) || scale == textScale_) return;
  textScale_ = scale;
  Record(UiChange::Layout);
}

void UiSystem::FollowTree() {
  if (world_.HierarchyVersion() == seenTree_) return;
  seenTree_ = world_.HierarchyVersion();
  Record(UiChange::Layout);
}

void UiSystem::LayoutIfNeeded() {
  FollowTree();
  if (!layoutDirty_) return;
  inLayout_ = true;
  ForceLayout(world_);
  inLayout_ = false;
  layoutDirty_ = false;
  seenTree_ = world_.HierarchyVersion();  // what the layout pass itself changed is its result
  ++layouts_;
}

void UiSystem::LayoutStage() {
  LayoutIfNeeded();
  // Whoever laid out first this frame (a hit test may have), the focus follows it here, once.
  if (layouts_ == focusFollowed_) return;
  focusFollowed_ = layouts_;
  events_.Focus().AfterLayout();
}

void UiSystem::DrawStage() {
  if (world_.DrawsThisFrame()) Draw();
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world_.All<Canvas>())
    if (canvas->Enabled() && !canvas->Nested()) canvases.push_back(canvas);
  std::ranges::stable_sort(canvases, {}, [](const Canvas* c) { return c->sortOrder; });
  return canvases;
}

void UiSystem::RebuildDrawList() {
  drawList_.clear();
  for (const Canvas* canvas : CanvasesInOrder())
    Collect(canvas->Object(), canvas->Area(), canvas, std::nullopt, drawList_);
  drawListDirty_ = false;
}

const std::vector<UiSystem::DrawItem>& UiSystem::DrawList() {
  LayoutIfNeeded();
  if (drawListDirty_) RebuildDrawList();
  return drawList_;
}

std::optional<size_t> UiSystem::ScreenCover() {
  const std::vector<DrawItem>& items = DrawList();
  for (size_t i = items.size(); i-- > 0;) {
    const DrawItem& item = items[i];
    const PixelRect& r = item.rect;
    if (!item.clip && r.x <= 0 && r.y <= 0 && r.x + r.width >= screenSize_.x && r.y + r.height >= screenSize_.y &&
        item.graphic->OpaqueFill())
      return i;
  }
  return std::nullopt;
}

bool UiSystem::CoversScreen() { return ScreenCover().has_value(); }

void UiSystem::DrawFocusRing(Batch2D& batch) {
  const std::optional<KeyboardFocus::Ring> ring = events_.Focus().RingPlace();
  if (!ring) return;
  // Just outside the widget, so it frames a gold button as clearly as a cream one.
  const float gap = 4 * ring->scale;
  const float width = std::max(3.0f, 6 * ring->scale);
  const PixelRect& r = ring->rect;
  const PixelRect around{r.x - gap - width, r.y - gap - width, r.width + 2 * (gap + width),
                         r.height + 2 * (gap + width)};
  batch.SetClip(std::nullopt);
  batch.RoundedRect(around, std::min(around.width, around.height) / 4, Color::Clear(), width, style::kGold);
}

void UiSystem::Draw() {
  const std::vector<DrawItem>& items = DrawList();
  if (!batch_) batch_ = std::make_unique<Batch2D>();
  Batch2D& batch = *batch_;
  batch.Begin(static_cast<int>(screenSize_.x), static_cast<int>(screenSize_.y));
  // Under a cover nothing shows: the cover is painted as a clear and drawing starts above it.
  size_t first = 0;
  if (const std::optional<size_t> cover = ScreenCover()) {
    batch.Cover(*items[*cover].graphic->OpaqueFill());
    first = *cover + 1;
  }
  std::optional<PixelRect> clip;
  for (size_t i = first; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (item.clip && !Overlaps(*item.clip, item.rect)) continue;  // scrolled out of its viewport
    if (!SameClip(clip, item.clip)) {
      clip = item.clip;
      batch.SetClip(clip);
    }
    UiDrawContext context{batch, item.scale};
    item.graphic->Draw(context, item.rect);
  }
  DrawFocusRing(batch);
  batch.End();
  lastDrawCalls_ = batch.DrawCalls();
  ++drawnFrames_;
}

}  // namespace tenun

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The UI of one world: the frame stages it registers, what changed since the last draw, the
// screen size the canvases scale to, and the EventSystem.
//
//   Input   drains the EventSystem's queue (events pushed from the backend or a script).
//   Layout  lays out every canvas, only when something marked the layout changed.
//           After a layout the keyboard focus follows panels that opened or closed.
//   Draw    draws every active canvas with Batch2D, in sortOrder then hierarchy order, only when
//           something changed since the last draw. Create the UiSystem after the render system,
//           so its Draw handler runs after the 3D pass and the UI lands on top. When the layer
//           below draws again (the cloth changed), call MarkChanged() so the UI is drawn over it.
//
// Changes. UI components report what they change through Changed(world, ...): the UiSystem of
// that world records it and asks the World for a frame (World::RequestFrame), so an unchanged
// screen runs no layout, draws nothing and lets the frame loop sleep. Changes of the tree itself
// (an object moved, re-ordered, shown, hidden or removed) are seen through the World's
// HierarchyVersion before every layout, draw and hit test, whoever made them.
//
// A UiSystem must be made for a world before its UI is used with input or drawing; layout alone
// (ForceLayout) and the widgets' own logic work without one. It may be destroyed before or after
// its world.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRect.h"

namespace tenun {

class Canvas;
class Graphic;
class World;

enum class UiChange { Draw, Layout };

class UiSystem {
 public:
  UiSystem(World& world, int screenWidth, int screenHeight);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UiSystem made for `world`, or nullptr.
  static UiSystem* For(const World& world);
  // Records a change of the UI of `world` (a no-op apart from RequestFrame without a UiSystem).
  static void Changed(World& world, UiChange change);

  World& GetWorld() const { return world_; }
  EventSystem& Events() { return events_; }

  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(int width, int height);
  // Screen pixels per point (a CSS pixel in a browser): how large a canvas unit may be drawn at
  // the least, so that a browser zoomed in lays the UI out for its smaller viewport (Canvas).
  float PixelsPerPoint() const { return pixelsPerPoint_; }
  void SetPixelsPerPoint(float pixelsPerPoint);
  // The person's text size: 1 as designed, 1.25 or 1.5 to draw the whole UI that much larger
  // where the screen has the room (Canvas).
  float TextScale() const { return textScale_; }
  void SetTextScale(float scale);

  void MarkChanged() { Record(UiChange::Draw); }
  // Lays out now if something marked the layout changed (what the Layout stage does).
  void LayoutIfNeeded();
  // Makes sizes and positions current before code reads them: LayoutIfNeeded on the world's
  // UiSystem, or a full ForceLayout when it has none.
  static void EnsureLayout(World& world);

  // One graphic as drawn, in draw order; the hit test walks this list backwards.
  struct DrawItem {
    Graphic* graphic = nullptr;
    PixelRect rect;
    std::optional<PixelRect> clip;
    float scale = 1;
  };
  // The graphics of every active canvas in draw order, brought up to date first.
  const std::vector<DrawItem>& DrawList();

  // Frames that drew something, and the Batch2D draw calls of the last one.
  int DrawnFrames() const { return drawnFrames_; }
  int LastDrawCalls() const { return lastDrawCalls_; }
  // Draws now, whether or not anything changed (a screenshot of the current state).
  void Draw();
  // Whether a plain opaque rectangle over the whole screen (a fade's cover) hides everything
  // drawn before it, the 3D pass under the UI included, which then need not draw.
  bool CoversScreen();

 private:
  void Record(UiChange change);
  // Records a layout change if the tree changed since it was last looked at.
  void FollowTree();
  void LayoutStage();
  void DrawStage();
  void RebuildDrawList();
  void DrawFocusRing(Batch2D& batch);
  std::vector<Canvas*> CanvasesInOrder() const;
  // The last item of the draw list that covers the screen, if any.
  std::optional<size_t> ScreenCover();

  World& world_;
  Vec2 screenSize_;
  float pixelsPerPoint_ = 1;
  float textScale_ = 1;
  EventSystem events_{*this};
  std::unique_ptr<Batch2D> batch_;
  std::vector<DrawItem> drawList_;
  bool layoutDirty_ = true;
  bool drawListDirty_ = true;
  bool inLayout_ = false;
  unsigned long seenTree_ = 0;
  unsigned long layouts_ = 0;  // layout passes made
  unsigned long focusFollowed_ =
      0;  // the pass the keyboard focus last followed  // the World's HierarchyVersion as last laid out
  int drawnFrames_ = 0;
  int lastDrawCalls_ = 0;
  // Shared with the stage handlers, which outlive this object inside the World.
  std::shared_ptr<UiSystem*> self_;
};

}  // namespace tenun

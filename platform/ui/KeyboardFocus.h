// SPDX-License-Identifier: Apache-2.0
#pragma once
// The keyboard's side of the EventSystem: which widget has the focus, how Tab, the arrows,
// Enter, Space and Escape move and use it, and where the focus ring is drawn.
//
//   Tab, Shift+Tab   the next or previous focusable widget in reading order (rows from the top,
//                    each from the left), round at the ends. A group (FocusGroup, or a toggle's
//                    ToggleGroup) is one stop: Tab enters it on its toggle that is on, else on
//                    the member it reaches first, and leaves it for the next widget outside.
//   arrows           within the focused widget's group: Left and Right the previous and next
//                    member, Up and Down the nearest member above or below (else the previous
//                    or next). Outside a group they are not used here.
//   Enter, Space     activate the focused widget (Selectable::Activate).
//   Escape           activates the top-most widget marked `escapes` (the open panel's way back).
//
// Focusable: an interactable widget with `takesFocus`, active in the hierarchy, whose middle a
// tap would reach (not covered by a panel above it), or one scrolled out of its list's view while
// the list can be reached: focusing it scrolls the list to show it.
//
// Where focus goes: a panel that a keyboard activation opens (new focusable widgets appear) takes
// the focus to its first widget, and the widget that opened it is remembered; when the focus
// goes away (its panel closed), it comes back to the newest remembered opener that is focusable.
// Escape in a text field lets go of the field and then closes its panel as above.
//
// The ring shows only while the keyboard is in use: from the first key that moves or uses the
// focus until the next press of a pointer.
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/InputEvent.h"

namespace tenun {

class EventSystem;
class SceneObject;
class Selectable;
class UiSystem;

class KeyboardFocus {
 public:
  KeyboardFocus(UiSystem& ui, EventSystem& events) : ui_(ui), events_(events) {}

  // Handles a key no text field took. False when the key meant nothing here (an arrow outside a
  // group, Escape with nothing to close, a key of the screen's own).
  bool HandleKey(const InputEvent& event);
  // A pointer was pressed: the keyboard is no longer in use.
  void PointerPressed();
  // After a layout pass: follows panels that opened or closed (see above).
  void AfterLayout();

  bool InUse() const { return inUse_; }
  // Whether Tab (Shift+Tab when not `forward`) from the focused widget would go round to the
  // other end of the order. A web page lets the key leave the app there, for the page and the
  // browser, and calls Release: the app lets go of the focus, and a later Tab into it starts
  // again at its first widget.
  bool TabGoesRound(bool forward) const;
  void Release();
  // The focused widget's rectangle while the keyboard is in use, in framebuffer pixels, and the
  // scale of its canvas.
  struct Ring {
    PixelRect rect;
    float scale = 1;
  };
  std::optional<Ring> RingPlace() const;

 private:
  struct Stop {
    Selectable* widget = nullptr;
    PixelRect rect;
    const SceneObject* group = nullptr;
  };
  std::vector<Stop> Stops() const;
  // Whether the list (scroll view) that holds `widget` shows at `viewport` uncovered.
  bool ListReachable(const Selectable& widget, const PixelRect& viewport) const;
  static std::vector<Stop> InReadingOrder(std::vector<Stop> stops);
  void Move(bool forward);
  bool MoveInGroup(Key key);
  bool Escape();
  void Activate(Selectable& widget, const PixelRect& rect);
  void Focus(Selectable* widget);
  void StartUsing();
  void Remember(const std::vector<Stop>& stops);

  UiSystem& ui_;
  EventSystem& events_;
  bool inUse_ = false;
  bool activated_ = false;  // a widget was activated by key since the last layout check
  Ref<Selectable> activatedWidget_;
  std::vector<Ref<Selectable>> known_;    // the focusable widgets as last seen
  std::vector<Ref<Selectable>> openers_;  // the widgets whose panels are open, oldest first
};

}  // namespace tenun

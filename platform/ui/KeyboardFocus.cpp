// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/PixelRects.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiSystem.h"

namespace tenun {
namespace {

Selectable* WidgetOf(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    for (const auto& component : o->Components())
      if (auto* widget = dynamic_cast<Selectable*>(component.get()); widget && widget->ActiveAndEnabled())
        return widget;
  return nullptr;
}

ScrollView* ListOf(const Selectable& widget) {
  for (const SceneObject* o = widget.Object().Parent(); o; o = o->Parent())
    if (auto* list = o->GetComponent<ScrollView>()) return list;
  return nullptr;
}

const SceneObject* GroupOf(const Selectable& widget) {
  if (const auto* toggle = dynamic_cast<const Toggle*>(&widget); toggle && toggle->Group())
    return &toggle->Group()->Object();
  for (const SceneObject* o = widget.Object().Parent(); o; o = o->Parent())
    if (o->GetComponent<FocusGroup>()) return o;
  return nullptr;
}

Vec2 Middle(const PixelRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool IsOn(const Selectable* widget) {
  const auto* toggle = dynamic_cast<const Toggle*>(widget);
  return toggle && toggle->IsOn();
}

}  // namespace

// Rows from the top, each from the left: a widget whose middle lies within the height of the
// row's first widget is on that row. (The draw order is the order the scenes were built in,
// which a top bar filled from both ends does not follow.)
std::vector<KeyboardFocus::Stop> KeyboardFocus::InReadingOrder(std::vector<Stop> stops) {
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Stop& a, const Stop& b) { return Middle(a.rect).y < Middle(b.rect).y; });
  for (size_t rowStart = 0; rowStart < stops.size();) {
    const PixelRect& first = stops[rowStart].rect;
    size_t rowEnd = rowStart + 1;
    while (rowEnd < stops.size() && Middle(stops[rowEnd].rect).y < first.y + first.height) ++rowEnd;
    std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     stops.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                     [](const Stop& a, const Stop& b) { return a.rect.x < b.rect.x; });
    rowStart = rowEnd;
  }
  return stops;
}

std::vector<KeyboardFocus::Stop> KeyboardFocus::Stops() const {
  std::vector<Stop> stops;
  std::unordered_set<const Selectable*> seen;
  for (const UiSystem::DrawItem& item : ui_.DrawList()) {
    Selectable* widget = WidgetOf(&item.graphic->Object());
    if (!widget || !seen.insert(widget).second) continue;  // a widget's first graphic is its face
    if (!widget->takesFocus || !widget->Interactable()) continue;
    const Vec2 middle = Middle(item.rect);
    if (item.clip && !Contains(*item.clip, middle)) {
      // Scrolled out of its list's view: still a stop while the list itself can be reached,
      // and focusing it scrolls it into view.
      if (!ListReachable(*widget, *item.clip)) continue;
    } else if (events_.SelectableAt(middle) != widget) {
      continue;
    }
    stops.push_back({widget, item.rect, GroupOf(*widget)});
  }
  return InReadingOrder(std::move(stops));
}

bool KeyboardFocus::ListReachable(const Selectable& widget, const PixelRect& viewport) const {
  const ScrollView* list = ListOf(widget);
  const Graphic* hit = events_.HitTest(Middle(viewport));
  if (!list || !hit) return false;
  for (const SceneObject* o = &hit->Object(); o; o = o->Parent())
    if (o == &list->Object()) return true;
  return false;
}

std::optional<KeyboardFocus::Ring> KeyboardFocus::RingPlace() const {
  if (!inUse_) return std::nullopt;
  Selectable* focused = events_.CurrentSelectable();
  if (!focused || !focused->ActiveAndEnabled()) return std::nullopt;
  for (const UiSystem::DrawItem& item : ui_.DrawList())
    if (WidgetOf(&item.graphic->Object()) == focused) return Ring{item.rect, item.scale};
  return std::nullopt;
}

void KeyboardFocus::Remember(const std::vector<Stop>& stops) {
  known_.clear();
  for (const Stop& stop : stops) known_.emplace_back(stop.widget);
}

void KeyboardFocus::StartUsing() {
  if (inUse_) return;
  inUse_ = true;
  Remember(Stops());
  ui_.MarkChanged();
}

void KeyboardFocus::PointerPressed() {
  activated_ = false;
  openers_.clear();
  if (!inUse_) return;
  inUse_ = false;
  ui_.MarkChanged();
}

void KeyboardFocus::Focus(Selectable* widget) {
  events_.SetSelected(widget);
  if (ScrollView* list = widget ? ListOf(*widget) : nullptr)
    if (const auto* rect = widget->GetComponent<RectTransform>()) list->BringIntoView(*rect);
  ui_.MarkChanged();
}

bool KeyboardFocus::HandleKey(const InputEvent& event) {
  switch (event.key) {
    case Key::Tab:
      StartUsing();
      Move(!event.shift);
      return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      if (!inUse_ || !events_.CurrentSelectable()) return false;
      return MoveInGroup(event.key);
    case Key::Enter:
    case Key::Space: {
      Selectable* focused = events_.CurrentSelectable();
      if (!focused || !focused->ActiveAndEnabled()) return false;
      for (const Stop& stop : Stops())
        if (stop.widget == focused) {
          StartUsing();
          Activate(*focused, stop.rect);
          return true;
        }
      return false;
    }
    case Key::Escape: return Escape();
    default: return false;
  }
}

void KeyboardFocus::Move(bool forward) {
  const std::vector<Stop> stops = Stops();
  Remember(stops);
  if (stops.empty()) return;
  const int count = static_cast<int>(stops.size());
  const Selectable* focused = events_.CurrentSelectable();
  auto at = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.widget == focused; });
  const SceneObject* group = at == stops.end() ? nullptr : at->group;
  int i = at == stops.end() ? (forward ? -1 : count) : static_cast<int>(at - stops.begin());
  const int step = forward ? 1 : -1;
  for (int walked = 0; walked < count; ++walked) {
    i = ((i + step) % count + count) % count;
    const Stop& next = stops[static_cast<size_t>(i)];
    if (group && next.group == group) continue;
    // A group is entered on its choice that is on, else where the walk reached it.
    if (next.group)
      for (const Stop& member : stops)
        if (member.group == next.group && IsOn(member.widget)) return Focus(member.widget);
    return Focus(next.widget);
  }
}

bool KeyboardFocus::TabGoesRound(bool forward) const {
  if (!inUse_) return false;  // the first Tab starts at the first widget
  const std::vector<Stop> stops = Stops();
  const Selectable* focused = events_.CurrentSelectable();
  auto at = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.widget == focused; });
  if (at == stops.end()) return stops.empty();
  // Round when every widget past this one, that way, belongs to its own group (or there is none).
  const SceneObject* group = at->group;
  auto ownGroup = [&](const Stop& s) { return group && s.group == group; };
  return forward ? std::all_of(at + 1, stops.end(), ownGroup) : std::all_of(stops.begin(), at, ownGroup);
}

void KeyboardFocus::Release() {
  events_.SetSelected(nullptr);
  openers_.clear();
  inUse_ = false;
  ui_.MarkChanged();
}

bool KeyboardFocus::MoveInGroup(Key key) {
  const std::vector<Stop> stops = Stops();
  const Selectable* focused = events_.CurrentSelectable();
  auto at = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.widget == focused; });
  if (at == stops.end() || !at->group) return false;
  std::vector<const Stop*> members;
  for (const Stop& stop : stops)
    if (stop.group == at->group) members.push_back(&stop);
  const auto place = static_cast<int>(std::find(members.begin(), members.end(), &*at) - members.begin());
  const int count = static_cast<int>(members.size());
  const Stop* target = nullptr;
  if (key == Key::Up || key == Key::Down) {
    // The nearest member whose middle lies above (below) this one's edge, sideways distance
    // counting double so a grid's column wins over a diagonal.
    const Vec2 from = Middle(at->rect);
    float best = std::numeric_limits<float>::max();
    for (const Stop* member : members) {
      const Vec2 to = Middle(member->rect);
      const float down = to.y - from.y;
      const bool ahead = key == Key::Down ? down >= at->rect.height / 2 : -down >= at->rect.height / 2;
      if (!ahead) continue;
      const float score = std::abs(down) + 2 * std::abs(to.x - from.x);
      if (score < best) {
        best = score;
        target = member;
      }
    }
  }
  if (!target) {
    const int step = key == Key::Left || key == Key::Up ? -1 : 1;
    target = members[static_cast<size_t>(((place + step) % count + count) % count)];
  }
  Focus(target->widget);
  return true;
}

void KeyboardFocus::Activate(Selectable& widget, const PixelRect& rect) {
  PointerEventData middle;
  middle.position = middle.pressPosition = Middle(rect);
  activated_ = true;
  activatedWidget_ = &widget;
  widget.Activate(middle);
  ui_.MarkChanged();
}

bool KeyboardFocus::Escape() {
  // The last marked widget in draw order: the way back of the panel on top.
  Selectable* back = nullptr;
  PixelRect rect;
  for (const UiSystem::DrawItem& item : ui_.DrawList()) {
    Selectable* widget = WidgetOf(&item.graphic->Object());
    if (widget && widget->escapes && widget->Interactable() && widget != back) {
      back = widget;
      rect = item.rect;
    }
  }
  if (!back) return false;
  StartUsing();
  Activate(*back, rect);
  return true;
}

void KeyboardFocus::AfterLayout() {
  if (!inUse_) return;
  const std::vector<Stop> stops = Stops();
  Selectable* focused = events_.CurrentSelectable();
  const bool focusHolds = std::any_of(stops.begin(), stops.end(), [&](const Stop& s) { return s.widget == focused; });
  const bool opened = activated_;
  activated_ = false;
  if (focusHolds) {
    Remember(stops);
    return;
  }
  auto isStop = [&](const Selectable* widget) {
    return widget && std::any_of(stops.begin(), stops.end(), [&](const Stop& s) { return s.widget == widget; });
  };
  // The focused widget went with its panel: the focus goes back to the newest opener shown.
  if (!focused || !focused->ActiveAndEnabled())
    for (size_t i = openers_.size(); i-- > 0;)
      if (Selectable* opener = openers_[i].Get(); isStop(opener)) {
        openers_.resize(i);
        Focus(opener);
        Remember(stops);
        return;
      }
  // A panel opened (by the key just pressed, or on its own over the focused widget): its first
  // control is the first widget that was not there before.
  const Stop* fresh = nullptr;
  for (const Stop& stop : stops)
    if (std::none_of(known_.begin(), known_.end(), [&](const Ref<Selectable>& k) { return k.Get() == stop.widget; })) {
      fresh = &stop;
      break;
    }
  if (fresh && fresh->group)
    for (const Stop& member : stops)
      if (member.group == fresh->group && IsOn(member.widget)) fresh = &member;
  if (fresh) {
    Selectable* opener = opened && activatedWidget_ ? activatedWidget_.Get() : focused;
    if (opener) openers_.emplace_back(opener);
    Focus(fresh->widget);
  } else {
    // Several levels closed at once: the newest opener still shown, else nothing.
    while (!openers_.empty() && !isStop(openers_.back().Get())) openers_.pop_back();
    Focus(openers_.empty() ? nullptr : openers_.back().Get());
    if (!openers_.empty()) openers_.pop_back();
  }
  Remember(stops);
}

}  // namespace tenun

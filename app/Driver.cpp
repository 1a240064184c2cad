#include "app/Driver.h"

#include <cmath>
#include <string>

#include "app/App.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/render/Png.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PixelRects.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tenun {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kDragSteps = 12;
constexpr int kSceneLoadFrames = 600;

struct Failure {
  std::string message;
};

Vec2 Centre(const PixelRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* object) {
  for (; object; object = object->Parent())
    if (object == ancestor) return true;
  return false;
}

class Driver {
 public:
  Driver(App& app, HeadlessBackend& backend, VirtualClock& clock) : app_(app), backend_(backend), clock_(clock) {}

  void Run(const ScriptCommand& command) {
    switch (command.verb) {
      case ScriptVerb::Tap: Tap(TouchableText(command.argument)); break;
      case ScriptVerb::TapObject: Tap(Centre(ObjectRect(command.argument))); break;
      case ScriptVerb::Drag: Drag(Centre(ObjectRect(command.argument)), {command.dx, command.dy}); break;
      case ScriptVerb::Type: Type(command.argument); break;
      case ScriptVerb::Wait: Frames(static_cast<int>(std::ceil(command.number / kFrame - 1e-9))); break;
      case ScriptVerb::Frames: Frames(static_cast<int>(command.number)); break;
      case ScriptVerb::Screenshot: Screenshot(command.argument); break;
      case ScriptVerb::ExpectText:
        if (!IsShown(command.argument)) throw Failure{"\"" + command.argument + "\" is not shown" + Shown()};
        break;
      case ScriptVerb::ExpectNoText:
        if (IsShown(command.argument)) throw Failure{"\"" + command.argument + "\" is shown"};
        break;
      case ScriptVerb::Scene: LoadScene(command.argument); break;
    }
  }

 private:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(kFrame);
      app_.Frame();
    }
  }

  void Push(InputEvent event) { backend_.Push(std::move(event)); }
  void Pointer(InputKind kind, Vec2 at) {
    InputEvent event;
    event.kind = kind;
    event.x = at.x;
    event.y = at.y;
    Push(std::move(event));
    Frames(1);
  }
  void Type(const std::string& text) {
    InputEvent event;
    event.kind = InputKind::Text;
    event.text = text;
    Push(std::move(event));
    Frames(1);
  }

  void Tap(Vec2 at) {
    Pointer(InputKind::PointerDown, at);
    Pointer(InputKind::PointerUp, at);
  }

  void Drag(Vec2 from, Vec2 by) {
    Pointer(InputKind::PointerDown, from);
    for (int step = 1; step <= kDragSteps; ++step) Pointer(InputKind::PointerMove, from + by * (static_cast<float>(step) / kDragSteps));
    Pointer(InputKind::PointerUp, from + by);
  }

  // The texts on screen now, as drawn: inside the screen and their clip, with ink to see.
  std::vector<const UiSystem::DrawItem*> ShownTexts(const std::string* wanted = nullptr) {
    SurfaceSize size = backend_.DrawableSize();
    PixelRect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    std::vector<const UiSystem::DrawItem*> shown;
    for (const UiSystem::DrawItem& item : app_.Ui().DrawList()) {
      auto* text = dynamic_cast<Text*>(item.graphic);
      if (!text || text->GetText().empty() || text->DrawColor().a <= 0) continue;
      if (wanted && text->GetText() != *wanted) continue;
      if (!Overlaps(item.rect, screen) || (item.clip && !Overlaps(item.rect, *item.clip))) continue;
      shown.push_back(&item);
    }
    return shown;
  }
  bool IsShown(const std::string& wanted) { return !ShownTexts(&wanted).empty(); }

  std::string Shown() {
    std::string list;
    for (const UiSystem::DrawItem* item : ShownTexts())
      list += (list.empty() ? "; shown: \"" : "\", \"") + static_cast<Text*>(item->graphic)->GetText();
    return list.empty() ? "; no text is shown" : list + "\"";
  }

  // Where to tap to reach the one touchable widget that shows `wanted`.
  Vec2 TouchableText(const std::string& wanted) {
    std::vector<Vec2> targets;
    std::string candidates;
    for (const UiSystem::DrawItem* item : ShownTexts(&wanted)) {
      Vec2 at = Centre(item->rect);
      Selectable* widget = app_.Ui().Events().SelectableAt(at);
      candidates += "\n  " + item->graphic->Object().Path();
      if (!widget || !widget->Interactable() || !IsAncestorOrSelf(&widget->Object(), &item->graphic->Object())) {
        candidates += widget ? " (covered or not interactable)" : " (not touchable)";
        continue;
      }
      targets.push_back(at);
    }
    if (targets.size() == 1) return targets[0];
    if (targets.empty())
      throw Failure{"no shown, touchable widget shows \"" + wanted + "\"" + (candidates.empty() ? Shown() : ":" + candidates)};
    throw Failure{std::to_string(targets.size()) + " touchable widgets show \"" + wanted + "\":" + candidates};
  }

  PixelRect ObjectRect(const std::string& path) {
    SceneObject* object = app_.GetWorld().FindPath(path);
    if (!object || !object->ActiveInHierarchy()) throw Failure{"no shown object at " + path};
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) throw Failure{path + " is not a UI object"};
    app_.Ui().LayoutIfNeeded();
    return rect->ScreenRect();
  }

  void Screenshot(const std::string& file) {
    RgbImage frame = backend_.ReadFrame();
    FileStatus written = WriteAllBytes(file, EncodePng(frame));
    if (!written.Ok()) throw Failure{"cannot write " + file + ": " + written.error};
  }

  void LoadScene(const std::string& name) {
    auto load = app_.GetWorld().LoadSceneAsync(name);
    for (int i = 0; i < kSceneLoadFrames && !load->IsDone(); ++i) Frames(1);
    if (!load->Succeeded()) throw Failure{"there is no scene named \"" + name + "\""};
    Frames(1);
  }

  App& app_;
  HeadlessBackend& backend_;
  VirtualClock& clock_;
};

}  // namespace

int RunScript(App& app, HeadlessBackend& backend, VirtualClock& clock, const std::vector<ScriptCommand>& commands,
              std::ostream& errors) {
  Driver driver(app, backend, clock);
  for (const ScriptCommand& command : commands) {
    try {
      driver.Run(command);
    } catch (const Failure& failure) {
      errors << "line " << command.line << ": " << failure.message << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace tenun

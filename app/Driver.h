#pragma once
// The automation driver: runs a script against the app on the headless backend, on a virtual
// clock stepped 1/60 s a frame, as a person would use the screen (or in a window on the real
// clock, for the soak).
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/render/Image.h"

namespace tenun {

class App;
class SceneObject;
class DrivenBackend;
class Clock;

// Runs `commands` in order; on the first failure writes "line N: ..." to `errors` and returns 1.
int RunScript(App& app, DrivenBackend& backend, Clock& clock, const std::vector<ScriptCommand>& commands,
              std::ostream& errors);

// What the UI draws: an active object not being destroyed, and for a UI object one under an
// enabled root canvas. This is what "shown" means to a script.
bool IsObjectShown(const SceneObject& object);

// Writes `frame` as a PNG to `file`; "" when done, else why not (and no file is left).
std::string SaveScreenshot(const RgbImage& frame, const std::string& file);

}  // namespace tenun

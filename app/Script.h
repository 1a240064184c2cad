#pragma once
// Automation scripts: one command a line, read as a person would act on the screen.
//
//   tap "TEXT"            tap the shown, touchable widget whose visible text is TEXT
//   tap-object PATH       tap the object at a scene path (Canvas/Menu/Start)
//   drag PATH DX DY       press on PATH, move by DX, DY screen pixels, release
//   type "TEXT"           type into the focused field
//   wait SECONDS          let that much virtual time pass, frame by frame
//   frames N              run N frames
//   screenshot FILE.png   save the current frame
//   expect-text "TEXT"    fail unless TEXT is shown
//   expect-no-text "TEXT" fail if TEXT is shown
//   scene NAME            load a scene
// Blank lines and lines starting with # are skipped. Texts are in double quotes, with \" \\ and
// \n as escapes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenun {

enum class ScriptVerb { Tap, TapObject, Drag, Type, Wait, Frames, Screenshot, ExpectText, ExpectNoText, Scene };

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::Frames;
  int line = 0;            // 1-based, for messages
  std::string argument;    // text, path, file or scene name
  double number = 0;       // seconds or frame count
  float dx = 0, dy = 0;    // drag
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line 3: ..." when the script cannot be read
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace tenun

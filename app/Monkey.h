#pragma once
// The monkey: walks the whole app on the headless backend and the virtual clock with random
// events (taps on shown widgets and on random points, drags, typed and pasted texts, keys,
// resizes, scene changes, and now and then a disk full for the next few writes, through the file
// layer's test-only fault switch), and after every event checks what must always hold:
//   - the app answers: a frame runs without throwing;
//   - in the editor, once its start has run and its fade is over, exactly one cloth-part toggle
//     is on;
//   - the stored list reads back, equals the list in memory (a save the disk refused has left
//     both as they were), and holds at most 15 designs beyond the templates;
//   - every shown slot grid shows one slot per design, in the list's order;
//   - a design opened from a slot shows that record's values;
//   - nothing is written outside the data folder, and the data folder holds only the store,
//     the log and snapshot pictures.
// A failure is shortened to the fewest events that still fail (each candidate replayed in a fresh
// app and data folder) and written as a driver script.
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Script.h"

namespace tenun {

class HeadlessBackend;

struct MonkeyOptions {
  std::uint64_t seed = 1;
  int events = 1000;
  int width = 720, height = 1280;
  // The monkey's own folder: the walk's data folder is its "data" (emptied at the start), the
  // shortening's is its "shorten". Empty: a new folder under the system's temporary folder, removed
  // after a walk that holds.
  std::filesystem::path dataDir;
  // Where a failing run's shortened script goes; empty: monkey-seed-N.txt in the current folder.
  std::filesystem::path failureScript;
};

struct MonkeyOutcome {
  bool failed = false;
  int failedStep = 0;  // 1-based
  std::string failure;
  int eventsRun = 0;
  int restarts = 0;  // times the app quit (its exit) and the walk started it again
  double seconds = 0;  // wall time of the walk, without the shortening
  std::set<std::string> scenes, panels;
};

// Walks the app; writes progress, the figures and any failure to `out`.
MonkeyOutcome RunMonkey(const MonkeyOptions& options, HeadlessBackend& backend, std::ostream& out);

// Replays `commands` with the same checks after each, on `dataDir`/data (emptied first); returns
// the outcome of the first failure.
MonkeyOutcome ReplayWithChecks(const std::vector<ScriptCommand>& commands, HeadlessBackend& backend,
                               const std::filesystem::path& dataDir, int width, int height);

// The scenes a run can reach.
const std::vector<std::string>& MonkeyScenes();

// Points HOME and the XDG folders at `home`, so that any file written outside the data folder
// lands there and is seen. The GPU driver's shader cache is switched off for the same reason.
void SandboxHome(const std::filesystem::path& home);

}  // namespace tenun

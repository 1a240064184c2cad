// SPDX-License-Identifier: Apache-2.0
#pragma once
// The person's text size: the whole UI drawn at 100, 125 or 150 % where the screen has the room
// for it (Canvas). It is kept in the preferences store under its own key, as the percentage, and
// belongs to the desktop app: a browser has its own zoom.
#include <array>
#include <string_view>

namespace tenun {

struct AppContext;
class World;

inline constexpr std::array<int, 3> kTextScales{100, 125, 150};
inline constexpr std::string_view kTextScaleKey = "textScale";

// The kept percentage: 100 when none is kept, or when what is kept is not one of kTextScales
// (logged once).
int KeptTextScale(AppContext& context);
// Keeps `percent` (one of kTextScales) and draws the world's UI at it; false, with one log line,
// when it could not be stored (it still applies for this run).
bool ChooseTextScale(World& world, int percent);
// Draws the world's UI at the kept percentage.
void ApplyKeptTextScale(World& world);

}  // namespace tenun

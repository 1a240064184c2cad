// SPDX-License-Identifier: Apache-2.0
#include "shell/TextScale.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Preferences.h"
#include "platform/ui/UiSystem.h"

namespace tenun {
namespace {

bool Known(int percent) { return std::ranges::find(kTextScales, percent) != kTextScales.end(); }

void Apply(World& world, int percent) {
  if (UiSystem* ui = UiSystem::For(world)) ui->SetTextScale(static_cast<float>(percent) / 100.0f);
}

}  // namespace

int KeptTextScale(AppContext& context) {
  const std::optional<std::string> kept = AppPreferences(context).Get(kTextScaleKey);
  if (!kept) return kTextScales.front();
  for (int percent : kTextScales)
    if (*kept == std::to_string(percent)) return percent;
  static bool told = false;
  if (!std::exchange(told, true)) Log("The kept text size is not one the app offers; the app is drawn at 100 %");
  return kTextScales.front();
}

bool ChooseTextScale(World& world, int percent) {
  if (!Known(percent)) return false;
  Apply(world, percent);
  if (AppPreferences(world.Context()).Set(kTextScaleKey, std::to_string(percent))) return true;
  Log("The text size " + std::to_string(percent) + " % could not be kept; it holds until the app closes");
  return false;
}

void ApplyKeptTextScale(World& world) { Apply(world, KeptTextScale(world.Context())); }

}  // namespace tenun

#pragma once
// The check `designs import` makes on a file before anything is stored: its bytes must read as a
// whole saved-design list. Pure, so that any file at all can be tried against it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/SavedListText.h"

namespace tenun {

// `fileName` only names the file in the refusal, which is the whole line the command prints.
SavedListReading ReadDesignsImport(std::span<const std::uint8_t> bytes, std::string_view fileName);

}  // namespace tenun

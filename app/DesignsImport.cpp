#include "app/DesignsImport.h"

namespace tenun {

SavedListReading ReadDesignsImport(std::span<const std::uint8_t> bytes, std::string_view fileName) {
  SavedListReading reading =
      ReadSavedList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!reading.list)
    reading.error = "designs import: " + std::string(fileName) + " is not a saved-design list (" + reading.error +
                    "); nothing changed.";
  return reading;
}

}  // namespace tenun

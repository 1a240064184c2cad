#pragma once
// A template design in another shape: colours as integers and the texts per cloth part in
// arrays of five. Nothing in the app makes, stores or reads one; the type is kept so that its
// shape stays known.
#include <array>
#include <optional>
#include <string>

namespace tenun {

struct TemplateNewData {
  std::optional<std::string> templateName;
  std::array<int, 5> backgroundColorSelected{};
  std::array<int, 5> patternColorSelected{};
  std::array<std::optional<std::string>, 5> designSubfolder;
  std::array<std::optional<std::string>, 5> designName;
};

}  // namespace tenun

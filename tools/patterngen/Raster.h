#pragma once
// Turns a shape into an RGBA image: white where the pattern is, transparent elsewhere, with
// supersampled (anti-aliased) edges; and encodes it as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/patterngen/Shapes.h"

namespace tenun::patterngen {

struct Image {
  int size = 0;                       // square, size x size pixels
  std::vector<std::uint8_t> rgba;     // top row first
};

// `samples` x `samples` points per pixel decide its coverage.
Image Rasterize(const Shape& shape, int size, int samples);

// The PNG file bytes of an image, or an empty vector with `error` set.
std::vector<std::uint8_t> EncodePng(const Image& image, std::string& error);

}  // namespace tenun::patterngen

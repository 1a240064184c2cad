#include "tools/patterngen/Raster.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace tenun::patterngen {

Image Rasterize(const Shape& shape, int size, int samples) {
  Image image{size, std::vector<std::uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size) * 4)};
  const float step = 1.0f / (F(size) * F(samples));
  const int total = samples * samples;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      int hits = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const float x = (F(col * samples + sx) + 0.5f) * step;
          const float y = 1 - (F(row * samples + sy) + 0.5f) * step;  // y up, top row first
          hits += shape({x, y}) ? 1 : 0;
        }
      std::uint8_t* pixel = &image.rgba[(static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4];
      // White everywhere, so that filtering at the edges never darkens the tinted colour.
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<std::uint8_t>((hits * 255 + total / 2) / total);
    }
  }
  return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image, std::string& error) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) {
    error = "out of memory";
    return {};
  }
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = header.height = static_cast<std::uint32_t>(image.size);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int result = spng_set_ihdr(ctx.get(), &header);
  if (result == 0)
    result = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  if (result != 0) {
    error = spng_strerror(result);
    return {};
  }
  size_t length = 0;
  std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(ctx.get(), &length, &result), std::free);
  if (!buffer) {
    error = spng_strerror(result);
    return {};
  }
  const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
  return {bytes, bytes + length};
}

}  // namespace tenun::patterngen

#include "platform/ui/Font.h"

#include <cmath>
#include <span>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"
#include "platform/core/Utf8.h"

namespace tenun {

namespace {

bool IsDrawable(char32_t c) { return c >= 0x20 && c != 0x7F; }

uint64_t RasterKey(FontGlyph glyph, int64_t size64) {
  return (static_cast<uint64_t>(size64) << 32) | (static_cast<uint64_t>(glyph.face) << 24) | (glyph.index & 0xFFFFFFu);
}

// A hollow rectangle standing in for a character no face has.
GlyphBitmap BoxBitmap(float pixelSize) {
  GlyphBitmap box;
  box.width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.45f)));
  box.height = std::max(3, static_cast<int>(std::lround(pixelSize * 0.7f)));
  box.left = std::max(1, static_cast<int>(std::lround(pixelSize * 0.075f)));
  box.top = box.height;
  const int stroke = std::max(1, static_cast<int>(std::lround(pixelSize / 16.0f)));
  box.pixels.assign(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      if (x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke)
        box.pixels[static_cast<size_t>(y * box.width + x)] = 255;
  return box;
}

}  // namespace

Font::Font(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold, std::unique_ptr<FontFace> fallback)
    : faces_{std::move(regular), std::move(bold), std::move(fallback)} {
  const auto firstLoaded = [&](std::initializer_list<FaceSlot> order) {
    for (FaceSlot slot : order)
      if (faces_[slot]) return static_cast<uint8_t>(slot);
    return static_cast<uint8_t>(kBox);
  };
  primary_ = {firstLoaded({kRegular, kFallback}), firstLoaded({kBold, kRegular, kFallback})};
  for (size_t slot = 0; slot < faces_.size(); ++slot)
    emScale_[slot] = faces_[slot] ? 1.0f / static_cast<float>(faces_[slot]->UnitsPerEm()) : 0.0f;
  for (size_t style = 0; style < primary_.size(); ++style) {
    const FontFace* face = Face(primary_[style]);
    if (!face) continue;  // boxes keep the default metrics
    const float scale = emScale_[primary_[style]];
    metrics_[style] = {static_cast<float>(face->Ascender()) * scale, static_cast<float>(face->Descender()) * scale,
                       static_cast<float>(face->LineHeight()) * scale};
  }
}

Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFolder(const std::filesystem::path& folder) {
  auto font = std::make_unique<Font>(FontFace::Load(folder / "Regular.ttf"), FontFace::Load(folder / "Bold.ttf"),
                                     FontFace::Load(folder / "Fallback.ttf"));
  if (!font->faces_[kRegular] && !font->faces_[kBold] && !font->faces_[kFallback])
    Log("No font could be loaded from " + folder.string() + "; text is drawn as boxes.");
  return font;
}

FontGlyph Font::ResolveUncached(char32_t c, FontStyle style) const {
  if (!IsDrawable(c)) return {kRegular, 0};  // index 0: controls take no room and draw nothing
  const uint8_t primary = primary_[static_cast<size_t>(style)];
  if (primary == kBox) return {kBox, 0};
  for (char32_t wanted : {c, kReplacementCharacter})
    for (uint8_t slot : {primary, static_cast<uint8_t>(kFallback)})
      if (const FontFace* face = Face(slot))
        if (uint32_t index = face->GlyphIndex(wanted)) return {slot, index};
  return {kBox, 0};
}

FontGlyph Font::Resolve(char32_t c, FontStyle style) const {
  const auto s = static_cast<size_t>(style);
  if (c < kDirectCount) {
    if (!directKnown_[s][c]) {
      direct_[s][c] = ResolveUncached(c, style);
      directKnown_[s][c] = true;
    }
    return direct_[s][c];
  }
  auto [it, added] = resolved_[s].try_emplace(c);
  if (added) it->second = ResolveUncached(c, style);
  return it->second;
}

float Font::Advance(FontGlyph glyph) const {
  if (glyph.face == kBox) return kBoxAdvance;
  if (glyph.index == 0) return 0.0f;
  return static_cast<float>(faces_[glyph.face]->Advance(glyph.index)) * emScale_[glyph.face];
}

float Font::Kerning(FontGlyph left, FontGlyph right) const {
  if (left.face != right.face || left.face == kBox || left.index == 0 || right.index == 0) return 0.0f;
  return static_cast<float>(faces_[left.face]->Kerning(left.index, right.index)) * emScale_[left.face];
}

const AtlasGlyph& Font::Rasterize(FontGlyph glyph, float pixelSize) {
  const int64_t size64 = std::lround(pixelSize * 64.0f);
  auto [it, added] = rasterCache_.try_emplace(RasterKey(glyph, size64));
  if (!added) return it->second;
  const GlyphBitmap bitmap = glyph.face == kBox ? BoxBitmap(pixelSize)
                             : glyph.index == 0 ? GlyphBitmap{}
                                                : faces_[glyph.face]->Render(glyph.index, pixelSize);
  it->second = {atlas_.Insert(bitmap.width, bitmap.height, bitmap.pixels.data()), bitmap.left, bitmap.top};
  return it->second;
}

const Texture& Font::PageTexture(int page) {
  const GlyphAtlas::Page& pixels = atlas_.GetPage(page);
  const auto index = static_cast<size_t>(page);
  if (index >= pageTextures_.size()) pageTextures_.resize(index + 1);
  std::shared_ptr<Texture>& texture = pageTextures_[index];
  if (!texture) {
    texture = Texture::FromPixels(pixels.width, pixels.height, PixelFormat::R8, pixels.pixels);
  } else if (pixels.dirtyBottom > pixels.dirtyTop) {
    const auto rowBytes = static_cast<size_t>(pixels.width);
    texture->Update(0, pixels.dirtyTop, pixels.width, pixels.dirtyBottom - pixels.dirtyTop,
                    std::span(pixels.pixels).subspan(static_cast<size_t>(pixels.dirtyTop) * rowBytes,
                                                     static_cast<size_t>(pixels.dirtyBottom - pixels.dirtyTop) * rowBytes));
  }
  atlas_.MarkUploaded(page);
  return *texture;
}

Font& Font::Default() {
  static const std::unique_ptr<Font> font = LoadFolder(AssetFolder() / "Fonts");
  return *font;
}

}  // namespace tenun

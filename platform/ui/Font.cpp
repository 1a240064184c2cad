// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/io/PackagedContent.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"
#include "platform/ui/SystemFonts.h"

namespace tenun {

namespace {

bool IsDrawable(char32_t c) { return c >= 0x20 && c != 0x7F; }

// The blocks of the Arabic script, which Jawi is written in.
bool IsArabicScript(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x0870 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

constexpr int kFaceShift = 24;

uint64_t RasterKey(FontGlyph glyph, int pixels) {
  return (static_cast<uint64_t>(pixels) << 32) | (static_cast<uint64_t>(glyph.face) << kFaceShift) |
         (glyph.index & 0xFFFFFFu);
}

// A hollow rectangle standing in for a character no face has.
GlyphBitmap BoxBitmap(int pixelSize) {
  const auto size = static_cast<float>(pixelSize);
  GlyphBitmap box;
  box.width = std::max(3, static_cast<int>(std::lround(size * 0.45f)));
  box.height = std::max(3, static_cast<int>(std::lround(size * 0.7f)));
  box.left = std::max(1, static_cast<int>(std::lround(size * 0.075f)));
  box.top = box.height;
  const int stroke = std::max(1, static_cast<int>(std::lround(size / 16.0f)));
  box.pixels.assign(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      if (x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke)
        box.pixels[static_cast<size_t>(y) * static_cast<size_t>(box.width) + static_cast<size_t>(x)] = 255;
  return box;
}

}  // namespace

bool IsDefaultIgnorable(char32_t c) {
  return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

Font::Font(FontFaces faces)
    : faces_{std::move(faces.regular), std::move(faces.bold), std::move(faces.arabic), std::move(faces.arabicBold),
             std::move(faces.fallback)} {
  ChooseFaces();
}

Font::~Font() = default;

void Font::ChooseFaces() {
  const auto firstLoaded = [&](std::initializer_list<FaceSlot> order) {
    for (FaceSlot slot : order)
      if (faces_[slot]) return static_cast<uint8_t>(slot);
    return static_cast<uint8_t>(kBox);
  };
  primary_ = {firstLoaded({kRegular, kFallback}), firstLoaded({kBold, kRegular, kFallback})};
  arabic_ = {firstLoaded({kArabic}), firstLoaded({kArabicBold, kArabic})};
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

std::unique_ptr<FontFace> Font::LoadFace(const std::filesystem::path& folder, FaceSlot slot, bool mayComeLater,
                                         bool systemFirst) {
  static constexpr const char* kFiles[kBox] = {"Regular.ttf", "Bold.ttf", "Arabic.ttf", "ArabicBold.ttf",
                                               "Fallback.ttf"};
  const std::filesystem::path file = systemFirst ? FontFileFor(folder, kFiles[slot]) : folder / kFiles[slot];
  std::error_code error;
  if (mayComeLater && !std::filesystem::exists(file, error)) return nullptr;  // no failure: LoadMissingFaces takes it
  return FontFace::Load(file);
}

std::unique_ptr<Font> Font::LoadFolder(const std::filesystem::path& folder, bool someMayComeLater, bool systemFirst) {
  const auto load = [&](FaceSlot slot) { return LoadFace(folder, slot, someMayComeLater, systemFirst); };
  auto font =
      std::make_unique<Font>(FontFaces{load(kRegular), load(kBold), load(kArabic), load(kArabicBold), load(kFallback)});
  if (std::none_of(font->faces_.begin(), font->faces_.end(), [](const auto& face) { return face != nullptr; }))
    Log("No font could be loaded from " + folder.string() + "; text is drawn as boxes.");
  return font;
}

void Font::LoadMissingFaces(const std::filesystem::path& folder) {
  bool added = false;
  for (uint8_t slot = 0; slot < kBox; ++slot) {
    if (faces_[slot]) continue;
    faces_[slot] = LoadFace(folder, static_cast<FaceSlot>(slot), false, false);
    added = added || faces_[slot] != nullptr;
  }
  if (added) FacesChanged();
}

bool Font::ReplaceFace(FaceSlot slot, const std::filesystem::path& file) {
  if (slot >= kBox) return false;
  std::unique_ptr<FontFace> face = FontFace::Load(file);
  if (!face) return false;
  faces_[slot] = std::move(face);
  // The old face's glyph numbers mean other glyphs in the new one. Their atlas places stay
  // taken until their pages go idle, so a frame that queued them still draws what it meant.
  std::erase_if(rasterCache_, [&](const auto& entry) { return ((entry.first >> kFaceShift) & 0xFFu) == slot; });
  FacesChanged();
  return true;
}

void Font::FacesChanged() {
  ChooseFaces();
  // Characters resolved before may have a face now; the glyphs already drawn stay valid.
  directKnown_ = {};
  for (auto& resolved : resolved_) resolved.clear();
  ++facesVersion_;
}

Font::Resolved Font::ResolveUncached(char32_t c, FontStyle style) const {
  if (!IsDrawable(c)) return {{kRegular, 0}};  // index 0: controls take no room and draw nothing
  const auto s = static_cast<size_t>(style);
  const uint8_t primary = primary_[s];
  if (primary == kBox) return {{kBox, 0}};
  const bool arabic = IsArabicScript(c);
  for (char32_t wanted : {c, kReplacementCharacter}) {
    for (uint8_t slot : {primary, arabic ? arabic_[s] : uint8_t{kBox}, static_cast<uint8_t>(kFallback)})
      if (const FontFace* face = Face(slot))
        if (uint32_t index = face->GlyphIndex(wanted)) return {{slot, index}, wanted != c};
    if (wanted == c && onCharacterMissing_ && !IsDefaultIgnorable(c)) std::exchange(onCharacterMissing_, nullptr)();
  }
  return {{kBox, 0}, true};
}

FontGlyph Font::Resolve(char32_t c, FontStyle style, bool* replaced) const {
  const auto s = static_cast<size_t>(style);
  const Resolved* found = nullptr;
  if (c < kDirectCount) {
    if (!directKnown_[s][c]) {
      direct_[s][c] = ResolveUncached(c, style);
      directKnown_[s][c] = true;
    }
    found = &direct_[s][c];
  } else {
    auto [it, added] = resolved_[s].try_emplace(c);
    if (added) it->second = ResolveUncached(c, style);
    found = &it->second;
  }
  if (replaced) *replaced = found->replaced;
  return found->glyph;
}

float Font::Advance(FontGlyph glyph) const {
  if (glyph.face == kBox) return kBoxAdvance;
  if (glyph.index == 0) return 0.0f;
  return static_cast<float>(faces_[glyph.face]->Advance(glyph.index)) * emScale_[glyph.face];
}

hb_font_t* Font::Shaper(uint8_t slot) const {
  const FontFace* face = Face(slot);
  return face ? face->Shaper() : nullptr;
}

void Font::StartFrame(uint64_t frame) {
  if (frame == frame_) return;
  frame_ = frame;
  ++framesSeen_;
  DropIdlePages();
}

void Font::DropIdlePages() {
  bool dropped = false;
  for (int page = 0; page < atlas_.PageSlots(); ++page) {
    const auto index = static_cast<size_t>(page);
    if (atlas_.IsFree(page) || pageLastUsed_[index] + kIdleFrames >= framesSeen_) continue;
    atlas_.Free(page);
    if (index < pageTextures_.size()) pageTextures_[index].reset();
    dropped = true;
  }
  if (dropped)
    std::erase_if(rasterCache_, [&](const auto& entry) {
      const int page = entry.second.place.page;
      return page >= 0 && atlas_.IsFree(page);
    });
}

const AtlasGlyph& Font::Rasterize(FontGlyph glyph, float pixelSize) {
  // Whole pixels: a continuously scaled canvas then reuses the bitmaps of its neighbouring sizes.
  const int pixels = std::max(1, static_cast<int>(std::lround(pixelSize)));
  auto [it, added] = rasterCache_.try_emplace(RasterKey(glyph, pixels));
  if (added) {
    const GlyphBitmap bitmap = glyph.face == kBox ? BoxBitmap(pixels)
                               : glyph.index == 0 ? GlyphBitmap{}
                                                  : faces_[glyph.face]->Render(glyph.index, static_cast<float>(pixels));
    it->second = {atlas_.Insert(bitmap.width, bitmap.height, bitmap.pixels.data()), bitmap.left, bitmap.top};
  }
  if (const int page = it->second.place.page; page >= 0) {
    if (static_cast<size_t>(page) >= pageLastUsed_.size()) pageLastUsed_.resize(static_cast<size_t>(page) + 1);
    pageLastUsed_[static_cast<size_t>(page)] = framesSeen_;
  }
  return it->second;
}

const Texture& Font::PageTexture(int page) {
  const GlyphAtlas::Page& pixels = atlas_.GetPage(page);
  const auto index = static_cast<size_t>(page);
  if (index >= pageTextures_.size()) {
    pageTextures_.resize(index + 1);
    pageTextureGeneration_.resize(index + 1);
  }
  std::shared_ptr<Texture>& texture = pageTextures_[index];
  // The atlas keeps the page's pixels, so its texture holds none once on the GPU.
  if (!texture || pageTextureGeneration_[index] != pixels.generation || texture->PixelsLost()) {
    texture = Texture::FromPixels(pixels.width, pixels.height, PixelFormat::R8, pixels.pixels, true);
    pageTextureGeneration_[index] = pixels.generation;
  } else if (pixels.dirtyBottom > pixels.dirtyTop) {
    const auto rowBytes = static_cast<size_t>(pixels.width);
    texture->Update(0, pixels.dirtyTop, pixels.width, pixels.dirtyBottom - pixels.dirtyTop,
                    std::span(pixels.pixels)
                        .subspan(static_cast<size_t>(pixels.dirtyTop) * rowBytes,
                                 static_cast<size_t>(pixels.dirtyBottom - pixels.dirtyTop) * rowBytes));
  }
  atlas_.MarkUploaded(page);
  return *texture;
}

Font& Font::Default() {
  // In a browser the fonts past the splash's may still be on their way (LoadMissingFaces).
  static const std::unique_ptr<Font> font = LoadFolder(AssetFolder() / "Fonts", !PackagedContentArrived(), true);
  return *font;
}

}  // namespace tenun

#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

namespace tenun {

GlyphAtlas::GlyphAtlas(int pageWidth, int pageHeight) : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

void GlyphAtlas::AddPage() {
  Page page;
  page.width = pageWidth_;
  page.height = pageHeight_;
  page.pixels.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
  pages_.push_back(std::move(page));
  shelves_.emplace_back();
}

bool GlyphAtlas::TryPlace(int index, int width, int height, AtlasPlace& place) {
  Page& page = pages_[static_cast<size_t>(index)];
  PageShelves& layout = shelves_[static_cast<size_t>(index)];
  const int paddedWidth = width + kPadding;
  const int paddedHeight = height + kPadding;

  // The lowest shelf that fits and wastes least height; glyphs of one size share shelves.
  Shelf* best = nullptr;
  for (Shelf& shelf : layout.shelves)
    if (shelf.height >= paddedHeight && shelf.usedWidth + paddedWidth <= page.width &&
        (!best || shelf.height < best->height))
      best = &shelf;
  if (!best) {
    if (layout.nextShelfY + paddedHeight > page.height) return false;
    layout.shelves.push_back({layout.nextShelfY, paddedHeight, 0});
    layout.nextShelfY += paddedHeight;
    best = &layout.shelves.back();
  }
  place = {index, best->usedWidth, best->y, width, height};
  best->usedWidth += paddedWidth;
  return true;
}

AtlasPlace GlyphAtlas::Insert(int width, int height, const unsigned char* pixels) {
  AtlasPlace place;
  if (width <= 0 || height <= 0 || width + kPadding > pageWidth_ || height + kPadding > pageHeight_) return place;
  if (pages_.empty()) AddPage();
  const int last = PageCount() - 1;
  if (!TryPlace(last, width, height, place)) {
    AddPage();
    TryPlace(last + 1, width, height, place);
  }
  Page& page = pages_[static_cast<size_t>(place.page)];
  for (int row = 0; row < height; ++row)
    std::copy(pixels + static_cast<std::ptrdiff_t>(row) * width, pixels + static_cast<std::ptrdiff_t>(row + 1) * width,
              page.pixels.begin() + static_cast<std::ptrdiff_t>(place.y + row) * page.width + place.x);
  if (page.dirtyTop == page.dirtyBottom) {
    page.dirtyTop = place.y;
    page.dirtyBottom = place.y + height;
  } else {
    page.dirtyTop = std::min(page.dirtyTop, place.y);
    page.dirtyBottom = std::max(page.dirtyBottom, place.y + height);
  }
  return place;
}

void GlyphAtlas::MarkUploaded(int index) {
  Page& page = pages_[static_cast<size_t>(index)];
  page.dirtyTop = page.dirtyBottom = 0;
}

}  // namespace tenun

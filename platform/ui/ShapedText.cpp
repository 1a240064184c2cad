// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/ShapedText.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "platform/core/Utf8.h"

namespace tenun {

namespace {

// A face slot for control characters: no glyph, no room.
constexpr uint8_t kControlFace = 0xFF;

bool IsMark(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK: return true;
    default: return false;
  }
}

bool HasGlyph(hb_font_t* font, char32_t c) {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font, c, &glyph) != 0;
}

// Right-to-left scripts and the bidi controls all lie at U+0590 and above.
bool MayNeedBidi(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x0590; });
}

hb_buffer_t* SharedBuffer() {
  static hb_buffer_t* const buffer = hb_buffer_create();  // reused for every run; never freed
  return buffer;
}

}  // namespace

std::string Isolated(std::string_view text) { return "\u2068" + std::string(text) + "\u2069"; }

void ShapedText::Shape(const Font& font, std::u32string_view text, FontStyle style) {
  text_ = text;
  shapingText_ = text;
  glyphs_.clear();
  runs_.clear();
  paragraphs_.clear();
  advances_.assign(text.size(), 0.0f);
  clusterStart_.assign(text.size(), 0);
  faces_.resize(text.size());
  levels_.resize(text.size());
  metrics_ = font.Metrics(style);

  const int count = static_cast<int>(text.size());
  int begin = 0;
  while (true) {
    const auto feed = text.find(U'\n', static_cast<size_t>(begin));
    const int end = feed == std::u32string_view::npos ? count : static_cast<int>(feed);
    ShapeParagraph(font, style, begin, end);
    if (end == count) break;
    clusterStart_[static_cast<size_t>(end)] = 1;  // the line feed: no glyph, no room
    begin = end + 1;
  }
}

void ShapedText::ShapeParagraph(const Font& font, FontStyle style, int begin, int end) {
  const auto length = static_cast<size_t>(end - begin);
  const std::u32string_view paragraph = std::u32string_view(text_).substr(static_cast<size_t>(begin), length);
  uint8_t* levels = levels_.data() + begin;

  // Levels: FriBidi resolves them, the paragraph taking the direction of its first strong
  // character; a paragraph of left-to-right scripts only skips it.
  uint8_t paragraphLevel = 0;
  std::fill(levels, levels + length, uint8_t{0});
  if (MayNeedBidi(paragraph)) {
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    std::vector<FriBidiCharType> types(length);
    std::vector<FriBidiBracketType> brackets(length);
    std::vector<FriBidiLevel> resolved(length);
    const auto size = static_cast<FriBidiStrIndex>(length);
    fribidi_get_bidi_types(chars, size, types.data());
    fribidi_get_bracket_types(chars, size, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), size, &direction, resolved.data()) > 0) {
      paragraphLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
      for (size_t i = 0; i < length; ++i) levels[i] = static_cast<uint8_t>(std::max<FriBidiLevel>(resolved[i], 0));
    }
  }
  paragraphs_.push_back({begin, end, paragraphLevel});

  // Faces: each character from the first face that has it; marks stay with the face of the
  // letter they sit on when it has them, and invisible controls with their neighbours.
  for (int i = begin; i < end; ++i) {
    const char32_t c = text_[static_cast<size_t>(i)];
    bool replaced = false;
    const FontGlyph glyph = font.Resolve(c, style, &replaced);
    uint8_t face = glyph.index == 0 && glyph.face != Font::kBox ? kControlFace : glyph.face;
    const uint8_t previous = i > begin ? faces_[static_cast<size_t>(i - 1)] : kControlFace;
    const bool shapedPrevious = previous < Font::kBox;
    if (IsDefaultIgnorable(c)) {
      // Hidden by the shaper: it goes with the face of its neighbours, so it never cuts a run.
      face = shapedPrevious ? previous : face;
      replaced = false;
    } else if (shapedPrevious && face != previous && IsMark(c) && font.Shaper(previous) &&
               HasGlyph(font.Shaper(previous), c)) {
      face = previous;
      replaced = false;
    }
    faces_[static_cast<size_t>(i)] = face;
    if (replaced) shapingText_[static_cast<size_t>(i)] = kReplacementCharacter;
  }
  // A leading invisible control takes the face of what follows it.
  for (int i = end - 1; i > begin; --i)
    if (faces_[static_cast<size_t>(i - 1)] == kControlFace && IsDefaultIgnorable(text_[static_cast<size_t>(i - 1)]))
      faces_[static_cast<size_t>(i - 1)] = faces_[static_cast<size_t>(i)];

  for (int i = begin; i < end;) {
    const uint8_t face = faces_[static_cast<size_t>(i)];
    const uint8_t level = levels_[static_cast<size_t>(i)];
    int runEnd = i + 1;
    while (runEnd < end && faces_[static_cast<size_t>(runEnd)] == face && levels_[static_cast<size_t>(runEnd)] == level)
      ++runEnd;
    ShapedRun run{i, runEnd, level, static_cast<int>(glyphs_.size()), 0};
    if (face < Font::kBox && font.Shaper(face)) ShapeRun(font, face, run, begin, end);
    else PlaceUnshaped(font, style, run);
    run.glyphEnd = static_cast<int>(glyphs_.size());
    runs_.push_back(run);
    i = runEnd;
  }
}

void ShapedText::ShapeRun(const Font& font, uint8_t face, const ShapedRun& run, int paragraphBegin, int paragraphEnd) {
  hb_buffer_t* buffer = SharedBuffer();
  hb_buffer_clear_contents(buffer);
  // The whole paragraph goes in as context, so letters join across the ends of the run.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(shapingText_.data() + paragraphBegin),
                      paragraphEnd - paragraphBegin, static_cast<unsigned>(run.begin - paragraphBegin),
                      run.end - run.begin);
  hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font.Shaper(face), buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  const float scale = font.EmScale(face);
  for (unsigned g = 0; g < count; ++g) {
    const int cluster = paragraphBegin + static_cast<int>(infos[g].cluster);
    const float advance = static_cast<float>(positions[g].x_advance) * scale;
    glyphs_.push_back({{face, infos[g].codepoint},
                       advance,
                       static_cast<float>(positions[g].x_offset) * scale,
                       static_cast<float>(positions[g].y_offset) * scale,
                       cluster});
    advances_[static_cast<size_t>(cluster)] += advance;
    clusterStart_[static_cast<size_t>(cluster)] = 1;
  }
}

void ShapedText::PlaceUnshaped(const Font& font, FontStyle style, const ShapedRun& run) {
  const bool rtl = run.level % 2 != 0;
  for (int k = 0; k < run.end - run.begin; ++k) {
    const int i = rtl ? run.end - 1 - k : run.begin + k;
    const FontGlyph glyph = font.Resolve(text_[static_cast<size_t>(i)], style);
    const float advance = font.Advance(glyph);
    glyphs_.push_back({glyph, advance, 0, 0, i});
    advances_[static_cast<size_t>(i)] = advance;
    clusterStart_[static_cast<size_t>(i)] = 1;
  }
}

}  // namespace tenun

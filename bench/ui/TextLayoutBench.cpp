// Laying out a long wrapped paragraph with a warm glyph cache: what a text costs each time its
// content or width changes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace tenun {
namespace {

std::u32string Paragraph(size_t length) {
  const std::u32string words =
      U"Kain songket ditenun dengan benang emas dan perak, bermotifkan pucuk rebung, bunga cengkih, "
      U"awan larat dan bintang; setiap kain mempunyai kepala, badan, apit dan punca. ";
  std::u32string text;
  while (text.size() < length) text += words;
  text.resize(length);
  return text;
}

void BM_LayOutWrappedParagraph(benchmark::State& state) {
  auto font = Font::LoadFolder(std::filesystem::path(TENUN_TEST_ASSET_DIR) / "Fonts");
  const std::u32string text = Paragraph(static_cast<size_t>(state.range(0)));
  TextStyle style;
  style.fontSize = 36;
  TextLayout layout;
  layout.Build(*font, text, style, 1000, 0);  // warms the glyph cache
  for (auto _ : state) {
    layout.Build(*font, text, style, 1000, 0);
    benchmark::DoNotOptimize(layout.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(layout.Lines().size());
}
BENCHMARK(BM_LayOutWrappedParagraph)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tenun

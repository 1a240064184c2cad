// The editor's kain: its objects, its look in a songket's colours, and its layers.
#include <algorithm>

#include "platform/core/Log.h"
#include "tests/render/ClothFixture.h"

namespace tenun::testing {
namespace {

constexpr int kGold = 0xFFD700;
constexpr int kMaroon = 0x6D1A2A;
constexpr int kDeepMaroon = 0x4A0E1C;

class ClothModelTest : public ClothFixture {
 protected:
  // A songket: gold thread on maroon, every part with a design of the catalog.
  void DressAsSongket() {
    PaintBody(Color::Rgb(kMaroon));
    Dress("Motif", Design("Materials/Motif/Corak Bunga", 2), Color::Rgb(kGold), Color::White());
    const auto apit = Design("Materials/Apit/Jalur Bercorak");
    Dress("Apit", apit, Color::Rgb(kGold), Color::Rgb(kDeepMaroon));
    Dress("TepiKain", apit, Color::Rgb(kGold), Color::Rgb(kDeepMaroon));
    const auto lapik = Design("Materials/LapikPunca/Lapik Gigi");
    Dress("LapikPuncaKiri", lapik, Color::Rgb(kGold), Color::Rgb(kDeepMaroon));
    Dress("LapikPuncaKanan", lapik, Color::Rgb(kGold), Color::Rgb(kDeepMaroon));
    Dress("PuncaKain", Design("Materials/PuncaKain/Punca Rebung", 1), Color::Rgb(kGold), Color::Rgb(kMaroon));
  }
};

TEST_F(ClothModelTest, SongketLooksWovenOnAPhoneAndAWideWindow) {
  DressAsSongket();
  Frame(1080, 1920, 0.94f, {0.5f, 0.75f});
  Render("kain-phone");
  Frame(1600, 1000, 0.56f, {0.3f, 0.5f});
  Render("kain-wide");
}

}  // namespace
}  // namespace tenun::testing

// SPDX-License-Identifier: Apache-2.0
#include "scenes/MenuTexts.h"

#include <array>

#include "platform/core/Log.h"

namespace tenun {
namespace {

constexpr std::array<MenuWordsKey, static_cast<size_t>(MenuWords::Count)> kTable{{
    {MenuWords::Tagline, "menu.Tagline"},
    {MenuWords::ChooseLanguage, "menu.ChooseLanguage"},
    {MenuWords::Privacy, "menu.Privacy"},
    {MenuWords::Exit, "menu.Exit"},
    {MenuWords::MenuTitle, "menu.MenuTitle"},
    {MenuWords::Intro, "menu.Intro"},
    {MenuWords::IntroHint, "menu.IntroHint"},
    {MenuWords::Instructions, "menu.Instructions"},
    {MenuWords::InstructionsHint, "menu.InstructionsHint"},
    {MenuWords::Design, "menu.Design"},
    {MenuWords::DesignHint, "menu.DesignHint"},
    {MenuWords::Language, "menu.Language"},
    {MenuWords::LanguageHint, "menu.LanguageHint"},
    {MenuWords::Back, "menu.Back"},
    {MenuWords::PrivacyHeading, "menu.PrivacyHeading"},
    {MenuWords::PrivacyBody, "menu.PrivacyBody"},
    {MenuWords::PrivacyOpen, "menu.PrivacyOpen"},
    {MenuWords::PrivacyOpenHint, "menu.PrivacyOpenHint"},
    {MenuWords::Licences, "menu.Licences"},
    {MenuWords::ExitHeading, "menu.ExitHeading"},
    {MenuWords::ExitBody, "menu.ExitBody"},
    {MenuWords::ExitConfirm, "menu.ExitConfirm"},
    {MenuWords::Cancel, "menu.Cancel"},
    {MenuWords::DesignHeading, "menu.DesignHeading"},
    {MenuWords::DesignBody, "menu.DesignBody"},
    {MenuWords::DesignBlank, "menu.DesignBlank"},
    {MenuWords::DesignBlankHint, "menu.DesignBlankHint"},
    {MenuWords::DesignLoad, "menu.DesignLoad"},
    {MenuWords::DesignLoadHint, "menu.DesignLoadHint"},
    {MenuWords::TextSize, "menu.TextSize"},
    {MenuWords::TextSizeHint, "menu.TextSizeHint"},
    {MenuWords::TextSizeBody, "menu.TextSizeBody"},
}};

constexpr bool InOrder() {
  for (size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<size_t>(kTable[i].id) != i) return false;
  return true;
}
static_assert(InOrder(), "every row of the menu's text table stands at the position of its id");

using Kind = Passage::Kind;

constexpr std::array kIntro{
    Passage{Kind::Title, "intro.01"},     Passage{Kind::Paragraph, "intro.02"}, Passage{Kind::Paragraph, "intro.03"},
    Passage{Kind::Heading, "intro.04"},   Passage{Kind::Paragraph, "intro.05"}, Passage{Kind::Heading, "intro.06"},
    Passage{Kind::Paragraph, "intro.07"}, Passage{Kind::Heading, "intro.08"},   Passage{Kind::Paragraph, "intro.09"},
    Passage{Kind::Heading, "intro.10"},   Passage{Kind::Paragraph, "intro.11"}, Passage{Kind::Heading, "intro.12"},
    Passage{Kind::Paragraph, "intro.13"}, Passage{Kind::Paragraph, "intro.14"},
};

constexpr std::array kInstructions{
    Passage{Kind::Title, "guide.01"},     Passage{Kind::Heading, "guide.02"},   Passage{Kind::Paragraph, "guide.03"},
    Passage{Kind::Heading, "guide.04"},   Passage{Kind::Paragraph, "guide.05"}, Passage{Kind::Heading, "guide.06"},
    Passage{Kind::Paragraph, "guide.07"}, Passage{Kind::Heading, "guide.08"},   Passage{Kind::Paragraph, "guide.09"},
    Passage{Kind::Heading, "guide.10"},   Passage{Kind::Paragraph, "guide.11"}, Passage{Kind::Heading, "guide.12"},
    Passage{Kind::Paragraph, "guide.13"}, Passage{Kind::Heading, "guide.14"},   Passage{Kind::Paragraph, "guide.15"},
};

}  // namespace

std::string_view KeyOf(MenuWords id) {
  const auto at = static_cast<size_t>(id);
  if (at >= kTable.size()) {
    Log("No menu text for id " + std::to_string(at));
    return kTable[0].key;
  }
  return kTable[at].key;
}

const std::string& TextOf(MenuWords id, int language) { return LocalText(KeyOf(id), language); }

MenuWordsRow TextOf(MenuWords id) { return {id, TextOf(id, kMalay), TextOf(id, kEnglish)}; }

TextInEachLanguage MakeWords(SceneObject& parent, const std::string& name, MenuWords id, const kit::TextLook& look,
                             LanguageTexts& texts) {
  return MakeWords(parent, name, KeyOf(id), look, texts);
}

std::span<const Passage> IntroPassages() { return kIntro; }

std::span<const Passage> InstructionPassages() { return kInstructions; }

}  // namespace tenun

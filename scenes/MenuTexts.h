// SPDX-License-Identifier: Apache-2.0
#pragma once
// Every text of the main menu, named by its key in the message catalogs: the words of its
// screens, and the introduction and the instructions, each a list of headings and paragraphs.
#include <span>
#include <string>
#include <string_view>

#include "scenes/MainTexts.h"

namespace tenun {

enum class MenuWords {
  Tagline,
  ChooseLanguage,
  Privacy,
  Exit,
  MenuTitle,
  Intro,
  IntroHint,
  Instructions,
  InstructionsHint,
  Design,
  DesignHint,
  Language,
  LanguageHint,
  Back,
  PrivacyHeading,
  PrivacyBody,
  PrivacyOpen,
  PrivacyOpenHint,
  Licences,
  ExitHeading,
  ExitBody,
  ExitConfirm,
  Cancel,
  DesignHeading,
  DesignBody,
  DesignBlank,
  DesignBlankHint,
  DesignLoad,
  DesignLoadHint,
  TextSize,
  TextSizeHint,
  TextSizeBody,
  Count
};

// A row of the table: the text's id and its key in the catalogs.
struct MenuWordsKey {
  MenuWords id;
  std::string_view key;
};

std::string_view KeyOf(MenuWords id);
const std::string& TextOf(MenuWords id, int language);

// The text in Malay and in English.
struct MenuWordsRow {
  MenuWords id;
  std::string_view malay;
  std::string_view english;
};
MenuWordsRow TextOf(MenuWords id);

// One text per language over `parent`, as MakeWords does for the editor's words.
TextInEachLanguage MakeWords(SceneObject& parent, const std::string& name, MenuWords id, const kit::TextLook& look,
                             LanguageTexts& texts);

// A piece of the introduction or the instructions, named by its key.
struct Passage {
  enum class Kind { Title, Heading, Paragraph };
  Kind kind;
  std::string_view key;
};

std::span<const Passage> IntroPassages();
std::span<const Passage> InstructionPassages();

}  // namespace tenun

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main menu's controller: the choice of language, the main menu with its introduction and
// instructions, the privacy panel, the exit dialog and the ways into the editor (a blank design,
// or a saved one from the load panel).
//
// Every operation flips: a panel's open and close buttons call the same one, and each swaps one
// screen for another. The first visit of a run shows the language screen; once a language has
// been chosen, later visits (back from the editor) open on the main menu in that language. The
// language lives in the store for the run and is not saved.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/Languages.h"

namespace tenun {

class SceneObject;
class ScrollView;

class MenuController : public Component {
 public:
  // ---- set by the scene ----
  Ref<SceneObject> menu;                  // the main menu screen
  Ref<SceneObject> languageSelectionGui;  // the privacy panel and the exit dialog are reached from it
  Ref<SceneObject> introGui;
  Ref<SceneObject> instructionGui;
  Ref<SceneObject> privacyGui;
  std::array<Ref<ScrollView>, kLanguageCount> scroll;             // the introduction's, by language code
  std::array<Ref<ScrollView>, kLanguageCount> scrollInstruction;  // the instructions', by language code
  Ref<SceneObject> designGui;                                     // blank design or load
  Ref<SceneObject> textSizeGui;                                   // the desktop's text size
  Ref<SceneObject> exitGui;
  Ref<SceneObject> loadGui;  // holds a Load grid of the saved designs
  Ref<ScrollView> loadScroll;
  // What each language alone shows, by language code; the first two named as the menu always
  // named them.
  std::array<std::vector<Ref<SceneObject>>, kLanguageCount> languageText;
  std::vector<Ref<SceneObject>>& malayText = languageText[kMalay];
  std::vector<Ref<SceneObject>>& englishText = languageText[kEnglish];
  // The privacy page's address; only an https address is opened.
  std::string privacyPolicyUrl;

  void SelectLanguage(int i);
  void LanguageToggle();
  void ToggleIntro();
  void ToggleInstruction();
  void TogglePrivacy();
  void GoToPrivacyPolicy();
  void OpenLicences();
  void DesignToggle();
  void TextSizeToggle();
  void ExitToggle();
  void LoadToggle();
  void DesignBlank();
  void DesignLoad();
  void ExitGame();

 protected:
  void OnStart() override;

 private:
  void ChangeLanguage(bool initialize);
  void MenuToggle();
};

}  // namespace tenun

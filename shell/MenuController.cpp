// SPDX-License-Identifier: Apache-2.0
#include "shell/MenuController.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"
#include "shell/ImageScaler.h"
#include "shell/SceneLoader.h"
#include "shell/StartRequest.h"
#include "shell/WebAddress.h"
#include "store/SaveManager.h"

namespace tenun {
namespace {

constexpr float kTop = 1;  // a scroll view's normalised vertical position at its top

// Shows `object` when it is not visible in the hierarchy, else hides it; true when it is now shown.
bool Flip(const Ref<SceneObject>& object) {
  SceneObject* target = object.Get();
  if (!target) return false;
  target->SetActive(!target->ActiveInHierarchy());
  return target->ActiveInHierarchy();
}

void Hide(const Ref<SceneObject>& object) {
  if (SceneObject* target = object.Get()) target->SetActive(false);
}

void Show(const Ref<SceneObject>& object) {
  if (SceneObject* target = object.Get()) target->SetActive(true);
}

void ScrollToTop(const Ref<ScrollView>& view) {
  if (ScrollView* target = view.Get()) target->SetVerticalNormalizedPosition(kTop);
}

// The store the menu reads its language from; the log says once per use when there is none.
SaveManager* Store() {
  SaveManager* store = SaveManager::Instance();
  if (!store) Log("The menu finds no store; it speaks Malay and remembers no choice");
  return store;
}

// The language in use, as an index of the per-language lists; a code this build does not know
// is spoken as English.
size_t LanguageInUse() {
  const SaveManager* store = SaveManager::Instance();
  return store ? LanguageIndex(store->language) : static_cast<size_t>(kMalay);
}

// Opens an address the app chose in the system's browser (or the page's own tab), if there is one.
void OpenInBrowser(Device* device, const std::string& address) {
  if (!device) {
    Log("No browser to open " + address + " in");
    return;
  }
  device->OpenUrl(address);
}

}  // namespace

void MenuController::OnStart() {
  ForceLayout(GetWorld());
  for (ImageScaler* scaler : GetWorld().All<ImageScaler>()) scaler->Run();
  SaveManager* store = Store();
  const bool languageKnown = store && store->languageSelected;
  if (languageKnown) {
    Hide(languageSelectionGui);
    ChangeLanguage(false);
  } else {
    Hide(menu);
    if (store) store->Language(0);
    ChangeLanguage(true);
  }
  for (const Ref<SceneObject>* panel :
       {&introGui, &instructionGui, &privacyGui, &designGui, &textSizeGui, &exitGui, &loadGui})
    Hide(*panel);
  // Started for a new design: straight on to the editor, or once the first visit's language is
  // chosen (SelectLanguage).
  if (languageKnown && TakeNewDesignRequest()) DesignBlank();
}

void MenuController::SelectLanguage(int i) {
  if (SaveManager* store = Store()) store->Language(i);
  ChangeLanguage(false);
  if (TakeNewDesignRequest()) DesignBlank();
}

void MenuController::ChangeLanguage(bool initialize) {
  const size_t shown = LanguageInUse();
  for (size_t language = 0; language < languageText.size(); ++language)
    for (const Ref<SceneObject>& text : languageText[language])
      if (SceneObject* object = text.Get()) object->SetActive(language == shown);
  if (!initialize) {
    Hide(languageSelectionGui);
    Show(menu);
  }
}

void MenuController::MenuToggle() { Flip(menu); }

void MenuController::LanguageToggle() {
  Flip(languageSelectionGui);
  MenuToggle();
}

void MenuController::ToggleIntro() {
  const bool shown = Flip(introGui);
  MenuToggle();
  if (shown) ScrollToTop(scroll[LanguageInUse()]);
}

void MenuController::ToggleInstruction() {
  const bool shown = Flip(instructionGui);
  MenuToggle();
  if (shown) ScrollToTop(scrollInstruction[LanguageInUse()]);
}

void MenuController::TogglePrivacy() {
  Flip(privacyGui);
  Flip(languageSelectionGui);
}

void MenuController::OpenLicences() {
  Device* device = GetWorld().GetDevice();
  const std::optional<std::string> address = NoticesAddress(device && device->InWebPage());
  if (!address) {
    Log("The licences (THIRD-PARTY-NOTICES.md) are not installed beside " + AssetFolder().string() +
        "; nothing opened");
    return;
  }
  OpenInBrowser(device, *address);
}

void MenuController::GoToPrivacyPolicy() {
  Device* device = GetWorld().GetDevice();
  // The setting names the app's own page (on its site, or packaged with the app) or an https address.
  std::optional<std::string> address = OwnPageAddress(privacyPolicyUrl, device && device->InWebPage());
  if (!address && IsOpenableWebAddress(privacyPolicyUrl)) address = privacyPolicyUrl;
  if (!address) {
    Log("The privacy page's address \"" + privacyPolicyUrl +
        "\" is neither a page of the app nor an https web address; it is not opened");
    return;
  }
  OpenInBrowser(device, *address);
}

void MenuController::DesignToggle() {
  Flip(designGui);
  MenuToggle();
}

void MenuController::TextSizeToggle() {
  Flip(textSizeGui);
  MenuToggle();
}

void MenuController::ExitToggle() {
  Flip(exitGui);
  Flip(languageSelectionGui);
}

void MenuController::LoadToggle() {
  const bool shown = Flip(loadGui);
  Flip(designGui);
  if (shown) ScrollToTop(loadScroll);
}

void MenuController::DesignBlank() {
  if (SaveManager* store = Store()) store->initializationType = SaveManager::InitializationType::blank;
  SceneLoader* loader = GetWorld().First<SceneLoader>();
  if (!loader) {
    Log("The menu finds no SceneLoader; the editor is not opened");
    return;
  }
  StartRoutine(loader->LoadScene("Main"));
}

void MenuController::DesignLoad() { LoadToggle(); }

void MenuController::ExitGame() {
  Device* device = GetWorld().GetDevice();
  if (!device) {
    Log("Nothing here can end the app");
    return;
  }
  device->RequestQuit();
}

}  // namespace tenun

// A stand-in for the main menu: the editor's "back to the menu" needs a scene of that name. It
// fades in by itself; it starts a blank design in the editor, opens a saved one from its load
// panel (where designs can be deleted too), and switches the language, as the menu's own will.
#include "scenes/MainMenu.h"

#include <vector>

#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/Dialogs.h"
#include "scenes/Kit.h"
#include "scenes/LoadPanels.h"
#include "scenes/MainTexts.h"
#include "shell/SceneLoader.h"
#include "snapshot/ScreenCapture.h"
#include "store/SaveManager.h"
#include "store/StoreObject.h"

namespace tenun {
namespace {

// The menu's own control of its load panel: hidden at start, flipped by its buttons.
class MenuLoadPanel : public Component {
 public:
  Ref<SceneObject> loadGui;
  Ref<ScrollView> loadScroll;

  void Toggle() {
    SceneObject* panel = loadGui.Get();
    if (!panel) return;
    panel->SetActive(!panel->ActiveInHierarchy());
    if (ScrollView* scroll = loadScroll.Get(); scroll && panel->ActiveInHierarchy()) scroll->SetVerticalNormalizedPosition(1);
  }

 protected:
  void OnStart() override {
    if (SceneObject* panel = loadGui.Get()) panel->SetActive(false);
  }
};

Button& MenuButton(SceneObject& column, std::string name, Words words, kit::ButtonKind kind, float bottom, LanguageTexts& texts) {
  Button& button = dialog::MakeWordsButton(column, std::move(name), words, kind, texts);
  kit::RectOf(button.Object()).Pin({0.5f, 0}, {640, style::kButtonHeight}, {0, bottom});
  return button;
}

void BuildMainMenu(World& world) {
  PlaceStoreObject(world);
  // A design deleted here takes its snapshot with it: the snapshot routines live on this
  // component, which needs no camera for a deletion.
  world.CreateObject("ScreenCapture").AddComponent<ScreenCapture>();

  LanguageTexts texts;
  SceneObject& canvas = kit::MakeCanvas(world);
  Image& background = kit::MakePanel(canvas, "Background", style::kMaroon, 0);
  kit::RectOf(background.Object()).Stretch();

  SceneObject& column = kit::MakeRect(canvas, "Column");
  kit::RectOf(column).Pin({0.5f, 0.5f}, {1080 - 2 * style::kPaddingLarge, 1260});
  Text& title = kit::MakeText(column, "Title", "Tenun",
                              {style::kTextTitle * 2, style::kGoldLight, HorizontalAlign::Center, VerticalAlign::Middle, true});
  kit::RectOf(title.Object()).Pin({0.5f, 1}, {1080, 240});
  Image& band = kit::MakePanel(column, "GoldBand", style::kGold, 4);
  kit::RectOf(band.Object()).Pin({0.5f, 1}, {220, 8}, {0, -270});
  SceneObject& heading = kit::MakeRect(column, "Heading");
  kit::RectOf(heading).Pin({0.5f, 1}, {1080, 90}, {0, -310});
  MakeWords(heading, "Text", Words::MenuTitle, {style::kTextHeading, style::kCream, HorizontalAlign::Center, VerticalAlign::Middle, true},
            texts);
  SceneObject& subtitle = kit::MakeRect(column, "Subtitle");
  kit::RectOf(subtitle).Pin({0.5f, 1}, {1080 - 2 * style::kPaddingLarge, 130}, {0, -410});
  MakeWords(subtitle, "Text", Words::MenuSubtitle, {style::kTextBody, style::kCreamDark, HorizontalAlign::Center, VerticalAlign::Top},
            texts);

  Button& start = MenuButton(column, "DesignBlank", Words::StartDesigning, kit::ButtonKind::Secondary, 410, texts);
  start.onClick.AddListener([self = Ref<Button>(&start)] {
    Button* button = self.Get();
    auto* loader = button ? button->GetWorld().First<SceneLoader>() : nullptr;
    if (!loader) return;
    if (SaveManager* store = SaveManager::Instance()) store->initializationType = SaveManager::InitializationType::blank;
    button->StartRoutine(loader->LoadScene("Main"));
  });
  Button& open = MenuButton(column, "ToggleLoadMenu", Words::FileLoad, kit::ButtonKind::Secondary, 230, texts);

  // The two languages, each named in its own words.
  Button& malay = kit::MakeBareButton(column, "LanguageMalay", {}, kit::ButtonKind::Quiet);
  kit::RectOf(malay.Object()).Pin({0.5f, 0}, {420, style::kTouchTarget}, {-225, 40});
  Button& english = kit::MakeBareButton(column, "LanguageEnglish", {}, kit::ButtonKind::Quiet);
  kit::RectOf(english.Object()).Pin({0.5f, 0}, {420, style::kTouchTarget}, {225, 40});
  for (auto [button, words] : {std::pair{&malay, Words::LanguageMalay}, std::pair{&english, Words::LanguageEnglish}}) {
    SceneObject& labels = kit::MakeRect(button->Object(), "Labels");
    kit::RectOf(labels).Stretch(style::kPaddingSmall);
    MakeWords(labels, "Label", words, {style::kTextBody, style::kGoldLight, HorizontalAlign::Center, VerticalAlign::Middle, true}, texts);
  }

  const LoadPanels load = BuildLoadPanels(world, canvas, texts);
  MenuLoadPanel& panel = world.CreateObject("MenuLoadPanel").AddComponent<MenuLoadPanel>();
  panel.loadGui = load.loadGui;
  panel.loadScroll = load.loadScroll;
  for (Button* toggle : {&open, load.close})
    toggle->onClick.AddListener([ref = Ref<MenuLoadPanel>(&panel)] {
      if (MenuLoadPanel* p = ref.Get()) p->Toggle();
    });

  // The overlay the scene fades in from, over everything and taking every touch while it shows.
  SceneObject& overlayCanvas = kit::MakeCanvas(world, "OverlayCanvas");
  overlayCanvas.GetComponent<Canvas>()->sortOrder = 100;
  Image& overlay = kit::MakePanel(overlayCanvas, "Overlay", style::kMaroonDark, 0);
  kit::RectOf(overlay.Object()).Stretch();
  SceneLoader& loader = overlay.Object().AddComponent<SceneLoader>();
  loader.loadingImage = &overlay;
  loader.FadeOnEnabled = true;

  std::vector<Ref<SceneObject>> malayTexts(texts.malay.begin(), texts.malay.end());
  std::vector<Ref<SceneObject>> englishTexts(texts.english.begin(), texts.english.end());
  auto choose = [malayTexts, englishTexts](int language) {
    return [malayTexts, englishTexts, language] {
      if (SaveManager* store = SaveManager::Instance()) store->Language(language);
      for (const Ref<SceneObject>& text : malayTexts)
        if (SceneObject* t = text.Get()) t->SetActive(language == 0);
      for (const Ref<SceneObject>& text : englishTexts)
        if (SceneObject* t = text.Get()) t->SetActive(language != 0);
    };
  };
  malay.onClick.AddListener(choose(0));
  english.onClick.AddListener(choose(1));

  const SaveManager* store = SaveManager::Instance();
  texts.Show(store ? store->language : 0);
}

}  // namespace

void RegisterMainMenuScene() { RegisterScene("MainMenu", BuildMainMenu); }

}  // namespace tenun

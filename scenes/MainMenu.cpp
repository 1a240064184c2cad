// A stand-in for the main menu: the editor's "back to the menu" needs a scene of that name. It
// fades in by itself and has one button, which starts a blank design in the editor as the menu's
// own will.
#include "scenes/MainMenu.h"

#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Kit.h"
#include "scenes/MainTexts.h"
#include "shell/SceneLoader.h"
#include "store/SaveManager.h"
#include "store/StoreObject.h"

namespace tenun {
namespace {

void BuildMainMenu(World& world) {
  PlaceStoreObject(world);
  LanguageTexts texts;
  SceneObject& canvas = kit::MakeCanvas(world);
  Image& background = kit::MakePanel(canvas, "Background", style::kMaroon, 0);
  kit::RectOf(background.Object()).Stretch();

  SceneObject& column = kit::MakeRect(canvas, "Column");
  kit::RectOf(column).Pin({0.5f, 0.5f}, {1080 - 2 * style::kPaddingLarge, 900});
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

  Button& start = kit::MakeBareButton(column, "DesignBlank", {}, kit::ButtonKind::Secondary);
  kit::RectOf(start.Object()).Pin({0.5f, 0}, {640, style::kButtonHeight}, {0, 60});
  SceneObject& labels = kit::MakeRect(start.Object(), "Labels");
  kit::RectOf(labels).Stretch(style::kPaddingSmall);
  MakeWords(labels, "Label", Words::StartDesigning, {style::kTextBody, style::kMaroon, HorizontalAlign::Center, VerticalAlign::Middle, true},
            texts);
  start.onClick.AddListener([self = Ref<Button>(&start)] {
    Button* button = self.Get();
    auto* loader = button ? button->GetWorld().First<SceneLoader>() : nullptr;
    if (!loader) return;
    if (SaveManager* store = SaveManager::Instance()) store->initializationType = SaveManager::InitializationType::blank;
    button->StartRoutine(loader->LoadScene("Main"));
  });

  // The overlay the scene fades in from, over everything and taking every touch while it shows.
  SceneObject& overlayCanvas = kit::MakeCanvas(world, "OverlayCanvas");
  overlayCanvas.GetComponent<Canvas>()->sortOrder = 100;
  Image& overlay = kit::MakePanel(overlayCanvas, "Overlay", style::kMaroonDark, 0);
  kit::RectOf(overlay.Object()).Stretch();
  SceneLoader& loader = overlay.Object().AddComponent<SceneLoader>();
  loader.loadingImage = &overlay;
  loader.FadeOnEnabled = true;

  const SaveManager* store = SaveManager::Instance();
  texts.Show(store ? store->language : 0);
}

}  // namespace

void RegisterMainMenuScene() { RegisterScene("MainMenu", BuildMainMenu); }

}  // namespace tenun

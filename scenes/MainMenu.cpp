// SPDX-License-Identifier: Apache-2.0
// The main menu, "MainMenu": the choice of language (with the privacy panel and the exit dialog
// beside it), the main menu, the introduction and the instructions, the design panel (a blank
// design or a saved one) and the load panel. Every screen is a column as wide as the reference
// canvas on the maroon cloth of the background, the same on a phone and in the middle of a wide
// window; the MenuController swaps the screens.
#include "scenes/MainMenu.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/io/Resources.h"
#include "platform/io/TextUtil.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayout.h"
#include "scenes/Kit.h"
#include "scenes/LoadPanels.h"
#include "scenes/MenuTexts.h"
#include "scenes/ScreenRoom.h"
#include "scenes/UnreadListNotice.h"
#include "shell/ImageScaler.h"
#include "shell/IntroHeight.h"
#include "shell/MenuController.h"
#include "shell/SceneLoader.h"
#include "shell/TextScale.h"
#include "snapshot/ScreenCapture.h"
#include "store/StoreObject.h"

namespace tenun {
namespace {

using kit::ButtonKind;

// Canvas units.
constexpr float kColumnWidth = 1080;
constexpr float kSide = style::kPaddingLarge;  // the column's inset for cards and rows
constexpr float kCardWidth = kColumnWidth - 2 * kSide;
constexpr float kChoiceHeight = 176;  // a button with a title and a line under it
constexpr float kBarHeight = 190;     // the top bar of the reading panels
constexpr float kPillWidth = 400;
constexpr float kBackWidth = 280;
constexpr float kEmblemWidth = 400;
constexpr float kPillBottom = 130;  // clear of the songket band at the foot
constexpr float kBandRoom = 110;    // the songket band's height at the foot, and a little

// Every object the controller needs, gathered while the screens are built.
struct MenuObjects {
  LanguageTexts texts;
  SceneObject* menu = nullptr;
  SceneObject* languageSelectionGui = nullptr;
  SceneObject* introGui = nullptr;
  SceneObject* instructionGui = nullptr;
  SceneObject* privacyGui = nullptr;
  std::array<ScrollView*, kLanguageCount> scroll{};
  std::array<ScrollView*, kLanguageCount> scrollInstruction{};
  SceneObject* designGui = nullptr;
  SceneObject* textSizeGui = nullptr;
  SceneObject* exitGui = nullptr;
  SceneObject* loadGui = nullptr;
  ScrollView* loadScroll = nullptr;
  // The buttons and the operation each one calls, wired once the controller exists.
  std::vector<std::pair<Button*, void (MenuController::*)()>> operations;
  std::array<Button*, kLanguageCount> languages{};
  Image* overlay = nullptr;
};

// ---- small builders --------------------------------------------------------------------------

// A screen: the whole column.
SceneObject& MakeScreen(SceneObject& column, std::string name) {
  SceneObject& screen = kit::MakeRect(column, std::move(name));
  kit::RectOf(screen).Stretch();
  return screen;
}

// A text of each language placed straight into a layout group, as tall as its words need there.
void AddLines(SceneObject& parent, const std::string& name, MenuWords words, const kit::TextLook& look,
              LanguageTexts& texts) {
  for (const LanguageInfo& language : Languages()) {
    Text& text = kit::MakeText(parent, name + std::string(language.suffix), TextOf(words, language.code), look);
    texts.shownIn[static_cast<size_t>(language.code)].push_back(&text.Object());
  }
}

// A space of a fixed height in a layout group.
void AddGap(SceneObject& parent, float height) {
  SceneObject& gap = kit::MakeRect(parent, "Gap");
  kit::RectOf(gap).SetSizeDelta({0, height});  // for a layout that leaves the heights alone
  gap.AddComponent<LayoutElement>().SetPreferredHeight(height);
}

// A white card that grows with its content, top to bottom, centred where it is pinned.
SceneObject& MakeCard(SceneObject& parent, std::string name, Vec2 at, Vec2 pivot) {
  Image& card = kit::MakePanel(parent, std::move(name), Color::White(), style::kRadiusLarge);
  card.SetShadow(style::kShadowOffset);
  card.raycastTarget = false;
  RectTransform& rect = kit::RectOf(card.Object());
  rect.SetAnchors(at, at);
  rect.SetPivot(pivot);
  rect.SetSizeDelta({kCardWidth, 0});
  VerticalLayout& layout = card.Object().AddComponent<VerticalLayout>();
  layout.SetPadding({style::kPaddingLarge, style::kPaddingLarge, style::kPaddingLarge, style::kPaddingLarge});
  layout.SetSpacing(style::kSpacing);
  card.Object().AddComponent<ContentSizeFitter>();
  return card.Object();
}

void AddCardHeading(SceneObject& card, MenuWords words, LanguageTexts& texts) {
  AddLines(card, "Heading", words,
           {style::kTextHeading, style::kMaroon, HorizontalAlign::Left, VerticalAlign::Middle, true}, texts);
}

void AddCardBody(SceneObject& card, MenuWords words, LanguageTexts& texts) {
  AddLines(card, "Body", words, {style::kTextBody, style::kInk, HorizontalAlign::Left, VerticalAlign::Top}, texts);
}

// A button whose label reads in the shown language, `height` tall.
Button& MakeWordsButton(SceneObject& parent, std::string name, MenuWords words, ButtonKind kind, LanguageTexts& texts,
                        float height = style::kButtonHeight) {
  Button& button = kit::MakeBareButton(parent, std::move(name), {}, kind);
  kit::RectOf(button.Object()).SetSizeDelta({kCardWidth, height});
  SceneObject& labels = kit::MakeRect(button.Object(), "Labels");
  kit::RectOf(labels).Stretch(style::kPaddingSmall);
  MakeWords(labels, "Label", words,
            {style::kTextBody, kit::ButtonInk(kind), HorizontalAlign::Center, VerticalAlign::Middle, true}, texts);
  return button;
}

// A large choice: a title and a line saying where it leads, on a rounded card with a gold
// thread down its left edge; the `lead` choice is gold, the others white.
Button& MakeChoice(SceneObject& parent, std::string name, MenuWords title, MenuWords hint, bool lead,
                   LanguageTexts& texts) {
  SceneObject& object = kit::MakeRect(parent, std::move(name));
  kit::RectOf(object).SetSizeDelta({kCardWidth, kChoiceHeight});
  Image& face = object.AddComponent<Image>();
  face.SetColor(lead ? style::kGold : Color::White());
  face.SetCornerRadius(style::kRadiusLarge);
  face.SetShadow(style::kShadowOffset * 0.6f);
  Button& button = object.AddComponent<Button>();
  button.SetTargetGraphic(&face);

  Image& thread = kit::MakePanel(object, "Thread", lead ? style::kMaroon : style::kGold, 5);
  thread.raycastTarget = false;
  kit::RectOf(thread.Object()).SetAnchors({0, 0}, {0, 1});
  kit::RectOf(thread.Object()).SetPivot({0, 0.5f});
  kit::RectOf(thread.Object()).SetSizeDelta({10, -2 * style::kPadding - 16});
  kit::RectOf(thread.Object()).SetAnchoredPosition({style::kPadding + 8, 0});
  Text& arrow = kit::MakeText(object, "Arrow", "\u203A",
                              {style::kTextTitle, lead ? style::kMaroonDark : style::kGoldDark, HorizontalAlign::Right,
                               VerticalAlign::Middle, true});
  kit::RectOf(arrow.Object()).Stretch();
  kit::RectOf(arrow.Object()).SetSizeDelta({-2 * style::kPaddingLarge, 0});
  kit::RectOf(arrow.Object()).SetAnchoredPosition({0, 6});

  const float textLeft = style::kPadding + 8 + 10 + style::kPadding;
  const float textWidth = kCardWidth - textLeft - 2 * style::kPaddingLarge;
  SceneObject& titleRow = kit::MakeRect(object, "Title");
  kit::RectOf(titleRow).Pin({0, 0.5f}, {textWidth, 80}, {textLeft, 34});
  MakeWords(titleRow, "Text", title,
            {style::kTextHeading * 0.9f, lead ? style::kMaroonDark : style::kMaroon, HorizontalAlign::Left,
             VerticalAlign::Middle, true},
            texts);
  SceneObject& hintRow = kit::MakeRect(object, "Hint");
  kit::RectOf(hintRow).Pin({0, 0.5f}, {textWidth, 60}, {textLeft, -42});
  MakeWords(
      hintRow, "Text", hint,
      {style::kTextSmall, lead ? style::kMaroonDark : style::kInkSoft, HorizontalAlign::Left, VerticalAlign::Middle},
      texts);
  return button;
}

// A pill on the maroon cloth, for the quieter ways out of a screen.
Button& MakePill(SceneObject& parent, std::string name, MenuWords words, LanguageTexts& texts) {
  SceneObject& object = kit::MakeRect(parent, std::move(name));
  kit::RectOf(object).SetSizeDelta({kPillWidth, style::kTouchTarget});
  Image& face = object.AddComponent<Image>();
  face.SetColor(style::kMaroonLight);
  face.SetCornerRadius(style::kTouchTarget * 0.5f);
  face.SetBorder(style::kBorder * 0.75f, style::kGoldDark);
  Button& button = object.AddComponent<Button>();
  button.SetTargetGraphic(&face);
  SceneObject& labels = kit::MakeRect(object, "Labels");
  kit::RectOf(labels).Stretch(style::kPaddingSmall);
  MakeWords(labels, "Label", words,
            {style::kTextBody, style::kGoldLight, HorizontalAlign::Center, VerticalAlign::Middle, true}, texts);
  return button;
}

// The app's name in gold over a short gold rule, `top` units below the top of `parent`.
void MakeBrand(SceneObject& parent, float top, float size) {
  Text& title = kit::MakeText(parent, "Title", "Tenun",
                              {size, style::kGoldLight, HorizontalAlign::Center, VerticalAlign::Middle, true});
  kit::RectOf(title.Object()).Pin({0.5f, 1}, {kColumnWidth, size * 1.4f}, {0, -top});
  Image& rule = kit::MakePanel(parent, "GoldRule", style::kGold, 4);
  rule.raycastTarget = false;
  kit::RectOf(rule.Object()).Pin({0.5f, 1}, {220, 8}, {0, -top - size * 1.4f - 12});
}

// On a short screen the objects named in `givesWay`, the first first, give way to `body`.
ScreenRoom& GiveWayTo(SceneObject& screen, SceneObject& body, std::initializer_list<const char*> givesWay) {
  ScreenRoom& room = screen.AddComponent<ScreenRoom>();
  room.body = &body;
  room.foot = kBandRoom;
  for (const char* name : givesWay)
    if (SceneObject* object = screen.Find(name)) room.givesWay.emplace_back(object);
  return room;
}

// A row of a songket border across the whole screen: one Apit design repeated, in faint gold.
void MakeSongketBand(SceneObject& canvas, std::string name, float y, float pivotY) {
  const std::string subfolder = Trim(Split(LoadText("Materials/Apit/subfolder").value_or(""), '\n').front());
  const std::vector<ResourceFile> designs = ListResourceFiles("Sprites/Apit/" + subfolder, ".png");
  if (designs.empty()) return;  // the cloth goes plain
  std::shared_ptr<const Sprite> sprite = LoadSprite("Sprites/Apit/" + subfolder + "/" + designs.front().name);
  SceneObject& band = kit::MakeRect(canvas, std::move(name));
  RectTransform& rect = kit::RectOf(band);
  rect.SetAnchors({0.5f, y}, {0.5f, y});
  rect.SetPivot({0.5f, pivotY});
  constexpr float kTile = 96;
  constexpr int kTiles = 40;  // wider than the widest window the canvas fits
  rect.SetSizeDelta({kTile * kTiles, kTile});
  for (int i = 0; i < kTiles; ++i) {
    Image& tile = kit::MakeRect(band, "Tile" + std::to_string(i)).AddComponent<Image>();
    tile.SetSprite(sprite);
    tile.SetColor(Color::Rgb(0xD4A537, 0.28f));
    tile.raycastTarget = false;
    kit::RectOf(tile.Object()).Pin({0, 0.5f}, {kTile, kTile}, {kTile * static_cast<float>(i), 0});
  }
}

// ---- the screens -----------------------------------------------------------------------------

void BuildLanguageScreen(SceneObject& column, MenuObjects& objects) {
  SceneObject& screen = MakeScreen(column, "languageSelectionGui");

  // The Tenun mark keeps its proportions at its width: its ImageScaler sets its height.
  SceneObject& brand = kit::MakeRect(screen, "Brand");
  RectTransform& brandRect = kit::RectOf(brand);
  brandRect.SetAnchors({0, 1}, {1, 1});
  brandRect.SetPivot({0.5f, 1});
  brandRect.SetSizeDelta({0, 0});
  // Past two languages the brand moves up to leave room for the taller card.
  brandRect.SetAnchoredPosition({0, kLanguageCount > 2 ? -105.0f : -150.0f});
  VerticalLayout& stack = brand.AddComponent<VerticalLayout>();
  stack.childForceExpandWidth = false;
  stack.SetChildAlignment(ChildAlignment::UpperCenter);
  stack.SetSpacing(style::kPaddingSmall);
  brand.AddComponent<ContentSizeFitter>();
  SceneObject& emblem = kit::MakeRect(brand, "Emblem");
  kit::RectOf(emblem).SetSizeDelta({kEmblemWidth, kEmblemWidth});
  Image& mark = emblem.AddComponent<Image>();
  mark.SetSprite(LoadSprite("Splash/TenunMark"));
  mark.raycastTarget = false;
  emblem.AddComponent<LayoutElement>();
  emblem.AddComponent<ImageScaler>();
  Text& title = kit::MakeText(
      brand, "Title", "Tenun",
      {style::kTextTitle * 1.6f, style::kGoldLight, HorizontalAlign::Center, VerticalAlign::Middle, true});
  kit::RectOf(title.Object()).SetSizeDelta({kColumnWidth, style::kTextTitle * 2});
  SceneObject& tagline = kit::MakeRect(brand, "Tagline");
  kit::RectOf(tagline).SetSizeDelta({kCardWidth, 70});
  MakeWords(tagline, "Text", MenuWords::Tagline,
            {style::kTextBody, style::kCreamDark, HorizontalAlign::Center, VerticalAlign::Middle}, objects.texts);

  // Each language is named in its own words; the question is asked in both.
  SceneObject& card = MakeCard(screen, "Choice", {0.5f, 0}, {0.5f, 0});
  kit::RectOf(card).SetAnchoredPosition({0, kPillBottom + style::kTouchTarget + style::kPaddingLarge});
  const MenuWordsRow question = TextOf(MenuWords::ChooseLanguage);
  kit::MakeText(card, "QuestionMalay", std::string(question.malay),
                {style::kTextHeading, style::kMaroon, HorizontalAlign::Center, VerticalAlign::Middle, true});
  kit::MakeText(card, "QuestionEnglish", std::string(question.english),
                {style::kTextBody, style::kInkSoft, HorizontalAlign::Center, VerticalAlign::Middle});
  AddGap(card, style::kPaddingSmall);
  // Past two languages the buttons go shorter, so the card stays clear of the brand above it.
  constexpr float kLanguageButtonHeight = kLanguageCount > 2 ? style::kTouchTarget : style::kButtonHeight;
  for (const LanguageInfo& language : Languages()) {
    Button& button = kit::MakeButton(card, "SelectLanguage" + std::to_string(language.code), std::string(language.name),
                                     {}, language.code == kMalay ? ButtonKind::Primary : ButtonKind::Secondary);
    kit::RectOf(button.Object()).SetSizeDelta({kCardWidth, kLanguageButtonHeight});
    objects.languages[static_cast<size_t>(language.code)] = &button;
  }

  // The quieter ways: the privacy panel and leaving the app.
  Button& privacy = MakePill(screen, "TogglePrivacy", MenuWords::Privacy, objects.texts);
  kit::RectOf(privacy.Object())
      .Pin({0.5f, 0}, {kPillWidth, style::kTouchTarget}, {-(kPillWidth + style::kSpacing) * 0.5f, kPillBottom});
  Button& exit = MakePill(screen, "ExitToggle", MenuWords::Exit, objects.texts);
  kit::RectOf(exit.Object())
      .Pin({0.5f, 0}, {kPillWidth, style::kTouchTarget}, {(kPillWidth + style::kSpacing) * 0.5f, kPillBottom});
  objects.operations.emplace_back(&privacy, &MenuController::TogglePrivacy);
  objects.operations.emplace_back(&exit, &MenuController::ExitToggle);
  GiveWayTo(screen, card, {"Brand"});
  objects.languageSelectionGui = &screen;
}

void BuildMainMenu(SceneObject& column, MenuObjects& objects) {
  SceneObject& screen = MakeScreen(column, "menu");
  MakeBrand(screen, 190, style::kTextTitle * 1.6f);
  SceneObject& heading = kit::MakeRect(screen, "Heading");
  kit::RectOf(heading).Pin({0.5f, 1}, {kCardWidth, 90}, {0, -430});
  MakeWords(heading, "Text", MenuWords::MenuTitle,
            {style::kTextHeading, style::kCream, HorizontalAlign::Center, VerticalAlign::Middle, true}, objects.texts);

  SceneObject& choices = kit::MakeRect(screen, "Choices");
  RectTransform& rect = kit::RectOf(choices);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({kCardWidth, 0});
  rect.SetAnchoredPosition({0, 280});
  VerticalLayout& layout = choices.AddComponent<VerticalLayout>();
  layout.SetSpacing(style::kPadding + 4);
  choices.AddComponent<ContentSizeFitter>();
  struct Entry {
    const char* name;
    MenuWords title, hint;
    void (MenuController::*operation)();
  };
  const std::array<Entry, 5> entries{
      {{"DesignToggle", MenuWords::Design, MenuWords::DesignHint, &MenuController::DesignToggle},
       {"ToggleIntro", MenuWords::Intro, MenuWords::IntroHint, &MenuController::ToggleIntro},
       {"ToggleInstruction", MenuWords::Instructions, MenuWords::InstructionsHint, &MenuController::ToggleInstruction},
       {"LanguageToggle", MenuWords::Language, MenuWords::LanguageHint, &MenuController::LanguageToggle},
       {"TextSizeToggle", MenuWords::TextSize, MenuWords::TextSizeHint, &MenuController::TextSizeToggle}}};
  for (const Entry& entry : entries) {
    Button& button = MakeChoice(choices, entry.name, entry.title, entry.hint,
                                entry.operation == &MenuController::DesignToggle, objects.texts);
    objects.operations.emplace_back(&button, entry.operation);
  }
  GiveWayTo(screen, choices, {"Heading", "GoldRule", "Title"});
  objects.menu = &screen;
}

// A reading panel: a cream sheet over the column under a maroon bar with the way back and the
// panel's name. Returns the sheet, below the bar.
SceneObject& MakeReadingPanel(SceneObject& column, std::string name, MenuWords title, void (MenuController::*back)(),
                              const char* backName, MenuObjects& objects, SceneObject*& panel) {
  SceneObject& screen = MakeScreen(column, std::move(name));
  Image& sheet = kit::MakePanel(screen, "Sheet", style::kCream, 0);
  kit::RectOf(sheet.Object()).Stretch();
  Image& bar = kit::MakePanel(screen, "Bar", style::kMaroon, 0);
  RectTransform& barRect = kit::RectOf(bar.Object());
  barRect.SetAnchors({0, 1}, {1, 1});
  barRect.SetPivot({0.5f, 1});
  barRect.SetSizeDelta({0, kBarHeight});
  Image& band = kit::MakePanel(bar.Object(), "GoldBand", style::kGold, 0);
  kit::RectOf(band.Object()).SetAnchors({0, 0}, {1, 0});
  kit::RectOf(band.Object()).SetPivot({0.5f, 0});
  kit::RectOf(band.Object()).SetSizeDelta({0, 10});
  Button& backButton = MakePill(bar.Object(), backName, MenuWords::Back, objects.texts);
  backButton.escapes = true;
  kit::RectOf(backButton.Object()).Pin({0, 0.5f}, {kBackWidth, style::kTouchTarget}, {style::kPadding, 5});
  // The panel's name beside the way back, over the rest of the bar.
  const float headingLeft = style::kPadding + kBackWidth + style::kPadding + 8;
  SceneObject& heading = kit::MakeRect(bar.Object(), "Heading");
  kit::RectOf(heading).Pin({0, 0.5f}, {kColumnWidth - headingLeft - kSide, kBarHeight - 30}, {headingLeft, 5});
  MakeWords(heading, "Text", title,
            {style::kTextHeading * 0.9f, style::kGoldLight, HorizontalAlign::Left, VerticalAlign::Middle, true},
            objects.texts);
  objects.operations.emplace_back(&backButton, back);

  SceneObject& body = kit::MakeRect(screen, "Body");
  kit::RectOf(body).Stretch();
  kit::RectOf(body).SetSizeDelta({0, -kBarHeight});
  kit::RectOf(body).SetAnchoredPosition({0, -kBarHeight * 0.5f});
  panel = &screen;
  return body;
}

// One language's text of a reading panel in its own scroll view: its content stacks the passages
// and IntroHeight gives each its full height.
ScrollView& MakeReading(SceneObject& body, std::string name, std::span<const Passage> passages, int language) {
  SceneObject* content = nullptr;
  ScrollView& scroll = kit::MakeScrollView(body, std::move(name), content);
  kit::RectOf(scroll.Object()).Stretch();
  VerticalLayout& layout = content->AddComponent<VerticalLayout>();
  layout.childControlHeight = false;  // IntroHeight sets the heights
  const int side = style::kPaddingLarge + 8;
  layout.SetPadding({side, side, style::kPaddingLarge, style::kPaddingLarge * 2});
  layout.SetSpacing(style::kPaddingSmall);
  int i = 0;
  for (const Passage& passage : passages) {
    const bool title = passage.kind == Passage::Kind::Title;
    const bool heading = passage.kind == Passage::Kind::Heading;
    if (heading && i > 0) AddGap(*content, style::kPaddingSmall);
    const kit::TextLook look =
        title
            ? kit::TextLook{style::kTextTitle * 0.85f, style::kMaroon, HorizontalAlign::Left, VerticalAlign::Top, true}
        : heading ? kit::TextLook{style::kTextHeading * 0.85f, style::kMaroon, HorizontalAlign::Left,
                                  VerticalAlign::Top, true}
                  : kit::TextLook{style::kTextBody, style::kInk, HorizontalAlign::Left, VerticalAlign::Top};
    Text& text = kit::MakeText(*content, "Passage" + std::to_string(i++), LocalText(passage.key, language), look);
    text.SetLineSpacing(1.15f);
    // As wide as the content less its padding from the start, so the first height is right.
    RectTransform& rect = kit::RectOf(text.Object());
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2.0f * side, 0});
  }
  content->AddComponent<IntroHeight>();
  return scroll;
}

void BuildReadingPanels(SceneObject& column, MenuObjects& objects) {
  SceneObject& intro = MakeReadingPanel(column, "introGui", MenuWords::Intro, &MenuController::ToggleIntro,
                                        "ToggleIntro", objects, objects.introGui);
  SceneObject& instructions =
      MakeReadingPanel(column, "instructionGui", MenuWords::Instructions, &MenuController::ToggleInstruction,
                       "ToggleInstruction", objects, objects.instructionGui);
  for (const LanguageInfo& language : Languages()) {
    const std::string suffix(language.suffix);
    ScrollView& introText = MakeReading(intro, "Intro" + suffix, IntroPassages(), language.code);
    ScrollView& instructionText =
        MakeReading(instructions, "Instructions" + suffix, InstructionPassages(), language.code);
    const auto at = static_cast<size_t>(language.code);
    objects.scroll[at] = &introText;
    objects.scrollInstruction[at] = &instructionText;
    objects.texts.shownIn[at].push_back(&introText.Object());
    objects.texts.shownIn[at].push_back(&instructionText.Object());
  }
}

// A screen of its own for one question or choice: the brand above a centred card with a
// heading and a paragraph; the caller adds the card's buttons.
struct DialogScreen {
  SceneObject& screen;
  SceneObject& card;
};
DialogScreen MakeDialogScreen(SceneObject& column, std::string name, MenuWords heading, MenuWords body,
                              LanguageTexts& texts) {
  SceneObject& screen = MakeScreen(column, std::move(name));
  MakeBrand(screen, 190, style::kTextTitle * 1.2f);
  SceneObject& card = MakeCard(screen, "Card", {0.5f, 0.5f}, {0.5f, 0.5f});
  AddCardHeading(card, heading, texts);
  AddCardBody(card, body, texts);
  AddGap(card, style::kPaddingSmall);
  GiveWayTo(screen, card, {"GoldRule", "Title"});
  return {screen, card};
}

void BuildPrivacyPanel(SceneObject& column, MenuObjects& objects) {
  const DialogScreen panel =
      MakeDialogScreen(column, "privacyGui", MenuWords::PrivacyHeading, MenuWords::PrivacyBody, objects.texts);
  SceneObject& card = panel.card;
  Button& open = MakeWordsButton(card, "GoToPrivacyPolicy", MenuWords::PrivacyOpen, ButtonKind::Primary, objects.texts);
  AddLines(card, "OpenHint", MenuWords::PrivacyOpenHint,
           {style::kTextSmall, style::kInkSoft, HorizontalAlign::Center, VerticalAlign::Middle}, objects.texts);
  // The notices of the libraries and fonts Tenun uses, with their licences.
  Button& licences = MakeWordsButton(card, "OpenLicences", MenuWords::Licences, ButtonKind::Secondary, objects.texts);
  Button& back = MakeWordsButton(card, "TogglePrivacy", MenuWords::Back, ButtonKind::Secondary, objects.texts);
  back.escapes = true;
  objects.operations.emplace_back(&open, &MenuController::GoToPrivacyPolicy);
  objects.operations.emplace_back(&licences, &MenuController::OpenLicences);
  objects.operations.emplace_back(&back, &MenuController::TogglePrivacy);
  objects.privacyGui = &panel.screen;
}

void BuildExitDialog(SceneObject& column, MenuObjects& objects) {
  const DialogScreen panel =
      MakeDialogScreen(column, "exitGui", MenuWords::ExitHeading, MenuWords::ExitBody, objects.texts);
  SceneObject& card = panel.card;
  Button& leave = MakeWordsButton(card, "ExitGame", MenuWords::ExitConfirm, ButtonKind::Primary, objects.texts);
  Button& stay = MakeWordsButton(card, "ExitToggle", MenuWords::Cancel, ButtonKind::Secondary, objects.texts);
  stay.escapes = true;
  objects.operations.emplace_back(&leave, &MenuController::ExitGame);
  objects.operations.emplace_back(&stay, &MenuController::ExitToggle);
  objects.exitGui = &panel.screen;
}

void BuildDesignPanel(SceneObject& column, MenuObjects& objects) {
  const DialogScreen panel =
      MakeDialogScreen(column, "designGui", MenuWords::DesignHeading, MenuWords::DesignBody, objects.texts);
  SceneObject& card = panel.card;
  // Inside the card the choices are as wide as it less its padding.
  Button& blank =
      MakeChoice(card, "DesignBlank", MenuWords::DesignBlank, MenuWords::DesignBlankHint, true, objects.texts);
  Button& load = MakeChoice(card, "DesignLoad", MenuWords::DesignLoad, MenuWords::DesignLoadHint, false, objects.texts);
  kit::RectOf(load.Object()).GetComponent<Image>()->SetColor(style::kCream);
  Button& back = MakeWordsButton(card, "DesignToggle", MenuWords::Back, ButtonKind::Secondary, objects.texts);
  back.escapes = true;
  objects.operations.emplace_back(&blank, &MenuController::DesignBlank);
  objects.operations.emplace_back(&load, &MenuController::DesignLoad);
  objects.operations.emplace_back(&back, &MenuController::DesignToggle);
  objects.designGui = &panel.screen;
}

// The text size: one chip for each size, the kept one on, over the way back.
void BuildTextSizePanel(World& world, SceneObject& column, MenuObjects& objects) {
  const DialogScreen panel =
      MakeDialogScreen(column, "textSizeGui", MenuWords::TextSize, MenuWords::TextSizeBody, objects.texts);
  SceneObject& row = kit::MakeRect(panel.card, "TextScales");
  kit::RectOf(row).SetSizeDelta({0, style::kButtonHeight});
  row.AddComponent<Accessible>().textKey = "menu.TextSize";
  constexpr float kInside = kCardWidth - 2 * style::kPaddingLarge;
  constexpr float kCount = kTextScales.size();
  GridLayout& grid = row.AddComponent<GridLayout>();
  grid.SetCellSize({(kInside - (kCount - 1) * style::kSpacing) / kCount, style::kButtonHeight});
  grid.SetSpacing({style::kSpacing, 0});
  grid.SetConstraint(GridLayout::Constraint::FixedColumnCount, static_cast<int>(kTextScales.size()));
  ToggleGroup& group = row.AddComponent<ToggleGroup>();
  const int kept = KeptTextScale(world.Context());
  for (int percent : kTextScales) {
    Toggle& chip = kit::MakeChip(row, "TextScale" + std::to_string(percent));
    chip.SetGroup(&group);
    Text& label = kit::MakeText(chip.Object(), "Label", std::to_string(percent) + "%",
                                {style::kTextBody, style::kInk, HorizontalAlign::Center, VerticalAlign::Middle, true});
    kit::RectOf(label.Object()).Stretch();
    kit::AddChipLabel(chip, label);
    chip.SetIsOnWithoutNotify(percent == kept);
    kit::RefreshChip(chip);
    chip.onValueChanged.AddListener([&world, percent](bool on) {
      if (on) ChooseTextScale(world, percent);
    });
  }
  Button& back = MakeWordsButton(panel.card, "TextSizeToggle", MenuWords::Back, ButtonKind::Secondary, objects.texts);
  back.escapes = true;
  objects.operations.emplace_back(&back, &MenuController::TextSizeToggle);
  objects.textSizeGui = &panel.screen;
}

// The load panel with its Load grid and the way to the delete panel, over the cloth of the
// background; its close button swaps it back for the design panel.
void BuildLoadPanel(World& world, SceneObject& canvas, MenuObjects& objects) {
  const LoadPanels load = BuildLoadPanels(world, canvas, objects.texts);
  load.close->Object().SetName("LoadToggle");
  objects.operations.emplace_back(load.close, &MenuController::LoadToggle);
  objects.loadGui = load.loadGui;
  objects.loadScroll = load.loadScroll;
}

// ---- the overlay and the controller ----------------------------------------------------------

void BuildOverlay(World& world, MenuObjects& objects) {
  SceneObject& canvas = kit::MakeCanvas(world, "OverlayCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 100;
  Image& overlay = kit::MakePanel(canvas, "Overlay", style::kMaroonDark, 0);
  kit::RectOf(overlay.Object()).Stretch();
  SceneLoader& loader = overlay.Object().AddComponent<SceneLoader>();
  loader.loadingImage = &overlay;
  loader.FadeOnEnabled = true;
  objects.overlay = &overlay;
}

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& objects) {
  return {objects.begin(), objects.end()};
}

void BuildController(World& world, const MenuObjects& objects) {
  MenuController& controller = world.CreateObject("MenuController").AddComponent<MenuController>();
  controller.menu = objects.menu;
  controller.languageSelectionGui = objects.languageSelectionGui;
  controller.introGui = objects.introGui;
  controller.instructionGui = objects.instructionGui;
  controller.privacyGui = objects.privacyGui;
  for (size_t i = 0; i < kLanguageCount; ++i) {
    controller.scroll[i] = objects.scroll[i];
    controller.scrollInstruction[i] = objects.scrollInstruction[i];
    controller.languageText[i] = Refs(objects.texts.shownIn[i]);
  }
  controller.designGui = objects.designGui;
  controller.textSizeGui = objects.textSizeGui;
  controller.exitGui = objects.exitGui;
  controller.loadGui = objects.loadGui;
  controller.loadScroll = objects.loadScroll;
  controller.privacyPolicyUrl = Trim(LoadText("Settings/privacy").value_or(""));

  const Ref<MenuController> ref(&controller);
  for (const auto& [button, operation] : objects.operations)
    button->onClick.AddListener([ref, operation = operation] {
      if (MenuController* c = ref.Get()) (c->*operation)();
    });
  for (int i = 0; i < static_cast<int>(kLanguageCount); ++i)
    objects.languages[static_cast<size_t>(i)]->onClick.AddListener([ref, i] {
      if (MenuController* c = ref.Get()) c->SelectLanguage(i);
    });
}

// A web page cannot close its own tab: there the menu offers no Exit, and the privacy pill
// stands alone in the middle. Nor does it offer a text size: the browser's zoom is that.
void LeaveOutExitInAWebPage(const World& world, const MenuObjects& objects) {
  const Device* device = world.GetDevice();
  if (!device || !device->InWebPage()) return;
  if (SceneObject* choices = objects.menu->Find("Choices"))
    if (SceneObject* textSize = choices->Find("TextSizeToggle")) textSize->SetActive(false);
  SceneObject* screen = objects.languageSelectionGui;
  if (SceneObject* exit = screen->Find("ExitToggle")) exit->SetActive(false);
  if (SceneObject* privacy = screen->Find("TogglePrivacy")) kit::RectOf(*privacy).SetAnchoredPosition({0, kPillBottom});
}

void BuildMenuScene(World& world) {
  PlaceStoreObject(world);
  ApplyKeptTextScale(world);
  // A design deleted here takes its snapshot with it: the store runs the deletion on the scene's
  // ScreenCapture, which needs no camera for it.
  world.CreateObject("ScreenCapture").AddComponent<ScreenCapture>();

  MenuObjects objects;
  SceneObject& canvas = kit::MakeCanvas(world);
  Image& background = kit::MakePanel(canvas, "Background", style::kMaroon, 0);
  kit::RectOf(background.Object()).Stretch();
  MakeSongketBand(canvas, "BandTop", 1, 1);
  MakeSongketBand(canvas, "BandBottom", 0, 0);

  SceneObject& column = kit::MakeRect(canvas, "Column");
  kit::RectOf(column).SetAnchors({0.5f, 0}, {0.5f, 1});
  kit::RectOf(column).SetSizeDelta({kColumnWidth, 0});
  BuildLanguageScreen(column, objects);
  BuildMainMenu(column, objects);
  LeaveOutExitInAWebPage(world, objects);
  BuildReadingPanels(column, objects);
  BuildPrivacyPanel(column, objects);
  BuildExitDialog(column, objects);
  BuildDesignPanel(column, objects);
  BuildTextSizePanel(world, column, objects);
  BuildLoadPanel(world, canvas, objects);
  BuildUnreadListNotice(canvas, *objects.menu, true, objects.texts);

  BuildOverlay(world, objects);
  BuildController(world, objects);
}

}  // namespace

void RegisterMainMenuScene(World& world) { world.Scenes().Register("MainMenu", BuildMenuScene); }

}  // namespace tenun

// SPDX-License-Identifier: Apache-2.0
// The cloth editor, "Main": the kain in 3D, and below it (beside it on a wide screen) the cloth
// parts, what to change about the chosen part, and the design list or the colour families with
// their shades. A file menu opens from the top bar, with the save dialogs and the saved designs'
// panels; the overlay covers the screen until the design has been built.
//
// Which cloth part each toggle selects: clothToggle 0 Kain, motifToggle 1 Motif, topToggle 2
// Apit (the border along the top edge of the kain as it lies), sidesToggle 3 Lapik Punca (the two
// bands at either side of the head panel), backToggle 4 Punca (the head panel, worn at the back).
#include "scenes/Main.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "catalog/DesignDropdown.h"
#include "catalog/DesignEditor.h"
#include "catalog/DesignListLooks.h"
#include "catalog/DropdownVerticalPos.h"
#include "catalog/InstantiateColorChoices.h"
#include "catalog/ListGroupHeading.h"
#include "editor/ClothView.h"
#include "editor/GameController.h"
#include "editor/PartHighlight.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/io/Resources.h"
#include "platform/io/TextUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SurfaceMark.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayout.h"
#include "scenes/ClothModel.h"
#include "scenes/ClothViewControls.h"
#include "scenes/Dialogs.h"
#include "scenes/EditorLayout.h"
#include "scenes/EscapeGoesBack.h"
#include "scenes/ExportPanels.h"
#include "scenes/HistoryButtons.h"
#include "scenes/Kit.h"
#include "scenes/LoadPanels.h"
#include "scenes/MainTexts.h"
#include "scenes/MissingSnapshotsWiring.h"
#include "scenes/MotifNotices.h"
#include "scenes/SavePanels.h"
#include "scenes/UnreadListNotice.h"
#include "scenes/WornCloth.h"
#include "shell/SceneLoader.h"
#include "snapshot/ScreenCapture.h"
#include "store/StoreObject.h"

namespace tenun {
namespace {

// Canvas units. The controls are one column as wide as the reference canvas, the same on a phone
// (under the cloth) and beside the cloth on a wide screen. Every row is of the smallest touch
// height, so that the whole column, with all the shades of a family, leaves the cloth on the
// reference phone 40 % of the screen's height.
constexpr float kColumnWidth = 1080;
constexpr float kTopBarHeight = 150;
constexpr float kSide = 24;  // the column's inset from its edges
constexpr float kColumnTop = 12;
constexpr float kHeadingHeight = 56;
constexpr float kPartHeight = style::kTouchTarget;
constexpr float kModeHeight = style::kTouchTarget;
constexpr float kRowGap = 10;
constexpr float kSectionGap = 26;
// The families in two columns at the left of the colour panel, their shades beside them.
constexpr float kFamilyHeight = style::kTouchTarget;
constexpr float kFamilyWidth = 140;
constexpr int kFamilyColumns = 2;
constexpr float kFamilySpacing = 8;
constexpr float kShadeHeight = style::kTouchTarget;
constexpr int kShadeColumns = 5;
constexpr float kShadeSpacing = 8;
constexpr float kGridSpacing = 14;
// The rows and the mode panel under them: the design panel, or the families with four rows of
// shades (five families deep).
constexpr float kModePanelTop = kColumnTop + kPartHeight + kRowGap + kModeHeight + kRowGap;
constexpr float kModePanelHeight = 5 * kFamilyHeight + 4 * kFamilySpacing;
constexpr float kPortraitControlsHeight = kModePanelTop + kModePanelHeight + kColumnTop;

// The colour families in the order of their lists.
constexpr std::array<const char*, 9> kFamilies{"White",  "Yellow", "Orange", "Red",  "Pink",
                                               "Violet", "Blue",   "Green",  "Brown"};

// What the cloth is seen against.
constexpr Color kBackdrop = style::kMaroonDark;

// Every object the scene's wiring needs, gathered while the screen is built top to bottom.
struct EditorObjects {
  LanguageTexts texts;
  SceneObject* stage = nullptr;
  ClothModel model;
  WornModel worn;
  PartHighlight* highlight = nullptr;
  Camera* camera = nullptr;  // the main one
  Toggle* menuToggle = nullptr;
  std::array<Toggle*, 5> parts{};
  Toggle* backgroundColorToggle = nullptr;
  Toggle* patternColorToggle = nullptr;
  Toggle* designToggle = nullptr;
  SceneObject* designEditor = nullptr;
  Dropdown* designChoiceDropdown = nullptr;
  std::array<SceneObject*, 5> aboutParts{};  // none for the body
  SceneObject* colorEditor = nullptr;
  SceneObject* choicesGui = nullptr;
  SceneObject* fileMenuGUI = nullptr;
  Button* newBlank = nullptr;
  Button* toMainMenu = nullptr;
  Button* save = nullptr;
  Button* load = nullptr;
  Button* share = nullptr;
  Button* print = nullptr;
  Button* makeMotif = nullptr;
  ScreenCapture* capture = nullptr;
  Image* overlay = nullptr;
  std::shared_ptr<DesignListLooks> designLooks = std::make_shared<DesignListLooks>();
  DesignEditor* catalog = nullptr;
  InstantiateColorChoices* palette = nullptr;
};

// An object pinned to the top of its parent, `top` units down, as wide as it less the insets.
SceneObject& MakeRow(SceneObject& parent, std::string name, float top, float height, float inset = kSide) {
  SceneObject& row = kit::MakeRect(parent, std::move(name));
  RectTransform& rect = kit::RectOf(row);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-2 * inset, height});
  rect.SetAnchoredPosition({0, -top});
  return row;
}

// A row of equal chips, `columns` across.
GridLayout& MakeChipGrid(SceneObject& row, int columns, float width, float height) {
  GridLayout& grid = row.AddComponent<GridLayout>();
  const float cell = (width - static_cast<float>(columns - 1) * kGridSpacing) / static_cast<float>(columns);
  grid.SetCellSize({cell, height});
  grid.SetSpacing({kGridSpacing, kRowGap});
  grid.SetConstraint(GridLayout::Constraint::FixedColumnCount, columns);
  return grid;
}

Toggle& MakeChoiceChip(SceneObject& row, std::string name, Words words, ToggleGroup& group, LanguageTexts& texts) {
  Toggle& chip = kit::MakeChip(row, std::move(name));
  chip.SetGroup(&group);
  // Two lines of a label fit a chip of the smallest touch height.
  SceneObject& labels = kit::MakeRect(chip.Object(), "Labels");
  kit::RectOf(labels).Stretch();
  kit::RectOf(labels).SetSizeDelta({-2 * style::kPaddingSmall, -12});
  const TextInEachLanguage made =
      MakeWords(labels, "Label", words,
                {style::kTextSmall + 2, style::kInk, HorizontalAlign::Center, VerticalAlign::Middle, true}, texts);
  for (Text* label : made.texts) kit::AddChipLabel(chip, *label);
  return chip;
}

// ---- the 3D cloth -------------------------------------------------------------------------

// The snapshot's view: the square the whole kain fits in, from where the editor's camera first
// looks at it, so that a snapshot shows the kain as the editor does.
constexpr int kSnapshotSize = 1024;
constexpr float kSnapshotHeight = 9;  // world units; the kain is 8 long before its drape

void BuildCloth(World& world, EditorObjects& objects) {
  objects.stage = &world.CreateObject("Stage");
  objects.model = BuildClothModel(*objects.stage);
  objects.camera = &BuildClothCamera(*objects.stage);
  objects.camera->backgroundColor = kBackdrop;
  objects.worn = BuildWornCloth(world.CreateObject("WornCloth"), objects.model);
  objects.stage->AddComponent<SurfaceMark>();
  objects.highlight = &objects.stage->AddComponent<PartHighlight>();

  Camera& snapshot = BuildClothCamera(*objects.stage);
  snapshot.Object().SetName("SnapshotCamera");
  snapshot.isMain = false;
  snapshot.drawnLayers = kFlatView;  // a snapshot shows the drape, whichever shape the editor shows
  snapshot.backgroundColor = kBackdrop;
  snapshot.targetTexture = std::make_shared<RenderTarget>(kSnapshotSize, kSnapshotSize);
  ScreenCapture& capture = world.CreateObject("ScreenCapture").AddComponent<ScreenCapture>();
  capture.cam = &snapshot;
  capture.clothScale = kSnapshotHeight;
  objects.capture = &capture;
}

// ---- the top bar: the app's name and the file menu's toggle -------------------------------

void BuildTopBar(SceneObject& screen, EditorObjects& objects) {
  Image& bar = kit::MakePanel(screen, "TopBar", style::kMaroon, 0);
  Image& band = kit::MakePanel(bar.Object(), "GoldBand", style::kGold, 0);
  kit::RectOf(band.Object()).SetAnchors({0, 0}, {1, 0});
  kit::RectOf(band.Object()).SetPivot({0.5f, 0});
  kit::RectOf(band.Object()).SetSizeDelta({0, 10});

  Text& title =
      kit::MakeText(bar.Object(), "Title", "Tenun",
                    {style::kTextTitle, style::kGoldLight, HorizontalAlign::Left, VerticalAlign::Middle, true});
  kit::RectOf(title.Object()).Stretch();
  kit::RectOf(title.Object()).SetSizeDelta({-2 * style::kPaddingLarge, -10});
  kit::RectOf(title.Object()).SetAnchoredPosition({0, 5});

  // The menu toggle: three gold bars and the word on a pill, outlined in gold while the menu is open.
  SceneObject& toggleObject = kit::MakeRect(bar.Object(), "menuToggle");
  kit::RectOf(toggleObject).Pin({1, 0.5f}, {300, style::kTouchTarget}, {-style::kPadding, 5});
  Image& pill = toggleObject.AddComponent<Image>();
  pill.SetColor(style::kMaroonLight);
  pill.SetCornerRadius(style::kTouchTarget * 0.5f);
  Toggle& toggle = toggleObject.AddComponent<Toggle>();
  toggle.SetTargetGraphic(&pill);
  Image& on = kit::MakePanel(toggleObject, "Open", style::kMaroonDark, style::kTouchTarget * 0.5f);
  on.SetBorder(style::kBorder, style::kGold);
  on.raycastTarget = false;
  kit::RectOf(on.Object()).Stretch();
  toggle.SetCheckmark(&on);
  for (int i = 0; i < 3; ++i) {
    Image& line = kit::MakePanel(toggleObject, "Bar" + std::to_string(i), style::kGoldLight, 3);
    line.raycastTarget = false;
    kit::RectOf(line.Object()).Pin({0, 0.5f}, {50, 7}, {44, static_cast<float>(1 - i) * 17});
  }
  SceneObject& labels = kit::MakeRect(toggleObject, "Labels");
  kit::RectOf(labels).Stretch();
  kit::RectOf(labels).SetSizeDelta({-130, 0});
  kit::RectOf(labels).SetAnchoredPosition({40, 0});
  MakeWords(labels, "Label", Words::Menu,
            {style::kTextBody, style::kCream, HorizontalAlign::Left, VerticalAlign::Middle, true}, objects.texts);
  objects.menuToggle = &toggle;
}

// ---- the controls --------------------------------------------------------------------------

void BuildParts(SceneObject& column, float& top, EditorObjects& objects) {
  SceneObject& row = MakeRow(column, "Parts", top, kPartHeight);
  MakeChipGrid(row, 5, kColumnWidth - 2 * kSide, kPartHeight);
  ToggleGroup& group = row.AddComponent<ToggleGroup>();
  row.AddComponent<Accessible>().textKey = "main.PartHeading";
  const std::array<std::pair<const char*, Words>, 5> parts{{{"clothToggle", Words::PartCloth},
                                                            {"motifToggle", Words::PartMotif},
                                                            {"topToggle", Words::PartApit},
                                                            {"sidesToggle", Words::PartLapikPunca},
                                                            {"backToggle", Words::PartPunca}}};
  for (size_t i = 0; i < parts.size(); ++i)
    objects.parts[i] = &MakeChoiceChip(row, parts[i].first, parts[i].second, group, objects.texts);
  top += kPartHeight + kRowGap;
}

void BuildModes(SceneObject& column, float& top, EditorObjects& objects) {
  SceneObject& row = MakeRow(column, "Modes", top, kModeHeight);
  MakeChipGrid(row, 3, kColumnWidth - 2 * kSide, kModeHeight);
  ToggleGroup& group = row.AddComponent<ToggleGroup>();
  row.AddComponent<Accessible>().textKey = "main.ModeHeading";
  objects.backgroundColorToggle =
      &MakeChoiceChip(row, "backgroundColorToggle", Words::ModeBackground, group, objects.texts);
  objects.patternColorToggle = &MakeChoiceChip(row, "patternColorToggle", Words::ModePattern, group, objects.texts);
  objects.designToggle = &MakeChoiceChip(row, "designToggle", Words::ModeDesign, group, objects.texts);
  top += kModeHeight + kRowGap;
}

// The panel of one editing mode: the rest of the column below `top`.
SceneObject& MakeModePanel(SceneObject& column, std::string name, float top) {
  SceneObject& panel = kit::MakeRect(column, std::move(name));
  RectTransform& rect = kit::RectOf(panel);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-2 * kSide, -top - kColumnTop});
  rect.SetAnchoredPosition({0, -top});
  return panel;
}

void BuildDesignEditor(SceneObject& column, float top, EditorObjects& objects) {
  SceneObject& panel = MakeModePanel(column, "designEditor", top);
  Image& cover = panel.AddComponent<Image>();
  cover.SetColor(style::kCream);
  cover.raycastTarget = false;
  SceneObject& heading = MakeRow(panel, "DesignHeading", 0, kHeadingHeight, 0);
  MakeWords(heading, "Text", Words::DesignHeading,
            {style::kTextSmall, style::kInkSoft, HorizontalAlign::Left, VerticalAlign::Middle, true}, objects.texts);
  Dropdown& dropdown = kit::MakeDropdown(panel, "designChoiceDropdown", {},
                                         {.list =
                                              [](SceneObject& list) {
                                                list.AddComponent<DropdownVerticalPos>();
                                                AddListGroupHeading(list);
                                              },
                                          .item =
                                              [](SceneObject& item) {
                                                item.AddComponent<DesignDropdown>();
                                                AddDesignPicture(item);
                                              }});
  // Each design of the opened list shows its picture, in the chosen part's colours.
  dropdown.onItemMade = [looks = objects.designLooks](SceneObject& item, int position) {
    auto* entry = item.GetComponent<DesignDropdown>();
    const SceneObject* label = item.Child(2);
    const auto* text = label ? label->GetComponent<Text>() : nullptr;
    if (!entry || !text) return;
    entry->designEditor = looks->catalog;
    entry->look = looks->At(position, text->GetText());
  };
  RectTransform& rect = kit::RectOf(dropdown.Object());
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, style::kButtonHeight});
  rect.SetAnchoredPosition({0, -kHeadingHeight - kRowGap});
  dropdown.maxVisibleItems = 7;
  const float hintTop = kHeadingHeight + kRowGap + style::kButtonHeight + kRowGap;
  SceneObject& hint = MakeRow(panel, "DesignHint", hintTop, kHeadingHeight, 0);
  MakeWords(hint, "Text", Words::DesignHint,
            {style::kTextSmall, style::kInkSoft, HorizontalAlign::Left, VerticalAlign::Middle}, objects.texts);

  // What the chosen part is, for those who do not know a kain's parts by their names; the
  // body has no design, so only the four parts with designs have a card.
  Image& card = kit::MakePanel(panel, "AboutPart", Color::White(), style::kRadiusLarge);
  card.SetShadow(style::kShadowOffset * 0.6f);
  card.raycastTarget = false;
  RectTransform& cardRect = kit::RectOf(card.Object());
  cardRect.SetAnchors({0, 1}, {1, 1});
  cardRect.SetPivot({0.5f, 1});
  cardRect.SetSizeDelta({0, 290});
  cardRect.SetAnchoredPosition({0, -(hintTop + kHeadingHeight + kSectionGap)});
  Image& thread = kit::MakePanel(card.Object(), "GoldThread", style::kGold, 4);
  thread.raycastTarget = false;
  kit::RectOf(thread.Object()).SetAnchors({0, 0}, {0, 1});
  kit::RectOf(thread.Object()).SetPivot({0, 0.5f});
  kit::RectOf(thread.Object()).SetSizeDelta({10, -2 * style::kPadding});
  kit::RectOf(thread.Object()).SetAnchoredPosition({style::kPadding, 0});
  const std::array<std::pair<Words, Words>, 4> about{{{Words::PartMotif, Words::AboutMotif},
                                                      {Words::PartApit, Words::AboutApit},
                                                      {Words::PartLapikPunca, Words::AboutLapikPunca},
                                                      {Words::PartPunca, Words::AboutPunca}}};
  for (size_t i = 0; i < about.size(); ++i) {
    SceneObject& part = kit::MakeRect(card.Object(), "About" + std::to_string(i + 1));
    kit::RectOf(part).Stretch();
    kit::RectOf(part).SetSizeDelta({-2 * style::kPadding - 60, -2 * style::kPadding});
    kit::RectOf(part).SetAnchoredPosition({30, 0});
    SceneObject& name = MakeRow(part, "Name", 0, style::kTextHeading * 1.5f, 0);
    MakeWords(name, "Text", about[i].first,
              {style::kTextHeading, style::kMaroon, HorizontalAlign::Left, VerticalAlign::Middle, true}, objects.texts);
    SceneObject& line = MakeRow(part, "Line", style::kTextHeading * 1.5f + 4, 112, 0);
    MakeWords(line, "Text", about[i].second,
              {style::kTextSmall, style::kInk, HorizontalAlign::Left, VerticalAlign::Top}, objects.texts);
    objects.aboutParts[i + 1] = &part;
  }
  objects.designEditor = &panel;
  dropdown.Object().AddComponent<Accessible>().textKey = "main.DesignHeading";
  objects.designChoiceDropdown = &dropdown;
}

// A family toggle: a cream chip with the family's colour in a round dot (its second child),
// edged in gold while its shades are shown.
Toggle& MakeFamilyToggle(SceneObject& parent, const std::string& family, ToggleGroup& group) {
  SceneObject& object = kit::MakeRect(parent, family);
  Toggle& toggle = kit::AddChipFace(object);
  object.AddComponent<Accessible>().textKey = "colour." + family;
  // While on, the chip is edged in gold: a gold chip with a cream one inside it.
  Image& ring = kit::MakePanel(object, "Ring", style::kGold, style::kRadius);
  ring.raycastTarget = false;
  kit::RectOf(ring.Object()).Stretch();
  Image& inner = kit::MakePanel(ring.Object(), "Inner", style::kCream, style::kRadius - 6);
  inner.raycastTarget = false;
  kit::RectOf(inner.Object()).Stretch(7);
  toggle.SetCheckmark(&ring);

  const std::string key = Trim(Split(LoadText("Colors/" + family).value_or(""), '\n').front());
  const std::optional<Color> colour = ParseHtmlColor("#" + key);
  if (!colour) Log("The colour list " + family + " has no family colour on its first line");
  constexpr float kDot = 84;
  Image& dot = kit::MakePanel(object, "Colour", colour.value_or(Color::White()), kDot * 0.5f);
  dot.SetBorder(3, style::kShadow);
  dot.SetShadow(3);
  dot.raycastTarget = false;
  kit::RectOf(dot.Object()).Pin({0.5f, 0.5f}, {kDot, kDot});
  toggle.SetGroup(&group);
  return toggle;
}

void BuildColorEditor(SceneObject& column, float top, EditorObjects& objects) {
  SceneObject& panel = MakeModePanel(column, "ColourPanel", top);
  constexpr float kFamiliesWidth = kFamilyColumns * kFamilyWidth + (kFamilyColumns - 1) * kFamilySpacing;
  SceneObject& families = kit::MakeRect(panel, "colorEditor");
  kit::RectOf(families).Pin({0, 1}, {kFamiliesWidth, kModePanelHeight});
  ToggleGroup& group = families.AddComponent<ToggleGroup>();
  families.AddComponent<Accessible>().textKey = "access.Families";
  group.allowSwitchOff = true;
  for (size_t i = 0; i < kFamilies.size(); ++i) {
    const float columnAt = static_cast<float>(i % kFamilyColumns), rowAt = static_cast<float>(i / kFamilyColumns);
    Toggle& toggle = MakeFamilyToggle(families, kFamilies[i], group);
    kit::RectOf(toggle.Object())
        .Pin({0, 1}, {kFamilyWidth, kFamilyHeight},
             {columnAt * (kFamilyWidth + kFamilySpacing), -rowAt * (kFamilyHeight + kFamilySpacing)});
  }
  objects.colorEditor = &families;

  // Until a family is open its shades' place says, in one line, what to do.
  constexpr float shadesLeft = kFamiliesWidth + kGridSpacing;
  SceneObject& hint = kit::MakeRect(panel, "ShadesHint");
  kit::RectOf(hint).SetAnchors({0, 1}, {1, 1});
  kit::RectOf(hint).SetPivot({1, 1});
  kit::RectOf(hint).SetSizeDelta({-shadesLeft - style::kPaddingSmall, kFamilyHeight});
  kit::RectOf(hint).SetAnchoredPosition({0, 0});
  MakeWords(hint, "Hint", Words::ShadesHint,
            {style::kTextSmall, style::kInkSoft, HorizontalAlign::Left, VerticalAlign::Middle}, objects.texts);

  // The shades: the panel scrolls its first child, the grid of swatches; every row of them fits.
  constexpr float kShadesHeight = 4 * kShadeHeight + 3 * kShadeSpacing + 2 * kShadeSpacing;
  SceneObject& shades = kit::MakeRect(panel, "choicesGui");
  RectTransform& rect = kit::RectOf(shades);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetSizeDelta({-shadesLeft, kShadesHeight});
  rect.SetAnchoredPosition({0, 0});
  Image& well = shades.AddComponent<Image>();
  well.SetColor(style::kCreamDark);
  well.SetCornerRadius(style::kRadius);
  shades.AddComponent<RectMask>();
  ScrollView& scroll = shades.AddComponent<ScrollView>();
  SceneObject& swatches = kit::MakeRect(shades, "Shades");
  RectTransform& content = kit::RectOf(swatches);
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  GridLayout& grid = swatches.AddComponent<GridLayout>();
  constexpr float kInner = kColumnWidth - 2 * kSide - shadesLeft - 2 * kShadeSpacing;
  grid.SetCellSize({(kInner - static_cast<float>(kShadeColumns - 1) * kShadeSpacing) / kShadeColumns, kShadeHeight});
  grid.SetSpacing({kShadeSpacing, kShadeSpacing});
  constexpr int kPad = static_cast<int>(kShadeSpacing);
  grid.SetPadding({kPad, kPad, kPad, kPad});
  grid.SetConstraint(GridLayout::Constraint::FixedColumnCount, kShadeColumns);
  swatches.AddComponent<ContentSizeFitter>();
  swatches.AddComponent<ToggleGroup>().allowSwitchOff = true;
  swatches.AddComponent<Accessible>().textKey = "access.Shades";
  scroll.SetContent(&content);
  objects.choicesGui = &shades;
}

void BuildControls(SceneObject& screen, EditorObjects& objects) {
  SceneObject& controls = kit::MakeRect(screen, "Controls");
  // The sheet reaches past the screen's edges so that only its top corners show round.
  Image& sheet = kit::MakePanel(controls, "Sheet", style::kCream, style::kRadiusLarge);
  sheet.SetShadow(style::kShadowOffset);
  kit::RectOf(sheet.Object()).Stretch(-style::kRadiusLarge);
  kit::RectOf(sheet.Object()).SetAnchoredPosition({0, -style::kRadiusLarge * 0.5f});
  kit::RectOf(sheet.Object()).SetSizeDelta({2 * style::kRadiusLarge, style::kRadiusLarge});
  // One column of the reference width, in the middle of the sheet.
  SceneObject& column = kit::MakeRect(controls, "Column");
  kit::RectOf(column).SetAnchors({0.5f, 0}, {0.5f, 1});
  kit::RectOf(column).SetSizeDelta({kColumnWidth, 0});

  float top = kColumnTop;
  BuildParts(column, top, objects);
  BuildModes(column, top, objects);
  // The design panel covers the colour panel's hint while it shows.
  BuildColorEditor(column, top, objects);
  BuildDesignEditor(column, top, objects);
}

// ---- the file menu: a card under the menu toggle over a scrim that closes it ---------------

void BuildFileMenu(SceneObject& canvas, EditorObjects& objects) {
  Image& scrim = kit::MakePanel(canvas, "fileMenuGUI", Color::Rgb(0x1C0A0F, 0.28f), 0);
  kit::RectOf(scrim.Object()).Stretch();
  scrim.Object().AddComponent<Accessible>().role = Accessible::Role::Dialog;
  Button& closer = scrim.Object().AddComponent<Button>();
  closer.takesFocus = false;
  closer.escapes = true;
  closer.onClick.AddListener([menu = Ref<Toggle>(objects.menuToggle)] {
    if (Toggle* toggle = menu.Get()) toggle->SetIsOn(false);
  });

  Image& card = kit::MakePanel(scrim.Object(), "Card", Color::White(), style::kRadiusLarge);
  card.SetShadow(style::kShadowOffset);
  RectTransform& rect = kit::RectOf(card.Object());
  rect.Pin({1, 1}, {640, 0}, {-style::kPadding, -kTopBarHeight - style::kPaddingSmall});
  card.Object().AddComponent<Button>().takesFocus = false;  // a tap on the card stays on it
  VerticalLayout& layout = card.Object().AddComponent<VerticalLayout>();
  layout.SetPadding({style::kPadding + 8, style::kPadding + 8, style::kPadding, style::kPadding + 8});
  layout.SetSpacing(style::kSpacing);
  card.Object().AddComponent<ContentSizeFitter>();

  SceneObject& heading = kit::MakeRect(card.Object(), "FileHeading");
  kit::RectOf(heading).SetHeight(style::kTextHeading * 1.5f);
  MakeWords(heading, "Text", Words::FileHeading,
            {style::kTextHeading, style::kMaroon, HorizontalAlign::Left, VerticalAlign::Middle, true}, objects.texts);
  auto menuButton = [&](std::string name, auto words, kit::ButtonKind kind) -> Button& {
    Button& button = kit::MakeBareButton(card.Object(), std::move(name), {}, kind);
    // A finger's height, not a full button's: the seven fit under the bar of a short screen.
    kit::RectOf(button.Object()).SetHeight(style::kTouchTarget);
    if (auto* face = button.Object().GetComponent<Image>()) face->SetCornerRadius(style::kTouchTarget * 0.5f);
    SceneObject& labels = kit::MakeRect(button.Object(), "Labels");
    kit::RectOf(labels).Stretch(style::kPaddingSmall);
    MakeWords(labels, "Label", words,
              {style::kTextBody, kit::ButtonInk(kind), HorizontalAlign::Center, VerticalAlign::Middle, true},
              objects.texts);
    return button;
  };
  // Saving is the menu's main action; starting afresh is a quieter one, below opening.
  objects.save = &menuButton("ToggleSaveMenu", Words::FileSave, kit::ButtonKind::Primary);
  objects.load = &menuButton("ToggleLoadMenu", Words::FileLoad, kit::ButtonKind::Secondary);
  objects.newBlank = &menuButton("NewBlank", Words::NewDesign, kit::ButtonKind::Secondary);
  objects.makeMotif = &menuButton("MakeMotif", std::string_view("maker.Title"), kit::ButtonKind::Secondary);
  objects.share = &menuButton("ShareButton", Words::FileShare, kit::ButtonKind::Secondary);
  objects.print = &menuButton("ExportPrint", Words::FilePrint, kit::ButtonKind::Secondary);
  objects.toMainMenu = &menuButton("ToMainMenu", Words::BackToMenu, kit::ButtonKind::Secondary);
  objects.fileMenuGUI = &scrim.Object();
}

// ---- the overlay the scene fades in from: over everything, taking every touch --------------

void BuildOverlay(World& world, EditorObjects& objects) {
  SceneObject& canvas = kit::MakeCanvas(world, "OverlayCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 100;
  Image& overlay = kit::MakePanel(canvas, "Overlay", style::kMaroonDark, 0);
  kit::RectOf(overlay.Object()).Stretch();
  objects.overlay = &overlay;
}

// ---- the controller and the wiring ----------------------------------------------------------

// A listener that runs `operation` on the controller while it lives.
template <class... Args>
auto OnController(GameController& controller, void (GameController::*operation)()) {
  return [ref = Ref<GameController>(&controller), operation](Args...) {
    if (GameController* c = ref.Get()) (c->*operation)();
  };
}

std::vector<Ref<SceneObject>> Refs(const std::vector<SceneObject*>& objects) {
  return {objects.begin(), objects.end()};
}

// The editor's controller, with the catalog and the palette on the same object, given the
// scene's objects; the widgets' events call its operations.
GameController& BuildController(World& world, EditorObjects& objects) {
  SceneObject& object = world.CreateObject("GameController");
  GameController& controller = object.AddComponent<GameController>();
  objects.catalog = &object.AddComponent<DesignEditor>();
  objects.catalog->offersOwnMotifs = true;  // before its start step, which loads the lists
  objects.designLooks->catalog = objects.catalog;
  InstantiateColorChoices& palette = object.AddComponent<InstantiateColorChoices>();
  objects.palette = &palette;

  controller.cloth = objects.model.cloth;
  controller.designGO = objects.model.designGO;
  controller.menuToggle = objects.menuToggle;
  controller.clothToggle = objects.parts[0];
  controller.motifToggle = objects.parts[1];
  controller.topToggle = objects.parts[2];
  controller.sidesToggle = objects.parts[3];
  controller.backToggle = objects.parts[4];
  controller.backgroundColorToggle = objects.backgroundColorToggle;
  controller.patternColorToggle = objects.patternColorToggle;
  controller.designToggle = objects.designToggle;
  controller.designChoiceDropdown = objects.designChoiceDropdown;
  controller.fileMenuGUI = objects.fileMenuGUI;
  controller.colorEditor = objects.colorEditor;
  controller.designEditor = objects.designEditor;

  palette.choicesGui = objects.choicesGui;
  palette.colorTemplate = [](SceneObject& parent) -> SceneObject& {
    return kit::MakeSwatch(parent, "Swatch", Color::White()).Object();
  };
  return controller;
}

void Wire(GameController& controller, EditorObjects& objects) {
  // A part's chip selects it when it is switched on; the mode chips then show which modes the
  // part allows, and the design panel says what the part is.
  const std::array<Ref<Toggle>, 3> modes{objects.backgroundColorToggle, objects.patternColorToggle,
                                         objects.designToggle};
  std::array<Ref<SceneObject>, 5> about;
  std::copy(objects.aboutParts.begin(), objects.aboutParts.end(), about.begin());
  for (size_t i = 0; i < objects.parts.size(); ++i) {
    objects.parts[i]->onValueChanged.AddListener(
        [ref = Ref<GameController>(&controller), part = i, modes, about](bool on) {
          GameController* c = ref.Get();
          if (!on || !c) return;
          c->OptionSelection(static_cast<int>(part));
          for (const Ref<Toggle>& mode : modes)
            if (Toggle* toggle = mode.Get()) kit::RefreshChip(*toggle);
          for (size_t j = 0; j < about.size(); ++j)
            if (SceneObject* card = about[j].Get()) card->SetActive(j == part);
        });
  }
  objects.backgroundColorToggle->onValueChanged.AddListener(
      OnController<bool>(controller, &GameController::ColorEditorSelection));
  objects.patternColorToggle->onValueChanged.AddListener(
      OnController<bool>(controller, &GameController::ColorEditorSelection));
  objects.designToggle->onValueChanged.AddListener(
      OnController<bool>(controller, &GameController::DesignEditorSelection));
  objects.designChoiceDropdown->onValueChanged.AddListener(
      OnController<int>(controller, &GameController::DesignEditor));
  objects.menuToggle->onValueChanged.AddListener(OnController<bool>(controller, &GameController::ToggleMenu));
  objects.newBlank->onClick.AddListener(OnController<>(controller, &GameController::NewBlank));
  objects.makeMotif->onClick.AddListener([ref = Ref<GameController>(&controller)] {
    if (GameController* c = ref.Get()) c->OpenMotifMaker(false);
  });
  // The design list's last item opens the maker for the part shown, which then wears what is saved.
  objects.catalog->onMakeOwnMotif = [ref = Ref<GameController>(&controller)](int) {
    if (GameController* c = ref.Get()) c->OpenMotifMaker(true);
  };
  objects.toMainMenu->onClick.AddListener(OnController<>(controller, &GameController::ToMainMenu));
  objects.save->onClick.AddListener(OnController<>(controller, &GameController::ToggleSaveMenu));
  objects.load->onClick.AddListener(OnController<>(controller, &GameController::ToggleLoadMenu));

  // The catalog, once loaded, has the editor build the design it opens on.
  objects.catalog->onLoaded = OnController<>(controller, &GameController::StartDesigning);
  // A shade's colour, from the tap to the stored record: the swatch hands its hex to the palette,
  // the palette to the editor's ColorChosen, which gives it to the chosen part's background or
  // pattern colour and redraws the cloth. The save panels' buttons (SaveNewData and the
  // overwrites) then hand the design, that hex in it, to the store as a record (GetData).
  objects.palette->onShadeChosen = [ref = Ref<GameController>(&controller)](const std::string& hex) {
    if (GameController* c = ref.Get()) c->ColorChosen(hex);
  };
  // The open design list draws its entries in the chosen part's colours.
  objects.designLooks->chosenPart = [ref = Ref<GameController>(&controller)] {
    const GameController* c = ref.Get();
    return c ? c->currentOption : -1;
  };
  objects.designLooks->coloursOf = [ref = Ref<GameController>(&controller)](int part) -> DesignListLooks::PartColours {
    const GameController* c = ref.Get();
    if (!c || part < 0 || part >= GameController::kParts) return {};
    return {c->backgroundColorSelected[static_cast<size_t>(part)], c->patternColorSelected[static_cast<size_t>(part)]};
  };

  // The editor fades in by itself once the design is drawn.
  SceneLoader& loader = objects.overlay->Object().AddComponent<SceneLoader>();
  loader.loadingImage = objects.overlay;
  loader.FadeOnEnabled = false;
}

// ---- "Save first?": asked before a changed design is left --------------------------------

void BuildSaveFirstQuestion(SceneObject& canvas, GameController& controller, LanguageTexts& texts) {
  const dialog::Question question = dialog::MakeQuestion(canvas, "saveFirstGui", Words::SaveFirstHeading, texts);
  dialog::AddBody(*question.card, Words::SaveFirstBody, texts);
  const dialog::DialogButton buttons[] = {{"SaveFirstCancel", Words::Cancel, kit::ButtonKind::Secondary, true},
                                          {"SaveFirstDiscard", Words::Discard, kit::ButtonKind::Secondary},
                                          {"SaveFirstSave", Words::SaveButton, kit::ButtonKind::Primary}};
  SceneObject& row = dialog::AddButtonRow(*question.card, buttons, texts);
  dialog::ButtonNamed(row, "SaveFirstCancel")
      .onClick.AddListener(OnController<>(controller, &GameController::SaveFirstCancel));
  dialog::ButtonNamed(row, "SaveFirstDiscard")
      .onClick.AddListener(OnController<>(controller, &GameController::SaveFirstDiscard));
  dialog::ButtonNamed(row, "SaveFirstSave")
      .onClick.AddListener(OnController<>(controller, &GameController::SaveFirstSave));
  question.panel->SetActive(false);
  controller.saveFirstGui = question.panel;
}

void BuildMain(World& world) {
  PlaceStoreObject(world);
  EditorObjects objects;
  BuildCloth(world, objects);

  SceneObject& canvas = kit::MakeCanvas(world);
  SceneObject& screen = kit::MakeRect(canvas, "Screen");
  kit::RectOf(screen).Stretch();
  BuildTopBar(screen, objects);
  SceneObject& clothArea = kit::MakeRect(screen, "ClothArea");
  const ClothViewControls clothView = BuildClothViewControls(clothArea, *screen.Find("TopBar"), objects.texts);
  clothView.view->camera = objects.camera;
  clothView.view->flatCloth = objects.model.cloth;
  clothView.view->wornModel = objects.worn.root;
  objects.worn.builder->built = [view = Ref<ClothView>(clothView.view)](SceneObject& body) {
    if (ClothView* shown = view.Get()) shown->wornCloth = &body;
  };
  BuildControls(screen, objects);
  EditorLayout& layout = screen.AddComponent<EditorLayout>();
  layout.topBar = screen.Find("TopBar");
  layout.clothArea = &clothArea;
  layout.controls = screen.Find("Controls");
  layout.model = objects.stage;
  layout.cloth = objects.model.cloth;
  layout.title = screen.Find("TopBar")->Find("Title");
  layout.viewButtons = clothView.buttons;
  layout.topBarHeight = kTopBarHeight;
  layout.portraitControlsHeight = kPortraitControlsHeight;
  // The open design list stays in the controls' place: on a phone it may cover them, never the cloth.
  objects.designChoiceDropdown->listArea = layout.controls;

  BuildFileMenu(canvas, objects);
  GameController& controller = BuildController(world, objects);
  // Escape with nothing open leaves for the menu, asking first about unsaved changes.
  controller.Object().AddComponent<EscapeGoesBack>().back = OnController<>(controller, &GameController::ToMainMenu);
  BuildHistoryButtons(*screen.Find("TopBar"), controller);
  BuildExportPanels(canvas, controller, {objects.share, objects.print, objects.capture, &clothArea}, objects.texts);
  BuildMissingSnapshots(*objects.capture, controller);
  BuildSavePanels(canvas, controller, objects.texts);
  const LoadPanels load = BuildLoadPanels(world, canvas, objects.texts);
  BuildUnreadListNotice(canvas, canvas, false, objects.texts);
  controller.loadGui = load.loadGui;
  controller.loadScroll = load.loadScroll;
  load.close->onClick.AddListener(OnController<>(controller, &GameController::ToggleLoadMenu));
  BuildSaveFirstQuestion(canvas, controller, objects.texts);
  WireOwnMotifs(canvas, controller, *objects.catalog, objects.texts);
  BuildOverlay(world, objects);
  for (size_t i = 0; i < kLanguageCount; ++i) controller.languageText[i] = Refs(objects.texts.shownIn[i]);

  // The camera framed into the cloth's area is what the controller's screen fit keeps.
  layout.framed = [ref = Ref<GameController>(&controller), view = Ref<ClothView>(clothView.view)](
                      float orthographicSize, float clothShare) {
    if (GameController* c = ref.Get()) {
      c->defaultOrtho = orthographicSize;
      c->defaultY = clothShare;
    }
    if (ClothView* v = view.Get()) v->Fitted();
  };
  layout.beforeFraming = [view = Ref<ClothView>(clothView.view)] {
    if (ClothView* v = view.Get()) v->Unturn();
  };
  controller.onPartShown = [highlight = Ref<PartHighlight>(objects.highlight)](int part) {
    if (PartHighlight* h = highlight.Get()) h->Show(part);
  };
  Wire(controller, objects);
}

}  // namespace

void RegisterMainScene(World& world) { world.Scenes().Register("Main", BuildMain); }

}  // namespace tenun

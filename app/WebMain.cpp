// SPDX-License-Identifier: Apache-2.0
// Tenun in a browser page: the app on the page's canvas, turned by the browser's frames, while
// the data folder loads from the browser's lasting storage beside it. main returns at once; the
// page keeps the app running.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/WebMirror.h"
#include "app/WebTestHook.h"
#include "editor/GameController.h"
#include "platform/backends/web/WebBackend.h"
#include "platform/backends/web/WebLoop.h"
#include "platform/backends/web/WebPage.h"
#include "platform/backends/web/WebStorage.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/io/AppContext.h"
#include "platform/io/DataFolder.h"
#include "platform/io/DataFolderReady.h"
#include "platform/io/PackagedContent.h"
#include "platform/io/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "scenes/AllScenes.h"
#include "scenes/StorageNotice.h"
#include "shell/StartRequest.h"

namespace tenun {
namespace {

constexpr const char* kDataFolder = "/tenun";

// The page's one app, reached by the browser's callbacks below, which carry no data of their own.
struct WebApp {
  AppContext context;  // first: it outlives the app
  std::unique_ptr<WebBackend> backend;
  RealClock clock;
  std::unique_ptr<App> app;
  Ref<StorageNotice> notice;
  // A problem found before the notice can show (while the folder loads) waits for it.
  bool refusedEarly = false;
};

WebApp& TheApp() {
  static WebApp web;
  return web;
}

void TellStorageProblem(web::StorageProblem problem) {
  WebApp& web = TheApp();
  const StorageTrouble trouble = problem == web::StorageProblem::Full ? StorageTrouble::Full : StorageTrouble::Refused;
  if (StorageNotice* notice = web.notice.Get()) {
    notice->Show(trouble);
    web.backend->Wake();  // the news came between frames, maybe to an idle loop
  } else if (trouble == StorageTrouble::Refused) {
    web.refusedEarly = true;
  }
}

// The splash's first frame does not wait for the data folder: the splash leaves the folder alone
// until it has loaded (it places the store then), and no scene past it starts before.
void Start() {
  WebApp& web = TheApp();
  SetDataFolder(web.context, kDataFolder);
  std::string error;
  web.backend = CreateWebBackend(error);
  if (!web.backend) {
    Log("Tenun cannot draw in this page: " + error);
    return;
  }
  web.app = std::make_unique<App>(*web.backend, web.clock, web.context);
  World& world = web.app->GetWorld();
  RegisterAllScenes(world);
  web.notice = &PlaceStorageNotice(world);
  if (web.refusedEarly) web.notice->Show(StorageTrouble::Refused);
  InstallWebTestHook(*web.app, *web.backend);
  InstallWebMirror(*web.app, *web.backend);
  // At the end of the app's order Tab goes on to the page and the browser, not round again.
  web.backend->SetTabLeaves([](bool forward) {
    WebApp& page = TheApp();
    KeyboardFocus& focus = page.app->Ui().Events().Focus();
    if (!focus.TabGoesRound(forward)) return false;
    focus.Release();
    page.backend->Wake();
    return true;
  });
  world.LoadSceneAsync(FirstScene());
  RunBrowserLoop(*web.backend, [] { return TheApp().app->Step(); });
}

void DataFolderLoaded() {
  MarkDataFolderReady();
  Log("The data folder has loaded.");
  if (TheApp().backend) TheApp().backend->Wake();  // the loop may be idle between frames
}

}  // namespace
}  // namespace tenun

extern "C" {

// Whether leaving the page now would lose work: the editor shows a design changed since it was
// opened or saved. The page asks before the tab is closed or reloaded then.
EMSCRIPTEN_KEEPALIVE int tenun_web_design_changed() {
  tenun::App* app = tenun::TheApp().app.get();
  const tenun::GameController* editor = app ? app->GetWorld().First<tenun::GameController>() : nullptr;
  return editor && editor->changed ? 1 : 0;
}

// The page has put the rest of the packaged content (the fonts and the package the splash does
// not need) into the asset folder: the text takes up the new faces and the splash may end.
EMSCRIPTEN_KEEPALIVE void tenun_web_content_arrived() {
  if (tenun::PackagedContentArrived()) return;
  tenun::Font& font = tenun::Font::Default();
  font.LoadMissingFaces(tenun::AssetFolder() / "Fonts");
  // The fallback came as a cut with only the signs the app's own screens draw: a character no face
  // has (a Greek or Cyrillic letter typed in a name) asks the page for its whole.
  font.SetOnCharacterMissing([] { tenun::web::AskForWholeFallbackFont(); });
  tenun::MarkPackagedContentArrived();
  tenun::Log("The packaged content has arrived.");
  if (tenun::TheApp().backend) tenun::TheApp().backend->Wake();
}

// The page has put the fallback font's whole in place of its cut: the text on screen is shaped and
// drawn again with it, and every text after.
EMSCRIPTEN_KEEPALIVE void tenun_web_whole_fallback_arrived() {
  if (!tenun::Font::Default().ReplaceFace(tenun::Font::kFallback, tenun::AssetFolder() / "Fonts" / "Fallback.ttf"))
    return;  // the cut stays; the log says why
  tenun::Log("The whole fallback font has arrived.");
  tenun::WebApp& web = tenun::TheApp();
  if (web.app) tenun::UiSystem::Changed(web.app->GetWorld(), tenun::UiChange::Layout);
  if (web.backend) web.backend->Wake();
}

}  // extern "C"

// The page hands over what its address asked for: --new-design from a home screen's shortcut.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--new-design") tenun::RequestNewDesignAtStart();
  // Only what the splash shows comes with the program; the page fetches the rest meanwhile.
  tenun::ExpectPackagedContentLater();
  tenun::ExpectDataFolderLater();
  tenun::web::SetStorageProblemListener(tenun::TellStorageProblem);
  // A browser without lasting storage says so at once, before Start, and refusedEarly keeps it.
  tenun::web::MountLastingStorage(tenun::kDataFolder, tenun::DataFolderLoaded);
  tenun::Start();
  return 0;
}

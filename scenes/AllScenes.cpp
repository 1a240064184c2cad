#include "scenes/AllScenes.h"

#include "scenes/Gallery.h"
#include "scenes/Main.h"
#include "scenes/MainMenu.h"

namespace tenun {

void RegisterAllScenes() {
  RegisterGalleryScene();
  RegisterMainScene();
  RegisterMainMenuScene();
}

// The editor, until the splash and the menu exist.
std::string FirstScene() { return "Main"; }

}  // namespace tenun

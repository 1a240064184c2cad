#include "scenes/AllScenes.h"

#include "scenes/Gallery.h"
#include "scenes/Main.h"

namespace tenun {

void RegisterAllScenes() {
  RegisterGalleryScene();
  RegisterMainScene();
}

// The editor, until the splash and the menu exist.
std::string FirstScene() { return "Main"; }

}  // namespace tenun

#include "scenes/AllScenes.h"

#include "scenes/Gallery.h"

namespace tenun {

void RegisterAllScenes() { RegisterGalleryScene(); }

// Until the app's own scenes exist, the app opens on the gallery.
std::string FirstScene() { return "Gallery"; }

}  // namespace tenun

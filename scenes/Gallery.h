#pragma once

namespace tenun {

// Registers the scene "Gallery": every widget on one page.
void RegisterGalleryScene();

}  // namespace tenun

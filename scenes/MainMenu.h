#pragma once

namespace tenun {

// "MainMenu" as it stands until the menu is built: the app's name and one way into the editor.
void RegisterMainMenuScene();

}  // namespace tenun

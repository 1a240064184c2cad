// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the C++ side asks of the page, through the JavaScript library tenun_web.js.
#include <string>

namespace tenun::web {

// The canvas's place on the page in CSS pixels, and the device pixels per CSS pixel.
struct CanvasPlace {
  double left = 0, top = 0, width = 1, height = 1;
  double pixelRatio = 1;
};
CanvasPlace PlaceOfCanvas();

// The text box that brings up the on-screen keyboard: shown and focused, or let go.
void ShowTextBox(bool on);
// Puts the text box over the field (CSS pixels from the viewport's corner).
void PlaceTextBox(double left, double top, double width, double height);

// Opens `url` in a new tab, with no way back to this page from it.
void OpenInNewTab(const std::string& url);

// Asks the page for the whole fallback font, of which only a cut came with the content: it puts
// the whole in the cut's place and says so (tenun_web_whole_fallback_arrived).
void AskForWholeFallbackFont();

}  // namespace tenun::web

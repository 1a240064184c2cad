// SPDX-License-Identifier: Apache-2.0
#include "platform/backends/web/WebPage.h"

extern "C" {
// Defined in tenun_web.js.
void tenun_web_canvas_place(double* place);
void tenun_web_text_box(int on);
void tenun_web_place_text_box(double left, double top, double width, double height);
void tenun_web_open(const char* url);
void tenun_web_want_whole_fallback();
}

namespace tenun::web {

CanvasPlace PlaceOfCanvas() {
  double place[5] = {0, 0, 1, 1, 1};
  tenun_web_canvas_place(place);
  return {place[0], place[1], place[2], place[3], place[4]};
}

void ShowTextBox(bool on) { tenun_web_text_box(on ? 1 : 0); }

void PlaceTextBox(double left, double top, double width, double height) {
  tenun_web_place_text_box(left, top, width, height);
}

void OpenInNewTab(const std::string& url) { tenun_web_open(url.c_str()); }

void AskForWholeFallbackFont() { tenun_web_want_whole_fallback(); }

}  // namespace tenun::web

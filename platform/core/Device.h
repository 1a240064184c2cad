#pragma once
// What a component may ask of the device the app runs on: open a web address in the system's
// browser, and end the app. The backend provides them; the world hands them to components
// (World::GetDevice), so app code never sees a backend.
#include <string>

namespace tenun {

class Device {
 public:
  virtual ~Device() = default;
  // Hands `url` to the system's browser as it is (no shell takes part); the caller decides which
  // addresses may be opened.
  virtual void OpenUrl(const std::string& url) = 0;
  // Ends the app once the frame in progress is over.
  virtual void RequestQuit() = 0;
};

}  // namespace tenun

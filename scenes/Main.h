#pragma once

namespace tenun {

// The cloth editor, "Main".
void RegisterMainScene();

}  // namespace tenun

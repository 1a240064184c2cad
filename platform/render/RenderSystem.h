#pragma once
// Draws the world every frame, in the Draw stage of the frame loop.
//
// Order within the Draw stage: this handler makes the screen the active render target, clears
// it to black and draws every enabled camera without a target texture, from the lowest depth to
// the highest; the UI draws over the result in its own Draw handler, which it registers after
// this one (handlers of a stage run in the order they were added).
namespace tenun {

class World;

void InstallRenderSystem(World& world);

}  // namespace tenun

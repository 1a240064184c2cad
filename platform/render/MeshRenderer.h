#pragma once
// Draws a mesh with a material at its object's place, for every camera that renders the scene.
//
// Materials handed out by the resources are shared (the catalog keeps them). SetMaterial shares
// one; GetMaterial gives this renderer's own copy, made on first use after SetMaterial, so
// setting its main colour changes this renderer alone, never the catalog's material or another
// renderer that shows the same design.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tenun {

class MeshRenderer : public Component {
 public:
  // For surfaces laid on one another with the very same geometry (a pattern over its ground
  // over the cloth): a higher layer is drawn in front of a lower one at equal depth, by a small
  // step in depth that no real gap between surfaces is as thin as, so they never fight.
  int depthLayer = 0;

  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

  void SetMaterial(std::shared_ptr<const Material> material);
  // This renderer's own material (a white one when none was set).
  Material& GetMaterial();
  // What is drawn: the own copy if one was made, else the shared material (may be null).
  const Material* DrawnMaterial() const;

  // The world-space box around the transformed mesh box: its centre and half-extents. Without a
  // mesh, a box of no size at the object's position.
  Bounds WorldBounds() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<const Material> shared_;
  std::unique_ptr<Material> own_;
};

}  // namespace tenun

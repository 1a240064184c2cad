#pragma once
// The editor's kain in a world of its own, dressed as the editor dresses it, and rendered into
// an offscreen target of any size. Frames are written as PNGs into $TENUN_TEST_FRAMES when it is
// set, to be looked at.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Png.h"
#include "platform/render/ReadBack.h"
#include "platform/render/RenderResources.h"
#include "platform/render/RenderTarget.h"
#include "scenes/ClothModel.h"
#include "tests/render/GpuTest.h"

namespace tenun::testing {

// The names of the part objects under designGO, in the model's order.
inline const std::vector<std::string>& ClothPartNames() {
  static const std::vector<std::string> names{"Motif",    "Apit",     "LapikPuncaKiri",
                                              "PuncaKain", "TepiKain", "LapikPuncaKanan"};
  return names;
}

class ClothFixture : public GpuTest {
 protected:
  ClothFixture() : previousAssets_(AssetFolder()) {
    SetAssetFolder(TENUN_TEST_ASSET_DIR);
    SceneObject& root = world.CreateObject("Kain");
    model = BuildClothModel(root);
    camera = &BuildClothCamera(root);
  }
  ~ClothFixture() override { SetAssetFolder(previousAssets_); }

  SceneObject& Part(const std::string& name) const { return *model.designGO->Find(name); }
  MeshRenderer& RendererOf(const SceneObject& object) const { return *object.GetComponent<MeshRenderer>(); }

  // As the editor does: the design on the part, its pattern colour on the part's own copy, the
  // background colour on its first child.
  void Dress(const std::string& name, std::shared_ptr<const Material> design, Color pattern, Color background) {
    SceneObject& part = Part(name);
    RendererOf(part).SetMaterial(std::move(design));
    RendererOf(part).GetMaterial().mainColor = pattern;
    if (SceneObject* back = part.Child(0)) RendererOf(*back).GetMaterial().mainColor = background;
  }
  void PaintBody(Color color) { RendererOf(*model.cloth).GetMaterial().mainColor = color; }

  // The first material of a catalog folder, e.g. "Materials/Apit/Jalur Bercorak".
  static std::shared_ptr<Material> Design(const std::string& folder, size_t index = 0) {
    std::vector<std::shared_ptr<Material>> all = LoadAllMaterials(folder);
    return index < all.size() ? all[index] : nullptr;
  }

  // Sizes the view so the cloth's length takes `lengthShare` of the view's width and puts its
  // centre at `centre`.
  void Frame(int width, int height, float lengthShare, Vec2 centre) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera->orthographicSize = kClothLength / lengthShare / aspect / 2;
    camera->targetTexture = std::make_shared<RenderTarget>(width, height);
    CentreClothAt(*camera, *model.cloth, centre);
  }

  RgbImage Render(const std::string& frameName = {}) {
    camera->Render();
    RenderTarget* before = RenderTarget::Active();
    RenderTarget::SetActive(camera->targetTexture.get());
    RgbImage image = ReadPixels(0, 0, camera->targetTexture->Width(), camera->targetTexture->Height());
    RenderTarget::SetActive(before);
    if (const char* folder = std::getenv("TENUN_TEST_FRAMES"); folder && !frameName.empty()) {
      const std::vector<std::uint8_t> png = EncodePng(image);
      WriteAllBytes(std::filesystem::path(folder) / (frameName + ".png"), png);
    }
    return image;
  }

  // Where a world point shows in the last frame size, in pixels from the top left.
  std::array<int, 2> PixelOf(Vec3 point) const {
    const Vec3 at = camera->WorldToViewportPoint(point);
    return {static_cast<int>(at.x * static_cast<float>(camera->targetTexture->Width())),
            static_cast<int>((1 - at.y) * static_cast<float>(camera->targetTexture->Height()))};
  }

  VirtualClock clock;
  World world{clock};
  ClothModel model;
  Camera* camera = nullptr;

 private:
  std::filesystem::path previousAssets_;
};

}  // namespace tenun::testing

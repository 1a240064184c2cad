#include "scenes/SlotTemplate.h"

#include "browser/InstantiateBlock.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "scenes/Kit.h"

namespace tenun {

void RegisterSlotTemplate() {
  RegisterTemplate(InstantiateBlock::kSlotTemplatePath, [](SceneObject& parent) -> SceneObject& {
    return kit::MakeRect(parent, "Load");
  });
}

}  // namespace tenun

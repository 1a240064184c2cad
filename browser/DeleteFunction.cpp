#include "browser/DeleteFunction.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "store/SaveManager.h"

namespace tenun {
namespace {

void Show(const Ref<SceneObject>& object, bool visible) {
  if (SceneObject* live = object.Get()) live->SetActive(visible);
}

}  // namespace

void DeleteFunction::OnStart() {
  Show(deleteGui, false);
  Show(deleteConfirmationGui, false);
}

void DeleteFunction::OpenDeleteGui() {
  Show(loadGui, false);
  Show(deleteGui, true);
}

void DeleteFunction::CloseDeleteGui() {
  Show(deleteGui, false);
  Show(loadGui, true);
}

void DeleteFunction::OpenDeleteConfirmationGui(int n) {
  deleteIndex = n;
  Show(deleteConfirmationGui, true);
}

void DeleteFunction::CloseDeleteConfirmationGui() { Show(deleteConfirmationGui, false); }

void DeleteFunction::DeleteFile() {
  Show(deleteConfirmationGui, false);
  // Hiding the panel empties its grid; it is rebuilt from the shortened list when it comes back.
  Show(deleteGui, false);
  SaveManager* store = SaveManager::Instance();
  const bool deleted = store != nullptr && store->DeleteSaveData(deleteIndex);
  if (!deleted) {
    // Nothing changed: the panel comes back with the design still in it, and the person is told.
    Log("Saved design " + std::to_string(deleteIndex) + " could not be deleted" +
        (store == nullptr ? ": there is no store." : "; the list is as it was."));
    if (onDeleteFailed) onDeleteFailed();
  }
  CallLater(0.25, &DeleteFunction::OpenDeleteGui);
}

}  // namespace tenun

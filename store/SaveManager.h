#pragma once
// The one long-lived store component. The first copy created becomes the instance, survives
// every scene change and loads the saved-design list from the preferences store (creating it
// with the template designs on a first run); a later copy destroys its whole object at once.
// It owns the list and the settings that cross scenes; only the list is persisted, under the
// preferences key "save", as the XML text of a SaveState.
//
// A text under "save" that can't be read is never thrown away: it is moved to the key
// "save.unreadable" (an earlier one there is first moved to "save.unreadable.<date>"), and the
// store starts as on a first run.
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "store/SaveState.h"

namespace tenun {

class Preferences;

class SaveManager : public Component {
 public:
  enum class InitializationType { blank = 0, Load = 1 };

  static constexpr std::string_view kSaveKey = "save";
  static constexpr std::string_view kUnreadableKey = "save.unreadable";

  // The single live instance, or nullptr before the first copy is created (or once its object
  // has been destroyed).
  static SaveManager* Instance();

  std::optional<SaveState> state;
  InitializationType initializationType = InitializationType::blank;
  int index = 0;
  int maxSave = 15;
  bool languageSelected = false;
  int language = 0;  // 0 Malay, 1 English

  void Language(int i);
  // Reads the list, or creates it; runs once, when the instance is established.
  void Load();
  // Writes the whole list under "save"; durable when it returns true.
  bool Save();
  // Replaces the list by the templates alone and saves, in one write (the list stored before
  // stays until that write succeeds).
  void ResetSave();
  // Removes "save" from the preferences store; the list in memory stays.
  void DeleteSave();

 protected:
  void OnCreate() override;

 private:
  void CreateNewTemplate();
  const std::vector<SaveData>& Templates() const;
  bool SetUnreadableAside(Preferences& preferences);

  static inline Ref<SaveManager> instance_;
};

}  // namespace tenun

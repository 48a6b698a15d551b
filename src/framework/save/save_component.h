// The save container: whole records stored as save files in the "Save" folder under the
// persistent data folder, and a periodic autosave driven by real time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "framework/core/mono_singleton.h"
#include "framework/save/save_store.h"

class SaveComponent : public MonoSingleton<SaveComponent> {
 public:
  SaveComponent();

  // Writes `saveObject` to m_DirPath + fileName. False (logged) when the file was not written;
  // the file that was there before is then still in place.
  template <engine::nrbf::NrbfRecord T>
  bool BinarySave(const std::string& fileName, const T& saveObject) {
    return Store().Save(fileName, saveObject);
  }
  // The same for a record already serialized (engine::nrbf::Serialize).
  bool SaveStream(const std::string& fileName, std::span<const std::uint8_t> stream) {
    return Store().WriteRecordStream(fileName, stream);
  }

  // The record in m_DirPath + fileName, or null when the file is missing, too old, unreadable or
  // holds another record class (see SaveStore::Load). `saveUpdateLogic` upgrades a record read
  // from a file whose sub version is below SaveFileSubVersion.
  template <engine::nrbf::NrbfRecord T>
  std::unique_ptr<T> BinaryLoad(const std::string& fileName,
                                const std::function<void(T*, int)>& saveUpdateLogic = nullptr) {
    return Store().Load<T>(fileName, saveUpdateLogic);
  }

  // Deletes the file (and its backup). False (logged) on failure.
  bool RemoveFile(const std::string& fileName);
  // Keeps an unreadable file under a new name ("<file>.damaged-N") before a new record takes
  // its place; answers the new path.
  std::optional<std::string> MoveAside(const std::string& fileName);

  // Switches autosave on: `saveAction` runs whenever more than `autoSaveInterval` real seconds
  // have passed since its last run. Ignored for a missing action or an interval below 10 s.
  void EnableAutoSave(std::function<void()> saveAction, float autoSaveInterval);

  std::string m_DirPath;
  std::int32_t SaveFileSignature = SaveFile::kSignature;
  const std::int32_t SaveFileMainVersion = SaveFile::kMainVersion;
  const std::int32_t SaveFileSubVersion = SaveFile::kSubVersion;
  std::function<void()> m_SaveAction;
  bool m_AutoSaveEnable = false;
  float m_AutoSaveInterval = 0;
  float TimeSinceLastAutoSave = 0;

 protected:
  void Update() override;

 private:
  SaveStore Store() const { return SaveStore(m_DirPath, SaveFileSignature, SaveFileMainVersion, SaveFileSubVersion); }
};

// An engine with its own data folder and content root for localization tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/localization/localization_component.h"

namespace loc_test {

namespace fs = std::filesystem;

// Makes a new folder under the system's temporary directory. The random number keeps test
// processes that run side by side out of each other's files.
inline fs::path MakeTempDir(const char* tag) {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / (std::string("qo_loc_") + tag + "_" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

// Creates the parent folders first, because ofstream does not. Binary mode keeps line breaks as
// given, and the temporary stream closes at the end of the statement, so the file is complete on
// return.
inline void WriteFile(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The entries go in as they stand, without escaping, so a test can also pass faulty ones.
inline std::string Dict(std::string_view language, std::string_view strings) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dictionaries><Dictionary Language=\"" + std::string(language) +
         "\">" + std::string(strings) + "</Dictionary></Dictionaries>";
}

// An engine with its own data folder and content root; the device language is fixed.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempDir("case");
    // The path and the language are set before the engine starts. TearDown destroys the engine
    // first and then undoes both, as they are set on the application and not on the engine object.
    engine::Application::SetPersistentDataPath((root_ / "data").string());
    engine::Application::SetSystemLanguageOverride(std::string("zh-CN"));
    eng_.emplace();
    fs::create_directories(root_ / "content");
  }
  void TearDown() override {
    eng_.reset();
    engine::Application::SetSystemLanguageOverride(std::nullopt);
    engine::Application::SetPersistentDataPath("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A dictionary text asset with its labels.
  void AddText(const std::string& key, std::string_view text, std::string_view labels) {
    WriteFile(root_ / "content" / key, text);
    // The labels lie beside the asset in a file named after its key, one label a line.
    WriteFile(root_ / "content" / (key + ".labels"), labels);
  }
  // Tests write their texts first and then call this.
  void UseContent() { ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_ / "content")); }

  // A component with the given scene settings, woken now.
  LocalizationComponent* Make(bool useSystem = false, Language def = Language::ChineseSimplified,
                              std::vector<Language> supported = {Language::ChineseSimplified, Language::English},
                              bool development = false) {
    auto* go = engine::GameObject::Create("Localization");
    // An inactive object keeps the component from waking while its settings are still being filled
    // in. SetActive(true) then wakes it, and it chooses its language from them.
    go->SetActive(false);
    auto* loc = go->AddComponent<LocalizationComponent>();
    loc->UseSystemLanguageForFirstLaunch = useSystem;
    loc->DefaultSupportLanguage = def;
    loc->SupportLanguages = std::move(supported);
    loc->Development = development;
    go->SetActive(true);
    return loc;
  }

  void Load(LocalizationComponent* loc) {
    bool done = false;
    loc->LoadLanguageDictionary([&] { done = true; });
    // Runs frames until the callback has come, ten at most, so a load that never ends fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 10 && !done; ++i) eng_->StepFrames(1);
    ASSERT_TRUE(done);
  }

  fs::path root_;
  std::optional<engine::Engine> eng_;
};

}  // namespace loc_test

// The authored form templates and dictionaries: every tag's template exists, instantiates,
// binds every field, and names only dictionary keys both languages have; every form can be
// shown, stacked, closed and released.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <set>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/account/account_components.h"
#include "framework/localization/localization_xml.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_form_placeholder.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/collection/illustrated.h"
#include "screens/hall/guide_talks.h"
#include "framework/ui/ui_root.h"

namespace {

const Language kLanguages[] = {Language::ChineseSimplified, Language::English};

// Runs against the real content folder with a fresh data folder for each test. The engine sits in
// an optional so that SetUp can choose paths and language before it exists, and TearDown can end
// it before those are undone.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps test processes that run side by side out of each other's stored
    // settings.
    data_ = std::filesystem::temp_directory_path() / ("qo_content_" + std::to_string(rd()));
    engine::Application::SetPersistentDataPath(data_.string());
    engine::Application::SetSystemLanguageOverride(std::string("zh-CN"));
    eng_.emplace();
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(QO_CONTENT_DIR));
    // The templates name these components and forms by type, so they are registered before any
    // template is instantiated.
    RegisterAccountComponents();
    RegisterAwardForms();
    RegisterCodexForms();
    UIRoot::Create();
  }
  void TearDown() override {
    // The engine goes first, while its data path is still valid; the folder is deleted last. The
    // error_code overload keeps a failed delete from throwing out of TearDown.
    eng_.reset();
    engine::Application::SetPersistentDataPath("");
    engine::Application::SetSystemLanguageOverride(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  template <typename F>
  void StepUntil(F done) {
    // Gives up after ten frames without reporting it, so callers check the condition again
    // afterwards.
    for (int i = 0; i < 10 && !done(); ++i) eng_->StepFrames(1);
  }
  // Loads the dictionary of the language chosen at start (Chinese on a Chinese device).
  void LoadDictionary() {
    bool done = false;
    LocalizationComponent::Instance()->LoadLanguageDictionary([&] { done = true; });
    StepUntil([&] { return done; });
    ASSERT_TRUE(done);
  }
  // Every key of both dictionary texts of `language`; fails on anything the loader would skip.
  std::set<std::string> DictionaryKeys(Language language) {
    auto h = engine::Assets::Get().LoadTextsWithLabels({std::string(ToString(language)), "LocalizationXml"});
    StepUntil([&] { return h.IsDone(); });
    EXPECT_TRUE(h.succeeded()) << ToString(language);
    // `keys` collects over both texts, so a key that appears once in each of them counts as a
    // duplicate too.
    std::set<std::string> keys, names;
    for (const engine::TextAsset* t : h.assets()) {
      names.insert(t->name);
      LocalizationXml xml(language);
      std::vector<std::string> skipped;
      try {
        xml.ParseLocalizationXml(t->text, &skipped);
      } catch (const LocalizationXmlError& e) {
        // Recorded as a failure without leaving the function, so one broken text does not hide
        // problems in the other.
        ADD_FAILURE() << t->key << ": " << e.what();
      }
      EXPECT_TRUE(skipped.empty()) << t->key;
      for (const auto& [key, value] : xml.KeyValue()) {
        EXPECT_FALSE(key.empty()) << t->key;
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key << " in " << t->key;
      }
    }
    // Compares the whole set of names: a missing text fails, and so does an extra one carrying the
    // same labels.
    EXPECT_EQ(names, (std::set<std::string>{"LocalizationSceneDictionary", "LocalizationScriptDictionary"}))
        << ToString(language);
    return keys;
  }

  std::filesystem::path data_;
  std::optional<engine::Engine> eng_;
};

TEST_F(ContentTest, StartUpSceneHasTheTwoUiLayers) {
  engine::GameObject* up = engine::GameObject::Find("UIRoot/Up");
  engine::GameObject* bottom = engine::GameObject::Find("UIRoot/Bottom");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(bottom, nullptr);
  // Later siblings are drawn over earlier ones, so the order under UIRoot decides which layer is
  // in front.
  EXPECT_GT(up->transform()->GetSiblingIndex(), bottom->transform()->GetSiblingIndex()) << "Up draws above Bottom";
  EXPECT_EQ(UIRoot::Create(), engine::GameObject::Find("UIRoot")) << "built once";
}

TEST_F(ContentTest, BothLanguagesHaveTheSameKeys) {
  EXPECT_EQ(DictionaryKeys(Language::ChineseSimplified), DictionaryKeys(Language::English));
}

TEST_F(ContentTest, EveryDictionaryLoadsCleanly) {
  for (Language language : kLanguages) {
    // Written before the component is added, because the language is checked right after that and
    // the load uses it.
    engine::Prefs::SetString("Setting.Language", ToString(language));
    auto* go = engine::GameObject::Create(std::string("Localization ") + std::string(ToString(language)));
    auto* loc = go->AddComponent<LocalizationComponent>();
    ASSERT_EQ(loc->GetLanguage(), language);
    // Capturing begins after the component exists, so the records checked below come from loading
    // the dictionary.
    engine::LogCapture log;
    bool done = false;
    loc->LoadLanguageDictionary([&] { done = true; });
    StepUntil([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_GT(loc->dictionarySize(), 0u);
    for (const auto& r : log.records()) EXPECT_LT(r.level, engine::LogLevel::Warning) << r.message;
    // Removed at once, so the component of one language is gone before the next is created.
    engine::GameObject::DestroyImmediate(go);
  }
}

TEST_F(ContentTest, EveryTemplateBindsAndUsesKnownKeys) {
  const std::set<std::string> zh = DictionaryKeys(Language::ChineseSimplified);
  const std::set<std::string> en = DictionaryKeys(Language::English);
  engine::Transform* bottom = UIRoot::Bottom();
  LoadDictionary();
  for (const auto& [tag, path] : UIFormConst::_dicUIFormTagToPath()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(engine::Assets::Get().Exists(path));
    auto h = engine::Assets::Get().LoadTemplate(path);
    StepUntil([&] { return h.IsDone(); });
    auto tpl = h.objectTemplate();
    ASSERT_NE(tpl, nullptr);
    // Starts after the template has loaded, so a warning found below comes from instantiating or
    // binding this form.
    engine::LogCapture log;
    engine::GameObject* obj = tpl->Instantiate(bottom);
    ASSERT_NE(obj, nullptr);
    auto* form = obj->GetComponent<UIFormBase>();
    ASSERT_NE(form, nullptr) << "no form component at the root";
    EXPECT_TRUE(form->bindingOk());
    // bindingOk is a plain yes or no. Binding the tree again here returns the separate errors,
    // which lets a failure name what did not bind.
    const UIBinding::Result bound = UIBinding::BindTree(obj, path);
    EXPECT_TRUE(bound.ok);
    for (const std::string& e : bound.errors) ADD_FAILURE() << e;
    // Without this, a template that binds nothing at all would pass the checks above.
    EXPECT_FALSE(bound.rows.empty());
    // A key must be in both dictionaries, since the same template serves either language.
    for (auto* t : obj->GetComponentsInChildren<LocalizedText>(true)) {
      EXPECT_TRUE(zh.count(t->LocalizationKey)) << t->LocalizationKey;
      EXPECT_TRUE(en.count(t->LocalizationKey)) << t->LocalizationKey;
    }
    for (auto* i : obj->GetComponentsInChildren<LocalizedImage>(true)) {
      EXPECT_TRUE(zh.count(i->LocalizationKey)) << i->LocalizationKey;
      EXPECT_TRUE(en.count(i->LocalizationKey)) << i->LocalizationKey;
    }
    for (const auto& r : log.records()) EXPECT_LT(r.level, engine::LogLevel::Warning) << r.message;
    // The copy is destroyed before the handle to its template is released.
    engine::GameObject::DestroyImmediate(obj);
    engine::Assets::Get().Release(h);
  }
}

// Stacks every form but the battle form, closes them from the top down, reopens one to try its
// close button, then shows the battle form, which must clear the rest away.
TEST_F(ContentTest, EveryFormCanBeShownStackedClosedAndReleased) {
  ManagerWindows& wm = ManagerWindows::Instance();
  engine::Transform* bottom = UIRoot::Bottom();
  LoadDictionary();
  std::vector<UIFormTag> tags;
  // The battle form is held back because showing it in Normal mode drops the entries of the
  // others, which would spoil the stack count.
  for (const auto& [tag, path] : UIFormConst::_dicUIFormTagToPath())
    if (tag != UIFormTag::UIForm_GameScene) tags.push_back(tag);

  for (UIFormTag tag : tags) {
    bool shown = false;
    wm.ShowUIWindow(tag, UIFormShowMode::StackHideLast, bottom, [&] { shown = true; });
    StepUntil([&] { return shown; });
    ASSERT_TRUE(shown) << ToString(tag);
    EXPECT_TRUE(wm.GetForm(tag)->IsShowing()) << ToString(tag);
  }
  EXPECT_EQ(wm.StackForms().size(), tags.size());
  // Reverse order closes the top of the stack each time. Closing hides a form but keeps its entry,
  // which is why GetForm still returns it on the next line.
  for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
    wm.CloseUIWindow(*it);
    EXPECT_FALSE(wm.GetForm(*it)->IsShowing()) << ToString(*it);
  }
  EXPECT_TRUE(wm.StackForms().empty());

  // The placeholder's close button closes it.
  bool shown = false;
  wm.ShowUIWindow(UIFormTag::UIForm_Setting, UIFormShowMode::StackHideLast, bottom, [&] { shown = true; });
  // No frames are stepped here: the form was loaded earlier and kept, so it is available straight
  // after the call.
  auto* setting = dynamic_cast<UIFormPlaceholder*>(wm.GetForm(UIFormTag::UIForm_Setting));
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(setting->m_CloseButton, nullptr);
  setting->m_CloseButton->Press();
  EXPECT_FALSE(setting->IsShowing());
  // The Chinese title follows from the system language override in SetUp, for which LoadDictionary
  // loaded the texts.
  EXPECT_EQ(setting->m_TitleText->text(), "设置");

  bool battle = false;
  wm.ShowUIWindow(UIFormTag::UIForm_GameScene, UIFormShowMode::Normal, bottom, [&] { battle = true; });
  StepUntil([&] { return battle; });
  ASSERT_TRUE(battle);
  for (UIFormTag tag : tags) EXPECT_FALSE(wm.HasEntry(tag)) << ToString(tag);
  // The entries are gone at once, but the objects leave the hierarchy a frame later, so the child
  // count is read after a step.
  eng_->StepFrames(1);
  EXPECT_EQ(bottom->childCount(), 1) << "only the battle form is left";
  wm.ReleaseUIWindow(UIFormTag::UIForm_GameScene);
  wm.Release();
  eng_->StepFrames(1);
  EXPECT_EQ(bottom->childCount(), 0);
}

}  // namespace

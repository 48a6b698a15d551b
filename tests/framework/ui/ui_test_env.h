// An engine over a content folder of its own for window-manager tests, with a test form that
// logs what happens to it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"

// Every form event of every TestForm, as "<template name>:<event>".
inline std::vector<std::string>& FormLog() {
  // The function-local static gives one log to all translation units that include this header. It
  // outlives each test, so UiTest::SetUp clears it.
  static std::vector<std::string> log;
  return log;
}

class TestForm : public UIFormBase {
  QO_COMPONENT(TestForm, "TestForm")
 public:
  void InitUI() override {
    ++inits;
    FormLog().push_back(gameObject()->name() + ":init");
    // The lambda reads onClose at click time, so a test can set it after the form has loaded;
    // while it is empty a click does nothing.
    if (m_CloseButton) RegisterButton(m_CloseButton, [this] { if (onClose) onClose(this); });
  }
  void ResetUI() override {
    ++resets;
    FormLog().push_back(gameObject()->name() + ":reset");
  }
  void BindFields(UIFieldBinder& b) override {
    // A template without a Close child leaves m_CloseButton null, which InitUI checks before it
    // registers the button.
    if (gameObject()->transform()->Find("Close")) QO_BIND(b, m_CloseButton, "Close");
  }
  void OnEnable() override { FormLog().push_back(gameObject()->name() + ":enable"); }
  void OnDisable() override { FormLog().push_back(gameObject()->name() + ":disable"); }
  int inits = 0;
  int resets = 0;
  engine::Button* m_CloseButton = nullptr;
  std::function<void(TestForm*)> onClose;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() / ("qo_ui_" + std::to_string(rd()));
    engine::Application::SetPersistentDataPath((root_ / "data").string());
    for (const auto& [tag, path] : UIFormConst::_dicUIFormTagToPath()) {
      // Takes the file name without folder and extension: "UI/Bag.prefab" has its slash at 2 and
      // its dot at 6, so substr(3, 3) gives "Bag".
      const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
      Write(path, R"({"name": ")" + name + R"(", "components": [{"$type": "RectTransform"}, {"$type": "TestForm"}],
                      "children": [{"name": "Close", "components": [{"$type": "RectTransform"}, {"$type": "Image"}, {"$type": "Button"}]}]})");
    }
    FormLog().clear();
    eng_.emplace();
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_ / "content"));
    UIRoot::Create();
    up_ = UIRoot::Up();
    bottom_ = UIRoot::Bottom();
  }
  void TearDown() override {
    // The engine goes first, while its content folder still exists. The error_code overload of
    // remove_all then keeps a failed cleanup from throwing.
    eng_.reset();
    engine::Application::SetPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void Write(const std::string& key, const std::string& text) {
    const auto file = root_ / "content" / key;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads the file.
    std::ofstream(file, std::ios::binary) << text;
  }
  void Rescan() { ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_ / "content")); }

  ManagerWindows& wm() { return ManagerWindows::Instance(); }
  // Null when the tag has no form or the form is not a TestForm.
  TestForm* Form(UIFormTag tag) { return dynamic_cast<TestForm*>(wm().GetForm(tag)); }
  bool Showing(UIFormTag tag) {
    UIFormBase* f = wm().GetForm(tag);
    return f && f->IsShowing() && f->gameObject()->activeSelf();
  }
  // Shows the form and steps until its template has loaded.
  TestForm* Show(UIFormTag tag, UIFormShowMode mode, engine::Transform* parent = nullptr) {
    bool done = false;
    wm().ShowUIWindow(tag, mode, parent ? parent : bottom_, [&] { done = true; });
    // Loading may take several frames. The limit of ten turns a template that never loads into a
    // failed expectation instead of an endless loop.
    for (int i = 0; i < 10 && !done; ++i) eng_->StepFrames(1);
    EXPECT_TRUE(done) << ToString(tag);
    return Form(tag);
  }
  std::vector<UIFormTag> StackTags() {
    std::vector<UIFormTag> out;
    for (UIFormBase* f : wm().StackForms()) out.push_back(f->GetUIFormTag());
    return out;
  }

  std::filesystem::path root_;
  // Optional so that SetUp can set the data path and write the templates before the engine exists,
  // and TearDown can destroy it before deleting them.
  std::optional<engine::Engine> eng_;
  engine::Transform* up_ = nullptr;
  engine::Transform* bottom_ = nullptr;
};

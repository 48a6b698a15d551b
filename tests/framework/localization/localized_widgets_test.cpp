/*
 * Runs localized text and image widgets against a live localization component and checks what they
 * show. The component is made first in each test, because a widget looks up its key when its
 * object becomes active, and its fields must be set before that moment. Later dictionary or
 * language changes reach a widget through DoLocalize, or through ChangeLanguage, which updates
 * live widgets itself. Sprite loads and language changes finish over later frames, so those tests
 * step the engine in bounded loops.
 */
#include "loc_test_env.h"

#include "engine/gfx/gfx_components.h"
#include "engine/gfx/rect_transform.h"
#include "framework/assets/sprites_manager.h"
#include "framework/localization/localized_widgets.h"

namespace {

using namespace loc_test;

class LocalizedWidgetTest : public LocalizationTest {
 protected:
  // A widget of type W added to an inactive object, set up by `setup`, then woken.
  template <typename W, typename F>
  W* MakeWidget(F setup) {
    auto* go = engine::GameObject::Create("Widget");
    // The object stays inactive while `setup` runs, since activation localizes at once: a key or
    // font size set after SetActive(true) would miss that first lookup.
    go->SetActive(false);
    engine::RectTransform::Of(go);
    W* w = go->AddComponent<W>();
    setup(w);
    go->SetActive(true);
    return w;
  }
};

// A failed lookup shows the marker "<NoKey>" followed by the key. Adding the string afterwards
// does not update the widget; DoLocalize has to repeat the lookup.
TEST_F(LocalizedWidgetTest, TextCreatedBeforeTheDictionaryShowsNoKeyUntilLocalizedAgain) {
  LocalizationComponent* loc = Make();
  auto* text = MakeWidget<LocalizedText>([](LocalizedText* t) { t->LocalizationKey = "[Hall.Start]"; });
  EXPECT_EQ(text->text(), "<NoKey>[Hall.Start]");
  ASSERT_TRUE(loc->AddRawString("[Hall.Start]", "开始"));
  text->DoLocalize();
  EXPECT_EQ(text->text(), "开始");
  EXPECT_EQ(text->GetContent(), "开始");
  EXPECT_EQ(text->GetLocalizationKey(), "[Hall.Start]");
}

// "[Any]" is not in the dictionary, so a lookup would have replaced "authored" with the marker
// text.
TEST_F(LocalizedWidgetTest, DisabledTextKeepsItsText) {
  Make();
  auto* text = MakeWidget<LocalizedText>([](LocalizedText* t) {
    t->LocalizationKey = "[Any]";
    t->EnableText = false;
    t->SetText("authored");
  });
  EXPECT_EQ(text->text(), "authored");
  EXPECT_FALSE(text->EnableLocalization());
}

TEST_F(LocalizedWidgetTest, FontSizeFollowsTheLanguageEntry) {
  LocalizationComponent* loc = Make();
  auto* text = MakeWidget<LocalizedText>([](LocalizedText* t) {
    t->LocalizationKey = "[K]";
    t->SetFontSize(30);
    t->LocalizationData = {TextData{Language::English, true, 24}, TextData{Language::ChineseSimplified, false, 99}};
  });
  EXPECT_EQ(text->fontSize(), 30) << "an entry with its size switched off keeps the size";
  // 50 differs from both the size at creation (30) and the unused entry size (99), so the check
  // below tells a size left alone from one restored.
  text->SetFontSize(50);
  text->DoLocalize();
  EXPECT_EQ(text->fontSize(), 50);

  loc->SetLanguage(Language::English);
  text->DoLocalize();
  EXPECT_EQ(text->fontSize(), 24);

  // The text stands at 24 here and was set to 50 before that; getting 30 shows that the size
  // recorded at activation is used, not the latest one.
  loc->SetLanguage(Language::Japanese);
  text->DoLocalize();
  EXPECT_EQ(text->fontSize(), 30) << "a language without an entry gets the size at creation";
}

TEST_F(LocalizedWidgetTest, LanguageSwitchRelocalizesLiveWidgetsOnly) {
  AddText("Loc/zh/LocalizationSceneDictionary.xml", Dict("ChineseSimplified", R"(<String Key="[Hi]" Value="你好"/>)"),
          "ChineseSimplified\nLocalizationXml");
  AddText("Loc/en/LocalizationSceneDictionary.xml", Dict("English", R"(<String Key="[Hi]" Value="Hello"/>)"),
          "English\nLocalizationXml");
  UseContent();
  LocalizationComponent* loc = Make();
  Load(loc);
  auto* kept = MakeWidget<LocalizedText>([](LocalizedText* t) { t->LocalizationKey = "[Hi]"; });
  auto* gone = MakeWidget<LocalizedText>([](LocalizedText* t) { t->LocalizationKey = "[Hi]"; });
  EXPECT_EQ(kept->text(), "你好");
  engine::GameObject::Destroy(gone->gameObject());
  // The frame lets the destroyed widget go before the switch starts. The other one must then
  // change without a DoLocalize call from the test.
  eng_->StepFrames(1);
  bool finished = false;
  loc->ChangeLanguage(Language::English, [&] { finished = true; });
  // The limit of 10 frames turns a switch that never finishes into a failed assertion instead of a
  // hang.
  for (int i = 0; i < 10 && !finished; ++i) eng_->StepFrames(1);
  ASSERT_TRUE(finished);
  EXPECT_EQ(kept->text(), "Hello");
}

// A language in a template may be a name or a number: 8 reads as ChineseSimplified. The recorded
// original size is 40, so template fields are applied before the widget records it.
TEST_F(LocalizedWidgetTest, TextReadsItsTemplateFields) {
  engine::RegisterGfxComponents();
  Make();
  auto tpl = engine::ObjectTemplate::Parse(R"({"name": "T", "components": [{"$type": "RectTransform"},
      {"$type": "LocalizedText", "LocalizationKey": "[X]", "fontSize": 40,
       "LocalizationData": [{"Language": "English", "EnableFontSize": true, "FontSize": 32}, {"Language": 8}]}]})",
                                           "test");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* obj = tpl->Instantiate(nullptr);
  ASSERT_NE(obj, nullptr);
  auto* text = obj->GetComponent<LocalizedText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->LocalizationKey, "[X]");
  EXPECT_EQ(text->text(), "<NoKey>[X]");
  ASSERT_EQ(text->LocalizationData.size(), 2u);
  EXPECT_EQ(text->LocalizationData[0].Language, Language::English);
  EXPECT_EQ(text->LocalizationData[0].FontSize, 32);
  EXPECT_EQ(text->LocalizationData[1].Language, Language::ChineseSimplified);
  EXPECT_EQ(text->m_OriginalTextData.FontSize, 40);

  engine::LogCapture log;
  // Parse still returns a template here; the unknown language name makes Instantiate give null
  // rather than fall back to some other language.
  EXPECT_EQ(engine::ObjectTemplate::Parse(
                R"({"components": [{"$type": "LocalizedText", "LocalizationData": [{"Language": "Elvish"}]}]})", "bad")
                ->Instantiate(nullptr),
            nullptr);
  EXPECT_TRUE(log.Contains("unknown language \"Elvish\""));
}

TEST_F(LocalizedWidgetTest, ImageLoadsTheSpriteNamedByItsKey) {
  AddText("Assets/Sprites/en/Title.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="20"/>)", "");
  AddText("Assets/Sprites/Other.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)", "");
  UseContent();
  LocalizationComponent* loc = Make();
  ASSERT_TRUE(loc->AddRawString("[TitleImage]", "Assets/Sprites/en/Title.svg"));
  auto* img = MakeWidget<LocalizedImage>([](LocalizedImage* i) { i->LocalizationKey = "[TitleImage]"; });
  EXPECT_EQ(img->sprite(), nullptr) << "loading";
  for (int i = 0; i < 5 && !img->sprite(); ++i) eng_->StepFrames(1);
  ASSERT_NE(img->sprite(), nullptr);
  EXPECT_EQ(img->spriteKey(), "Assets/Sprites/en/Title.svg");
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (engine::Vector2{64, 20})) << "native size";

  // A cached sprite is applied at once.
  bool loaded = false;
  SpritesManager::Instance().LoadSprite("Assets/Sprites/Other.svg", [&] { loaded = true; });
  for (int i = 0; i < 5 && !loaded; ++i) eng_->StepFrames(1);
  // This overload takes the sprite path itself, not a key. No frame is stepped before the checks,
  // so the sprite must be applied within the call.
  img->DoLocalize(std::string("Assets/Sprites/Other.svg"));
  EXPECT_EQ(img->spriteKey(), "Assets/Sprites/Other.svg");
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (engine::Vector2{10, 10}));
}

TEST_F(LocalizedWidgetTest, ImageKeepsItsSpriteForAMissingKey) {
  Make();
  auto sprite = engine::Sprite::FromImage("Assets/Sprites/Authored.svg", 8, 8);
  auto* img = MakeWidget<LocalizedImage>([&](LocalizedImage* i) {
    i->LocalizationKey = "[Missing]";
    i->SetSprite(sprite);
  });
  EXPECT_EQ(img->sprite(), sprite);
  // Unlike text, an image gets empty content for a missing key, with no marker that could be taken
  // for a sprite path.
  EXPECT_EQ(img->GetContent(), "");
  // A load started by mistake would have these frames to finish and replace the sprite.
  eng_->StepFrames(3);
  EXPECT_EQ(img->sprite(), sprite);
}

}  // namespace

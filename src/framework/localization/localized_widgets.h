// Text and image widgets that fill themselves from their dictionary key when they are created,
// and again when the language is switched at run time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/gfx/graphic.h"
#include "framework/localization/localization_component.h"

struct TextData {
  ::Language Language = ::Language::Unspecified;
  bool EnableFontSize = false;
  std::int32_t FontSize = 0;
};

struct ImageData {
  ::Language Language = ::Language::Unspecified;
  engine::Color Color = engine::Color::white();
};

namespace engine::detail {
// A language in a template: its member name or its number.
template <>
struct FieldValue<::Language> {
  static bool From(const nlohmann::json& j, ::Language& out, std::string& why);
};
template <>
struct FieldValue<TextData> {
  static bool From(const nlohmann::json& j, TextData& out, std::string& why);
};
template <>
struct FieldValue<ImageData> {
  static bool From(const nlohmann::json& j, ImageData& out, std::string& why);
};
}  // namespace engine::detail

// Template fields: "LocalizationKey" (string), "EnableText" (bool) and "LocalizationData"
// ([{"Language": "English", "EnableFontSize": true, "FontSize": 30}, ...]) beside the fields
// of a Text.
class LocalizedText : public engine::Text, public ILocalizedCom {
  QO_COMPONENT(LocalizedText, "LocalizedText")
 public:
  bool EnableText = true;
  std::string LocalizationKey;
  ::Language m_SelectDisplayLanguage = ::Language::Unspecified;
  TextData m_OriginalTextData;
  std::vector<TextData> LocalizationData;

  bool EnableLocalization() const override { return EnableText; }
  std::string GetLocalizationKey() const override { return LocalizationKey; }
  std::string GetContent() const override { return text(); }
  // The text becomes GS(LocalizationKey); the font size that of the current language's entry,
  // or the size at creation for a language without one.
  void DoLocalize() override;

  void ReadFields(const engine::FieldReader& in);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<LocalizationComponent> registeredWith_;
};

// Template fields: "LocalizationKey" (its value in the dictionary is the sprite's asset key)
// "EnableImage" and "LocalizationData" ([{"Language": ..., "Color": ...}]) beside the fields of
// an Image.
class LocalizedImage : public engine::Image, public ILocalizedCom {
  QO_COMPONENT(LocalizedImage, "LocalizedImage")
 public:
  bool EnableImage = true;
  std::string LocalizationKey;
  ::Language m_SelectDisplayLanguage = ::Language::Unspecified;
  ImageData m_OriginalImageData;
  std::vector<ImageData> LocalizationData;

  bool EnableLocalization() const override { return EnableImage; }
  std::string GetLocalizationKey() const override { return LocalizationKey; }
  std::string GetContent() const override { return {}; }
  // Shows the sprite named by GS(LocalizationKey); a "<NoKey>" answer keeps the sprite.
  void DoLocalize() override;
  // Shows the sprite of `path` at its native size, from the sprite cache at once or once it
  // has loaded (a failed load clears the sprite).
  void DoLocalize(const std::string& path);

  void ReadFields(const engine::FieldReader& in);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<LocalizationComponent> registeredWith_;
};

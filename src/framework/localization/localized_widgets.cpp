/*
 * Fills texts and images from the dictionary and reads their per-language settings from JSON
 * templates. On waking, a widget records its original look, registers with the
 * LocalizationComponent if there is one, and localizes itself once; the component can later call
 * DoLocalize through the ILocalizedCom interface. On destruction it takes itself off that list.
 * Images go one step further than texts: the dictionary value is a sprite path, which may have to
 * be loaded first.
 */
#include "framework/localization/localized_widgets.h"

#include "framework/assets/sprites_manager.h"

namespace engine::detail {

bool FieldValue<::Language>::From(const nlohmann::json& j, ::Language& out, std::string& why) {
  if (j.is_string()) {
    const auto parsed = ParseLanguage(j.get<std::string>());
    if (!parsed) {
      why = "unknown language \"" + j.get<std::string>() + "\"";
      return false;
    }
    out = *parsed;
    return true;
  }
  long long v = 0;
  // Numbers are accepted from 0 to kLanguageCount - 1, so the cast below stays within that range.
  if (!ReadInteger(j, v, 0, kLanguageCount - 1, why)) return false;
  out = static_cast<::Language>(v);
  return true;
}

bool FieldValue<TextData>::From(const nlohmann::json& j, TextData& out, std::string& why) {
  if (!j.is_object()) {
    why = "expected an object";
    return false;
  }
  // Fields are read into a local value and copied to out only at the end, so a failed read leaves
  // out unchanged. Absent fields keep their defaults: an object with only FontSize 30 has
  // EnableFontSize false, and the size is not applied.
  TextData d;
  long long size = 0;
  if (j.contains("Language") && !FieldValue<::Language>::From(j["Language"], d.Language, why)) return false;
  if (j.contains("EnableFontSize") && !ReadBool(j["EnableFontSize"], d.EnableFontSize, why)) return false;
  if (j.contains("FontSize")) {
    if (!ReadInteger(j["FontSize"], size, 0, 10000, why)) return false;
    d.FontSize = static_cast<std::int32_t>(size);
  }
  out = d;
  return true;
}

bool FieldValue<ImageData>::From(const nlohmann::json& j, ImageData& out, std::string& why) {
  if (!j.is_object()) {
    why = "expected an object";
    return false;
  }
  ImageData d;
  if (j.contains("Language") && !FieldValue<::Language>::From(j["Language"], d.Language, why)) return false;
  if (j.contains("Color") && !ReadColor(j["Color"], d.Color, why)) return false;
  out = d;
  return true;
}

}  // namespace engine::detail

// ---- LocalizedText -------------------------------------------------------------------------

void LocalizedText::ReadFields(const engine::FieldReader& in) {
  engine::Text::ReadFields(in);
  in.Read("EnableText", EnableText);
  in.Read("LocalizationKey", LocalizationKey);
  in.Read("LocalizationData", LocalizationData);
}

void LocalizedText::Awake() {
  engine::Text::Awake();
  // Must run before DoLocalize, which may change the font size; this copy is the fallback for
  // languages without an entry.
  m_OriginalTextData = TextData{::Language::Unspecified, true, fontSize()};
  if (LocalizationComponent* loc = LocalizationComponent::Instance()) {
    registeredWith_.Reset(loc);
    loc->RegisterLocalizedCom(this);
  }
  DoLocalize();
}

void LocalizedText::OnDestroy() {
  engine::Text::OnDestroy();
  // The component's list holds plain pointers, so the widget has to leave it before it is gone.
  // The stored reference names the component it registered with, whatever Instance() would return
  // by now.
  if (LocalizationComponent* loc = registeredWith_.get()) loc->RemoveLocalizedCom(this);
  registeredWith_.Reset();
}

void LocalizedText::DoLocalize() {
  if (EnableText) SetText(LocalizationComponent::GS(LocalizationKey));
  LocalizationComponent* loc = registeredWith_.get();
  const ::Language current = loc ? loc->GetLanguage() : ::Language::Unspecified;
  const TextData* chosen = &m_OriginalTextData;
  // The first entry of the current language wins. With entries for English at 30 and English at
  // 24, 30 is used.
  for (const TextData& d : LocalizationData)
    if (d.Language == current) {
      chosen = &d;
      break;
    }
  if (chosen->EnableFontSize) SetFontSize(chosen->FontSize);
}

// ---- LocalizedImage ------------------------------------------------------------------------

void LocalizedImage::ReadFields(const engine::FieldReader& in) {
  engine::Image::ReadFields(in);
  in.Read("EnableImage", EnableImage);
  in.Read("LocalizationKey", LocalizationKey);
  in.Read("LocalizationData", LocalizationData);
}

void LocalizedImage::Awake() {
  engine::Image::Awake();
  m_OriginalImageData = ImageData{::Language::Unspecified, color()};
  if (LocalizationComponent* loc = LocalizationComponent::Instance()) {
    registeredWith_.Reset(loc);
    loc->RegisterLocalizedCom(this);
  }
  DoLocalize();
}

void LocalizedImage::OnDestroy() {
  engine::Image::OnDestroy();
  if (LocalizationComponent* loc = registeredWith_.get()) loc->RemoveLocalizedCom(this);
  registeredWith_.Reset();
}

void LocalizedImage::DoLocalize() {
  if (!EnableImage) return;
  const std::string path = LocalizationComponent::GS(LocalizationKey);
  // A missing key yields a text starting with "<NoKey>", which is not a path, so the current
  // sprite stays. The search matches "NoKey" anywhere, so a real path containing it is skipped
  // too.
  if (!path.empty() && path.find("NoKey") == std::string::npos) DoLocalize(path);
}

void LocalizedImage::DoLocalize(const std::string& path) {
  if (!EnableImage) return;
  SpritesManager& sprites = SpritesManager::Instance();
  // A sprite that is already available is shown at once, without a callback.
  if (engine::SpritePtr sp = sprites.GetSprite(path)) {
    SetSprite(sp);
    SetNativeSize();
    return;
  }
  // The load may finish after the widget was destroyed. The callback therefore holds a Ref instead
  // of the raw pointer and does nothing when get() returns null.
  engine::Ref<LocalizedImage> self(this);
  sprites.LoadSprite(path, [self](const engine::SpritePtr& sprite) {
    LocalizedImage* me = self.get();
    if (!me) return;
    me->SetSprite(sprite);
    // Comes after SetSprite because the native size depends on the sprite being shown.
    me->SetNativeSize();
  });
}

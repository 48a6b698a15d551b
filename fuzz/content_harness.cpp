/*
 * Feeds raw bytes to the readers of authored content and reports whether they were accepted. Each
 * entry point calls Quiet, views the input as text without copying it and runs one reader; some
 * then push the result a step further, by instantiating a template or unescaping parsed values.
 * Whatever outlives a call, such as the ConfigAssets instance or a created object, is reset or
 * destroyed before returning, so one input does not influence the next. An abort or an uncaught
 * exception is what the fuzzer sees as a finding.
 */
#include "content_harness.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/config_assets.h"
#include "data/config/config_source.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/text_layout.h"
#include "framework/account/account_components.h"
#include "framework/core/text_format.h"
#include "framework/localization/localization_xml.h"
#include "framework/localization/regex_unescape.h"
#include "quiet.h"

namespace fuzz {
namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

// The first two NUL bytes separate the records and the third record takes all that remains,
// further NULs included: "a\0b\0c\0d" gives "a", "b" and "c\0d". With fewer separators the later
// records are not set at all, so a reference to them finds nothing.
bool ReadConfigRecords(const std::uint8_t* data, std::size_t size) {
  Quiet();
  std::string_view rest = Text(data, size);
  auto source = std::make_shared<MemoryConfigSource>(ConfigSourceDelivery::Immediate);
  for (int i = 0; i < 3; ++i) {
    const std::size_t cut = i < 2 ? rest.find('\0') : std::string_view::npos;
    source->Set("Assets/Fuzz/Record_" + std::to_string(i) + ".asset", std::string(rest.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  // Resetting first drops records cached from an earlier input under the same three paths. The
  // callback writes to a local variable that is read right after loading, which is why the source
  // delivers immediately.
  ConfigAssets::ResetInstance();
  ConfigAssets& assets = ConfigAssets::Instance();
  assets.SetSource(source);
  assets.SetDevelopment(true);
  bool accepted = false;
  assets.Load("Assets/Fuzz/Record_0.asset", [&](const ConfigRecord* r) { accepted = r != nullptr; });
  ConfigAssets::ResetInstance();
  return accepted;
}

bool ReadTemplate(const std::uint8_t* data, std::size_t size) {
  Quiet();
  // A static initialiser runs once per process, so the component types are registered for the
  // first input only.
  static const bool registered = [] {
    engine::RegisterGfxComponents();
    RegisterAccountComponents();
    return true;
  }();
  (void)registered;
  auto parsed = engine::ObjectTemplate::Parse(Text(data, size), "Assets/Fuzz/Fuzz.prefab");
  if (!parsed) return false;
  engine::GameObject* made = parsed->Instantiate(nullptr);
  if (!made) return false;
  engine::GameObject::DestroyImmediate(made);
  return true;
}

// Only the composite format decides the answer. The specifier is tried on all six arguments and
// its results are dropped. An input without a NUL is all format and leaves the specifier empty.
// The last argument is the largest unsigned 64-bit value.
bool FormatText(const std::uint8_t* data, std::size_t size) {
  Quiet();
  const std::string_view input = Text(data, size);
  const std::size_t cut = input.find('\0');
  const std::string_view format = input.substr(0, cut);
  const std::string_view spec = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  using RuntimeUtilities::FormatArg;
  const std::array<FormatArg, 6> args = {FormatArg(42), FormatArg(-3.25), FormatArg("text"), FormatArg(true),
                                         FormatArg(1e300), FormatArg(18446744073709551615ull)};
  std::string out, error;
  const bool formatted = RuntimeUtilities::detail::FormatComposite(out, format, args, error);
  for (const FormatArg& arg : args) {
    std::string value;
    RuntimeUtilities::detail::FormatValue(value, arg, spec, error);
  }
  return formatted;
}

bool ReadDictionaryXml(const std::uint8_t* data, std::size_t size) {
  Quiet();
  LocalizationXml xml(Language::English);
  std::vector<std::string> skipped;
  try {
    xml.ParseLocalizationXml(Text(data, size), &skipped);
  } catch (const LocalizationXmlError&) {
    return false;
  }
  for (const auto& entry : xml.KeyValue()) {
    try {
      RegexUnescape(entry.second.Content);
    } catch (const UnescapeError&) {
    }
  }
  // Skipped entries do not stop the parser, but they make the input count as not accepted.
  return skipped.empty();
}

bool ReadRichText(const std::uint8_t* data, std::size_t size) {
  Quiet();
  const std::string_view text = Text(data, size);
  const engine::Color base{1, 1, 1, 1};
  const std::vector<engine::RichSpan> spans = engine::RichText::Parse(text, base, true);
  engine::RichText::Strip(text);
  // Escaped text forms no tag and shows as the plain text does.
  std::u32string plain, escaped;
  // The spans are joined before comparing, because the two parses may divide the same text
  // differently.
  for (const auto& s : engine::RichText::Parse(text, base, false)) plain += s.text;
  for (const auto& s : engine::RichText::Parse(engine::RichText::Escape(text), base, true)) escaped += s.text;
  if (plain != escaped) std::abort();
  return !spans.empty();
}

}  // namespace fuzz

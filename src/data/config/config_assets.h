// The config record loader: loads record files by asset key through an IConfigSource, builds
// the records, resolves their references and keeps every record for the whole process.
//
// - A load completes once the record and every record it refers to, directly or through
//   others, has been read; references may form cycles. A record is read once however many
//   records or requests refer to it.
// - A request for a key whose load is running joins it: every callback runs when it completes.
// - A request for a key already loaded completes at once, inside the call.
// - A key of the per-language release form ("Assets/Resource/Localizations/<Language>/...")
//   that has no file of its own is served by the development form
//   ("Assets/Resource/Configs/LocalizationData/..."), since records hold localization keys
//   rather than texts.
// - A missing or malformed record is a logged error and completes with nothing; it is not
//   remembered, so a later request tries again. A reference to such a record stays empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/config/config_record.h"
#include "data/config/config_source.h"
#include "engine/core/kept_room.h"
#include "engine/core/log.h"
#include "framework/core/singleton.h"
#include "framework/core/string_hash.h"

// The process-wide loader (Instance()) is created on first use; ResetInstance() drops it with
// its pending callbacks (tests).
class ConfigAssets : public Singleton<ConfigAssets> {
 public:
  using Callback = std::function<void(const ConfigRecord*)>;
  using TextObserver = std::function<void(const std::string& key, const std::string& where)>;

  ~ConfigAssets() override;
  ConfigAssets(const ConfigAssets&) = delete;
  ConfigAssets& operator=(const ConfigAssets&) = delete;

  void SetSource(std::shared_ptr<IConfigSource> source) { source_ = std::move(source); }
  IConfigSource* source() const { return source_.get(); }

  // Path settings: the scene's development switch and the member name of the current language.
  void SetDevelopment(bool development) { development_ = development; }
  bool development() const { return development_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }
  const std::string& language() const { return language_; }

  // Loads the record of a key; `done` (may be empty) receives it, or nothing on failure.
  void Load(std::string_view key, Callback done);
  // The same for a record of class T: a record of another class is a logged error.
  template <typename T>
  void Load(std::string_view key, std::function<void(const T*)> done);

  // The completely loaded record of a key, or nothing.
  const ConfigRecord* Find(std::string_view key) const;
  // The key whose file serves `key` (see the release-form rule), or nothing when none exists.
  std::optional<std::string> Resolve(std::string_view key) const;
  // Whether any requested load is still running.
  bool Busy() const { return !pending_.empty(); }
  // The number of records built so far.
  std::size_t RecordCount() const;
  // Every key that holds a built record.
  std::vector<std::string> LoadedKeys() const;

  // Builds the records of these keys ahead, each read at once from the source and quietly:
  // their loads still fetch their texts and complete on the same frames as without, but take
  // the record built ahead when the text is the same. A key loaded or loading already, one the
  // source cannot read at once, or one whose reading would log anything is left to its load.
  void Prepare(const std::vector<std::string>& keys);
  std::size_t preparedCount() const { return prepared_.size(); }

  // Called with every localization key that a text field of a built record holds.
  void SetTextObserver(TextObserver observer) { text_observer_ = std::move(observer); }

 private:
  friend class Singleton<ConfigAssets>;
  ConfigAssets();

  struct Fixup {
    std::string key;
    std::string where;
    std::function<bool(const ConfigRecord*)> assign;
    std::string expected;
  };
  enum class State { Fetching, Parsed, Failed };
  struct Entry {
    State state = State::Fetching;
    std::unique_ptr<ConfigRecord> record;
    std::string type;
    std::vector<std::string> refs;
    std::vector<Fixup> fixups;
    bool linked = false;
    mutable unsigned visit = 0;  // the closure walk that last met it
  };
  struct Pending {
    std::string key;
    Callback done;
  };
  struct Prepared {
    std::shared_ptr<const std::string> text;
    Entry entry;
    std::vector<std::pair<std::string, std::string>> texts;  // (key, where) for the text observer
  };
  class Sink;

  // The record loaded already under its own key, or nothing.
  const ConfigRecord* Loaded(std::string_view key) const;
  template <typename T>
  const T* Typed(std::string_view key, const ConfigRecord* record) const;
  void Fetch(const std::string& key);
  // `key` is the entry's own, which stays while its text is fetched and parsed.
  void OnText(const std::string* key, std::optional<std::string> text);
  void Pump();
  void Parse(const std::string& key, const std::optional<std::string>& text);
  // Reads `text` into `entry` (record, type, references); false when it failed. With `quiet`
  // nothing is logged, anything that would be fails the read, and text keys are noted in it.
  bool Read(const std::string& key, const std::string& text, Entry& entry, Prepared* quiet);
  void LinkReady();
  bool ClosureLoaded(const std::string& key) const;
  void PurgeFailed();
  const std::string* TypeOf(const ConfigRecord* record) const;

  std::shared_ptr<IConfigSource> source_;
  bool development_ = false;
  std::string language_ = "ChineseSimplified";
  // The entries of the records a run meets first after the login take kept room.
  engine::KeptRoom room_{32 * 1024};
  std::pmr::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_{room_.get()};
  std::unordered_map<std::string, Prepared> prepared_;
  std::vector<Pending> pending_;
  std::vector<std::pair<const std::string*, std::optional<std::string>>> arrived_;
  std::vector<std::pair<Callback, const ConfigRecord*>> ready_;  // the pump's, kept with its room
  bool pumping_ = false;
  TextObserver text_observer_;
  // The closure walk's scratch: no walk allocates once it has room.
  mutable unsigned walk_ = 0;
  mutable std::vector<const std::string*> walkStack_;
  // Fetches find their loader by it, so that a fetch's callback fits in itself.
  const std::uint64_t serial_;
};

template <typename T>
const T* ConfigAssets::Typed(std::string_view key, const ConfigRecord* record) const {
  const T* typed = dynamic_cast<const T*>(record);
  if (record && !typed) {
    const std::string* type = TypeOf(record);
    engine::LogError("config ", key, ": a ", type ? *type : std::string("record"), " where a ", T::kTypeName,
                     " was expected");
  }
  return typed;
}

template <typename T>
void ConfigAssets::Load(std::string_view key, std::function<void(const T*)> done) {
  // A record loaded already is answered without a closure.
  if (const ConfigRecord* record = Loaded(key)) {
    const T* typed = Typed<T>(key, record);
    if (done) done(typed);
    return;
  }
  Load(key, [this, k = std::string(key), done = std::move(done)](const ConfigRecord* record) {
    const T* typed = Typed<T>(k, record);
    if (done) done(typed);
  });
}

/*
 * Builds config records from their texts and links them into graphs of plain pointers. Load queues
 * a request and Fetch asks the source for the text; OnText puts the answer in arrived_, and Pump
 * parses it, which fetches the records it refers to, then links them and completes the requests
 * whose whole closure has settled. pumping_ lets one Pump run at a time, so nested calls only add
 * to the lists that its loop drains. Prepare runs the same Read ahead of time, and Parse takes its
 * result when the fetched text matches.
 */
#include "data/config/config_assets.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "data/config/record_reader.h"
#include "data/config/record_schema.h"

namespace {

// Why a record text is not a JSON object: a number beyond the range of a double is named as such.
std::string WhyNotAnObject(const std::string& text) {
  // Read's own parse runs without exceptions and tells only that it failed, so the text is parsed
  // again here for the reason; 1e999, for instance, throws out_of_range.
  try {
    (void)nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    return std::string("a number too large for JSON (") + e.what() + ")";
  } catch (const nlohmann::json::exception&) {
  }
  // Valid JSON of another kind, such as [1], throws nothing and ends here too.
  return "not a JSON object";
}

constexpr std::string_view kReleasePrefix = "Assets/Resource/Localizations/";
constexpr std::string_view kDevelopmentPrefix = "Assets/Resource/Configs/LocalizationData/";

}  // namespace

// Collects the references and text keys of the record being read.
class ConfigAssets::Sink : public RefSink {
 public:
  Sink(ConfigAssets& owner, Entry& entry, Prepared* quiet) : owner_(owner), entry_(entry), quiet_(quiet) {}

  // Keys are resolved while the record is read, but LinkReady sets the field later. refs names
  // each target once, for fetching and the closure walk, while fixups has one item per reference:
  // two fields naming the same record give one ref and two fixups.
  void AddRef(const std::string& key, const std::string& where,
              std::function<bool(const ConfigRecord*)> assign,
              std::string_view expected) override {
    auto resolved = owner_.Resolve(key);
    if (!resolved) {
      // Failing the quiet read leaves the key to its normal load, which reads it again and logs
      // the missing reference.
      if (quiet_)
        failed_ = true;
      else
        engine::LogShortfall("config ", where, ": reference to missing record ", key);
      return;
    }
    if (std::find(entry_.refs.begin(), entry_.refs.end(), *resolved) == entry_.refs.end())
      entry_.refs.push_back(*resolved);
    entry_.fixups.push_back(Fixup{*resolved, where, std::move(assign), std::string(expected)});
  }

  void OnText(const std::string& key, const std::string& where) override {
    // Noted keys reach the observer when Parse takes the prepared record, so none is reported for
    // a record that is never loaded.
    if (quiet_)
      quiet_->texts.emplace_back(key, where);
    else if (owner_.text_observer_)
      owner_.text_observer_(key, where);
  }
  bool Quiet() const override { return quiet_ != nullptr; }
  bool failed() const { return failed_; }

 private:
  ConfigAssets& owner_;
  Entry& entry_;
  Prepared* quiet_;
  bool failed_ = false;
};

namespace {
// The loader alive now, with its serial.
ConfigAssets* g_live = nullptr;
// Serials only grow, so they tell loaders apart even when a new one is created at the address of
// an old one.
std::uint64_t g_live_serial = 0;
std::uint64_t g_last_serial = 0;
}  // namespace

ConfigAssets::ConfigAssets() : serial_(++g_last_serial) {
  g_live = this;
  g_live_serial = serial_;
}

ConfigAssets::~ConfigAssets() {
  // A newer loader may have taken g_live already; the older one must not clear it.
  if (g_live == this) g_live = nullptr;
}

std::optional<std::string> ConfigAssets::Resolve(std::string_view key) const {
  auto normalized = NormalizeAssetKey(key);
  if (!normalized || !source_) return std::nullopt;
  if (source_->Contains(*normalized)) return normalized;
  std::string_view k = *normalized;
  if (k.substr(0, kReleasePrefix.size()) == kReleasePrefix) {
    std::string_view rest = k.substr(kReleasePrefix.size());
    std::size_t slash = rest.find('/');
    // "Assets/Resource/Localizations/English/Ui/a" falls back to
    // "Assets/Resource/Configs/LocalizationData/Ui/a". A rest with no slash, or with an empty
    // language folder, has no fallback.
    if (slash != std::string_view::npos && slash > 0) {
      std::string fallback = std::string(kDevelopmentPrefix) + std::string(rest.substr(slash + 1));
      if (source_->Contains(fallback)) return fallback;
    }
  }
  return std::nullopt;
}

// Looks only at the key's own entry without asking the source, so a release-form key served by its
// development file is missed here and found by Load after Resolve.
const ConfigRecord* ConfigAssets::Loaded(std::string_view key) const {
  thread_local std::string scratch;
  const std::optional<std::string_view> normal = engine::NormalAssetKeyView(key, scratch);
  if (!normal) return nullptr;
  auto it = entries_.find(*normal);
  if (it == entries_.end() || it->second.state != State::Parsed || !ClosureLoaded(it->first)) return nullptr;
  return it->second.record.get();
}

void ConfigAssets::Load(std::string_view key, Callback done) {
  // A record loaded already under its own key is answered without resolving it again.
  if (const ConfigRecord* record = Loaded(key)) {
    if (done) done(record);
    return;
  }
  auto resolved = Resolve(key);
  if (!resolved) {
    if (!source_)
      engine::LogError("config ", key, ": no config source is set");
    else
      engine::LogShortfall("config ", key, ": record not found");
    if (done) done(nullptr);
    return;
  }
  auto it = entries_.find(*resolved);
  if (it != entries_.end() && it->second.state == State::Parsed && ClosureLoaded(*resolved)) {
    if (done) done(it->second.record.get());
    return;
  }
  // A failed entry stays while another pending request reaches it; erasing it makes this request
  // fetch the text again.
  if (it != entries_.end() && it->second.state == State::Failed) {
    entries_.erase(it);
    it = entries_.end();
  }
  // Queued before the fetch, because a source may answer inside LoadText and the Pump that follows
  // must find the request.
  pending_.push_back(Pending{*resolved, std::move(done)});
  if (it == entries_.end()) Fetch(*resolved);
  if (!pumping_) Pump();
}

void ConfigAssets::Fetch(const std::string& key) {
  // The entry's own key stays while its text is fetched: only failed entries are erased.
  const std::string* k = &entries_.insert_or_assign(key, Entry{}).first->first;
  if (!source_) {
    OnText(k, std::nullopt);
    return;
  }
  // The loader may be gone when the text comes, and the key behind k with it, so the serial is
  // checked before k is used.
  source_->LoadText(*k, [serial = serial_, k](std::optional<std::string> text) {
    if (g_live && g_live_serial == serial) g_live->OnText(k, std::move(text));
  });
}

void ConfigAssets::OnText(const std::string* key, std::optional<std::string> text) {
  arrived_.emplace_back(key, std::move(text));
  if (!pumping_) Pump();
}

void ConfigAssets::Pump() {
  pumping_ = true;
  while (true) {
    while (!arrived_.empty()) {
      auto item = std::move(arrived_.front());
      // Taken off the list before Parse, which can fetch references whose answers are appended to
      // arrived_ at once.
      arrived_.erase(arrived_.begin());
      Parse(*item.first, item.second);
    }
    LinkReady();
    // Callbacks below may load, but never pump: the list is this pump's alone.
    std::vector<std::pair<Callback, const ConfigRecord*>>& ready = ready_;
    // Finished requests leave pending_ before a callback runs, since a callback may call Load,
    // which appends to pending_ and would invalidate this iterator.
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (!ClosureLoaded(it->key)) {
        ++it;
        continue;
      }
      auto entry = entries_.find(it->key);
      const ConfigRecord* record = entry != entries_.end() && entry->second.state == State::Parsed
                                       ? entry->second.record.get()
                                       : nullptr;
      ready.emplace_back(std::move(it->done), record);
      it = pending_.erase(it);
    }
    PurgeFailed();
    // After callbacks the loop goes round again, as the texts and requests they added start no
    // pump of their own.
    if (ready.empty() && arrived_.empty()) break;
    for (auto& [done, record] : ready)
      if (done) done(record);
    ready.clear();
  }
  pumping_ = false;
}

void ConfigAssets::Parse(const std::string& key, const std::optional<std::string>& text) {
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.state != State::Fetching) return;
  Entry& entry = it->second;
  auto ready = prepared_.find(key);
  if (text && ready != prepared_.end() && *ready->second.text == *text) {
    // Built ahead from this very text: the same record, references and text keys, in order.
    Prepared made = std::move(ready->second);
    prepared_.erase(ready);
    entry.record = std::move(made.entry.record);
    entry.type = std::move(made.entry.type);
    entry.refs = std::move(made.entry.refs);
    entry.fixups = std::move(made.entry.fixups);
    if (text_observer_)
      for (const auto& [textKey, where] : made.texts) text_observer_(textKey, where);
  } else {
    if (ready != prepared_.end()) prepared_.erase(ready);
    if (!text) {
      engine::LogShortfall("config ", key, ": could not be loaded");
      entry.state = State::Failed;
      return;
    }
    if (!Read(key, *text, entry, nullptr)) {
      entry.state = State::Failed;
      return;
    }
  }
  // References are fetched only when they have no entry yet, which ends cycles: if A and B refer
  // to each other, A fetches B, and B finds A's entry.
  entry.state = State::Parsed;

  // Fetch adds other entries, which leaves this one and its references where they are.
  for (size_t i = 0; i < entry.refs.size(); ++i)
    if (!entries_.count(entry.refs[i])) Fetch(entry.refs[i]);
}

bool ConfigAssets::Read(const std::string& key, const std::string& text, Entry& entry, Prepared* quiet) {
  auto fail = [&](std::string_view what) {
    if (!quiet) engine::LogShortfall("config ", key, ": ", what);
    return false;
  };
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return quiet ? false : fail(WhyNotAnObject(text));
  auto type = json.find("$type");
  if (type == json.end() || !type->is_string()) return fail("no \"$type\" names the class");
  const RecordTypeInfo* info = FindRecordType(type->get_ref<const std::string&>());
  if (!info && FindFrameworkRecordType(type->get_ref<const std::string&>()))
    return fail("a " + type->get<std::string>() + " is read by its framework owner, not by the config loader");
  if (!info) return fail("unknown class \"" + type->get<std::string>() + "\"");

  entry.record = info->create();
  entry.type = std::string(info->name);
  Sink sink(*this, entry, quiet);
  RecordReader reader(json, key, &sink);
  info->read(reader, *entry.record);
  reader.Finish();
  // A normal read keeps the record despite field errors or missing references; a quiet one is
  // rejected, so that the normal read reports them.
  return !quiet || (reader.errors() == 0 && !sink.failed());
}

void ConfigAssets::Prepare(const std::vector<std::string>& keys) {
  if (!source_) return;
  // References of a prepared record are resolved but not read, so a referred record is built ahead
  // only if its own key is listed.
  for (const std::string& key : keys) {
    auto resolved = Resolve(key);
    if (!resolved || entries_.count(*resolved) || prepared_.count(*resolved)) continue;
    std::shared_ptr<const std::string> text = source_->ReadNow(*resolved);
    if (!text) continue;
    Prepared made;
    if (!Read(*resolved, *text, made.entry, &made)) continue;
    made.text = std::move(text);
    prepared_.emplace(std::move(*resolved), std::move(made));
  }
}

// Links a record once none of its direct references is still being fetched. Whether those are
// linked themselves does not matter, so two records that refer to each other link in the same
// pass.
void ConfigAssets::LinkReady() {
  for (auto& [key, entry] : entries_) {
    if (entry.state != State::Parsed || entry.linked) continue;
    bool ready = std::none_of(entry.refs.begin(), entry.refs.end(), [&](const std::string& ref) {
      auto it = entries_.find(ref);
      return it != entries_.end() && it->second.state == State::Fetching;
    });
    if (!ready) continue;
    for (auto& fixup : entry.fixups) {
      auto target = entries_.find(fixup.key);
      // A failed target is logged and the record still counts as linked, so one bad reference does
      // not hold up the request.
      if (target == entries_.end() || target->second.state != State::Parsed) {
        engine::LogShortfall("config ", fixup.where, ": reference to ", fixup.key, ", which did not load");
      } else if (!fixup.assign(target->second.record.get())) {
        engine::LogError("config ", fixup.where, ": ", fixup.key, " is a ", target->second.type,
                         ", not a ", fixup.expected);
      }
    }
    entry.fixups.clear();
    entry.linked = true;
  }
}

bool ConfigAssets::ClosureLoaded(const std::string& root) const {
  // Each walk marks the entries it meets with its own number instead of keeping a set.
  if (++walk_ == 0) {
    // When the counter wraps, old marks could equal new walk numbers and hide entries. All are
    // cleared, and counting restarts at 1 because 0 marks an entry not yet visited.
    for (const auto& [key, entry] : entries_) entry.visit = 0;
    walk_ = 1;
  }
  std::vector<const std::string*>& stack = walkStack_;
  stack.clear();
  stack.push_back(&root);
  while (!stack.empty()) {
    const std::string& key = *stack.back();
    stack.pop_back();
    auto it = entries_.find(key);
    // A missing entry counts as settled, like a failed one below, so a request for a failed record
    // completes with null instead of waiting.
    if (it == entries_.end() || it->second.visit == walk_) continue;
    it->second.visit = walk_;
    if (it->second.state == State::Failed) continue;
    // Linked alone is not enough: with A to B to C and C still fetching, A is linked but B is not,
    // so the walk from A stops here.
    if (it->second.state == State::Fetching || !it->second.linked) return false;
    for (const auto& ref : it->second.refs) stack.push_back(&ref);
  }
  return true;
}

void ConfigAssets::PurgeFailed() {
  if (std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.state == State::Failed; }))
    return;
  // Failed entries that a pending request reaches are kept, or another record parsed for that
  // request would fetch the same key again.
  std::unordered_set<std::string> wanted;
  std::vector<std::string> stack;
  for (const auto& p : pending_) stack.push_back(p.key);
  while (!stack.empty()) {
    std::string key = std::move(stack.back());
    stack.pop_back();
    if (!wanted.insert(key).second) continue;
    auto it = entries_.find(key);
    if (it != entries_.end())
      for (const auto& ref : it->second.refs) stack.push_back(ref);
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Parsed entries are never erased, because callers and linked fields hold plain pointers to
    // their records.
    if (it->second.state == State::Failed && !wanted.count(it->first))
      it = entries_.erase(it);
    else
      ++it;
  }
}

// Unlike Load, this neither starts a fetch nor logs; a record whose references are still loading
// gives null.
const ConfigRecord* ConfigAssets::Find(std::string_view key) const {
  auto resolved = Resolve(key);
  if (!resolved) return nullptr;
  auto it = entries_.find(*resolved);
  if (it == entries_.end() || it->second.state != State::Parsed || !ClosureLoaded(*resolved))
    return nullptr;
  return it->second.record.get();
}

// Counts records whose references may still be loading, so it can exceed the number Find would
// return.
std::size_t ConfigAssets::RecordCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) {
    return e.second.state == State::Parsed;
  }));
}

std::vector<std::string> ConfigAssets::LoadedKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : entries_)
    if (entry.state == State::Parsed) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Searches by address through all entries. The record must not be null, which would match an entry
// that has no record yet.
const std::string* ConfigAssets::TypeOf(const ConfigRecord* record) const {
  for (const auto& [key, entry] : entries_)
    if (entry.record.get() == record) return &entry.type;
  return nullptr;
}

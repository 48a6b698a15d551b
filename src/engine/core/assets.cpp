/*
 * Finds files under a content root by key or label, loads them for counted requests and hands the
 * results to callbacks. A load passes through Enqueue() into pending_; a posted Pump() takes it
 * out on a later frame and has Complete() fill it in through Acquire(), which looks in cache_,
 * then among the templates prepared by worker threads, then on disk. Acquire() counts a hold on
 * the cache entry and Drop() gives it back, at Release() or when a request fails halfway; the
 * going of the last handle alone gives back no hold. Workers touch only the state of their own
 * Preparer: catalog, cache and queue have no lock.
 */
#include "engine/core/assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace detail {

// What the copies of one handle share. In flight it holds just what was asked for; Complete() sets
// the results and the status, and Release() lets the results go but leaves the status as it was.
struct AssetRequest {
  enum class Kind { Text, Labels, Template, Instance };
  Kind kind = Kind::Text;
  std::string key;  // normalized key (empty when invalid) or the joined labels
  std::string raw_key;  // the key asked for, kept when it is invalid
  std::vector<std::string> labels;
  AssetStatus status = AssetStatus::InFlight;
  bool released = false;
  std::vector<AssetCallback> callbacks;
  Assets* owner = nullptr;
  std::weak_ptr<char> owner_alive;

  // Tells a load asked for without a parent from one whose parent has gone by the time it
  // completes: `parent` is null in both cases, but only the second must fail.
  bool has_parent = false;
  Ref<GameObject> parent;

  bool holds_key = false;  // holds the cache entry of `key`
  std::vector<std::string> held;  // the cache keys a labels request holds
  std::shared_ptr<const TextAsset> text;
  std::vector<std::shared_ptr<const TextAsset>> texts;
  std::shared_ptr<const ObjectTemplate> object_template;
  Ref<GameObject> instance;

  // The number of RequestRefs on this request. Empty() leaves it alone, as it runs when the count
  // is already 0.
  std::atomic<int> refs{0};

  // Back to a fresh request's state; strings and lists keep their room.
  void Empty() {
    kind = Kind::Text;
    key.clear();
    raw_key.clear();
    labels.clear();
    status = AssetStatus::InFlight;
    released = false;
    callbacks.clear();
    owner = nullptr;
    owner_alive.reset();
    has_parent = false;
    parent.Reset();
    holds_key = false;
    held.clear();
    text.reset();
    texts.clear();
    object_template.reset();
    instance.Reset();
  }
};

namespace {

// Requests nobody refers to, emptied, for later requests; never destroyed, so a handle that
// goes at exit still finds it.
class RequestPool {
 public:
  static RequestPool& Get() {
    static RequestPool* pool = new RequestPool;
    return *pool;
  }
  // Fills the pool with `n` requests, each with room for a key and two callbacks.
  void Fill(size_t n) {
    std::lock_guard lock(mutex_);
    if (free_.capacity() == 0) free_.reserve(kKept);
    // Tops the pool up instead of adding `n`: with 10 requests free, Fill(8) adds nothing and
    // Fill(12) adds 2. A larger wish is cut to kKept, so Fill(1000) stops at 256.
    while (free_.size() < std::min(n, kKept)) {
      auto* r = new AssetRequest;
      r->key.reserve(kKeyRoom);
      r->callbacks.reserve(2);
      free_.push_back(r);
    }
  }
  // The request comes back with a count of 0 and belongs to the caller until a RequestRef takes
  // it. An empty pool is no failure: a new request is made, outside the lock, and joins the pool
  // later through Give().
  AssetRequest* Take() {
    {
      std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        AssetRequest* r = free_.back();
        free_.pop_back();
        return r;
      }
    }
    return new AssetRequest;
  }
  void Give(AssetRequest* r) {
    // Emptying may let go of other requests (callbacks holding handles): not under the lock.
    r->Empty();
    {
      std::lock_guard lock(mutex_);
      // A full pool deletes the request instead, so a burst of loads does not hold its memory for
      // good.
      if (free_.size() < kKept) {
        if (free_.capacity() == 0) free_.reserve(kKept);
        free_.push_back(r);
        return;
      }
    }
    delete r;
  }

 private:
  static constexpr size_t kKept = 256;
  static constexpr size_t kKeyRoom = 112;
  std::mutex mutex_;
  std::vector<AssetRequest*> free_;
};

}  // namespace

RequestRef::RequestRef(AssetRequest* r) : r_(r) {
  // Relaxed order is enough for counting up: the request cannot go meanwhile, being either fresh
  // from the pool or held by the reference it is copied from.
  if (r_) r_->refs.fetch_add(1, std::memory_order_relaxed);
}

RequestRef::RequestRef(const RequestRef& o) : r_(o.r_) {
  if (r_) r_->refs.fetch_add(1, std::memory_order_relaxed);
}

RequestRef::~RequestRef() {
  // Only the reference that takes the count from 1 to 0 gives the request back. Acquire-release
  // order lets it see whatever the other holders wrote before they let go, which it needs before
  // it empties the request.
  if (r_ && r_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) RequestPool::Get().Give(r_);
}

RequestRef RequestRef::Make() { return RequestRef(RequestPool::Get().Take()); }



}  // namespace detail

// ---- Catalog --------------------------------------------------------------------------------

namespace {

// Gives one label per line, trimmed at both ends: "  main menu " becomes "main menu", and blank
// lines are left out. A file that cannot be opened gives no labels. The order is the file's, so
// the caller still has to sort.
std::vector<std::string> ReadLabels(const fs::path& sidecar) {
  std::vector<std::string> labels;
  std::ifstream in(sidecar);
  std::string line;
  while (std::getline(in, line)) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    const auto not_space = [](unsigned char c) { return !std::isspace(c); };
    line.erase(line.begin(), std::find_if(line.begin(), line.end(), not_space));
    line.erase(std::find_if(line.rbegin(), line.rend(), not_space).base(), line.end());
    if (!line.empty()) labels.push_back(line);
  }
  return labels;
}

// The labels of an entry have to pass through here before WithLabels() sees them, as it looks them
// up by binary search.
void SortUnique(std::vector<std::string>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Reads a whole file into `out`, reusing its room. The content counts only when the result is
// true; after a failed read `out` may hold a part of the file. The descriptor is closed on each
// way out once it is open.
bool ReadFile(const char* file, std::string& out) {
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A regular file is read at its size in one piece, then to its end should it have grown.
  size_t got = 0;
  out.clear();
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.resize(static_cast<size_t>(st.st_size));
  for (;;) {
    // Reached with no room left: an empty file, or one that is not regular, starts here with 4096
    // bytes, and the buffer doubles from then on. Without it read() would be asked for 0 bytes and
    // its 0 taken for the end of the file.
    if (got == out.size()) out.resize(got < 4096 ? 4096 : got * 2);
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    // A signal came before any byte was read; nothing is lost, so the read is made again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      // The buffer is usually larger than what was read, also when the file shrank after fstat();
      // cut it to the bytes that came.
      out.resize(got);
      return n == 0;
    }
    got += static_cast<size_t>(n);
    if (S_ISREG(st.st_mode) && got == static_cast<size_t>(st.st_size)) {
      // At its size: one more read tells whether it ended there.
      char probe;
      // The probe goes into a single char so that a file of unchanged size never makes `out` grow.
      // For a 10-byte file: one read of 10, one probe that returns 0, and `out` keeps its 10
      // bytes.
      ssize_t m;
      while ((m = ::read(fd, &probe, 1)) < 0 && errno == EINTR) {
      }
      if (m == 0) {
        ::close(fd);
        return true;
      }
      if (m < 0) {
        ::close(fd);
        return false;
      }
      // The file has grown: make room, keep the probed byte as the next one and go on in the loop.
      // `got` is now past st_size, so the probe is not made again.
      out.resize(got + 1 < 4096 ? 4096 : (got + 1) * 2);
      out[got++] = probe;
    }
  }
}

bool ReadFile(const fs::path& file, std::string& out) { return ReadFile(file.c_str(), out); }

// `out` becomes the file name of `key` under `root`.
void JoinFileName(std::string& out, const fs::path& root, std::string_view key) {
  const std::string& r = root.native();
  out.assign(r);
  // A root of "/c" and one of "/c/" both give "/c/a.txt" for the key "a.txt"; an empty root gives
  // the key alone.
  if (!r.empty() && r.back() != '/') out += '/';
  out += key;
}

// Reads the file of `entry` through a path buffer kept per thread.
bool ReadEntry(const AssetCatalog& catalog, const AssetEntry& entry, std::string& out) {
  thread_local std::string file;
  catalog.AssignFileName(file, entry);
  return ReadFile(file.c_str(), out);
}

// The file name of `key` without its last extension, as std::filesystem's stem gives it.
std::string StemOf(std::string_view key) {
  // "UI/a.tar.gz" gives "a.tar", "UI/a" gives "a", and "UI/.cfg" stays ".cfg", since a dot in
  // front starts no extension.
  const size_t slash = key.rfind('/');
  std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  if (name == "." || name == "..") return std::string(name);
  const size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

// A request of `kind` for one asset key (normalized; empty when the key is invalid).
detail::RequestRef KeyRequest(detail::AssetRequest::Kind kind, std::string_view key, AssetCallback callback) {
  detail::RequestRef r = detail::RequestRef::Make();
  r->kind = kind;
  thread_local std::string scratch;
  // The view is copied into the request at once, because `scratch` is used again by the next call
  // on this thread. An invalid key is no error yet: `key` stays empty and Complete() fails the
  // request from that, quoting raw_key.
  if (const std::optional<std::string_view> normal = NormalAssetKeyView(key, scratch))
    r->key.assign(*normal);
  else
    r->raw_key.assign(key);
  if (callback) r->callbacks.push_back(std::move(callback));
  return r;
}

}  // namespace

// Has to run after the last entry is added: Find() searches by halves, and the results of
// WithLabels() owe their key order to it.
void AssetCatalog::Sort() {
  std::sort(entries_.begin(), entries_.end(), [](const AssetEntry& a, const AssetEntry& b) { return a.key < b.key; });
}

// Expects a normalized key and compares it byte for byte. The pointer leads into entries_, so it
// is good only until this catalog is replaced.
const AssetEntry* AssetCatalog::Find(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const AssetEntry& e, std::string_view k) { return e.key < k; });
  return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::vector<const AssetEntry*> AssetCatalog::WithLabels(const std::vector<std::string>& labels) const {
  std::vector<const AssetEntry*> out;
  // Without this an empty list would match every entry, as all_of holds for no labels at all.
  if (labels.empty()) return out;
  for (const auto& e : entries_) {
    const bool all = std::all_of(labels.begin(), labels.end(), [&e](const std::string& l) {
      return std::binary_search(e.labels.begin(), e.labels.end(), l);
    });
    if (all) out.push_back(&e);
  }
  return out;
}

AssetCatalog AssetCatalog::Scan(const fs::path& root) {
  AssetCatalog c;
  c.root_ = root;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    LogError("Asset content folder ", root.string(), " does not exist");
    return c;
  }
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    // disable_recursion_pending() keeps the walk out of such a folder, so everything below it is
    // left out too, not just the folder's own name.
    if (!name.empty() && name.front() == '.') {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    if (p.extension() == ".labels") continue;
    // The key is the path relative to the root with '/' between its parts, whatever the platform
    // uses, so it equals the key a caller would ask for.
    auto key = NormalizeAssetKey(fs::relative(p, root, ec).generic_string());
    if (!key) continue;
    AssetEntry e{*key, {}};
    fs::path sidecar = p;
    // The suffix is added to the full name, not put in place of the extension: "a.prefab" takes
    // its labels from "a.prefab.labels".
    sidecar += ".labels";
    if (fs::is_regular_file(sidecar, ec)) e.labels = ReadLabels(sidecar);
    SortUnique(e.labels);
    c.entries_.push_back(std::move(e));
  }
  if (ec) LogError("Asset content folder ", root.string(), " could not be read fully: ", ec.message());
  c.Sort();
  return c;
}

// The first problem found gives up the whole manifest, so a caller never gets a catalog with part
// of its entries.
std::optional<AssetCatalog> AssetCatalog::LoadManifest(const fs::path& manifest) {
  std::string text;
  if (!ReadFile(manifest, text)) {
    LogError("Asset manifest ", manifest.string(), " cannot be read");
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which is tested before
  // anything else is asked of `doc`.
  json doc = json::parse(text, nullptr, false);
  auto bad = [&](std::string_view what) {
    LogError("Asset manifest ", manifest.string(), " is malformed: ", what);
    return std::nullopt;
  };
  if (doc.is_discarded()) return bad("not valid JSON");
  if (!doc.is_object() || !doc.contains("version") || doc["version"] != 1) return bad("expected version 1");
  if (!doc.contains("root") || !doc["root"].is_string()) return bad("no \"root\" string");
  if (!doc.contains("assets") || !doc["assets"].is_array()) return bad("no \"assets\" array");
  AssetCatalog c;
  c.root_ = fs::path(doc["root"].get<std::string>());
  // A relative root counts from the manifest's folder, not from the working directory: "content"
  // in "/build/m.json" means "/build/content".
  if (c.root_.is_relative()) c.root_ = manifest.parent_path() / c.root_;
  std::set<std::string> seen;
  for (const json& a : doc["assets"]) {
    if (!a.is_object() || !a.contains("key") || !a["key"].is_string()) return bad("an asset without a \"key\" string");
    const std::string raw = a["key"].get<std::string>();
    auto key = NormalizeAssetKey(raw);
    // The key must already be in normal form, since lookups normalize what is asked for and then
    // compare exactly; an entry stored in another form would never be found.
    if (!key || *key != raw) return bad("the key \"" + raw + "\" is not a normalized key inside the content root");
    if (!seen.insert(*key).second) return bad("the key \"" + raw + "\" appears twice");
    AssetEntry e{*key, {}};
    if (a.contains("labels")) {
      if (!a["labels"].is_array()) return bad("the labels of \"" + raw + "\" are not an array");
      for (const json& l : a["labels"]) {
        if (!l.is_string() || l.get<std::string>().empty()) return bad("a label of \"" + raw + "\" is not a string");
        e.labels.push_back(l.get<std::string>());
      }
    }
    SortUnique(e.labels);
    c.entries_.push_back(std::move(e));
  }
  c.Sort();
  return c;
}

// ---- AssetHandle ----------------------------------------------------------------------------

AssetStatus AssetHandle::status() const { return req_ ? req_->status : AssetStatus::Failed; }
bool AssetHandle::released() const { return req_ && req_->released; }

const std::string& AssetHandle::key() const {
  // Gives a handle without a request something lasting to refer to, as the method returns a
  // reference.
  static const std::string kEmpty;
  return req_ ? req_->key : kEmpty;
}

const TextAsset* AssetHandle::asset() const { return req_ && !req_->released ? req_->text.get() : nullptr; }

std::vector<const TextAsset*> AssetHandle::assets() const {
  std::vector<const TextAsset*> out;
  if (!req_ || req_->released) return out;
  for (auto& t : req_->texts) out.push_back(t.get());
  return out;
}

std::shared_ptr<const ObjectTemplate> AssetHandle::objectTemplate() const {
  return req_ && !req_->released ? req_->object_template : nullptr;
}

GameObject* AssetHandle::instance() const { return req_ && !req_->released ? req_->instance.get() : nullptr; }

// An in-flight request keeps the callback for Pump() to run on completion, failed loads included.
// On a released request, or with an empty callback or handle, nothing is kept.
void AssetHandle::Completed(AssetCallback callback) const {
  if (!req_ || !callback || req_->released) return;
  if (req_->status == AssetStatus::InFlight) {
    // A load is most often awaited by its asker and its owner's bookkeeping: room for both.
    if (req_->callbacks.empty()) req_->callbacks.reserve(2);
    req_->callbacks.push_back(std::move(callback));
    return;
  }
  // The handle may outlive its asset system, and `owner` is a plain pointer; owner_alive expires
  // with the system, and the callback is then dropped.
  if (!req_->owner_alive.expired()) req_->owner->EnqueueCallback(req_, std::move(callback));
}

// ---- Prepared templates ---------------------------------------------------------------------

// Reads and parses templates on a thread of its own, in the order asked. A template asked for
// before the thread has come to it is left to the caller, which does not wait behind the rest.
class Assets::Preparer {
 public:
  struct Job {
    std::string key;
    fs::path file;
  };
  struct Result {
    std::shared_ptr<const TextAsset> text;  // null: unreadable, or left to the caller
    std::shared_ptr<const ObjectTemplate> object_template;  // null: does not parse cleanly
  };

  explicit Preparer(std::vector<Job> jobs)
      : jobs_(std::move(jobs)), results_(jobs_.size()), states_(jobs_.size(), State::Waiting) {
    // Started in the constructor's body, when all members are initialized, because Work() uses
    // them at once.
    thread_ = std::thread([this] { Work(); });
  }
  // Work() looks at stop_ between jobs, so this waits for at most the one job in progress and
  // leaves the rest undone.
  ~Preparer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    thread_.join();
  }
  bool Has(const std::string& key) const { return IndexOf(key) < jobs_.size(); }
  // The result of `key` (one of the jobs): waits while the thread works on it.
  Result Take(const std::string& key) {
    // Needs no lock: jobs_ is const and never changes while the worker runs.
    const size_t i = IndexOf(key);
    std::unique_lock lock(mutex_);
    if (states_[i] == State::Waiting) {
      // Taken makes Work() pass over the job, so the caller that got the empty result is the only
      // one to read the file.
      states_[i] = State::Taken;
      return {};
    }
    // Waits just while this very job is being worked on. A second Take() of the same key goes
    // straight through and gets a result without text, the first having moved it out.
    ready_.wait(lock, [this, i] { return states_[i] != State::Working; });
    states_[i] = State::Taken;
    return std::move(results_[i]);
  }
  void WaitAll() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return next_ == jobs_.size() && working_ == 0; });
  }
  bool finished() const {
    std::lock_guard lock(mutex_);
    return next_ == jobs_.size() && working_ == 0;
  }

 private:
  enum class State { Waiting, Working, Done, Taken };
  // Gives jobs_.size() for an unknown key, which Has() tests for; Take() uses the index unchecked,
  // so its key must be one of the jobs.
  size_t IndexOf(const std::string& key) const {
    return static_cast<size_t>(
        std::find_if(jobs_.begin(), jobs_.end(), [&key](const Job& j) { return j.key == key; }) - jobs_.begin());
  }
  void Work() {
    for (;;) {
      size_t i = 0;
      {
        std::lock_guard lock(mutex_);
        while (next_ < jobs_.size() && states_[next_] != State::Waiting) ++next_;
        if (stop_ || next_ == jobs_.size()) {
          // On a stop this makes the remaining jobs count as passed, which is what WaitAll() and
          // finished() look at.
          next_ = jobs_.size();
          ready_.notify_all();
          return;
        }
        i = next_++;
        // The job is claimed under the lock, but read and parsed outside it, so that a Take() of
        // another key is not held up by the file.
        states_[i] = State::Working;
        ++working_;
      }
      Result r;
      auto text = std::make_shared<TextAsset>();
      text->key = jobs_[i].key;
      text->name = fs::path(jobs_[i].key).stem().string();
      if (ReadFile(jobs_[i].file, text->text)) {
        // A null template still travels with its text: Acquire() then parses that text again
        // without reading the file anew.
        r.object_template = ObjectTemplate::ParseQuietly(text->text, jobs_[i].key);
        r.text = std::move(text);
      }
      std::lock_guard lock(mutex_);
      results_[i] = std::move(r);
      states_[i] = State::Done;
      --working_;
      ready_.notify_all();
    }
  }

  // Has to stay ahead of results_ and states_: members are initialized in this order, and both
  // take their size from it.
  const std::vector<Job> jobs_;
  std::vector<Result> results_;
  std::vector<State> states_;
  size_t next_ = 0;
  int working_ = 0;
  bool stop_ = false;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::thread thread_;
};

// Each call that finds new work starts one Preparer with a thread of its own. File paths are
// worked out here, so the worker never touches the catalog.
void Assets::PrepareTemplates(const std::vector<std::string>& keys) {
  std::vector<Preparer::Job> jobs;
  for (const std::string& raw : keys) {
    const std::optional<std::string> key = NormalizeAssetKey(raw);
    const AssetEntry* entry = key ? catalog().Find(*key) : nullptr;
    if (!entry) continue;
    if (auto it = cache_.find(*key); it != cache_.end()) {
      // Already loaded, so there is nothing to read; the mark alone keeps Drop() from erasing the
      // entry when its last request goes.
      it->second.kept = true;
      continue;
    }
    // Leaves out keys named twice in this call and those an earlier call handed to a worker, even
    // if already taken from it.
    const bool asked = std::any_of(jobs.begin(), jobs.end(), [&key](const Preparer::Job& j) { return j.key == *key; }) ||
                       std::any_of(preparers_.begin(), preparers_.end(), [&key](const auto& p) { return p->Has(*key); });
    if (!asked) jobs.push_back({*key, catalog().FileOf(*entry)});
  }
  if (!jobs.empty()) preparers_.push_back(std::make_unique<Preparer>(std::move(jobs)));
}

void Assets::WaitForPreparedTemplates() {
  for (auto& p : preparers_) p->WaitAll();
}

void Assets::ReserveRequests(size_t n) { detail::RequestPool::Get().Fill(n); }

bool Assets::templatesPrepared() const {
  return std::all_of(preparers_.begin(), preparers_.end(), [](const auto& p) { return p->finished(); });
}

bool Assets::TakePrepared(const std::string& key) {
  for (auto& p : preparers_) {
    if (!p->Has(key)) continue;
    Preparer::Result r = p->Take(key);
    // Left to the load (not prepared yet, or unreadable: the load tells why it fails).
    if (r.text) {
      // The view leads into the TextAsset itself, which stays where it is when the shared pointer
      // to it is moved into the entry. The map's key therefore lives exactly as long as its entry
      // holds the text.
      const std::string_view k = r.text->key;
      cache_.emplace(k, CacheEntry{std::move(r.text), std::move(r.object_template), 0, true});
    }
    // True even when nothing was put into the cache: Acquire() then reads the file itself and
    // marks the new entry as kept.
    return true;
  }
  return false;
}

// ---- Assets ---------------------------------------------------------------------------------

namespace {

// The asset systems alive, each with the serial it was made with.
class LiveAssets {
 public:
  static std::uint64_t Add(const Assets* a) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    s.live.emplace_back(a, ++s.next);
    return s.next;
  }
  static void Remove(const Assets* a) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.live, [a](const auto& e) { return e.first == a; });
  }
  // The address alone would not do: a new asset system may be made where an old one stood, and
  // only the serial tells the two apart.
  static bool Is(const Assets* a, std::uint64_t serial) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return std::find(s.live.begin(), s.live.end(), std::pair<const Assets*, std::uint64_t>(a, serial)) != s.live.end();
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::pair<const Assets*, std::uint64_t>> live;
    std::uint64_t next = 0;
  };
  static State& Get() {
    static State* state = new State;
    return *state;
  }
};

}  // namespace

Assets::Assets() : engine_(&Engine::Current()), serial_(LiveAssets::Add(this)) {}

Assets::~Assets() { LiveAssets::Remove(this); }

Assets& Assets::Get() { return Engine::Current().Service<Assets>(); }

fs::path Assets::BuiltManifestPath() {
#ifdef QO_ASSET_MANIFEST
  return fs::path(QO_ASSET_MANIFEST);
#else
  return {};
#endif
}

bool Assets::UseManifest(const fs::path& manifest) {
  auto c = AssetCatalog::LoadManifest(manifest);
  if (!c) {
    // An empty catalog is still a set one, so after a failed call by hand EnsureCatalog() does not
    // fall back to the built-in sources, and no key is found.
    catalog_ = AssetCatalog();
    return false;
  }
  catalog_ = std::move(*c);
  return true;
}

bool Assets::UseContentRoot(const fs::path& root) {
  catalog_ = AssetCatalog::Scan(root);
  std::error_code ec;
  return fs::is_directory(root, ec);
}

// Runs the choice of source once, at first use. A built manifest that exists and loads wins; when
// it does not load, the content folder, if one is configured, replaces the empty catalog that
// UseManifest() left.
void Assets::EnsureCatalog() {
  if (catalog_) return;
  const fs::path manifest = BuiltManifestPath();
  std::error_code ec;
  if (!manifest.empty() && fs::exists(manifest, ec) && UseManifest(manifest)) return;
#ifdef QO_CONTENT_DIR
  UseContentRoot(QO_CONTENT_DIR);
#else
  catalog_ = AssetCatalog();
#endif
}

const AssetCatalog& Assets::catalog() {
  EnsureCatalog();
  return *catalog_;
}

bool Assets::Exists(std::string_view key) {
  std::string scratch;
  auto k = NormalAssetKeyView(key, scratch);
  return k && catalog().Find(*k) != nullptr;
}

bool Assets::IsLoaded(std::string_view key) const {
  std::string scratch;
  auto k = NormalAssetKeyView(key, scratch);
  return k && cache_.find(*k) != cache_.end();
}

long long Assets::frame() const { return engine_->clock().frame; }

AssetHandle Assets::LoadText(std::string_view key, AssetCallback callback) {
  return Enqueue(KeyRequest(detail::AssetRequest::Kind::Text, key, std::move(callback)));
}

AssetHandle Assets::LoadTextsWithLabels(std::vector<std::string> labels, AssetCallback callback) {
  detail::RequestRef r = detail::RequestRef::Make();
  r->kind = detail::AssetRequest::Kind::Labels;
  // {"ui", "hud"} becomes "ui & hud", for messages and AssetHandle::key() only; it is never looked
  // up in the cache. It has to be built before the labels are moved away.
  for (size_t i = 0; i < labels.size(); ++i) r->key += (i ? " & " : "") + labels[i];
  r->labels = std::move(labels);
  if (callback) r->callbacks.push_back(std::move(callback));
  return Enqueue(std::move(r));
}

AssetHandle Assets::LoadTemplate(std::string_view key, AssetCallback callback) {
  return Enqueue(KeyRequest(detail::AssetRequest::Kind::Template, key, std::move(callback)));
}

AssetHandle Assets::Instantiate(std::string_view key, Transform* parent, AssetCallback callback) {
  auto r = KeyRequest(detail::AssetRequest::Kind::Instance, key, std::move(callback));
  r->has_parent = parent != nullptr;
  if (parent) r->parent.Reset(parent->gameObject());
  return Enqueue(std::move(r));
}

AssetHandle Assets::Enqueue(detail::RequestRef request) {
  request->owner = this;
  request->owner_alive = alive_;
  // The frame stamp is what holds the load back until a later frame, even if the posted pump runs
  // within this one.
  pending_.push_back(Item{frame(), request, {}});
  Schedule();
  return AssetHandle(std::move(request));
}

void Assets::EnqueueCallback(const detail::RequestRef& request, AssetCallback callback) {
  pending_.push_back(Item{frame(), request, std::move(callback)});
  Schedule();
}

void Assets::Schedule() {
  if (pump_scheduled_) return;
  pump_scheduled_ = true;
  // Small enough for the posted function to keep in itself.
  engine_->Post([this, serial = serial_] {
    // The engine may run this after the asset system is gone, so the check comes before any member
    // is touched.
    if (LiveAssets::Is(this, serial)) Pump();
  });
}

void Assets::Pump() {
  // Cleared first, so that a load made by a callback below can post the next pump.
  pump_scheduled_ = false;
  const long long now = frame();
  // Requests made during this pump wait for the next frame.
  while (!pending_.empty() && pending_.front().frame < now) {
    // Taken out of the queue before any callback runs, since callbacks may add to pending_. Items
    // stand in the order of their frames, so a look at the front is enough: in frame 8 those
    // stamped 7 are done and those stamped 8 stay.
    Item item = std::move(pending_.front());
    pending_.pop_front();
    auto& req = item.request;
    if (req->released) continue;
    // Holds a reference of its own, so the request outlasts callbacks that let go of every other
    // handle.
    AssetHandle handle(req);
    if (item.late_callback) {
      item.late_callback(handle);
      continue;
    }
    Complete(*req);
    ++completed_;
    // The request's list and this one trade their room.
    std::vector<AssetCallback>& callbacks = running_;
    // The callbacks run from a list that the request no longer owns: a Release() inside one clears
    // the request's list, not the one being walked. The check in the loop then stops the rest.
    callbacks.swap(req->callbacks);
    for (auto& cb : callbacks) {
      if (req->released) break;
      cb(handle);
    }
    callbacks.clear();
  }
  if (!pending_.empty()) Schedule();
}

// Finds or loads the entry of `key` and adds one hold, which the caller must give back with
// Drop(). On failure it returns null with the reason in `why` and no hold added.
Assets::CacheEntry* Assets::Acquire(const std::string& key, bool wantTemplate, std::string& why) {
  auto it = cache_.find(key);
  bool kept = false;
  if (it == cache_.end() && !preparers_.empty()) {
    kept = TakePrepared(key);
    it = cache_.find(key);
  }
  if (it == cache_.end()) {
    const AssetEntry* entry = catalog().Find(key);
    if (!entry) {
      why = "no asset has this key";
      return nullptr;
    }
    auto text = std::make_shared<TextAsset>();
    text->key = key;
    text->name = StemOf(key);
    if (!ReadEntry(catalog(), *entry, text->text)) {
      why = "its file " + catalog().FileOf(*entry).string() + " cannot be read";
      return nullptr;
    }
    const std::string_view k = text->key;
    it = cache_.emplace(k, CacheEntry{std::move(text), nullptr, 0, kept}).first;
  }
  CacheEntry& e = it->second;
  // An entry loaded as text gets its template on the first request that wants one; later ones
  // share it.
  if (wantTemplate && !e.object_template) {
    e.object_template = ObjectTemplate::Parse(e.text->text, key);
    if (!e.object_template) {
      // With no holders the entry would have nobody to drop it, so it goes now. Requests that hold
      // the text alone keep it.
      if (e.refs == 0) cache_.erase(it);
      why = "it is not a valid object template";
      return nullptr;
    }
  }
  ++e.refs;
  return &e;
}

void Assets::Drop(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  // An entry from ReadTextNow() starts at 0 holds and is not touched here until a load has raised
  // it to 1 and released it.
  if (--it->second.refs <= 0 && !it->second.kept) cache_.erase(it);
}

// Ends with the status at Succeeded or Failed, and a failed request keeps no hold on the cache.
void Assets::Complete(detail::AssetRequest& r) {
  using Kind = detail::AssetRequest::Kind;
  auto fail = [&r](std::string_view what) {
    r.status = AssetStatus::Failed;
    LogShortfall("Asset load failed: ", what);
  };
  if (r.kind == Kind::Labels) {
    if (r.labels.empty()) return fail("no labels given");
    auto entries = catalog().WithLabels(r.labels);
    if (entries.empty()) return fail("no asset carries all the labels " + r.key);
    // Gathered apart from the request until all entries are there; if the third of three fails,
    // the first two are dropped and the request stays without results.
    std::vector<std::string> held;
    std::vector<std::shared_ptr<const TextAsset>> texts;
    for (const AssetEntry* e : entries) {
      std::string why;
      CacheEntry* c = Acquire(e->key, false, why);
      if (!c) {
        for (auto& k : held) Drop(k);
        return fail("\"" + e->key + "\" (labels " + r.key + "): " + why);
      }
      held.push_back(e->key);
      texts.push_back(c->text);
    }
    r.held = std::move(held);
    r.texts = std::move(texts);
    r.status = AssetStatus::Succeeded;
    return;
  }

  if (r.key.empty()) {
    return fail("the key \"" + r.raw_key + "\" is not a relative path inside the content root");
  }
  std::string why;
  CacheEntry* c = Acquire(r.key, r.kind != Kind::Text, why);
  if (!c) return fail("\"" + r.key + "\": " + why);
  r.holds_key = true;
  r.text = c->text;
  r.object_template = c->object_template;
  if (r.kind == Kind::Instance) {
    GameObject* parent = r.parent.get();
    if (r.has_parent && !parent) {
      Drop(r.key);
      r.holds_key = false;
      r.text.reset();
      r.object_template.reset();
      return fail("\"" + r.key + "\": the parent to instantiate under was destroyed");
    }
    // Without a parent the object becomes a scene root. The template is certain to be there,
    // because Acquire() was asked for it for this kind and fails without one.
    GameObject* obj = r.object_template->Instantiate(parent ? parent->transform() : nullptr);
    if (!obj) {
      Drop(r.key);
      r.holds_key = false;
      r.text.reset();
      r.object_template.reset();
      return fail("\"" + r.key + "\": the template could not be instantiated");
    }
    r.instance.Reset(obj);
  }
  r.status = AssetStatus::Succeeded;
}

void Assets::Release(const AssetHandle& handle) {
  auto& r = handle.req_;
  if (!r) return;
  if (r->released) {
    LogWarning("Asset request \"", r->key, "\" released twice");
    return;
  }
  // An in-flight request stays in pending_; this flag is what makes Pump() pass over it.
  r->released = true;
  r->callbacks.clear();
  // The holds were counted in the cache of another asset system, so this one must not drop them.
  if (r->owner != this) return;
  if (r->holds_key) Drop(r->key);
  r->holds_key = false;
  for (auto& k : r->held) Drop(k);
  r->held.clear();
  // Null if the load made no instance or the object has already been destroyed elsewhere.
  if (GameObject* obj = r->instance.get()) GameObject::Destroy(obj);
  r->instance.Reset();
  r->text.reset();
  r->texts.clear();
  r->object_template.reset();
}

void AssetCatalog::AssignFileName(std::string& out, const AssetEntry& entry) const {
  JoinFileName(out, root_, entry.key);
}

std::string AssetCatalog::FileNameOf(const AssetEntry& entry) const {
  std::string file;
  file.reserve(root_.native().size() + 1 + entry.key.size());
  JoinFileName(file, root_, entry.key);
  return file;
}

// Looks the key up as given, so it must be normalized already. It adds no hold, and gives null
// without logging when the key is unknown or the file cannot be read.
std::shared_ptr<const std::string> Assets::ReadTextNow(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    const AssetEntry* entry = catalog().Find(key);
    if (!entry) return nullptr;
    auto text = std::make_shared<TextAsset>();
    if (!ReadEntry(catalog(), *entry, text->text)) return nullptr;
    text->key = key;
    text->name = StemOf(key);
    const std::string_view k = text->key;
    it = cache_.emplace(k, CacheEntry{std::move(text), nullptr, 0, false}).first;
  }
  const std::shared_ptr<const TextAsset>& text = it->second.text;
  // Points at the string but shares ownership of the whole TextAsset, so the text outlives its
  // cache entry for as long as the caller keeps it.
  return std::shared_ptr<const std::string>(text, &text->text);
}

}  // namespace engine

// Addressable assets: files under the content root, found by key (their path relative to the
// root, e.g. "Assets/Resource/UIForm/MainHall.prefab") or by labels, loaded asynchronously.
//
//   engine::Assets::Get().LoadTemplate(key, [](const engine::AssetHandle& h) {
//     if (auto t = h.objectTemplate()) t->Instantiate(parent);
//   });
//
// Every request completes on the main thread at the start of a later frame than the one that
// made it, requests in the order they were made. A failed request (unknown or invalid key,
// unreadable file, malformed template) is logged and completes with no result. Loaded data is
// shared by all requests of the same key and kept until the last of them is released.
// The catalog comes from the build's manifest (tools/gen_manifest.py) or from a scan of a
// content folder; docs/content-assets.md describes keys and labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/asset_key.h"
#include "engine/core/inline_fn.h"
#include "engine/core/kept_room.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {

class Engine;
class Assets;

struct AssetEntry {
  std::string key;
  std::vector<std::string> labels;  // sorted, unique
};

// The keys and labels of a content root.
class AssetCatalog {
 public:
  // Reads a manifest written by tools/gen_manifest.py; nullopt (logged) when malformed.
  static std::optional<AssetCatalog> LoadManifest(const std::filesystem::path& manifest);
  // Every file below `root` except "*.labels" sidecars and names starting with '.'; a
  // sidecar "<file>.labels" gives the file's labels, one per line.
  static AssetCatalog Scan(const std::filesystem::path& root);

  const std::filesystem::path& root() const { return root_; }
  const std::vector<AssetEntry>& entries() const { return entries_; }  // sorted by key
  const AssetEntry* Find(std::string_view normalizedKey) const;
  // The entries carrying every one of `labels`, by key.
  std::vector<const AssetEntry*> WithLabels(const std::vector<std::string>& labels) const;
  std::filesystem::path FileOf(const AssetEntry& entry) const { return root_ / entry.key; }
  // The same as one string, built in one allocation.
  std::string FileNameOf(const AssetEntry& entry) const;
  // The same written over `out`, which keeps its room.
  void AssignFileName(std::string& out, const AssetEntry& entry) const;

 private:
  void Sort();
  std::filesystem::path root_;
  std::vector<AssetEntry> entries_;
};

// A loaded file. `name` is the file name without its last extension.
struct TextAsset {
  std::string key;
  std::string name;
  std::string text;  // the bytes of the file, unchanged
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

enum class AssetStatus { InFlight, Succeeded, Failed };

class AssetHandle;
using AssetCallback = InlineFn<void(const AssetHandle&)>;

namespace detail {
struct AssetRequest;

// A counted reference to a request. A request nobody refers to any more is emptied and kept,
// with its storage, for a later request.
class RequestRef {
 public:
  RequestRef() = default;
  explicit RequestRef(AssetRequest* r);  // takes a reference
  RequestRef(const RequestRef& o);
  RequestRef(RequestRef&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
  RequestRef& operator=(RequestRef o) noexcept {
    std::swap(r_, o.r_);
    return *this;
  }
  ~RequestRef();
  // A request of its own, fresh or emptied.
  static RequestRef Make();
  AssetRequest* get() const { return r_; }
  AssetRequest* operator->() const { return r_; }
  AssetRequest& operator*() const { return *r_; }
  explicit operator bool() const { return r_ != nullptr; }
  bool operator==(const RequestRef& o) const { return r_ == o.r_; }
  bool operator==(std::nullptr_t) const { return r_ == nullptr; }

 private:
  AssetRequest* r_ = nullptr;
};
}  // namespace detail

// One request. Copies share it. Results are null until it succeeded and after its release.
class AssetHandle {
 public:
  AssetHandle() = default;
  bool valid() const { return req_ != nullptr; }
  AssetStatus status() const;
  bool IsDone() const { return valid() && status() != AssetStatus::InFlight; }
  bool succeeded() const { return valid() && status() == AssetStatus::Succeeded; }
  bool released() const;
  // The normalized key, or the labels joined by " & ".
  const std::string& key() const;

  const TextAsset* asset() const;                         // LoadText / LoadBytes
  std::vector<const TextAsset*> assets() const;           // LoadTextsWithLabels, by key
  std::shared_ptr<const ObjectTemplate> objectTemplate() const;  // LoadTemplate / Instantiate
  GameObject* instance() const;                           // Instantiate

  // Runs `callback` when the request completes; on a done request, at the start of the next
  // frame. Callbacks of a released request do not run.
  void Completed(AssetCallback callback) const;

  bool operator==(const AssetHandle& o) const { return req_ == o.req_; }

 private:
  friend class Assets;
  explicit AssetHandle(detail::RequestRef r) : req_(std::move(r)) {}
  detail::RequestRef req_;
};

// The asset system of an engine (Engine::Service<Assets>()). Main thread only.
class Assets {
 public:
  Assets();
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // The current engine's asset system.
  static Assets& Get();

  // Requests completed so far (loads that finished, failed ones included).
  long long completedCount() const { return completed_; }

  // Where assets come from. Without a call, the build's manifest is used, or a scan of the
  // source tree's content/ when there is none. Loaded data stays valid for its handles.
  bool UseManifest(const std::filesystem::path& manifest);
  bool UseContentRoot(const std::filesystem::path& root);
  // The manifest the build writes (empty when this build has none).
  static std::filesystem::path BuiltManifestPath();
  const AssetCatalog& catalog();
  bool Exists(std::string_view key);

  AssetHandle LoadText(std::string_view key, AssetCallback callback = {});
  // The text of an asset read at once, outside any request; nothing when the key has no
  // readable file. It stays cached without requests, so that its first load reads nothing,
  // and goes once a load has taken it and let it go.
  std::shared_ptr<const std::string> ReadTextNow(const std::string& key);
  AssetHandle LoadBytes(std::string_view key, AssetCallback callback = {}) { return LoadText(key, std::move(callback)); }
  // Every asset carrying all of `labels`; fails when none does.
  AssetHandle LoadTextsWithLabels(std::vector<std::string> labels, AssetCallback callback = {});
  AssetHandle LoadTemplate(std::string_view key, AssetCallback callback = {});
  // Loads the template and instantiates it under `parent` (a scene root when null), keeping
  // the template's local coordinates. Fails when the parent is destroyed meanwhile.
  AssetHandle Instantiate(std::string_view key, Transform* parent, AssetCallback callback = {});
  // Gives the request's data back; an instance made by Instantiate is destroyed. A request in
  // flight is dropped without calling its callbacks.
  void Release(const AssetHandle& handle);

  // Reads and parses these templates on a worker thread ahead of their first load and keeps
  // them (and any of them loaded already) loaded for the life of the asset system. Their loads
  // complete on the same frames as they would without, only cheaper: a load of a template being
  // parsed waits for it, one the worker has not come to yet reads and parses it itself. A
  // template that does not parse cleanly is parsed again by its load, which logs why. Unknown
  // keys are ignored.
  void PrepareTemplates(const std::vector<std::string>& keys);
  // Waits until every template asked for is prepared.
  void WaitForPreparedTemplates();
  bool templatesPrepared() const;
  // Makes sure `n` requests wait ready, each with room for a key and two callbacks, so that
  // the next loads allocate no request.
  static void ReserveRequests(size_t n);

  // Keys whose data is held by at least one request (or kept loaded once prepared).
  bool IsLoaded(std::string_view key) const;
  size_t loadedCount() const { return cache_.size(); }

 private:
  friend class AssetHandle;
  struct CacheEntry {
    std::shared_ptr<const TextAsset> text;
    std::shared_ptr<const ObjectTemplate> object_template;
    int refs = 0;
    bool kept = false;  // stays without requests (a prepared template)
  };
  class Preparer;
  struct Item {
    long long frame;
    detail::RequestRef request;
    AssetCallback late_callback;  // set: only run this callback of a done request
  };
  AssetHandle Enqueue(detail::RequestRef request);
  void EnqueueCallback(const detail::RequestRef& request, AssetCallback callback);
  void Schedule();
  void Pump();
  void Complete(detail::AssetRequest& request);
  CacheEntry* Acquire(const std::string& key, bool wantTemplate, std::string& why);
  // Moves a prepared template of `key` into the cache, waiting for it while it is being parsed;
  // true when `key` is one to keep loaded.
  bool TakePrepared(const std::string& key);
  void Drop(const std::string& key);
  void EnsureCatalog();
  long long frame() const;

  Engine* engine_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  std::optional<AssetCatalog> catalog_;
  KeptRoom room_{16 * 1024};  // the cache's nodes
  std::pmr::map<std::string_view, CacheEntry, std::less<>> cache_{room_.get()};  // keyed by the entry's text's key
  std::deque<Item> pending_;
  std::vector<AssetCallback> running_;  // the callbacks of the request being completed
  std::uint64_t serial_;  // tells a posted pump whether its asset system still lives
  bool pump_scheduled_ = false;
  long long completed_ = 0;
  std::vector<std::unique_ptr<Preparer>> preparers_;
};

}  // namespace engine

/*
 * Serves config texts through one path: LoadText wraps its read in a function, and Deliver runs it
 * at once, queues it or posts it to the engine. The text is therefore read when the load
 * completes, not when it is requested, and a change made in between is seen. Queued loads complete
 * in request order.
 */
#include "data/config/config_source.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/config/record_reader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

void QueuedConfigSource::Deliver(const std::string& key, TextCallback done, Reader read) {
  switch (delivery_) {
    case ConfigSourceDelivery::Immediate:
      done(read());
      return;
    case ConfigSourceDelivery::Deferred:
      queue_.emplace_back(std::move(read), std::move(done));
      return;
    case ConfigSourceDelivery::NextFrame:
      if (auto* engine = engine::Engine::TryCurrent()) {
        engine->Post([done = std::move(done), read = std::move(read)] { done(read()); });
      } else {
        engine::LogWarning("config source: no engine to deliver ", key, " on; delivered now");
        done(read());
      }
      return;
  }
}

bool QueuedConfigSource::CompleteNext() {
  if (queue_.empty()) return false;
  auto [read, done] = std::move(queue_.front());
  // Removed before `done` runs, so a callback that calls CompleteNext itself gets the next load
  // and not this one again.
  queue_.pop_front();
  done(read());
  return true;
}

void QueuedConfigSource::CompleteAll() {
  while (CompleteNext()) {
  }
}

void MemoryConfigSource::SetFailing(const std::string& key, bool failing) {
  if (failing)
    failing_.insert(key);
  else
    failing_.erase(key);
}

std::optional<std::string> MemoryConfigSource::TextOf(const std::string& key) const {
  if (failing_.count(key)) return std::nullopt;
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<const std::string> MemoryConfigSource::ReadNow(const std::string& key) const {
  std::optional<std::string> text = TextOf(key);
  return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
}

void MemoryConfigSource::LoadText(const std::string& key, TextCallback done) {
  requests_.push_back(key);
  // The read captures `this`, so the source must outlive its queued and posted loads.
  Deliver(key, std::move(done), [this, key] { return TextOf(key); });
}

int MemoryConfigSource::LoadCount(const std::string& key) const {
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), key));
}

std::optional<std::filesystem::path> DirectoryConfigSource::PathOf(const std::string& key) const {
  // A key that cannot be normalized is treated like a missing file.
  auto normalized = NormalizeAssetKey(key);
  if (!normalized) return std::nullopt;
  return root_ / *normalized;
}

bool DirectoryConfigSource::Contains(const std::string& key) const {
  auto path = PathOf(key);
  // With the error code, a file system error gives false instead of an exception.
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> DirectoryConfigSource::Read(const std::string& key) const {
  auto path = PathOf(key);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Only a read error counts as failure; an empty file gives an empty text.
  if (in.bad()) return std::nullopt;
  return text.str();
}

void DirectoryConfigSource::LoadText(const std::string& key, TextCallback done) {
  // The root and key are copied so that a posted read does not depend on this object.
  Deliver(key, std::move(done), [root = root_, key] { return DirectoryConfigSource(root).Read(key); });
}

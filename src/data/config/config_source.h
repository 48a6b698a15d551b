// Where config record texts come from: a small loader interface with an in-memory source (tests)
// and a source over the content folder.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class IConfigSource {
 public:
  using TextCallback = std::function<void(std::optional<std::string> text)>;
  virtual ~IConfigSource() = default;

  // Whether a text asset exists under the (normalized) key.
  virtual bool Contains(const std::string& key) const = 0;
  // Loads the text of a key. `done` runs exactly once, with nothing when the load failed; it may
  // run before LoadText returns or on a later frame.
  virtual void LoadText(const std::string& key, TextCallback done) = 0;
  // The text of a key read at once, for records built ahead; nothing when the source cannot
  // read it so (its records are then only built by their loads).
  virtual std::shared_ptr<const std::string> ReadNow(const std::string& key) const { return nullptr; }
};

// How a source delivers its completions.
enum class ConfigSourceDelivery {
  Immediate,  // inside LoadText
  Deferred,   // queued until the owner completes them (CompleteAll / CompleteNext)
  NextFrame,  // posted to the current engine, run at the start of the next frame
};

// A source that delivers its completions as its ConfigSourceDelivery says.
class QueuedConfigSource : public IConfigSource {
 public:
  // Deferred delivery: completes the oldest queued load; false when none is queued.
  bool CompleteNext();
  void CompleteAll();
  std::size_t queued() const { return queue_.size(); }

 protected:
  using Reader = std::function<std::optional<std::string>()>;
  explicit QueuedConfigSource(ConfigSourceDelivery delivery) : delivery_(delivery) {}
  // Runs `done` with the text `read` gives now, queues it, or posts it to the next frame.
  void Deliver(const std::string& key, TextCallback done, Reader read);

 private:
  ConfigSourceDelivery delivery_;
  std::deque<std::pair<Reader, TextCallback>> queue_;
};

// Texts held in memory, keyed by asset key.
class MemoryConfigSource : public QueuedConfigSource {
 public:
  explicit MemoryConfigSource(ConfigSourceDelivery delivery = ConfigSourceDelivery::Immediate)
      : QueuedConfigSource(delivery) {}

  void Set(const std::string& key, std::string text) { texts_[key] = std::move(text); }
  void Remove(const std::string& key) { texts_.erase(key); }
  // A failing key exists but its loads deliver nothing.
  void SetFailing(const std::string& key, bool failing);

  bool Contains(const std::string& key) const override { return texts_.count(key) > 0; }
  void LoadText(const std::string& key, TextCallback done) override;
  std::shared_ptr<const std::string> ReadNow(const std::string& key) const override;

  // Every key asked for, in order, and how often one was asked for.
  const std::vector<std::string>& requests() const { return requests_; }
  int LoadCount(const std::string& key) const;

 private:
  std::optional<std::string> TextOf(const std::string& key) const;

  std::map<std::string, std::string> texts_;
  std::set<std::string> failing_;
  std::vector<std::string> requests_;
};

// Files under a content root, the key being the path relative to it.
class DirectoryConfigSource : public QueuedConfigSource {
 public:
  explicit DirectoryConfigSource(std::filesystem::path root,
                                 ConfigSourceDelivery delivery = ConfigSourceDelivery::NextFrame)
      : QueuedConfigSource(delivery), root_(std::move(root)) {}

  bool Contains(const std::string& key) const override;
  void LoadText(const std::string& key, TextCallback done) override;

 private:
  std::optional<std::filesystem::path> PathOf(const std::string& key) const;
  std::optional<std::string> Read(const std::string& key) const;

  std::filesystem::path root_;
};

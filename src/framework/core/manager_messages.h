// The synchronous UI message bus and its pooled payloads.
#pragma once

#include <any>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"
#include "framework/core/string_hash.h"
#include "framework/core/ui_message_tag.h"

// A message payload: named values (ints, bools, floats, enumeration values, strings, object
// references). Valid only while the handlers of its own message run.
class WinData {
 public:
  using Map = std::unordered_map<std::string, std::any, StringHash, std::equal_to<>>;

  static std::unique_ptr<WinData> Create() { return std::make_unique<WinData>(); }

  // Sets the value under `name`, replacing an earlier one. Texts are stored as std::string.
  template <typename T>
  void AddData(std::string_view name, T&& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*> ||
                  std::is_same_v<V, std::string_view>) {
      Set(name, std::any(std::string(value)));
    } else {
      Set(name, std::any(std::forward<T>(value)));
    }
  }
  // A flag: an empty text under `name`.
  void AddEvent(std::string_view name) { Set(name, std::any(std::string())); }

  // The value under `name`, or null when absent.
  const std::any* GetData(std::string_view name) const {
    auto it = DataMap.find(name);
    return it == DataMap.end() ? nullptr : &it->second;
  }
  // The value under `name` when it holds a T, else null.
  template <typename T>
  const T* GetAs(std::string_view name) const {
    const std::any* v = GetData(name);
    return v ? std::any_cast<T>(v) : nullptr;
  }

  // Copies every entry of `o`, replacing values under equal keys.
  void Clone(const WinData& o) {
    for (const auto& [k, v] : o.DataMap) Set(k, v);
  }
  // Empties the data; the entries are kept aside (values dropped) for the next data set here.
  void Clear() {
    while (!DataMap.empty()) {
      Map::node_type node = DataMap.extract(DataMap.begin());
      node.mapped().reset();
      spare_.push_back(std::move(node));
    }
  }

  Map DataMap;

 private:
  void Set(std::string_view name, std::any value) {
    auto it = DataMap.find(name);
    if (it != DataMap.end()) {
      it->second = std::move(value);
    } else if (!spare_.empty()) {
      Map::node_type node = std::move(spare_.back());
      spare_.pop_back();
      node.key().assign(name);
      node.mapped() = std::move(value);
      DataMap.insert(std::move(node));
    } else {
      DataMap.emplace(std::string(name), std::move(value));
    }
  }

  std::vector<Map::node_type> spare_;
};

// A handler: a receiver object and one of its methods. Two handlers are the same when both
// are. A receiver that is a scene object or component is never called once it is gone.
class MessageDelegate {
 public:
  MessageDelegate() = default;

  template <typename R>
  MessageDelegate(R* receiver, void (R::*method)(WinData*)) {
    Bind(receiver, method, &InvokeMethod<R, void (R::*)(WinData*)>);
  }
  template <typename R>
  MessageDelegate(const R* receiver, void (R::*method)(WinData*) const) {
    Bind(receiver, method, &InvokeMethod<const R, void (R::*)(WinData*) const>);
  }
  explicit MessageDelegate(void (*function)(WinData*)) {
    static_assert(sizeof(function) <= sizeof(method_));
    std::memcpy(method_, &function, sizeof function);
    invoke_ = &InvokeFunction;
  }

  bool valid() const { return invoke_ != nullptr; }
  // False when the receiver is a scene object or component that no longer exists.
  bool receiverAlive() const { return !tracked_ || !token_.expired(); }
  void operator()(WinData* data) const {
    if (invoke_ && receiverAlive()) invoke_(*this, data);
  }
  bool operator==(const MessageDelegate& o) const {
    return receiver_ == o.receiver_ && invoke_ == o.invoke_ &&
           std::memcmp(method_, o.method_, sizeof method_) == 0;
  }

 private:
  using Invoker = void (*)(const MessageDelegate&, WinData*);

  template <typename R, typename M>
  void Bind(R* receiver, M method, Invoker invoke) {
    static_assert(sizeof(M) <= sizeof(method_), "method pointer too large");
    receiver_ = receiver;
    std::memcpy(method_, &method, sizeof method);
    invoke_ = invoke;
    if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<R>>) {
      if (receiver) {
        token_ = static_cast<const engine::Object*>(receiver)->token();
        tracked_ = true;
      }
    }
  }
  template <typename R, typename M>
  static void InvokeMethod(const MessageDelegate& d, WinData* data) {
    M method;
    std::memcpy(&method, d.method_, sizeof method);
    (static_cast<R*>(const_cast<void*>(d.receiver_))->*method)(data);
  }
  static void InvokeFunction(const MessageDelegate& d, WinData* data) {
    void (*function)(WinData*);
    std::memcpy(&function, d.method_, sizeof function);
    function(data);
  }

  const void* receiver_ = nullptr;
  alignas(std::max_align_t) unsigned char method_[2 * sizeof(void*)] = {};
  Invoker invoke_ = nullptr;
  std::weak_ptr<char> token_;
  bool tracked_ = false;
};

class ManagerMessages : public Singleton<ManagerMessages> {
 public:
  // A cleared payload from the pool, or a new one. The caller owns it until it sends it.
  std::unique_ptr<WinData> GetOneData();
  // Runs the handlers of `msgTag` now, in registration order, over the list as it stood when
  // the send began; then clears the payload and pools it. A tag that never had a handler
  // does nothing (the payload is dropped). A handler that throws is logged and the rest run.
  void SendMessage(UIMessageTag msgTag, std::unique_ptr<WinData> data = nullptr);
  void RegisterMsgHandler(UIMessageTag msgTag, MessageDelegate dele);
  // Removes the last registration of `dele` for the tag, if any.
  void UnregisterMsgHandler(UIMessageTag msgTag, const MessageDelegate& dele);

  // Payloads waiting in the pool.
  std::size_t pooledDataCount() const { return _queueWinData.size(); }
  // Handlers currently registered for the tag.
  std::size_t handlerCount(UIMessageTag msgTag) const;

 private:
  friend class Singleton<ManagerMessages>;
  ManagerMessages();

  using Chain = std::vector<MessageDelegate>;
  struct Entry {
    bool registered = false;
    // Replaced, never changed in place, so a running dispatch keeps the list it started with.
    std::shared_ptr<const Chain> chain;
  };

  Entry* EntryOf(UIMessageTag msgTag);
  const Entry* EntryOf(UIMessageTag msgTag) const;
  void ReleaseData(std::unique_ptr<WinData> data);

  engine::RingQueue<std::unique_ptr<WinData>> _queueWinData;
  std::vector<Entry> uiMsgCache;
};

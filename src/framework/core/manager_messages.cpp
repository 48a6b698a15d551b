/*
 * Delivers UI messages synchronously through a table with one slot per tag. A sender takes a
 * payload with GetOneData, fills it and passes it to SendMessage, which runs the handlers and
 * returns the payload to the pool. Handler lists are copied on every change, so handlers may
 * register and unregister during a send.
 */
#include "framework/core/manager_messages.h"

#include <exception>

#include "engine/core/log.h"

ManagerMessages::ManagerMessages() : uiMsgCache(kUIMessageTagCount) {}

// Null for a tag outside the table. The table is sized once in the constructor, so the returned
// pointer stays valid while handlers run.
ManagerMessages::Entry* ManagerMessages::EntryOf(UIMessageTag msgTag) {
  const auto i = static_cast<std::int32_t>(msgTag);
  if (i < 0 || i >= static_cast<std::int32_t>(uiMsgCache.size())) return nullptr;
  return &uiMsgCache[static_cast<std::size_t>(i)];
}

const ManagerMessages::Entry* ManagerMessages::EntryOf(UIMessageTag msgTag) const {
  return const_cast<ManagerMessages*>(this)->EntryOf(msgTag);
}

std::unique_ptr<WinData> ManagerMessages::GetOneData() {
  if (_queueWinData.empty()) return WinData::Create();
  auto data = std::move(_queueWinData.front());
  _queueWinData.pop_front();
  return data;
}

void ManagerMessages::SendMessage(UIMessageTag msgTag, std::unique_ptr<WinData> data) {
  const Entry* entry = EntryOf(msgTag);
  if (!entry || !entry->registered) return;
  // Holding the list keeps it alive while handlers register or unregister.
  std::shared_ptr<const Chain> chain = entry->chain;
  if (chain) {
    for (const MessageDelegate& handler : *chain) {
      try {
        handler(data.get());
      } catch (const std::exception& e) {
        engine::LogError("Message handler of ", static_cast<int>(msgTag), " failed: ", e.what());
      } catch (...) {
        engine::LogError("Message handler of ", static_cast<int>(msgTag), " failed");
      }
    }
  }
  // Pooled only after the last handler, so a nested send cannot be handed this payload while it is
  // in use. ReleaseData needs a non-null payload.
  if (data) ReleaseData(std::move(data));
}

void ManagerMessages::RegisterMsgHandler(UIMessageTag msgTag, MessageDelegate dele) {
  Entry* entry = EntryOf(msgTag);
  if (!entry) {
    engine::LogError("RegisterMsgHandler: unknown message tag ", static_cast<int>(msgTag));
    return;
  }
  auto next = entry->chain ? std::make_shared<Chain>(*entry->chain) : std::make_shared<Chain>();
  // Duplicates are kept: a handler registered twice runs twice per send and needs two
  // unregistrations.
  next->push_back(std::move(dele));
  entry->chain = std::move(next);
  entry->registered = true;
}

void ManagerMessages::UnregisterMsgHandler(UIMessageTag msgTag, const MessageDelegate& dele) {
  Entry* entry = EntryOf(msgTag);
  if (!entry || !entry->registered || !entry->chain) return;
  const Chain& chain = *entry->chain;
  for (std::size_t i = chain.size(); i-- > 0;) {
    if (chain[i] == dele) {
      auto next = std::make_shared<Chain>(chain);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      // The registered flag stays set even when the list becomes empty, so later sends still pool
      // their payloads.
      entry->chain = std::move(next);
      return;
    }
  }
}

std::size_t ManagerMessages::handlerCount(UIMessageTag msgTag) const {
  const Entry* entry = EntryOf(msgTag);
  return entry && entry->chain ? entry->chain->size() : 0;
}

void ManagerMessages::ReleaseData(std::unique_ptr<WinData> data) {
  data->Clear();
  _queueWinData.push_back(std::move(data));
}

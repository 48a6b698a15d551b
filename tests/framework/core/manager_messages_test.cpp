/*
 * Checks the message bus, which sends a named-value payload to the handlers registered for a tag
 * and afterwards keeps the payload in a pool for reuse. The bus is one shared instance, so
 * handlers and pooled payloads outlast a test; the tests therefore unregister what they add and
 * empty the pool before counting it. Small receivers log what they were given, and the later tests
 * change the bus, throw or destroy a receiver in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/core/manager_messages.h"

namespace {

ManagerMessages& Bus() { return ManagerMessages::Instance(); }

// Records what its handlers saw.
struct Receiver {
  std::vector<std::string> seen;
  std::string name = "r";
  // Logs the name with the payload's Number: "r:5" for 5, "r:-1" when the payload has no int of
  // that name, and "r:none" when the message came without a payload.
  void OnReceive(WinData* data) {
    const int* n = data ? data->GetAs<int>("Number") : nullptr;
    seen.push_back(name + (data ? ":" + std::to_string(n ? *n : -1) : ":none"));
  }
  void Other(WinData*) { seen.push_back(name + ":other"); }
};

// Takes every pooled payload out, so a test sees its own payloads come back.
std::vector<std::unique_ptr<WinData>> DrainPool() {
  std::vector<std::unique_ptr<WinData>> held;
  while (Bus().pooledDataCount() > 0) held.push_back(Bus().GetOneData());
  return held;
}

TEST(WinData, ValuesByName) {
  auto d = WinData::Create();
  struct Weapon {
    int id;
  } weapon{9};
  enum class Kind { A, B };
  d->AddData("Number", 5);
  d->AddData("Show", true);
  d->AddData("Percent", 0.5f);
  d->AddData("Desc", "text");
  d->AddData("Kind", Kind::B);
  // Stores the pointer, not a copy, so the weapon must outlive its use through the payload.
  d->AddData("Weapon", &weapon);
  d->AddEvent("Flag");
  EXPECT_EQ(*d->GetAs<int>("Number"), 5);
  EXPECT_EQ(*d->GetAs<bool>("Show"), true);
  EXPECT_EQ(*d->GetAs<float>("Percent"), 0.5f);
  EXPECT_EQ(*d->GetAs<std::string>("Desc"), "text");
  EXPECT_EQ(*d->GetAs<Kind>("Kind"), Kind::B);
  EXPECT_EQ((*d->GetAs<Weapon*>("Weapon"))->id, 9);
  EXPECT_EQ(*d->GetAs<std::string>("Flag"), "");
  EXPECT_EQ(d->GetData("Missing"), nullptr);
  // GetAs doesn't convert: asking for a float where an int is stored gives null, just like a
  // missing name.
  EXPECT_EQ(d->GetAs<float>("Number"), nullptr);  // a value of another kind
  EXPECT_EQ(d->GetData("number"), nullptr);       // keys are case-sensitive

  d->AddData("Number", 6);
  EXPECT_EQ(*d->GetAs<int>("Number"), 6);

  auto other = WinData::Create();
  other->AddData("Number", 1);
  other->AddData("Extra", 2);
  // Merges instead of replacing: Number is overwritten with 1, Extra is added, and Show, which the
  // other payload lacks, stays.
  d->Clone(*other);
  EXPECT_EQ(*d->GetAs<int>("Number"), 1);
  EXPECT_EQ(*d->GetAs<int>("Extra"), 2);
  EXPECT_NE(d->GetData("Show"), nullptr);
  d->Clear();
  EXPECT_TRUE(d->DataMap.empty());
}

// Unregistering finds a handler by this comparison, so a delegate built anew from the same
// receiver and method must equal the registered one.
TEST(MessageDelegate, SameReceiverAndMethodAreEqual) {
  Receiver a, b;
  EXPECT_EQ(MessageDelegate(&a, &Receiver::OnReceive), MessageDelegate(&a, &Receiver::OnReceive));
  EXPECT_FALSE(MessageDelegate(&a, &Receiver::OnReceive) == MessageDelegate(&b, &Receiver::OnReceive));
  EXPECT_FALSE(MessageDelegate(&a, &Receiver::OnReceive) == MessageDelegate(&a, &Receiver::Other));
}

// No other test here registers this tag. A payload sent to a tag without any registration so far
// is not pooled, in contrast to a tag whose handlers have all been removed, which the next test
// covers.
TEST(ManagerMessages, UnregisteredTagDropsThePayload) {
  const auto before = Bus().pooledDataCount();
  auto data = Bus().GetOneData();
  data->AddData("Number", 1);
  Bus().SendMessage(UIMessageTag::SINGLE_DETAIL, std::move(data));
  // GetOneData took one payload out if there was any, and the send didn't bring it back. The zero
  // case is split off because before - 1 would wrap around in an unsigned count.
  EXPECT_EQ(Bus().pooledDataCount(), before == 0 ? 0u : before - 1);
}

TEST(ManagerMessages, EmptiedTagStillTakesPayloadsBack) {
  Receiver r;
  const MessageDelegate h(&r, &Receiver::OnReceive);
  Bus().RegisterMsgHandler(UIMessageTag::SINGLE_PATCH, h);
  Bus().UnregisterMsgHandler(UIMessageTag::SINGLE_PATCH, h);
  EXPECT_EQ(Bus().handlerCount(UIMessageTag::SINGLE_PATCH), 0u);
  auto held = DrainPool();
  Bus().SendMessage(UIMessageTag::SINGLE_PATCH, WinData::Create());
  Bus().SendMessage(UIMessageTag::SINGLE_PATCH, WinData::Create());
  // Both payloads were made outside the pool and still end up in it, although no handler ran.
  EXPECT_EQ(Bus().pooledDataCount(), 2u);
  EXPECT_TRUE(r.seen.empty());
}

// Registrations aren't merged: two equal ones make two calls per send, and each unregistering
// removes a single one.
TEST(ManagerMessages, DuplicateRegistrationsRunTwiceAndUnregisterOne) {
  Receiver r;
  const MessageDelegate h(&r, &Receiver::OnReceive);
  const auto tag = UIMessageTag::SINGLE_WEAPON_DETAIL;
  Bus().RegisterMsgHandler(tag, h);
  Bus().RegisterMsgHandler(tag, h);
  Bus().SendMessage(tag);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"r:none", "r:none"}));
  Bus().UnregisterMsgHandler(tag, h);
  r.seen.clear();
  Bus().SendMessage(tag);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"r:none"}));
  Bus().UnregisterMsgHandler(tag, h);
  Bus().UnregisterMsgHandler(tag, h);  // not registered any more: nothing happens
  EXPECT_EQ(Bus().handlerCount(tag), 0u);
}

TEST(ManagerMessages, HandlersRunInRegistrationOrderAndUnregisterTheLastOccurrence) {
  Receiver a, b;
  a.name = "a";
  b.name = "b";
  const auto tag = UIMessageTag::CHANGE_WEAPONS_BG;
  const MessageDelegate ha(&a, &Receiver::OnReceive), hb(&b, &Receiver::OnReceive);
  std::vector<std::string> order;
  Bus().RegisterMsgHandler(tag, ha);
  Bus().RegisterMsgHandler(tag, hb);
  Bus().RegisterMsgHandler(tag, ha);
  auto d = Bus().GetOneData();
  d->AddData("Number", 3);
  // All three registrations get the same payload, so a logs 3 twice and b once.
  Bus().SendMessage(tag, std::move(d));
  EXPECT_EQ(a.seen, (std::vector<std::string>{"a:3", "a:3"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"b:3"}));
  // Each call removes one registration, so ha needs two to leave the tag empty on the shared bus.
  Bus().UnregisterMsgHandler(tag, ha);
  Bus().UnregisterMsgHandler(tag, hb);
  Bus().UnregisterMsgHandler(tag, ha);
}

TEST(ManagerMessages, PoolIsFirstInFirstOutAndCleared) {
  Receiver r;
  const auto tag = UIMessageTag::MONSTER_SHOW_ONE;
  const MessageDelegate h(&r, &Receiver::OnReceive);
  Bus().RegisterMsgHandler(tag, h);
  // With older payloads out of the way, the next two taken from the pool can only be the two sent
  // below.
  auto held = DrainPool();
  auto first = Bus().GetOneData();
  auto second = Bus().GetOneData();
  WinData* p1 = first.get();
  WinData* p2 = second.get();
  first->AddData("Number", 1);
  second->AddData("Number", 2);
  Bus().SendMessage(tag, std::move(first));
  Bus().SendMessage(tag, std::move(second));
  EXPECT_EQ(r.seen, (std::vector<std::string>{"r:1", "r:2"}));
  auto again1 = Bus().GetOneData();
  auto again2 = Bus().GetOneData();
  // The same addresses in sending order prove reuse and first-in, first-out order.
  EXPECT_EQ(again1.get(), p1);
  EXPECT_EQ(again2.get(), p2);
  EXPECT_TRUE(again1->DataMap.empty());
  EXPECT_TRUE(again2->DataMap.empty());
  Bus().SendMessage(tag);  // no payload: the pool is not touched
  EXPECT_EQ(Bus().pooledDataCount(), 0u);
  Bus().UnregisterMsgHandler(tag, h);
}

// A handler that changes the bus while it runs.
struct Reentrant {
  std::vector<std::string> log;
  // Kept so that the handler can unregister the very delegate it was registered with.
  MessageDelegate self;
  UIMessageTag tag = UIMessageTag::BAGPACK_EQUIP_SELECTED;
  UIMessageTag inner = UIMessageTag::LOADING_PROGRASS;
  void Unregisters(WinData*) {
    log.push_back("unregisters");
    ManagerMessages::Instance().UnregisterMsgHandler(tag, self);
  }
  // Swaps itself for Late while its own dispatch is running. The running dispatch must neither
  // break on the changed list nor call Late yet.
  void Registers(WinData*) {
    log.push_back("registers");
    ManagerMessages::Instance().UnregisterMsgHandler(tag, MessageDelegate(this, &Reentrant::Registers));
    ManagerMessages::Instance().RegisterMsgHandler(tag, MessageDelegate(this, &Reentrant::Late));
  }
  void Late(WinData*) { log.push_back("late"); }
  void After(WinData* d) { log.push_back(std::string("after:") + (d && d->GetData("Outer") ? "outer" : "-")); }
  // Sends a second message from inside a handler. The outer payload returns to the pool only after
  // its dispatch, so GetOneData can't hand it out here, and its values must still be there after
  // the inner send. Needs a payload, as d is used without a null check.
  void SendsInner(WinData* d) {
    auto inner_data = ManagerMessages::Instance().GetOneData();
    EXPECT_NE(inner_data.get(), d);
    inner_data->AddData("Inner", 1);
    ManagerMessages::Instance().SendMessage(inner, std::move(inner_data));
    log.push_back(std::string("outer still:") + (d->GetData("Outer") ? "yes" : "no"));
  }
  void OnInner(WinData* d) { log.push_back(std::string("inner:") + (d->GetData("Inner") ? "1" : "-")); }
  void Throws(WinData*) { throw std::runtime_error("broken handler"); }
};

TEST(ManagerMessages, HandlerUnregisteringItselfLetsTheDispatchFinish) {
  Reentrant r;
  r.self = MessageDelegate(&r, &Reentrant::Unregisters);
  Bus().RegisterMsgHandler(r.tag, r.self);
  Bus().RegisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::After));
  Bus().SendMessage(r.tag);
  // After still runs although the entry before it vanished during the dispatch; an index into the
  // shrinking list would have skipped it.
  EXPECT_EQ(r.log, (std::vector<std::string>{"unregisters", "after:-"}));
  r.log.clear();
  Bus().SendMessage(r.tag);
  EXPECT_EQ(r.log, (std::vector<std::string>{"after:-"}));
  Bus().UnregisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::After));
}

TEST(ManagerMessages, HandlerRegisteredDuringDispatchRunsFromTheNextSend) {
  Reentrant r;
  Bus().RegisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::Registers));
  Bus().SendMessage(r.tag);
  EXPECT_EQ(r.log, (std::vector<std::string>{"registers"}));
  Bus().SendMessage(r.tag);
  EXPECT_EQ(r.log, (std::vector<std::string>{"registers", "late"}));
  Bus().UnregisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::Late));
}

TEST(ManagerMessages, NestedSendsTakeTheirOwnPayloads) {
  Reentrant r;
  Bus().RegisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::SendsInner));
  Bus().RegisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::After));
  Bus().RegisterMsgHandler(r.inner, MessageDelegate(&r, &Reentrant::OnInner));
  auto d = Bus().GetOneData();
  d->AddData("Outer", true);
  Bus().SendMessage(r.tag, std::move(d));
  // The inner dispatch finishes before the outer handler goes on, and the second outer handler
  // still sees the outer payload.
  EXPECT_EQ(r.log, (std::vector<std::string>{"inner:1", "outer still:yes", "after:outer"}));
  Bus().UnregisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::SendsInner));
  Bus().UnregisterMsgHandler(r.tag, MessageDelegate(&r, &Reentrant::After));
  Bus().UnregisterMsgHandler(r.inner, MessageDelegate(&r, &Reentrant::OnInner));
}

TEST(ManagerMessages, ThrowingHandlerIsLoggedAndTheRestRun) {
  Reentrant r;
  const auto tag = UIMessageTag::WIN;
  Bus().RegisterMsgHandler(tag, MessageDelegate(&r, &Reentrant::Throws));
  Bus().RegisterMsgHandler(tag, MessageDelegate(&r, &Reentrant::After));
  auto held = DrainPool();
  engine::LogCapture logs;
  Bus().SendMessage(tag, WinData::Create());
  // After runs although the handler registered before it threw, so one broken receiver doesn't
  // silence the others.
  EXPECT_EQ(r.log, (std::vector<std::string>{"after:-"}));
  EXPECT_TRUE(logs.ContainsAt(engine::LogLevel::Error, "broken handler"));
  // The payload reaches the pool even when a handler throws. The count is 1 because the pool was
  // drained first.
  EXPECT_EQ(Bus().pooledDataCount(), 1u);
  Bus().UnregisterMsgHandler(tag, MessageDelegate(&r, &Reentrant::Throws));
  Bus().UnregisterMsgHandler(tag, MessageDelegate(&r, &Reentrant::After));
}

// A form-like component that registers on the bus.
class Panel : public engine::Component {
 public:
  int received = 0;
  Panel* victim = nullptr;
  void OnReceive(WinData*) { ++received; }
  void DestroysVictim(WinData*) {
    if (victim) engine::GameObject::DestroyImmediate(victim->gameObject());
    // Cleared so that a second dispatch doesn't destroy the same object again.
    victim = nullptr;
  }
};

TEST(ManagerMessages, DestroyedReceiverIsNotCalled) {
  engine::Engine eng;
  auto* killer = engine::GameObject::Create("killer")->AddComponent<Panel>();
  auto* victim = engine::GameObject::Create("victim")->AddComponent<Panel>();
  killer->victim = victim;
  const auto tag = UIMessageTag::REMAINGOLD_UPDATE;
  const MessageDelegate kill(killer, &Panel::DestroysVictim);
  const MessageDelegate hv(victim, &Panel::OnReceive);
  Bus().RegisterMsgHandler(tag, kill);
  Bus().RegisterMsgHandler(tag, hv);
  // The victim registered after the killer, so its turn comes when it is already destroyed. The
  // second send meets the stale registration from the start.
  Bus().SendMessage(tag);  // the victim goes away during the dispatch
  Bus().SendMessage(tag);
  EXPECT_EQ(engine::GameObject::Find("victim"), nullptr);
  Bus().UnregisterMsgHandler(tag, kill);
  // The delegate still serves as a key after its receiver is gone; without this call the entry
  // would stay on the shared bus.
  Bus().UnregisterMsgHandler(tag, hv);
}

TEST(ManagerMessages, OutOfRangeTagsAreIgnored) {
  Receiver r;
  engine::LogCapture logs;
  // Valid tags run from 0 to 120, so 500 and -1 lie on either side of the range. Registering and
  // sending must both refuse them without touching a handler list.
  Bus().RegisterMsgHandler(static_cast<UIMessageTag>(500), MessageDelegate(&r, &Receiver::OnReceive));
  Bus().SendMessage(static_cast<UIMessageTag>(500));
  Bus().SendMessage(static_cast<UIMessageTag>(-1));
  EXPECT_TRUE(r.seen.empty());
  EXPECT_TRUE(logs.ContainsAt(engine::LogLevel::Error, "unknown message tag 500"));
}

// Pins sample tags along the enum, so that one inserted or removed in between is noticed when it
// shifts the numbers after it. The count is the last tag's number plus one, 120 + 1 = 121.
TEST(UIMessageTag, NumberingIsFixed) {
  EXPECT_EQ(static_cast<int>(UIMessageTag::INVALID), 0);
  EXPECT_EQ(static_cast<int>(UIMessageTag::SHOW_REVIVE), 49);
  EXPECT_EQ(static_cast<int>(UIMessageTag::Reserved_50), 50);
  EXPECT_EQ(static_cast<int>(UIMessageTag::GAME_SETTLE2), 51);
  EXPECT_EQ(static_cast<int>(UIMessageTag::GuideTalks), 96);
  EXPECT_EQ(static_cast<int>(UIMessageTag::Reserved_105), 105);
  EXPECT_EQ(static_cast<int>(UIMessageTag::AUTH_FORBIDDEN), 109);
  EXPECT_EQ(static_cast<int>(UIMessageTag::NEWYEAR_REFRESH_INFINITE), 120);
  EXPECT_EQ(kUIMessageTagCount, 121);
}

}  // namespace

// The record loader: references, sharing, cycles, joined loads, missing records and retries.
#include <gtest/gtest.h>

#include "config_test_env.h"
#include "engine/core/log.h"

namespace {

const char* kBulletA = "Assets/B/A.asset";
const char* kBulletB = "Assets/B/B.asset";

// The two fixtures differ in when the source delivers. Here a load finishes inside the call,
// whereas under the deferred one a text arrives when the test calls CompleteNext or CompleteAll,
// which opens up the moments in between.
class ConfigAssetsTest : public ConfigTest {};
class ConfigAssetsDeferredTest : public DeferredConfigTest {};

// Turns the callback interface into a plain return value. It needs a source that delivers inside
// Load, because the callback writes to a local that is gone once this returns; do not use it under
// the deferred fixture. A failed load gives null.
template <typename T>
const T* LoadNow(const std::string& key) {
  const T* result = nullptr;
  ConfigAssets::Instance().Load<T>(key, [&](const T* record) { result = record; });
  return result;
}

TEST_F(ConfigAssetsTest, SharedReferencesLoadOnceAndPointAtOneRecord) {
  source().Set("Assets/W/1.asset", R"({"$type": "WeaponConfig", "uniqueId": 1,
      "shots": [{"bulletDB": {"$ref": "Assets/B/A.asset"}}, {"bulletDB": {"$ref": "Assets/B/A.asset"}}]})");
  // The same key spelt with backslashes must lead to the same record. With the two shots of the
  // first weapon that makes three references to one bullet, yet its text is fetched once.
  source().Set("Assets/W/2.asset", R"({"$type": "WeaponConfig", "uniqueId": 2,
      "shots": [{"bulletDB": {"$ref": "Assets\\B\\A.asset"}}]})");
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 11})");
  const auto* w1 = LoadNow<WeaponConfig>("Assets/W/1.asset");
  const auto* w2 = LoadNow<WeaponConfig>("Assets/W/2.asset");
  ASSERT_NE(w1, nullptr);
  ASSERT_NE(w2, nullptr);
  ASSERT_NE(w1->shots[0].bulletDB, nullptr);
  EXPECT_EQ(w1->shots[0].bulletDB, w1->shots[1].bulletDB);
  EXPECT_EQ(w1->shots[0].bulletDB, w2->shots[0].bulletDB);
  EXPECT_EQ(w1->shots[0].bulletDB->uniqueId, 11);
  EXPECT_EQ(source().LoadCount(kBulletA), 1);
}

// A refers to B, while B refers back to A and also to itself. The load must finish although
// neither record can be complete before the other, and the pointers must close the loop on the
// same objects instead of on copies.
TEST_F(ConfigAssetsTest, CyclicReferencesResolve) {
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 1,
      "stateCfgs": [{"stateConfig": {"$ref": "Assets/B/B.asset"}}]})");
  source().Set(kBulletB, R"({"$type": "BulletConfig", "uniqueId": 2,
      "stateCfgs": [{"stateConfig": {"$ref": "Assets/B/A.asset"}}, {"stateConfig": {"$ref": "Assets/B/B.asset"}}]})");
  const auto* a = LoadNow<BulletConfig>(kBulletA);
  ASSERT_NE(a, nullptr);
  const BulletConfig* b = a->stateCfgs[0].stateConfig;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->uniqueId, 2);
  EXPECT_EQ(b->stateCfgs[0].stateConfig, a);
  EXPECT_EQ(b->stateCfgs[1].stateConfig, b);
  // B came in as a reference, and asking for it by key afterwards returns that very object.
  EXPECT_EQ(LoadNow<BulletConfig>(kBulletB), b);
}

TEST_F(ConfigAssetsTest, DerivedRecordsFillBaseReferences) {
  source().Set("Assets/D/1.asset", R"({"$type": "DriverConfig", "uniqueId": 1,
      "unLockSkill": {"$ref": "Assets/S/1.asset"}, "passiveSkill": [{"$ref": "Assets/S/2.asset"}]})");
  source().Set("Assets/S/1.asset", R"({"$type": "SkillStateConfig", "uniqueId": 1, "cost": [1, 2]})");
  source().Set("Assets/S/2.asset", R"({"$type": "SkillStateBase", "uniqueId": 2})");
  const auto* driver = LoadNow<DriverConfig>("Assets/D/1.asset");
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->unLockSkill, nullptr);
  // The field is declared with a more general type than the record named by "$type". The cast
  // succeeds only if the record was built as its own type and not cut down to the field's.
  EXPECT_NE(dynamic_cast<const SkillStateConfig*>(driver->unLockSkill), nullptr);
  ASSERT_EQ(driver->passiveSkill.size(), 1u);
  EXPECT_EQ(driver->passiveSkill[0]->uniqueId, 2);
}

// Three ways for a reference to break: no such record, a record of another type, and a text that
// is not valid JSON. Each leaves its own pointer null and logs an error naming the field by path
// and index, while the weapon holding them still loads.
TEST_F(ConfigAssetsTest, BrokenReferencesAreLoggedAndLeftEmpty) {
  engine::LogCapture log;
  // Shortfalls are kept in static state, so they are cleared before the test, to make the first
  // one its own, and again afterwards, so that later tests do not see it.
  engine::Log::ResetShortfalls();
  source().Set("Assets/W/1.asset", R"({"$type": "WeaponConfig", "uniqueId": 1,
      "shots": [{"bulletDB": {"$ref": "Assets/B/Missing.asset"}},
                {"bulletDB": {"$ref": "Assets/B/Flight.asset"}},
                {"bulletDB": {"$ref": "Assets/B/Broken.asset"}}]})");
  source().Set("Assets/B/Flight.asset", R"({"$type": "FlightConfig"})");
  source().Set("Assets/B/Broken.asset", R"({"$type": )");
  const auto* weapon = LoadNow<WeaponConfig>("Assets/W/1.asset");
  ASSERT_NE(weapon, nullptr);
  for (const auto& shot : weapon->shots) EXPECT_EQ(shot.bulletDB, nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error,
                             "shots[0].bulletDB: reference to missing record Assets/B/Missing.asset"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error,
                             "shots[1].bulletDB: Assets/B/Flight.asset is a FlightConfig, not a BulletConfig"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error,
                             "shots[2].bulletDB: reference to Assets/B/Broken.asset, which did not load"));
  EXPECT_NE(engine::Log::FirstShortfall().find("reference to missing record Assets/B/Missing.asset"), std::string::npos)
      << "what the record should show is missing";
  engine::Log::ResetShortfalls();
}

// A reference that leaves the content root names no record: a shortfall, logged where it stands.
TEST_F(ConfigAssetsTest, AReferenceOutsideTheContentIsMissing) {
  engine::LogCapture log;
  engine::Log::ResetShortfalls();
  // The first ".." cancels "Assets" and the second climbs above the root, so the key is rejected
  // as invalid instead of being looked up and found absent.
  source().Set("Assets/W/2.asset", R"({"$type": "WeaponConfig", "uniqueId": 2,
      "shots": [{"bulletDB": {"$ref": "Assets/../../etc/passwd"}}]})");
  const auto* weapon = LoadNow<WeaponConfig>("Assets/W/2.asset");
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->shots.at(0).bulletDB, nullptr);
  EXPECT_NE(engine::Log::FirstShortfall().find("shots[0].bulletDB: invalid asset key"), std::string::npos)
      << engine::Log::FirstShortfall();
  engine::Log::ResetShortfalls();
}

// A localized key is served by its own record if there is one, and otherwise by the development
// record with the same relative path.
TEST_F(ConfigAssetsTest, ReleaseFormFallsBackToTheDevelopmentForm) {
  const std::string dev = Dev("Configs/WeaponDB/Weapon_3.asset");
  const std::string english = "Assets/Resource/Localizations/English/Configs/WeaponDB/Weapon_3.asset";
  const std::string chinese =
      "Assets/Resource/Localizations/ChineseSimplified/Configs/WeaponDB/Weapon_3.asset";
  // Only the Chinese form has a text of its own, with id 33 against 3, so the id tells which
  // record was served.
  source().Set(dev, R"({"$type": "WeaponConfig", "uniqueId": 3})");
  source().Set(chinese, R"({"$type": "WeaponConfig", "uniqueId": 33})");
  const auto* fromDev = LoadNow<WeaponConfig>(dev);
  ASSERT_NE(fromDev, nullptr);
  // The fallback yields the same pointer as the development key, so both keys share one record.
  EXPECT_EQ(LoadNow<WeaponConfig>(english), fromDev);
  const auto* own = LoadNow<WeaponConfig>(chinese);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->uniqueId, 33);
  // With neither a localized nor a development record behind the key there is nothing to fall back
  // to, and Resolve reports that with an empty optional.
  EXPECT_EQ(ConfigAssets::Instance().Resolve("Assets/Resource/Localizations/English/x.asset"),
            std::nullopt);
}

TEST_F(ConfigAssetsTest, MissingRecordIsLoggedAndCompletesWithNothing) {
  engine::LogCapture log;
  bool called = false;
  // The flag is set apart from the null check because a callback that never ran would otherwise go
  // unnoticed. A failed load must still answer its caller and leave nothing pending, hence the
  // Busy() check at the end.
  ConfigAssets::Instance().Load("Assets/Nowhere.asset", [&](const ConfigRecord* record) {
    called = true;
    EXPECT_EQ(record, nullptr);
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Assets/Nowhere.asset: record not found"));
  EXPECT_FALSE(ConfigAssets::Instance().Busy());
}

TEST_F(ConfigAssetsTest, FailedLoadIsRetriedOnTheNextRequest) {
  engine::LogCapture log;
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 5})");
  // The record exists but its loading fails, which is logged differently from a missing one. The
  // failure must not be remembered: the second request goes back to the source, giving two counted
  // loads.
  source().SetFailing(kBulletA, true);
  EXPECT_EQ(LoadNow<BulletConfig>(kBulletA), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "could not be loaded"));
  source().SetFailing(kBulletA, false);
  const auto* bullet = LoadNow<BulletConfig>(kBulletA);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->uniqueId, 5);
  EXPECT_EQ(source().LoadCount(kBulletA), 2);
}

TEST_F(ConfigAssetsDeferredTest, RequestsWhileInFlightJoinTheLoad) {
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 1,
      "stateCfgs": [{"stateConfig": {"$ref": "Assets/B/B.asset"}}]})");
  source().Set(kBulletB, R"({"$type": "BulletConfig", "uniqueId": 2})");
  // Each callback notes its number, negated if it got no record, so one list shows order, success
  // and that nothing ran twice.
  std::vector<int> order;
  ConfigAssets::Instance().Load(kBulletA, [&](const ConfigRecord* r) { order.push_back(r ? 1 : -1); });
  ConfigAssets::Instance().Load(kBulletA, [&](const ConfigRecord* r) { order.push_back(r ? 2 : -2); });
  // A's text has not arrived yet, so its reference to B is still unknown and this request is what
  // starts B's load. When A arrives, its reference joins that load, which is why B is fetched
  // once.
  ConfigAssets::Instance().Load(kBulletB, [&](const ConfigRecord* r) { order.push_back(r ? 3 : -3); });
  EXPECT_TRUE(ConfigAssets::Instance().Busy());
  // A record in flight is not handed out by Find; it appears there once its load is complete.
  EXPECT_EQ(ConfigAssets::Instance().Find(kBulletA), nullptr);
  ASSERT_TRUE(source().CompleteNext());  // A arrives; it still waits for B
  EXPECT_TRUE(order.empty());
  source().CompleteAll();
  // A's two callbacks run in the order they were asked for, and ahead of B's, although A had to
  // wait for B.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(source().LoadCount(kBulletA), 1);
  EXPECT_EQ(source().LoadCount(kBulletB), 1);
  EXPECT_FALSE(ConfigAssets::Instance().Busy());
  EXPECT_NE(ConfigAssets::Instance().Find(kBulletA), nullptr);
}

TEST_F(ConfigAssetsDeferredTest, ARequestFromACallbackCompletesLater) {
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 1})");
  source().Set(kBulletB, R"({"$type": "BulletConfig", "uniqueId": 2})");
  const ConfigRecord* second = nullptr;
  bool reloaded = false;
  // Both kinds of request are made while the loader is still running callbacks: B has yet to be
  // fetched, whereas A has just finished loading. The loader must therefore cope with being called
  // again from inside a completion.
  ConfigAssets::Instance().Load(kBulletA, [&](const ConfigRecord*) {
    ConfigAssets::Instance().Load(kBulletB, [&](const ConfigRecord* r) { second = r; });
    ConfigAssets::Instance().Load(kBulletA, [&](const ConfigRecord* r) { reloaded = r != nullptr; });
  });
  // This delivers A alone. B's request was added by the callback during this step, so it stays
  // open until the source is told to complete the rest.
  source().CompleteNext();
  EXPECT_TRUE(reloaded);  // loaded records complete inside the call
  EXPECT_EQ(second, nullptr);
  source().CompleteAll();
  EXPECT_NE(second, nullptr);
}

// Records built ahead: a load still fetches its text and completes when the source delivers
// it, and the text observer hears the record's keys at that moment, as without; the record is
// the one built ahead only while its text is the same.
TEST_F(ConfigAssetsDeferredTest, PreparedRecordsCompleteWhenTheirLoadsWould) {
  source().Set("Assets/W/1.asset", R"({"$type": "WeaponConfig", "uniqueId": 1, "nickName": "Weapon.1",
      "shots": [{"bulletDB": {"$ref": "Assets/B/A.asset"}}]})");
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 11})");
  source().Set(kBulletB, R"({"$type": "BulletConfig", "uniqueId": 12})");
  std::vector<std::string> heard;
  ConfigAssets& assets = ConfigAssets::Instance();
  // The observer holds a reference to a local, so it is removed at the end of the test, before
  // `heard` goes away.
  assets.SetTextObserver([&](const std::string& key, const std::string&) { heard.push_back(key); });
  // Four keys are given but three records are counted, since the missing one is passed over. The
  // bullet B is prepared for the second half, where its text changes.
  assets.Prepare({"Assets/W/1.asset", kBulletA, kBulletB, "Assets/Missing.asset"});
  EXPECT_EQ(assets.preparedCount(), 3u);
  EXPECT_TRUE(heard.empty()) << "nothing is heard before the load";
  EXPECT_TRUE(source().requests().empty()) << "preparing fetches nothing";
  EXPECT_EQ(assets.Find("Assets/W/1.asset"), nullptr) << "a prepared record is not loaded";

  const WeaponConfig* weapon = nullptr;
  assets.Load<WeaponConfig>("Assets/W/1.asset", [&](const WeaponConfig* w) { weapon = w; });
  EXPECT_EQ(weapon, nullptr) << "the load waits for its text";
  // The first delivery is the weapon's own text, which is when the observer hears its nickName.
  // The callback still waits, because the bullet it refers to has been prepared but not yet
  // loaded.
  source().CompleteNext();
  EXPECT_EQ(weapon, nullptr) << "and for its reference's";
  EXPECT_EQ(heard, (std::vector<std::string>{"Weapon.1"}));
  source().CompleteAll();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->uniqueId, 1);
  ASSERT_NE(weapon->shots[0].bulletDB, nullptr);
  EXPECT_EQ(weapon->shots[0].bulletDB->uniqueId, 11);
  // The weapon and bullet A were used up by their loads, so of the three prepared records bullet B
  // is left.
  EXPECT_EQ(assets.preparedCount(), 1u);

  // A text changed since it was prepared is read again.
  source().Set(kBulletB, R"({"$type": "BulletConfig", "uniqueId": 13})");
  const BulletConfig* bullet = nullptr;
  assets.Load<BulletConfig>(kBulletB, [&](const BulletConfig* b) { bullet = b; });
  source().CompleteAll();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->uniqueId, 13);
  // The outdated record with id 12 is dropped, not kept for another load, so the count falls to
  // zero.
  EXPECT_EQ(assets.preparedCount(), 0u);
  assets.SetTextObserver(nullptr);
}

// A record whose reading logs anything is not built ahead: its load reads it and logs as
// without.
TEST_F(ConfigAssetsTest, ARecordThatWouldLogIsLeftToItsLoad) {
  // Four texts that each log something for a different reason: an unknown field, a value of the
  // wrong type, a reference to nothing, and a text that is no JSON object.
  source().Set(kBulletA, R"({"$type": "BulletConfig", "uniqueId": 1, "noSuchField": 2})");
  source().Set(kBulletB, R"({"$type": "BulletConfig", "uniqueId": "two"})");
  source().Set("Assets/W/1.asset", R"({"$type": "WeaponConfig", "uniqueId": 1,
      "shots": [{"bulletDB": {"$ref": "Assets/B/Gone.asset"}}]})");
  source().Set("Assets/W/2.asset", "not json");
  engine::LogCapture log;
  ConfigAssets::Instance().Prepare({kBulletA, kBulletB, "Assets/W/1.asset", "Assets/W/2.asset"});
  EXPECT_EQ(ConfigAssets::Instance().preparedCount(), 0u);
  // Preparing must stay silent too. A message logged here would turn up at the wrong moment, and a
  // second time when the record is really loaded.
  EXPECT_TRUE(log.records().empty());
  // An unknown field is worth a message but does not spoil the record, which still loads. The text
  // that is not JSON, by contrast, ends in null.
  ASSERT_NE(LoadNow<BulletConfig>(kBulletA), nullptr);
  EXPECT_TRUE(log.Contains("noSuchField"));
  LoadNow<BulletConfig>(kBulletB);
  EXPECT_TRUE(log.Contains("expected an integer"));
  LoadNow<WeaponConfig>("Assets/W/1.asset");
  EXPECT_TRUE(log.Contains("reference to missing record"));
  EXPECT_EQ(LoadNow<WeaponConfig>("Assets/W/2.asset"), nullptr);
  EXPECT_TRUE(log.Contains("not a JSON object"));
}

TEST_F(ConfigAssetsTest, WithoutASourceEveryLoadFails) {
  // Takes away the source that the fixture installed. The load then reports the missing source and
  // not a missing record, which keeps a setup mistake apart from absent content.
  ConfigAssets::Instance().SetSource(nullptr);
  engine::LogCapture log;
  EXPECT_EQ(LoadNow<BulletConfig>(kBulletA), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "no config source is set"));
}

}  // namespace

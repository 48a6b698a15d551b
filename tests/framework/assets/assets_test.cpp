/*
 * Runs the asset, model and sprite managers against a real engine and a temporary content folder
 * that is made anew for each test. Loads finish only as frames are stepped, so tests start a load,
 * step until it is done and then look at the result. Models are instantiated from load records
 * that AssetsManager keeps, pooled by key in ObjectsManager, while SpritesManager answers its
 * requests through callbacks. The managers are reached through Instance() and stay usable when the
 * engine is replaced, but their records and pools must not carry over, which several tests check
 * by resetting the engine midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/assets/sprites_manager.h"

namespace fs = std::filesystem;

namespace {

// Keys are paths relative to the content root, and SetUp writes a file for each of these three.
constexpr const char* kModel = "Assets/Models/Ship.prefab";
constexpr const char* kOther = "Assets/Models/Other.prefab";
constexpr const char* kIcon = "Assets/Sprites/Icon.svg";

// An engine over a content folder with two templates, a text and an SVG sprite.
class AssetsTest : public ::testing::Test {
 protected:
  // The folder name carries a random number so that runs side by side do not share files. The
  // files are written before the engine starts, and the content root is set once the engine
  // exists.
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("qo_assets_" + std::to_string(rd()));
    Write(kModel, R"({"name": "Ship", "children": [{"name": "Gun"}]})");
    Write(kOther, R"({"name": "Other"})");
    Write("Assets/Config/a.json", R"({"a": 1})");
    Write(kIcon, R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32"></svg>)");
    eng_.emplace();
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
  }
  // The engine goes first, so nothing is still using the folder when it is removed. The error_code
  // overload keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    eng_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Creates missing parent folders and replaces an existing file, so a test can add content
  // midway. Binary mode keeps the bytes as given.
  void Write(const std::string& key, std::string_view text) {
    fs::create_directories((root_ / key).parent_path());
    std::ofstream(root_ / key, std::ios::binary) << text;
  }
  // Steps frames until `done` holds (at most ten).
  template <typename F>
  void StepUntil(F done) {
    // The limit turns a load that never finishes into a failure instead of a hang. The assertion
    // returns only from this helper, so the calling test goes on after a failure.
    for (int i = 0; i < 10 && !done(); ++i) eng_->StepFrames(1);
    ASSERT_TRUE(done());
  }
  // Waits until the load is done, not until it has succeeded. The handle is dropped on return, so
  // what stays loaded afterwards is held by the manager's record.
  void LoadModel(const char* key) {
    auto h = AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
    StepUntil([&] { return h.IsDone(); });
  }

  fs::path root_;
  std::optional<engine::Engine> eng_;
};

// ---- AssetsManager --------------------------------------------------------------------------

TEST_F(AssetsTest, ProgressCountsDoneRecords) {
  AssetsManager& am = AssetsManager::Instance();
  // With no records the progress is 0, not 1, so an empty manager does not look finished.
  EXPECT_EQ(am.CheckIsAllLoaded(), 0.0f) << "no record";
  std::vector<float> pushed;
  am.OnLoadProgress = [&](float f) { pushed.push_back(f); };
  LoadModel(kModel);
  LoadModel(kOther);
  auto third = am.LoadAsset<engine::TextAsset>("Assets/Config/a.json");
  EXPECT_FALSE(am.CheckLoaded("Assets/Config/a.json"));
  // Two of the three records are done here, and 2/3 is the share by count; the size of the assets
  // plays no part.
  EXPECT_FLOAT_EQ(am.CheckIsAllLoaded(), 2.0f / 3.0f);
  StepUntil([&] { return third.IsDone(); });
  eng_->StepFrames(1);
  EXPECT_TRUE(am.CheckLoaded("Assets/Config/a.json"));
  EXPECT_EQ(am.CheckIsAllLoaded(), 1.0f);
  // Three finished loads give three pushes, the last one at 3/3.
  ASSERT_EQ(pushed.size(), 3u);
  EXPECT_FLOAT_EQ(pushed.back(), 1.0f);
  // The callback refers to a local vector, so it is removed before the vector goes out of scope;
  // the engine is torn down only later.
  am.OnLoadProgress = nullptr;
}

TEST_F(AssetsTest, SecondLoadOfAKeyJoinsTheFirst) {
  AssetsManager& am = AssetsManager::Instance();
  auto first = am.LoadAsset<engine::ObjectTemplate>(kModel);
  auto second = am.LoadAsset<engine::ObjectTemplate>(kModel);
  EXPECT_TRUE(first == second);
  EXPECT_EQ(am.recordCount(), 1u);
  int calls = 0;
  // A callback adds 1 when it sees the template and 100 when it does not, so the sum is exactly 2
  // only if both ran with the template. One failure would give 101 or more, and the wait would end
  // in a failed assertion.
  first.Completed([&](const engine::AssetHandle& h) { calls += h.objectTemplate() ? 1 : 100; });
  second.Completed([&](const engine::AssetHandle& h) { calls += h.objectTemplate() ? 1 : 100; });
  StepUntil([&] { return calls == 2; });
}

TEST_F(AssetsTest, FailedLoadIsRetried) {
  AssetsManager& am = AssetsManager::Instance();
  engine::LogCapture log;
  auto failed = am.LoadAsset<engine::ObjectTemplate>("Assets/Models/Missing.prefab");
  StepUntil([&] { return failed.IsDone(); });
  EXPECT_FALSE(failed.succeeded());
  // A record whose load failed is done but cannot be instantiated.
  EXPECT_EQ(am.InitAsset("Assets/Models/Missing.prefab", nullptr), nullptr);

  Write("Assets/Models/Missing.prefab", R"({"name": "Late"})");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
  auto retry = am.LoadAsset<engine::ObjectTemplate>("Assets/Models/Missing.prefab");
  // Joining applies only to loads that have not failed: the retry gets a new handle, which takes
  // the place of the failed record, so the count below stays at 1.
  EXPECT_FALSE(retry == failed);
  StepUntil([&] { return retry.IsDone(); });
  EXPECT_TRUE(retry.succeeded());
  EXPECT_EQ(am.recordCount(), 1u);
}

TEST_F(AssetsTest, AddReleaseDependencyKeepsTheFirstRecord) {
  AssetsManager& am = AssetsManager::Instance();
  auto a = engine::Assets::Get().LoadTemplate(kModel);
  auto b = engine::Assets::Get().LoadTemplate(kModel);
  // Both handles come straight from the engine and are registered by hand under one key. The
  // second call must leave the existing record in place.
  am.AddReleaseDependency(kModel, a);
  am.AddReleaseDependency(kModel, b);
  EXPECT_TRUE(am.Record(kModel) == a);
}

// Instantiating is immediate and never waits, so both a missing record and a load still running
// give null. Callers have to wait for the load first.
TEST_F(AssetsTest, InitAssetNeedsADoneRecord) {
  AssetsManager& am = AssetsManager::Instance();
  auto* parent = engine::GameObject::Create("Parent");
  EXPECT_EQ(am.InitAsset(kModel, parent->transform()), nullptr) << "no record";
  auto h = am.LoadAsset<engine::ObjectTemplate>(kModel);
  EXPECT_EQ(am.InitAsset(kModel, parent->transform()), nullptr) << "still loading";
  StepUntil([&] { return h.IsDone(); });
  engine::Transform* t = am.InitAsset(kModel, parent->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->parent(), parent->transform());
  EXPECT_EQ(t->gameObject()->name(), "Ship");
  EXPECT_NE(t->Find("Gun"), nullptr);
}

// InitAsset2 loads and instantiates in one request, and the instance is there once the handle is
// done. It leaves no record, so CheckLoaded stays false and InitAsset could not use the key
// afterwards.
TEST_F(AssetsTest, InitAsset2InstantiatesWithoutARecord) {
  auto* parent = engine::GameObject::Create("Layer");
  auto h = AssetsManager::Instance().InitAsset2(kModel, parent->transform());
  StepUntil([&] { return h.IsDone(); });
  ASSERT_NE(h.instance(), nullptr);
  EXPECT_EQ(h.instance()->transform()->parent(), parent->transform());
  EXPECT_EQ(AssetsManager::Instance().recordCount(), 0u);
  EXPECT_FALSE(AssetsManager::Instance().CheckLoaded(kModel));
}

TEST_F(AssetsTest, ReleaseDropsTheRecord) {
  AssetsManager& am = AssetsManager::Instance();
  LoadModel(kModel);
  EXPECT_TRUE(am.CheckLoaded(kModel));
  am.Release(kModel);
  am.Release(kModel);  // nothing left: harmless
  EXPECT_FALSE(am.CheckLoaded(kModel));
  EXPECT_EQ(am.InitAsset(kModel, nullptr), nullptr);
  // Dropping the record also lets go of the asset in the engine, not just of the manager's entry.
  EXPECT_FALSE(engine::Assets::Get().IsLoaded(kModel));
}

// The same manager instance serves both engines, so it has to notice the change by itself; a
// record left over would point at assets of an engine that is gone.
TEST_F(AssetsTest, RecordsDoNotOutliveTheirEngine) {
  LoadModel(kModel);
  EXPECT_EQ(AssetsManager::Instance().recordCount(), 1u);
  eng_.reset();
  eng_.emplace();
  EXPECT_EQ(AssetsManager::Instance().recordCount(), 0u);
  EXPECT_FALSE(AssetsManager::Instance().CheckLoaded(kModel));
}

// A slot remembers that a key is loaded only while no record is dropped, and only in its engine.
TEST_F(AssetsTest, ASlotForgetsTheLoadWhenARecordIsDropped) {
  AssetsManager& am = AssetsManager::Instance();
  ModelSlot slot;
  EXPECT_FALSE(am.CheckLoaded(kModel, slot));
  LoadModel(kModel);
  LoadModel(kOther);
  EXPECT_TRUE(am.CheckLoaded(kModel, slot));
  // The repeated question has to give the same answer when the slot already remembers the load.
  EXPECT_TRUE(am.CheckLoaded(kModel, slot));
  am.Release(kOther);  // another key's record
  // Dropping another key's record may clear what the slot remembers, but the answer must still be
  // right, since this key's own record remains.
  EXPECT_TRUE(am.CheckLoaded(kModel, slot));
  am.Release(kModel);
  EXPECT_FALSE(am.CheckLoaded(kModel, slot));
  LoadModel(kModel);
  // The slot is not spoiled by a negative answer: after a reload it finds the key again.
  EXPECT_TRUE(am.CheckLoaded(kModel, slot));
  eng_.reset();
  eng_.emplace();
  EXPECT_FALSE(am.CheckLoaded(kModel, slot)) << "the records went with their engine";
}

// ---- ObjectsManager -------------------------------------------------------------------------

TEST_F(AssetsTest, ReleasedModelComesBackUnderItsParent) {
  LoadModel(kModel);
  ObjectsManager& om = ObjectsManager::Instance();
  engine::Transform* ship = om.GetModel(kModel);
  ASSERT_NE(ship, nullptr);
  // A model taken without a parent starts under the cache root, which itself has no parent.
  EXPECT_EQ(ship->parent(), om.ModelCacheRoot());
  EXPECT_EQ(om.ModelCacheRoot()->gameObject()->name(), "ModelCacheRoot");
  EXPECT_EQ(om.ModelCacheRoot()->parent(), nullptr);

  auto* elsewhere = engine::GameObject::Create("Elsewhere");
  // The pool only deactivates a released model. Its parent and its position of 3, 4, 0 stay, and
  // taking it again without a parent returns it as it was left, so callers must place it
  // themselves.
  ship->SetParent(elsewhere->transform());
  ship->SetLocalPosition({3, 4, 0});
  om.ReleaseModel(kModel, ship);
  EXPECT_FALSE(ship->gameObject()->activeSelf());
  EXPECT_EQ(om.pooledCount(kModel), 1u);

  engine::Transform* again = om.GetModel(kModel);
  EXPECT_EQ(again, ship);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_EQ(again->parent(), elsewhere->transform());
  EXPECT_EQ(again->localPosition().x, 3.0f);
  EXPECT_EQ(om.pooledCount(kModel), 0u);
}

TEST_F(AssetsTest, PoolsAreFirstInFirstOutPerKey) {
  LoadModel(kModel);
  ObjectsManager& om = ObjectsManager::Instance();
  engine::Transform* a = om.GetModel(kModel);
  engine::Transform* b = om.GetModel(kModel);
  // b is released before a and therefore comes out first: the pool is a queue, not a stack.
  om.ReleaseModel(kModel, b);
  om.ReleaseModel(kModel, a);
  EXPECT_EQ(om.GetModel(kModel), b);
  EXPECT_EQ(om.GetModel(kModel), a);
  // The key passed on release decides the pool. The model is now stored under the other key, so
  // the next request for kModel finds an empty pool and makes a new instance.
  om.ReleaseModel("another key", a);
  EXPECT_NE(om.GetModel(kModel), a) << "a key gets back only its own instances";
}

// Models taken through a slot share the key's pool with models taken by the key, in one order,
// and a slot of a gone engine finds the new engine's pool.
TEST_F(AssetsTest, ASlotTakesFromTheKeysPool) {
  LoadModel(kModel);
  ObjectsManager& om = ObjectsManager::Instance();
  ModelSlot slot;
  // One model is taken through the slot and one by key; both are then released by key and taken
  // back the other way round, which works only if there is a single pool.
  engine::Transform* a = om.GetModel(slot, kModel);
  engine::Transform* b = om.GetModel(kModel);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), om.ModelCacheRoot());
  EXPECT_TRUE(a->gameObject()->activeSelf());
  om.ReleaseModel(kModel, b);
  om.ReleaseModel(kModel, a);
  EXPECT_EQ(om.GetModel(slot, kModel), b);
  EXPECT_EQ(om.GetModel(kModel), a);
  EXPECT_EQ(om.pooledCount(kModel), 0u);
  {
    engine::LogCapture log;
    // An empty key names no asset, so this call, which passes no template, has nothing to
    // instantiate.
    EXPECT_EQ(om.GetModel(slot, ""), nullptr);
  }

  // The slot has already found a pool in the old engine. Using that again would touch state that
  // went with the engine, so it must look up the pool afresh.
  eng_.reset();
  eng_.emplace();
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
  LoadModel(kModel);
  engine::Transform* c = om.GetModel(slot, kModel);
  ASSERT_NE(c, nullptr);
  om.ReleaseModel(kModel, c);
  EXPECT_EQ(om.pooledCount(kModel), 1u) << "the slot found the new engine's pool";
  EXPECT_EQ(om.GetModel(slot, kModel), c);

  auto* parent = engine::GameObject::Create("Parent");
  // The position set here must be gone after the model is taken under a parent: x goes from 3 back
  // to 0.
  c->SetLocalPosition({3, 4, 0});
  om.ReleaseModel(kModel, c);
  EXPECT_EQ(om.GetModel(slot, kModel, parent->transform()), c);
  EXPECT_EQ(c->parent(), parent->transform());
  EXPECT_EQ(c->localPosition().x, 0.0f) << "taken under a parent, the model is placed afresh";
  // The pool is empty by now, so this call covers a new instance placed directly under the parent.
  EXPECT_EQ(om.GetModel(slot, kModel, parent->transform())->parent(), parent->transform());
}

// Keys that differ only in their folders, released in turns, keep apart pools, and a new engine's
// pools start empty.
TEST_F(AssetsTest, LookAlikeKeysKeepApartPools) {
  // The file names are equal, so a pool lookup that compared less than the full key would mix
  // these up.
  const std::string keys[] = {"Assets/A/Hit_S.prefab", "Assets/B/Hit_S.prefab", "Assets/C/Hit_S.prefab"};
  ObjectsManager& om = ObjectsManager::Instance();
  for (int round = 0; round < 2; ++round) {
    std::vector<engine::Transform*> made;
    for (int i = 0; i < 6; ++i) {
      engine::Transform* t = engine::GameObject::Create("Model")->transform();
      made.push_back(t);
      // Nothing is loaded under these keys; a pool takes whatever transform it is given. Six
      // models go round three keys, so key 0 gets models 0 and 3, key 1 gets 1 and 4, and key 2
      // gets 2 and 5, which is the order they are taken back in below.
      om.ReleaseModel(keys[i % 3], t);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(om.pooledCount(keys[k]), 2u) << keys[k] << " in engine " << round;
      EXPECT_EQ(om.GetModel(keys[k]), made[static_cast<size_t>(k)]) << keys[k];
      EXPECT_EQ(om.GetModel(keys[k]), made[static_cast<size_t>(k + 3)]) << keys[k];
    }
    // A new engine starts the second round, so any model left over from the first would show up in
    // the counts.
    eng_.reset();
    eng_.emplace();
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
    for (const std::string& key : keys) EXPECT_EQ(om.pooledCount(key), 0u) << key;
  }
}

// Passing a parent resets position, angles and scale to 0, 0 and 1 even for a pooled model, unlike
// a request without a parent, which keeps what the model had.
TEST_F(AssetsTest, GetModelUnderAParentResetsTheTransform) {
  LoadModel(kModel);
  ObjectsManager& om = ObjectsManager::Instance();
  auto* parent = engine::GameObject::Create("Parent");
  engine::Transform* t = om.GetModel(kModel, parent->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->parent(), parent->transform());
  t->SetLocalPosition({1, 2, 3});
  t->SetLocalEulerAngles({0, 0, 45});
  t->SetLocalScale({2, 2, 2});
  om.ReleaseModel(kModel, t);
  auto* other = engine::GameObject::Create("Other");
  engine::Transform* again = om.GetModel(kModel, other->transform());
  EXPECT_EQ(again, t);
  EXPECT_EQ(again->parent(), other->transform());
  EXPECT_EQ(again->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(again->localEulerAngles(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(again->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(AssetsTest, TemplateModelsAndTheEmptyKey) {
  LoadModel(kOther);
  auto tpl = AssetsManager::Instance().Record(kOther).objectTemplate();
  ASSERT_NE(tpl, nullptr);
  ObjectsManager& om = ObjectsManager::Instance();
  auto* parent = engine::GameObject::Create("Parent");

  // The template is passed in, so an empty key is allowed here, but then nothing is pooled: the
  // released model does not come back.
  engine::Transform* a = om.GetModel("", tpl, parent->transform());
  om.ReleaseModel("", a);
  engine::Transform* b = om.GetModel("", tpl, parent->transform());
  EXPECT_NE(a, b) << "an empty key always instantiates";
  EXPECT_EQ(b->parent(), parent->transform());

  // No asset is loaded under "k". The template alone is enough to make the model, and the key only
  // names the pool.
  engine::Transform* c = om.GetModel("k", tpl);
  EXPECT_EQ(c->parent(), om.ModelCacheRoot());
  om.ReleaseModel("k", c);
  EXPECT_EQ(om.GetModel("k", tpl), c);
}

TEST_F(AssetsTest, ReleasingAKeyDestroysOnlyPooledInstances) {
  LoadModel(kModel);
  ObjectsManager& om = ObjectsManager::Instance();
  engine::Transform* pooled = om.GetModel(kModel);
  engine::Transform* inUse = om.GetModel(kModel);
  // Weak references read as false once the object is destroyed, whereas the raw pointers could no
  // longer be examined.
  engine::Ref<engine::GameObject> pooledRef(pooled->gameObject()), inUseRef(inUse->gameObject());
  om.ReleaseModel(kModel, pooled);
  // Without a transform, ReleaseModel clears the key's pool instead of returning a model to it.
  om.ReleaseModel(kModel);
  // Destruction takes effect as a frame passes, so one is stepped before the references are
  // checked.
  eng_->StepFrames(1);
  EXPECT_FALSE(pooledRef);
  EXPECT_TRUE(inUseRef);
  EXPECT_TRUE(AssetsManager::Instance().CheckLoaded(kModel)) << "the load record stays";
  // A model that was in use during the clearing can still be returned and reused. The next request
  // finds the pool empty and instantiates from the record that stayed.
  om.ReleaseModel(kModel, inUse);
  EXPECT_EQ(om.GetModel(kModel), inUse);
  engine::Transform* fresh = om.GetModel(kModel);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, inUse);
}

// Spares are built ahead, a few a frame, and wait unwoken; a pool that lacks a model takes one,
// placed as a new instance would be, and each is used once, so none carries an earlier model's
// state.
TEST_F(AssetsTest, ModelSparesWaitUnwokenAndComeBackAsNewModels) {
  LoadModel(kModel);
  ObjectsManager& om = ObjectsManager::Instance();
  om.PrepareSpares(kModel, 6);
  om.PrepareSpares(kModel, 3);  // the larger count stands
  StepUntil([&] { return om.spareCount(kModel) > 0; });
  // The wait above stops at the first frame with a spare, and a count below 6 there shows that the
  // work is spread over frames.
  EXPECT_LT(om.spareCount(kModel), 6u) << "a few a frame";
  StepUntil([&] { return om.spareCount(kModel) == 6; });
  engine::GameObject* holder = engine::GameObject::Find("ModelSpares");
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->activeInHierarchy());
  EXPECT_EQ(holder->transform()->childCount(), 6);
  for (int i = 0; i < holder->transform()->childCount(); ++i)
    EXPECT_FALSE(holder->transform()->GetChild(i)->gameObject()->activeSelf()) << "a spare never wakes";

  // The counter is a running total, so the test compares differences rather than fixed values.
  const long long taken = om.sparesTaken();
  engine::Transform* a = om.GetModel(kModel);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), om.ModelCacheRoot());
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  EXPECT_NE(a->Find("Gun"), nullptr);
  EXPECT_EQ(om.sparesTaken(), taken + 1);
  EXPECT_EQ(om.spareCount(kModel), 5u);

  // A used model goes back to its pool with its state; the pool serves it first, and the next
  // spare comes as new.
  a->SetLocalPosition({3, 4, 0});
  engine::GameObject::Create("Leftover", a->gameObject());
  om.ReleaseModel(kModel, a);
  // The pooled model is served before any spare, so this call leaves the spare count at 5.
  EXPECT_EQ(om.GetModel(kModel), a);
  engine::Transform* b = om.GetModel(kModel);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(b->Find("Leftover"), nullptr);

  auto* parent = engine::GameObject::Create("Parent");
  engine::Transform* c = om.GetModel(kModel, parent->transform());
  EXPECT_EQ(c->parent(), parent->transform());
  EXPECT_TRUE(c->gameObject()->activeInHierarchy());
  // Of 6 spares, a, b and c took one each, which leaves 3; getting a back from the pool cost none.
  EXPECT_EQ(om.spareCount(kModel), 3u);

  // Once the spares are gone, models are instantiated as before.
  for (int i = 0; i < 3; ++i) om.GetModel(kModel);
  EXPECT_EQ(om.spareCount(kModel), 0u);
  const long long before = om.sparesTaken();
  engine::Transform* d = om.GetModel(kModel);
  ASSERT_NE(d, nullptr);
  // An unchanged counter shows that this model was instantiated and not taken from the spares.
  EXPECT_EQ(om.sparesTaken(), before);
  EXPECT_EQ(d->parent(), om.ModelCacheRoot());
}

TEST_F(AssetsTest, GetModelOfAnUnloadedKeyIsLoggedNull) {
  engine::LogCapture log;
  EXPECT_EQ(ObjectsManager::Instance().GetModel("Assets/Models/Nope.prefab"), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "not loaded"));
}

// ---- SpritesManager -------------------------------------------------------------------------

TEST_F(AssetsTest, TwoRequestsDuringALoadShareIt) {
  SpritesManager& sm = SpritesManager::Instance();
  std::vector<std::string> calls;
  // The callbacks look the sprite up themselves, so this also checks that it can already be had
  // when they run.
  sm.LoadSprite(kIcon, [&] { calls.push_back(sm.GetSprite(kIcon) ? "first+" : "first-"); });
  EXPECT_EQ(sm.GetSprite(kIcon), nullptr) << "loading";
  EXPECT_TRUE(sm.IsLoading(kIcon));
  sm.LoadSprite(kIcon, [&] { calls.push_back(sm.GetSprite(kIcon) ? "second+" : "second-"); });
  EXPECT_EQ(AssetsManager::Instance().recordCount(), 1u) << "one load";
  EXPECT_TRUE(calls.empty());
  StepUntil([&] { return calls.size() == 2; });
  // Callbacks run in the order of the requests.
  EXPECT_EQ(calls, (std::vector<std::string>{"first+", "second+"}));
  engine::SpritePtr sp = sm.GetSprite(kIcon);
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->rect.width, 48.0f);
  EXPECT_EQ(sp->rect.height, 32.0f);
  eng_->StepFrames(3);
  EXPECT_EQ(calls.size(), 2u) << "each callback runs once";
}

TEST_F(AssetsTest, RequestForALoadedSpriteRunsAtOnce) {
  SpritesManager& sm = SpritesManager::Instance();
  bool loaded = false;
  sm.LoadSprite(kIcon, [&] { loaded = true; });
  StepUntil([&] { return loaded; });
  bool again = false;
  // No frame is stepped before the check: the callback runs inside LoadSprite itself. Callers must
  // have everything the callback uses ready before they ask.
  sm.LoadSprite(kIcon, [&] { again = sm.GetSprite(kIcon) != nullptr; });
  EXPECT_TRUE(again);
}

TEST_F(AssetsTest, FailedSpriteRunsItsCallbacksAndMayBeRetried) {
  SpritesManager& sm = SpritesManager::Instance();
  const char* key = "Assets/Sprites/Late.svg";
  engine::LogCapture log;
  int failedCalls = 0;
  // Callbacks also run when the load fails, and GetSprite then gives null, so a callback must not
  // take the sprite for granted. The sum reaches 2 only if both ran without one.
  sm.LoadSprite(key, [&] { failedCalls += sm.GetSprite(key) ? 100 : 1; });
  sm.LoadSprite(key, [&] { failedCalls += sm.GetSprite(key) ? 100 : 1; });
  StepUntil([&] { return failedCalls == 2; });
  // A failed load must not leave the key marked as loading, or the retry below would wait for a
  // load that is already over.
  EXPECT_FALSE(sm.IsLoading(key));

  Write(key, R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
  bool got = false;
  sm.LoadSprite(key, [&] { got = sm.GetSprite(key) != nullptr; });
  StepUntil([&] { return got; });
}

TEST_F(AssetsTest, CallbackMayAskForAnotherSprite) {
  Write("Assets/Sprites/B.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
  SpritesManager& sm = SpritesManager::Instance();
  bool second = false;
  // LoadSprite is entered again while the manager is running callbacks, once for the key being
  // answered and once for a new one. Neither may disturb the pass in progress.
  sm.LoadSprite(kIcon, [&] {
    sm.LoadSprite(kIcon, [&] {});  // loaded now: runs at once
    sm.LoadSprite("Assets/Sprites/B.svg", [&] { second = true; });
  });
  StepUntil([&] { return second; });
}

// Records name ".png" keys; the art is authored as SVG of the same name.
TEST_F(AssetsTest, APngKeyWithoutItsFileIsServedByTheSvgOfTheSameName) {
  Write("Assets/Sprites/Icon_7.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"/>)");
  Write("Assets/Sprites/Both.png", "");  // a file of its own wins, even a broken one
  Write("Assets/Sprites/Both.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_));
  SpritesManager& sm = SpritesManager::Instance();
  const char* key = "Assets/Sprites/Icon_7.png";
  bool done = false;
  sm.LoadSprite(key, [&] { done = true; });
  StepUntil([&] { return done; });
  engine::SpritePtr sp = sm.GetSprite(key);
  ASSERT_NE(sp, nullptr);
  // The sprite is found under the .png key that was asked for, while its texture key names the
  // file that really served it.
  EXPECT_EQ(sp->texture_key, "Assets/Sprites/Icon_7.svg");
  EXPECT_EQ(sp->rect.width, 20.0f);

  // The resolver and the sprite cache below are given the test's folder through a setting of their
  // own, apart from the root passed to Assets.
  engine::SetContentRoot(root_.string());
  EXPECT_EQ(engine::ResolveSpriteKey(key), "Assets/Sprites/Icon_7.svg");
  EXPECT_EQ(engine::ResolveSpriteKey("Assets/Sprites/Both.png"), "Assets/Sprites/Both.png");
  EXPECT_EQ(engine::ResolveSpriteKey("Assets/Sprites/Icon_7.svg"), "Assets/Sprites/Icon_7.svg");
  EXPECT_EQ(engine::ResolveSpriteKey("Assets/Sprites/Missing.png"), "");
  EXPECT_EQ(engine::ResolveSpriteKey("Assets/Sprites/Missing.svg"), "") << "only .png keys fall back";
  EXPECT_EQ(engine::ResolveSpriteKey("../Icon_7.png"), "") << "outside the content root";
  // One kept string answers key after key; a key no file serves leaves it empty.
  const auto exists = [](std::string_view k) { return k == "A/b.svg" || k == "A/c.png"; };
  // The string starts with a longer text so that a leftover from an earlier answer would show,
  // both after a shorter key and after no match.
  std::string out = "Assets/Sprites/a longer answer left from before.svg";
  const std::pair<const char*, const char*> answers[] = {
      {"A/b.png", "A/b.svg"}, {"A/d.png", ""}, {"A/c.png", "A/c.png"}, {"A/b.svg", "A/b.svg"}, {"A/c.svg", ""}};
  for (const auto& [k, want] : answers) {
    // The return value says whether a file was found; it is compared with whether the expected
    // text has a first character.
    EXPECT_EQ(engine::ResolveSpriteKeyInto(k, exists, out), *want != 0) << k;
    EXPECT_EQ(out, want) << k;
  }
  ASSERT_NE(engine::SpriteCache::Get().Load(key), nullptr);
  EXPECT_EQ(engine::SpriteCache::Get().Load(key)->texture_key, "Assets/Sprites/Icon_7.svg");
  // This setting lies outside the fixture, and TearDown deletes the folder it points to, so it is
  // put back for the tests that follow.
  engine::SetContentRoot(QO_CONTENT_DIR);
}

}  // namespace

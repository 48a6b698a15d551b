/*
 * Checks the asset system from key to release: keys are normalized, files are found by a scan or a
 * manifest, and loads end in handles. The fixture writes a small content folder and makes it the
 * content root of its own engine. A load call only hands out a handle; stepping a frame completes
 * the request and runs its callback, so results are read after StepFrames. Requests for one key
 * share the loaded asset, which goes when its last handle is released, unless it is a template
 * prepared ahead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetHandle;
using engine::Assets;
using engine::AssetStatus;
using engine::GameObject;
using qo_test::TempFolder;

// Shows whether Awake ran on a built object. Templates find the type by the string given to
// QO_COMPONENT, so the "$type" in MainHall.prefab must stay equal to it.
class Woken : public engine::Component {
  QO_COMPONENT(Woken, "AssetsTestWoken")

 public:
  bool awake = false;

 protected:
  void Awake() override { awake = true; }
};

// A content folder with templates, texts and their labels.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.Write("Assets/Resource/UIForm/MainHall.prefab",
                  R"({"name": "MainHall", "transform": {"position": [0, 5, 0]},
                      "components": [{"$type": "AssetsTestWoken"}], "children": [{"name": "Panel"}]})");
    // Cut off inside its children array: the scan lists it as an asset, and only loading it fails.
    content.Write("Assets/Resource/UIForm/Broken.prefab", R"({"name": "Broken", "children": [)");
    // Valid JSON that names a component type nobody registers, so it gets past the JSON parser and
    // fails on the type.
    content.Write("Assets/Resource/UIForm/Unknown.prefab", R"({"components": [{"$type": "NoSuchType"}]})");
    content.Write("Assets/Localization/LocalizationSceneDictionary.xml", "<scene/>");
    // One label a line. The carriage return, the spaces around the second label and the blank line
    // must all be stripped, which leaves English and LocalizationXml.
    content.Write("Assets/Localization/LocalizationSceneDictionary.xml.labels", "English\r\n  LocalizationXml \n\n");
    content.Write("Assets/Localization/LocalizationScriptDictionary.xml", "<script/>");
    // Out of order and with English twice. The catalog sorts labels and drops repeats, so this
    // file ends with the same two labels as the scene dictionary.
    content.Write("Assets/Localization/LocalizationScriptDictionary.xml.labels", "LocalizationXml\nEnglish\nEnglish\n");
    content.Write("Assets/Localization/Chinese.xml", "<zh/>");
    content.Write("Assets/Localization/Chinese.xml.labels", "ChineseSimplified\nLocalizationXml\n");
    // The length is passed because the first byte is NUL; without it the string would be empty.
    content.Write("Assets/Data/blob.bin", std::string("\x00\x01\xff\x7f", 4));
    // A file in a dotted folder and, on the next line, a dotted file: neither may appear in the
    // catalog.
    content.Write(".hidden/secret.txt", "x");
    content.Write("Assets/.DS_Store", "x");
    // This file really exists, so a key that points at it cannot fail merely because nothing is
    // there.
    outside.Write("secret.txt", "outside the content root");
    // Comes after all the writes, so that the scan sees every file. A failure here also keeps the
    // test body from running.
    ASSERT_TRUE(Assets::Get().UseContentRoot(content.path()));
  }

  // Members are destroyed in reverse order. With the engine declared last, it ends before the
  // folders its loads read from.
  TempFolder content;
  TempFolder outside;
  engine::Engine eng;
};

TEST(AssetKeys, Normalization) {
  struct Case {
    const char* key;
    std::optional<std::string> normalized;
  };
  // Backslashes become slashes, and "." parts, doubled slashes and a trailing slash are dropped. A
  // ".." part is refused even where the path would stay inside the root, as in
  // Assets/./Resource/../Sprites/a.png. Colons, a leading slash of either kind and keys with
  // nothing left are refused too, while ".." within a name, as in a..b, is fine.
  const Case cases[] = {
      {"Assets/Resource/UIForm/MainHall.prefab", "Assets/Resource/UIForm/MainHall.prefab"},
      {"Assets\\Resource\\UIForm\\MainHall.prefab", "Assets/Resource/UIForm/MainHall.prefab"},
      {"./Assets//Resource///x.asset", "Assets/Resource/x.asset"},
      {"Assets/./Resource/../Sprites/a.png", std::nullopt},
      {"Assets/a..b/c.png", "Assets/a..b/c.png"},
      {"Assets/x:y.png", std::nullopt},
      {"http://host/a.png", std::nullopt},
      {"Assets/a/", "Assets/a"},
      {".\\Assets\\.\\b.png", "Assets/b.png"},
      {"..", std::nullopt},
      {"../secret.txt", std::nullopt},
      {"Assets/../../secret.txt", std::nullopt},
      {"Assets\\..\\..\\secret.txt", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\\\server\\share\\x", std::nullopt},
      {"C:\\Windows\\x", std::nullopt},
      {"c:relative", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {"Assets/..", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::NormalizeAssetKey(c.key), c.normalized) << c.key;
    // The view answers the same form, and is the key itself exactly when it is canonical.
    std::string scratch;
    // The view may point into scratch when the key had to be rewritten, so scratch must live as
    // long as the view is read.
    const std::optional<std::string_view> view = engine::NormalAssetKeyView(c.key, scratch);
    EXPECT_EQ(view.has_value(), c.normalized.has_value()) << c.key;
    if (view) EXPECT_EQ(*view, *c.normalized) << c.key;
    const bool canonical = c.normalized && *c.normalized == c.key;
    EXPECT_EQ(engine::IsNormalAssetKey(c.key), canonical) << c.key;
    // Equal text would not tell a copy from the original. Comparing addresses does: a canonical
    // key comes back as a view of the caller's own characters, and a rewritten one points
    // elsewhere.
    if (view) EXPECT_EQ(view->data() == std::string_view(c.key).data(), canonical) << c.key;
  }
  for (std::string_view key : {"Assets/a.png", "a", "Assets/a..b/c.png"}) {
    std::string scratch;
    EXPECT_TRUE(engine::IsNormalAssetKey(key)) << key;
    EXPECT_EQ(engine::NormalAssetKeyView(key, scratch)->data(), key.data()) << key;
  }
  // The explicit length keeps the NUL inside the key. Built from the literal alone, the string
  // would be just "a", which is a valid key.
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(engine::NormalizeAssetKey(withNul), std::nullopt);
  EXPECT_FALSE(engine::IsNormalAssetKey(withNul));
  std::string scratch;
  EXPECT_EQ(engine::NormalAssetKeyView(withNul, scratch), std::nullopt);
}

TEST_F(AssetsTest, ScanFindsFilesWithTheirLabels) {
  const auto& catalog = Assets::Get().catalog();
  std::vector<std::string> keys;
  for (const auto& e : catalog.entries()) keys.push_back(e.key);
  // Twelve files were written under the root and seven are assets. The three .labels files only
  // describe their neighbours, and the two dotted paths are skipped. The entries come sorted by
  // key, which the manifest comparisons further down rely on when they go index by index.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "Assets/Data/blob.bin",
                      "Assets/Localization/Chinese.xml",
                      "Assets/Localization/LocalizationSceneDictionary.xml",
                      "Assets/Localization/LocalizationScriptDictionary.xml",
                      "Assets/Resource/UIForm/Broken.prefab",
                      "Assets/Resource/UIForm/MainHall.prefab",
                      "Assets/Resource/UIForm/Unknown.prefab",
                  }));
  const auto* scene = catalog.Find("Assets/Localization/LocalizationSceneDictionary.xml");
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->labels, (std::vector<std::string>{"English", "LocalizationXml"}));
  EXPECT_EQ(catalog.Find("Assets/Localization/LocalizationScriptDictionary.xml")->labels,
            (std::vector<std::string>{"English", "LocalizationXml"}));
  // Exists normalizes its key as the loads do, so backslashes find the file and a climbing key
  // finds nothing.
  EXPECT_TRUE(Assets::Get().Exists("Assets\\Data\\blob.bin"));
  EXPECT_FALSE(Assets::Get().Exists("../secret.txt"));
}

TEST_F(AssetsTest, CallbacksRunOnALaterFrameInRequestOrder) {
  Assets& assets = Assets::Get();
  std::vector<std::string> order;
  std::vector<long long> frames;
  // The name is captured by value, because the parameter is gone once note returns. The two
  // vectors are captured by reference and outlive the frame that runs the callbacks.
  auto note = [&](std::string what) {
    return [&, what](const AssetHandle&) {
      order.push_back(what);
      frames.push_back(engine::Engine::Current().clock().frame);
    };
  };
  engine::LogCapture log;
  // A text, a label group, a template, a missing key and a repeated key are mixed on purpose. If
  // failures were reported early, or requests were grouped by kind or by asset, the order a to e
  // would break.
  AssetHandle a = assets.LoadText("Assets/Data/blob.bin", note("a"));
  AssetHandle b = assets.LoadTextsWithLabels({"LocalizationXml"}, note("b"));
  AssetHandle c = assets.LoadTemplate("Assets/Resource/UIForm/MainHall.prefab", note("c"));
  AssetHandle d = assets.LoadText("Assets/Missing.txt", note("d"));
  AssetHandle e = assets.LoadText("Assets/Data/blob.bin", note("e"));
  EXPECT_TRUE(order.empty()) << "nothing completes within the requesting call";
  EXPECT_EQ(a.status(), AssetStatus::InFlight);

  eng.StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // Parentheses make this five entries of 1, one for each callback, all run in frame 1. Braces
  // would make the two entries 5 and 1.
  EXPECT_EQ(frames, (std::vector<long long>(5, 1)));
  EXPECT_TRUE(a.succeeded());
  EXPECT_EQ(a.asset()->text, std::string("\x00\x01\xff\x7f", 4));
  EXPECT_EQ(a.asset()->bytes().size(), 4u);
  EXPECT_EQ(a.asset()->name, "blob");
  EXPECT_EQ(a.asset(), e.asset()) << "one load shared by both requests";
  EXPECT_EQ(b.assets().size(), 3u);
  ASSERT_TRUE(c.objectTemplate());
  EXPECT_EQ(c.objectTemplate()->key(), "Assets/Resource/UIForm/MainHall.prefab");
  EXPECT_EQ(d.status(), AssetStatus::Failed);
  EXPECT_EQ(d.asset(), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "\"Assets/Missing.txt\": no asset has this key"));
}

TEST_F(AssetsTest, RequestsMadeInACallbackCompleteInTheNextFrame) {
  Assets& assets = Assets::Get();
  std::vector<std::pair<std::string, long long>> seen;
  assets.LoadText("Assets/Data/blob.bin", [&](const AssetHandle&) {
    seen.emplace_back("outer", engine::Engine::Current().clock().frame);
    Assets::Get().LoadText("Assets/Localization/Chinese.xml", [&](const AssetHandle& h) {
      seen.emplace_back("inner " + h.asset()->text, engine::Engine::Current().clock().frame);
    });
  });
  eng.StepFrames(1);
  // The inner request was made while the first frame's callbacks ran. Had that frame gone on to
  // complete it as well, there would be two entries here already.
  ASSERT_EQ(seen.size(), 1u);
  eng.StepFrames(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::string, long long>{"outer", 1}));
  EXPECT_EQ(seen[1], (std::pair<std::string, long long>{"inner <zh/>", 2}));
}

TEST_F(AssetsTest, CompletedOnADoneRequestRunsNextFrame) {
  AssetHandle h = Assets::Get().LoadText("Assets/Data/blob.bin");
  eng.StepFrames(1);
  ASSERT_TRUE(h.IsDone());
  int calls = 0;
  h.Completed([&](const AssetHandle& done) {
    EXPECT_TRUE(done.succeeded());
    ++calls;
  });
  // Even a finished request does not call back from inside Completed. The caller can therefore
  // rely on its own next lines running first, whether or not the load was done.
  EXPECT_EQ(calls, 0);
  eng.StepFrames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetsTest, KeysAreNormalizedAndKeptInsideTheContentRoot) {
  Assets& assets = Assets::Get();
  engine::LogCapture log;
  // The key splits into ".", "Assets", "Data", ".", an empty part and "blob.bin"; dropping the
  // dots and the empty part leaves Assets/Data/blob.bin, which key() reports below.
  AssetHandle ok = assets.LoadText(".\\Assets\\Data\\.\\/blob.bin");
  // Aims at the outside folder by climbing, and the next request names its file by absolute path.
  // Both must be refused for the form of the key, before any file is looked for.
  AssetHandle escape = assets.LoadText("../" + outside.path().filename().string() + "/secret.txt");
  AssetHandle absolute = assets.LoadText((outside / "secret.txt").string());
  // A refused key still produces a handle and a callback, with a null asset, so callers have one
  // path for every failure. Both callbacks must be counted.
  int nulls = 0;
  for (auto* h : {&escape, &absolute})
    h->Completed([&](const AssetHandle& done) { nulls += done.asset() == nullptr; });
  eng.StepFrames(1);
  EXPECT_TRUE(ok.succeeded());
  EXPECT_EQ(ok.key(), "Assets/Data/blob.bin");
  EXPECT_EQ(escape.status(), AssetStatus::Failed);
  EXPECT_EQ(absolute.status(), AssetStatus::Failed);
  EXPECT_EQ(nulls, 2);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "is not a relative path inside the content root"));
  EXPECT_FALSE(log.Contains("outside the content root\n"));
}

TEST_F(AssetsTest, LabelsSelectByIntersection) {
  Assets& assets = Assets::Get();
  engine::LogCapture log;
  AssetHandle english = assets.LoadTextsWithLabels({"English", "LocalizationXml"});
  AssetHandle xml = assets.LoadTextsWithLabels({"LocalizationXml"});
  AssetHandle chinese = assets.LoadTextsWithLabels({"LocalizationXml", "ChineseSimplified"});
  // Some asset carries each of these labels, but none carries both. An empty intersection is a
  // failure, not a success with no assets.
  AssetHandle none = assets.LoadTextsWithLabels({"English", "ChineseSimplified"});
  // An empty label list fails as well; it does not stand for "every asset".
  AssetHandle empty = assets.LoadTextsWithLabels({});
  eng.StepFrames(1);
  auto names = [](const AssetHandle& h) {
    std::vector<std::string> out;
    for (auto* t : h.assets()) out.push_back(t->name);
    return out;
  };
  // The assets of a label request come in key order.
  EXPECT_EQ(names(english), (std::vector<std::string>{"LocalizationSceneDictionary", "LocalizationScriptDictionary"}));
  EXPECT_EQ(names(xml), (std::vector<std::string>{"Chinese", "LocalizationSceneDictionary", "LocalizationScriptDictionary"}));
  EXPECT_EQ(names(chinese), (std::vector<std::string>{"Chinese"}));
  EXPECT_EQ(none.status(), AssetStatus::Failed);
  EXPECT_TRUE(none.assets().empty());
  EXPECT_EQ(empty.status(), AssetStatus::Failed);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "no asset carries all the labels English & ChineseSimplified"));
}

TEST_F(AssetsTest, ReleaseKeepsDataUntilTheLastHolderLetsGo) {
  Assets& assets = Assets::Get();
  AssetHandle first = assets.LoadText("Assets/Data/blob.bin");
  AssetHandle second = assets.LoadText("Assets/Data/blob.bin");
  eng.StepFrames(1);
  EXPECT_TRUE(assets.IsLoaded("Assets/Data/blob.bin"));
  // From here on the first handle yields no asset, although the data is still loaded for the
  // second. A handle's own release and the life of the shared data are separate things.
  assets.Release(first);
  EXPECT_TRUE(first.released());
  EXPECT_EQ(first.asset(), nullptr);
  EXPECT_TRUE(assets.IsLoaded("Assets/Data/blob.bin"));
  ASSERT_TRUE(second.asset());
  assets.Release(second);
  EXPECT_FALSE(assets.IsLoaded("Assets/Data/blob.bin"));
  EXPECT_EQ(assets.loadedCount(), 0u);

  engine::LogCapture log;
  // The data is already gone. Releasing the same handle again only warns and must not count as
  // letting go a second time.
  assets.Release(second);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "released twice"));
}

TEST_F(AssetsTest, ReleasedRequestInFlightNeverCallsBack) {
  Assets& assets = Assets::Get();
  int calls = 0;
  AssetHandle h = assets.LoadText("Assets/Data/blob.bin", [&](const AssetHandle&) { ++calls; });
  // Released before any frame has run, so the request has to be dropped together with its
  // callback. Two frames are stepped to catch a callback that is merely late.
  assets.Release(h);
  eng.StepFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(assets.IsLoaded("Assets/Data/blob.bin"));
}

// Requests are made again from ones nobody holds: each must start as a fresh one whatever the
// last one of its storage was (a template, labels, an invalid key, released or dropped).
TEST_F(AssetsTest, RequestsMadeAgainStartFresh) {
  Assets& assets = Assets::Get();
  Assets::ReserveRequests(4);
  const std::string hall = "Assets/Resource/UIForm/MainHall.prefab";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int calls = 0;
    {
      AssetHandle dropped = assets.LoadTemplate(hall, [&](const AssetHandle&) { ++calls; });
      assets.Release(dropped);
    }
    {
      AssetHandle labels = assets.LoadTextsWithLabels({"English", "LocalizationXml"});
      eng.StepFrames(1);
      ASSERT_EQ(labels.assets().size(), 2u);
      assets.Release(labels);
      EXPECT_FALSE(assets.IsLoaded("Assets/Localization/LocalizationSceneDictionary.xml"));
    }
    engine::LogCapture log;
    // The callbacks add different amounts so that the total tells them apart: 1 for the template
    // request released before its frame, 10 for this failed one. A total of 10 means only this one
    // ran; 11 would mean the released request had called back too.
    AssetHandle bad = assets.LoadText("../secret.txt", [&](const AssetHandle& h) { calls += 10 * (h.asset() == nullptr); });
    AssetHandle text = assets.LoadText("Assets\\Data/blob.bin");
    eng.StepFrames(1);
    EXPECT_EQ(calls, 10) << "only the failed request's own callback ran";
    EXPECT_EQ(bad.status(), AssetStatus::Failed);
    // A refused key is not kept on the handle. Any text here would be the raw key or one left over
    // from an earlier request.
    EXPECT_EQ(bad.key(), "");
    EXPECT_TRUE(bad.assets().empty());
    EXPECT_EQ(bad.objectTemplate(), nullptr);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "the key \"../secret.txt\" is not a relative path"));
    ASSERT_TRUE(text.succeeded());
    EXPECT_EQ(text.key(), "Assets/Data/blob.bin");
    EXPECT_EQ(text.objectTemplate(), nullptr);
    EXPECT_EQ(text.instance(), nullptr);
    assets.Release(text);
    assets.Release(bad);
    EXPECT_EQ(assets.loadedCount(), 0u);
  }
}

// An engine that goes with loads in flight lets go of them, and of the handles their callbacks
// hold, without running them.
TEST(AssetRequests, AnEngineGoingWithLoadsInFlightDropsThemAndWhatTheirCallbacksHold) {
  TempFolder content;
  content.Write("Assets/a.txt", "a");
  int calls = 0;
  AssetHandle kept;
  {
    // The block ends the engine without a single frame stepped, so all three loads are still in
    // flight when it goes.
    engine::Engine eng;
    ASSERT_TRUE(Assets::Get().UseContentRoot(content.path()));
    AssetHandle inner = Assets::Get().LoadText("Assets/a.txt");
    // The callback owns a handle to another request in flight. Dropping this request therefore
    // destroys a handle while the asset system itself is being torn down.
    Assets::Get().LoadText("Assets/a.txt", [inner, &calls](const AssetHandle&) { ++calls; });
    kept = Assets::Get().LoadText("Assets/a.txt", [&calls](const AssetHandle&) { ++calls; });
  }
  EXPECT_EQ(calls, 0);
  // The handle outlives its engine. Its status can still be read, and it stays at InFlight because
  // nothing is left to complete it.
  EXPECT_EQ(kept.status(), AssetStatus::InFlight);
  kept.Completed([&calls](const AssetHandle&) { ++calls; });  // its asset system is gone: never runs
  engine::Engine eng;
  ASSERT_TRUE(Assets::Get().UseContentRoot(content.path()));
  AssetHandle fresh = Assets::Get().LoadText("Assets/a.txt", [&calls](const AssetHandle& h) { calls += h.succeeded(); });
  eng.StepFrames(1);
  // Only the fresh load may count. A callback carried over from the first engine would raise this
  // above 1.
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetsTest, InstantiateBuildsUnderTheParentAndReleaseDestroysIt) {
  Assets& assets = Assets::Get();
  GameObject* root = GameObject::Create("UIRoot");
  GameObject* bottom = GameObject::Create("Bottom", root);
  bottom->transform()->SetLocalPosition({0, 100, 0});
  GameObject* made = nullptr;
  AssetHandle h = assets.Instantiate("Assets/Resource/UIForm/MainHall.prefab", bottom->transform(),
                                     [&](const AssetHandle& done) { made = done.instance(); });
  // Nothing is built within the call; the object appears when the frame completes the request.
  EXPECT_EQ(bottom->transform()->childCount(), 0);
  eng.StepFrames(1);
  ASSERT_TRUE(made);
  EXPECT_EQ(made, GameObject::Find("UIRoot/Bottom/MainHall"));
  // The template's position is taken as local to the parent. Bottom sits at y = 100 and the
  // instance still reads y = 5; keeping the world position instead would give -95.
  EXPECT_EQ(made->transform()->localPosition(), (engine::Vector3{0, 5, 0}));
  EXPECT_TRUE(made->GetComponent<Woken>()->awake);
  EXPECT_TRUE(h.objectTemplate());
  // Releasing an instantiated request gives up the built object as well as the template. The
  // checks follow a frame later, when the object must be gone.
  assets.Release(h);
  eng.StepFrames(1);
  EXPECT_EQ(GameObject::Find("UIRoot/Bottom/MainHall"), nullptr);
  EXPECT_FALSE(assets.IsLoaded("Assets/Resource/UIForm/MainHall.prefab"));
}

TEST_F(AssetsTest, InstantiateFailures) {
  Assets& assets = Assets::Get();
  GameObject* doomed = GameObject::Create("Doomed");
  engine::LogCapture log;
  AssetHandle gone_parent = assets.Instantiate("Assets/Resource/UIForm/MainHall.prefab", doomed->transform());
  AssetHandle broken = assets.Instantiate("Assets/Resource/UIForm/Broken.prefab", nullptr);
  AssetHandle unknown = assets.Instantiate("Assets/Resource/UIForm/Unknown.prefab", nullptr);
  AssetHandle missing = assets.Instantiate("Assets/Resource/UIForm/Nothing.prefab", nullptr);
  // Destroyed between the request and its completion: the parent was valid when asked for, so its
  // loss can only be noticed when the object is about to be built.
  GameObject::DestroyImmediate(doomed);
  eng.StepFrames(1);
  for (auto* h : {&gone_parent, &broken, &unknown, &missing}) {
    EXPECT_EQ(h->status(), AssetStatus::Failed) << h->key();
    EXPECT_EQ(h->instance(), nullptr) << h->key();
  }
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "parent to instantiate under was destroyed"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Template \"Assets/Resource/UIForm/Broken.prefab\": not valid JSON"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "unknown component type \"NoSuchType\""));
  // The template behind gone_parent is a good one, yet the failure must let go of it too. The next
  // check shows that no half-built object was left among the roots.
  EXPECT_EQ(assets.loadedCount(), 0u);
  EXPECT_EQ(eng.roots().size(), 0u);
}

TEST_F(AssetsTest, AFailedTemplateCanBeLoadedAgainOnceFixed) {
  Assets& assets = Assets::Get();
  AssetHandle first = assets.LoadTemplate("Assets/Resource/UIForm/Broken.prefab");
  eng.StepFrames(1);
  EXPECT_EQ(first.status(), AssetStatus::Failed);
  // The key is already in the catalog, so new content needs no new scan. The failure must not be
  // remembered: the second load has to read the file again.
  content.Write("Assets/Resource/UIForm/Broken.prefab", R"({"name": "Fixed"})");
  AssetHandle second = assets.LoadTemplate("Assets/Resource/UIForm/Broken.prefab");
  eng.StepFrames(1);
  ASSERT_TRUE(second.succeeded());
  EXPECT_EQ(second.objectTemplate()->root().name, "Fixed");
}

// Prepared templates are parsed ahead on a worker that logs nothing; their loads complete on
// the same frames as any load, log what a parse meets, and the templates stay loaded.
TEST_F(AssetsTest, PreparedTemplatesLoadAsBeforeAndStayLoaded) {
  // A new key, unlike an overwritten file, has to get into the catalog, hence the second
  // UseContentRoot below.
  content.Write("Assets/Resource/UIForm/Odd.prefab", R"({"name": "Odd", "colour": 3})");
  Assets& assets = Assets::Get();
  ASSERT_TRUE(assets.UseContentRoot(content.path()));
  const std::string hall = "Assets/Resource/UIForm/MainHall.prefab";
  const std::string broken = "Assets/Resource/UIForm/Broken.prefab";
  const std::string odd = "Assets/Resource/UIForm/Odd.prefab";
  {
    engine::LogCapture quiet;
    // The list holds a repeat, a broken template, a missing file and a refused key. None of them
    // may stop the worker or log anything at this point.
    assets.PrepareTemplates({hall, broken, odd, "Assets/Nothing.prefab", "../secret.txt", hall});
    assets.WaitForPreparedTemplates();
    EXPECT_TRUE(assets.templatesPrepared());
    EXPECT_TRUE(quiet.records().empty());
  }
  // Opened only after the quiet capture has closed, so the error and the warning found below come
  // from the loads and not from the preparation.
  engine::LogCapture log;
  AssetHandle made = assets.Instantiate(hall, nullptr);
  AssetHandle bad = assets.LoadTemplate(broken);
  AssetHandle warned = assets.LoadTemplate(odd);
  // Being parsed already does not make a load immediate; it still completes with the next frame.
  EXPECT_EQ(made.status(), AssetStatus::InFlight);
  eng.StepFrames(1);
  ASSERT_TRUE(made.instance());
  EXPECT_TRUE(made.instance()->GetComponent<Woken>()->awake);
  EXPECT_EQ(made.instance()->transform()->localPosition(), (engine::Vector3{0, 5, 0}));
  EXPECT_EQ(made.objectTemplate()->root().children.size(), 1u);
  EXPECT_EQ(bad.status(), AssetStatus::Failed);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Template \"" + broken + "\": not valid JSON"));
  ASSERT_TRUE(warned.succeeded());
  // An unknown key in a template is a warning and not a failure, so the load above succeeded.
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "unknown key \"colour\" ignored"));

  const auto tpl = made.objectTemplate();
  assets.Release(made);
  assets.Release(warned);
  // Released by its only handle, an ordinary template would be unloaded by now, as the Instantiate
  // test shows. Preparation keeps it loaded.
  EXPECT_TRUE(assets.IsLoaded(hall));
  EXPECT_TRUE(assets.IsLoaded(odd));
  AssetHandle again = assets.LoadTemplate(hall);
  eng.StepFrames(1);
  EXPECT_EQ(again.objectTemplate(), tpl);  // not read or parsed again
}

// Loads of prepared templates do not wait behind the worker's queue, whichever of the two
// comes to a template first; an engine may end while its worker still prepares.
TEST(PreparedTemplates, LoadsNeitherWaitForTheQueueNorOutliveTheEngine) {
  TempFolder content;
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    keys.push_back("Assets/T" + std::to_string(i) + ".prefab");
    // The pieces join around the number: for i = 7 the file reads {"name": "T7", "children": ...},
    // so every template can be told by its name.
    content.Write(keys.back(), R"({"name": "T)" + std::to_string(i) + R"(", "children": [{"name": "A"}, {"name": "B"}]})");
  }
  {
    engine::Engine eng;
    ASSERT_TRUE(Assets::Get().UseContentRoot(content.path()));
    Assets::Get().PrepareTemplates(keys);
    // The last key is likely still waiting in the queue while the first may already be taken by
    // the worker, so the pair tries both ways a load and the worker can meet. One frame has to be
    // enough for either.
    AssetHandle last = Assets::Get().LoadTemplate(keys.back());
    AssetHandle first = Assets::Get().LoadTemplate(keys.front());
    eng.StepFrames(1);
    ASSERT_TRUE(last.succeeded());
    ASSERT_TRUE(first.succeeded());
    EXPECT_EQ(last.objectTemplate()->root().name, "T199");
    EXPECT_EQ(first.objectTemplate()->root().name, "T0");
    Assets::Get().Release(last);
    Assets::Get().Release(first);
    EXPECT_TRUE(Assets::Get().IsLoaded(keys.back())) << "kept loaded, whoever parsed it";
    EXPECT_TRUE(Assets::Get().IsLoaded(keys.front()));
    // Waiting must also end when a load, and not the worker, parsed some of the templates.
    Assets::Get().WaitForPreparedTemplates();
    EXPECT_TRUE(Assets::Get().templatesPrepared());
  }
  engine::Engine eng;
  ASSERT_TRUE(Assets::Get().UseContentRoot(content.path()));
  // The engine goes out of scope right after this call, probably with templates still queued. The
  // content folder and the keys were declared earlier, so they outlast the worker.
  Assets::Get().PrepareTemplates(keys);
}

// ---- Manifests ------------------------------------------------------------------------------

TEST_F(AssetsTest, GeneratedManifestMatchesTheRuntimeScan) {
  TempFolder out;
  const fs::path manifest = out / "manifest.json";
  // The paths are quoted for the shell, so that a folder name with spaces stays one argument.
  // Without python3 on the path the command returns non-zero and the test fails; it is not
  // skipped.
  const std::string cmd = "python3 \"" QO_SOURCE_DIR "/tools/gen_manifest.py\" --content \"" + content.path().string() +
                          "\" --out \"" + manifest.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto loaded = engine::AssetCatalog::LoadManifest(manifest);
  ASSERT_TRUE(loaded);
  const auto& scanned = Assets::Get().catalog();
  EXPECT_EQ(loaded->root(), scanned.root());
  // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
  ASSERT_EQ(loaded->entries().size(), scanned.entries().size());
  for (size_t i = 0; i < scanned.entries().size(); ++i) {
    EXPECT_EQ(loaded->entries()[i].key, scanned.entries()[i].key);
    EXPECT_EQ(loaded->entries()[i].labels, scanned.entries()[i].labels);
  }

  // Assets read through the manifest come from the same files.
  Assets& assets = Assets::Get();
  ASSERT_TRUE(assets.UseManifest(manifest));
  AssetHandle h = assets.LoadTextsWithLabels({"ChineseSimplified"});
  eng.StepFrames(1);
  ASSERT_EQ(h.assets().size(), 1u);
  EXPECT_EQ(h.assets()[0]->text, "<zh/>");
}

TEST(AssetManifest, MalformedManifestsAreRefused) {
  // Each text breaks one rule: JSON syntax, version, a missing root, assets that are no array, a
  // missing key, a climbing key, an absolute key, a backslash, a repeated key, labels that are no
  // array, and a label that is no string. The backslash is refused although a load would normalize
  // it: manifest keys must already be in normal form.
  const char* manifests[] = {
      "{not json",
      R"({"version": 2, "root": ".", "assets": []})",
      R"({"version": 1, "assets": []})",
      R"({"version": 1, "root": ".", "assets": {}})",
      R"({"version": 1, "root": ".", "assets": [{"labels": []}]})",
      R"({"version": 1, "root": ".", "assets": [{"key": "../escape.txt"}]})",
      R"({"version": 1, "root": ".", "assets": [{"key": "/abs.txt"}]})",
      R"({"version": 1, "root": ".", "assets": [{"key": "a\\b.txt"}]})",
      R"({"version": 1, "root": ".", "assets": [{"key": "a.txt"}, {"key": "a.txt"}]})",
      R"({"version": 1, "root": ".", "assets": [{"key": "a.txt", "labels": "x"}]})",
      R"({"version": 1, "root": ".", "assets": [{"key": "a.txt", "labels": [1]}]})",
  };
  for (const char* text : manifests) {
    // A new folder and log capture for each text, so an error logged for one manifest cannot
    // satisfy the check for the next.
    TempFolder dir;
    engine::LogCapture log;
    EXPECT_FALSE(engine::AssetCatalog::LoadManifest(dir.Write("m.json", text))) << text;
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Asset manifest")) << text;
  }
  TempFolder dir;
  engine::LogCapture log;
  EXPECT_FALSE(engine::AssetCatalog::LoadManifest(dir / "absent.json"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "cannot be read"));

  engine::Engine eng;
  EXPECT_FALSE(Assets::Get().UseManifest(dir / "absent.json"));
  // After the refused manifest the engine still takes requests; they fail on the next frame like
  // any unknown key.
  AssetHandle h = Assets::Get().LoadText("a.txt");
  eng.StepFrames(1);
  EXPECT_EQ(h.status(), AssetStatus::Failed);
}

TEST(AssetManifest, RelativeRootIsTakenFromTheManifestFolder) {
  TempFolder dir;
  dir.Write("content/a.txt", "A");
  // The manifest lies in build, so "../content" leads to the content folder beside it. Taken from
  // the working directory it would not. The root may climb in this way, though the keys may not.
  const fs::path m = dir.Write("build/m.json", R"({"version": 1, "root": "../content", "assets": [{"key": "a.txt"}]})");
  engine::Engine eng;
  ASSERT_TRUE(Assets::Get().UseManifest(m));
  AssetHandle h = Assets::Get().LoadText("a.txt");
  eng.StepFrames(1);
  ASSERT_TRUE(h.succeeded());
  EXPECT_EQ(h.asset()->text, "A");
}

TEST(AssetManifest, TheBuildsManifestAgreesWithTheContentFolder) {
  const fs::path built = Assets::BuiltManifestPath();
  // The path may be empty, or may name a file that was not generated; either way there is nothing
  // to compare.
  if (built.empty() || !fs::exists(built)) GTEST_SKIP() << "this build wrote no manifest";
  auto manifest = engine::AssetCatalog::LoadManifest(built);
  ASSERT_TRUE(manifest);
  // Scanned at test time, while the manifest dates from the build. An asset added, removed or
  // relabelled in between makes the two differ and fails the test.
  const auto scanned = engine::AssetCatalog::Scan(QO_CONTENT_DIR);
  ASSERT_EQ(manifest->entries().size(), scanned.entries().size());
  for (size_t i = 0; i < scanned.entries().size(); ++i) {
    EXPECT_EQ(manifest->entries()[i].key, scanned.entries()[i].key);
    EXPECT_EQ(manifest->entries()[i].labels, scanned.entries()[i].labels);
  }
}

}  // namespace

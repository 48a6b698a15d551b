// The player's record through the game's save container: real files under the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/save/save_data.h"
#include "data/save/save_json.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/gzip.h"
#include "engine/nrbf/codec.h"
#include "framework/save/save_component.h"
#include "framework/save/save_file.h"
#include "save_fixtures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using save_test::Indexes;

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector and no error, so callers that need the file check its existence, size or content.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the folder first, because a test may place a file before anything has been saved. The
// bytes are flushed when the stream is destroyed on return.
void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A running engine whose persistent data folder is a fresh temporary folder.
class SaveContainerTest : public ::testing::Test {
 protected:
  // The path is set before the engine is built, so that the engine never runs against another data
  // folder.
  SaveContainerTest() {
    engine::Application::SetPersistentDataPath(root_.path().string());
    engine_ = std::make_unique<engine::Engine>();
    save_.SetIndexSource([this] { return indexes_.Get(); });
  }
  // The engine goes first, while its data folder still exists and is still set. Then the path is
  // cleared, so the next test does not inherit a deleted folder.
  ~SaveContainerTest() override {
    engine_.reset();
    engine::Application::SetPersistentDataPath("");
  }

  fs::path File(std::int32_t uId) const { return root_ / "Save" / PlayerDataHelper::FileName(uId); }

  // Declared first, so it is ready when the constructor body reads its path and is destroyed last,
  // after the members that use the folder. indexes_ likewise stands before save_, whose index
  // source reads it.
  qo_test::TempFolder root_;
  std::unique_ptr<engine::Engine> engine_;
  Indexes indexes_;
  PlayerDataHelper save_;
};

TEST_F(SaveContainerTest, NewPlayersFileHasTheHeaderAndAGzipRecord) {
  ASSERT_EQ(save_.LoadOrCreate(0), PlayerDataHelper::LoadOutcome::Created);
  const auto bytes = ReadAll(File(0));
  // Guards the fixed offsets read below, the highest of which is 17.
  ASSERT_GT(bytes.size(), 18u);
  // The first twelve bytes are the same for each new file. Bytes 12 to 15 are left out of the
  // comparison, and the compressed data starts at 16.
  const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 12);
  EXPECT_EQ(head, (std::vector<std::uint8_t>{0x0F, 0x56, 0x30, 0x2C, 1, 0, 0, 0, 8, 0, 0, 0}));
  EXPECT_EQ(bytes[16], 0x1F);
  EXPECT_EQ(bytes[17], 0x8B);

  const SaveFile::Header header = SaveFile::ReadHeader(bytes);
  // Payload returns the bytes after decompression, as they go straight into Deserialize.
  const auto stream = SaveFile::Payload(bytes, header);
  const auto record = engine::nrbf::Deserialize<PlayerData>(stream);
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, PlayerData(indexes_.Get()));

  // A second helper shares nothing with save_ in memory, so what it holds can only have come from
  // the file.
  PlayerDataHelper next;
  next.SetIndexSource([this] { return indexes_.Get(); });
  EXPECT_EQ(next.LoadOrCreate(0), PlayerDataHelper::LoadOutcome::Loaded);
  EXPECT_EQ(*next.record(), *save_.record());
}

TEST_F(SaveContainerTest, RecordOfUserZeroMovesToTheLoggedInIdOnDisk) {
  ASSERT_EQ(save_.LoadOrCreate(0), PlayerDataHelper::LoadOutcome::Created);
  // A new record has level 1, so 8 tells the moved record apart from a freshly created one.
  save_.Level(8);
  ASSERT_TRUE(save_.SaveData());

  PlayerDataHelper login;
  EXPECT_EQ(login.LoadOrCreate(7), PlayerDataHelper::LoadOutcome::MovedFromDefault);
  EXPECT_TRUE(fs::exists(File(7)));
  EXPECT_FALSE(fs::exists(File(0)));
  // A third helper shows that the move reached the disk, and that the next login with id 7 is an
  // ordinary load.
  PlayerDataHelper again;
  EXPECT_EQ(again.LoadOrCreate(7), PlayerDataHelper::LoadOutcome::Loaded);
  EXPECT_EQ(again.Level(), 8);
}

TEST_F(SaveContainerTest, DamagedFileIsKeptAsideAndANewRecordStarts) {
  // The first twelve bytes equal those of a good file, and the data breaks off three bytes into
  // the payload. The damage therefore shows only when the payload is read.
  const std::vector<std::uint8_t> damaged = {0x0F, 0x56, 0x30, 0x2C, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 0x1F, 0x8B, 1};
  WriteAll(File(5), damaged);
  EXPECT_EQ(save_.LoadOrCreate(5), PlayerDataHelper::LoadOutcome::Created);
  ASSERT_TRUE(fs::exists(File(5).string() + ".damaged-1"));
  EXPECT_EQ(ReadAll(File(5).string() + ".damaged-1"), damaged);
  PlayerDataHelper next;
  EXPECT_EQ(next.LoadOrCreate(5), PlayerDataHelper::LoadOutcome::Loaded);
}

// Neither the record nor its backup reads: both are kept aside, never overwritten by the new
// record or its later backups, and the record names them. So is a damaged backup whose record
// is missing.
TEST_F(SaveContainerTest, BothUnreadableCopiesAreKeptAsideAndNamed) {
  const std::vector<std::uint8_t> file = {0x0F, 0x56, 0x30, 0x2C, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 0x1F, 0x8B, 1};
  const std::vector<std::uint8_t> backup = {1, 2, 3};
  for (const bool withFile : {true, false}) {
    SCOPED_TRACE(withFile ? "record and backup damaged" : "record missing, backup damaged");
    // Clears what the first pass left behind, so that both passes start from an empty folder and
    // expect the suffix "damaged-1".
    fs::remove_all(root_ / "Save");
    if (withFile) WriteAll(File(5), file);
    WriteAll(File(5).string() + ".bak", backup);
    PlayerDataHelper save;
    save.SetIndexSource([this] { return indexes_.Get(); });
    EXPECT_EQ(save.LoadOrCreate(5), PlayerDataHelper::LoadOutcome::Created);
    ASSERT_TRUE(save.SaveData());
    ASSERT_TRUE(save.SaveData());  // the new record gets a backup of its own
    const fs::path keptBackup = File(5).string() + ".bak.damaged-1";
    EXPECT_EQ(ReadAll(keptBackup), backup);
    EXPECT_NE(save.DamagedRecord().find(keptBackup.string()), std::string::npos) << save.DamagedRecord();
    if (withFile) {
      EXPECT_EQ(ReadAll(File(5).string() + ".damaged-1"), file);
      EXPECT_NE(save.DamagedRecord().find(File(5).string() + ".damaged-1"), std::string::npos);
    }
    PlayerDataHelper next;
    EXPECT_EQ(next.LoadOrCreate(5), PlayerDataHelper::LoadOutcome::Loaded);
    // The notice belongs to the helper that met the damage. A later load that succeeds reports
    // nothing.
    EXPECT_EQ(next.DamagedRecord(), "");
  }
}

TEST_F(SaveContainerTest, OlderSubVersionIsUpgradedOnLoad) {
  PlayerData old(indexes_.Get());
  old.highestBigScore = 12;
  old.skillFruits.clear();
  // The number serves as both user id and sub version, which gives each case its own file. Sub
  // version 5 still gets the upgrade steps that clear the big score and refill the seven fruits,
  // while 8 is past the last step and keeps 12 and an empty table.
  for (std::int32_t sub : {5, 8}) {
    WriteAll(File(sub), SaveFile::Encode(engine::nrbf::Serialize(old), SaveFile::kSignature, 1, sub));
    ASSERT_TRUE(save_.LoadData(sub)) << sub;
    EXPECT_EQ(save_.HighestBigScore(), sub == 5 ? 0 : 12) << sub;
    EXPECT_EQ(save_.SkillFruits().size(), sub == 5 ? 7u : 0u) << sub;
  }
}

// A stream shaped as the .NET platform's own writer shapes it: members in another order, the
// empty lists sharing one item array, a list whose item array is longer than its size, and a
// dictionary made with room for entries, written with buckets and an empty pair array.
std::vector<std::uint8_t> PlatformShapedStream() {
  using namespace engine::nrbf;
  using ListCodec = Codec<std::vector<std::int32_t>>;
  using MapCodec = Codec<IntIntMap>;
  // The values written after BeginClass must follow this member order: outProps, level,
  // lastInGameDate, unLockPlaces, sevenDaysHasGet, mission, nickName. Nothing in the values
  // themselves names a member.
  static const ClassLayout root{"PlayerData",
                                std::string(kDefaultLibrary),
                                {"outProps", "level", "lastInGameDate", "unLockPlaces", "sevenDaysHasGet", "mission",
                                 "nickName"},
                                {ListCodec::Type(), Codec<std::int32_t>::Type(), Codec<DateTime>::Type(),
                                 ListCodec::Type(), ListCodec::Type(), MapCodec::Type(), Codec<std::string>::Type()}};
  Writer w;
  w.BeginClass(root, w.NewId());
  // An id is reserved before its object is written, so the root can refer forward to objects that
  // follow it.
  const std::int32_t outProps = w.NewId();
  w.Reference(outProps);
  w.Int32(21);
  w.Int64(DateTime{engine::DateTime::Make(2024, 1, 5)->ticks, DateTimeKind::Local}.ToRaw());
  const std::int32_t places = w.NewId();
  w.Reference(places);
  const std::int32_t seven = w.NewId();
  w.Reference(seven);
  const std::int32_t mission = w.NewId();
  w.Reference(mission);
  w.ObjectString("Ace");

  const std::int32_t emptyItems = w.NewId();
  const std::int32_t placeItems = w.NewId();
  const std::int32_t pairs = w.NewId();
  // Both empty lists refer to one item array, but an object may be written only once per id. So
  // outProps passes true and writes the array, and sevenDaysHasGet passes false and only refers to
  // it.
  auto emptyList = [&w, emptyItems](std::int32_t id, bool writeItems) {
    w.BeginClass(ListCodec::Layout(), id);
    w.Reference(emptyItems);
    w.Int32(0);
    w.Int32(0);
    if (writeItems) w.Defer([&w, emptyItems] { w.ArraySinglePrimitive(emptyItems, 0, PrimitiveType::Int32); });
  };
  // The deferred writers capture local variables by reference, so they have to run before this
  // function returns.
  w.Defer([&] { emptyList(outProps, true); });
  w.Defer([&] {
    w.BeginClass(ListCodec::Layout(), places);
    w.Reference(placeItems);
    // After the item array, a .NET list stores its size and then its version. Size 3 with the
    // array 4, 2, 6, 0 must read as 4, 2, 6, because the last slot is only spare capacity.
    w.Int32(3);
    w.Int32(5);
    w.Defer([&] {
      w.ArraySinglePrimitive(placeItems, 4, PrimitiveType::Int32);
      for (std::int32_t v : {4, 2, 6, 0}) w.Int32(v);
    });
  });
  w.Defer([&] { emptyList(seven, false); });
  w.Defer([&] {
    w.BeginClass(MapCodec::Layout(true), mission);
    // A .NET dictionary stores its version, comparer, hash size and pair array. Hash size 5 with
    // an array of length zero must still read as an empty map.
    w.Int32(0);
    w.Reference(w.Shared(MapCodec::ComparerLayout().name,
                         [](Writer& w, std::int32_t id) { w.BeginClass(MapCodec::ComparerLayout(), id); }));
    w.Int32(5);
    w.Reference(pairs);
    w.Defer([&] { w.BinaryArray(pairs, 0, TypeRef{BinaryType::SystemClass, PrimitiveType::None, MapCodec::PairName(), {}}); });
  });
  return w.Finish();
}

TEST_F(SaveContainerTest, FileShapedByThePlatformWriterLoads) {
  WriteAll(File(3), SaveFile::Encode(PlatformShapedStream()));
  ASSERT_TRUE(save_.LoadData(3));
  EXPECT_EQ(save_.Level(), 21);
  EXPECT_EQ(save_.NickName(), "Ace");
  EXPECT_EQ(save_.UnLockPlaces(), (std::vector<std::int32_t>{4, 2, 6}));
  EXPECT_TRUE(save_.OutProps().empty());
  EXPECT_TRUE(save_.SevenDaysState().empty());
  EXPECT_TRUE(save_.Mission().empty());
  EXPECT_EQ(save_date::ToIso(save_.record()->lastInGameDate), "2024-01-05T00:00:00");
  EXPECT_EQ(save_.AgesGold(), 200);  // not in the stream: the default
}

TEST_F(SaveContainerTest, AutosaveRunsEveryTenMinutes) {
  save_.EnableAutoSave();
  SaveComponent* container = SaveComponent::Instance();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->m_AutoSaveEnable);
  EXPECT_FLOAT_EQ(container->m_AutoSaveInterval, 600.0f);
  ASSERT_EQ(save_.LoadOrCreate(2), PlayerDataHelper::LoadOutcome::Created);
  // Changes the record in memory only. When the second helper reads 40 from the file, it must have
  // been the save action that wrote it, and calling that action directly spares the test the
  // 600-second wait.
  save_.Level(40);
  container->m_SaveAction();
  PlayerDataHelper next;
  ASSERT_TRUE(next.LoadData(2));
  EXPECT_EQ(next.Level(), 40);
}

TEST_F(SaveContainerTest, SaveLineReportsTheHeldRecordAndUser) {
  ASSERT_EQ(save_.LoadOrCreate(12), PlayerDataHelper::LoadOutcome::Created);
  // This overload takes the helper and gets the user id from it, here the 12 given to
  // LoadOrCreate.
  const auto json = nlohmann::json::parse(RenderSaveLine(save_));
  EXPECT_EQ(json["save"]["userId"], 12);
  EXPECT_EQ(json["save"]["agesGold"], 200);
  EXPECT_EQ(json["save"]["achievements"], 5);
}

}  // namespace

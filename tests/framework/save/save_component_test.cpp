/*
 * Drives the save component against real files in a temporary folder, covering versions, damage,
 * backups, failed writes and autosave. A file is a 16-byte header of four little-endian int32
 * values (signature, main version, sub version, payload length) followed by the payload, a
 * gzip-compressed NRBF stream. Saving over a readable file turns it into ".bak", and saving over
 * an unreadable one moves it to ".damaged-N"; loading falls back to ".bak" and moves nothing. The
 * data path, file fault hook and time scale outlive a test's own objects, so they are put back
 * after use.
 */
#include "framework/save/save_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <optional>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/gzip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "save_test_support.h"

namespace {

namespace fs = std::filesystem;
using save_test::MakeProgress;
using save_test::Progress;
using save_test::ReadBytes;
using save_test::TempDir;
using save_test::WriteBytes;

const std::string kFile = "SaveData_PlayerData_0_1.rd";

// A file laid out by hand: header fields, then `payload`, then `tail`.
std::vector<std::uint8_t> MakeFile(std::int32_t signature, std::int32_t main, std::int32_t sub,
                                   const std::vector<std::uint8_t>& payload,
                                   std::optional<std::int32_t> length = std::nullopt,
                                   const std::vector<std::uint8_t>& tail = {}) {
  std::vector<std::uint8_t> out;
  // `length` lets a test state a payload size that is not true; left out, it is the real size, and
  // `tail` is never counted. Going through uint32 gives the low byte first for negative values
  // too: 0x2C30560F becomes 0F 56 30 2C, and -5 becomes FB FF FF FF.
  for (std::int32_t v : {signature, main, sub, length.value_or(static_cast<std::int32_t>(payload.size()))})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  out.insert(out.end(), payload.begin(), payload.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Serializes to a well-formed stream whose root class is not the one a Progress load expects.
struct Evil {
  static constexpr std::string_view kNrbfName = "Evil";
  std::int32_t x = 0;
  template <typename V>
  void NrbfMembers(V& v) {
    v("x", x);
  }
};

struct BadDate {
  static constexpr std::string_view kNrbfName = "BadDate";
  // One tick past the largest value, so serialization fails and a save can be tested with data
  // that cannot be written.
  engine::nrbf::DateTime when{engine::nrbf::DateTime::kMaxTicks + 1, engine::nrbf::DateTimeKind::Local};
  template <typename V>
  void NrbfMembers(V& v) {
    v("when", when);
  }
};

// The payload as BinarySave writes it, without the header.
std::vector<std::uint8_t> Packed(const Progress& p) { return engine::gzip::Compress(engine::nrbf::Serialize(p)); }

class SaveComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is set before the component is fetched, so that its save folder lies inside this
    // test's temporary directory.
    engine::Application::SetPersistentDataPath(dir_.path().string());
    save_ = SaveComponent::Instance();
    ASSERT_NE(save_, nullptr);
  }
  void TearDown() override { engine::Application::SetPersistentDataPath(""); }

  fs::path FilePath() const { return dir_.path() / "Save" / kFile; }
  // Writes the bytes without going through the component, so no backup or set-aside copy is made.
  // The folder is created here because no save may have run yet.
  void Put(const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(FilePath().parent_path());
    WriteBytes(FilePath(), bytes);
  }
  std::unique_ptr<Progress> Load(std::function<void(Progress*, int)> upgrade = nullptr) {
    return save_->BinaryLoad<Progress>(kFile, upgrade);
  }

  // Members are destroyed in reverse order, so the engine is gone before the temporary folder is.
  // `save_` is a borrowed pointer.
  TempDir dir_;
  engine::Engine eng_;
  SaveComponent* save_ = nullptr;
};

TEST_F(SaveComponentTest, FolderIsSaveUnderPersistentData) {
  EXPECT_EQ(save_->m_DirPath, dir_.path().string() + "/Save/");
  EXPECT_EQ(save_->SaveFileSignature, 0x2C30560F);
  EXPECT_EQ(save_->SaveFileMainVersion, 1);
  EXPECT_EQ(save_->SaveFileSubVersion, 8);
}

TEST_F(SaveComponentTest, SaveWritesHeaderAndGzipPayloadAndLoadsBack) {
  Progress p = MakeProgress(3);
  engine::LogCapture log;
  ASSERT_TRUE(save_->BinarySave(kFile, p));
  auto bytes = ReadBytes(FilePath());
  const std::vector<std::uint8_t> head = {0x0F, 0x56, 0x30, 0x2C, 1, 0, 0, 0, 8, 0, 0, 0};
  // 18 bytes are the header and the two gzip magic bytes read below.
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  // The top byte is widened to uint32 before the shift, since a byte promoted to int and shifted
  // by 24 could reach the sign bit.
  std::uint32_t n = bytes[12] | (bytes[13] << 8) | (bytes[14] << 16) | (static_cast<std::uint32_t>(bytes[15]) << 24);
  EXPECT_EQ(bytes.size(), 16 + n);
  EXPECT_EQ(bytes[16], 0x1F);
  EXPECT_EQ(bytes[17], 0x8B);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Debug, "存档长度:" + std::to_string(n)));

  auto loaded = Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(*loaded, p);
}

TEST_F(SaveComponentTest, BytesAfterThePayloadAreIgnored) {
  // The stated length covers the payload only, so the 300 extra bytes must not reach the gzip
  // reader.
  Put(MakeFile(0x2C30560F, 1, 8, Packed(MakeProgress(4)), std::nullopt, std::vector<std::uint8_t>(300, 0xAB)));
  auto loaded = Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(*loaded, MakeProgress(4));
}

TEST_F(SaveComponentTest, UncompressedPayloadLoads) {
  // The header is the same as for a compressed file, so the loader has to tell the two forms apart
  // by the payload itself.
  Put(MakeFile(0x2C30560F, 1, 8, engine::nrbf::Serialize(MakeProgress(5))));
  auto loaded = Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->counter, 5);
}

TEST_F(SaveComponentTest, SubVersionRules) {
  struct Case {
    std::int32_t sub;
    bool upgraded;
  };
  for (Case c : {Case{7, true}, Case{0, true}, Case{8, false}, Case{9, false}}) {
    Put(MakeFile(0x2C30560F, 1, c.sub, Packed(MakeProgress(6))));
    engine::LogCapture log;
    // -1 stands for "upgrade not called". The routine runs only for sub versions below 8 and
    // receives the file's own number: 7 and 0 are passed on, while 8 and 9 load unchanged.
    int seen = -1;
    auto loaded = Load([&](Progress* p, int sub) {
      ASSERT_NE(p, nullptr);
      seen = sub;
      p->name = "upgraded";
    });
    ASSERT_NE(loaded, nullptr) << c.sub;
    EXPECT_EQ(seen, c.upgraded ? c.sub : -1) << c.sub;
    EXPECT_EQ(loaded->name == "upgraded", c.upgraded) << c.sub;
    EXPECT_EQ(log.ContainsAt(engine::LogLevel::Warning, "本地存档需要更新"), c.upgraded) << c.sub;
  }
  // Without an upgrade routine an older file still loads.
  Put(MakeFile(0x2C30560F, 1, 7, Packed(MakeProgress(6))));
  EXPECT_NE(Load(), nullptr);
}

// An older main version is refused and a newer one loads. The file with version 0 has an intact
// payload, so the version alone causes the refusal.
TEST_F(SaveComponentTest, MainVersionRules) {
  Put(MakeFile(0x2C30560F, 0, 8, Packed(MakeProgress(1))));
  engine::LogCapture log;
  EXPECT_EQ(Load(), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "本地存档太老，需要重新构建"));
  Put(MakeFile(0x2C30560F, 2, 8, Packed(MakeProgress(2))));
  auto loaded = Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->counter, 2);
}

TEST_F(SaveComponentTest, WrongSignatureIsLoggedAndLoads) {
  // A wrong signature is reported as an error, yet does not stop the load; the payload still
  // decides the outcome.
  Put(MakeFile(0x12345678, 1, 8, Packed(MakeProgress(9))));
  engine::LogCapture log;
  auto loaded = Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->counter, 9);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "存档签名不正确"));
}

// A missing file gives null like a damaged one, but logs nothing, as having no save yet is no
// error.
TEST_F(SaveComponentTest, MissingFileIsNoneWithoutLog) {
  engine::LogCapture log;
  EXPECT_EQ(Load(), nullptr);
  EXPECT_TRUE(log.records().empty());
}

// Every damaged file is refused with a logged error and left on disk as it was.
TEST_F(SaveComponentTest, CorruptFilesRejectedAndKept) {
  auto good = Packed(MakeProgress(1, 50));
  auto flipped = good;
  // The middle of the buffer is deflate data, away from the gzip header and trailer.
  flipped[good.size() / 2] ^= 0x5A;
  auto crcBroken = good;
  // A gzip stream ends with a 4-byte CRC and a 4-byte size, so the fifth byte from the end is the
  // last one of the CRC. The data still inflates correctly, and only the checksum shows the
  // damage.
  crcBroken[good.size() - 5] ^= 0xFF;
  std::vector<std::uint8_t> gzipCut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));

  auto unknownClass = engine::gzip::Compress(engine::nrbf::Serialize(Evil{}));
  // A root whose list member refers back to the root.
  auto stream = engine::nrbf::Serialize(MakeProgress(1));
  auto cycle = stream;
  {
    // The root's "places" member is a MemberReference (09) to object 4 (after the library, 2,
    // and the name string, 3); point it at the root.
    const std::vector<std::uint8_t> ref = {9, 4, 0, 0, 0};
    auto it = std::search(cycle.begin(), cycle.end(), ref.begin(), ref.end());
    ASSERT_NE(it, cycle.end());
    // The reference's id is little-endian, so changing its low byte from 4 to 1 is enough.
    it[1] = 1;
  }
  // The list's primitive array (ArraySinglePrimitive, id, length 16, Int32) claims a billion
  // elements.
  auto hugeCount = stream;
  {
    std::size_t at = 0;
    // The record is the type byte 15, a 4-byte id, a 4-byte length and the element type 8, ten
    // bytes in all; hence the offsets 5 to 8 for the length and the loop bound. The last match is
    // used, and 0 means no match.
    for (std::size_t i = 0; i + 10 <= hugeCount.size(); ++i)
      if (hugeCount[i] == 15 && hugeCount[i + 5] == 16 && hugeCount[i + 6] == 0 && hugeCount[i + 9] == 8) at = i;
    ASSERT_NE(at, 0u);
    // The length bytes 10 00 00 00 become 00 00 00 40, which is 0x40000000 or 1,073,741,824
    // elements. The reader must refuse this against the data present instead of allocating for it.
    hugeCount[at + 5] = 0;
    hugeCount[at + 8] = 0x40;
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  // Each case breaks one thing and keeps the rest valid. The cut gzip stream, for example, has a
  // stated length that matches the cut, so the error has to come from decompression and not from
  // the length check.
  const Case cases[] = {
      {"empty file", {}},
      {"header cut short", {0x0F, 0x56, 0x30, 0x2C, 1, 0, 0, 0, 8, 0}},
      {"payload cut short", MakeFile(0x2C30560F, 1, 8, good, static_cast<std::int32_t>(good.size() + 40))},
      {"negative length", MakeFile(0x2C30560F, 1, 8, good, -5)},
      {"length beyond the file", MakeFile(0x2C30560F, 1, 8, good, 0x7FFFFFFF)},
      {"damaged deflate data", MakeFile(0x2C30560F, 1, 8, flipped)},
      {"damaged gzip checksum", MakeFile(0x2C30560F, 1, 8, crcBroken)},
      {"gzip stream cut short", MakeFile(0x2C30560F, 1, 8, gzipCut)},
      {"not a stream", MakeFile(0x2C30560F, 1, 8, {1, 2, 3, 4, 5, 6, 7})},
      {"unknown class", MakeFile(0x2C30560F, 1, 8, unknownClass)},
      {"reference cycle", MakeFile(0x2C30560F, 1, 8, engine::gzip::Compress(cycle))},
      {"huge stated count", MakeFile(0x2C30560F, 1, 8, engine::gzip::Compress(hugeCount))},
      {"too old", MakeFile(0x2C30560F, 0, 8, good)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.file);
    engine::LogCapture log;
    EXPECT_EQ(Load(), nullptr);
    bool logged = false;
    for (const auto& r : log.records()) logged |= r.level == engine::LogLevel::Error;
    EXPECT_TRUE(logged);
    EXPECT_EQ(ReadBytes(FilePath()), c.file);
    // Loading alone never sets a file aside; that is left to the next save or to MoveAside.
    EXPECT_FALSE(fs::exists(FilePath().string() + ".damaged-1"));
  }
}

TEST_F(SaveComponentTest, SavingOverADamagedFileKeepsItAside) {
  // The header states 99 payload bytes but only one follows.
  std::vector<std::uint8_t> damaged = {0x0F, 0x56, 0x30, 0x2C, 1, 0, 0, 0, 8, 0, 0, 0, 99, 0, 0, 0, 1};
  Put(damaged);
  engine::LogCapture log;
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(2)));
  EXPECT_EQ(ReadBytes(FilePath().string() + ".damaged-1"), damaged);
  EXPECT_FALSE(fs::exists(FilePath().string() + ".bak"));
  ASSERT_NE(Load(), nullptr);
  EXPECT_EQ(Load()->counter, 2);

  // The lifecycle moves an unreadable file aside itself before creating a record.
  Put(damaged);
  auto moved = save_->MoveAside(kFile);
  ASSERT_TRUE(moved);
  // The number goes up past names already taken: ".damaged-1" exists from the save above, so this
  // copy gets 2 and the next one 3.
  EXPECT_EQ(*moved, FilePath().string() + ".damaged-2");
  EXPECT_FALSE(fs::exists(FilePath()));

  // A file this store wrote and something damaged since, at the same length, is no backup.
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(3)));
  std::vector<std::uint8_t> written = ReadBytes(FilePath());
  // The last byte belongs to the gzip size field. Header and file length still agree, so comparing
  // lengths would not reveal the change and the file would wrongly become the backup.
  written.back() ^= 0xFF;  // the gzip trailer
  Put(written);
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(4)));
  EXPECT_EQ(ReadBytes(FilePath().string() + ".damaged-3"), written);
  EXPECT_FALSE(fs::exists(FilePath().string() + ".bak"));
  EXPECT_EQ(Load()->counter, 4);
}

TEST_F(SaveComponentTest, BackupHoldsThePreviousSaveAndServesWhenTheFileFails) {
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(1)));
  // The first save has nothing to keep. The second turns save 1 into the backup, and the third
  // replaces that with save 2.
  EXPECT_FALSE(fs::exists(FilePath().string() + ".bak"));
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(2)));
  auto first = ReadBytes(FilePath().string() + ".bak");
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(3)));
  EXPECT_NE(ReadBytes(FilePath().string() + ".bak"), first);  // one generation: now the second save

  // A damaged file gives way to its backup; the damaged file is not touched by loading.
  std::vector<std::uint8_t> junk = {1, 2, 3};
  WriteBytes(FilePath(), junk);
  engine::LogCapture log;
  auto loaded = Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->counter, 2);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "loading its backup"));
  EXPECT_EQ(ReadBytes(FilePath()), junk);

  // Saving again does not replace the good backup with the damaged file.
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(4)));
  auto backup = save_test::ReadBytes(FilePath().string() + ".bak");
  auto fromBackup = engine::nrbf::Deserialize<Progress>(engine::gzip::Decompress(
      std::span<const std::uint8_t>(backup).subspan(16)));
  ASSERT_TRUE(fromBackup);
  EXPECT_EQ(fromBackup->counter, 2);
  EXPECT_EQ(ReadBytes(FilePath().string() + ".damaged-1"), junk);

  // A file that went missing (a save cut off between two renames) comes back from its backup.
  fs::remove(FilePath());
  loaded = Load();
  ASSERT_NE(loaded, nullptr);
  // The backup was not renewed by save 4, so the counter is 2 and not 4.
  EXPECT_EQ(loaded->counter, 2);
}

TEST_F(SaveComponentTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(1)));
  auto before = ReadBytes(FilePath());
  // The disk is full: the write cannot finish.
  engine::SetFileFaultForTesting([](engine::FileStep step, const fs::path&) {
    return step == engine::FileStep::Write ? ENOSPC : 0;
  });
  engine::LogCapture log;
  EXPECT_FALSE(save_->BinarySave(kFile, MakeProgress(2)));
  engine::SetFileFaultForTesting(nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "not written"));
  EXPECT_EQ(ReadBytes(FilePath()), before);

  // The target is a folder: it is kept aside and the file takes its place.
  fs::create_directories(dir_.path() / "Save" / "folder.rd" / "inside");
  EXPECT_TRUE(save_->BinarySave("folder.rd", MakeProgress(3)));
  EXPECT_TRUE(fs::is_directory(dir_.path() / "Save" / "folder.rd.damaged-1" / "inside"));
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "Save" / "folder.rd"));

  // The save folder cannot be created (a file stands in its way).
  WriteBytes(dir_.path() / "blocked", {1});
  SaveComponent* other = save_;
  std::string oldDir = other->m_DirPath;
  // "blocked" is a regular file, so no folder can be created below it.
  other->m_DirPath = (dir_.path() / "blocked" / "Save").string() + "/";
  EXPECT_FALSE(save_->BinarySave(kFile, MakeProgress(4)));
  // The folder is restored first, so that the next save can fail only because of its value.
  other->m_DirPath = oldDir;

  // A value the format cannot hold.
  EXPECT_FALSE(save_->BinarySave("bad.rd", BadDate{}));
  EXPECT_FALSE(fs::exists(dir_.path() / "Save" / "bad.rd"));
}

// After a failed write the backup is the file itself (one hard link): later saves leave no
// temporary file behind, and the backup still holds the save before the last.
TEST_F(SaveComponentTest, SavesAfterAFailedWriteLeaveNoTemporaryFiles) {
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(1)));
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(2)));
  engine::SetFileFaultForTesting([](engine::FileStep step, const fs::path& p) {
    // Only temporary files named after the save file itself fail, so the steps that prepare the
    // backup can still finish before the error.
    return step == engine::FileStep::Write && p.filename().string().starts_with(kFile + ".tmp-") ? ENOSPC : 0;
  });
  EXPECT_FALSE(save_->BinarySave(kFile, MakeProgress(3)));
  engine::SetFileFaultForTesting(nullptr);
  for (int level = 4; level <= 6; ++level) ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(level)));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(FilePath().parent_path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // The exact listing would show any leftover ".tmp-" file. Saves 4 to 6 succeed, so the file
  // holds 6 and the backup 5.
  EXPECT_EQ(left, (std::vector<std::string>{kFile, kFile + ".bak"}));
  fs::remove(FilePath());
  ASSERT_NE(Load(), nullptr);
  EXPECT_EQ(*Load(), MakeProgress(5)) << "the backup is the save before the last";
}

TEST_F(SaveComponentTest, UpgradeErrorFailsTheLoad) {
  Put(MakeFile(0x2C30560F, 1, 5, Packed(MakeProgress(1))));
  engine::LogCapture log;
  // An exception from the upgrade routine must not leave the loader: it is logged with its
  // message, and the load returns null.
  EXPECT_EQ(Load([](Progress*, int) { throw std::runtime_error("bad upgrade"); }), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "bad upgrade"));
}

TEST_F(SaveComponentTest, RemoveFileDeletesFileAndBackup) {
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(1)));
  ASSERT_TRUE(save_->BinarySave(kFile, MakeProgress(2)));
  // Without this check the test could pass with no backup there to delete. A backup left behind
  // would make the load below bring back save 1.
  ASSERT_TRUE(fs::exists(FilePath().string() + ".bak"));
  EXPECT_TRUE(save_->RemoveFile(kFile));
  EXPECT_FALSE(fs::exists(FilePath()));
  EXPECT_FALSE(fs::exists(FilePath().string() + ".bak"));
  EXPECT_EQ(Load(), nullptr);
  // Removing a file that does not exist counts as success.
  EXPECT_TRUE(save_->RemoveFile("never-written.rd"));
}

TEST_F(SaveComponentTest, AutoSaveRunsOnRealTime) {
  // A frame's time is capped by max_delta, so the cap is raised to let steps of 300 s count in
  // full.
  eng_.clock().max_delta = 1000.0f;
  int runs = 0;
  // Both calls are refused and leave autosave off: 9.9 s is too short an interval, and the second
  // call has no action.
  save_->EnableAutoSave([&] { ++runs; }, 9.9f);
  save_->EnableAutoSave(nullptr, 600.0f);
  EXPECT_FALSE(save_->m_AutoSaveEnable);

  engine::LogCapture log;
  save_->EnableAutoSave([&] { ++runs; }, 600.0f);
  EXPECT_TRUE(save_->m_AutoSaveEnable);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Debug, "开启自动保存"));
  engine::Time::SetTimeScale(0.0f);  // paused: autosave goes on
  eng_.Step(300.0f);
  eng_.Step(300.0f);
  EXPECT_EQ(runs, 0);  // exactly 600 s is not more than the interval
  // 601 s is now past the interval, so the action runs and the gathered time starts again from
  // zero.
  eng_.Step(1.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.Contains("自动保存结束，耗时"));
  EXPECT_FLOAT_EQ(save_->TimeSinceLastAutoSave, 0.0f);

  // A later call replaces the action and keeps the time gathered so far.
  eng_.Step(500.0f);
  int otherRuns = 0;
  // 500 s are already gathered, so the 51 s step below reaches 551 and passes 550. Had the call
  // restarted the count, nothing would run.
  save_->EnableAutoSave([&] { ++otherRuns; }, 550.0f);
  // A refused call must leave the action and interval set just before it untouched, so `runs`
  // stays at 1.
  save_->EnableAutoSave([&] { ++runs; }, 5.0f);  // ignored
  eng_.Step(51.0f);
  EXPECT_EQ(otherRuns, 1);
  EXPECT_EQ(runs, 1);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace

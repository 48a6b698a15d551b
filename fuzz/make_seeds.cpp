// Writes the seed corpora: `qo_fuzz_make_seeds <corpus folder>`.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "framework/save/save_file.h"
#include "fuzz_record.h"

namespace {

// An output stream does not create missing folders, so the parents are made first. Opening for
// output empties a file already there, so a second run rewrites the seeds rather than appending.
void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qo_fuzz_make_seeds <corpus folder>\n";
    return 2;
  }
  std::filesystem::path dir = argv[1];
  auto stream = engine::nrbf::Serialize(fuzz::SampleRecord());
  auto empty = engine::nrbf::Serialize(fuzz::Record{});
  Write(dir / "nrbf" / "valid-sample.nrbf", stream);
  Write(dir / "nrbf" / "valid-empty.nrbf", empty);
  Write(dir / "save" / "valid-sample.rd", SaveFile::Encode(stream));
  Write(dir / "save" / "valid-sub7.rd", SaveFile::Encode(empty, SaveFile::kSignature, 1, 7));
  // A payload stored without compression, followed by bytes of an older, longer file.
  std::vector<std::uint8_t> plain;
  // The header is four 32-bit integers, lowest byte first: the value 8 becomes 08 00 00 00. Its
  // last field is the payload's own size.
  for (std::int32_t v : {SaveFile::kSignature, 1, 8, static_cast<std::int32_t>(empty.size())})
    for (int i = 0; i < 4; ++i) plain.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  plain.insert(plain.end(), empty.begin(), empty.end());
  // These four bytes are added after the size was written, so they lie past the end the header
  // declares.
  plain.insert(plain.end(), {0x1F, 0x8B, 0x00, 0xFF});
  Write(dir / "save" / "valid-plain-trailing.rd", plain);
  return 0;
}

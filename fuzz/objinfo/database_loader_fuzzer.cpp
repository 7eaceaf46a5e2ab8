// Arbitrary bytes as "RuzIvir.stm".  Read on their own, whatever loads must
// store again as exactly the bytes it was loaded from, and every record must
// refer to a file the file list holds.  Then a start-up build runs over them
// with one definition file on the (in-memory) disk: whatever it writes must
// load cleanly, and hold that file's records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "objinfo/information_database.h"
#include "support/memory_file_system.h"

namespace {

using namespace morvane;
using fuzz_support::Require;

[[maybe_unused]] const bool kClassesSetUp = fuzz_support::SetUpClasses();

void ReadAlone(const std::uint8_t* data, std::size_t size) {
  MemoryStream stream(nullptr, static_cast<std::uint32_t>(size), 65536, 0xFFFFFFFF);
  if (size != 0) stream.Write(data, static_cast<std::uint32_t>(size));
  stream.Seek(0);
  const objinfo::DatabaseLoad load = objinfo::ReadDatabase(stream, nullptr);
  if (load.state == objinfo::DatabaseState::Damaged) Require(!load.damage.empty(), "damage without a description");
  if (load.state != objinfo::DatabaseState::Loaded) return;
  fuzz_support::RequireFilesHeld(load.lists);
  Require(fuzz_support::Stored(load.lists) == std::vector<std::uint8_t>(data, data + size),
          "a loaded database stores other bytes");
}

void BuildOver(std::string_view bytes) {
  constexpr const char* kRoot = "/fw";
  const std::string database = objinfo::DatabasePath(kRoot);
  const std::string point = objinfo::DefinitionDirectory(kRoot, "Objects") + "Point.inc";
  test_support::MemoryFileSystem files;
  files.AddFile(database, bytes);
  files.AddFile(point, "Object Point, PointID, Figure\r\nStaticMethod Move, SDWORD\r\nObjectEnd\r\n");

  objinfo::InformationLists lists = objinfo::InformationLists::Create(nullptr);
  const objinfo::BuildReport report =
      objinfo::InformationDatabase(nullptr, lists, files).BuildInfoDatabase(kRoot);
  fuzz_support::RequireFilesHeld(lists);
  Require(lists.FindObjectInfo("Point") != nullptr, "the definition file's object is missing");
  if (!report.saved) return;

  const objinfo::DatabaseLoad reloaded = objinfo::LoadDatabaseFile(nullptr, files, database);
  Require(reloaded.state == objinfo::DatabaseState::Loaded, "a written database does not load");
  Require(reloaded.lists.FindObjectInfo("Point") != nullptr, "the written database lost the object");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadAlone(data, size);
  BuildOver(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

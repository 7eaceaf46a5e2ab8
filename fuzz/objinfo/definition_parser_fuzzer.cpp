// Arbitrary bytes as a definition file: parsed from the disk and from an
// editor showing the same lines, twice into the same lists (the second parse
// reuses the FileInfo).  Besides the sanitizers' own findings it traps when
// the parse does not answer 1, a record refers to a file the file list does
// not hold, the file list is out of order, the two sources disagree, or the
// lists do not store and load back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "objinfo/definition_parser.h"
#include "support/memory_editor_text.h"
#include "support/memory_file_system.h"

namespace {

using namespace morvane;
using fuzz_support::Require;

[[maybe_unused]] const bool kClassesSetUp = fuzz_support::SetUpClasses();

// The lines an editor shows for the bytes: the file's lines, as the scanner
// reads them (a CR ends a line and the byte after it is dropped, a lone LF
// ends one too).
std::vector<std::string> EditorLines(std::string_view bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ++i;  // the byte after it
      lines.emplace_back();
    } else if (bytes[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += bytes[i];
    }
  }
  // A trailing line end gives no extra line.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

void Parse(test_support::MemoryFileSystem& files, ports::EditorLookup* editors, objinfo::InformationLists& lists,
           const char* path) {
  const objinfo::DefinitionSources sources{nullptr, files, editors};
  Require(objinfo::ParseDefinitionFile(lists, sources, path, 0x01D9000000000001) == 1, "the parse did not answer 1");
  fuzz_support::RequireFilesHeld(lists);
  Require(lists.Files->Count() <= 1, "one file gave more than one FileInfo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr const char* kPath = "C:/fw/Code/Objects/Fuzz.inc";
  test_support::MemoryFileSystem files;
  files.AddFile(kPath, bytes);

  objinfo::InformationLists fromDisk = objinfo::InformationLists::Create(nullptr);
  Parse(files, nullptr, fromDisk, kPath);
  // The editor's lines stop at a zero byte as the disk's do only for the
  // word walk, so the two are compared only for text without zero bytes.
  if (bytes.find('\0') == std::string_view::npos) {
    test_support::MemoryEditorLookup editors;
    editors.Open(kPath, EditorLines(bytes));
    objinfo::InformationLists fromEditor = objinfo::InformationLists::Create(nullptr);
    Parse(files, &editors, fromEditor, kPath);
    Require(fuzz_support::SameInformation(fromEditor, fromDisk), "the editor's text gave other records");
  }

  const std::size_t objects = fromDisk.Objects->Count();
  Parse(files, nullptr, fromDisk, kPath);
  Require(fromDisk.Objects->Count() == 2 * objects, "a second parse did not add the same records");
  fuzz_support::RequireRoundTrip(fromDisk);
  return 0;
}

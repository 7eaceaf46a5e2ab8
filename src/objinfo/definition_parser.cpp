/*
 * Reads a definition source line by line and appends a record for each object, interface and
 * member it recognises. ParseDefinition filters the path, then runs a DefinitionParser over a
 * scanner inside a guarded section. Run looks for headers and hands over to ParseObject or
 * ParseInterface, which consume lines up to the closing keyword. They all advance the one scanner,
 * so the order of the NextWord calls is the grammar of a line. Records copy their owner's name but
 * share the pointer to one FileInfo, which is why that is made or found first.
 */
#include "objinfo/definition_parser.h"

#include <memory>
#include <string>
#include <utility>

#include "checks/source_scanner.h"
#include "checks/source_word.h"
#include "objinfo/member_keywords.h"
#include "runtime/guarded_section.h"
#include "runtime/sz.h"

namespace morvane::objinfo {
namespace {

using checks::MatchesKeyword;
using checks::SourceScanner;
using checks::SourceWord;

SzString Copy(const SourceWord& word) { return SzString::FromText(word.View()); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text after a member's name: from the next word (or the separator that
// stands for an empty one) to the end of the line, cut at the last ";" and
// the blanks before it; null when the line has no further word.
SzString RestOfLine(SourceScanner& scanner) {
  const SourceWord word = scanner.NextWord();
  if (word.IsNull()) return {};
  // word.text runs on past the word to the end of the line, unlike View(), which Copy uses for the
  // word alone.
  std::string_view text(word.text);
  // The last ";" counts, so "dword ; size ; old" becomes "dword ; size".
  if (const std::size_t cut = text.rfind(';'); cut != std::string_view::npos) {
    text = text.substr(0, cut);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  }
  return SzString::FromText(text);
}

// Gives the record to the list and returns the list's pointer to it, or null when it was not
// inserted. The caller's own pointer is empty afterwards, so only the result may be used.
template <class List, class Record>
Record* Append(List& list, std::unique_ptr<Record> record) {
  auto inserted = list.Insert(std::move(record));
  return inserted.Inserted() ? inserted.item : nullptr;
}

// What the parse holds, outside its guarded body: a fault may abandon the
// body without running its destructors.
struct ParseRun {
  std::string path;
  std::unique_ptr<SourceScanner> scanner;
};

// One parse of one file. It keeps references to the lists, the scanner and the path, so all three
// must outlive it.
class DefinitionParser {
 public:
  DefinitionParser(InformationLists& lists, SourceScanner& scanner, const std::string& path,
                   std::uint64_t lastWriteTime) noexcept
      : lists_(lists), scanner_(scanner), path_(path), lastWriteTime_(lastWriteTime) {}

  void Run() {
    while (scanner_.ReadNextLine()) {
      const SourceWord first = scanner_.NextWord();
      // A word matches a keyword that it begins, so an empty word must not reach the keyword
      // tests.
      if (first.length == 0) continue;
      bool textGoesOn = true;
      if (MatchesKeyword(first, "Object")) {
        textGoesOn = ParseObject();
      } else if (MatchesKeyword(first, "BEGIN_INTERFACE")) {
        textGoesOn = ParseInterface();
      }
      if (!textGoesOn) return;
    }
  }

 private:
  // The file's FileInfo, made at the first header of a file not yet known;
  // null when it cannot be made.
  FileInfo* FileRecord() {
    if (file_ != nullptr) return file_;
    // A file already listed keeps its record unchanged; lastWriteTime_ goes only into a new one.
    file_ = lists_.Files->Find(path_.c_str());
    if (file_ != nullptr) return file_;
    auto file = std::make_unique<FileInfo>();
    file->Path = SzString::FromText(path_);
    file->LastWriteTime = lastWriteTime_;
    file->Current = 1;
    // A refused record leaves file_ null, which makes the header methods end the parse: no record
    // is added without its file.
    file_ = Append(*lists_.Files, std::move(file));
    return file_;
  }

  // After the keyword of an object header.  False when the text ended (or
  // the file's record could not be made), which ends the parse.
  bool ParseObject() {
    const SourceWord name = scanner_.NextWord();
    if (!name.HasText()) return true;
    FileInfo* file = FileRecord();
    if (file == nullptr) return false;
    auto object = std::make_unique<ObjectInfo>();
    object->Name = Copy(name);
    object->File = file;
    scanner_.NextWord();  // the object's type identifier
    const SourceWord ancestor = scanner_.NextWord();
    if (ancestor.HasText()) object->AncestorName = Copy(ancestor);
    // When the list refuses the object, owner is null, yet the body is still read up to ObjectEnd,
    // so that its lines are not taken for top-level ones.
    const ObjectInfo* owner = Append(*lists_.Objects, std::move(object));

    while (scanner_.ReadNextLine()) {
      const SourceWord first = scanner_.NextWord();
      if (first.length == 0) continue;
      if (MatchesKeyword(first, "ObjectEnd")) return true;
      for (const MemberKeyword& member : kMemberKeywords) {
        if (!MatchesKeyword(first, member.keyword)) continue;
        if (owner != nullptr) AddMember(member, *owner);
        // The first match wins. Without the break, "Redefine" would go on to match
        // RedefineVariable and read a further word of the line as a second name.
        break;
      }
    }
    return false;
  }

  void AddMember(const MemberKeyword& member, const ObjectInfo& owner) {
    const SourceWord name = scanner_.NextWord();
    if (!name.HasText()) return;
    if (member.variable) {
      auto variable = std::make_unique<VariableInfo>();
      variable->Kind = member.kind;
      variable->OwnerName = SzString::FromText(owner.Name.View());
      variable->Name = Copy(name);
      variable->File = owner.File;
      // Must follow the name's NextWord, as it takes what is left of the line: "DefineVariable
      // dCount, dword ; total" gives the name "dCount" and the definition "dword".
      variable->Definition = RestOfLine(scanner_);
      Append(*lists_.Variables, std::move(variable));
    } else {
      auto method = std::make_unique<MethodInfo>();
      method->Kind = member.kind;
      method->OwnerName = SzString::FromText(owner.Name.View());
      method->Name = Copy(name);
      method->File = owner.File;
      method->Arguments = RestOfLine(scanner_);
      Append(*lists_.Methods, std::move(method));
    }
  }

  // After BEGIN_INTERFACE; false when the text ended.
  bool ParseInterface() {
    const SourceWord name = scanner_.NextWord();
    if (!name.HasText()) return true;
    FileInfo* file = FileRecord();
    if (file == nullptr) return false;
    auto declared = std::make_unique<InterfaceInfo>();
    declared->Name = Copy(name);
    declared->File = file;
    const SourceWord ancestor = scanner_.NextWord();
    if (ancestor.HasText()) declared->AncestorName = Copy(ancestor);
    const InterfaceInfo* owner = Append(*lists_.Interfaces, std::move(declared));

    while (scanner_.ReadNextLine()) {
      const SourceWord first = scanner_.NextWord();
      if (first.length == 0) continue;
      if (MatchesKeyword(first, "END_INTERFACE")) return true;
      // As in ParseObject, a null owner skips the methods but not the search for the end of the
      // body.
      if (!MatchesKeyword(first, "STDMETHOD") || owner == nullptr) continue;
      const SourceWord method = scanner_.NextWord();
      if (!method.HasText()) continue;
      auto record = std::make_unique<InterfaceMethodInfo>();
      record->OwnerName = SzString::FromText(owner->Name.View());
      record->Name = Copy(method);
      record->File = file;
      record->Arguments = RestOfLine(scanner_);
      Append(*lists_.InterfaceMethods, std::move(record));
    }
    return false;
  }

  InformationLists& lists_;
  SourceScanner& scanner_;
  const std::string& path_;
  const std::uint64_t lastWriteTime_;
  FileInfo* file_ = nullptr;
};

}  // namespace

bool IsDefinitionFilePath(std::string_view path, char separator) noexcept {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = path.substr(dot);
  // Only the beginning is compared, and with letter case: ".asmx" passes, ".ASM" does not.
  if (!extension.starts_with(".asm") && !extension.starts_with(".inc")) return false;
  constexpr std::string_view kExcluded = "Windows.inc";
  // The size test comes first because it keeps the index in range. A bare "Windows.inc" has no
  // separator before it and is accepted, and so is "MyWindows.inc", where the character at index
  // 13 - 11 - 1 = 1 is "y".
  if (path.size() <= kExcluded.size() || path[path.size() - kExcluded.size() - 1] != separator) return true;
  // One byte longer than the name and zero-filled, so that the copied tail is a terminated string
  // for the comparison.
  char tail[kExcluded.size() + 1] = {};
  path.substr(path.size() - kExcluded.size()).copy(tail, kExcluded.size());
  return SzCompareNoCase(tail, "Windows.inc") != 0;
}

ParseOutcome ParseDefinition(InformationLists& lists, const DefinitionSources& sources, std::string_view path,
                             std::uint64_t lastWriteTime) {
  // The parser uses the lists without null tests, so an incomplete set must be turned away here.
  if (!IsDefinitionFilePath(path) || !lists.Complete()) return ParseOutcome::NotParsed;
  ParseRun run;
  // Parsed is also the outcome after a fault, since the records added before it stay. The last
  // function then releases the scanner, which the abandoned body may not have done.
  return RunGuarded<ParseOutcome>(
      ParseOutcome::Parsed,
      [&] {
        run.path.assign(path);
        run.scanner = std::make_unique<SourceScanner>(sources.owner, run.path, sources.fileSystem, sources.editors);
        if (!run.scanner->HasSource()) {
          run.scanner.reset();
          return ParseOutcome::Unreadable;
        }
        DefinitionParser(lists, *run.scanner, run.path, lastWriteTime).Run();
        // Released inside the body, so that a fault while the scanner is torn down is guarded too.
        run.scanner.reset();
        return ParseOutcome::Parsed;
      },
      [&] { run.scanner.reset(); });
}

std::uint32_t ParseDefinitionFile(InformationLists& lists, const DefinitionSources& sources, std::string_view path,
                                  std::uint64_t lastWriteTime) {
  ParseDefinition(lists, sources, path, lastWriteTime);
  return 1;
}

}  // namespace morvane::objinfo

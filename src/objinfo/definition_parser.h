// ParseDefinitionFile: adds what one framework source or include file
// defines to the information lists: every object with its ancestor, methods
// and variables, every interface with its ancestor and methods.
//
// Only files whose text from the last "." begins with ".asm" or ".inc"
// (lower case) are read, and never one whose path ends in the separator and
// "Windows.inc" in any letter case.  The text comes through SourceScanner:
// an editor's text when an editor shows the file (unsaved changes
// included), otherwise the file on disk.
//
// Only first words of lines count; a word matches a keyword it begins, with
// letter case ("Obj" and "O" are "Object"; "Object" is also "ObjectEnd").
//
//   Object NAME, ID, ANCESTOR      an ObjectInfo; its body ends at ObjectEnd
//     StaticMethod   NAME, ARGS    MethodInfo kind 1 (also StaticAbstract)
//     RedefineMethod NAME, ARGS    MethodInfo kind 4
//     DynamicMethod  NAME, ARGS    MethodInfo kind 2 (also DynamicAbstract)
//     InterfaceMethod NAME, ARGS   MethodInfo kind 3
//     DefineVariable NAME, DEF     VariableInfo kind 1
//     RedefineVariable NAME, DEF   VariableInfo kind 2
//   BEGIN_INTERFACE NAME, ANCESTOR an InterfaceInfo; its body ends at END_INTERFACE
//     STDMETHOD NAME, ARGS         InterfaceMethodInfo
//
// Member keywords are tried in the order above, so "Redefine" is a
// redefined method and "D" a dynamic one.  ARGS and DEF are the rest of the
// line from the word after the name (null when there is none), cut at its
// last ";" with the blanks before the cut removed.  The first header of a
// file makes its FileInfo (path as given, the time given, Current 1) unless
// Files has one for the path already; every record refers to it.  A file
// that defines nothing gets none.  Records are appended in source order;
// nothing is ever removed.  The parse is guarded: a fault ends it, and what
// it added stays.  The result is always 1; ParseDefinition tells a file that
// could not be read (no editor shows it and it cannot be opened) from one
// that was parsed or left alone by the file filter.
#pragma once

#include <cstdint>
#include <string_view>

#include "objinfo/framework_layout.h"
#include "objinfo/information_lists.h"
#include "ports/editor_text.h"
#include "ports/file_system.h"
#include "runtime/object_base.h"

namespace morvane::objinfo {

// Where definition text comes from.
struct DefinitionSources {
  // Owner of the scanner: a file that cannot be read is reported to it.
  ObjectBase* owner = nullptr;
  ports::FileSystem& fileSystem;
  // The editors that show files; null where there are none.
  ports::EditorLookup* editors = nullptr;
};

// The file filter, with the separator of the "Windows.inc" test.
bool IsDefinitionFilePath(std::string_view path, char separator = kPathSeparator) noexcept;

enum class ParseOutcome : std::uint8_t {
  Parsed,      // read to its end (or to a fault)
  NotParsed,   // not a definition file by its name, or the lists are incomplete
  Unreadable,  // neither an editor nor the disk had it
};

ParseOutcome ParseDefinition(InformationLists& lists, const DefinitionSources& sources, std::string_view path,
                             std::uint64_t lastWriteTime);

std::uint32_t ParseDefinitionFile(InformationLists& lists, const DefinitionSources& sources, std::string_view path,
                                  std::uint64_t lastWriteTime);

}  // namespace morvane::objinfo

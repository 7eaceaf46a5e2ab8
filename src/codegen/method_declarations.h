// What the Method Setup dialog reads from the file being edited: the object
// classes it defines, the methods that one class declares, and the argument
// types of a declaration.  The text comes from an editor through the
// editor-text port and is walked with the SourceScanner.
//
// Object classes: every line whose first word is "Object" or a leading part
// of it ("Obj"), in this letter case, gives its second word, in file order.
//
// Declared methods of class N: the lines from the top, by their first word
// (any letter case, leading parts matching):
//   "Object"                  inside N's block exactly when the second word is N
//   a method keyword          inside the block: the second word is a method
//   "Event", "DefineVariable", "RedefineVariable"   passed over
//   any other word            inside the block: the block, and the list, end
// Lines without a word (blank, comment, or starting with punctuation) are
// passed over.  The method keywords and what they declare:
//   StaticMethod    Define Static      StaticAbstract    Abstract Static
//   DynamicMethod   Define Dynamic     DynamicAbstract   Abstract Dynamic
//   InterfaceMethod Define Interface   InterfaceAbstract Abstract Interface
//   ObsoleteMethod  Obsolete           RedefineMethod    Redefine
// An "Object" line or declaration without a name word gives no entry.
//
// Arguments of a declaration: the line up to its comment (";"), then the
// text after its first ",", without leading and trailing blanks; a line
// without "," before its comment has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ports/editor_text.h"
#include "runtime/object_base.h"

namespace morvane::codegen {

enum class MethodType : std::uint8_t { Define = 0, Redefine = 1, Abstract = 2, Obsolete = 3 };
enum class MethodBinding : std::uint8_t { Static = 0, Dynamic = 1, Interface = 2 };

// The record behind an entry of the dialog's method list.
struct DeclaredMethod {
  // Bits 0-7: the type index; bits 8-15: the binding index.
  std::uint32_t typeFlags = 0;
  // The number of the line after the declaration (the declaration is on
  // line - 1, counted from 0).
  std::uint32_t line = 0;
  std::uint32_t reserved = 0;

  static constexpr std::uint32_t Flags(MethodType type, MethodBinding binding) noexcept {
    return static_cast<std::uint32_t>(type) | (static_cast<std::uint32_t>(binding) << 8);
  }
  std::uint32_t TypeIndex() const noexcept { return typeFlags & 0xFFu; }
  std::uint32_t BindingIndex() const noexcept { return (typeFlags >> 8) & 0xFFu; }
  std::uint32_t DeclarationLine() const noexcept { return line - 1; }

  friend bool operator==(const DeclaredMethod&, const DeclaredMethod&) = default;
};

struct MethodDeclaration {
  std::string name;
  DeclaredMethod method;

  friend bool operator==(const MethodDeclaration&, const MethodDeclaration&) = default;
};

// The longest declaration line read for its arguments (what EM_GETLINE is
// given room for).
inline constexpr std::uint32_t kDeclarationLineLimit = 1024;

// owner receives the scanner's error reports; it may be null.
std::vector<std::string> ReadObjectClasses(ObjectBase* owner, ports::EditorText& editor);
std::vector<MethodDeclaration> ReadDeclaredMethods(ObjectBase* owner, ports::EditorText& editor,
                                                   std::string_view className);

std::string DeclarationArguments(std::string_view declarationLine);
// The arguments of the declaration on the 0-based line, read with room for
// kDeclarationLineLimit characters.
std::string ReadDeclarationArguments(ports::EditorText& editor, std::uint32_t line);

}  // namespace morvane::codegen

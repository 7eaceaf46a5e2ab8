/*
 * Builds a small set of objects, methods, variables and interfaces in memory and turns such lists
 * into the bytes of a database file. The declarations go through one chain of builder calls, and
 * the finished lists can be used directly or handed on to be serialized. The fixture database test
 * compares those bytes with a stored file, so an edit here that changes them fails that test until
 * the file is rewritten.
 */
#include "completion/fixture_framework.h"

#include "containers/memory_stream.h"
#include "objinfo/database_file.h"
#include "support/information_builder.h"

namespace morvane::test_support {

namespace {
constexpr std::uint32_t kStatic = objinfo::method_kind::kStatic;
constexpr std::uint32_t kDynamic = objinfo::method_kind::kDynamic;
constexpr std::uint32_t kInterface = objinfo::method_kind::kInterface;
constexpr std::uint32_t kRedefined = objinfo::method_kind::kRedefined;
// Variables have their own kinds, apart from the method kinds above. Both sets are plain 32-bit
// integers, so the compiler does not notice kRedefined passed where kRedefine is meant.
constexpr std::uint32_t kDefine = objinfo::variable_kind::kDefined;
constexpr std::uint32_t kRedefine = objinfo::variable_kind::kRedefined;
}  // namespace

// The ancestor links include awkward cases on purpose. The first Point leads to Figure and then
// Primer, with a different Init parameter list at each level. The second Point leads to Ring, Loop
// and Ring again, so code that follows ancestors until none is left would not end there, nor at
// ISelf.
objinfo::InformationLists FixtureFramework(ObjectBase* owner) {
  return InformationBuilder(owner)
      .File("Code\\Objects\\Primer.inc", 0x01D0000012345678ull)
      .Object("Primer")
      .Method("Primer", "Init", kStatic, "POINTER")
      .Method("Primer", "Done", kDynamic)
      .Method("Primer", "Copy", kInterface, "POINTER")
      .Variable("Primer", "dFlags", kDefine, "DWORD 0")
      .File("Code\\Objects\\Figure.inc")
      .Object("Figure", "Primer")
      .Method("Figure", "Init", kRedefined, "POINTER, DWORD")
      .Method("Figure", "Draw", kDynamic, "HDC")
      .Method("Figure", "Move", kDynamic, "SDWORD, SDWORD")
      .Method("Figure", "Hide", kStatic)
      .Variable("Figure", "dColor", kDefine, "DWORD 0")
      .Variable("Figure", "dFlags", kRedefine, "DWORD 1")
      .File("Code\\Objects\\Point.inc")
      .Object("Point", "Figure")
      .Method("Point", "Init", kRedefined, "POINTER, SDWORD, SDWORD")
      .Method("Point", "Show", kStatic)
      .Method("Point", "draw", kRedefined, "HDC")
      .Variable("Point", "X", kDefine, "SDWORD 0")
      .Variable("Point", "Y", kDefine, "SDWORD 0")
      .Variable("Point", "dColor", kRedefine, "DWORD 0FFh")
      .Object("Polygon", "Figure")
      .Method("Polygon", "AddVertex", kStatic, "SDWORD, SDWORD")
      .File("Code\\Objects\\Loops.inc")
      .Object("Ring", "Loop")
      .Object("Loop", "Ring")
      .Method("Ring", "Spin", kStatic)
      .Method("Loop", "Turn", kDynamic)
      .Method("Loop", "Odd", 9)
      .Object("Orphan", "Missing")
      .Method("Orphan", "Lonely", kStatic)
      .File("Code\\Objects\\Legacy.inc")
      .Object("Point", "Ring")
      .Method("Point", "Legacy", kStatic)
      .File("Code\\COM\\Shapes.inc")
      .Interface("IUnknown")
      .InterfaceMethod("IUnknown", "QueryInterface", "REFIID, POINTER")
      .InterfaceMethod("IUnknown", "AddRef")
      .InterfaceMethod("IUnknown", "Release")
      .Interface("IShape", "IUnknown")
      .InterfaceMethod("IShape", "Area", ":PTR REAL8")
      .Interface("ISelf", "ISelf")
      .InterfaceMethod("ISelf", "Reflect")
      .Take();
}

std::vector<std::uint8_t> DatabaseBytes(const objinfo::InformationLists& lists) {
  MemoryStream stream(nullptr, 4096, 4096, 0xFFFFFFFF);
  objinfo::WriteDatabase(stream, lists);
  // Copies exactly Size() bytes into a vector of its own, while the local stream still exists; the
  // result does not depend on the stream after the return.
  return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

}  // namespace morvane::test_support

// Arbitrary bytes as the text of the editor that Method Setup reads: every
// class it lists, the methods of each (and of the first line's text as a
// typed class name), the arguments of each declaration, and a skeleton for
// each with those arguments; the arguments also go through the Add buttons.
// Besides the sanitizers' own findings it traps when a record's line lies
// outside the text or is no declaration line, when a skeleton does not
// start with the separator and end with MethodEnd, when it numbers a
// different count of arguments than the text holds, or when an Add button
// grows the box beyond its bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/argument_types.h"
#include "codegen/method_declarations.h"
#include "codegen/method_skeleton.h"
#include "codegen/separator_line.h"
#include "support/memory_editor_text.h"

namespace {

using namespace morvane;

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckSkeleton(std::string_view objectClass, const codegen::MethodDeclaration& method,
                   const std::string& arguments) {
  codegen::SkeletonRequest request;
  request.objectClass = objectClass;
  request.methodName = method.name;
  request.arguments = arguments;
  request.nameLine = request.argumentsLine = false;  // no "Arg" from the names in the header
  request.preserveEdi = (method.method.line & 1) != 0;
  const std::string text = codegen::MethodSkeletonText(request);
  Require(text.starts_with(codegen::kSeparatorLine));
  Require(text.ends_with("    \r\nMethodEnd\r\n"));
  const std::size_t types = codegen::SplitArgumentTypes(codegen::TrimArgumentText(arguments)).size();
  if (types > 0) Require(text.find(", Arg" + std::to_string(types) + ":") != std::string::npos);
  if (objectClass.find(',') == std::string_view::npos) {
    Require(text.find(", Arg" + std::to_string(types + 1) + ":") == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = test_support::LinesSplitAtLineFeeds(bytes);
  test_support::MemoryEditorText editor(lines);

  std::vector<std::string> classes = codegen::ReadObjectClasses(nullptr, editor);
  classes.push_back(lines.front().substr(0, 1024));  // a class name typed by hand
  // A name listed again reads the same methods from the same text: each is
  // looked at once (a long run's inputs list a few names dozens of times).
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  for (const std::string& objectClass : classes) {
    for (const codegen::MethodDeclaration& method : codegen::ReadDeclaredMethods(nullptr, editor, objectClass)) {
      Require(method.method.line >= 1 && method.method.line <= lines.size());
      Require(method.method.TypeIndex() <= 3 && method.method.BindingIndex() <= 2);
      Require(!method.name.empty());
      const std::string& declaration = lines[method.method.DeclarationLine()];
      Require(declaration.find(method.name) != std::string::npos);
      const std::string arguments = codegen::ReadDeclarationArguments(editor, method.method.DeclarationLine());
      Require(arguments.size() <= codegen::kDeclarationLineLimit);
      Require(arguments.find(';') == std::string::npos);
      CheckSkeleton(objectClass, method, arguments);

      const std::string added = codegen::AppendArgumentType(arguments, "Pointer");
      Require(added.size() <= std::max(arguments.size(), codegen::kArgumentsBoxLimit));
      Require(added.starts_with(arguments));
    }
  }
  return 0;
}

/*
 * Builds the method text as a list of pieces in output order, with optional pieces added only when
 * the request calls for them. The argument types are split once, and the comment header and the
 * Method line both number them from 1, so Arg2 means the same argument in both. The Method line
 * itself spans two to four pieces, the last being its line end.
 */
#include "codegen/method_skeleton.h"

#include <array>

#include "codegen/argument_types.h"
#include "codegen/separator_line.h"

namespace morvane::codegen {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Puts an argument's header line under the first one's text.
constexpr std::string_view kArgumentLineIndent = ";            ";

// Indexed by the value of Register, so the order must stay that of the enum: Edi is 4 and Esi 5.
constexpr std::array<std::string_view, 6> kRegisterNames{"eax", "ebx", "ecx", "edx", "edi", "esi"};

std::string ArgumentLabel(std::size_t number) { return "Arg" + std::to_string(number) + ":"; }

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// Only the number of types matters here. Two of them give "; Arguments: Arg1: " and, on the next
// line, "Arg2: " behind the indent.
std::string ArgumentsHeader(const std::vector<std::string_view>& types) {
  std::string text = "; Arguments: ";
  if (types.empty()) return text + "None." + std::string(kLineEnd);
  for (std::size_t i = 1; i <= types.size(); ++i) {
    text += ArgumentLabel(i) + " ";
    text += kLineEnd;
    if (i < types.size()) text += kArgumentLineIndent;
  }
  return text;
}

// Call it only when a register is preserved; otherwise a bare ", uses" would result.
std::string UsesClause(const SkeletonRequest& request) {
  std::string text = ", uses";
  if (request.preserveEbx) text += " ebx";
  if (request.preserveEdi) text += " edi";
  if (request.preserveEsi) text += " esi";
  return text;
}

std::string ArgumentList(const std::vector<std::string_view>& types, bool usesWritten) {
  // The arguments come after the uses field, so an unwritten one still needs its comma: "Method
  // O.M,, Arg1:dword" against "Method O.M, uses ebx, Arg1:dword".
  std::string text = usesWritten ? ", " : ",, ";
  for (std::size_t i = 1; i <= types.size(); ++i) {
    if (i > 1) text += ", ";
    text += ArgumentLabel(i);
    text += types[i - 1];
  }
  return text;
}

}  // namespace

std::vector<std::string> MethodSkeletonPieces(const SkeletonRequest& request) {
  const std::vector<std::string_view> types = SplitArgumentTypes(TrimArgumentText(request.arguments));
  const bool preserves = request.preserveEbx || request.preserveEdi || request.preserveEsi;

  std::vector<std::string> pieces;
  pieces.emplace_back(kSeparatorLine);
  const std::size_t headerStart = pieces.size();
  if (request.nameLine) {
    pieces.push_back(Concat({"; Method:    ", request.objectClass, ".", request.methodName, kLineEnd}));
  }
  if (request.purposeLine) pieces.push_back(Concat({"; Purpose:   ", kLineEnd}));
  if (request.argumentsLine) pieces.push_back(ArgumentsHeader(types));
  if (request.returnLine) pieces.push_back(Concat({"; Return:    ", kLineEnd}));
  if (request.noteLine) pieces.push_back(Concat({"; Note:      ", kLineEnd}));
  // The blank line follows only a header with at least one line; headerStart is 1, the size after
  // the separator.
  if (pieces.size() > headerStart) pieces.emplace_back(kLineEnd);

  pieces.push_back(Concat({"Method ", request.objectClass, ".", request.methodName}));
  if (preserves) pieces.push_back(UsesClause(request));
  if (!types.empty()) pieces.push_back(ArgumentList(types, preserves));
  pieces.emplace_back(kLineEnd);
  if (request.setObject) {
    pieces.push_back(Concat({"    SetObject ", kRegisterNames[static_cast<std::size_t>(*request.setObject)], kLineEnd}));
  }
  pieces.push_back(Concat({"    ", kLineEnd}));
  pieces.push_back(Concat({"MethodEnd", kLineEnd}));
  return pieces;
}

std::string MethodSkeletonText(const SkeletonRequest& request) {
  std::string text;
  for (const std::string& piece : MethodSkeletonPieces(request)) text += piece;
  return text;
}

}  // namespace morvane::codegen

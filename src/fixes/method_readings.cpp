/*
 * Looks a result up in a map and, on a miss, reads it from the lines and stores it; map entries
 * never move, so a returned reference stays valid while later calls add others.
 */
#include "fixes/method_readings.h"

namespace morvane::fixes {

const MethodHeader& MethodReadings::Header(std::uint32_t line) {
  auto found = headers_.find(line);
  if (found == headers_.end()) found = headers_.emplace(line, ReadMethodHeader(lines_[line])).first;
  return found->second;
}

// Keyed by address: an equal copy elsewhere is read anew.
const std::optional<DeclarationShape>& MethodReadings::Shape(const LocalDeclaration& declaration) {
  auto found = shapes_.find(&declaration);
  if (found == shapes_.end()) found = shapes_.emplace(&declaration, ReadDeclarationShape(lines_, declaration)).first;
  return found->second;
}

const MethodWords& MethodReadings::Words(const MethodGroup& group) {
  auto found = words_.find(&group);
  if (found == words_.end()) found = words_.emplace(&group, MethodWords(lines_, group, layout_.lineCount)).first;
  return found->second;
}

}  // namespace morvane::fixes

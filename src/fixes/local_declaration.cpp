/*
 * Reads the columns of a LOCAL declaration and builds the edits that take names out of it.
 * ReadDeclarationShape passes the lines to ReadLine, which fills one DeclarationLine and appends
 * its items, and gives up when a form falls outside the shape or the names differ from the
 * declaration's. RemoveDeclaredItems takes that shape with the same lines and one kept flag per
 * item, rebuilds the lines that stay and turns the differences into edits. It relies on what the
 * reader ensures: at least one line, and at least one item on each.
 */
#include "fixes/local_declaration.h"

#include <string>

#include "fixes/line_edits.h"

namespace morvane::fixes {
namespace {

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// The characters the word walk takes into a word.
bool IsWordCharacter(char c) noexcept {
  return c != '\0' && !IsBlank(c) && std::string_view(":,.+-*/=!<>[](){};'\"\\").find(c) == std::string_view::npos;
}

std::uint32_t SkipBlanks(std::string_view line, std::uint32_t p) noexcept {
  while (p < line.size() && IsBlank(line[p])) ++p;
  return p;
}

// Reads one line of the declaration from column begin; false for a form
// outside the shape.
bool ReadLine(std::string_view line, std::uint32_t begin, bool lastLine, DeclarationLine& shape,
              std::vector<DeclaredItem>& items) {
  // The first semicolon is taken as the start of a comment. One inside quotes cannot mislead this,
  // because the opening quote before it makes the line refused below.
  std::size_t codeEnd = line.find(';', begin);
  if (codeEnd == std::string_view::npos) codeEnd = line.size();
  const std::string_view code = line.substr(0, codeEnd);
  if (code.find_first_of("'\"", begin) != std::string_view::npos) return false;
  if (code.find('\0', begin) != std::string_view::npos) return false;
  auto end = static_cast<std::uint32_t>(code.size());
  while (end > begin && IsBlank(code[end - 1])) --end;

  std::uint32_t itemsEnd = end;
  // For "LOCAL a:DWORD, \" the comma is at column 13 and the backslash at 15, so the continuation
  // spans [13, 16) and the items end at 13.
  if (end > begin && code[end - 1] == '\\') {
    std::uint32_t comma = end - 1;
    while (comma > begin && IsBlank(code[comma - 1])) --comma;
    if (comma == begin || code[comma - 1] != ',') return false;
    shape.continues = true;
    shape.continuationBegin = comma - 1;
    shape.continuationEnd = end;
    itemsEnd = comma - 1;
  } else if (end > begin && code[end - 1] == ',') {
    shape.continues = true;
    shape.continuationBegin = end - 1;
    shape.continuationEnd = end;
    itemsEnd = end - 1;
  }
  // Refuses both mismatches: a last line that continues, and an earlier line that does not.
  if (shape.continues == lastLine) return false;
  if (code.substr(begin, itemsEnd - begin).find('\\') != std::string_view::npos) return false;

  shape.firstItem = items.size();
  std::uint32_t p = begin;
  for (;;) {
    std::size_t comma = code.find(',', p);
    // A missing comma, or one beyond the items, means that this item is the last and ends at
    // itemsEnd.
    if (comma == std::string_view::npos || comma > itemsEnd) comma = itemsEnd;
    std::uint32_t itemBegin = SkipBlanks(code, p);
    auto itemEnd = static_cast<std::uint32_t>(comma);
    while (itemEnd > itemBegin && IsBlank(code[itemEnd - 1])) --itemEnd;
    std::uint32_t nameEnd = itemBegin;
    while (nameEnd < itemEnd && IsWordCharacter(code[nameEnd])) ++nameEnd;
    // Catches an empty item, as in "a,,b", and a line with no items at all, so an accepted line
    // has at least one.
    if (nameEnd == itemBegin) return false;
    // The name stops at the colon or bracket, so "buf[260]:BYTE" gives "buf". It is a view into
    // the caller's line, which must outlive the shape.
    items.push_back({shape.line, {itemBegin, itemEnd}, line.substr(itemBegin, nameEnd - itemBegin)});
    if (comma >= itemsEnd) break;
    p = static_cast<std::uint32_t>(comma) + 1;
  }
  shape.itemCount = items.size() - shape.firstItem;
  return true;
}

}  // namespace

std::optional<DeclarationShape> ReadDeclarationShape(std::span<const std::string_view> lines,
                                                     const LocalDeclaration& declaration) {
  // Besides guarding the index, this ensures that an accepted shape has at least one line, which
  // RemoveDeclaredItems needs for front() and back().
  if (declaration.lastLine >= lines.size() || declaration.firstLine > declaration.lastLine) return std::nullopt;
  DeclarationShape shape;
  for (std::uint32_t line = declaration.firstLine; line <= declaration.lastLine; ++line) {
    const std::string_view text = lines[line];
    std::uint32_t begin = 0;
    if (line == declaration.firstLine) {
      // After the keyword.
      begin = SkipBlanks(text, 0);
      while (begin < text.size() && IsWordCharacter(text[begin])) ++begin;
    }
    DeclarationLine lineShape;
    lineShape.line = line;
    if (!ReadLine(text, begin, line == declaration.lastLine, lineShape, shape.items)) return std::nullopt;
    shape.lines.push_back(lineShape);
  }
  // Taken only where it reads as the check reads the same lines.
  if (shape.items.size() != declaration.names.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.items.size(); ++i) {
    if (shape.items[i].name != declaration.names[i]) return std::nullopt;
  }
  return shape;
}

std::vector<TextEdit> RemoveDeclaredItems(std::span<const std::string_view> lines, const DeclarationShape& shape,
                                          const std::vector<bool>& kept) {
  std::vector<TextEdit> edits;
  const std::uint32_t firstLine = shape.lines.front().line;
  const std::uint32_t lastLine = shape.lines.back().line;
  auto keepsItems = [&](const DeclarationLine& line) {
    for (std::size_t i = line.firstItem; i < line.firstItem + line.itemCount; ++i) {
      if (kept[i]) return true;
    }
    return false;
  };
  // The value shape.lines.size() stands for "no line keeps an item".
  std::size_t firstKept = shape.lines.size();
  std::size_t lastKept = 0;
  for (std::size_t k = 0; k < shape.lines.size(); ++k) {
    if (!keepsItems(shape.lines[k])) continue;
    if (firstKept == shape.lines.size()) firstKept = k;
    lastKept = k;
  }
  if (firstKept == shape.lines.size()) {
    AddLinesRemoval(edits, lines, firstLine, lastLine);
    return edits;
  }

  // The kept items of shape line k with the separators written before them,
  // and what followed the line's last item; the line that is now the last
  // one loses its continuation.
  auto itemsAndTail = [&](std::size_t k) {
    const DeclarationLine& shapeLine = shape.lines[k];
    const std::string_view text = lines[shapeLine.line];
    std::string out;
    bool first = true;
    for (std::size_t i = shapeLine.firstItem; i < shapeLine.firstItem + shapeLine.itemCount; ++i) {
      if (!kept[i]) continue;
      // The separator comes from just before the kept item. Dropping b from "a:DWORD, b:BYTE,
      // c:WORD" gives "a:DWORD,  c:WORD", with the two blanks that stood before c.
      if (!first) out += text.substr(shape.items[i - 1].span.end, shape.items[i].span.begin - shape.items[i - 1].span.end);
      out += text.substr(shape.items[i].span.begin, shape.items[i].span.end - shape.items[i].span.begin);
      first = false;
    }
    const std::uint32_t itemsEnd = shape.items[shapeLine.firstItem + shapeLine.itemCount - 1].span.end;
    // No item follows this line any more, so the comma and backslash must go; blanks before the
    // comma and a comment after the mark stay.
    if (k == lastKept && shapeLine.continues) {
      out += text.substr(itemsEnd, shapeLine.continuationBegin - itemsEnd);
      out += text.substr(shapeLine.continuationEnd);
    } else {
      out += text.substr(itemsEnd);
    }
    return out;
  };
  auto prefix = [&](std::size_t k) {
    const DeclarationLine& shapeLine = shape.lines[k];
    return lines[shapeLine.line].substr(0, shape.items[shapeLine.firstItem].span.begin);
  };

  // The first line keeps its keyword: when none of its items stays, the
  // first line that keeps some moves up behind it.
  std::size_t removedFrom = shape.lines.size();  // a run of removed lines
  // Neighbouring removed lines go out as one edit. At the end of the text, separate removals would
  // overlap, since the last one also takes the line end before it.
  auto flushRemoved = [&](std::size_t k) {
    if (removedFrom == shape.lines.size()) return;
    AddLinesRemoval(edits, lines, shape.lines[removedFrom].line, shape.lines[k - 1].line);
    removedFrom = shape.lines.size();
  };
  for (std::size_t k = 0; k < shape.lines.size(); ++k) {
    const std::uint32_t line = shape.lines[k].line;
    std::string newText;
    bool stays = true;
    if (k == 0) {
      // When firstKept is 0 this rebuilds the line from its own items. Otherwise the items and
      // tail come from the line moved up, and the first line's own tail, with its comment, is
      // dropped.
      newText = std::string(prefix(0)) + itemsAndTail(firstKept);
    } else if (k == firstKept && firstKept != 0) {
      stays = false;  // moved up
    } else if (keepsItems(shape.lines[k])) {
      newText = std::string(prefix(k)) + itemsAndTail(k);
    } else {
      stays = false;
    }
    if (!stays) {
      if (removedFrom == shape.lines.size()) removedFrom = k;
      continue;
    }
    // Flushing before the change to line k keeps the edits in text order.
    flushRemoved(k);
    AddLineChange(edits, line, lines[line], newText);
  }
  // A run that reaches the last line has no staying line after it to flush it. With a, b and c on
  // three lines and only c kept, c moves up behind the keyword and this removes the second and
  // third lines together.
  flushRemoved(shape.lines.size());
  return edits;
}

}  // namespace morvane::fixes

// Hidden uses: what a method's text does with a register or a local where
// the checks do not look, so that a "probable" finding is not taken for a
// sure one by a fix that removes something.
//
// The checks pass over lines whose first word is empty (".if esi", "[esi]"),
// know no 8-bit registers (bl, bh), compare local names with their letter
// case and strike a local only after its declaration.  And an instruction
// may use a register without naming it.  So, over the method's lines (its
// header and declaration lines excepted), a register's preservation is
// still needed when
// - any of its names (eax ax al ah, ebx bx bl bh, ecx cx cl ch, edx dx dl
//   dh, esi si, edi di, ebp bp, esp sp; any case) stands as a word, or
// - an instruction that uses it implicitly does: the string instructions
//   (esi and edi; eax for lods, stos, scas; ecx for rep and its forms),
//   loop and jecxz (ecx), mul, imul, div, idiv, cdq, cwd (eax, edx),
//   cwde, cbw, lahf, sahf, in, out (eax; out and in use edx), xlat (eax,
//   ebx), cpuid, rdtsc, rdtscp, rdmsr, wrmsr, cmpxchg, cmpxchg8b (the
//   registers they write), or
// - for eax, ecx and edx, which a called routine may change: a call
//   ("call", "invoke", "New", "Destroy", or a word ending in "Call", the
//   framework's call macros).
// A local is still used when its name, in any letter case, stands as a word
// on any line of the method other than its declarations.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixes/method_layout.h"

namespace morvane::fixes {

// The 32-bit register whose part name is (ebx for ebx, bx, bl and bh; any
// case); empty for a word that names no register.
std::string_view FullRegisterOf(std::string_view name) noexcept;

// The words of a group's lines as the scanner walks them, every line
// walked so that COMMENT blocks read as in the text; the empty words left
// out.  Read once for all the registers and locals asked about.
class MethodWords {
 public:
  MethodWords(std::span<const std::string_view> lines, const MethodGroup& group, std::uint32_t lineCount);

  // The first line, outside the skipped ones, with a word that matches.
  template <typename Skipped, typename Matches>
  std::optional<std::uint32_t> FirstLineWith(Skipped skipped, Matches matches) const {
    for (const Word& word : words_) {
      if (!skipped(word.line)) {
        if (matches(std::string_view(text_).substr(word.begin, word.length))) return word.line;
      }
    }
    return std::nullopt;
  }

 private:
  struct Word {
    std::uint32_t line;
    std::uint32_t begin;  // in text_
    std::uint32_t length;
  };
  std::string text_;  // the words, one after the other
  std::vector<Word> words_;
};

// The first line (0-based) of the group that still needs the register;
// nothing when none does.  words: the group's.
std::optional<std::uint32_t> LineNeedingRegister(const MethodWords& words, const MethodGroup& group,
                                                 std::string_view fullRegister);

// The first line of the group, outside its header and declaration lines,
// that names the local; nothing when none does.  words: the group's.
std::optional<std::uint32_t> LineUsingLocal(const MethodWords& words, const MethodGroup& group, std::string_view name);

}  // namespace morvane::fixes

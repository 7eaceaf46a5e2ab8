// The fixes over generated sources: methods that use and preserve registers
// and declare locals in every header and LOCAL form, some of them needed
// where the checks do not look.  Applying every fix must check out, and
// afterwards the checks report nothing a fix exists for; each finding's own
// fix (the language server's) must check out too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/generated_text.h"
#include "fix_text.h"

namespace morvane::fixes {
namespace {

using bench::Random;
using namespace testing_support;

// Generates methods from seeds 1 to 300 and checks properties that must hold for any source,
// instead of expected texts. SourceMaker draws every choice from one random sequence, so an added
// or moved draw changes the rest of the source for that seed. The first test applies all fixes and
// then runs them again on the result; the second asks for each finding's own fix and looks only at
// how it was refused. Both print the seed, which leads back to the source.
constexpr int kSources = 300;

// Writes headers, declarations and bodies independently of each other, which is what produces
// findings: registers used but not kept, kept but not used, and locals that are never read.
class SourceMaker {
 public:
  explicit SourceMaker(std::uint64_t seed) : random_(seed) {}

  std::string Source() {
    std::string text;
    const std::uint32_t methods = 1 + random_.Below(4);
    for (std::uint32_t m = 0; m < methods; ++m) Method(text, m);
    return text;
  }

 private:
  // With Below(100) spread evenly over 0 to 99, 25 holds for 0 to 24, a quarter of the draws.
  bool Chance(std::uint32_t percent) { return random_.Below(100) < percent; }
  // The second draw happens only after the first fails: 25 in 100 are tabs, 20 percent of the
  // other 75, so 15, are double blanks, and 60 are single ones.
  std::string Blank() { return Chance(25) ? "\t" : Chance(20) ? "  " : " "; }
  std::string End() { return Chance(15) ? " ; note" : ""; }
  // Drawn anew for each line, so one source can mix both line ends.
  std::string LineEnd() { return Chance(30) ? "\r\n" : "\n"; }

  // Takes each name on its own and keeps the list's order. The result can be empty, for eight
  // names about 3 times in 100, and callers must allow for that.
  std::string Registers(const std::vector<std::string_view>& from) {
    std::string names;
    for (const std::string_view name : from) {
      if (Chance(35)) names += (names.empty() ? "" : Blank()) + std::string(name);
    }
    return names;
  }

  void Method(std::string& text, std::uint32_t index) {
    static constexpr std::string_view kPreserved[] = {"ebx", "esi", "edi", "bx", "si", "di", "eax", "ecx"};
    // The same names as above in another order, so the body need not use registers in the order
    // the clause lists them.
    static constexpr std::string_view kUsed[] = {"ebx", "esi", "edi", "bx", "di", "si", "eax", "ecx"};
    const std::string uses = Registers({std::begin(kPreserved), std::end(kPreserved)});
    const std::string arguments = Chance(60) ? "dX:DWORD" + std::string(Chance(50) ? ", pObj:POINTER" : "") : "";
    std::string header = "Method" + Blank() + "Shape" + std::to_string(index) + ".Run";
    // Built even when uses is empty; each header form below tests uses before adding it.
    const std::string clause = "uses" + Blank() + uses;
    switch (random_.Below(4)) {
      case 0:  // the skeleton's form: uses, then the arguments; ",," when none is kept
        if (!uses.empty()) header += "," + Blank() + clause;
        if (!arguments.empty()) header += (uses.empty() ? ",," : ",") + Blank() + arguments;
        break;
      case 1:  // arguments first, uses at the end
        if (!arguments.empty()) header += "," + Blank() + arguments;
        if (!uses.empty()) header += "," + Blank() + clause;
        break;
      case 2:  // arguments on a continuation line
        if (!uses.empty()) header += ", " + clause;
        if (!arguments.empty()) header += ", \\" + LineEnd() + "        " + arguments;
        break;
      default:  // no arguments
        if (!uses.empty()) header += ", " + clause;
        break;
    }
    text += header + End() + LineEnd();

    std::vector<std::string> locals;
    const std::uint32_t declarations = random_.Below(3);
    for (std::uint32_t d = 0; d < declarations; ++d) Declaration(text, locals, index, d);

    const std::string bodyRegisters = Registers({std::begin(kUsed), std::end(kUsed)});
    // Splits the names at their blanks again and writes one mov for each. After the last name end
    // becomes the string's size, the next search finds nothing, and the loop ends.
    std::size_t start = bodyRegisters.find_first_not_of(" \t");
    while (start != std::string::npos) {
      std::size_t end = bodyRegisters.find_first_of(" \t", start);
      if (end == std::string::npos) end = bodyRegisters.size();
      text += Blank() + "mov " + bodyRegisters.substr(start, end - start) + ", 1" + LineEnd();
      start = bodyRegisters.find_first_not_of(" \t", end);
    }
    for (const std::string& local : locals) {
      // About half the locals get no read here and so become findings, unless the .while line
      // below names them.
      if (Chance(50)) text += Blank() + "mov eax, " + local + End() + LineEnd();
    }
    // Uses the checks do not see.
    if (Chance(15)) text += "    .if esi == 0" + LineEnd() + "    .endif" + LineEnd();
    if (Chance(10)) text += "    mov bl, 1" + LineEnd();
    if (Chance(10) && !locals.empty()) text += "    .while " + locals.front() + LineEnd() + "    .endw" + LineEnd();
    if (Chance(10)) text += "    invoke Sleep, 1" + LineEnd();
    text += "MethodEnd" + LineEnd();
    if (Chance(30)) text += LineEnd();
  }

  void Declaration(std::string& text, std::vector<std::string>& locals, std::uint32_t method, std::uint32_t d) {
    const std::uint32_t lines = 1 + random_.Below(3);
    std::string declaration = Blank() + (Chance(20) ? "local" : "LOCAL") + Blank();
    for (std::uint32_t line = 0; line < lines; ++line) {
      const std::uint32_t names = 1 + random_.Below(3);
      for (std::uint32_t n = 0; n < names; ++n) {
        // Method, declaration, line and position make each name unique in the source: v0x1x2x0 is
        // the first name on the third line of the second declaration in the first method.
        const std::string name = "v" + std::to_string(method) + "x" + std::to_string(d) + "x" + std::to_string(line) + "x" +
                                 std::to_string(n);
        locals.push_back(name);
        if (n != 0) declaration += "," + Blank();
        declaration += name + (Chance(20) ? "[16]:BYTE" : ":DWORD");
      }
      // Every line but the last needs a comma to carry on the declaration; the backslash after it
      // is optional.
      if (line + 1 < lines) {
        declaration += Chance(50) ? ", \\" : ",";
        declaration += End() + LineEnd() + "          ";
      }
    }
    text += declaration + End() + LineEnd();
  }

  Random random_;
};

TEST(FixProperty, AfterAllFixesNothingFixableIsLeft) {
  int fixedFindings = 0;
  int leftFindings = 0;
  for (int seed = 1; seed <= kSources; ++seed) {
    const std::string source = SourceMaker(static_cast<std::uint64_t>(seed)).Source();
    check_tool::TextFixes first;
    const std::string fixed = FixedText(source, &first);
    ASSERT_EQ(first.failure, "") << "seed " << seed << "\n" << source;
    fixedFindings += static_cast<int>(first.fixed.size());
    leftFindings += static_cast<int>(first.left.size());

    check_tool::TextFixes second;
    // A second run must change nothing, or the first one left or created something fixable.
    EXPECT_EQ(FixedText(fixed, &second), fixed) << "seed " << seed;
    // front() is reached only when the expectation fails, and then the list is not empty.
    EXPECT_TRUE(second.fixed.empty()) << "seed " << seed << ": a fix is left for " << second.fixed.front().name << "\n"
                                      << fixed;
    // Refused findings must stay as many as before: fixing the others neither hides one nor adds
    // one.
    EXPECT_EQ(second.left.size(), first.left.size()) << "seed " << seed;
  }
  // The sources hold both kinds.
  EXPECT_GT(fixedFindings, 500);
  // These totals guard the generator: sources without findings would pass the loop above while
  // testing nothing.
  EXPECT_GT(leftFindings, 20);
}

TEST(FixProperty, EachFindingsOwnFixChecksOut) {
  for (int seed = 1; seed <= kSources; ++seed) {
    // Owns the text that the views point into, so it has to outlive the loop over the offers.
    const Lines text(SourceMaker(static_cast<std::uint64_t>(seed)).Source());
    for (const check_tool::OfferedFix& offer :
         check_tool::FixesAtHeaderLines(text.views, 0, static_cast<std::uint32_t>(text.views.size()))) {
      // Other refusals are allowed here. This one means a fix was made but failed when the checks
      // ran again.
      EXPECT_EQ(offer.refusal.find("does not check out"), std::string::npos) << "seed " << seed << ": " << offer.refusal
                                                                             << "\n" << text.text;
    }
  }
}

}  // namespace
}  // namespace morvane::fixes

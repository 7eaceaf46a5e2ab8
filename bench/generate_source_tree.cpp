// morvane-bench-generate: writes a large source tree in the framework's style
// for the check benchmark.
//
//   morvane-bench-generate DIR [TOTAL_MB [FILE_KB [SEED]]]
//
// DIR receives Objects/GroupNNN/ObjectNNNNN.asm files of about FILE_KB
// kilobytes each (default 100) until TOTAL_MB megabytes (default 200) are
// written.  Each file holds methods with uses clauses, LOCAL lines (some
// continued with a backslash or a trailing comma), comments, quoted strings,
// COMMENT blocks and the usual instruction mix; most files use CR LF line
// ends, every fifth one LF only.  The same seed always gives the same tree.
#include "generated_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using morvane::bench::Cat;
using morvane::bench::NumberText;
using morvane::bench::Random;

// Builds each assembly file in memory and writes it out whole, until the written sizes add up to
// the requested total. One Random runs on through all the files, so an extra, missing or reordered
// draw changes the text generated after it. A SourceWriter gathers one file: Method settles the
// registers and locals first, then BodyLine works from them, so the header and LOCAL lines fit the
// body except where a finding is planted.
constexpr std::string_view kScratch[] = {"eax", "ecx", "edx"};
constexpr std::string_view kLocalNames[] = {"dTemp", "dCount", "hFile", "pBuffer", "Pt", "Rct", "dIndex",
                                            "hBrush", "pItem", "dResult", "bFlag", "dWidth"};
constexpr std::string_view kLocalTypes[] = {"DWORD", "HANDLE", "POINTER", "POINT", "RECT", "BYTE", "SDWORD"};
constexpr std::string_view kMethodNames[] = {"Init", "Done", "Draw", "Move", "Resize", "Load", "Store",
                                             "Update", "Paint", "Reset", "Notify", "Count"};
constexpr std::string_view kFields[] = {"dPosX", "dPosY", "pOwner", "dFlags", "hWnd", "pItems"};

class SourceWriter {
 public:
  // The line end is kept as a view, so its characters must outlive the writer; main passes string
  // literals.
  SourceWriter(Random& random, std::string_view lineEnd) : random_(random), lineEnd_(lineEnd) {}

  void Line(std::string_view text) {
    out_.append(text);
    out_.append(lineEnd_);
  }
  std::size_t Size() const { return out_.size(); }
  const std::string& Text() const { return out_; }

  // A method in the usual style: the uses clause lists the preserved
  // registers that the body uses and the body uses its locals, except for a
  // few methods of each kind of finding.
  void Method(const std::string& object, std::uint32_t index) {
    const std::string name = Cat(random_.Pick(kMethodNames), std::to_string(index));
    const std::string rule = Cat("; ", std::string(72, '-'));
    Line(rule);
    Line(Cat("; ", object, ".", name, ": updates the object; returns eax = result."));
    Line(rule);

    // BodyLine picks from this list, so it is rebuilt for each method. The scratch registers stay
    // out of the uses clause; ebx and edi each join with a chance of one in two.
    registers_.assign(std::begin(kScratch), std::end(kScratch));
    registers_.push_back("esi");
    std::vector<std::string_view> uses = {"esi"};
    for (const std::string_view extra : {std::string_view("ebx"), std::string_view("edi")}) {
      if (random_.Below(2) == 0) continue;
      registers_.push_back(extra);
      registers_.push_back(extra.substr(1));  // its 16-bit half
      uses.push_back(extra);
    }
    // Values 2 to 15 plant nothing. With 0, uses esi ebx edi becomes uses esi ebx, while
    // registers_ still offers edi and di to the body. The size test keeps esi in the clause.
    const std::uint32_t fault = random_.Below(16);
    if (fault == 0 && uses.size() > 1) uses.pop_back();  // an unpreserved register
    if (fault == 1) uses.push_back("ebx");               // preserved, possibly for nothing
    std::string header = Cat("Method ", object, ".", name, ", uses");
    for (const std::string_view use : uses) header += Cat(" ", use);
    Line(Cat(header, ", dArg:DWORD, pData:POINTER"));

    locals_.clear();
    const std::uint32_t localCount = random_.Below(6);
    // The step of 5 shares no factor with the 12 names, so the at most five locals of a method
    // have different names. Index 3 gives positions 3, 8, 1, 6 and 11: pBuffer, pItem, dCount,
    // dIndex and dWidth.
    for (std::uint32_t i = 0; i < localCount; ++i) locals_.emplace_back(kLocalNames[(index + 5 * i) % 12]);
    if (localCount > 0) {
      std::string declaration = Cat("    LOCAL ", locals_[0], ":", random_.Pick(kLocalTypes));
      for (std::uint32_t i = 1; i < localCount; ++i) {
        // Only the third and fourth locals can start a continued line, each with a chance of one
        // in three. The text so far goes out and declaration starts afresh; the last piece is
        // written after the loop.
        if (i == 2 && random_.Below(3) == 0) {
          Line(Cat(declaration, ", \\"));
          declaration = Cat("          ", locals_[i], ":", random_.Pick(kLocalTypes));
        } else if (i == 3 && random_.Below(3) == 0) {
          Line(Cat(declaration, ","));
          declaration = Cat("          ", locals_[i], ":", random_.Pick(kLocalTypes));
        } else {
          declaration += Cat(", ", locals_[i], ":", random_.Pick(kLocalTypes));
        }
      }
      Line(declaration);
    }
    // One method in six leaves its last local unused.
    const std::size_t usedLocals = localCount > 1 && random_.Below(6) == 0 ? localCount - 1 : localCount;
    Line("");
    Line("    SetObject esi");
    const std::uint32_t body = 10 + random_.Below(30);
    for (std::uint32_t i = 0; i < body; ++i) {
      // The first calls offer the used locals in order, later ones a random one: with 3 used,
      // calls 0, 1 and 2 get locals 0, 1 and 2. There are at least 10 calls and at most 5 locals,
      // so each is offered, though some forms ignore it.
      BodyLine(usedLocals > 0 ? &locals_[i < usedLocals ? i : random_.Below(static_cast<std::uint32_t>(usedLocals))]
                              : nullptr);
    }
    Line("MethodEnd");
    Line("");
  }

  void CommentBlock() {
    Line("COMMENT ~");
    Line("    Notes kept from an earlier version: mov ebx, [esi].dPosX");
    Line("    push edi / pop edi around the call were dropped.");
    Line("~");
  }

 private:
  void BodyLine(const std::string* local) {
    // These three are drawn in separate statements, whether or not the chosen form needs them.
    // That fixes the order of draws, which C++ leaves open among the arguments of one call.
    const std::string_view reg = registers_[random_.Below(static_cast<std::uint32_t>(registers_.size()))];
    const std::string_view scratch = random_.Pick(kScratch);
    const std::string_view field = random_.Pick(kFields);
    // Without a local the scratch register stands in, so case 7 then gives a line such as mov ecx,
    // ecx.
    const std::string target = local != nullptr ? *local : std::string(scratch);
    switch (random_.Below(12)) {
      case 0: Line(Cat("    mov ", reg, ", [esi].", field)); break;
      case 1: Line(Cat("    add ", scratch, ", ", target, "    ; keep the running total")); break;
      case 2: Line(Cat("    invoke wsprintf, addr szBuffer, \"Value %d; item %s\", ", target, ", pData")); break;
      case 3: Line(Cat("    .if ", reg, " == 0")); Line("        xor eax, eax"); Line("    .endif"); break;
      case 4: Line(Cat("    OCall esi::", field, ".Notify, ", target, ", 0")); break;
      case 5: Line(Cat("    lea ", scratch, ", ", target)); break;
      case 6: Line(Cat("    push ", reg)); Line(Cat("    pop ", reg)); break;
      case 7: Line(Cat("    mov ", target, ", ", scratch)); break;
      case 8: Line(Cat("    ; ", reg, " holds the count here, see above")); break;
      case 9: Line(Cat("    cmp dword ptr [", reg, "+4], 'A'")); break;
      case 10: Line("    invoke SendMessage, [esi].hWnd, WM_SETTEXT, 0, \\"); Line("           addr szTitle"); break;
      default: Line(Cat("    test ", scratch, ", ", scratch)); break;
    }
  }

  Random& random_;
  std::string_view lineEnd_;
  std::vector<std::string_view> registers_;  // those the current body may use
  std::vector<std::string> locals_;
  std::string out_;
};

int Usage() {
  std::fputs("usage: morvane-bench-generate DIR [TOTAL_MB [FILE_KB [SEED]]]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) return Usage();
  const std::filesystem::path root = argv[1];
  const unsigned long totalMb = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200;
  const unsigned long fileKb = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100;
  const unsigned long seed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1;
  if (totalMb == 0 || fileKb == 0) return Usage();

  // Widened before the shift because unsigned long has 32 bits on Windows, where 4096 << 20 would
  // come out as 0.
  const std::uint64_t totalBytes = static_cast<std::uint64_t>(totalMb) << 20;
  const std::size_t fileBytes = static_cast<std::size_t>(fileKb) << 10;
  Random random(seed);
  std::uint64_t written = 0;
  std::uint32_t fileIndex = 0;
  std::uint32_t methodIndex = 0;
  // Tested between files, so the last file is finished even when it passes the total.
  while (written < totalBytes) {
    // Fifty files share a directory: file 120 becomes Objects/Group002/Object00120.asm.
    const std::filesystem::path directory = root / "Objects" / Cat("Group", NumberText(fileIndex / 50, 3));
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
      std::fprintf(stderr, "morvane-bench-generate: cannot create %s\n", directory.string().c_str());
      return 1;
    }
    const std::string object = Cat("Object", NumberText(fileIndex, 5));
    SourceWriter writer(random, fileIndex % 5 == 4 ? "\n" : "\r\n");
    writer.Line(Cat("; ", object, ".asm: implementation of ", object, "."));
    writer.Line("");
    // Whole methods are added until the size is reached, so a file may end above it. methodIndex
    // runs on across files, which keeps the method names distinct.
    while (writer.Size() < fileBytes) {
      if (random.Below(20) == 0) writer.CommentBlock();
      writer.Method(object, methodIndex++);
    }
    const std::filesystem::path file = directory / Cat(object, ".asm");
    // Binary mode keeps the line ends as built; text mode on Windows would turn LF into CR LF.
    std::ofstream out(file, std::ios::binary);
    out.write(writer.Text().data(), static_cast<std::streamsize>(writer.Size()));
    if (!out) {
      std::fprintf(stderr, "morvane-bench-generate: cannot write %s\n", file.string().c_str());
      return 1;
    }
    written += writer.Size();
    ++fileIndex;
  }
  std::printf("%u files, %llu bytes in %s\n", fileIndex, static_cast<unsigned long long>(written),
              root.string().c_str());
  return 0;
}

// morvane-bench-generate-definitions: writes a framework tree of definition
// files for the database benchmark.
//
//   morvane-bench-generate-definitions ROOT [FILES [FILE_KB [SEED]]]
//
// ROOT receives Code/Objects/, Code/COM/ and Code/DirectX/ with FILES ".inc"
// files in all (default 1,000: eight in ten below Objects, the rest shared
// by the other two) of about FILE_KB kilobytes each (default 25: about 24 MB
// in all).  A file
// reads like the framework's own: a comment header, equates, a structure
// and a macro, then objects (or, below COM, interfaces) with documented
// members of every kind; about seventy records per file.  CR LF line ends.
// The same seed always gives the same tree.
#include "generated_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using morvane::bench::Cat;
using morvane::bench::NumberText;
using morvane::bench::Random;

// StaticMethod and RedefineMethod are listed twice so that they come up more often than the rest.
// Object() pads each keyword to 18 columns, so a new one must stay shorter than that.
constexpr std::string_view kMethodKeywords[] = {"StaticMethod", "StaticMethod", "DynamicMethod", "RedefineMethod",
                                                "RedefineMethod", "VirtualMethod", "StaticAbstract",
                                                "DynamicAbstract", "InterfaceMethod", "ObsoleteMethod", "Event"};
// The names hold no digits and every use appends the loop index, so two members of one object
// never share a name, as with Draw3 and Draw4. Variables use the same names behind a "d".
constexpr std::string_view kMethodNames[] = {"Init", "Done", "Draw", "Move", "Resize", "Load", "Store", "Update",
                                             "Paint", "Reset", "Notify", "Count", "Attach", "Detach", "Show", "Hide"};
// The empty entry stands for a method without arguments; Object() then leaves out the comma as
// well.
constexpr std::string_view kArguments[] = {"",
                                           "POINTER",
                                           "DWORD, DWORD",
                                           "HDC, POINTER",
                                           "SDWORD, SDWORD, DWORD",
                                           "POINTER, DWORD, POINTER",
                                           ":PTR RECT, DWORD"};
constexpr std::string_view kTypes[] = {"DWORD", "HANDLE", "POINTER", "POINT", "RECT", "BYTE", "SDWORD", "REAL8"};
// Drawn independently of the type, so a POINT may well come with -1. The last entry carries a
// comma of its own.
constexpr std::string_view kInitial[] = {"0", "NULL", "{}", "-1", "00FF00FFh", "\"untitled\", 0"};
// No sentence may contain a tilde: Object() also puts them inside a COMMENT ~ block, which the
// next tilde ends.
constexpr std::string_view kProse[] = {
    "Keeps its state between calls; the owner releases it.",
    "Answers eax = TRUE when the request was carried out, else FALSE.",
    "Registers: esi holds the instance; ebx, edi and esi are preserved.",
    "The coordinates are client coordinates of the owner window.",
    "Called from the window procedure for WM_PAINT and WM_SIZE.",
    "Thread safety: only the owner's thread may call it.",
};

// Builds the text of one definition file in memory: Header() first, then one Object() or
// Interface() per part, with Size() telling the caller when to stop. The random generator is
// borrowed and must outlive the writer. Each draw advances its sequence, so adding, dropping or
// reordering one changes everything generated after it for a given seed.
class DefinitionWriter {
 public:
  explicit DefinitionWriter(Random& random) : random_(random) {}

  // The two line end bytes count towards Size(): a line of three characters adds five.
  void Line(std::string_view text) {
    out_.append(text);
    out_.append("\r\n");
  }
  std::size_t Size() const { return out_.size(); }
  const std::string& Text() const { return out_; }

  // Returns no count, because the equates, the structure and the macro are not tallied as records.
  void Header(const std::string& name) {
    const std::string rule = Cat("; ", std::string(76, '='));
    Line(rule);
    Line(Cat("; ", name, ".inc: definitions of the ", name, " family of objects."));
    Notes("; ", 24);
    Line(rule);
    Line("");
    // Option i is bit i, so option 3 gets 8 and the last one, option 7, gets 128.
    for (int i = 0; i < 8; ++i) {
      Line(Cat(name, "_FLAG_", std::to_string(i), "  equ  ", std::to_string(1u << i), "    ; option ", std::to_string(i)));
    }
    Line("");
    Line(Cat(name, "_DATA struct"));
    for (int i = 0; i < 6; ++i) Line(Cat("  d", std::to_string(i), "Value  ", random_.Pick(kTypes), "  ?"));
    Line(Cat(name, "_DATA ends"));
    Line("");
    Line(Cat(name, "Call macro pSelf:req, Method:req, Args:vararg"));
    Line("  OCall pSelf::Method, Args");
    Line("endm");
    Line("");
  }

  // An object with documented members; answers the records it declares.
  std::uint32_t Object(const std::string& name, const std::string& ancestor) {
    // Starts at one for the object itself. With 16 methods, 3 of them of the uncounted kinds, and
    // 6 variables, the result is 1 + 13 + 6 = 20.
    std::uint32_t records = 1;
    const std::string rule = Cat("; ", std::string(76, '-'));
    Line(rule);
    Line(Cat("; Object: ", name));
    Line(Cat("; Purpose: ", random_.Pick(kProse)));
    Line(Cat("; Ancestor: ", ancestor));
    Line(rule);
    Line("");
    Line(Cat("Object ", name, ", ", name, "ID, ", ancestor));
    const std::uint32_t methods = 14 + random_.Below(8);
    for (std::uint32_t i = 0; i < methods; ++i) {
      const std::string_view keyword = random_.Pick(kMethodKeywords);
      const std::string_view arguments = random_.Pick(kArguments);
      Notes("  ; ", 2 + random_.Below(3));
      // The padding lines up the names: RedefineMethod has 14 characters and gets 4 spaces. The
      // subtraction is unsigned, so a keyword longer than 18 would wrap to a huge length and make
      // the string constructor throw.
      std::string line = Cat("  ", keyword, std::string(18 - keyword.size(), ' '), random_.Pick(kMethodNames),
                             std::to_string(i));
      if (!arguments.empty()) line += Cat(", ", arguments);
      if (random_.Below(2) == 0) line += "    ; see the method's header";
      Line(line);
      // These three kinds are written to the file but left out of the record count.
      if (keyword != "VirtualMethod" && keyword != "ObsoleteMethod" && keyword != "Event") ++records;
    }
    Line("");
    const std::uint32_t variables = 5 + random_.Below(5);
    for (std::uint32_t i = 0; i < variables; ++i) {
      const std::string_view keyword = random_.Below(4) == 0 ? "RedefineVariable" : "DefineVariable";
      Line(Cat("  ", keyword, std::string(18 - keyword.size(), ' '), "d", random_.Pick(kMethodNames),
               std::to_string(i), ", ", random_.Pick(kTypes), ", ", random_.Pick(kInitial), "    ; ",
               random_.Pick(kProse)));
      ++records;
    }
    Line("ObjectEnd");
    Line("");
    // The assembler skips everything up to the closing tilde, so these notes need no semicolon and
    // are indented with spaces alone.
    Line("COMMENT ~");
    Line(Cat("  Implementation notes of ", name, ":"));
    Notes("    ", 6 + random_.Below(6));
    Line("~");
    Line("");
    return records;
  }

  // Unlike in Object(), every method counts here, so 9 methods give 10 records with the interface
  // itself.
  std::uint32_t Interface(const std::string& name) {
    Line(Cat("; ", name, ": ", random_.Pick(kProse)));
    Line(Cat("BEGIN_INTERFACE ", name, ", IUnknown"));
    const std::uint32_t methods = 6 + random_.Below(6);
    for (std::uint32_t i = 0; i < methods; ++i) {
      Notes("  ; ", 3 + random_.Below(4));
      Line(Cat("  STDMETHOD   ", random_.Pick(kMethodNames), std::to_string(i), ", :PTR ", random_.Pick(kTypes),
               ", :DWORD    ; HRESULT"));
    }
    Line("END_INTERFACE");
    Line("");
    return 1 + methods;
  }

 private:
  // Lines of documentation, each behind prefix.
  void Notes(std::string_view prefix, std::uint32_t lines) {
    // Each line takes two separate draws and may repeat the same sentence.
    for (std::uint32_t i = 0; i < lines; ++i) Line(Cat(prefix, random_.Pick(kProse), " ", random_.Pick(kProse)));
  }

  Random& random_;
  std::string out_;
};

int Usage() {
  std::fputs("usage: morvane-bench-generate-definitions ROOT [FILES [FILE_KB [SEED]]]\n", stderr);
  return 2;
}

}  // namespace

// Nothing is deleted from ROOT: files of the same name are overwritten, and a run with fewer FILES
// leaves the surplus of an earlier one in place. Exit status 2 means bad arguments, 1 a directory
// or file that could not be written; files finished before that stay.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) return Usage();
  const std::filesystem::path root = argv[1];
  // Text that is not a number reads as 0, which the check below turns away for FILES and FILE_KB;
  // as a SEED, 0 is accepted.
  const unsigned long files = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000;
  const unsigned long fileKb = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 25;
  const unsigned long seed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1;
  if (files == 0 || fileKb == 0) return Usage();
  const std::size_t fileBytes = static_cast<std::size_t>(fileKb) << 10;

  // One generator serves all files in turn, so a file's content depends on those before it.
  // Raising FILES with the same SEED and FILE_KB only adds files at the end.
  Random random(seed);
  std::uint64_t written = 0;
  std::uint64_t records = 0;
  for (std::uint32_t index = 0; index < files; ++index) {
    // Eight in ten below Objects, the others below COM and DirectX.
    const std::uint32_t slot = index % 10;
    // With 25 files, Objects gets 21 and the other two get 2 each; below ten files there is no
    // DirectX directory.
    const std::string_view directoryName = slot < 8 ? "Objects" : slot == 8 ? "COM" : "DirectX";
    const std::filesystem::path directory = root / "Code" / std::string(directoryName);
    std::error_code error;
    // A directory that already exists is no error, so this can run for every file.
    std::filesystem::create_directories(directory, error);
    if (error) {
      std::fprintf(stderr, "morvane-bench-generate-definitions: cannot create %s\n", directory.string().c_str());
      return 1;
    }
    const std::string family = Cat("Family", NumberText(index, 4));
    DefinitionWriter writer(random);
    writer.Header(family);
    // A part is about 8 KB: one more only while it ends nearer the target.
    for (std::uint32_t part = 0; writer.Size() + 4096 < fileBytes; ++part) {
      const std::string name = Cat(family, "Part", std::to_string(part));
      // Later parts descend from Part0 of the same file, so their ancestor is already declared
      // above them.
      records += directoryName == "COM" ? writer.Interface(Cat("I", name))
                                        : writer.Object(name, part == 0 ? std::string("Primer") : Cat(family, "Part0"));
    }
    // Binary mode keeps the CR LF pairs as they are; text mode on Windows would add a second CR.
    std::ofstream out(directory / Cat(family, ".inc"), std::ios::binary);
    out.write(writer.Text().data(), static_cast<std::streamsize>(writer.Text().size()));
    // Also catches a failed open, since the stream is then already in a failed state.
    if (!out) {
      std::fprintf(stderr, "morvane-bench-generate-definitions: cannot write below %s\n", directory.string().c_str());
      return 1;
    }
    written += writer.Text().size();
  }
  std::printf("%lu definition files, %.1f MB, %llu records below %s\n", files,
              static_cast<double>(written) / (1024.0 * 1024.0), static_cast<unsigned long long>(records),
              (root / "Code").string().c_str());
  return 0;
}

// A small framework in memory for the server's tests: objects with an
// ancestor chain (and a cycle), interfaces, and a session started on it,
// with a source document whose text a test sets with "|" where the cursor
// stands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>

#include "lsp_client.h"
#include "objinfo/framework_layout.h"
#include "support/memory_file_system.h"

namespace morvane::lsp::framework_fixture {

// Only the slashes in rest become kPathSeparator; root is kept as given, so the roots below are
// written in the platform's own form.
inline std::string Path(std::string_view root, std::string_view rest) {
  std::string path(root);
  for (const char c : rest) path += c == '/' ? objinfo::kPathSeparator : c;
  return path;
}

#ifdef _WIN32
inline const std::string kRoot = "C:\\fw";
inline const std::string kOtherRoot = "C:\\other";
#else
inline const std::string kRoot = "/fw";
inline const std::string kOtherRoot = "/other";
#endif

// Built from kRoot during initialisation, so kRoot has to stay defined above these paths.
inline const std::string kFigure = Path(kRoot, "/Code/Objects/Figure.inc");
inline const std::string kPoint = Path(kRoot, "/Code/Objects/Point.inc");
inline const std::string kShape = Path(kRoot, "/Code/COM/Shape.inc");

// Line numbers (0-based) in the comments.
inline void AddFramework(test_support::MemoryFileSystem& files) {
  // Point descends from Figure and Figure from Primer, which no file here defines, so that chain
  // ends at an unknown name. Loop1 and Loop2 name each other, so a walk up their ancestors meets
  // no end of its own. Adding a row shifts the numbers of the rows below it.
  files.AddFile(kFigure,
                "; Figure\r\n"                               // 0
                "Object Figure, FigureID, Primer\r\n"        // 1
                "  DynamicAbstract Draw, HDC\r\n"            // 2
                "  StaticMethod SetColor, DWORD\r\n"         // 3
                "  DefineVariable dColor, DWORD, 0\r\n"      // 4
                "  StaticMethod Reset\r\n"                   // 5
                "ObjectEnd\r\n");                            // 6
  files.AddFile(kPoint,
                "Object Point, PointID, Figure\r\n"          // 0
                "  RedefineMethod Draw, HDC\r\n"             // 1
                "  StaticMethod Move, SDWORD, SDWORD\r\n"    // 2
                "  DefineVariable dX, SDWORD, 0 ; across\r\n"  // 3
                "ObjectEnd\r\n"                              // 4
                "Object Loop1, L1ID, Loop2\r\n"              // 5
                "ObjectEnd\r\n"                              // 6
                "Object Loop2, L2ID, Loop1\r\n"              // 7
                "ObjectEnd\r\n");                            // 8
  files.AddFile(kShape,
                "BEGIN_INTERFACE IUnknown\r\n"               // 0
                "  STDMETHOD QueryInterface, :PTR, :PTR\r\n"  // 1
                "END_INTERFACE\r\n"                          // 2
                "BEGIN_INTERFACE IShape, IUnknown\r\n"       // 3
                "  STDMETHOD Area, :PTR REAL8\r\n"           // 4
                "END_INTERFACE\r\n");                        // 5
  // Other is defined only under kOtherRoot, so finding it tells a test that the second root was
  // read.
  files.AddFile(Path(kOtherRoot, "/Code/Objects/Other.inc"), "Object Other, OtherID\r\nObjectEnd\r\n");
}

inline const char* const kSourceUri = "file:///w/Use.asm";

// A text with "|" where the cursor stands (ASCII: columns are bytes).
struct Cursor {
  std::string text;
  Position position;
};
inline Cursor At(const std::string& marked) {
  const std::size_t bar = marked.find('|');
  const std::string before = marked.substr(0, bar);
  const std::size_t lineStart = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
  Position position{static_cast<std::uint32_t>(std::count(before.begin(), before.end(), '\n')),
                    static_cast<std::uint32_t>(bar - lineStart)};
  return {before + marked.substr(bar + 1), position};
}

inline Json PositionParams(std::string_view uri, Position position) {
  return {{"textDocument", {{"uri", uri}}}, {"position", ToJson(position)}};
}

class FrameworkFeatures : public testing::Test {
 protected:
  FrameworkFeatures() { AddFramework(files_); }

  // Sets the source's text and asks about the cursor in it.
  Json Ask(std::string_view method, const std::string& marked) {
    const Cursor cursor = At(marked);
    // Start has to come first, since a change needs an open document. A change without a range
    // replaces the whole text, so nothing of an earlier Ask is left.
    session_.Notify("textDocument/didChange",
                    {{"textDocument", {{"uri", kSourceUri}, {"version", ++version_}}},
                     {"contentChanges", {{{"text", cursor.text}}}}});
    return session_.Result(method, PositionParams(kSourceUri, cursor.position));
  }
  void Start(Json options = {{"frameworkRoot", kRoot}}) {
    session_.Initialize(std::move(options));
    session_.Open(kSourceUri, "");
  }

  test_support::MemoryFileSystem files_;
  // files_ is declared first, so it exists when session_ is built on it and outlives it. The
  // variable names kOtherRoot while Start's default option names kRoot, so a session can be
  // offered both at once.
  test_client::Session session_{files_, {{"MORVANE_PATH", kOtherRoot}}};
  // The version Start opens the document with; Ask raises it before sending, so the first change
  // carries 2.
  int version_ = 1;
};

}  // namespace morvane::lsp::framework_fixture

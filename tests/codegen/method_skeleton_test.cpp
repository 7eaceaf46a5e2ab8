// The method skeleton, byte for byte: each row one request and the whole
// text it gives; the pieces the editor receives one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/method_skeleton.h"
#include "codegen/separator_line.h"

namespace morvane::codegen {
namespace {

// Builds requests and compares what they give with expected texts spelled out in full. Request
// fills in the names and arguments, NoHeader switches off the comment lines, and a case then turns
// on just the switches it is about. Cases collects these rows for the parameterised test of the
// joined text, while the two MethodSkeletonPieces tests look at how the text is divided into
// strings. The separator is held as a std::string so that literals can be appended to it with +.
const std::string kSeparator(kSeparatorLine);

// Sets only the three texts and leaves every switch at the struct's default. The Defaults row
// shows what those are: four header lines without the note, no saved registers and no SetObject
// line.
SkeletonRequest Request(std::string_view objectClass, std::string_view methodName, std::string_view arguments = {}) {
  SkeletonRequest request;
  request.objectClass = objectClass;
  request.methodName = methodName;
  request.arguments = arguments;
  return request;
}

// Works on its own copy. Call it before turning a single header line back on, since it clears all
// five.
SkeletonRequest NoHeader(SkeletonRequest request) {
  request.nameLine = request.purposeLine = request.argumentsLine = request.returnLine = request.noteLine = false;
  return request;
}

struct SkeletonCase {
  const char* name;
  SkeletonRequest request;
  std::string text;
};

class MethodSkeletonTest : public testing::TestWithParam<SkeletonCase> {};

TEST_P(MethodSkeletonTest, IsWrittenByteForByte) {
  EXPECT_EQ(MethodSkeletonText(GetParam().request), GetParam().text);
}

// A function rather than a plain array, because many requests are changed step by step before they
// become a row.
std::vector<SkeletonCase> Cases() {
  std::vector<SkeletonCase> cases;
  // Each header label is padded to 13 characters, so the texts after them start in the same
  // column.
  cases.push_back({"Defaults", Request("Point", "Move"),
                   kSeparator +
                       "; Method:    Point.Move\r\n"
                       "; Purpose:   \r\n"
                       "; Arguments: None.\r\n"
                       "; Return:    \r\n"
                       "\r\n"
                       "Method Point.Move\r\n"
                       "    \r\n"
                       "MethodEnd\r\n"});
  // With no header line at all, the empty line before Method goes as well.
  cases.push_back({"NoHeaderNoEmptyLine", NoHeader(Request("Point", "Move")),
                   kSeparator + "Method Point.Move\r\n    \r\nMethodEnd\r\n"});
  {
    // Without saved registers the place of the uses list stays empty, which gives the two commas
    // in a row before Arg1.
    SkeletonRequest request = NoHeader(Request("Point", "Move", "dword"));
    request.argumentsLine = true;
    cases.push_back({"OnlyArgumentsLineWithOneArgument", request,
                     kSeparator + "; Arguments: Arg1: \r\n\r\nMethod Point.Move,, Arg1:dword\r\n    \r\nMethodEnd\r\n"});
  }
  {
    SkeletonRequest request = NoHeader(Request("Point", "Move"));
    request.preserveEsi = request.preserveEbx = true;
    cases.push_back({"EbxAndEsiNoArguments", request,
                     kSeparator + "Method Point.Move, uses ebx esi\r\n    \r\nMethodEnd\r\n"});
  }
  cases.push_back({"OneArgumentNoRegister", NoHeader(Request("Point", "Move", "dword")),
                   kSeparator + "Method Point.Move,, Arg1:dword\r\n    \r\nMethodEnd\r\n"});
  {
    // Blanks and tabs around the whole argument text are trimmed before it is split, so Arg1 is
    // Pointer and Arg2 is dword.
    SkeletonRequest request = Request("Rectangle", "Resize", " \tPointer, dword\t ");
    request.noteLine = true;
    // The registers come out in the fixed order ebx, edi, esi.
    request.preserveEbx = request.preserveEdi = request.preserveEsi = true;
    request.setObject = Register::Esi;
    cases.push_back({"EverythingOn", request,
                     kSeparator +
                         "; Method:    Rectangle.Resize\r\n"
                         "; Purpose:   \r\n"
                         "; Arguments: Arg1: \r\n"
                         ";            Arg2: \r\n"
                         "; Return:    \r\n"
                         "; Note:      \r\n"
                         "\r\n"
                         "Method Rectangle.Resize, uses ebx edi esi, Arg1:Pointer, Arg2:dword\r\n"
                         "    SetObject esi\r\n"
                         "    \r\n"
                         "MethodEnd\r\n"});
  }
  {
    // Four commas make five arguments, the last two empty. Spaces after a comma are dropped, but
    // the space before a comma and the tab before Handle are kept.
    SkeletonRequest request = NoHeader(Request("Point", "Move", "Pointer ,  dword,\tHandle,,"));
    request.preserveEdi = true;
    cases.push_back({"ArgumentsSplitAsWritten", request,
                     kSeparator +
                         "Method Point.Move, uses edi, Arg1:Pointer , Arg2:dword, Arg3:\tHandle, Arg4:, Arg5:\r\n"
                         "    \r\nMethodEnd\r\n"});
  }
  {
    SkeletonRequest request = NoHeader(Request("", ""));
    request.nameLine = true;
    request.setObject = Register::Eax;
    cases.push_back({"EmptyNames", request,
                     kSeparator + "; Method:    .\r\n\r\nMethod .\r\n    SetObject eax\r\n    \r\nMethodEnd\r\n"});
  }
  // The order must match the numeric values of Register, because the loop casts the index to it.
  // The same strings serve as test names.
  const char* const registers[] = {"eax", "ebx", "ecx", "edx", "edi", "esi"};
  for (int i = 0; i < 6; ++i) {
    SkeletonRequest request = NoHeader(Request("A", "B"));
    request.setObject = static_cast<Register>(i);
    cases.push_back({registers[i], request,
                     kSeparator + "Method A.B\r\n    SetObject " + registers[i] + "\r\n    \r\nMethodEnd\r\n"});
  }
  {
    // Blanks alone count as no arguments, unlike the empty parts between commas, which are
    // numbered.
    SkeletonRequest request = NoHeader(Request("A", "B", "   "));
    request.argumentsLine = true;
    cases.push_back({"BlankArgumentsAreNone", request,
                     kSeparator + "; Arguments: None.\r\n\r\nMethod A.B\r\n    \r\nMethodEnd\r\n"});
  }
  {
    // Any one header line is enough to bring back the empty line. The request is rebuilt for each
    // row so that the switch of the previous row does not carry over.
    SkeletonRequest request = NoHeader(Request("A", "B"));
    request.purposeLine = true;
    cases.push_back({"OnePurposeLine", request, kSeparator + "; Purpose:   \r\n\r\nMethod A.B\r\n    \r\nMethodEnd\r\n"});
    request = NoHeader(Request("A", "B"));
    request.returnLine = true;
    cases.push_back({"OneReturnLine", request, kSeparator + "; Return:    \r\n\r\nMethod A.B\r\n    \r\nMethodEnd\r\n"});
    request = NoHeader(Request("A", "B"));
    request.noteLine = true;
    cases.push_back({"OneNoteLine", request, kSeparator + "; Note:      \r\n\r\nMethod A.B\r\n    \r\nMethodEnd\r\n"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Requests, MethodSkeletonTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SkeletonCase>& info) { return std::string(info.param.name); });

TEST(MethodSkeletonPieces, AreTheRowsInOrderOneReplacementEach) {
  SkeletonRequest request = Request("Point", "Move", "Pointer, dword");
  request.preserveEbx = true;
  request.setObject = Register::Ebx;
  // The rows for both arguments form one piece, whereas the Method line is spread over four: the
  // name, the uses list, the arguments and the line end.
  const std::vector<std::string> expected = {
      kSeparator,
      "; Method:    Point.Move\r\n",
      "; Purpose:   \r\n",
      "; Arguments: Arg1: \r\n;            Arg2: \r\n",
      "; Return:    \r\n",
      "\r\n",
      "Method Point.Move",
      ", uses ebx",
      ", Arg1:Pointer, Arg2:dword",
      "\r\n",
      "    SetObject ebx\r\n",
      "    \r\n",
      "MethodEnd\r\n",
  };
  EXPECT_EQ(MethodSkeletonPieces(request), expected);
}

TEST(MethodSkeletonPieces, StartWithTheSeparatorLine) {
  // The length is made up of 2 leading characters, 98 equal bytes and the 2 of the line end.
  EXPECT_EQ(kSeparatorLine.size(), 102u);
  EXPECT_EQ(kSeparatorLine.substr(0, 2), "; ");
  // The cast is needed because 0x97 is 151, which does not fit a char where that type is signed.
  EXPECT_EQ(kSeparatorLine.substr(2, 98), std::string(98, static_cast<char>(0x97)));
  EXPECT_EQ(kSeparatorLine.substr(100), "\r\n");
  EXPECT_EQ(MethodSkeletonPieces(Request("A", "B")).front(), kSeparatorLine);
}

}  // namespace
}  // namespace morvane::codegen

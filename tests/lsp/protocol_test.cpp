// The protocol through the message loop, from standard input bytes to
// standard output bytes: the life cycle, bad input, and framing however the
// bytes arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp_client.h"
#include "morvane_version.h"
#include "support/memory_file_system.h"

namespace morvane::lsp {
namespace {

using namespace test_client;

// What the server said on standard error about the input, without the
// lines every session has (the framework's build, the end of the input).
std::vector<std::string> Complaints(const RunResult& run) {
  // Lines are matched by how they begin, so a new routine line in the log needs its prefix here;
  // otherwise the BadInput cases that expect silence would fail.
  std::vector<std::string> lines;
  for (const std::string& line : run.log) {
    if (!line.starts_with("no framework root") && !line.starts_with("framework ") &&
        !line.starts_with("the input ended without")) {
      lines.push_back(line);
    }
  }
  return lines;
}

const Json kSymbolsParams = {{"textDocument", {{"uri", "file:///w/a.asm"}}}};

// In the tables {1} means id 1 with a result, and {7, error_code::kServerNotInitialized} means id
// 7 with that error.
struct Expected {
  Json id;
  int error = 0;  // 0: a result
};

struct LifeCycleCase {
  const char* name;
  std::vector<Json> messages;
  std::vector<Expected> answers;  // exactly these, in this order
  // The exit status of the loop: 0 once a shutdown request was served, 1 otherwise, whether the
  // session ends by exit or by the end of the input.
  int status;
};

class LifeCycle : public testing::TestWithParam<LifeCycleCase> {};

TEST_P(LifeCycle, AnswersAndEnds) {
  const LifeCycleCase& c = GetParam();
  test_support::MemoryFileSystem files;
  ScriptedChannel channel;
  for (const Json& message : c.messages) channel.AddMessage(message);
  const RunResult run = RunScript(channel, files);
  std::vector<Json> answers;
  // A message with a method is a notification from the server and is left out, so a case lists
  // nothing but answers.
  for (const Json& message : run.messages) {
    if (!message.contains("method")) answers.push_back(message);
  }
  ASSERT_EQ(answers.size(), c.answers.size()) << Json(run.messages).dump();
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i]["jsonrpc"], "2.0");
    EXPECT_EQ(answers[i]["id"], c.answers[i].id) << i;
    if (c.answers[i].error != 0) {
      EXPECT_EQ(answers[i]["error"]["code"], c.answers[i].error) << answers[i].dump();
      EXPECT_TRUE(answers[i]["error"]["message"].is_string());
    } else {
      EXPECT_TRUE(answers[i].contains("result")) << answers[i].dump();
    }
  }
  EXPECT_EQ(run.status, c.status);
}

// These are defined above the case tables that copy them: objects of one source file are
// initialized in the order they are written, so a table placed higher would copy messages not yet
// built.
const Json kInitialize = Request(1, "initialize", InitializeParams());
const Json kShutdown = Request("down", "shutdown", nullptr);
const Json kExit = Notification("exit", nullptr);

// In RequestBeforeInitialize the shutdown with id 8 is refused, so it does not count and the end
// of the input gives 1; in EndOfInputAfterShutdown the served shutdown gives 0 though no exit
// follows. After the early didOpen is dropped, request 2 still has to get a result.
// NothingIsReadAfterExit shows its point by the missing answer to id 4.
const LifeCycleCase kLifeCycleCases[] = {
    {"ShutdownThenExit", {kInitialize, kShutdown, kExit}, {{1}, {"down"}}, 0},
    {"ExitWithoutShutdown", {kInitialize, kExit}, {{1}}, 1},
    {"ExitBeforeInitialize", {kExit}, {}, 1},
    {"EndOfInputWithoutExit", {kInitialize}, {{1}}, 1},
    {"EndOfInputAfterShutdown", {kInitialize, kShutdown}, {{1}, {"down"}}, 0},
    {"RequestBeforeInitialize",
     {Request(7, "textDocument/documentSymbol", kSymbolsParams), Request(8, "shutdown"), kInitialize},
     {{7, error_code::kServerNotInitialized}, {8, error_code::kServerNotInitialized}, {1}},
     1},
    {"NotificationBeforeInitializeIsDropped",
     {Notification("textDocument/didOpen", OpenParams("file:///w/a.asm", "Method A.B\n mov ebx, 1\nMethodEnd")),
      kInitialize, Request(2, "textDocument/documentSymbol", kSymbolsParams)},
     {{1}, {2}},
     1},
    {"InitializeTwice", {kInitialize, Request(2, "initialize", InitializeParams())}, {{1}, {2, error_code::kInvalidRequest}}, 1},
    {"RequestAfterShutdown",
     {kInitialize, kShutdown, Request(3, "textDocument/documentSymbol", kSymbolsParams), kExit},
     {{1}, {"down"}, {3, error_code::kInvalidRequest}},
     0},
    {"NothingIsReadAfterExit", {kInitialize, kExit, Request(4, "shutdown")}, {{1}}, 1},
};

INSTANTIATE_TEST_SUITE_P(Sessions, LifeCycle, testing::ValuesIn(kLifeCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifeCycle, SaysOnStandardErrorThatTheInputEndedWithoutExit) {
  test_support::MemoryFileSystem files;
  ScriptedChannel channel;
  channel.AddMessage(kInitialize);
  // The header promises 40 bytes but 10 follow, so the input ends while the loop still waits for
  // the other 30.
  channel.Add("Content-Length: 40\r\n\r\n{\"jsonrpc\"");
  const RunResult run = RunScript(channel, files);
  // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
  // number.
  ASSERT_GE(run.log.size(), 2u);
  EXPECT_NE(run.log[run.log.size() - 2].find("ended inside a message"), std::string::npos);
  EXPECT_NE(run.log.back().find("without an exit"), std::string::npos);
}

TEST(LifeCycle, AnnouncesWhatTheServerOffers) {
  test_client::Session session(ports::SystemFileSystem());
  const Json result = session.Result("initialize", InitializeParams());
  const Json& capabilities = result["capabilities"];
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  // 2 is incremental sync in the protocol: the client sends edited ranges, as the didChange
  // messages in these tests do.
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);
  EXPECT_EQ(capabilities["textDocumentSync"]["openClose"], true);
  EXPECT_TRUE(capabilities["textDocumentSync"].contains("save"));
  EXPECT_EQ(capabilities["documentSymbolProvider"], true);
  EXPECT_EQ(result["serverInfo"]["name"], "morvane-lsp");
  EXPECT_EQ(result["serverInfo"]["version"], MORVANE_VERSION_TEXT);
}

// Bad input, each followed by a good request that must still be answered.
struct BadInputCase {
  const char* name;
  std::string bytes;  // framed already
  // A null expects an error answer whose id is null, as for a body that yields no usable id. The
  // string "none" is a marker for the test, so no case can use it as a real id.
  Json id;            // of the error answer; "none": no answer
  int error;
  // Compared in both directions: true demands at least one complaint in the log, false demands
  // that there is none.
  bool logged = true;
};

class BadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, IsAnsweredOrSkippedAndTheNextMessageServed) {
  const BadInputCase& c = GetParam();
  test_support::MemoryFileSystem files;
  ScriptedChannel channel;
  // The bad bytes stand between two good requests. If the server lost its place in the stream
  // behind them, request 99 would get no answer.
  channel.AddMessage(kInitialize);
  channel.Add(c.bytes);
  channel.AddMessage(Request(99, "shutdown"));
  const RunResult run = RunScript(channel, files);
  ASSERT_NE(run.Answer(99), nullptr) << Json(run.messages).dump();
  EXPECT_TRUE(run.Answer(99)->contains("result"));
  // Initialize and request 99 give two answers, and an error answer to the bad input makes three.
  // The script has no pause, so no diagnostics add to the count.
  const std::size_t expectedAnswers = c.id == "none" ? 2 : 3;
  ASSERT_EQ(run.messages.size(), expectedAnswers) << Json(run.messages).dump();
  if (c.id != "none") {
    const Json& answer = run.messages[1];
    EXPECT_EQ(answer["id"], c.id);
    EXPECT_EQ(answer["error"]["code"], c.error) << answer.dump();
  }
  EXPECT_EQ(!Complaints(run).empty(), c.logged) << testing::PrintToString(run.log);
}

// Takes the body as text because Framed needs a Json value, which could not hold a broken body.
// The length counts bytes.
std::string FramedText(const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

// In NotJson the text holds id 5, but a body that does not parse gives no id, so the answer
// carries null; NoVersion parses and keeps its 5. LengthAboveTheLimit asks for 67108865 bytes, one
// more than 64 * 1024 * 1024. In LengthTooShort the 10 bytes are {"jsonrpc", which fails to parse;
// the rest of the body then stands directly before the next Content-Length, with no line break
// between, and has to be skipped. LengthNotANumber has the letter O in its number and leaves a
// body to skip likewise.
const BadInputCase kBadInputCases[] = {
    {"NotJson", FramedText("{\"jsonrpc\":\"2.0\",\"id\":5,"), nullptr, error_code::kParseError},
    {"InvalidUtf8", FramedText("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"\xFF\"}"), nullptr, error_code::kParseError},
    {"DeeplyNested", FramedText(std::string(100000, '[') + std::string(100000, ']')), nullptr,
     error_code::kInvalidRequest},
    {"Batch", FramedText("[{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"shutdown\"}]"), nullptr,
     error_code::kInvalidRequest},
    {"NotAnObject", FramedText("42"), nullptr, error_code::kInvalidRequest},
    {"NoVersion", FramedText("{\"id\":5,\"method\":\"shutdown\"}"), 5, error_code::kInvalidRequest},
    {"WrongVersion", FramedText("{\"jsonrpc\":\"1.0\",\"id\":5,\"method\":\"shutdown\"}"), 5,
     error_code::kInvalidRequest},
    {"IdOfWrongType", FramedText("{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"shutdown\"}"), nullptr,
     error_code::kInvalidRequest},
    {"MethodNotAString", FramedText("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":3}"), 5, error_code::kInvalidRequest},
    {"NoMethod", FramedText("{\"jsonrpc\":\"2.0\",\"id\":5}"), 5, error_code::kInvalidRequest},
    {"UnknownRequest", Framed(Request(5, "textDocument/frobnicate")), 5, error_code::kMethodNotFound},
    {"UnknownDollarRequest", Framed(Request(5, "$/frobnicate")), 5, error_code::kMethodNotFound},
    {"ParamsNotAStructure", FramedText("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"shutdown\",\"params\":3}"), 5,
     error_code::kInvalidParams},
    {"ParamsLackingAMember", Framed(Request(5, "textDocument/documentSymbol", {{"textDocument", Json::object()}})), 5,
     error_code::kInvalidParams},
    {"ParamsOfWrongType", Framed(Request(5, "textDocument/documentSymbol", {{"textDocument", {{"uri", 3}}}})), 5,
     error_code::kInvalidParams},
    {"UnknownNotification", Framed(Notification("workspace/frobnicate")), "none", 0},
    {"CancelIsPassedOverQuietly", Framed(Notification("$/cancelRequest", {{"id", 1}})), "none", 0, false},
    {"BadNotificationParams", Framed(Notification("textDocument/didOpen", {{"textDocument", 1}})), "none", 0},
    {"DidChangeOfAClosedDocument",
     Framed(Notification("textDocument/didChange",
                         {{"textDocument", {{"uri", "file:///w/x.asm"}, {"version", 2}}}, {"contentChanges", Json::array()}})),
     "none", 0},
    {"ResponseFromTheClient", FramedText("{\"jsonrpc\":\"2.0\",\"id\":5,\"result\":null}"), "none", 0, false},
    {"LengthNotANumber", "Content-Length: 1O\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"shutdown\"}", "none", 0},
    {"LengthAboveTheLimit",
     "Content-Length: 67108865\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"shutdown\"}", "none", 0},
    {"LengthTooShort", "Content-Length: 10\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"shutdown\"}", nullptr,
     error_code::kParseError},
};

INSTANTIATE_TEST_SUITE_P(Messages, BadInput, testing::ValuesIn(kBadInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One session: its messages in one read, byte by byte, and in pieces that
// split messages and join others; the answers are the same.
TEST(Framing, AnswersTheSameHoweverTheBytesArrive) {
  std::string session;
  for (const Json& message :
       {kInitialize, Notification("initialized"),
        Notification("textDocument/didOpen", OpenParams("file:///w/a.asm", "Method A.B\r\n  mov ebx, 1\r\nMethodEnd\r\n")),
        Request(2, "textDocument/documentSymbol", kSymbolsParams), Request(3, "unknown/method"), kShutdown, kExit}) {
    session += Framed(message);
  }
  // Each run gets a fresh channel and file system, so nothing carries over to the next. substr
  // shortens the last piece to what is left; piece must not be 0, or the loop would not advance.
  auto run = [&](std::size_t piece) {
    test_support::MemoryFileSystem files;
    ScriptedChannel channel;
    for (std::size_t at = 0; at < session.size(); at += piece) channel.Add(session.substr(at, piece));
    return RunScript(channel, files);
  };
  const RunResult whole = run(session.size());
  ASSERT_EQ(whole.status, 0);
  // Seven messages go in and four are requests; the three notifications get no answer, and without
  // a pause no diagnostics are published.
  ASSERT_EQ(whole.messages.size(), 4u);
  EXPECT_EQ(whole.messages[1]["result"][0]["name"], "A.B");
  EXPECT_EQ(whole.messages[2]["error"]["code"], error_code::kMethodNotFound);
  // A piece of 1 cuts headers and bodies into single bytes, 7 cuts at shifting places, and 100 can
  // hold the end of one message and the start of the next.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100}}) {
    const RunResult split = run(piece);
    EXPECT_EQ(split.status, 0) << piece;
    EXPECT_EQ(split.messages, whole.messages) << piece;
  }
}

TEST(IdleWork, DiagnosticsWaitForTheInputToPause) {
  test_support::MemoryFileSystem files;
  ScriptedChannel channel;
  const std::string uri = "file:///w/a.asm";
  channel.AddMessage(kInitialize);
  std::string burst = Framed(Notification("textDocument/didOpen", OpenParams(uri, "Method A.B\n mov ebx, 1\nMethodEnd")));
  burst += Framed(Request(2, "textDocument/documentSymbol", kSymbolsParams));
  // One Add is one read, so both messages arrive together and the request is served before the
  // loop comes to a pause.
  channel.Add(burst);
  channel.Pause();
  // A save makes the check due again though the text is unchanged, so the same params are
  // published a second time.
  channel.AddMessage(Notification("textDocument/didSave", {{"textDocument", {{"uri", uri}}}}));
  channel.Pause();
  channel.AddMessage(kShutdown);
  channel.Pause();  // nothing is due: passed over
  channel.AddMessage(kExit);
  const RunResult run = RunScript(channel, files);
  ASSERT_EQ(run.messages.size(), 5u) << Json(run.messages).dump();
  EXPECT_EQ(run.messages[1]["id"], 2);  // the request in the burst is answered first
  EXPECT_EQ(run.messages[2]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(run.messages[3]["method"], "textDocument/publishDiagnostics");  // after the save
  EXPECT_EQ(run.messages[3]["params"], run.messages[2]["params"]);
  EXPECT_EQ(run.messages[4]["id"], "down");
  EXPECT_EQ(run.status, 0);
}

TEST(IdleWork, ABurstOfEditsIsCheckedOnce) {
  test_support::MemoryFileSystem files;
  ScriptedChannel channel;
  const std::string uri = "file:///w/a.asm";
  channel.AddMessage(kInitialize);
  channel.AddMessage(Notification("textDocument/didOpen", OpenParams(uri, "Method A.B\nMethodEnd")));
  for (int version = 2; version <= 6; ++version) {
    channel.AddMessage(Notification(
        "textDocument/didChange",
        {{"textDocument", {{"uri", uri}, {"version", version}}},
         {"contentChanges", {{{"range", ToJson(Range{{1, 0}, {1, 0}})}, {"text", " mov esi, 1\n"}}}}}));
  }
  // The one pause comes after the last edit, so the check sees version 6 and none of the versions
  // between.
  channel.Pause();
  const RunResult run = RunScript(channel, files);
  ASSERT_EQ(run.Count("textDocument/publishDiagnostics"), 1u);
  const Json& published = run.messages.back()["params"];
  EXPECT_EQ(published["version"], 6);
  // Five equal mov lines now stand in the method, yet one diagnostic is expected, not one for each
  // line.
  EXPECT_EQ(published["diagnostics"].size(), 1u);
}

}  // namespace
}  // namespace morvane::lsp

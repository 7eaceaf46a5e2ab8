/*
 * Drives the language server from tests in two ways. RunScript sends a ScriptedChannel's bytes
 * through the real RunServer loop and parses the framed output into a RunResult. Session leaves
 * out framing and loop: it hands message bodies straight to a LanguageServer and collects the
 * output after each, sorted into answers and notifications. Notifications pile up until they are
 * taken, and a Session's idle work runs only when a test asks for it.
 */
#include "lsp_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "lsp/message_reader.h"
#include "lsp/server_loop.h"

namespace morvane::lsp::test_client {

Json Request(const Json& id, std::string_view method, Json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

Json Notification(std::string_view method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

std::string Framed(const Json& message) { return FrameMessage(message.dump()); }

// Fails the test on anything but whole messages: an event of another kind, or bytes left in the
// middle of a message at the end.
std::vector<Json> ReadFramed(std::string_view bytes) {
  MessageReader reader;
  reader.Feed(bytes);
  std::vector<Json> messages;
  while (std::optional<ReadEvent> event = reader.Next()) {
    EXPECT_EQ(event->kind, ReadEvent::Kind::Message) << event->text;
    messages.push_back(Json::parse(event->text));
  }
  EXPECT_FALSE(reader.InsideMessage());
  return messages;
}

Json OpenParams(std::string_view uri, std::string_view text, std::int64_t version) {
  return {{"textDocument", {{"uri", uri}, {"languageId", "asm"}, {"version", version}, {"text", text}}}};
}

Json InitializeParams(Json initializationOptions) {
  Json params = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", Json::object()}};
  // Null options leave the member out altogether, instead of sending it as null.
  if (!initializationOptions.is_null()) params["initializationOptions"] = std::move(initializationOptions);
  return params;
}

// A pause ends a read that has a timeout and is skipped by one without. Bytes larger than the
// destination are given out in parts: 10 bytes into room for 4 come as 4, 4 and 2.
ByteChannel::ReadStatus ScriptedChannel::Read(std::span<char> destination,
                                              std::optional<std::chrono::milliseconds> timeout, std::size_t& count) {
  count = 0;
  while (!steps_.empty() && steps_.front().pause) {
    steps_.pop_front();
    if (timeout) return ReadStatus::TimedOut;
  }
  if (steps_.empty()) return ReadStatus::EndOfInput;
  std::string& bytes = steps_.front().bytes;
  count = std::min(bytes.size(), destination.size());
  std::memcpy(destination.data(), bytes.data(), count);
  bytes.erase(0, count);
  if (bytes.empty()) steps_.pop_front();
  return ReadStatus::Data;
}

const Json* RunResult::Answer(const Json& id) const {
  for (const Json& message : messages) {
    // A request from the server has an id too, which may equal the one looked for; its method
    // tells it apart. The pointer is good only as long as messages is unchanged.
    if (message.contains("id") && message["id"] == id && !message.contains("method")) return &message;
  }
  return nullptr;
}

std::size_t RunResult::Count(std::string_view method) const {
  return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const Json& message) {
    return message.contains("method") && message["method"] == method;
  }));
}

RunResult RunScript(ScriptedChannel& channel, ports::FileSystem& fileSystem) {
  RunResult result;
  LanguageServer server({fileSystem, [&result](std::string_view line) { result.log.emplace_back(line); },
                         [](std::string_view) { return std::string(); }});
  // An idle delay no test reaches: idle work runs at the script's pauses only.
  result.status = RunServer(server, channel, std::chrono::hours(24));
  result.messages = ReadFramed(channel.Written());
  return result;
}

// The callbacks hold this, so a Session must stay where it was built. A variable not in the
// environment reads as empty.
Session::Session(ports::FileSystem& fileSystem, std::map<std::string, std::string, std::less<>> environment)
    : environment_(std::move(environment)),
      server_({fileSystem, [this](std::string_view line) { log_.emplace_back(line); },
               [this](std::string_view name) {
                 const auto found = environment_.find(name);
                 return found == environment_.end() ? std::string() : found->second;
               }}) {}

// Whatever has a method counts as a notification, including server requests such as
// client/registerCapability, which get no reply.
void Session::Collect() {
  for (const std::string& body : server_.TakeOutgoing()) {
    Json message = Json::parse(body);
    (message.contains("method") ? notifications_ : answers_).push_back(std::move(message));
  }
}

// Needs answers_ empty on entry, as an answer left over from Send would be counted too.
Json Session::Call(std::string_view method, Json params) {
  const std::int64_t id = nextId_++;
  server_.HandleMessage(Request(id, method, std::move(params)).dump());
  Collect();
  EXPECT_EQ(answers_.size(), 1u) << method;
  if (answers_.empty()) return nullptr;
  Json answer = std::move(answers_.back());
  answers_.clear();
  EXPECT_EQ(answer["id"], id);
  return answer;
}

// An error or a missing answer fails the test and gives null, the same value as a null result.
Json Session::Result(std::string_view method, Json params) {
  Json answer = Call(method, std::move(params));
  EXPECT_FALSE(answer.contains("error")) << answer.dump();
  return answer.contains("result") ? answer["result"] : Json();
}

void Session::Notify(std::string_view method, Json params) {
  server_.HandleMessage(Notification(method, std::move(params)).dump());
  Collect();
}

void Session::Send(std::string_view body) {
  server_.HandleMessage(body);
  Collect();
}

void Session::Idle() {
  server_.RunIdleWork();
  Collect();
}

void Session::Initialize(Json initializationOptions) {
  Result("initialize", InitializeParams(std::move(initializationOptions)));
  Notify("initialized", Json::object());
}

void Session::Open(std::string_view uri, std::string_view text, std::int64_t version) {
  Notify("textDocument/didOpen", OpenParams(uri, text, version));
}

// Keeps the last set published for the URI, or null if there was none, and discards all other
// waiting notifications.
Json Session::PublishedDiagnostics(std::string_view uri) {
  Idle();
  Json found;
  for (const Json& message : TakeNotifications()) {
    if (message["method"] == "textDocument/publishDiagnostics" && message["params"]["uri"] == uri) {
      found = message["params"];
    }
  }
  return found;
}

std::vector<Json> Session::TakeNotifications() { return std::exchange(notifications_, {}); }

}  // namespace morvane::lsp::test_client

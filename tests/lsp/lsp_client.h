// The client's side for the server's tests: messages as a client writes
// them, a scripted byte channel for the message loop, and an in-process
// session that hands messages to the server and reads its answers back.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/byte_channel.h"
#include "lsp/language_server.h"
#include "lsp/protocol.h"
#include "ports/file_system.h"

namespace morvane::lsp::test_client {

Json Request(const Json& id, std::string_view method, Json params = Json::object());
Json Notification(std::string_view method, Json params = Json::object());
std::string Framed(const Json& message);
// The messages of a framed byte stream; a test fails on damage in it.
std::vector<Json> ReadFramed(std::string_view bytes);

Json OpenParams(std::string_view uri, std::string_view text, std::int64_t version = 1);
Json InitializeParams(Json initializationOptions = nullptr);

// Standard input as a script: bytes in pieces, each piece one read, and
// pauses, at which a read with a limit times out (a pause where the loop
// waits without limit is passed over).  Then the end of the input.
class ScriptedChannel final : public ByteChannel {
 public:
  void Add(std::string bytes) { steps_.push_back({false, std::move(bytes)}); }
  void AddMessage(const Json& message) { Add(Framed(message)); }
  void Pause() { steps_.push_back({true, {}}); }

  ReadStatus Read(std::span<char> destination, std::optional<std::chrono::milliseconds> timeout,
                  std::size_t& count) override;
  bool Write(std::string_view bytes) override {
    written_.append(bytes);
    return true;
  }
  const std::string& Written() const { return written_; }

 private:
  struct Step {
    bool pause;
    std::string bytes;
  };
  std::deque<Step> steps_;
  std::string written_;
};

struct RunResult {
  int status = -1;
  std::vector<Json> messages;    // what the server wrote, in order
  std::vector<std::string> log;  // what it said on standard error
  // The answer to the request with this id; null when there is none.
  const Json* Answer(const Json& id) const;
  std::size_t Count(std::string_view method) const;  // notifications of that method
};

// Runs the message loop over the script, with idle work only at its pauses.
RunResult RunScript(ScriptedChannel& channel, ports::FileSystem& fileSystem);

// The server in-process: requests answered at once, notifications the
// server sends kept until taken.
class Session {
 public:
  // environment: the variables the server sees (MORVANE_PATH).
  explicit Session(ports::FileSystem& fileSystem, std::map<std::string, std::string, std::less<>> environment = {});

  Json Call(std::string_view method, Json params);  // the whole response
  Json Result(std::string_view method, Json params);  // its result; a test fails on an error
  void Notify(std::string_view method, Json params);
  // A body as the client wrote it (JSON a test spells by hand).
  void Send(std::string_view body);
  void Idle();
  void Initialize(Json initializationOptions = nullptr);
  void Open(std::string_view uri, std::string_view text, std::int64_t version = 1);
  // The params of the last diagnostics published for uri after the next
  // idle moment; null when none was published.
  Json PublishedDiagnostics(std::string_view uri);
  std::vector<Json> TakeNotifications();
  const std::vector<std::string>& Log() const { return log_; }

 private:
  void Collect();

  std::vector<std::string> log_;
  std::map<std::string, std::string, std::less<>> environment_;
  LanguageServer server_;
  std::int64_t nextId_ = 1;
  std::vector<Json> answers_;
  std::vector<Json> notifications_;
};

}  // namespace morvane::lsp::test_client

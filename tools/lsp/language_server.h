// LanguageServer: the server's side of the protocol, one message at a time.
//
// It takes message bodies (and the framing's damage reports) in stream order
// and answers with message bodies to send, in order; it never reads or
// writes a stream itself (server_loop.h does), so tests drive it in-process.
//
// Life cycle: before "initialize" every request is answered with
// ServerNotInitialized (-32002) and every notification but "exit" is
// dropped; after "shutdown" every request is answered with InvalidRequest;
// "exit" ends the server, with status 0 after "shutdown" and 1 without.
//
// Bad input never ends the server: a body that is not JSON is answered with
// ParseError (-32700) and a null id, a message that is not a request, a
// notification or a response with InvalidRequest, an unknown request with
// MethodNotFound, a request whose parameters lack what it needs with
// InvalidParams; each is also said on standard error (the log).  Unknown
// notifications and responses are passed over.  A lone surrogate escape in
// a body is read as U+FFFD (message_body.h).
//
// Documents: didOpen, didChange (whole text or ranges, positions in UTF-16
// code units), didSave and didClose keep the document store; after each of
// the first three the document's diagnostics are due at the next idle
// moment (RunIdleWork); didClose clears them at once.
//
// The framework (framework_workspace.h): "initialize" builds its database
// for the root initializationOptions.frameworkRoot, or else MORVANE_PATH.
// A root that does not exist or holds no Code directory is named in a
// warning (window/showMessage) once, at "initialized"; the server goes on
// serving without a database, diagnostics included.
// A source opened that the database does not know is parsed; a saved
// document and a watched file that changed are parsed again.  Where the
// client can register file watchers, "initialized" asks it to watch the
// definition files of ROOT/Code (relative to the root where the client
// takes relative patterns, else by the root's path).
//
// Completion, signature help, hover and definition answer null at a
// position in a line's comment (line_comment.h).
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_diagnostics.h"
#include "lsp/document_store.h"
#include "lsp/framework_workspace.h"
#include "lsp/protocol.h"
#include "ports/file_system.h"

namespace morvane::lsp {

struct ServerEnvironment {
  ports::FileSystem& fileSystem;
  // Says one line on standard error.
  Logger log;
  // The value of an environment variable ("MORVANE_PATH"); empty when unset.
  std::function<std::string(std::string_view)> environmentVariable;
};

class LanguageServer {
 public:
  explicit LanguageServer(ServerEnvironment environment);

  void HandleMessage(std::string_view body);
  // Damage in the framing: said on the log, nothing is answered.
  void HandleDamage(std::string_view what);
  // The input ended: without "exit" the server ends by itself.
  void HandleEndOfInput();

  bool HasIdleWork() const noexcept { return !dueDiagnostics_.empty(); }
  // Publishes the diagnostics that are due.
  void RunIdleWork();

  bool Finished() const noexcept { return finished_; }
  int ExitCode() const noexcept { return exitCode_; }

  // The bodies of the messages to send, in order, since the last call.
  std::vector<std::string> TakeOutgoing();

 private:
  enum class Stage { Uninitialized, Running, ShutDown };
  using RequestHandler = Json (LanguageServer::*)(const Json& params);
  using NotificationHandler = void (LanguageServer::*)(const Json& params);
  struct RequestEntry {
    std::string_view method;
    RequestHandler handle;
  };
  struct NotificationEntry {
    std::string_view method;
    NotificationHandler handle;
  };
  static const RequestEntry kRequests[];
  static const NotificationEntry kNotifications[];

  void HandleBody(std::string_view body);
  void HandleRequest(const Json& id, const std::string& method, const Json& params);
  void HandleNotification(const std::string& method, const Json& params);

  Json Initialize(const Json& params);
  Json Shutdown(const Json& params);
  Json DocumentSymbols(const Json& params);
  Json Definition(const Json& params);
  Json Hover(const Json& params);
  Json Completion(const Json& params);
  Json SignatureHelp(const Json& params);
  Json CodeAction(const Json& params);
  Json WorkspaceSymbol(const Json& params);

  void Initialized(const Json& params);
  void DidOpen(const Json& params);
  void DidChange(const Json& params);
  void DidClose(const Json& params);
  void DidSave(const Json& params);
  void DidChangeWatchedFiles(const Json& params);

  // The open document of params.textDocument and params.position.
  std::pair<const TextDocument*, Position> DocumentPosition(const Json& params);

  void PublishDiagnostics(const TextDocument& document);
  void Send(const Json& message);
  void SendResult(const Json& id, Json result);
  void SendError(const Json& id, int code, const std::string& message);
  void Log(std::string_view text) const;

  ServerEnvironment environment_;
  Stage stage_ = Stage::Uninitialized;
  bool finished_ = false;
  int exitCode_ = 1;
  DocumentStore documents_;
  FrameworkWorkspace workspace_;
  bool watchesByRegistration_ = false;
  bool watchesRelativePatterns_ = false;
  // Said to the user at "initialized", once.
  std::string frameworkWarning_;
  std::set<std::string, std::less<>> dueDiagnostics_;
  std::vector<std::string> outgoing_;
};

}  // namespace morvane::lsp

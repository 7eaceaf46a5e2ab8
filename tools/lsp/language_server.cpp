/*
 * Turns JSON-RPC message bodies into handler calls and queues the replies. HandleBody parses a
 * body and checks its envelope, then a request or notification is looked up by method name in one
 * of two tables, and the handlers work on the shared open documents and framework lists. Nothing
 * is written out here: bodies gather in outgoing_ until TakeOutgoing. Diagnostics wait too, as
 * URIs in dueDiagnostics_ that RunIdleWork empties, so several edits between idle moments cost one
 * check. The stage gates it all: Initialize has to come first, and after Shutdown requests are
 * refused and notifications other than "exit" dropped.
 */
#include "lsp/language_server.h"

#include <algorithm>
#include <new>
#include <utility>

#include "check/check_capture.h"
#include "checks/source_scanner.h"
#include "lsp/code_actions.h"
#include "lsp/completion_requests.h"
#include "lsp/definition_answers.h"
#include "lsp/definition_outline.h"
#include "lsp/document_symbols.h"
#include "lsp/document_uri.h"
#include "lsp/line_comment.h"
#include "lsp/message_body.h"
#include "lsp/name_lookup.h"
#include "lsp/workspace_symbols.h"

namespace morvane::lsp {
namespace {

// The protocol's sync kind for ranged edits; a change without a range still replaces the whole
// text in DidChange.
constexpr int kTextSyncIncremental = 2;
// Stands in for absent or null parameters. It lives at namespace scope because HandleBody binds a
// reference to it.
const Json kNoParameters = Json::object();

// The member at the end of a path of object members; null where one is
// missing or not inside an object.
const Json* Nested(const Json& object, std::initializer_list<const char*> path) {
  // The result points into the object given, so it must not outlive it. The last member may have
  // any JSON type, null included, so callers test the type themselves.
  const Json* member = &object;
  for (const char* name : path) {
    if (!member->is_object()) return nullptr;
    const auto found = member->find(name);
    if (found == member->end()) return nullptr;
    member = &*found;
  }
  return member;
}

// Counts bytes, not characters: 60 bytes come back whole, 61 come back as the first 60 plus "...".
// The results go to the log, not into replies.
std::string Shortened(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "...";
  return shown;
}

}  // namespace

// Names are matched exactly, and what a handler returns becomes the "result" of the reply; a
// handler reports failure by throwing. A new request needs its entry here and, for clients to send
// it, its capability in Initialize.
const LanguageServer::RequestEntry LanguageServer::kRequests[] = {
    {"initialize", &LanguageServer::Initialize},
    {"shutdown", &LanguageServer::Shutdown},
    {"textDocument/documentSymbol", &LanguageServer::DocumentSymbols},
    {"textDocument/definition", &LanguageServer::Definition},
    {"textDocument/hover", &LanguageServer::Hover},
    {"textDocument/completion", &LanguageServer::Completion},
    {"textDocument/signatureHelp", &LanguageServer::SignatureHelp},
    {"textDocument/codeAction", &LanguageServer::CodeAction},
    {"workspace/symbol", &LanguageServer::WorkspaceSymbol},
};

// "exit" has no entry because HandleNotification acts on it before the stage test and before this
// table is searched.
const LanguageServer::NotificationEntry LanguageServer::kNotifications[] = {
    {"initialized", &LanguageServer::Initialized},
    {"textDocument/didOpen", &LanguageServer::DidOpen},
    {"textDocument/didChange", &LanguageServer::DidChange},
    {"textDocument/didClose", &LanguageServer::DidClose},
    {"textDocument/didSave", &LanguageServer::DidSave},
    {"workspace/didChangeWatchedFiles", &LanguageServer::DidChangeWatchedFiles},
};

// The workspace keeps references to the file system and to documents_, so documents_ has to stay
// declared before workspace_ in the class: members are built in that order and destroyed in
// reverse.
LanguageServer::LanguageServer(ServerEnvironment environment)
    : environment_(std::move(environment)), workspace_(environment_.fileSystem, documents_) {}

void LanguageServer::Log(std::string_view text) const {
  // An environment may come without a logger; calling an empty std::function would throw.
  if (environment_.log) environment_.log(text);
}

// Serialized before it is queued, so a failure leaves outgoing_ as it was and HandleRequest can
// still answer with an error.
void LanguageServer::Send(const Json& message) { outgoing_.push_back(Serialize(message)); }

void LanguageServer::SendResult(const Json& id, Json result) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LanguageServer::SendError(const Json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// The exchange leaves the queue empty, so each body is handed out once.
std::vector<std::string> LanguageServer::TakeOutgoing() { return std::exchange(outgoing_, {}); }

void LanguageServer::HandleDamage(std::string_view what) { Log("skipped input: " + std::string(what)); }

void LanguageServer::HandleEndOfInput() {
  // After "exit" the status is already settled and stays as it is.
  if (finished_) return;
  Log("the input ended without an exit notification");
  finished_ = true;
  // A client that sent "shutdown" but closed the stream instead of sending "exit" still gets
  // status 0.
  exitCode_ = stage_ == Stage::ShutDown ? 0 : 1;
}

void LanguageServer::HandleMessage(std::string_view body) {
  // Handlers answer their own failures; what escapes them (memory running
  // out while a message is read or an answer made) ends only this message.
  try {
    HandleBody(body);
  } catch (const std::exception& error) {
    Log(std::string("a message could not be handled: ") + error.what());
  }
}

// The checks run from the outside in, and the id is read before the version and the method so that
// their errors can carry it.
void LanguageServer::HandleBody(std::string_view body) {
  const Json message = ParseMessageBody(body);
  if (message.is_discarded()) {
    Log("a message that is not JSON: '" + Shortened(body) + "'");
    SendError(nullptr, error_code::kParseError, "the message is not JSON");
    return;
  }
  auto invalid = [&](const Json& id, const std::string& why) {
    Log("an invalid message: " + why);
    SendError(id, error_code::kInvalidRequest, why);
  };
  if (!message.is_object()) return invalid(nullptr, "a message must be a JSON object");
  const auto id = message.find("id");
  // An id of null counts as present: such a message is handled as a request and answered with a
  // null id.
  const bool hasId = id != message.end();
  if (hasId && !id->is_string() && !id->is_number() && !id->is_null()) {
    return invalid(nullptr, "a request id must be a number or a string");
  }
  // Without an id this is null, so a malformed notification is answered as well, under a null id.
  const Json replyId = hasId ? *id : Json(nullptr);
  const auto version = message.find("jsonrpc");
  if (version == message.end() || *version != "2.0") return invalid(replyId, "\"jsonrpc\" must be \"2.0\"");
  const auto method = message.find("method");
  // The client's answer to the registration request that Initialized sends has no method either;
  // it ends here unread.
  if (method == message.end()) {
    // A response to a request of ours: the server sends none, so none is awaited.
    if (hasId && (message.contains("result") || message.contains("error"))) return;
    return invalid(replyId, "a message without \"method\"");
  }
  if (!method->is_string()) return invalid(replyId, "\"method\" must be a string");
  const auto params = message.find("params");
  const bool hasParams = params != message.end() && !params->is_null();
  if (hasParams && !params->is_object() && !params->is_array()) {
    // A notification has no id to answer to, so for it the log line is all there is.
    if (hasId) SendError(replyId, error_code::kInvalidParams, "\"params\" must be an object or an array");
    Log("\"params\" of '" + method->get<std::string>() + "' is neither an object nor an array");
    return;
  }
  const Json& parameters = hasParams ? *params : kNoParameters;
  if (hasId) {
    HandleRequest(replyId, method->get<std::string>(), parameters);
  } else {
    HandleNotification(method->get<std::string>(), parameters);
  }
}

// Each way through ends in one reply, since the client waits for an answer to every id it sent.
void LanguageServer::HandleRequest(const Json& id, const std::string& method, const Json& params) {
  if (stage_ == Stage::Uninitialized && method != "initialize") {
    return SendError(id, error_code::kServerNotInitialized, "the server is not initialized");
  }
  if (stage_ == Stage::ShutDown) return SendError(id, error_code::kInvalidRequest, "the server is shut down");
  for (const RequestEntry& entry : kRequests) {
    if (entry.method != method) continue;
    try {
      // The reply is built inside the try as well, so a result that cannot be serialized turns
      // into an error reply.
      SendResult(id, (this->*entry.handle)(params));
    } catch (const RequestError& error) {
      Log(method + ": " + error.what());
      SendError(id, error.Code(), error.what());
    } catch (const std::bad_alloc&) {
      // This handler has to stand before the one for std::exception, the base of bad_alloc, which
      // would otherwise take it.
      Log(method + ": out of memory");
      SendError(id, error_code::kInternalError, "out of memory");
    } catch (const std::exception& error) {
      Log(method + ": " + error.what());
      SendError(id, error_code::kInternalError, error.what());
    }
    return;
  }
  Log("an unknown request: '" + Shortened(method) + "'");
  SendError(id, error_code::kMethodNotFound, "unknown method '" + method + "'");
}

void LanguageServer::HandleNotification(const std::string& method, const Json& params) {
  // Tested ahead of the stage, so a client can also end a server it never initialized; the status
  // is then 1.
  if (method == "exit") {
    finished_ = true;
    exitCode_ = stage_ == Stage::ShutDown ? 0 : 1;
    return;
  }
  if (stage_ != Stage::Running) return;
  for (const NotificationEntry& entry : kNotifications) {
    if (entry.method != method) continue;
    try {
      (this->*entry.handle)(params);
    } catch (const std::exception& error) {
      // A notification gets no reply, so a failure is only logged.
      Log(method + ": " + error.what());
    }
    return;
  }
  // The protocol lets a server ignore "$/" notifications, such as "$/cancelRequest", so they pass
  // without a log line.
  if (!method.starts_with("$/")) Log("an unknown notification: '" + Shortened(method) + "'");
}

Json LanguageServer::Initialize(const Json& params) {
  // HandleRequest lets "initialize" through while the server is running, so a second one has to be
  // refused here.
  if (stage_ != Stage::Uninitialized) throw RequestError(error_code::kInvalidRequest, "the server is initialized");
  stage_ = Stage::Running;

  std::string root;
  // An option that is missing or not a string leaves the root empty, and the environment variable
  // then decides.
  if (const Json* option = Nested(params, {"initializationOptions", "frameworkRoot"}); option && option->is_string()) {
    root = option->get<std::string>();
    // Clients may give the root as a file URI or as a plain path; the path arrives as UTF-8 and is
    // converted to the system's form.
    root = root.starts_with("file://") ? FileNameOfUri(root) : ports::SystemFileNameOfUtf8(root);
  }
  if (root.empty() && environment_.environmentVariable) root = environment_.environmentVariable("MORVANE_PATH");
  // The database's file names are the root's; the client's are absolute.
  root = AbsoluteFileName(root);
  Log(DescribeBuild(root, workspace_.Open(root)));
  frameworkWarning_ = FrameworkRootWarning(root, environment_.fileSystem);

  // A capability that is missing, or is not a boolean, counts as not supported.
  auto watching = [&](const char* capability) {
    const Json* value = Nested(params, {"capabilities", "workspace", "didChangeWatchedFiles", capability});
    return value && value->is_boolean() && value->get<bool>();
  };
  watchesByRegistration_ = watching("dynamicRegistration");
  watchesRelativePatterns_ = watching("relativePatternSupport");

  // What is announced here must match the two tables. Saves are asked for without text, though
  // DidSave takes it if it comes. The space is only a retrigger character for signature help: it
  // asks again while the help is showing but does not open it.
  Json capabilities = {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", kTextSyncIncremental}, {"save", {{"includeText", false}}}}},
      {"documentSymbolProvider", true},
      {"definitionProvider", true},
      {"hoverProvider", true},
      {"completionProvider", {{"triggerCharacters", {".", ":", " ", "("}}, {"resolveProvider", false}}},
      {"signatureHelpProvider", {{"triggerCharacters", {","}}, {"retriggerCharacters", {" "}}}},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"workspaceSymbolProvider", true},
  };
  return {{"capabilities", std::move(capabilities)}, {"serverInfo", {{"name", "morvane-lsp"}}}};
}

Json LanguageServer::Shutdown(const Json&) {
  stage_ = Stage::ShutDown;
  // Empties the idle work, so no diagnostics are published after the shutdown; dropped
  // notifications cannot add any either.
  dueDiagnostics_.clear();
  return nullptr;
}

void LanguageServer::Initialized(const Json&) {
  // Taken out by exchange, so a second "initialized" does not repeat it. It is logged before it is
  // sent because the message moves the text away.
  if (std::string warning = std::exchange(frameworkWarning_, {}); !warning.empty()) {
    Log(warning);
    Send({{"jsonrpc", "2.0"},
          {"method", "window/showMessage"},
          {"params", {{"type", message_type::kWarning}, {"message", std::move(warning)}}}});
  }
  if (!watchesByRegistration_ || workspace_.Root().empty()) return;
  // The definition files below ROOT/Code, wherever the client's workspace
  // is; a client without relative patterns gets the root's path in the
  // pattern, with "/" as glob patterns write it.
  Json glob;
  if (watchesRelativePatterns_) {
    glob = {{"baseUri", UriOfFileName(workspace_.Root())}, {"pattern", "Code/**/*.{inc,asm}"}};
  } else {
    std::string root = workspace_.Root();
    std::replace(root.begin(), root.end(), '\\', '/');
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    glob = root + "/Code/**/*.{inc,asm}";
  }
  // No "kind" is given, which the protocol reads as creation, change and deletion together.
  const Json watcher = {{"globPattern", std::move(glob)}};
  Send({{"jsonrpc", "2.0"},
        {"id", "morvane-watch-definitions"},
        {"method", "client/registerCapability"},
        {"params",
         {{"registrations",
           {{{"id", "morvane-definitions"},
             {"method", "workspace/didChangeWatchedFiles"},
             {"registerOptions", {{"watchers", {watcher}}}}}}}}}});
}

void LanguageServer::DidOpen(const Json& params) {
  const Json& item = Member(params, "textDocument");
  const std::string& uri = StringMember(item, "uri");
  // A refused document is not stored, so its file is not parsed here and later changes to it are
  // logged as not open.
  if (documents_.Open(uri, IntegerMember(item, "version"), StringMember(item, "text")) == nullptr) {
    Log("didOpen: '" + uri + "' is longer than the documents the server keeps");
    return;
  }
  // Comes after the document is stored, because the workspace was given documents_ to look up open
  // texts.
  workspace_.ParseProjectFile(FileNameOfUri(uri));
  dueDiagnostics_.insert(uri);
}

void LanguageServer::DidChange(const Json& params) {
  const Json& item = Member(params, "textDocument");
  const std::string& uri = StringMember(item, "uri");
  TextDocument* const document = documents_.Find(uri);
  if (document == nullptr) {
    Log("didChange: '" + uri + "' is not open");
    return;
  }
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw RequestError(error_code::kInvalidParams, "'contentChanges' must be an array");
  // The order matters: each range counts in the text the changes before it left. After two
  // characters are inserted at character 0, a word that stood at character 3 of that line is
  // addressed at 5.
  for (const Json& change : changes) {
    const std::string& text = StringMember(change, "text");
    const bool applied = change.contains("range") ? document->Apply(RangeMember(change, "range"), text)
                                                  : document->Replace(text);
    if (!applied) Log("didChange: a change of '" + uri + "' that ends before it starts or makes it too long");
  }
  // The version is optional here; without it the document keeps its old one, which
  // PublishDiagnostics sends along.
  const auto version = item.find("version");
  if (version != item.end() && version->is_number_integer()) document->SetVersion(IntegerMember(item, "version"));
  dueDiagnostics_.insert(uri);
}

void LanguageServer::DidClose(const Json& params) {
  const std::string& uri = DocumentUri(params);
  // For a document that was not open there is nothing to clear, so nothing is sent.
  if (!documents_.Close(uri)) return;
  dueDiagnostics_.erase(uri);
  // The client shows the last list it got for a URI until another replaces it, so an empty one is
  // sent. The framework lists are left alone: the file's records stay.
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
}

void LanguageServer::DidSave(const Json& params) {
  const std::string& uri = DocumentUri(params);
  TextDocument* const document = documents_.Find(uri);
  if (document == nullptr) return;
  const auto text = params.find("text");
  // Text sent with the save replaces the stored text before the reparse below, which then works
  // from the saved state. If it is refused, the text already held is used.
  if (text != params.end() && text->is_string() && !document->Replace(text->get<std::string>())) {
    Log("didSave: '" + uri + "' is longer than the documents the server keeps");
  }
  workspace_.Reparse(document->FileName());
  dueDiagnostics_.insert(uri);
}

void LanguageServer::DidChangeWatchedFiles(const Json& params) {
  const Json& changes = Member(params, "changes");
  if (!changes.is_array()) throw RequestError(error_code::kInvalidParams, "'changes' must be an array");
  // The change's type is not read: created, changed and deleted files take the same path.
  for (const Json& change : changes) workspace_.Reparse(FileNameOfUri(StringMember(change, "uri")));
}

void LanguageServer::RunIdleWork() {
  // The set is emptied before the work starts, so a document whose check fails is not tried again
  // until something makes it due once more.
  for (const std::string& uri : std::exchange(dueDiagnostics_, {})) {
    // One try for each document, so a failure does not keep the others from being published.
    try {
      if (const TextDocument* document = documents_.Find(uri)) PublishDiagnostics(*document);
    } catch (const std::exception& error) {
      Log("the diagnostics of '" + uri + "' could not be made: " + error.what());
    }
  }
}

void LanguageServer::PublishDiagnostics(const TextDocument& document) {
  const std::vector<check_tool::Finding> findings =
      CheckDocument(document, environment_.fileSystem, documents_, environment_.log);
  // An empty list is sent too, which clears what the client showed before. The version lets the
  // client tell which text the list belongs to.
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params",
         {{"uri", document.Uri()}, {"version", document.Version()}, {"diagnostics", DiagnosticsOf(document, findings)}}}});
}

Json LanguageServer::DocumentSymbols(const Json& params) {
  const std::string& uri = DocumentUri(params);
  const TextDocument* const document = documents_.Find(uri);
  // Declared before the scanner, which is given its address, so it is destroyed after it.
  check_tool::CheckOwner owner;
  // The document need not be open: its name is then taken from the URI. The framework lists are
  // not consulted, so an outline needs no database.
  const std::string fileName = document ? document->FileName() : FileNameOfUri(uri);
  checks::SourceScanner scanner(&owner, fileName, environment_.fileSystem, &documents_);
  return DocumentSymbolsOf(OutlineOf(scanner));
}

// Never returns a null document: one that is not open throws, and HandleRequest answers
// InvalidParams. The pointer leads into documents_, so it is for use within the current request
// only.
std::pair<const TextDocument*, Position> LanguageServer::DocumentPosition(const Json& params) {
  const std::string& uri = DocumentUri(params);
  const Position position = PositionMember(params, "position");
  const TextDocument* const document = documents_.Find(uri);
  if (document == nullptr) throw RequestError(error_code::kInvalidParams, "'" + uri + "' is not open");
  return {document, position};
}

Json LanguageServer::Definition(const Json& params) {
  const auto [document, position] = DocumentPosition(params);
  if (IsInLineComment(*document, position)) return nullptr;
  const std::optional<NamedDefinition> named = NameAt(workspace_.Lists(), *document, position);
  // Null is a successful answer that says nothing was found, not an error.
  return named ? DefinitionLocation(*named, workspace_) : Json(nullptr);
}

Json LanguageServer::Hover(const Json& params) {
  const auto [document, position] = DocumentPosition(params);
  if (IsInLineComment(*document, position)) return nullptr;
  // The same lookup as in Definition, so both requests speak of the same name at a position.
  const std::optional<NamedDefinition> named = NameAt(workspace_.Lists(), *document, position);
  return named ? HoverOf(*named, workspace_.Lists()) : Json(nullptr);
}

Json LanguageServer::Completion(const Json& params) {
  const auto [document, position] = DocumentPosition(params);
  // The trigger characters include the space and ".", which are common in prose; without this
  // test, typing a comment would keep bringing up completions.
  if (IsInLineComment(*document, position)) return nullptr;
  return CompletionAt(workspace_.Lists(), *document, position);
}

Json LanguageServer::SignatureHelp(const Json& params) {
  const auto [document, position] = DocumentPosition(params);
  if (IsInLineComment(*document, position)) return nullptr;
  return SignatureHelpAt(workspace_.Lists(), *document, position);
}

// The parameters are handed on whole and no single position is read, so the line comment test of
// the handlers above has no place here.
Json LanguageServer::CodeAction(const Json& params) {
  const std::string& uri = DocumentUri(params);
  const TextDocument* const document = documents_.Find(uri);
  if (document == nullptr) throw RequestError(error_code::kInvalidParams, "'" + uri + "' is not open");
  return CodeActionsOf(*document, params);
}

Json LanguageServer::WorkspaceSymbol(const Json& params) {
  return WorkspaceSymbols(workspace_, StringMember(params, "query"));
}

}  // namespace morvane::lsp

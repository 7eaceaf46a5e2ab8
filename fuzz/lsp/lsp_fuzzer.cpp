// The language server's message handling over arbitrary bytes, in two
// forms chosen by the first byte:
// - even: the rest is standard input as it comes, cut into reads of
//   1 to 64 bytes (the first byte's upper bits choose the size), so the
//   framing sees messages split and joined anywhere;
// - odd: the rest is message bodies separated by lines of "%%", each framed
//   with its right length, so mutated JSON reaches the handlers and their
//   document edits.
// The server is initialized first, on a small framework in memory (its
// database built once, before the first input), and its idle work (the
// checks over every changed document) runs after every read.  Besides the
// sanitizers' own findings it traps when the server writes anything but
// framed JSON-RPC messages or ends with a status other than 0 or 1; the
// answer to the initialization, the same for every input, is checked once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "containers/container_classes.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"
#include "lsp/server_loop.h"
#include "objinfo/framework_layout.h"
#include "objinfo/info_lists.h"
#include "objinfo/information_database.h"
#include "runtime/class_chain.h"
#include "support/memory_file_system.h"

namespace {

using namespace morvane;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Standard input as a sequence of reads, each followed by a pause; the
// reads are views of bytes that outlive the channel (the input, or framed
// bodies the harness keeps), so none is copied before the server reads it.
class FuzzChannel final : public lsp::ByteChannel {
 public:
  void Add(std::string_view bytes) {
    if (!bytes.empty()) reads_.push_back(bytes);
  }

  ReadStatus Read(std::span<char> destination, std::optional<std::chrono::milliseconds> timeout,
                  std::size_t& count) override {
    count = 0;
    if (timeout && pauseNext_) {
      pauseNext_ = false;
      return ReadStatus::TimedOut;
    }
    if (next_ == reads_.size()) return ReadStatus::EndOfInput;
    std::string_view& bytes = reads_[next_];
    count = std::min(bytes.size(), destination.size());
    std::memcpy(destination.data(), bytes.data(), count);
    bytes.remove_prefix(count);
    if (bytes.empty()) ++next_;
    pauseNext_ = true;
    return ReadStatus::Data;
  }
  bool Write(std::string_view bytes) override {
    written_.append(bytes);
    return true;
  }
  const std::string& Written() const { return written_; }

 private:
  std::vector<std::string_view> reads_;
  std::size_t next_ = 0;
  std::string written_;
  bool pauseNext_ = false;
};

constexpr std::string_view kInitialize =
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{},)"
    R"("initializationOptions":{"frameworkRoot":"/fw"}}})";

// A small framework for completion, signature help, definition and hover.
void AddDefinitionFiles(test_support::MemoryFileSystem& files) {
  files.AddFile("/fw/Code/Objects/Figure.inc",
                "Object Figure, FigureID, Primer\r\n  DynamicAbstract Draw, HDC\r\n  StaticMethod SetColor, DWORD\r\n"
                "  DefineVariable dColor, DWORD, 0\r\nObjectEnd\r\n");
  files.AddFile("/fw/Code/Objects/Point.inc",
                "Object Point, PointID, Figure\r\n  RedefineMethod Draw, HDC\r\n  StaticMethod Move, SDWORD, SDWORD\r\n"
                "  DefineVariable dX, SDWORD, 0\r\nObjectEnd\r\nObject Loop, LoopID, Loop\r\nObjectEnd\r\n");
  files.AddFile("/fw/Code/COM/Shape.inc",
                "BEGIN_INTERFACE IShape, IUnknown\r\n  STDMETHOD Area, :PTR REAL8\r\nEND_INTERFACE\r\n");
}

// Its database, built once: every input's server then starts warm (the
// file loaded, the directories listed, nothing parsed or written), so that
// an input's time goes to its own messages.
std::string& StoredFramework() {
  static std::string bytes;
  return bytes;
}

void BuildFrameworkOnce() {
  test_support::MemoryFileSystem files;
  AddDefinitionFiles(files);
  objinfo::InformationLists lists = objinfo::InformationLists::Create(nullptr);
  objinfo::InformationDatabase(nullptr, lists, files).BuildInfoDatabase("/fw");
  StoredFramework() = files.Contents(objinfo::DatabasePath("/fw")).value_or("");
}

void AddFramework(test_support::MemoryFileSystem& files) {
  AddDefinitionFiles(files);
  files.AddFile(objinfo::DatabasePath("/fw"), StoredFramework());
}

// The initialization as the client frames it, and what the server writes
// for it alone: both found once.
std::string& FramedInitialize() {
  static std::string bytes;
  return bytes;
}

std::string& InitializeAnswer() {
  static std::string bytes;
  return bytes;
}

// Reads a message's JSON without building it, for the one thing checked:
// it is an object whose member "jsonrpc" is "2.0".
class JsonRpcEnvelope final : public nlohmann::json_sax<lsp::Json> {
 public:
  bool Holds() const { return sound_ && objectAtTop_ && versionSeen_; }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t& value) override {
    if (depth_ == 1 && versionNext_) versionSeen_ = value == "2.0";
    return Value();
  }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) objectAtTop_ = true;
    versionNext_ = false;
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    versionNext_ = false;
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& name) override {
    versionNext_ = depth_ == 1 && name == "jsonrpc";
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    sound_ = false;
    return false;
  }

 private:
  bool Value() {
    versionNext_ = false;
    return true;
  }

  int depth_ = 0;
  bool objectAtTop_ = false;
  bool versionNext_ = false;
  bool versionSeen_ = false;
  bool sound_ = true;
};

void CheckWritten(std::string_view written) {
  if (written.starts_with(InitializeAnswer())) written.remove_prefix(InitializeAnswer().size());
  lsp::MessageReader reader;
  reader.Feed(written);
  while (std::optional<lsp::ReadEvent> event = reader.Next()) {
    Require(event->kind == lsp::ReadEvent::Kind::Message);
    JsonRpcEnvelope envelope;
    Require(lsp::Json::sax_parse(event->text, &envelope) && envelope.Holds());
  }
  Require(!reader.InsideMessage());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ClassChain::Instance().SetUp();
  DefineContainerClasses();
  objinfo::DefineInformationClasses();
  BuildFrameworkOnce();
  FramedInitialize() = lsp::FrameMessage(kInitialize);
  FuzzChannel channel;
  channel.Add(FramedInitialize());
  test_support::MemoryFileSystem files;
  AddFramework(files);
  lsp::LanguageServer server({files, [](std::string_view) {}, [](std::string_view) { return std::string(); }});
  lsp::RunServer(server, channel);
  CheckWritten(channel.Written());
  InitializeAnswer() = channel.Written();
  Require(!InitializeAnswer().empty());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  std::deque<std::string> framed;  // the bodies as framed messages, kept for the channel's views
  FuzzChannel channel;
  channel.Add(FramedInitialize());
  if ((mode & 1) == 0) {
    const std::size_t piece = 1 + (mode >> 2);
    for (std::size_t at = 0; at < rest.size(); at += piece) channel.Add(rest.substr(at, piece));
  } else {
    std::string_view bodies = rest;
    for (;;) {
      const std::size_t end = bodies.find("\n%%\n");
      channel.Add(framed.emplace_back(lsp::FrameMessage(bodies.substr(0, end))));
      if (end == std::string_view::npos) break;
      bodies.remove_prefix(end + 4);
    }
  }

  test_support::MemoryFileSystem files;
  AddFramework(files);
  lsp::LanguageServer server({files, [](std::string_view) {}, [](std::string_view) { return std::string(); }});
  const int status = lsp::RunServer(server, channel);
  Require(status == 0 || status == 1);
  CheckWritten(channel.Written());
  return 0;
}

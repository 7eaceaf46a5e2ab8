// The protocol's message shapes: error codes, the positions and ranges of
// the JSON messages, and the error that a request handler raises to answer
// with an error response.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/text_document.h"

namespace morvane::lsp {

using Json = nlohmann::json;

namespace error_code {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
}  // namespace error_code

namespace severity {
inline constexpr int kError = 1;
inline constexpr int kWarning = 2;
}  // namespace severity

namespace message_type {
inline constexpr int kWarning = 2;
}  // namespace message_type

namespace completion_item_kind {
inline constexpr int kMethod = 2;
inline constexpr int kField = 5;
inline constexpr int kClass = 7;
inline constexpr int kInterface = 8;
}  // namespace completion_item_kind

namespace symbol_kind {
inline constexpr int kClass = 5;
inline constexpr int kMethod = 6;
inline constexpr int kField = 8;
inline constexpr int kInterface = 11;
}  // namespace symbol_kind

// Thrown by a handler: the request is answered with this error.
class RequestError : public std::runtime_error {
 public:
  RequestError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

Json ToJson(Position position);
Json ToJson(const Range& range);

// The members a handler needs, or RequestError(kInvalidParams) naming what
// is missing or of the wrong type.
const Json& Member(const Json& object, std::string_view name);
const std::string& StringMember(const Json& object, std::string_view name);
std::int64_t IntegerMember(const Json& object, std::string_view name);
Position PositionMember(const Json& object, std::string_view name);
Range RangeMember(const Json& object, std::string_view name);
// params.textDocument.uri
const std::string& DocumentUri(const Json& params);

// The JSON text of a message; bytes that are not UTF-8 (texts read from
// files in the ANSI code page) become U+FFFD.
std::string Serialize(const Json& message);

}  // namespace morvane::lsp

/*
 * Converts between parsed JSON and the values that handlers work with. The readers all go through
 * Member, which throws when the value is absent, so a nested read such as RangeMember stops at the
 * first bad part and the error names that innermost member. String and member references point
 * into the caller's JSON and last only as long as it does.
 */
#include "lsp/protocol.h"

#include <limits>

namespace morvane::lsp {
namespace {

[[noreturn]] void Invalid(std::string_view name, std::string_view expected) {
  throw RequestError(error_code::kInvalidParams, "'" + std::string(name) + "' must be " + std::string(expected));
}

// The library stores signed and unsigned integers as separate kinds, and a non-negative number can
// be held as either, so both are tried. 4294967295 passes; 4294967296, -1 and 1.0 are refused.
std::uint32_t Unsigned32(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
      value.get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
  }
  Invalid(name, "an unsigned 32-bit integer");
}

}  // namespace

Json ToJson(Position position) {
  Json json(Json::value_t::object);
  json["line"] = position.line;
  json["character"] = position.character;
  return json;
}

Json ToJson(const Range& range) {
  Json json(Json::value_t::object);
  json["start"] = ToJson(range.start);
  json["end"] = ToJson(range.end);
  return json;
}

const Json& Member(const Json& object, std::string_view name) {
  if (!object.is_object()) Invalid(name, "given in an object");
  const auto found = object.find(name);
  if (found == object.end()) Invalid(name, "given");
  return *found;
}

const std::string& StringMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  if (!value.is_string()) Invalid(name, "a string");
  return value.get_ref<const std::string&>();
}

std::int64_t IntegerMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  // is_number_integer also holds for unsigned values, so one above INT64_MAX, which would not
  // survive the conversion, has to be excluded separately.
  if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
    return value.get<std::int64_t>();
  }
  Invalid(name, "an integer");
}

Position PositionMember(const Json& object, std::string_view name) {
  const Json& position = Member(object, name);
  return {Unsigned32(position, "line"), Unsigned32(position, "character")};
}

Range RangeMember(const Json& object, std::string_view name) {
  const Json& range = Member(object, name);
  return {PositionMember(range, "start"), PositionMember(range, "end")};
}

const std::string& DocumentUri(const Json& params) { return StringMember(Member(params, "textDocument"), "uri"); }

// The replace handler matters: with the default strict one, a single invalid byte would make dump
// throw.
std::string Serialize(const Json& message) { return message.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace morvane::lsp

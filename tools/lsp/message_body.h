// The JSON of a message body.
//
// Clients write a string's UTF-16 units as they hold them, so a lone
// surrogate (a high one without the low one after it, or a low one alone)
// reaches the server as an escape ("\ud83d") that a strict parser refuses,
// and with it the whole message.  Such an escape is read as "\ufffd": the
// document gets U+FFFD (three UTF-8 bytes, one UTF-16 unit, as the client
// counts the lone unit) and stays in step with the client's copy.  A pair
// decodes as before; an escaped backslash followed by "u" ("\\ud83d") is
// text, not an escape, and is left alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lsp/protocol.h"

namespace morvane::lsp {

// The parsed body; a discarded value (is_discarded()) when it is not JSON.
Json ParseMessageBody(std::string_view body);

// The body with every lone surrogate escape written "\ufffd" (the same
// length); nullopt when it holds none.
std::optional<std::string> WithLoneSurrogatesMended(std::string_view body);

}  // namespace morvane::lsp

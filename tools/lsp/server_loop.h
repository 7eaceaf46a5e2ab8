// RunServer: the message loop between a byte channel and the server.
//
// Bytes read are taken apart into messages (message_reader.h), each handed
// to the server, and every answer is framed and written at once.  Work the
// server keeps for an idle moment (diagnostics after edits) runs kIdleDelay
// after it became due; what arrives meanwhile is handled first, so a burst
// of edits is checked once, and requests are never held up by the checks of
// edits that came with them.  The loop ends at "exit", at the end of the
// input, or when the output is gone (status 1); its result is the process's
// exit status.
#pragma once

#include <chrono>

#include "lsp/byte_channel.h"
#include "lsp/language_server.h"

namespace morvane::lsp {

inline constexpr std::chrono::milliseconds kIdleDelay{50};

int RunServer(LanguageServer& server, ByteChannel& channel, std::chrono::milliseconds idleDelay = kIdleDelay);

}  // namespace morvane::lsp

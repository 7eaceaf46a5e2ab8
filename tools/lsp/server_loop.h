// RunServer: the message loop between a byte channel and the server.
//
// Bytes read are taken apart into messages (message_reader.h), each handed
// to the server, and every answer is framed and written at once.  Work the
// server keeps for an idle moment (diagnostics after edits) runs once no
// input has come for kIdleDelay since it became due, and never later than
// kIdleDelay after that, however busy the input: a burst of edits is checked
// once.  The loop ends at "exit", at the end of the input, or when the
// output is gone; its result is the process's exit status.
#pragma once

#include <chrono>

#include "lsp/byte_channel.h"
#include "lsp/language_server.h"

namespace morvane::lsp {

inline constexpr std::chrono::milliseconds kIdleDelay{50};

int RunServer(LanguageServer& server, ByteChannel& channel, std::chrono::milliseconds idleDelay = kIdleDelay);

}  // namespace morvane::lsp

// The framing: one table row per byte stream, showing what the reader takes
// out of it (a body as its text, damage as "!" and a word of its message).
// Every row is fed whole, byte by byte, and split at every position, which
// must all give the same events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/message_reader.h"

namespace morvane::lsp {
namespace {

std::string Framed(const std::string& body) { return FrameMessage(body); }

// Takes events until the reader has none left for the bytes fed so far. The "!" in front lets
// damage and bodies share one list of strings.
std::vector<std::string> Drain(MessageReader& reader) {
  std::vector<std::string> events;
  while (std::optional<ReadEvent> event = reader.Next()) {
    events.push_back(event->kind == ReadEvent::Kind::Message ? event->text : "!" + event->text);
  }
  return events;
}

// The events, with each damage message cut to its first word after "!".
std::vector<std::string> Events(const std::vector<std::string>& pieces) {
  // One reader serves all the pieces, so a header or body cut between two of them has to be
  // completed from what the reader kept. Draining after each piece also asks for events while a
  // message is still incomplete.
  MessageReader reader;
  std::vector<std::string> events;
  for (const std::string& piece : pieces) {
    reader.Feed(piece);
    for (std::string& event : Drain(reader)) events.push_back(std::move(event));
  }
  return events;
}

// A body must be equal to the expected one. Damage needs only to contain the text after the "!",
// so "!not a number" accepts a longer message around those words.
bool DamageMatches(const std::string& event, const std::string& expected) {
  if (!expected.starts_with("!")) return event == expected;
  return event.starts_with("!") && event.find(expected.substr(1)) != std::string::npos;
}

void ExpectEvents(const std::vector<std::string>& events, const std::vector<std::string>& expected,
                  const std::string& how) {
  // Stops here when the counts differ, which keeps both indexes in the loop within range.
  ASSERT_EQ(events.size(), expected.size()) << how;
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_TRUE(DamageMatches(events[i], expected[i])) << how << ": event " << i << " is '" << events[i] << "'";
  }
}

struct FramingCase {
  const char* name;
  std::string stream;
  std::vector<std::string> events;  // bodies; "!text": damage whose message holds text
  // True where the stream stops before a header or body is complete.
  bool insideMessageAtEnd = false;
};

class Framing : public testing::TestWithParam<FramingCase> {};

TEST_P(Framing, GivesTheSameEventsHoweverTheBytesArrive) {
  const FramingCase& c = GetParam();
  ExpectEvents(Events({c.stream}), c.events, "whole");
  std::vector<std::string> bytes;
  for (const char b : c.stream) bytes.emplace_back(1, b);
  ExpectEvents(Events(bytes), c.events, "byte by byte");
  // Starts at 1 and ends before the size, so neither piece is empty; a stream of 40 bytes gives 39
  // splits.
  for (std::size_t split = 1; split < c.stream.size(); ++split) {
    ExpectEvents(Events({c.stream.substr(0, split), c.stream.substr(split)}), c.events,
                 "split at " + std::to_string(split));
  }
  // Events keeps its reader to itself, so the state at the end is read from a fresh one, after the
  // finished messages have been drained.
  MessageReader reader;
  reader.Feed(c.stream);
  Drain(reader);
  EXPECT_EQ(reader.InsideMessage(), c.insideMessageAtEnd);
}

// The table below copies both bodies while it is initialised, so they have to stand above it.
const std::string kA = R"({"jsonrpc":"2.0","method":"a"})";
// In a raw string the \r\n\r\n stays as JSON escapes: the body holds backslashes and letters
// there, not line ends.
const std::string kB = R"({"jsonrpc":"2.0","id":2,"method":"b","params":{"text":"x\r\n\r\ny"}})";

// In the rows with a refused length, the body kA is skipped without an event of its own and the
// reader picks up at the next header, although no line end comes before it. 67108865 is 64 MiB
// plus one. The two é in the row on counting bytes are two characters but 4 bytes.
// ShortBodyAtTheEnd brings 30 of the 100 bytes announced, which gives no event, only an unfinished
// message.
const FramingCase kFramingCases[] = {
    {"OneMessage", Framed(kA), {kA}},
    {"SeveralMessagesInOneRead", Framed(kA) + Framed(kB) + Framed(kA), {kA, kB, kA}},
    {"EmptyBody", "Content-Length: 0\r\n\r\n" + Framed(kA), {"", kA}},
    {"OtherFieldsAndLetterCase",
     "content-type: application/vscode-jsonrpc; charset=utf-8\r\nCONTENT-LENGTH:" + std::to_string(kA.size()) +
         "  \r\n\r\n" + kA,
     {kA}},
    {"LineEndsBetweenMessages", "\r\n" + Framed(kA) + "\r\n\r\n" + Framed(kB), {kA, kB}},
    {"BodyBytesAreCountedNotCharacters", "Content-Length: 4\r\n\r\n\xC3\xA9\xC3\xA9" + Framed(kA),
     {"\xC3\xA9\xC3\xA9", kA}},
    {"LengthNotANumber", "Content-Length: twelve\r\n\r\n" + kA + Framed(kB), {"!not a number", kB}},
    {"NegativeLength", "Content-Length: -5\r\n\r\n" + kA + Framed(kB), {"!not a number", kB}},
    {"LengthOverflowing64Bits", "Content-Length: 99999999999999999999999\r\n\r\n" + kA + Framed(kB),
     {"!not a number", kB}},
    {"EmptyLength", "Content-Length:\r\n\r\n" + Framed(kB), {"!not a number", kB}},
    {"LengthAboveTheLimit", "Content-Length: 67108865\r\n\r\n" + kA + Framed(kB), {"!above the limit", kB}},
    {"NoLengthField", "Content-Type: x\r\n\r\n" + kA + Framed(kB), {"!without Content-Length", kB}},
    {"GarbageBeforeAHeader", "garbage{" + Framed(kA) + Framed(kB), {"!without Content-Length", kA, kB}},
    {"HeaderLineWithoutColon", "hello\r\n" + Framed(kA), {"!not 'Name: value'", kA}},
    {"TwoDifferentLengths", "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd" + Framed(kA),
     {"!two different", kA}},
    {"TwoEqualLengths", "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", {"abc"}},
    {"HeaderLongerThanTheLimit", "X: " + std::string(kMaxHeaderBlock, 'x') + "\r\n" + Framed(kA),
     {"!header longer", kA}},
    {"ShortBodyAtTheEnd", "Content-Length: 100\r\n\r\n" + kA, {}, true},
    {"HeaderWithoutItsEnd", "Content-Length: 10\r\n", {}, true},
};

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Streams, Framing, testing::ValuesIn(kFramingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramingLimit, KeepsNothingOfARefusedBody) {
  // A refused length is not awaited: a body of that size never has to arrive
  // for the next message to be served.
  MessageReader reader;
  reader.Feed("Content-Length: " + std::to_string(kMaxContentLength + 1) + "\r\n\r\n");
  const std::vector<std::string> refused = Drain(reader);
  ASSERT_EQ(refused.size(), 1u);
  // After the refusal the reader must not count the announced body as a message under way.
  EXPECT_FALSE(reader.InsideMessage());
  const std::string filler(1024 * 1024, 'x');
  // Sends 8 MiB in pieces of 1 MiB. The damage was reported once already, so the bytes skipped
  // must give no further events.
  for (int i = 0; i < 8; ++i) {
    reader.Feed(filler);
    EXPECT_TRUE(Drain(reader).empty());
  }
  // The header follows the last 'x' directly, so the reader has to find it without a line end in
  // front.
  reader.Feed(Framed(kA));
  EXPECT_EQ(Drain(reader), std::vector<std::string>{kA});
}

TEST(FramingLimit, TakesABodyOfExactlyTheLimit) {
  MessageReader reader;
  reader.Feed("Content-Length: " + std::to_string(kMaxContentLength) + "\r\n\r\n");
  // The limit itself is still allowed. The body is all spaces, which is no JSON, but the reader
  // only counts bytes and hands them on.
  reader.Feed(std::string(kMaxContentLength, ' '));
  const std::vector<std::string> events = Drain(reader);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].size(), kMaxContentLength);
}

TEST(FrameMessage, CountsTheBodysBytes) {
  // The body has 9 characters, but é takes two bytes in UTF-8, hence 10.
  EXPECT_EQ(FrameMessage("{\"a\":\"\xC3\xA9\"}"), "Content-Length: 10\r\n\r\n{\"a\":\"\xC3\xA9\"}");
}

}  // namespace
}  // namespace morvane::lsp

// The field reader takes fields from the bytes a stream holds and leaves
// the rest to the stream: whatever the stream, its buffer and the damage,
// it reads exactly what the stream's own calls read, fails where they fail
// and leaves the stream where they leave it.
#include "containers/stored_field_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "containers/buffered_file_stream.h"
#include "containers/file_stream.h"
#include "containers/memory_stream.h"
#include "stream_bytes.h"
#include "support/memory_file_system.h"

namespace morvane {
namespace {

using test_support::Bytes;

enum class Field { UInt32, String, SharedString, CountedBytes };

// What reading one field gave: a value, a text (or null), or bytes.
struct Outcome {
  bool ok = false;
  std::uint32_t value = 0;
  bool null = true;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

// What a whole read gave, and where it left the stream.
struct Reading {
  std::vector<Outcome> fields;
  std::uint32_t error = 0;
  std::uint64_t position = 0;
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
  out << "error " << reading.error << " at " << reading.position << ":";
  for (const Outcome& field : reading.fields) {
    out << " [" << field.ok << " " << field.value << " " << (field.null ? "null" : "'" + field.text + "'") << "]";
  }
  return out;
}

// Counted bytes longer than this are not read (a damaged count).
constexpr std::uint32_t kLongestCounted = 64;

Outcome TextOutcome(const SzString& text) {
  Outcome outcome;
  outcome.ok = true;
  outcome.null = text.IsNull();
  outcome.text = std::string(text.View());
  return outcome;
}

// The fields read with the stream's own calls.
Reading ReadThroughStream(Stream& stream, const std::vector<Field>& fields) {
  MonotonicArena arena;
  Reading reading;
  for (const Field field : fields) {
    Outcome outcome;
    switch (field) {
      case Field::UInt32:
        outcome.ok = stream.ReadUInt32(outcome.value);
        break;
      case Field::String:
      case Field::SharedString:
        outcome = TextOutcome(stream.ReadString(arena));
        break;
      case Field::CountedBytes:
        outcome.ok = stream.ReadUInt32(outcome.value);
        if (outcome.ok && outcome.value <= kLongestCounted) {
          std::string bytes(outcome.value, '\0');
          outcome.ok = stream.ReadExactly(bytes.data(), outcome.value);
          if (outcome.ok) outcome.text = bytes;
          outcome.null = false;
        }
        break;
    }
    reading.fields.push_back(outcome);
  }
  reading.error = stream.ErrorCode();
  stream.ClearError();
  reading.position = stream.GetPos();
  return reading;
}

// The same through readers: one for all fields, or a fresh one per field.
Reading ReadThroughReader(Stream& stream, const std::vector<Field>& fields, bool readerPerField) {
  MonotonicArena arena;
  StoredFieldReader::SharedText shared;
  Reading reading;
  auto reader = std::make_unique<StoredFieldReader>(stream);
  for (const Field field : fields) {
    if (readerPerField) {
      reader.reset();
      reader = std::make_unique<StoredFieldReader>(stream);
    }
    Outcome outcome;
    switch (field) {
      case Field::UInt32:
        outcome.ok = reader->ReadUInt32(outcome.value);
        break;
      case Field::String:
        outcome = TextOutcome(reader->ReadString(arena));
        break;
      case Field::SharedString:
        outcome = TextOutcome(reader->ReadSharedString(arena, shared));
        break;
      case Field::CountedBytes:
        outcome.ok = reader->ReadUInt32(outcome.value);
        if (outcome.ok && outcome.value <= kLongestCounted) {
          if (const char* held = reader->TakeHeldBytes(outcome.value)) {
            outcome.text.assign(held, outcome.value);
          } else {
            std::string bytes(outcome.value, '\0');
            outcome.ok = reader->ReadExactly(bytes.data(), outcome.value);
            if (outcome.ok) outcome.text = bytes;
          }
          outcome.null = false;
        }
        break;
    }
    reading.fields.push_back(outcome);
  }
  reader.reset();
  reading.error = stream.ErrorCode();
  stream.ClearError();
  reading.position = stream.GetPos();
  return reading;
}

// Every kind of field, strings of several lengths and a repeated one.
struct Stored {
  Bytes bytes;
  std::vector<Field> fields;
};

Stored StoredFields() {
  auto stream = test_support::NewMemoryStream();
  Stored stored;
  auto putString = [&](const char* text, Field field) {
    stream->WriteString(text);
    stored.fields.push_back(field);
  };
  for (const char* owner : {"Point", "Point", "Rectangle"}) {
    putString(owner, Field::SharedString);
    putString("Move", Field::String);
    stream->WriteUInt32(16);
    stored.fields.push_back(Field::CountedBytes);
    stream->Write("C:\\fw\\Point.inc", 16);  // with its terminator
    putString(nullptr, Field::String);
    putString("", Field::String);
    stream->WriteUInt32(0xFEEDF00D);
    stored.fields.push_back(Field::UInt32);
    putString("a longer stored string, with its arguments", Field::String);
  }
  stored.bytes = test_support::Contents(*stream);
  return stored;
}

// Reads the bytes through the memory stream, the file stream (which holds
// none), and buffered file streams of several sizes, with one reader and
// with one per field, each against the same kind of stream read with its
// own calls (streams of different kinds may stop at different places when
// a read fails).
void ExpectReadAlike(const Bytes& bytes, const std::vector<Field>& fields, const std::string& damage) {
  test_support::MemoryFileSystem files;
  files.AddFile("fields.stm", std::string(bytes.begin(), bytes.end()));
  const auto compare = [&](const std::function<std::unique_ptr<Stream>()>& open, const std::string& stream) {
    const Reading expected = ReadThroughStream(*open(), fields);
    for (const bool perField : {false, true}) {
      EXPECT_EQ(ReadThroughReader(*open(), fields, perField), expected)
          << damage << (perField ? ", a reader per field, " : ", one reader, ") << stream;
    }
  };
  compare([&] { return test_support::StreamOver(bytes); }, "memory");
  compare([&] { return std::make_unique<FileStream>(nullptr, "fields.stm", 0, files); }, "file");
  for (const std::uint32_t bufferSize : {1u, 3u, 5u, 13u, 4096u}) {
    compare([&] { return std::make_unique<BufferedFileStream>(nullptr, "fields.stm", bufferSize, files); },
            "buffer " + std::to_string(bufferSize));
  }
}

TEST(StoredFieldReader, ReadsWhatTheStreamReads) {
  const Stored stored = StoredFields();
  ExpectReadAlike(stored.bytes, stored.fields, "whole");
  const Reading whole = ReadThroughStream(*test_support::StreamOver(stored.bytes), stored.fields);
  EXPECT_EQ(whole.error, 0u);
  EXPECT_EQ(whole.position, stored.bytes.size());
}

TEST(StoredFieldReader, ReadsDamagedFieldsAsTheStreamDoes) {
  const Stored stored = StoredFields();
  for (std::size_t length = 0; length < stored.bytes.size(); ++length) {
    ExpectReadAlike(Bytes(stored.bytes.begin(), stored.bytes.begin() + static_cast<std::ptrdiff_t>(length)),
                    stored.fields, "cut at " + std::to_string(length));
  }
  for (std::size_t at = 0; at < stored.bytes.size(); ++at) {
    for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0xFF}}) {
      Bytes changed = stored.bytes;
      if (changed[at] == value) continue;
      changed[at] = value;
      ExpectReadAlike(changed, stored.fields, "byte " + std::to_string(at) + " set to " + std::to_string(value));
    }
  }
}

// A repeated text is read once into the arena and shared; the strings
// borrow it and leave it there.
TEST(StoredFieldReader, ARepeatedStringSharesOneText) {
  auto stream = test_support::NewMemoryStream();
  for (const char* owner : {"Point", "Point", "Rect", "Point", "Point"}) stream->WriteString(owner);
  stream->WriteString(nullptr);
  stream->WriteString("Point");
  stream->Seek(0);
  MonotonicArena arena;
  StoredFieldReader::SharedText shared;
  std::vector<SzString> texts;
  {
    StoredFieldReader reader(*stream);
    for (int i = 0; i < 7; ++i) texts.push_back(reader.ReadSharedString(arena, shared));
  }
  EXPECT_EQ(stream->ErrorCode(), 0u);
  const std::vector<std::string_view> expected = {"Point", "Point", "Rect", "Point", "Point", "", "Point"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].View(), expected[i]) << i;
    EXPECT_EQ(texts[i].IsBorrowed(), !texts[i].IsNull()) << i;
  }
  EXPECT_TRUE(texts[5].IsNull());
  EXPECT_EQ(texts[0].CStr(), texts[1].CStr());
  EXPECT_NE(texts[1].CStr(), texts[3].CStr());  // after Rect: read again
  EXPECT_EQ(texts[3].CStr(), texts[4].CStr());
  EXPECT_NE(texts[4].CStr(), texts[6].CStr());  // a null string in between shares nothing
}

// The streams' held bytes: what the next reads would deliver, nothing in
// the error state, and skipping them moves on as reading them would.
TEST(StoredFieldReader, StreamsHoldTheBytesTheyWouldDeliverNext) {
  test_support::MemoryFileSystem files;
  files.AddFile("ten.bin", "0123456789");
  {
    BufferedFileStream buffered(nullptr, "ten.bin", 4, files);
    EXPECT_TRUE(buffered.HeldBytes().empty());  // nothing read ahead yet
    std::uint8_t first = 0;
    ASSERT_TRUE(buffered.ReadUInt8(first));
    const auto held = buffered.HeldBytes();
    EXPECT_EQ(std::string(held.begin(), held.end()), "123");
    buffered.SkipHeldBytes(2);
    EXPECT_EQ(buffered.GetPos(), 3u);
    buffered.Write("x", 1);  // pending output is held for nobody
    EXPECT_TRUE(buffered.HeldBytes().empty());
    buffered.SkipHeldBytes(1);
    EXPECT_EQ(buffered.ErrorCode(), 101u);
    EXPECT_TRUE(buffered.HeldBytes().empty());
  }

  auto memory = test_support::StreamOver(test_support::BytesOf("0123456789"));
  memory->SkipHeldBytes(4);
  const auto rest = memory->HeldBytes();
  EXPECT_EQ(std::string(rest.begin(), rest.end()), "456789");
  memory->SkipHeldBytes(7);
  EXPECT_EQ(memory->ErrorCode(), 101u);
  EXPECT_EQ(memory->GetPos(), Stream::kNoPosition);

  FileStream file(nullptr, "ten.bin", 0, files);
  EXPECT_TRUE(file.HeldBytes().empty());
  file.SkipHeldBytes(0);
  EXPECT_EQ(file.ErrorCode(), 0u);
  file.SkipHeldBytes(1);
  EXPECT_EQ(file.ErrorCode(), 101u);
}

}  // namespace
}  // namespace morvane

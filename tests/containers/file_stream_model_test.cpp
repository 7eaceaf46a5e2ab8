// Random mixes of Read, Write, Seek, Truncate, GetPos, GetSize, Remaining and
// Flush on both file streams, against a model: the file as a byte vector and
// a position.  The streams keep position and size themselves and hold a
// buffer between caller and file; whatever the mix, they must answer as the
// model does, and the file must hold the model's bytes once flushed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "containers/buffered_file_stream.h"
#include "containers/file_stream.h"
#include "support/memory_file_system.h"

namespace morvane {
namespace {

using test_support::MemoryFileSystem;

constexpr const char* kPath = "model.bin";

struct Model {
  std::string file;
  std::uint64_t position = 0;

  std::uint64_t Remaining() const { return file.size() > position ? file.size() - position : 0; }
};

class Mix {
 public:
  // bufferSize 0: an unbuffered FileStream.
  Mix(std::uint32_t bufferSize, std::size_t fileSize, std::uint32_t seed) : bufferSize_(bufferSize), random_(seed) {
    for (std::size_t i = 0; i < fileSize; ++i) model_.file.push_back(RandomByte());
    files_.AddFile(kPath, model_.file);
    if (bufferSize == 0) {
      stream_ = std::make_unique<FileStream>(nullptr, kPath, 0, files_);
    } else {
      stream_ = std::make_unique<BufferedFileStream>(nullptr, kPath, bufferSize, files_);
    }
  }

  // Runs steps random operations; the trace names them, for the failure message.
  void Run(int steps) {
    ASSERT_EQ(stream_->ErrorCode(), 0u);
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE(trace_);
      switch (Below(9)) {
        case 0: Read(); break;
        case 1:
        case 2: Write(); break;
        case 3: Seek(); break;
        case 4: Truncate(); break;
        case 5:
          Note('P');
          EXPECT_EQ(stream_->GetPos(), model_.position);
          break;
        case 6:
          Note('Z');
          EXPECT_EQ(stream_->GetSize(), model_.file.size());
          break;
        case 7:
          Note('M');
          EXPECT_EQ(stream_->Remaining(), model_.Remaining());
          break;
        case 8:
          Note('F');
          stream_->Flush();
          EXPECT_EQ(files_.Contents(kPath), model_.file);
          break;
      }
    }
    stream_.reset();
    EXPECT_EQ(files_.Contents(kPath), model_.file) << trace_;
  }

 private:
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
  char RandomByte() { return static_cast<char>(random_()); }
  // Mostly a few bytes, sometimes up to two buffers and more.
  std::uint32_t Count() { return Below(4) == 0 ? Below(std::max(bufferSize_, 10u) * 2 + 4) : Below(4); }
  void Note(char step) {
    trace_ += step;
    trace_ += ' ';
  }
  void Note(char step, std::uint64_t count) {
    trace_ += step;
    trace_ += std::to_string(count);
    trace_ += ' ';
  }

  void Read() {
    const std::uint32_t count = Count();
    Note('R', count);
    std::string out(count, '\x5A');
    const std::uint32_t got = stream_->Read(out.data(), count);
    if (bufferSize_ == 0 || count <= model_.Remaining()) {
      // A file stream delivers what there is; a buffered one all or nothing.
      const auto delivered = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, model_.Remaining()));
      ASSERT_EQ(got, delivered);
      if (got != 0) {
        EXPECT_EQ(out.substr(0, got), model_.file.substr(model_.position, got));
      }
      model_.position += got;
      EXPECT_EQ(stream_->ErrorCode(), 0u);
      return;
    }
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(out, std::string(count, '\0'));
    EXPECT_EQ(stream_->ErrorCode(), 101u);
    EXPECT_EQ(stream_->GetPos(), Stream::kNoPosition);
    EXPECT_EQ(stream_->Remaining(), 0u);
    // Reading went to the end of the file.
    stream_->ClearError();
    model_.position = std::max<std::uint64_t>(model_.position, model_.file.size());
    EXPECT_EQ(stream_->GetPos(), model_.position);
  }

  void Write() {
    const std::uint32_t count = Count();
    Note('W', count);
    std::string data;
    for (std::uint32_t i = 0; i < count; ++i) data.push_back(RandomByte());
    EXPECT_EQ(stream_->Write(data.data(), count), count);
    if (count != 0) {
      if (model_.file.size() < model_.position + count) model_.file.resize(model_.position + count, '\0');
      model_.file.replace(model_.position, count, data);
      model_.position += count;
    }
    EXPECT_EQ(stream_->ErrorCode(), 0u);
  }

  void Seek() {
    const std::uint64_t to = Below(3) == 0 ? model_.position : Below(static_cast<std::uint32_t>(model_.file.size() + 4));
    Note('S', to);
    EXPECT_EQ(stream_->Seek(to), to);
    model_.position = to;
  }

  void Truncate() {
    Note('T');
    EXPECT_NE(stream_->Truncate(), Stream::kFailed);
    model_.file.resize(model_.position, '\0');
  }

  std::uint32_t bufferSize_;
  std::mt19937 random_;
  MemoryFileSystem files_;
  Model model_;
  std::unique_ptr<FileStream> stream_;
  std::string trace_;
};

TEST(FileStreamModelTest, EveryMixAnswersAsTheModel) {
  for (const std::uint32_t bufferSize : {0u, 1u, 2u, 7u, BufferedFileStream::kScannerBufferSize}) {
    const std::uint32_t b = std::max(bufferSize, 7u);
    for (const std::size_t fileSize : {std::size_t{0}, std::size_t{1}, std::size_t{b - 1}, std::size_t{b},
                                       std::size_t{b + 1}}) {
      for (std::uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(::testing::Message() << "buffer " << bufferSize << ", file " << fileSize << ", seed " << seed);
        Mix(bufferSize, fileSize, seed).Run(60);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace morvane

// What the benchmarks share: the reference loop that splits files into
// words, and timing passes in turn.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/file_system.h"

namespace morvane::bench {

constexpr std::array<bool, 256> MakeWordCharacters() {
  std::array<bool, 256> word{};
  for (bool& w : word) w = true;
  for (const char c : std::string_view(" \t\r\n;'\"\\:,.+-*/=!<>[](){}")) word[static_cast<unsigned char>(c)] = false;
  word[0] = false;
  return word;
}
constexpr std::array<bool, 256> kWordCharacters = MakeWordCharacters();

// What the reference loop does with each word it splits off.
struct WordTally {
  std::uint64_t words = 0;
  std::uint64_t characters = 0;
};

// The reference: reads the file in blocks and splits each block into words,
// handing each word's start and length on (here: to a tally).  A word that
// a block boundary cuts counts as two; at 64 KB blocks that is noise.
inline void SplitIntoWords(ports::FileSystem& fileSystem, const std::string& path, std::vector<char>& block,
                    WordTally& tally) {
  auto file = fileSystem.Open(path, ports::FileAccess::Read, ports::share::kRead, ports::FileCreation::OpenExisting);
  if (!file) return;
  std::uint32_t got = 0;
  while (file->Read(block.data(), static_cast<std::uint32_t>(block.size()), got) && got != 0) {
    const char* text = block.data();
    std::uint32_t i = 0;
    while (i < got) {
      while (i < got && !kWordCharacters[static_cast<unsigned char>(text[i])]) ++i;
      const std::uint32_t start = i;
      while (i < got && kWordCharacters[static_cast<unsigned char>(text[i])]) ++i;
      if (i > start) {
        ++tally.words;
        tally.characters += i - start;
      }
    }
  }
}

// Measures every pass once per round, in turn, and keeps the best time of
// each: a machine whose speed drifts during the run then slows all of them
// alike.
inline std::vector<double> BestSecondsInTurn(int runs, const std::vector<std::function<void()>>& passes) {
  std::vector<double> best(passes.size(), 1e300);
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      passes[i]();
      best[i] = std::min(best[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  return best;
}

}  // namespace morvane::bench

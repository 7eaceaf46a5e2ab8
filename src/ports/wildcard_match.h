// Wildcard matching of one path component, for file-system adapters that do
// not get it from the system: * stands for any run of characters (also none),
// ? for exactly one; every other character, brackets and backslashes
// included, stands for itself.  MatchesWildcard is case-sensitive;
// MatchesWildcardNoCase folds the ASCII letters, as a Windows directory
// search does.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvane::ports {

inline bool HasWildcard(std::string_view text) noexcept {
  return text.find_first_of("*?") != std::string_view::npos;
}

namespace wildcard_detail {

inline char Same(char c) noexcept { return c; }
inline char Folded(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <char (*Fold)(char) noexcept>
bool Matches(std::string_view pattern, std::string_view name) noexcept {
  std::size_t p = 0;
  std::size_t n = 0;
  // Where the last * was seen, and the name position it currently covers up to.
  std::size_t starAt = std::string_view::npos;
  std::size_t starCovers = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starCovers = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starCovers;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace wildcard_detail

inline bool MatchesWildcard(std::string_view pattern, std::string_view name) noexcept {
  return wildcard_detail::Matches<&wildcard_detail::Same>(pattern, name);
}

inline bool MatchesWildcardNoCase(std::string_view pattern, std::string_view name) noexcept {
  return wildcard_detail::Matches<&wildcard_detail::Folded>(pattern, name);
}

}  // namespace morvane::ports

// MemoryOutputPane: the output-pane port in memory, for tests.
//
// Keeps the text of the three output windows and the selected window, and
// records every call in order, so tests can assert what was written where,
// that each progress mark was repainted at once and where the focus went.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ports/output_pane.h"

namespace morvane::test_support {

class MemoryOutputPane final : public ports::OutputPane {
 public:
  enum class Call { Clear, Select, Append, Refresh, FocusSelected };
  struct Event {
    Call call;
    std::uint32_t window;  // the selected window for FocusSelected
    std::string text;      // Append only
    bool operator==(const Event&) const = default;
  };

  void Clear(std::uint32_t window) override {
    events_.push_back({Call::Clear, window, {}});
    if (Valid(window)) texts_[window].clear();
  }
  std::uint32_t Select(std::uint32_t window) override {
    events_.push_back({Call::Select, window, {}});
    const std::uint32_t previous = selected_;
    if (Valid(window)) selected_ = window;
    return previous;
  }
  void Append(std::uint32_t window, std::string_view text) override {
    events_.push_back({Call::Append, window, std::string(text)});
    if (Valid(window)) texts_[window].append(text);
  }
  void Refresh(std::uint32_t window) override { events_.push_back({Call::Refresh, window, {}}); }
  void FocusSelected() override { events_.push_back({Call::FocusSelected, selected_, {}}); }

  // The whole text of window n.
  const std::string& Text(std::uint32_t window) const { return texts_[Valid(window) ? window : 0]; }
  std::uint32_t Selected() const { return selected_; }
  const std::vector<Event>& Events() const { return events_; }
  std::size_t CountOf(Call call) const {
    std::size_t n = 0;
    for (const Event& e : events_) n += e.call == call ? 1 : 0;
    return n;
  }
  void ClearEvents() { events_.clear(); }

 private:
  static bool Valid(std::uint32_t window) { return window >= 1 && window <= 3; }

  std::array<std::string, 4> texts_;  // [0] stays empty: no window 0
  std::uint32_t selected_ = 1;
  std::vector<Event> events_;
};

}  // namespace morvane::test_support

// The Win32 adapter of the output-pane port: the host's output windows,
// reached through the host bridge.
#pragma once

#include "core/host_add_in.h"
#include "ports/output_pane.h"

namespace morvane::shell {

class HostOutputPane final : public ports::OutputPane {
 public:
  explicit HostOutputPane(HostAddIn& host) noexcept : host_(host) {}

  void Clear(std::uint32_t window) override { host_.ClearOutput(window); }
  std::uint32_t Select(std::uint32_t window) override { return host_.SelectOutput(window); }
  void Append(std::uint32_t window, std::string_view text) override;
  void Refresh(std::uint32_t window) override { host_.RefreshOutput(window); }
  void FocusSelected() override;

 private:
  HostAddIn& host_;
};

}  // namespace morvane::shell

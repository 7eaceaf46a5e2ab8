/*
 * Keeps the options as constant data; a reader walks the records until it meets a null caption.
 */
#include "core/option_table.h"

namespace morvane::shell {
namespace {

constinit const OptionRecord kOptions[] = {
    {"&Hide on Run", kOptionHideOnRun, kOptionHideOnRun},
    {"&Intelisence", kOptionIntelisence, kOptionIntelisence},
    {nullptr, 0, 0},
};

}  // namespace

const OptionRecord* OptionTable() noexcept { return kOptions; }

}  // namespace morvane::shell

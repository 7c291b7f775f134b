/*
 * Puts itself in as the log's capture and restores the earlier one when destroyed.
 */
#include "platform/app/log_tape.h"

namespace tg {
namespace {
LogTape* g_current = nullptr;
}

LogTape::LogTape(size_t limit) : limit_(limit) {
    previous_ = SetLogCapture([this](std::string_view line) {
        if (lines_.size() < limit_) lines_.emplace_back(line);
        else ++dropped_;
        if (previous_) previous_(line);
    });
    g_current = this;
}

LogTape::~LogTape() {
    if (g_current == this) g_current = nullptr;
    // Overlapping tapes must end in reverse order of creation for this to hold.
    SetLogCapture(std::move(previous_));
}

const LogTape* LogTape::current() { return g_current; }

}  // namespace tg

#pragma once
// Keeps the log lines of a run for the state dump. While it lives it is the log's capture, passing every
// line on to the capture that was set before it. Main thread.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tg {

class LogTape {
public:
    // At most `limit` lines are kept (the earliest); later ones are counted as dropped.
    explicit LogTape(size_t limit = 10000);
    ~LogTape();
    LogTape(const LogTape&) = delete;
    LogTape& operator=(const LogTape&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    size_t dropped() const { return dropped_; }

    // The tape of this run, or nullptr when none is recording.
    static const LogTape* current();

private:
    std::vector<std::string> lines_;
    size_t limit_;
    size_t dropped_ = 0;
    LogCapture previous_;
};

}  // namespace tg

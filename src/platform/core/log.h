#pragma once
// The platform's log: plain text lines, no levels. Lines go to stderr and, once a file is set, to that file.
// Tests can capture lines to assert on what the game said.
#include <functional>
#include <string>
#include <string_view>

namespace tg {

// Writes one line (a trailing newline is added). Any phase, any thread (lines never mix).
void Log(std::string_view line);

// Also appends every later line to this file (created if missing). Empty path stops file logging.
void SetLogFile(const std::string& path);

// Silences stderr (tests, benchmarks); capture and file still receive lines.
void SetLogQuiet(bool quiet);

// While a capture is set, every line is passed to it as well. Returns the previous capture.
using LogCapture = std::function<void(std::string_view)>;
LogCapture SetLogCapture(LogCapture capture);

}  // namespace tg

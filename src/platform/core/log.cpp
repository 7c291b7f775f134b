/*
 * Passes each line in turn to stderr unless quiet, to the log file if one is open, and to the
 * capture if one is set.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace tg {
namespace {
FILE* g_file = nullptr;
bool g_quiet = false;
LogCapture g_capture;
std::recursive_mutex g_lines;  // whole lines from any thread; a capture may log itself
}  // namespace

void Log(std::string_view line) {
    std::lock_guard<std::recursive_mutex> lock(g_lines);
    if (!g_quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_file) {
        std::fwrite(line.data(), 1, line.size(), g_file);
        std::fputc('\n', g_file);
        // Flushing after each line keeps earlier lines on file if the process dies.
        std::fflush(g_file);
    }
    if (g_capture) g_capture(line);
}

void SetLogFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    // If the file cannot be opened, g_file is null and file logging is off.
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

LogCapture SetLogCapture(LogCapture capture) {
    LogCapture old = std::move(g_capture);
    g_capture = std::move(capture);
    return old;
}

}  // namespace tg

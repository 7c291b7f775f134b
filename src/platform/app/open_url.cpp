#include "platform/app/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace tg {

bool IsOpenableUrl(const std::string& url) {
    size_t host;
    if (url.rfind("http://", 0) == 0)
        host = 7;
    else if (url.rfind("https://", 0) == 0)
        host = 8;
    else
        return false;
    if (url.size() <= host || url[host] == '/' || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

namespace {
// Children are not waited on when started; finished ones are reaped at the next call (a process-wide
// SIGCHLD setting would break other code's waits).
std::vector<pid_t>& Children() {
    static std::vector<pid_t> c;
    return c;
}
void ReapFinished() {
    auto& c = Children();
    c.erase(std::remove_if(c.begin(), c.end(), [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }), c.end());
}
}  // namespace

std::string EscapedForLog(const std::string& text) {
    // One log line whatever the text holds: control bytes and backslashes as escapes, at most 200 bytes.
    std::string out;
    for (unsigned char c : text.substr(0, 200)) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    if (text.size() > 200) out += "...";
    return out;
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log("open url: refused '" + EscapedForLog(url) + "' (only http:// and https:// addresses without spaces)");
        return false;
    }
    ReapFinished();
    std::string arg0 = "xdg-open", arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log(std::string("open url: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    Children().push_back(pid);
    return true;
}

}  // namespace tg

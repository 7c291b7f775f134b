#pragma once
// Opening a web address in the system browser. Any phase, main thread.
#include <string>

namespace tg {

// True when `url` may be opened: http:// or https:// followed by a host, with no spaces or control
// characters (nothing a browser or xdg-open could take for an option or a second argument).
bool IsOpenableUrl(const std::string& url);

// `text` made safe for one log line: newlines, other control bytes and backslashes escaped, cut at 200 bytes.
std::string EscapedForLog(const std::string& text);

// Starts xdg-open on the address (no shell, not waited on). Anything IsOpenableUrl refuses is logged and
// not opened. False when refused or when xdg-open could not be started.
bool OpenURL(const std::string& url);

}  // namespace tg

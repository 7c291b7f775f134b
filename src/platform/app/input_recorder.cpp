/*
 * Open writes the header, Attach routes input events to Write, and Close adds the footer. A failed
 * write only sets a flag and recording goes on; Close is where the caller learns of it.
 */
#include "platform/app/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/input/input_script.h"

namespace tg {

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path, const std::string& header, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "--record " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    failed_ = std::fputs(header.c_str(), file_) < 0;
    return true;
}

void InputRecorder::Attach(EventInput& input) {
    // The observer holds a plain `this`, so the recorder has to outlive the input's calls to it.
    input.SetObserver([this](int frame, const InputEvent& e) { Write(frame, e); });
}

void InputRecorder::Write(int frame, const InputEvent& e) {
    if (!file_) return;
    InputEvent clean = e;
    if (e.kind == InputEventKind::Text) {
        // Only what the input layer keeps: printable ASCII.
        clean.text.clear();
        // Bytes of a UTF-8 letter all lie above 0x7e, so "aé" is recorded as "a".
        for (char c : e.text)
            if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7e) clean.text += c;
        if (clean.text.empty()) return;
    }
    std::string line = FormatInputEvent(frame, clean) + "\n";
    if (std::fputs(line.c_str(), file_) < 0) failed_ = true;
}

bool InputRecorder::Close(const std::string& footer, std::string& error) {
    if (!file_) return true;
    if (std::fputs(footer.c_str(), file_) < 0) failed_ = true;
    // Saved because fclose may change errno.
    const int saved = errno;
    // Output is buffered, so a full disk may first show here.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) {
        error = "--record " + path_ + ": " + std::strerror(closed ? saved : errno);
        return false;
    }
    return true;
}

}  // namespace tg

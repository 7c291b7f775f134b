#pragma once
// Writes the input a session really received as an input script (platform/input/input_script.h), line by
// line as the events enter the input layer, so the session can be replayed with `--input`.
#include <cstdio>
#include <string>

#include "platform/input/event_input.h"

namespace tg {

class InputRecorder {
public:
    ~InputRecorder();
    // Creates or truncates `path` and writes the header; false with `error` when it cannot.
    bool Open(const std::string& path, const std::string& header, std::string& error);
    // Records every event applied to `input` from now on.
    void Attach(EventInput& input);
    // Ends the file with `footer` (comment lines); false with `error` when the file could not be written.
    bool Close(const std::string& footer, std::string& error);
    bool open() const { return file_ != nullptr; }

private:
    void Write(int frame, const InputEvent& e);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

}  // namespace tg

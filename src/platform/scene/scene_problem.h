#pragma once
// One fault found in scene data: the file (as named under the content folder), the JSON pointer into it
// ("/objects/3/components/1/speed"; empty for the whole file) and what is wrong.
#include <functional>
#include <string>
#include <vector>

namespace tg {

struct SceneProblem {
    std::string file;
    std::string path;
    std::string message;

    // "file: /json/path: message" (the path part is left out when empty).
    std::string text() const {
        return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
    }
};

// Logs the problem's line and passes it to the listener, if one is set. Main thread.
void ReportSceneProblem(const SceneProblem& problem);

// While set, every reported problem also goes here (the scene checker collects them). Returns the previous one.
using SceneProblemListener = std::function<void(const SceneProblem&)>;
SceneProblemListener SetSceneProblemListener(SceneProblemListener listener);

}  // namespace tg

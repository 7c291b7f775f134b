/*
 * Sends each reported problem to the log first, then to one process-wide listener, held in a
 * function-local static so that it exists on first use.
 */
#include "platform/scene/scene_problem.h"

#include <utility>

#include "platform/core/log.h"

namespace tg {
namespace {
SceneProblemListener& Listener() {
    static SceneProblemListener l;
    return l;
}
}  // namespace

void ReportSceneProblem(const SceneProblem& problem) {
    Log(problem.text());
    if (auto& l = Listener()) l(problem);
}

SceneProblemListener SetSceneProblemListener(SceneProblemListener listener) {
    return std::exchange(Listener(), std::move(listener));
}

}  // namespace tg

// tallgrass: the game's executable. Parses the command line and hands over to a runner.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/headless_runner.h"
#include "platform/app/options.h"
#include "platform/app/runners.h"
#include "platform/core/log.h"
#include "platform/core/startup_marks.h"

int main(int argc, char** argv) {
    tg::StartupMark("main");
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tg::ParseOptions(args, error);
    // A bad command line prints the usage to stderr and returns 2; asking for help prints it to
    // stdout and returns 0, so scripts can tell them apart.
    if (!options) {
        std::fprintf(stderr, "tallgrass: %s\n%s", error.c_str(), tg::UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(tg::UsageText().c_str(), stdout);
        return 0;
    }
    return tg::RunSelected(*options);
}

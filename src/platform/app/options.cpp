/*
 * Turns the words of the command line into one AppOptions, or into a single error message. The
 * parser walks the words once from left to right, starting from the defaults in AppOptions; flags
 * set a bool, and options with a value pull in the following word and check it on the spot. The
 * small number readers accept a word only when all of it is a number, so trailing characters are
 * refused. Parsing stops at the first mistake, and a rule that involves two options is checked
 * after the walk. Nothing is opened or run here.
 */
#include "platform/app/options.h"

#include <charconv>

#include "platform/app/frame_cap.h"
#include "platform/render/render_scale.h"

namespace tg {
namespace {
// Succeeds only when the digits run to the end of the word: "12" gives 12, while "12a" stops at
// the "a" and is refused. An empty word, a leading space, a leading "+" and a number too large for
// int fail as well. A minus sign is accepted, so callers check the lower bound themselves. `out`
// may already hold the leading digits when this returns false.
bool ToInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// The unsigned form of from_chars takes no minus sign, so "-1" is refused and does not wrap round
// to a huge seed.
bool ToU64(const std::string& s, uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// std::stof throws on a word that is no number or is out of range; the catch turns both into
// false. `used` is the count of characters read, so "0.5s" (3 of 4) fails. stof also accepts "nan"
// and "inf", which the caller's range check has to keep out.
bool ToFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

// The text is kept by hand beside ParseOptions and AppOptions: a new option or a changed default
// (1280x720, seed 1) has to be altered here too.
std::string UsageText() {
    return "usage: tallgrass [options]\n"
           "  --list campaign|hunts   scene list to play (default: the one chosen last in the menu, else campaign)\n"
           "  --list                  (no value) print every scene list with its scenes' indices, then exit\n"
           "  --scene N               start at scene N of the list\n"
           "  --content DIR           content folder (default: the one shipped with the build)\n"
           "  --data-dir DIR          where the settings store and screenshots live\n"
           "  --seed S                seed of the random generator (default 1)\n"
           "  --windowed WxH          window size (default 1280x720)\n"
           "  --fullscreen            start full screen (F11 toggles)\n"
           "  --headless              run without window or sound\n"
           "  --frames N              run N frames, then exit (headless default 600)\n"
           "  --dt S                  real seconds per frame (headless default 1/60; in a window: a fixed step\n"
           "                          instead of the clock, for recordings that replay exactly)\n"
           "  --check-scenes          load every scene of every list headless, report problems, exit 1 on any\n"
           "  --build-navmeshes       build the navmeshes shipped in <content>/navmesh that are missing or stale,\n"
           "                          remove the ones no scene needs, then exit (`make navmeshes`)\n"
           "  --screenshot FILE       save the frame after --frames N as PNG and exit (needs a GL context:\n"
           "                          a display, or Xvfb; not available with --headless)\n"
           "  --bot                   let a simple player aim at the nearest animal and fire\n"
           "  --no-ads                no adverts this run (the game plays the same)\n"
           "  --fps-cap 30|60|0       frame-rate cap in play (0: none; default: the stored choice, else the\n"
           "                          display's rate)\n"
           "  --render-scale X        draw the 3D view at X (0.5 to 1) of the window's size, stretched to fit\n"
           "                          (default: the stored choice, else 1)\n"
           "  --input FILE            play the input script FILE (format: docs/automation.md)\n"
           "  --record FILE           write the session's input to FILE as an input script\n"
           "  --dump-state FILE       write the game's state to FILE as JSON at exit\n"
           "  --dump-every N          with --dump-state: one JSON line every N frames, and one at exit\n"
           "  --state-hash            print state_hash=<hex> of the simulation state at exit\n"
           "  --bench                 print frames=... ms_per_frame=... p50= p90= p99= max= ... at exit\n"
           "  --bench animals         instead of a game, time headless frames with 10 to 1,000 moving animals\n"
           "                          (--frames per count, default 1200) and print one line per count\n"
           "  --help                  this text\n";
}

// A repeated option overwrites its earlier value, so the last one wins. --help only sets a flag
// and the walk goes on, which means a bad word after it still gives an error. `error` is written
// only on the paths that return nullopt.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves `i` onto it, so the loop's ++i then
        // steps past it. The word is taken as it stands, even when it begins with "--". `a` was
        // bound to the option's own word before `i` moved, so later messages can still name the
        // option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--build-navmeshes") {
            o.buildNavMeshes = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bench") {
            o.bench = true;
            // An optional suite name: a next word that is not an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.benchSuite = args[++i];
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--list") {
            // Looks ahead before calling value(), because a following option must not be eaten as
            // the list's name: "--list --headless" asks for the printout and leaves --headless for
            // the next turn. rfind with position 0 tests the start of the word only.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                o.printLists = true;
                continue;
            }
            if (!value(v)) return std::nullopt;
            if (v != "campaign" && v != "hunts") {
                error = "--list must be campaign or hunts, not '" + v + "'";
                return std::nullopt;
            }
            o.list = v;
        } else if (a == "--fps-cap") {
            if (!value(v)) return std::nullopt;
            auto cap = ParseFrameRateCap(v);
            // Tests whether a cap was parsed at all, not its number: 0 is a valid cap meaning
            // none, distinct from the default -1 that stands for not given.
            if (!cap) {
                error = "--fps-cap must be 30, 60 or 0 (no cap), not '" + v + "'";
                return std::nullopt;
            }
            o.fpsCap = *cap;
        } else if (a == "--render-scale") {
            if (!value(v)) return std::nullopt;
            auto scale = ParseRenderScale(v);
            if (!scale) {
                error = "--render-scale needs a number from 0.5 to 1, not '" + v + "'";
                return std::nullopt;
            }
            o.renderScale = *scale;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            // Negative numbers are refused so that -1 stays free to mean "not given". The upper
            // bound depends on the list, which is not read yet; InstallChosenList checks it later.
            if (!ToInt(v, o.scene) || o.scene < 0) {
                error = "--scene needs a scene index, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ToU64(v, o.seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--windowed") {
            if (!value(v)) return std::nullopt;
            // Splits at the first "x": "1280x720" gives "1280" and "720", while "1280x720x2"
            // leaves "720x2" for the height, which ToInt refuses. The || chain reaches the size
            // limits only once both numbers have been read. The limits, 64 to 16384, are the same
            // as in SetResolution, so keep the two in step.
            auto x = v.find('x');
            if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
                error = "--windowed needs WxH, for example 1280x720, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // 0 is accepted as a real count; only the default -1 means that no count was given.
            if (!ToInt(v, o.frames) || o.frames < 0) {
                error = "--frames needs a frame count, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            // Written as !(dt > 0) because every comparison with NaN is false: "nan" is caught
            // here, where dt <= 0 would let it through. "inf" falls to the upper bound, and
            // exactly 1 is allowed.
            if (!ToFloat(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f) {
                error = "--dt needs seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
            // Needed beside the value, since dt has a default of 1/60 and "--dt" with that same
            // number could not be told from no --dt.
            o.dtGiven = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return std::nullopt;
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return std::nullopt;
        } else if (a == "--dump-every") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, o.dumpEvery) || o.dumpEvery < 1) {
                error = "--dump-every needs a frame count of 1 or more, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--state-hash") {
            o.stateHash = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order. dumpEvery is 0
    // unless given, as the parser refuses values below 1.
    if (o.dumpEvery > 0 && o.dumpState.empty()) {
        error = "--dump-every needs --dump-state FILE to write to";
        return std::nullopt;
    }
    return o;
}

}  // namespace tg

#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <set>

namespace app {

const char* CommandLine::Usage() {
    return "usage: tessel [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --resources DIR     read the game's resources from DIR\n"
           "  --screenshot FILE   write the last frame to FILE as a PNG (no display needed)\n"
           "  --gallery           show every interface component and tile picture\n"
           "  --scene NAME        start in the scene NAME (e.g. PictureSheet) instead\n"
           "  --plain-profile     keep the profile as plain profile.json (for debugging)\n"
           "  --language ID       show the game in language ID (en, de, fr, es, it, pt, ru)\n"
           "                      without changing the player's saved choice\n"
           "  --play-level FILE   play the level file FILE in the designers' play screen\n"
           "  --screen NAME       open the screen NAME after start-up (main, worldSelection,\n"
           "                      levelSelection, game, ...) instead of the splash\n"
           "  --workbench         open the level generator workbench after start-up\n"
           "  --mode MODE         with --play-level or --screen: basic, premium, rotation or\n"
           "                      daily; with --autoplay: basic or rotation, the mode the bot\n"
           "                      plays through from the main screen\n"
           "  --autosolve         with --play-level: a bot solves the level and prints its\n"
           "                      figures as one JSON line (exit 1 if it cannot)\n"
           "  --autoplay N        a bot plays the whole game by pointer input until it has\n"
           "                      finished N levels, one JSON line per level (exit 1 if stuck);\n"
           "                      daily-bonus levels it plays on the way are listed but not\n"
           "                      counted in N\n"
           "  --version           print the version of this build\n"
           "  --help              show this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            if (const size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // Twice is a slip in a script: which one was meant is anyone's guess.
        if (!seen.insert(arg == "-h" ? "--help" : arg).second) {
            error = "option " + arg + " is given twice";
            return std::nullopt;
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                error = "option " + arg + " needs a value";
                return false;
            }
            if (out.empty()) {
                error = "option " + arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        auto flag = [&](bool& out) {
            if (inlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        bool ok = true;
        if (arg == "--headless") {
            ok = flag(cl.headless);
        } else if (arg == "--version") {
            ok = flag(cl.version);
        } else if (arg == "--help" || arg == "-h") {
            ok = flag(cl.help);
        } else if (arg == "--gallery") {
            ok = flag(cl.gallery);
        } else if (arg == "--plain-profile") {
            ok = flag(cl.plainProfile);
        } else if (arg == "--data-dir") {
            ok = value(cl.dataDir);
        } else if (arg == "--resources") {
            ok = value(cl.resourceDir);
        } else if (arg == "--screenshot") {
            ok = value(cl.screenshot);
        } else if (arg == "--scene") {
            ok = value(cl.scene);
        } else if (arg == "--screen") {
            const bool workbench = cl.screen == "workbench";
            ok = value(cl.screen);
            if (ok && workbench && cl.screen != "workbench") {
                error = "--workbench and --screen cannot be used together";
                ok = false;
            }
        } else if (arg == "--workbench") {
            bool workbench = false;
            ok = flag(workbench);
            if (ok && !cl.screen.empty() && cl.screen != "workbench") {
                error = "--workbench and --screen cannot be used together";
                ok = false;
            }
            if (ok) cl.screen = "workbench";
        } else if (arg == "--play-level") {
            ok = value(cl.playLevel);
        } else if (arg == "--mode") {
            ok = value(cl.mode);
            for (char& c : cl.mode)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ok && cl.mode != "basic" && cl.mode != "premium" && cl.mode != "rotation" &&
                cl.mode != "daily") {
                error = "--mode is basic, premium, rotation or daily, not '" + cl.mode + "'";
                ok = false;
            }
        } else if (arg == "--language") {
            ok = value(cl.language);
            // An identifier of the string index: letters, digits and hyphens.
            for (char ch : cl.language) {
                const bool fits = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                  (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
                if (ok && !fits) {
                    error = "--language needs a language identifier such as 'de', not '" +
                            cl.language + "'";
                    ok = false;
                }
            }
        } else if (arg == "--autosolve") {
            ok = flag(cl.autosolve);
        } else if (arg == "--autoplay") {
            std::string text;
            ok = value(text);
            if (ok) {
                int n = 0;
                auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
                if (ec != std::errc() || ptr != text.data() + text.size() || n < 1) {
                    error = "--autoplay needs a number of levels of at least 1, not '" + text + "'";
                    ok = false;
                } else {
                    cl.autoplay = n;
                }
            }
        } else if (arg == "--frames") {
            std::string text;
            ok = value(text);
            if (ok) {
                long n = 0;
                auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
                if (ec != std::errc() || ptr != text.data() + text.size() || n < 0) {
                    error = "--frames needs a whole number of frames, not '" + text + "'";
                    ok = false;
                } else {
                    cl.frames = n;
                }
            }
        } else {
            error = "unknown option '" + args[i] + "'";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    if (cl.autoplay &&
        (!cl.playLevel.empty() || cl.gallery || !cl.scene.empty() || !cl.screen.empty())) {
        error =
            "--autoplay plays the game itself, not with --play-level, --gallery, --scene or "
            "--screen";
        return std::nullopt;
    }
    if (cl.playLevel.empty() && cl.autosolve) {
        error = "--autosolve needs --play-level FILE";
        return std::nullopt;
    }
    if (cl.playLevel.empty() && cl.screen.empty() && !cl.autoplay && !cl.mode.empty()) {
        error = "--mode needs --play-level FILE, --screen NAME or --autoplay N";
        return std::nullopt;
    }
    // The bot picks its mode on the main screen, which offers these two.
    if (cl.autoplay && !cl.mode.empty() && cl.mode != "basic" && cl.mode != "rotation") {
        error = "--autoplay plays basic or rotation mode, the modes of the main screen, not '" +
                cl.mode + "'";
        return std::nullopt;
    }
    if (!cl.playLevel.empty() && !cl.screen.empty()) {
        error = "--screen and --play-level cannot be used together";
        return std::nullopt;
    }
    // Only one first screen: the others would be silently ignored.
    const bool play = !cl.playLevel.empty(), scene = !cl.scene.empty();
    if (play && (scene || cl.gallery)) {
        error = std::string("--play-level opens the play screen, so ") +
                (scene ? "--scene" : "--gallery") + " would do nothing";
        return std::nullopt;
    }
    if (scene && cl.gallery) {
        error = "--scene and --gallery each pick the first screen; give one of them";
        return std::nullopt;
    }
    return cl;
}

}  // namespace app

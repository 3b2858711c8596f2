/*
 * Turns the program's arguments into a CommandLine value, or into one message saying why they were
 * refused. Parse registers a small handler for each option, and the handlers write straight into
 * the result as OptionParser walks the arguments. Rules about a single value sit in its handler,
 * while most rules about combinations are checked after the walk, when the order of options no
 * longer matters. The usage text is kept by hand beside this, so a new option has to be added in
 * both places.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <utility>

#include "util/OptionParser.h"

namespace app {

// Adjacent literals join into one constant string, so the pointer stays valid for the whole run
// and the caller has nothing to free.
const char* CommandLine::Usage() {
    return "usage: tessel [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --resources DIR     read the game's resources from DIR\n"
           "  --screenshot FILE   write the last frame to FILE as a PNG (no display needed)\n"
           "  --size WxH          draw at W x H pixels (the screenshot's or the window's size;\n"
           "                      a taller shape makes the canvas taller, as on a phone)\n"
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

// Gives nullopt and fills error when the line is refused; on success error is left as it was. The
// checks return at the first conflict, so a line with several mistakes reports one of them.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    using tessel::OptionError;
    using tessel::OptionParser;
    // The handlers below hold references into this object, so it has to outlive the options.Parse
    // call.
    CommandLine cl;
    // These two make handlers: text stores an option's value unchanged, and flag sets a bool to
    // true. The inner lambda captures the referenced field itself, so it still works after the
    // outer call has returned.
    const auto text = [](std::string& out) { return [&out](const std::string& v) { out = v; }; };
    const auto flag = [](bool& out) { return [&out] { out = true; }; };
    // The workbench is stored as a screen name, so a different name already in cl.screen means
    // both options were given. An empty name or "workbench" itself passes, which lets --workbench
    // be repeated.
    const auto clash = [&cl] {
        if (!cl.screen.empty() && cl.screen != "workbench")
            throw OptionError{"--workbench and --screen cannot be used together"};
    };
    OptionParser options;
    options.HelpAndVersion(cl.help, cl.version)
        .Flag("--headless", flag(cl.headless))
        .Flag("--gallery", flag(cl.gallery))
        .Flag("--plain-profile", flag(cl.plainProfile))
        .Flag("--autosolve", flag(cl.autosolve))
        .Value("--data-dir", text(cl.dataDir))
        .Value("--resources", text(cl.resourceDir))
        .Value("--screenshot", text(cl.screenshot))
        .Value("--size",
               [&cl](const std::string& size) {
                   // For "1170x2532" x is 4, so the width is read from "1170" and the height from
                   // "2532".
                   const size_t x = size.find('x');
                   const auto w = OptionParser::WholeNumber(size.substr(0, x), 90, 8192);
                   // Without an 'x' the height must be refused here: npos + 1 wraps round to 0, so
                   // "800" would otherwise be read as both width and height.
                   const auto h = x == std::string::npos
                                      ? std::nullopt
                                      : OptionParser::WholeNumber(size.substr(x + 1), 90, 8192);
                   if (!w || !h)
                       throw OptionError{
                           "--size needs a width and a height of 90 to 8192 pixels such as "
                           "1170x2532, not '" +
                           size + "'"};
                   cl.width = static_cast<int>(*w);
                   cl.height = static_cast<int>(*h);
               })
        .Value("--scene", text(cl.scene))
        .Value("--play-level", text(cl.playLevel))
        .Value("--screen",
               [&](const std::string& name) {
                   // Remembered before the name is overwritten, so that --workbench followed by
                   // --screen main is refused just as the opposite order is. Without an earlier
                   // --workbench, a repeated --screen simply replaces the name.
                   const bool workbench = cl.screen == "workbench";
                   cl.screen = name;
                   if (workbench) clash();
               })
        .Flag("--workbench",
              [&] {
                  // Checked before the assignment, which would wipe out the name that shows the
                  // conflict.
                  clash();
                  cl.screen = "workbench";
              })
        .Value("--mode",
               [&cl](const std::string& name) {
                   cl.mode = name;
                   // Stored in lower case, so "Premium" is accepted as "premium" and later
                   // comparisons need one spelling. The cast to unsigned char is needed because
                   // tolower is undefined for negative char values.
                   for (char& c : cl.mode)
                       c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                   if (cl.mode != "basic" && cl.mode != "premium" && cl.mode != "rotation" &&
                       cl.mode != "daily")
                       throw OptionError{"--mode is basic, premium, rotation or daily, not '" +
                                         cl.mode + "'"};
               })
        .Value("--language",
               [&cl](const std::string& id) {
                   // An identifier of the string index: letters, digits and hyphens.
                   for (char ch : id) {
                       // Explicit ranges keep the test independent of the locale, unlike isalnum.
                       // An underscore is accepted too.
                       const bool fits = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                         (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
                       if (!fits)
                           throw OptionError{
                               "--language needs a language identifier such as 'de', not '" + id +
                               "'"};
                   }
                   cl.language = id;
               })
        .Value(
            "--autoplay",
            [&cl](const std::string& count) {
                // Starts at 1 because a zero in cl.autoplay counts as not asked for in the checks
                // below. The upper limit keeps the narrowing to int from losing anything.
                const auto n = OptionParser::WholeNumber(count, 1, INT32_MAX);
                if (!n)
                    throw OptionError{"--autoplay needs a number of levels of at least 1, not '" +
                                      count + "'"};
                cl.autoplay = static_cast<int>(*n);
            })
        .Value("--frames", [&cl](const std::string& count) {
            // Zero frames is a valid request, and the upper limit is the largest value a long can
            // hold.
            const auto n = OptionParser::WholeNumber(count, 0, LONG_MAX);
            if (!n)
                throw OptionError{"--frames needs a whole number of frames, not '" + count + "'"};
            cl.frames = static_cast<long>(*n);
        });
    // A value here is the refusal text, which is handed to the caller.
    if (auto refused = options.Parse(args)) {
        error = std::move(*refused);
        return std::nullopt;
    }
    // Asked how to use the game, or which build it is: the rest of the line does not matter.
    if (cl.help || cl.version) return cl;
    // The bot starts from the main screen, so an option that opens something else contradicts it.
    // This catches --workbench as well, since that fills cl.screen.
    if (cl.autoplay &&
        (!cl.playLevel.empty() || cl.gallery || !cl.scene.empty() || !cl.screen.empty())) {
        error =
            "--autoplay plays the game itself, not with --play-level, --gallery, --scene or "
            "--screen";
        return std::nullopt;
    }
    // The bot of --autosolve needs a level file to solve.
    if (cl.playLevel.empty() && cl.autosolve) {
        error = "--autosolve needs --play-level FILE";
        return std::nullopt;
    }
    // A mode has an effect with any one of three options, so it is refused when all three are
    // absent.
    if (cl.playLevel.empty() && cl.screen.empty() && !cl.autoplay && !cl.mode.empty()) {
        error = "--mode needs --play-level FILE, --screen NAME or --autoplay N";
        return std::nullopt;
    }
    // The bot picks its mode on the main screen, which offers these two.
    if (cl.autoplay && !cl.mode.empty() && cl.mode != "basic" && cl.mode != "rotation") {
        // The --mode handler also lets premium and daily through, as they are valid for
        // --play-level and --screen.
        error = "--autoplay plays basic or rotation mode, the modes of the main screen, not '" +
                cl.mode + "'";
        return std::nullopt;
    }
    // As --workbench is stored in cl.screen, combining it with --play-level ends here too.
    if (!cl.playLevel.empty() && !cl.screen.empty()) {
        error = "--screen and --play-level cannot be used together";
        return std::nullopt;
    }
    // Only one first screen: the others would be silently ignored.
    const bool play = !cl.playLevel.empty(), scene = !cl.scene.empty();
    // If both --scene and --gallery accompany --play-level, the message names --scene.
    if (play && (scene || cl.gallery)) {
        error = std::string("--play-level opens the play screen, so ") +
                (scene ? "--scene" : "--gallery") + " would do nothing";
        return std::nullopt;
    }
    // Reached without --play-level, so these two are the remaining rivals in this check.
    if (scene && cl.gallery) {
        error = "--scene and --gallery each pick the first screen; give one of them";
        return std::nullopt;
    }
    return cl;
}

}  // namespace app

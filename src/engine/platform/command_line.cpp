/*
 * Turns the argument list into a CommandLine, one option at a time from left to right, and stops
 * at the first bad one with a one-line reason. Two local helpers fetch the word after an option:
 * `value` takes whatever is there, `named` also refuses an empty one. Numbers must then pass
 * parse_number and, where there are limits, a range check. Fields whose options are absent keep
 * what the caller's object held, and a repeated option overwrites the earlier one.
 */
#include "engine/platform/command_line.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <string>

namespace engine {

namespace {
template <class T>
bool parse_number(const std::string& text, T& out) {
    // from_chars skips no spaces, takes no plus sign and stops at the first character that does
    // not fit. The pointer check below makes such a leftover an error, so "12x" fails instead of
    // giving 12.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
bool has_png_extension(const std::string& path) {
    // A bare ".png" has no extension for std::filesystem, so it is refused; "shot.PNG" passes.
    const std::string extension = std::filesystem::path(path).extension().string();
    // tolower is undefined for a negative char, hence the casts.
    return extension.size() == 4 && extension[0] == '.' &&
           std::tolower(static_cast<unsigned char>(extension[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(extension[2])) == 'n' &&
           std::tolower(static_cast<unsigned char>(extension[3])) == 'g';
}
}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the option's own word, so messages still name the option after `value` has
        // moved `i` on.
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Stepping `i` here keeps the loop from reading the value as an option. The word is
            // taken as it is: "--script --headless" names a file "--headless".
            into = args[++i];
            return true;
        };
        // A value that names a file or folder, which "" does not.
        auto named = [&](std::string& into, const char* what) {
            if (!value(into)) return false;
            if (into.empty()) {
                error = a + " needs " + what + ", got ''";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is accepted, but the default of -1 cannot be given by hand.
            if (!parse_number(v, out.frames) || out.frames < 0) {
                error = "--frames wants a whole number of frames, got '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t s = 0;
            if (!parse_number(v, s)) {
                error = "--seed wants a whole number, got '" + v + "'";
                return false;
            }
            out.seed = s;
        } else if (a == "--script") {
            if (!named(out.script, "a file")) return false;
        } else if (a == "--data") {
            // An empty name would quietly mean the built-in folder.
            if (!named(out.data_dir, "a folder")) return false;
        } else if (a == "--screenshot") {
            if (!named(out.screenshot, "a file")) return false;
            // The picture is always a PNG: another name would promise another format.
            if (!has_png_extension(out.screenshot)) {
                error = "--screenshot saves a PNG: its file name must end in .png, got '" +
                        out.screenshot + "'";
                return false;
            }
        } else if (a == "--screenshot-scale") {
            if (!value(v)) return false;
            if (!parse_number(v, out.screenshot_scale) || out.screenshot_scale < 1 ||
                out.screenshot_scale > MAX_SCREENSHOT_SCALE) {
                error = "--screenshot-scale wants a whole number from 1 to " +
                        std::to_string(MAX_SCREENSHOT_SCALE) + ", got '" + v + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

std::string CommandLine::usage() {
    return "usage: soccer [--headless] [--frames N] [--seed S] [--script FILE] [--data DIR]\n"
           "              [--screenshot FILE] [--screenshot-scale N] [--verbose]\n";
}

}  // namespace engine

/*
 * Reads a script of timed input into a list sorted by frame, which the caller then queries one
 * frame at a time. load_file reads the file within its size limit and hands the text to load_text,
 * which checks it line by line and stops at the first bad one. entries_for relies on the sort that
 * ends a successful load.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/core/utf8.h"
#include "engine/input/input_map.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
// A bad line is quoted in the error, cut short: a line of a megabyte would flood the terminal.
std::string excerpt(const std::string& text) {
    if (text.size() <= InputScript::MAX_QUOTED_CHARS) return text;
    const std::string cut = utf8::truncate(text, InputScript::MAX_QUOTED_CHARS);
    // Dots show only if the cut removed something: the test above counts bytes, so text of
    // multi-byte characters can get here and still fit.
    return cut.size() < text.size() ? cut + "..." : cut;
}

// equal_range compares an entry with a frame and a frame with an entry, so both argument orders
// are needed.
struct FrameOrder {
    bool operator()(const InputScriptEntry& entry, int64_t frame) const {
        return entry.frame < frame;
    }
    bool operator()(int64_t frame, const InputScriptEntry& entry) const {
        return frame < entry.frame;
    }
};
}  // namespace

bool InputScript::load_text(const std::string& text, std::string& error) {
    entries_.clear();
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        // Counting "\r" as space lets a blank line with a Windows line ending pass as blank.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        int64_t frame = -1;
        std::string verb, action, extra;
        words >> frame >> verb >> action;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(line_no) + ": " + why + ": " + excerpt(line);
            return false;
        };
        // "5 quit" has no third word, so reading the action fails at the end of the line, which is
        // allowed. "x press A" fails on the frame with text still left, and is refused.
        if (!words.eof() && words.fail()) return bad("expected '<frame> <verb> [<action>]'");
        if (frame < 0) return bad("frame must be a whole number from 0");
        if (frame > MAX_FRAME) return bad("frame beyond " + std::to_string(MAX_FRAME));
        if (verb == "quit") {
            if (!action.empty()) return bad("unexpected '" + excerpt(action) + "' after quit");
            entries_.push_back({frame, InputScriptEntry::Verb::QUIT, ""});
        } else if (verb == "press" || verb == "release" || verb == "tap") {
            if (action.empty()) return bad("missing action");
            if (!InputMap::singleton().has_action(action))
                return bad("unknown action '" + excerpt(action) + "'");
            if (words >> extra) return bad("unexpected '" + excerpt(extra) + "' after the action");
            if (verb == "release") {
                entries_.push_back({frame, InputScriptEntry::Verb::RELEASE, action});
            } else {
                entries_.push_back({frame, InputScriptEntry::Verb::PRESS, action});
                if (verb == "tap") entries_.push_back({frame + 1, InputScriptEntry::Verb::RELEASE, action});
            }
        } else {
            return bad("unknown verb '" + excerpt(verb) + "'");
        }
    }
    // A tap's release can be out of place: "5 tap A" then "5 press B" gives frames 5, 6, 5, sorted
    // to 5, 5, 6. A stable sort keeps file order within a frame.
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load_file(const std::string& path, std::string& error) {
    std::string text;
    std::error_code ec;
    // Opening a folder for reading can succeed on Linux and fail only at the read, so it is caught
    // first.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script " + path + " is a folder, not a file";
        return false;
    }
    std::string why;
    if (!paths::read_text_file(path, text, MAX_SCRIPT_BYTES, why)) {
        error = "could not read script " + path + ": " + why;
        return false;
    }
    return load_text(text, error);
}

std::vector<InputScriptEntry> InputScript::entries_for(int64_t frame) const {
    const auto [from, to] = std::equal_range(entries_.begin(), entries_.end(), frame, FrameOrder{});
    return std::vector<InputScriptEntry>(from, to);
}

}  // namespace engine

#pragma once
// Scripted input for automation: a text file of lines "<frame> <verb> [<action>]".
//   <frame>  frame number, counted from 0 (the first frame the game runs)
//   press A      holds action A from that frame on
//   release A    lets it go
//   tap A        presses A on that frame and releases it on the next
//   quit         ends the run after that frame
// Blank lines and lines starting with '#' are ignored. A frame beyond MAX_FRAME, an action the
// input map does not know, words after the action, a file larger than MAX_SCRIPT_BYTES, one
// that cannot be read, or a folder in place of the file is an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct InputScriptEntry {
    enum class Verb { PRESS, RELEASE, QUIT };
    int64_t frame = 0;
    Verb verb = Verb::PRESS;
    std::string action;
};

class InputScript {
public:
    // Far beyond any run (about 190 days at 60 frames a second), and far from where a tap's
    // release on the next frame would overflow.
    static constexpr int64_t MAX_FRAME = 1'000'000'000;
    // Some two million lines: far more than any run needs, and a bound for a file that never
    // ends (/dev/zero).
    static constexpr size_t MAX_SCRIPT_BYTES = 32 * 1024 * 1024;
    // An error quotes at most this many characters of a bad line or word.
    static constexpr size_t MAX_QUOTED_CHARS = 60;
    // False with `error` naming the first bad line.
    bool load_text(const std::string& text, std::string& error);
    bool load_file(const std::string& path, std::string& error);
    // Entries due on `frame`, in file order; looked up, not searched for.
    std::vector<InputScriptEntry> entries_for(int64_t frame) const;
    const std::vector<InputScriptEntry>& entries() const { return entries_; }

private:
    std::vector<InputScriptEntry> entries_;  // by frame, in file order within a frame
};

}  // namespace engine

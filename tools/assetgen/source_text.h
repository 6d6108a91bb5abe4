#pragma once

#include <string>
#include <vector>

// Reads the hand-written source files under assets/src: lines without "#" comments, with
// blank lines dropped, each split into blank-separated words. A missing file is reported
// on std::cerr and reads as empty.
class SourceText {
  public:
    static std::vector<std::string> lines(const std::string& path);
    static std::vector<std::string> words(const std::string& line);
    // Raw lines (comments kept out only when the line starts with "#"); used for grids,
    // where "." and blanks are meaningful.
    static std::vector<std::string> raw_lines(const std::string& path);
};

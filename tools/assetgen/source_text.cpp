/*
 * Turns text files into lines in two layers: lines() filters what raw_lines() has read, and
 * words() splits one line at whitespace.
 */
#include "source_text.h"

#include <fstream>
#include <iostream>
#include <sstream>

std::vector<std::string> SourceText::raw_lines(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "assetgen: could not read " << path << "\n";
        return {};
    }
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        // Strip the carriage return of CRLF files first; left in, it would make an empty line pass
        // the blank test in lines().
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only column one counts here: ".#." stays whole, "#.." is dropped.
        if (!line.empty() && line[0] == '#') continue;
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> SourceText::lines(const std::string& path) {
    std::vector<std::string> out;
    for (std::string line : raw_lines(path)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> SourceText::words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

/*
 * Keeps one process-wide data folder, against which relative names are resolved, and reads whole
 * files into strings. The reader works in pieces, so its size limit holds without knowing the
 * file's length beforehand.
 */
#include "engine/platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#ifndef SOCCER_DATA_DIR
#define SOCCER_DATA_DIR "."
#endif

namespace engine::paths {

namespace {
std::string& dir_storage() {
    static std::string dir = SOCCER_DATA_DIR;
    return dir;
}
}  // namespace

void set_data_dir(const std::string& dir) { dir_storage() = dir.empty() ? std::string(".") : dir; }

const std::string& data_dir() { return dir_storage(); }

std::string resolve(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return relative;
    return (std::filesystem::path(data_dir()) / relative).string();
}

bool file_exists(const std::string& path) {
    // With an error code the check does not throw: a missing path or one that cannot be examined
    // gives false, and so does a folder.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool read_text_file(const std::string& path, std::string& out) {
    std::string ignored;
    return read_text_file(path, out, std::numeric_limits<size_t>::max(), ignored);
}

bool read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                    std::string& error) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // Read in pieces and stop past the limit: a device that never ends (/dev/zero) must not
    // fill the memory.
    constexpr size_t PIECE_BYTES = 64 * 1024;
    std::vector<char> piece(PIECE_BYTES);
    bool ok = true;
    while (true) {
        const size_t read = std::fread(piece.data(), 1, piece.size(), file);
        // The right side is the room left, written so that it cannot wrap below zero. With a limit
        // of 100000 bytes and 65536 already held, 34464 more fit; a file of exactly the limit
        // passes.
        if (read > max_bytes - std::min(max_bytes, out.size())) {
            error = "more than " + std::to_string(max_bytes) + " bytes";
            ok = false;
            break;
        }
        out.append(piece.data(), read);
        // A short piece means the end of the file or a read error; ferror tells which.
        if (read < piece.size()) {
            if (std::ferror(file) != 0) {
                error = std::strerror(errno);
                ok = false;
            }
            break;
        }
    }
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine::paths

#include "engine/platform/paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool read_text_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

}  // namespace engine::paths

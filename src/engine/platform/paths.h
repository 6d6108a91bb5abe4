#pragma once
// Where the game's read-only data lives: the folder that holds assets/.

#include <string>

namespace engine::paths {

// Set from --data; the default is the source tree the game was built from.
void set_data_dir(const std::string& dir);
const std::string& data_dir();
// "assets/json/x.json" -> "<data dir>/assets/json/x.json". Absolute paths pass through.
std::string resolve(const std::string& relative);
bool file_exists(const std::string& path);
// Whole file as text; false when it cannot be read.
bool read_text_file(const std::string& path, std::string& out);

}  // namespace engine::paths

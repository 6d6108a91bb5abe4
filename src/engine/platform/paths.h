#pragma once
// Where the game's read-only data lives: the folder that holds assets/.

#include <cstddef>
#include <string>

namespace engine::paths {

// Set from --data; the default is the source tree the game was built from.
void set_data_dir(const std::string& dir);
const std::string& data_dir();
// "assets/json/x.json" -> "<data dir>/assets/json/x.json". Absolute paths pass through.
std::string resolve(const std::string& relative);
bool file_exists(const std::string& path);
// Whole file as text; false when it cannot be opened or read to its end.
bool read_text_file(const std::string& path, std::string& out);
// The same for a file of at most `max_bytes`; false with `error` saying why ("Permission
// denied", "more than 1024 bytes") when it cannot be read, or is larger.
bool read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                    std::string& error);

}  // namespace engine::paths

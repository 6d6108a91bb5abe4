#pragma once
// A path in the temp folder that is removed when the test is done with it, also when an
// assertion ends the test early. The process id keeps parallel test processes apart.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFile {
public:
    explicit ScratchFile(const std::string& stem, const std::string& extension)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "_" + std::to_string(getpid()) + extension)) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

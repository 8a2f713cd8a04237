#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace whiskora::testing {

// A folder of the test's own, removed with everything in it when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-service-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty if the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace whiskora::testing

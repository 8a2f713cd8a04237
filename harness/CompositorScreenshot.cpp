/*
 * Runs weston-screenshooter in a fresh temporary folder, reads the picture it leaves there as the
 * shot of the area, and removes the folder again.
 */
#include "harness/CompositorScreenshot.h"

#include <cstdlib>
#include <filesystem>

#include "harness/ChildProcess.h"
#include "harness/ScreenshotFile.h"

namespace whiskora::testing {

std::optional<Screenshot> grabCompositor(const VirtualDesktop& desktop, const Area& area) {
    std::string folder = (std::filesystem::temp_directory_path() / "whiskora-shot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so folder names the real directory from here on.
    if (!mkdtemp(folder.data())) return std::nullopt;
    // weston-screenshooter saves into the folder it runs in.
    const int status = ChildProcess::run({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", folder},
                                         desktop.environment());
    std::optional<Screenshot> shot;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A failed run yields nothing, yet still reaches the removal below.
        if (status == 0) shot = readPicture(entry.path().string(), 0, 0, area);
    }
    std::filesystem::remove_all(folder);
    return shot;
}

}  // namespace whiskora::testing

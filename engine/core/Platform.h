#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Overlay;

// What the game asks of the device: open a URL, quit, screen size, frame
// rate, and the pages it shows over the app.
class Platform final {
public:
    // Log the address and hand it to the opener, when one is installed.
    void OpenURL(const std::string& url);

    // Install who really opens addresses (the window backend, with a display).
    void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener = std::move(opener); }

    // Every address asked to open, in order.
    [[nodiscard]] const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

    // Ask the app to end; the loop that drives the engine stops.
    void Quit() { quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested; }
    void ClearQuit() { quitRequested = false; }

    [[nodiscard]] int ScreenWidth() const { return screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);

    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // The pages the device shows over the app (an ad network's), or nullptr.
    // The owner installs itself for as long as it lives.
    [[nodiscard]] Overlay* GetOverlay() const { return overlay; }
    void SetOverlay(Overlay* value) { overlay = value; }

private:
    std::function<void(const std::string&)> urlOpener;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    int screenWidth = 720;
    int screenHeight = 1280;
    int targetFrameRate = 60;
    Overlay* overlay = nullptr;
};

// The folder of the game's prepared assets (scenes, data, sprites, sounds,
// fonts). Unless set, it is $SKYFLEET_ASSETS, else share/skyfleet beside the
// executable's folder: <prefix>/share/skyfleet in an installed tree, the
// build's own prepared folder in the build tree. Set it before anything
// reads an asset.
[[nodiscard]] const std::filesystem::path& AssetFolder();
void SetAssetFolder(std::filesystem::path folder);
// share/skyfleet beside the folder that holds `executable`.
[[nodiscard]] std::filesystem::path AssetFolderBeside(const std::filesystem::path& executable);
// Why the game cannot start on `folder` ("" when it can).
[[nodiscard]] std::string CheckAssetFolder(const std::filesystem::path& folder);

} // namespace engine

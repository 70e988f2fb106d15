#include "engine/core/Platform.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Platform::OpenURL(const std::string& url)
{
    openedUrls.push_back(url);
    LogLine("Open URL: " + url);
    if (urlOpener) {
        urlOpener(url);
    }
}

void Platform::SetScreenSize(int width, int height)
{
    // A zero-sized screen (a minimised window) would divide by zero in the fitting.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

} // namespace engine

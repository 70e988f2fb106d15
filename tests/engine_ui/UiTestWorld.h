/*
 * Gives the UI tests a small world to build in and a scratch folder for files. UiWorld sets up the
 * screen and the camera and offers helpers that create canvases and rectangles and turn canvas
 * points into screen points. TempDir owns a folder for as long as it lives and writes files into
 * it.
 */
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace uitest {

// A 720 × 1280 screen under a camera of half-height 6.4: one canvas pixel is
// one screen pixel, screen = (360 + x, 640 - y).
struct UiWorld {
    engine::World world;
    engine::Camera* camera = nullptr;

    UiWorld()
    {
        engine::PlatformLog().SetEchoToStderr(false); // tests read the log instead
        // This size, MakeCanvas's default size and the 360 and 640 in Screen belong together;
        // changing one alone breaks the one-to-one mapping.
        world.GetPlatform().SetScreenSize(720, 1280);
        auto& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<engine::Camera>();
    }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, engine::Vec2 size = {720.0f, 1280.0f})
    {
        auto& object = world.CreateObject(name);
        object.AddComponent<engine::RectTransform>().sizeDelta = size;
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    engine::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                    engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f},
                                    engine::Vec2 pivot = {0.5f, 0.5f})
    {
        auto& object = world.CreateObject(name, &parent);
        object.SetLocalPosition(position);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Equal anchors make sizeDelta the actual size. A caller that wants a stretched rectangle
        // sets the anchors apart afterwards.
        rect.anchorMin = anchor;
        rect.anchorMax = anchor;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        return rect;
    }

    // The canvas counts y up from its centre, the screen down from its top: (100, 50) becomes
    // (460, 590).
    static engine::Vec2 Screen(engine::Vec2 canvasPoint) { return {360.0f + canvasPoint.x, 640.0f - canvasPoint.y}; }
};

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    // The process id keeps parallel test runs apart, but two folders with the same tag in one
    // process would share a path.
    explicit TempDir(const std::string& tag)
        : path(std::filesystem::temp_directory_path() / ("skyfleet-" + tag + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    void Write(const std::string& name, const std::string& content) const
    {
        // Replaces an existing file. The stream is a temporary, closed at the end of the
        // statement, so the content can be read right after the call.
        std::ofstream(path / name, std::ios::binary) << content;
    }
    [[nodiscard]] std::string Path() const { return path.string(); }

private:
    std::filesystem::path path;
};

} // namespace uitest

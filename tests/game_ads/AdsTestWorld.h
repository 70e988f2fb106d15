#pragma once

#include "advertising/simulated/SimulatedAds.h"

#include "engine/core/World.h"

#include "support/GameTestWorld.h"

#include <memory>

// A fresh installation with the simulated ad network on its world. Frames
// run the app; Wait() is the device's time passing whether or not an ad
// covers the app, as the script driver's `wait` is.
class AdsTestWorld : protected GameTestWorld {
protected:
    explicit AdsTestWorld(Vantorel::AdsSettings settings = {})
    {
        auto network = std::make_unique<Vantorel::SimulatedAds>(world(), std::move(settings));
        adsNetwork = network.get();
        world().Install<Vantorel::AdsFacility>(std::move(network));
    }

    [[nodiscard]] Vantorel::SimulatedAds& ads() const { return *adsNetwork; }
    [[nodiscard]] bool Covered() { return world().InBackground(engine::World::Background::Covered); }

    // 1/60 s steps for about `seconds`: frames while the app runs, ad time while it is covered.
    void Wait(double seconds)
    {
        const int steps = static_cast<int>(seconds * FPS + 0.5);
        for (int i = 0; i < steps; ++i) {
            if (!world().InBackground()) {
                Frame();
                if (!world().InBackground()) {
                    continue;
                }
            }
            clock().Move(1.0 / FPS);
            ads().Advance(1.0 / FPS);
        }
    }

    // Press a button of the ad on screen by name; false when it is not there.
    bool PressAd(const std::string& name)
    {
        for (const auto& button : ads().Buttons(Screen())) {
            if (button.name == name) {
                ads().Tap(Screen(), button.rect.Center());
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] engine::Vec2 Screen()
    {
        const auto& platform = world().GetPlatform();
        return {static_cast<float>(platform.ScreenWidth()), static_cast<float>(platform.ScreenHeight())};
    }

private:
    Vantorel::SimulatedAds* adsNetwork = nullptr;
};

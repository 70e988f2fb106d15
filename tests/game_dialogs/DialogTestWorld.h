#pragma once

#include "game_widgets/WidgetTestWorld.h"

#include "framework/FrameworkHooks.h"
#include "framework/dialog/Dialog.h"
#include "framework/dialog/DialogController.h"
#include "framework/dialog/DialogOverlay.h"
#include "framework/dialog/OkDialog.h"
#include "framework/dialog/YesNoDialog.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// A dialog controller with an overlay and one template per kind the tests
// use, as the persistent root object carries them; ad requests are counted.
class DialogTest : public WidgetTest {
protected:
    using DialogType = Vantorel::DialogType;
    using DialogShow = Vantorel::DialogShow;

    DialogTest()
    {
        auto& root = world().CreateObject("Root");
        world().DontDestroyOnLoad(root);
        controller = &root.AddComponent<Vantorel::DialogController>();
        auto& dim = world().CreateObject("Overlay", &root);
        dim.AddComponent<engine::Image>().SetEnabled(false);
        overlay = &dim.AddComponent<Vantorel::DialogOverlay>();
        controller->baseDialogs.resize(10, nullptr);
        Register<Vantorel::Dialog>(root, DialogType::Shop);
        Register<Vantorel::Dialog>(root, DialogType::Settings);
        auto& yesNo = Register<Vantorel::YesNoDialog>(root, DialogType::YesNo);
        yesNo.title = &TextChild(yesNo, "Title");
        yesNo.message = &TextChild(yesNo, "Message");
        auto& ok = Register<Vantorel::OkDialog>(root, DialogType::Ok);
        ok.title = &TextChild(ok, "Title");
        ok.message = &TextChild(ok, "Message");

        auto& hooks = Vantorel::Hooks();
        saved = hooks;
        hooks.showInterstitialAd = [this] { ++interstitials; };
        hooks.showBannerAd = [this] { ++bannersShown; };
        hooks.closeBannerAd = [this] { ++bannersClosed; };
        Frame();
    }
    ~DialogTest() override { Vantorel::Hooks() = saved; }

    // An inactive template of the kind, animated like the game's dialogs.
    template <class T>
    T& Register(engine::GameObject& root, DialogType type)
    {
        auto& object = world().CreateObject(std::string(Vantorel::DialogTypeName(type)) + "Template", &root);
        object.SetActive(false);
        auto& animator = object.AddComponent<engine::Animator>();
        animator.controller = engine::LoadAnimatorController("framework_dialog");
        auto& dialog = object.AddComponent<T>();
        dialog.hidingAnimation = "Hide";
        controller->baseDialogs[static_cast<std::size_t>(type)] = &dialog;
        return dialog;
    }
    engine::GameObject& TextChild(Vantorel::Dialog& dialog, const std::string& name)
    {
        auto& object = world().CreateObject(name, &dialog.Object());
        object.AddComponent<engine::Text>().text = "authored";
        return object;
    }

    // Show a new dialog of the kind and let the frame run.
    Vantorel::Dialog* Open(DialogType type, DialogShow option)
    {
        Vantorel::Dialog* dialog = controller->GetDialog(type);
        controller->ShowDialog(dialog, option);
        Frame();
        return dialog;
    }
    // Run until every show animation has come back to rest.
    void Settle() { Advance(0.5); }

    [[nodiscard]] std::vector<Vantorel::Dialog*> Stack() const { return controller->dialogs; }
    [[nodiscard]] bool Dimmed() const { return overlay->overlay->IsEnabled(); }
    // The object is still in the world and not being destroyed (compared, never followed).
    [[nodiscard]] bool Alive(const engine::GameObject* object)
    {
        for (const auto& candidate : world().Objects()) {
            if (candidate.get() == object) {
                return !candidate->IsDestroyed();
            }
        }
        return false;
    }

    Vantorel::DialogController* controller = nullptr;
    Vantorel::DialogOverlay* overlay = nullptr;
    int interstitials = 0;
    int bannersShown = 0;
    int bannersClosed = 0;

private:
    Vantorel::FrameworkHooks saved;
};

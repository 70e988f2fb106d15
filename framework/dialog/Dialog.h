#pragma once

#include "framework/dialog/DialogType.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace engine {
class Animator;
}

namespace Vantorel {

// The base of every framework dialog: it opens with the animator trigger
// "show", closes with "hide" and is destroyed when the hide clip has played;
// the back key closes it; opening it may offer an interstitial and the banner.
class Dialog : public engine::Behaviour<Dialog> {
public:
    static constexpr const char* IDLE_STATE = "Idle";

    engine::Animator* anim = nullptr; // the animator on the same object when not set
    std::string hidingAnimation;       // the hide clip's state; its length delays the destruction
    engine::Callbacks<Dialog&> onDialogOpened; // the show animation starts
    engine::Callbacks<Dialog&> onDialogClosed; // closing starts
    engine::Callbacks<> onDialogCompleteClosed; // the object is gone
    // The kind it was created as; a template may leave it out and is then
    // the kind of its place among the controller's templates.
    std::optional<DialogType> dialogType;
    bool enableAd = true;
    bool enableEscape = true;
    bool isShowing = false;

    // Switch the object on and play the show animation when the animator rests
    // in "Idle"; offer the ads when enableAd.
    virtual void Show();
    // Start closing (a dialog that is not showing ignores it): the hide
    // animation when there is one to play, else destruction at once.
    virtual void Close();
    // Destroy the object, then tell onDialogCompleteClosed.
    void DoClose();
    // Switch the object off without animation or callbacks; it stays open.
    void Hide();
    // The animator rests in "Idle".
    [[nodiscard]] bool IsIdle() const;
    // Between a show and the start of closing.
    [[nodiscard]] bool IsShowing() const { return isShowing; }

    void Awake() override;
    // Draws through the scene's main camera.
    void Start() override;
    // The back key closes the dialog on top.
    void Update() override;
    // A dialog that goes without closing (a scene change) leaves the controller's stack.
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

protected:
    // Runs once the object is gone; a derived dialog acts here.
    virtual void OnDialogCompleteClosed() {}
};

} // namespace Vantorel

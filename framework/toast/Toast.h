#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"

#include <deque>
#include <string>

namespace Vantorel {

// The game's short messages: one line on a panel that animates in, stays
// for its duration and animates out. Messages wait in a queue; one that has
// waited more than 2 seconds when the toast becomes free is dropped.
class Toast final : public engine::Behaviour<Toast> {
public:
    struct AToast {
        std::string msg;
        float duration = 0.0f;
        float requestTime = 0.0f;
    };

    static Toast* instance;
    // Raised with the text of every toast as it appears (the script driver
    // and tests follow what the player was told).
    static engine::Event<const std::string&> onShown;

    engine::RectTransform* backgroundTransform = nullptr;
    engine::RectTransform* messageTransform = nullptr;

    // Queue a message and show it as soon as the toast is free.
    void ShowMessage(const std::string& msg, float duration);
    // Start hiding the current toast.
    void Hide();
    // Finish hiding and show the next fresh message.
    void CompleteHiding();
    // When free, show the oldest waiting message, dropping the stale ones before it.
    void ShowOldestToast();
    // Put the message on screen and arrange its hiding after its duration.
    void Show(const AToast& aToast);
    // Set the text; the panel takes the text's width on the next frame.
    void SetMessage(const std::string& msg);
    // A message is on screen or hiding.
    [[nodiscard]] bool IsShowing() const { return isShowing; }

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    bool isShowing = false;
    std::deque<AToast> queue;
};

} // namespace Vantorel

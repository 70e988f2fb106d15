#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Vantorel {

// Tells the player, in one message dialog, that progress cannot be saved
// now and why: the preference store reports it when the disk refuses its
// writes or its file could not be read. One notice serves the store's life:
// writes that succeed again need no word, and a problem that comes back
// after one was told does not interrupt play again (the log records it).
class SaveProblemNotice final : public engine::Behaviour<SaveProblemNotice> {
public:
    // The dialog's title, and its message while writes are refused and
    // retried; "{reason}" stands for what the store says.
    std::string title;
    std::string message;
    // The message when the saved game could not be read and is left as it is.
    std::string keptAwayMessage;
    // The most characters a line of the message holds in the dialog (the
    // text is broken between words to fit); 0 leaves it as it is.
    int lineLength = 0;

    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(engine::FieldList& fields);

private:
    void ShowIfNeeded();

    engine::Subscription subscription;
};

} // namespace Vantorel

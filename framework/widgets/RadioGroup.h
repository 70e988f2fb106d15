#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace Vantorel {

// One choice among options, shown by highlighting one of them and kept in
// the preferences only when SaveChanged is called.
class RadioGroup final : public engine::Behaviour<RadioGroup> {
public:
    std::vector<engine::Image*> highlights; // one per option
    std::string preferenceKey;
    int selectedIndex = 0;

    // Highlight the option (an index with no option highlights none); not stored.
    void OnItemClick(int index);
    // Store the selected option under preferenceKey.
    void SaveChanged();
    // The option selected now.
    [[nodiscard]] int GetSelectedIndex() const { return selectedIndex; }

    // Shows the stored choice (0 when none is stored).
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel

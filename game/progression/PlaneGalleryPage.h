#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

class Plane;

// One page of the career's plane gallery: a plane kind's picture, level,
// pay per lap and speed; a kind not reached yet shows its hidden look.
class PlaneGalleryPage final : public engine::Behaviour<PlaneGalleryPage> {
public:
    // What a kind not reached yet shows instead of its numbers.
    static constexpr const char* UNKNOWN = "?";

    engine::Image* picture = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* earningTxt = nullptr; // what one lap pays
    engine::Text* speedTxt = nullptr;

    // Show the kind: its picture and numbers when reached, else its hidden look.
    void Show(const Plane& kind, bool reached, const std::string& sprite);

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel

#pragma once

#include <nlohmann/json.hpp>

namespace Vantorel {
class HomeController;
}

namespace skyfleet {

// The `dump` section "shop": whether it is open, its tab, and what every
// plane and airline row shows. Without a home scene the shop is closed and
// has no rows.
void DumpShop(nlohmann::ordered_json& dump, const Vantorel::HomeController* home);

} // namespace skyfleet

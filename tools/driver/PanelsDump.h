#pragma once

#include <nlohmann/json.hpp>

namespace Vantorel {
class HomeController;
}

namespace skyfleet {

// The `dump` sections of the boost, the exchange, the welcome-back panel and
// the career: "boost", "exchange", "offline" and "career", added to `dump`.
// Without a home scene each section holds what can be known without one.
void DumpPanels(nlohmann::ordered_json& dump, const Vantorel::HomeController* home);

} // namespace skyfleet

#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace Vantorel {

// The three balances, by the index the store and the scenes know them by.
enum class Currency : int { Coin = 0, Speed = 1, Ruby = 2 };

inline constexpr std::array<Currency, 3> ALL_CURRENCIES{Currency::Coin, Currency::Speed, Currency::Ruby};

[[nodiscard]] constexpr std::size_t SlotOf(Currency currency) { return static_cast<std::size_t>(currency); }

// The currency of a scene's or a script's index; nothing outside 0 to 2.
[[nodiscard]] constexpr std::optional<Currency> CurrencyOf(int index)
{
    if (index < 0 || index >= static_cast<int>(ALL_CURRENCIES.size())) {
        return std::nullopt;
    }
    return static_cast<Currency>(index);
}

} // namespace Vantorel

#pragma once

#include "engine/core/Event.h"

#include <array>
#include <string>

namespace Vantorel {

// The three balances (0 coin, 1 speed coin, 2 ruby), their running totals,
// credit and debit. Every successful change is announced.
class CurrencyController final {
public:
    CurrencyController() = delete;

    static const std::array<std::string, 3> CURRENCIES;
    static constexpr std::array<float, 3> DEFAULT_CURRENCIES{5000.0f, 0.0f, 0.0f};

    // Raised after every successful credit and debit.
    static engine::Event<> onBalanceChanged;
    // Raised after every credit, with the amount.
    static engine::Event<float> onBallanceIncreased;

    // Balance of a currency; an index outside 0 to 2 reads 0.
    [[nodiscard]] static float GetBalance(int index);
    // Store a balance; it reaches the disk with the flush at the end of this frame.
    static void SetBalance(int index, float value);
    // Sum of every credit ever made in a currency; an index outside 0 to 2 reads 0.
    [[nodiscard]] static float GetTotalEarning(int index);
    // Store the running total of a currency (no flush).
    static void SetTotalEarning(int index, float value);
    // Add the amount to the balance and the total (one flush carries both),
    // then announce both events.
    static void CreditBalance(int index, float value);
    // Take the amount when the balance covers it; false (and no change) otherwise.
    [[nodiscard]] static bool DebitBalance(int index, float value);
};

} // namespace Vantorel

#include "tools/sim/Strategy.h"

#include <span>
#include <utility>
#include <vector>

namespace skyfleet::sim {

namespace {

// The first action of the table that has a plan.
Move FirstPlanned(std::span<const Action> actions, const Observation& seen, std::mt19937& random)
{
    for (const Action& action : actions) {
        if (auto commands = action.plan(seen, random)) {
            return Move{action.name, std::move(*commands)};
        }
    }
    return {};
}

// Merges the highest pairs, buys what can pair (from the shop once a kind
// costs less there), keeps the runway full with the best planes, buys airline
// levels and boosts when they pay, and leaves now and then.
class Greedy final : public Strategy {
public:
    // Away half an hour after every two hours of play, to collect offline pay.
    double PlayBetweenAbsences() const override { return 7200.0; }
    double AbsenceLength() const override { return 1800.0; }

    Move Decide(const Observation& seen, std::mt19937& random) override
    {
        return FirstPlanned(GreedyActions(), seen, random);
    }
};

// Any legal action, chosen at random; a panel in the way is cleared first.
class Random final : public Strategy {
public:
    Move Decide(const Observation& seen, std::mt19937& random) override
    {
        if (auto panels = ClearPanels(seen)) {
            return Move{"panels", std::move(*panels)};
        }
        std::vector<Move> legal;
        for (const Action& action : RandomActions()) {
            if (auto commands = action.plan(seen, random)) {
                legal.push_back(Move{action.name, std::move(*commands)});
            }
        }
        if (legal.empty()) {
            return {};
        }
        return std::move(legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
    }
};

// Only flies what it has.
class Idle final : public Strategy {
public:
    Move Decide(const Observation& seen, std::mt19937& random) override
    {
        return FirstPlanned(IdleActions(), seen, random);
    }
};

} // namespace

std::unique_ptr<Strategy> MakeStrategy(std::string_view name)
{
    if (name == "greedy") {
        return std::make_unique<Greedy>();
    }
    if (name == "random") {
        return std::make_unique<Random>();
    }
    if (name == "idle") {
        return std::make_unique<Idle>();
    }
    return nullptr;
}

} // namespace skyfleet::sim

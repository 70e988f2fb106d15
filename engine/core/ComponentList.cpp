/*
 * Keeps components sorted by serial in two parallel arrays that may change while a walk is calling
 * hooks. Removal only blanks a slot, so indexes hold until Compact closes the gaps after the walk.
 * Insertion shifts the slots at once and is logged, and Reposition replays that log to correct the
 * walk's index.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

namespace engine {

// With serials 3, 5 and 9, looking for 6 gives 2 and looking for 10 gives 3, the size, so callers
// check the bound before comparing.
std::size_t ComponentList::Find(std::uint64_t serial) const
{
    return static_cast<std::size_t>(std::lower_bound(serials.begin(), serials.end(), serial) - serials.begin());
}

void ComponentList::Add(Component& component, std::uint64_t serial, Runner runner)
{
    const std::size_t at = Find(serial);
    if (at < serials.size() && serials[at] == serial) {
        if (entries[at].component == nullptr) {
            entries[at] = Entry{&component, runner}; // back in its old slot, met if the walk has not passed it
            --holes;
        }
        return;
    }
    const auto offset = static_cast<std::ptrdiff_t>(at);
    serials.insert(serials.begin() + offset, serial);
    entries.insert(entries.begin() + offset, Entry{&component, runner});
    if (walking) {
        insertions.push_back(at);
        inserted = true;
    }
}

void ComponentList::Remove(std::uint64_t serial)
{
    const std::size_t at = Find(serial);
    if (at < serials.size() && serials[at] == serial && entries[at].component != nullptr) {
        entries[at].component = nullptr;
        ++holes;
    }
}

void ComponentList::Run()
{
    if (walking) {
        return; // a hook running a frame of its own; the outer walk goes on
    }
    walking = true;
    for (std::size_t i = 0; i < entries.size();) {
        i = entries[i].component != nullptr ? entries[i].runner(*this, i) : i + 1;
    }
    // Cleared first, because Compact does nothing while a walk is on.
    walking = false;
    Compact();
}

std::size_t ComponentList::Reposition(std::size_t index)
{
    // Replayed in order, since each slot was measured after the earlier insertions: from index 2,
    // insertions at 1 and then 3 give 3 and then 4.
    for (const std::size_t at : insertions) {
        if (at <= index) {
            ++index; // inserted before the component just visited, which moved up
        }
    }
    insertions.clear();
    inserted = false;
    return index;
}

void ComponentList::Compact()
{
    if (holes == 0 || walking) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].component != nullptr) {
            // kept never passes i, so no unread slot is overwritten.
            entries[kept] = entries[i];
            serials[kept] = serials[i];
            ++kept;
        }
    }
    entries.resize(kept);
    serials.resize(kept);
    holes = 0;
}

} // namespace engine

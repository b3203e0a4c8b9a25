#pragma once
// Removing many places from a vector in one pass.
#include <cstddef>
#include <utility>
#include <vector>

namespace bw {

// Removes the elements at these places (ascending, each once, all inside),
// keeping the order of the rest.
template <class T> void erasePlaces(std::vector<T>& items, const std::vector<std::size_t>& places)
{
    if (places.empty())
        return;
    std::size_t kept = places.front(), next = 0;
    for (std::size_t i = places.front(); i < items.size(); ++i) {
        if (next < places.size() && places[next] == i) {
            ++next;
            continue;
        }
        items[kept++] = std::move(items[i]);
    }
    items.resize(kept);
}

} // namespace bw

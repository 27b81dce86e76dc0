#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace Zibbet::UI {

// A last-in-first-out list over an ordinary growable list; indexing and enumeration go from the
// oldest item. Pop and Peek on an empty stack give no item rather than failing.
template <class T>
class Stack {
public:
    std::vector<T> list;

    int Count() const { return static_cast<int>(list.size()); }
    const T& operator[](int index) const { return list[static_cast<std::size_t>(index)]; }

    void Push(T item) { list.push_back(std::move(item)); }
    std::optional<T> Pop() {
        if (list.empty())
            return std::nullopt;
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    std::optional<T> Peek() const { return list.empty() ? std::nullopt : std::optional<T>(list.back()); }
    // Removes the first equal item, counting from the oldest.
    void Remove(const T& item) {
        if (auto found = std::find(list.begin(), list.end(), item); found != list.end())
            list.erase(found);
    }
    void Clear() { list.clear(); }

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
};

} // namespace Zibbet::UI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A vector for what most owners never hold (a question's pictures, its tolerances): one pointer
// while empty, a std::vector once something is added.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

template <class T>
class CRareVector {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    CRareVector() = default;
    CRareVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    CRareVector(const CRareVector& other) { *this = other; }
    CRareVector(CRareVector&&) noexcept = default;
    CRareVector& operator=(const CRareVector& other) {
        if (this != &other)
            m_items = other.empty() ? nullptr : std::make_unique<std::vector<T>>(*other.m_items);
        return *this;
    }
    CRareVector& operator=(CRareVector&&) noexcept = default;
    CRareVector& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }

    std::size_t size() const { return m_items ? m_items->size() : 0; }
    bool empty() const { return size() == 0; }
    T& operator[](std::size_t i) { return (*m_items)[i]; }
    const T& operator[](std::size_t i) const { return (*m_items)[i]; }
    T& back() { return m_items->back(); }
    const T& back() const { return m_items->back(); }
    iterator begin() { return m_items ? m_items->begin() : iterator(); }
    iterator end() { return m_items ? m_items->end() : iterator(); }
    const_iterator begin() const { return m_items ? m_items->cbegin() : const_iterator(); }
    const_iterator end() const { return m_items ? m_items->cend() : const_iterator(); }

    void push_back(T item) { Items().push_back(std::move(item)); }
    void clear() { m_items.reset(); }
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        if (first == last)
            m_items.reset();
        else
            Items().assign(first, last);
    }

    bool operator==(const CRareVector& other) const { return Equal(other.begin(), other.end(), other.size()); }
    bool operator==(const std::vector<T>& other) const { return Equal(other.begin(), other.end(), other.size()); }

private:
    std::vector<T>& Items() {
        if (!m_items)
            m_items = std::make_unique<std::vector<T>>();
        return *m_items;
    }
    template <class Iterator>
    bool Equal(Iterator first, Iterator last, std::size_t count) const {
        if (count != size())
            return false;
        for (auto mine = begin(); first != last; ++first, ++mine)
            if (!(*mine == *first))
                return false;
        return true;
    }

    std::unique_ptr<std::vector<T>> m_items;
};

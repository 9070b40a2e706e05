// Owning array of node pointers in display order.
#pragma once

#include "StasheryApi.h"

namespace CoreStashery {

// "after" sentinels: at the front and at the end. Compared by value only.
STASHERY_API extern const void* const pBegin;
STASHERY_API extern const void* const pEnd;

template <class T>
class STASHERY_API List {
public:
    List() noexcept = default;
    ~List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    int GetSize() const noexcept { return m_count; }
    T* operator[](int i) noexcept { return m_items[i]; }
    const T* operator[](int i) const noexcept { return m_items[i]; }

    // Index of element, searched from the last to the first; -1 when absent.
    int GetPos(const void* element) const noexcept;
    // Insertion index behind after: 0 for pBegin, the count for pEnd; -1 when absent.
    int GetPosAfter(const void* after) const noexcept;

    void Add(T* element);
    void Insert(int index, T* element);
    // Throws Error (no text) when after is not in the list; the list is unchanged.
    void Insert(T* element, const void* after);
    void Delete(int index) noexcept;
    void Delete(const T* element) noexcept;
    // Moves element behind after; throws Error (no text) when either is absent.
    void Move(const T* element, const void* after);

    // Deletes every element through its virtual destructor, last to first.
    void DeleteAll() noexcept;

private:
    void IncreaseSize();

    int m_count = 0;
    int m_capacity = 0;
    T** m_items = nullptr;
};

}  // namespace CoreStashery

/*
 * Stores elements as a growable array of pointers whose order is the display order; positions are
 * found by pointer identity, and inserts and moves are placed behind another element or one of two
 * sentinel tokens. Deleting by element only unlinks, while DeleteAll and the destructor free.
 */
#include "List.h"

#include "Errors.h"
#include "Folder.h"
#include "UserObject.h"

#include <cstring>
#include <limits>
#include <new>

namespace CoreStashery {

// Distinct non-null tokens, checked before any list search.
const void* const pBegin = reinterpret_cast<const void*>(1);
const void* const pEnd = reinterpret_cast<const void*>(2);

template <class T>
List<T>::~List() {
    DeleteAll();
    delete[] m_items;
}

template <class T>
void List<T>::DeleteAll() noexcept {
    while (m_count > 0) {
        T* last = m_items[--m_count];
        delete last;
    }
}

template <class T>
int List<T>::GetPos(const void* element) const noexcept {
    for (int i = m_count - 1; i >= 0; --i)
        if (m_items[i] == element) return i;
    return -1;
}

template <class T>
int List<T>::GetPosAfter(const void* after) const noexcept {
    if (after == pBegin) return 0;
    if (after == pEnd) return m_count;
    int i = GetPos(after);
    return i < 0 ? -1 : i + 1;
}

template <class T>
void List<T>::IncreaseSize() {
    if (m_capacity > std::numeric_limits<int>::max() / 2) throw std::bad_alloc();
    // Grows from 16 slots by doubling; the guard above throws before doubling could overflow int.
    int capacity = m_capacity == 0 ? 16 : m_capacity * 2;
    T** items = new T*[capacity];
    if (m_count > 0) std::memcpy(items, m_items, sizeof(T*) * m_count);
    delete[] m_items;
    m_items = items;
    m_capacity = capacity;
}

template <class T>
void List<T>::Add(T* element) {
    if (m_count == m_capacity) IncreaseSize();
    m_items[m_count++] = element;
}

template <class T>
void List<T>::Insert(int index, T* element) {
    if (m_count == m_capacity) IncreaseSize();
    // index must be from 0 to the count; memmove copes with the overlapping shift.
    std::memmove(m_items + index + 1, m_items + index, sizeof(T*) * (m_count - index));
    m_items[index] = element;
    ++m_count;
}

template <class T>
void List<T>::Insert(T* element, const void* after) {
    int at = GetPosAfter(after);
    if (at < 0) throw Error();
    Insert(at, element);
}

template <class T>
void List<T>::Delete(int index) noexcept {
    // Out of range, including -1 from a failed GetPos, does nothing.
    if (index < 0 || index >= m_count) return;
    std::memmove(m_items + index, m_items + index + 1, sizeof(T*) * (m_count - index - 1));
    --m_count;
}

template <class T>
void List<T>::Delete(const T* element) noexcept {
    Delete(GetPos(element));
}

template <class T>
void List<T>::Move(const T* element, const void* after) {
    int from = GetPos(element);
    int to = GetPosAfter(after);
    if (from < 0 || to < 0) throw Error();
    if (from == to) return;
    T* item = m_items[from];
    // Moving forward inserts first so indexes below to stay valid: a,b,c with a behind b gives
    // from 0 and to 2, then a,b,a,c, then b,a,c.
    if (from < to) {
        Insert(to, item);
        Delete(from);
    } else {
        Delete(from);
        Insert(to, item);
    }
}

// The bodies live here, so only these two element types are available.
template class List<Folder>;
template class List<UserObject>;

}  // namespace CoreStashery

// A working array on the stack for the usual lengths, on the heap beyond.
#pragma once

#include "MAPMImpl.h"

#include <cstddef>
#include <new>

namespace APCore {
namespace mapm_detail {

template <class T, std::size_t kLocal = 64>
class Scratch {
public:
    explicit Scratch(std::size_t n) : data_(local_) {
        if (n > kLocal) {
            heap_ = new (std::nothrow) T[n];
            if (heap_ == nullptr) outOfMemory();
            data_ = heap_;
        }
    }
    ~Scratch() { delete[] heap_; }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T* get() { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    T local_[kLocal];
    T* heap_ = nullptr;
    T* data_;
};

}  // namespace mapm_detail
}  // namespace APCore

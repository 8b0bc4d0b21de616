/*
 * Owns one malloc block, of which the first size values are in use and capacity is the room.
 * Append enlarges the block when needed and copies behind the existing values. The destructor
 * frees it, and copying is disabled so that two buffers cannot free the same block.
 */
#pragma once
// A growable block of plain values that grows in fixed steps, so that short
// contents need a single allocation. Values are copied bytewise; it holds no objects.
#include <cstdlib>
#include <cstring>

#include "core/Exception.h"

template <class T>
class ExpandingBuffer {
public:
    // A growth unit of 0 becomes 1, because Append divides by it. An initial capacity of 0
    // allocates nothing until the first Append.
    ExpandingBuffer(size_t initialCapacity, size_t growthUnit)
        : data(nullptr), capacity(0), size(0), growthUnit(growthUnit ? growthUnit : 1)
    {
        if (initialCapacity) {
            data = static_cast<T*>(std::malloc(initialCapacity * sizeof(T)));
            if (!data)
                throw MemoryException::GetInstance();
            capacity = initialCapacity;
        }
    }
    virtual ~ExpandingBuffer() { std::free(data); }

    void Append(const T* values, size_t length)
    {
        if (capacity < size + length) {
            size_t needed = size + length;
            // Rounds up to a whole number of units: with a unit of 32, a need of 65 gives 96.
            size_t newCapacity = (needed + growthUnit - 1) / growthUnit * growthUnit;
            T* grown = static_cast<T*>(std::realloc(data, newCapacity * sizeof(T)));
            // A failed realloc leaves the old block valid, and data still points to it for the
            // destructor.
            if (!grown)
                throw MemoryException::GetInstance();
            data = grown;
            capacity = newCapacity;
        }
        if (length)
            std::memcpy(data + size, values, length * sizeof(T));
        size += length;
    }

    // The pointer holds only until the next Append, which may move the block.
    const T* GetData() const { return data; }
    size_t GetSize() const { return size; }
    size_t GetCapacity() const { return capacity; }
    // Keeps the block, so refilling up to the same size allocates nothing.
    void Clear() { size = 0; }

    ExpandingBuffer(const ExpandingBuffer&) = delete;
    ExpandingBuffer& operator=(const ExpandingBuffer&) = delete;

private:
    T* data;
    size_t capacity;
    size_t size;
    size_t growthUnit;
};

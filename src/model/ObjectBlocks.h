#pragma once

#include "LargeBlocks.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kerfan {

// The many small objects a file's reading makes (its points, their depth blocks, their
// pictures) carved from large blocks (LargeBlocks) instead of allocated one by one: at 10,000
// points the read takes some 25 ms less.
//
// Its limits, which suit objects that live and die with one file:
// - an object keeps its whole block (up to 8 MiB) alive, and the room of objects gone before it
//   is never used again: a point kept in the history or on the clipboard after its file was
//   replaced holds the block it came from;
// - each object takes its size and kCountBytes for the shared count beside it; a standard
//   library whose count takes more fails to compile (Allocator::allocate).
class ObjectBlocks {
public:
    explicit ObjectBlocks(std::uint64_t bytesAtMost) : m_blocks(bytesAtMost) {}

    // Not for a const T, which allocators do not take; a shared_ptr<T> converts to a const one.
    template <typename T, typename... Args> std::shared_ptr<T> Make(Args&&... args) {
        static_assert(!std::is_const_v<T>);
        // Room for the object with its shared count, which live together, and their alignment.
        const auto& block = m_blocks.Room(sizeof(T) + kCountBytes + alignof(std::max_align_t));
        return std::allocate_shared<T>(Allocator<T, T>(block), std::forward<Args>(args)...);
    }

private:
    // Hands out its block's memory in order and gives nothing back: the block goes whole. Made
    // is the object Make makes, whose room was asked for; T is what the library allocates.
    template <typename T, typename Made> struct Allocator {
        using value_type = T;
        template <typename U> struct rebind { using other = Allocator<U, Made>; };
        explicit Allocator(std::shared_ptr<LargeBlocks::Block> from) : block(std::move(from)) {}
        template <typename U> Allocator(const Allocator<U, Made>& other) : block(other.block) {}

        T* allocate(std::size_t n) {
            static_assert(sizeof(T) <= sizeof(Made) + kCountBytes,
                          "the shared count takes more room than Make asks for");
            const std::size_t at = (block->nUsed + alignof(T) - 1) / alignof(T) * alignof(T);
            if (at + n * sizeof(T) > block->nCapacity)
                throw std::bad_alloc();
            block->nUsed = at + n * sizeof(T);
            return reinterpret_cast<T*>(block->memory.get() + at);
        }
        void deallocate(T*, std::size_t) {}

        template <typename U> bool operator==(const Allocator<U, Made>& other) const {
            return block == other.block;
        }

        std::shared_ptr<LargeBlocks::Block> block;
    };

    // What a shared count with its allocator takes beside the object, generously.
    static constexpr std::size_t kCountBytes = 64;

    LargeBlocks m_blocks;
};

} // namespace kerfan

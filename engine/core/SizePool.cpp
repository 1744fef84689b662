#include "engine/core/SizePool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>

namespace engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr size_t kGrain = 16;  // block sizes are multiples of this, which keeps them aligned
constexpr size_t kLargest = 1024;
// Slabs are aligned to their size, so a block finds its pool in its slab's first bytes.
// They are never handed back: the world's high-water mark stays reserved for it.
constexpr size_t kSlab = 64 * 1024;
struct SlabHeader {
  SizePool* owner;
  alignas(kGrain) char blocks[1];
};
constexpr size_t kHeader = offsetof(SlabHeader, blocks);

SlabHeader* SlabOf(void* p) {
  return reinterpret_cast<SlabHeader*>(reinterpret_cast<uintptr_t>(p) & ~(kSlab - 1));
}
size_t Rounded(size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
}  // namespace

SizePool::SizePool(size_t blockSize) : blockSize_(Rounded(blockSize)) {}

bool SizePool::Pooled(size_t size) { return kPooled && size > 0 && size <= kLargest; }

void* SizePool::Take() {
  if (void* b = free_) {
    free_ = *static_cast<void**>(b);
    return b;
  }
  if (static_cast<size_t>(end_ - next_) < blockSize_) {
    auto* slab = static_cast<SlabHeader*>(::operator new(kSlab, std::align_val_t(kSlab)));
    slab->owner = this;
    next_ = reinterpret_cast<char*>(slab) + kHeader;
    end_ = reinterpret_cast<char*>(slab) + kSlab;
  }
  void* p = next_;
  next_ += blockSize_;
  return p;
}

void* SizePool::Allocate(size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  static std::array<std::unique_ptr<SizePool>, kLargest / kGrain> shared;
  auto& pool = shared[(size - 1) / kGrain];
  if (!pool) pool = std::make_unique<SizePool>(size);
  return pool->Take();
}

void SizePool::Free(void* p, size_t size) {
  if (!p) return;
  if (!Pooled(size)) {
    ::operator delete(p);
    return;
  }
  SizePool* owner = SlabOf(p)->owner;
  *static_cast<void**>(p) = owner->free_;
  owner->free_ = p;
}

}  // namespace engine

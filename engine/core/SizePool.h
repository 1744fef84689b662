#pragma once
#include <cstddef>

namespace engine {

// Memory for the world's objects and components, in blocks carved from large slabs. Each
// component class has a pool of its own, so a class's components sit side by side and a
// frame's walk over them stays in the cache; other objects share pools by size. A removed
// one's block goes to the next of its pool. Main thread only, as the world is. Under
// AddressSanitizer every block is its own allocation, so a use after removal is caught.
class SizePool {
 public:
  explicit SizePool(size_t blockSize);
  SizePool(const SizePool&) = delete;
  SizePool& operator=(const SizePool&) = delete;

  // A block of a component class's own pool.
  template <class T>
  static void* AllocateFor() {
    if (!Pooled(sizeof(T))) return ::operator new(sizeof(T));
    static SizePool pool(sizeof(T));
    return pool.Take();
  }
  // A block of the shared pool of its size.
  static void* Allocate(size_t size);
  // Any block of either kind, given its object's size.
  static void Free(void* p, size_t size);

 private:
  static bool Pooled(size_t size);
  void* Take();
  size_t blockSize_;
  void* free_ = nullptr;  // a list through the freed blocks
  char* next_ = nullptr;  // the unused rest of the newest slab
  char* end_ = nullptr;
};

}  // namespace engine

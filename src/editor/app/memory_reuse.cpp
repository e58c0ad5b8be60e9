#include "editor/app/memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plk {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to the largest a project's cut or image usually needs come from the heap
    // (mapped blocks go back to the system when freed), and up to 512 MiB of free heap
    // stays with the process: while a project opens, the previous one's frames and
    // decoded images (two hundred megabytes for a full palette) are still held.
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kKeptFreeHeap = 512 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
#endif
}

}  // namespace plk

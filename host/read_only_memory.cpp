/*
 * Tells whether a byte range lies wholly inside one read-only part of a loaded program or library,
 * by asking the system for its memory map: VirtualQuery on Windows, the ELF program headers
 * elsewhere. Heap and stack addresses give false.
 */
#include "host/read_only_memory.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
#include <link.h>
#endif

namespace talvorn::host {

#if defined(_WIN32)
bool in_read_only_image(const void* address, std::size_t size) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(address, &info, sizeof info) != sizeof info) return false;
  // The low byte holds the basic protection; modifier flags such as PAGE_GUARD lie above it and
  // would spoil the comparison.
  const DWORD protection = info.Protect & 0xff;
  const auto end = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
  return info.State == MEM_COMMIT && info.Type == MEM_IMAGE &&
         (protection == PAGE_READONLY || protection == PAGE_EXECUTE_READ) &&
         reinterpret_cast<std::uintptr_t>(address) + size <= end;
}
#else
bool in_read_only_image(const void* address, std::size_t size) {
  struct Search {
    std::uintptr_t at, end;
    bool read_only;
  } search{reinterpret_cast<std::uintptr_t>(address), reinterpret_cast<std::uintptr_t>(address) + size, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto& s = *static_cast<Search*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD) continue;
          const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (s.at < start || s.at >= start + segment.p_memsz) continue;
          // With a segment from 0x1000 to 0x1200, 16 bytes at 0x11F0 fit and 17 do not. Returning
          // 1 ends the walk, as no other segment can hold the address.
          s.read_only = (segment.p_flags & PF_W) == 0 && s.end <= start + segment.p_memsz;
          return 1;
        }
        return 0;
      },
      &search);
  return search.read_only;
}
#endif

}  // namespace talvorn::host

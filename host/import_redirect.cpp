/*
 * Finds a mapped module's imports from one library by name and overwrites their bound addresses,
 * so that the module's later calls through them land in the host; outside Windows it rewrites
 * nothing and returns 0.
 */
#include "host/import_redirect.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstring>

namespace talvorn::host {

int redirect_imports(void* module, const char* library, const ImportRedirect* redirects, int count) {
  auto* base = static_cast<unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return 0;
  int rewritten = 0;
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name != 0; ++d) {
    if (_stricmp(reinterpret_cast<const char*>(base + d->Name), library) != 0) continue;
    // The names are in the lookup table; the addresses the loader bound are in the address table.
    if (d->OriginalFirstThunk == 0) continue;
    // Entry n of the lookup table names the function whose address is in slot n, so both pointers
    // advance together, past skipped entries too.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal carries a number in place of a name's offset, so it must not be
      // followed as one.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      for (int i = 0; i < count; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), redirects[i].name) != 0) continue;
        DWORD protection = 0;
        // The page holding the slot may be read-only, where the write would fault; its old
        // protection is put back after it.
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(redirects[i].to);
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        ++rewritten;
      }
    }
  }
  return rewritten;
}

}  // namespace talvorn::host

#else

namespace talvorn::host {
int redirect_imports(void*, const char*, const ImportRedirect*, int) { return 0; }
}  // namespace talvorn::host

#endif

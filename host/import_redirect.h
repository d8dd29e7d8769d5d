// Pointing a loaded Windows module's imports of a system library at the host's own functions,
// so that the host answers the module's calls (its LoadLibraryA, GetModuleHandleA, FreeLibrary)
// and sees each call the module makes. Natively the gauges reach the stand-in of those calls
// instead, and there is nothing to redirect.
#pragma once

namespace talvorn::host {

struct ImportRedirect {
  const char* name;  // the imported function, e.g. "LoadLibraryA"
  void* to;          // the host's function, with the same signature and calling convention
};

// Rewrites the module's import table entries of `library` (e.g. "KERNEL32.dll", letter case
// ignored) that name one of `redirects`. Returns how many entries it rewrote.
int redirect_imports(void* module, const char* library, const ImportRedirect* redirects, int count);

}  // namespace talvorn::host

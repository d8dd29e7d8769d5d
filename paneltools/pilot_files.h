// Reading and writing the pilot's files (panel.cfg, its backup, hangar.ini, flight data, the sound
// library): a file is replaced whole, through a partial file beside it that is flushed to the disk
// before it takes the target's place in one rename, so a write that fails half-way, or a machine
// that stops, leaves the target as it was.
//
// Errors come back as the system's reason, with two the pilot is told in words of their own:
// std::errc::permission_denied (Windows refused the write: a folder or file the account may not
// write, such as one below Program Files) and std::errc::device_or_resource_busy (another program
// holds the file open: it is locked).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace talvorn::panelswitch {

namespace fs = std::filesystem;

// The file or folder exists; a path that cannot be looked at counts as absent.
bool is_there(const fs::path& path);
// The file exists and carries the read-only attribute (no owner write permission).
bool is_read_only(const fs::path& path);

// Reads the whole file into `bytes`; a read that ends before the file's size is a failure.
std::error_code read_file(const fs::path& path, std::string& bytes);

// Whether `path`, an existing file, may be written now: read-only, locked by another program and
// refused by the system are told before anything is changed. No error for a file that is not there.
std::error_code check_writable(const fs::path& path);

// Writes `bytes` as `to` through `to` + kPartialSuffix beside it; copies `from` over `to` the same
// way. Returns the failure, if any; then `to` is as it was and the partial file is gone.
inline constexpr std::string_view kPartialSuffix = ".talvorn_partial";
std::error_code write_replacing(std::string_view bytes, const fs::path& to);
std::error_code copy_replacing(const fs::path& from, const fs::path& to);
// Renames `from` over `to` in one step, replacing it, through to the disk.
std::error_code rename_over(const fs::path& from, const fs::path& to);

// A 64-bit FNV-1a digest of the bytes, with their count: what a file held when it was written,
// written down so that a later change of the file is seen.
std::string digest(std::string_view bytes);

}  // namespace talvorn::panelswitch

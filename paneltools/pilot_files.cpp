/*
 * Reads, replaces, moves, probes and fingerprints files for the panel switch. Two sets of helpers
 * with the same names, one over the Windows API and one over POSIX, sit in the unnamed namespace,
 * and the public functions further down are written once over them. A replacement runs from
 * write_replacing into replacing, which has write_durably fill and close the partial file before
 * move_over renames it. The File objects own the open handle, so an early return still closes it.
 */
#include "paneltools/pilot_files.h"

#include <algorithm>
#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace talvorn::panelswitch {

namespace {

#if defined(_WIN32)
// A folder where a file should be: Windows answers "access denied", which is no refusal of
// the pilot's rights.
std::error_code refined(std::error_code error, const fs::path& path) {
  std::error_code ignored;
  if (error == std::errc::permission_denied && fs::is_directory(path, ignored))
    return std::make_error_code(std::errc::is_a_directory);
  return error;
}

// The system's reason, with the two the pilot is told in words of their own.
std::error_code last_error() {
  // Read before any other system call can overwrite the thread's last error. Where last_error() is
  // an argument to refined, it is fetched before the folder test in there runs.
  const DWORD code = GetLastError();
  switch (code) {
    case ERROR_ACCESS_DENIED: return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::make_error_code(std::errc::no_such_file_or_directory);
    default: return std::error_code(static_cast<int>(code), std::system_category());
  }
}

class File {
 public:
  // Reading lets others read and write on; writing lets others only read.
  File(const fs::path& path, DWORD access, DWORD disposition)
      : handle_(CreateFileW(path.c_str(), access,
                            access == GENERIC_READ ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                                   : FILE_SHARE_READ,
                            nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~File() {
    if (open()) CloseHandle(handle_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }
  // Closes now, so that a failure to close is seen.
  bool close() {
    const bool closed = CloseHandle(handle_) != 0;
    // The destructor tests for this value, so the handle is not closed a second time.
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

std::error_code read_whole(const fs::path& path, std::string& bytes) {
  File file(path, GENERIC_READ, OPEN_EXISTING);
  if (!file.open()) return refined(last_error(), path);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.handle(), &size)) return last_error();
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    // ReadFile counts in 32 bits, so a piece is capped at 1 MiB: 2,500,000 bytes are asked for as
    // 1,048,576, 1,048,576 and 402,848. After a short read the loop asks for the rest.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!ReadFile(file.handle(), bytes.data() + done, want, &got, nullptr)) return last_error();
    if (got == 0) return std::make_error_code(std::errc::io_error);  // the file ended early
    done += got;
  }
  return {};
}

// Success is reported only after the flush and a checked close, because the caller renames the
// file next. After a failure the destructor has closed the file before the caller deletes it; the
// sharing mode would refuse the deletion while it was open.
std::error_code write_durably(const fs::path& path, std::string_view bytes) {
  File file(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (!file.open()) return refined(last_error(), path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file.handle(), bytes.data() + done, want, &wrote, nullptr)) return last_error();
    done += wrote;
  }
  if (!FlushFileBuffers(file.handle())) return last_error();
  if (!file.close()) return last_error();
  return {};
}

std::error_code move_over(const fs::path& from, const fs::path& to) {
  // Copying is not allowed as a fallback, so a move to another volume fails instead of becoming a
  // copy that could stop half-way.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return refined(last_error(), to);
  return {};
}

std::error_code open_for_writing(const fs::path& path) {
  // Opening for writing, without changing a byte, asks the system what a write would meet.
  File file(path, GENERIC_WRITE, OPEN_EXISTING);
  return file.open() ? std::error_code() : refined(last_error(), path);
}
#else
std::error_code last_error() { return std::error_code(errno, std::generic_category()); }

class File {
 public:
  File(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int fd() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::error_code read_whole(const fs::path& path, std::string& bytes) {
  std::error_code error;
  // The size is fixed here: bytes appended later are not read, and a file that has shrunk by the
  // time it is read ends in io_error.
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return error;
  File file(path, O_RDONLY);
  if (file.fd() < 0) return last_error();
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.fd(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return last_error();
    if (got == 0) return std::make_error_code(std::errc::io_error);  // the file ended early
    done += static_cast<std::size_t>(got);
  }
  return {};
}

std::error_code write_durably(const fs::path& path, std::string_view bytes) {
  File file(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (file.fd() < 0) return last_error();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return last_error();
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(file.fd()) != 0) return last_error();
  if (!file.close()) return last_error();
  return {};
}

std::error_code move_over(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  return error;
}

std::error_code open_for_writing(const fs::path& path) {
  File file(path, O_WRONLY);
  return file.fd() >= 0 ? std::error_code() : last_error();
}
#endif

// Writes `to` through its partial file: `write` fills the partial file, which then replaces `to`.
template <class Write>
std::error_code replacing(const fs::path& to, Write write) {
  fs::path partial = to;
  // Appended to the name, not added as a path element: panel.cfg gives panel.cfg.talvorn_partial
  // in the same folder, so the rename has no volume to cross.
  partial += kPartialSuffix;
  std::error_code error = write(partial);
  if (!error) error = move_over(partial, to);
  if (error) {
    std::error_code ignored;
    // Only a regular file is removed, so a folder that bears the partial name stays. The removal's
    // own error is dropped, and the first failure is the one returned.
    if (fs::is_regular_file(partial, ignored)) fs::remove(partial, ignored);
  }
  return error;
}

}  // namespace

bool is_there(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

bool is_read_only(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

std::error_code read_file(const fs::path& path, std::string& bytes) { return read_whole(path, bytes); }

std::error_code rename_over(const fs::path& from, const fs::path& to) { return move_over(from, to); }

std::error_code check_writable(const fs::path& path) {
  std::error_code ignored;
  if (!is_there(path)) return {};
  // The folder and read-only tests come before the open, since Windows would answer both with
  // "access denied" and the caller could not tell them from missing rights.
  if (fs::is_directory(path, ignored)) return std::make_error_code(std::errc::is_a_directory);
  if (is_read_only(path)) return std::make_error_code(std::errc::read_only_file_system);
  return open_for_writing(path);
}

std::error_code write_replacing(std::string_view bytes, const fs::path& to) {
  return replacing(to, [&](const fs::path& partial) { return write_durably(partial, bytes); });
}

std::error_code copy_replacing(const fs::path& from, const fs::path& to) {
  std::string bytes;
  // The source is read whole before anything is written, so an unreadable source creates no
  // partial file. Only the bytes are carried over, not the source's attributes.
  if (std::error_code error = read_file(from, bytes)) return error;
  return write_replacing(bytes, to);
}

std::string digest(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : bytes) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and would
    // disturb the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char text[48];
  // Decimal count, a space and 16 zero-padded hex digits: empty input gives "0 cbf29ce484222325".
  // The longest text takes 20 + 1 + 16 characters and a terminator, 38 in all, which fits the
  // buffer.
  std::snprintf(text, sizeof text, "%zu %016llx", bytes.size(), static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace talvorn::panelswitch

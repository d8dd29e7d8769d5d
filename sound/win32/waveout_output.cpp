/*
 * Plays 16-bit mono blocks through waveOut and counts the frames the device is done with. write
 * fills a free buffer and queues it, and the device later marks it done and signals the event.
 * collect, run by has_room, write, heard and flush, then frees the buffer and adds its frames to
 * the count.
 */
#include "sound/win32/waveout_output.h"

#include <algorithm>
#include <cstring>

namespace talvorn::sound {

std::unique_ptr<WaveOutput> WaveOutput::open() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kOutputRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kOutputRate * 2;
  // Auto-reset and unsignalled at first: a wait that succeeds uses up the signal.
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (done == nullptr) return nullptr;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT) !=
      MMSYSERR_NOERROR) {
    CloseHandle(done);
    return nullptr;
  }
  return std::unique_ptr<WaveOutput>(new WaveOutput(device, done));
}

WaveOutput::WaveOutput(HWAVEOUT device, HANDLE done) : device_(device), done_(done) {
  for (Buffer& b : buffers_) {
    b.header.lpData = reinterpret_cast<LPSTR>(b.frames.data());
    b.header.dwBufferLength = static_cast<DWORD>(b.frames.size() * sizeof(std::int16_t));
    waveOutPrepareHeader(device_, &b.header, sizeof b.header);
  }
}

// The order matters: waveOut will not unprepare a queued buffer or close while one is queued, and
// the event must outlive the device that signals it.
WaveOutput::~WaveOutput() {
  waveOutReset(device_);
  for (Buffer& b : buffers_) waveOutUnprepareHeader(device_, &b.header, sizeof b.header);
  waveOutClose(device_);
  CloseHandle(done_);
}

void WaveOutput::collect() {
  for (Buffer& b : buffers_) {
    // The device sets the flag from its own thread.
    const DWORD flags = *static_cast<volatile DWORD*>(&b.header.dwFlags);
    if (b.queued && (flags & WHDR_DONE) != 0) {
      b.queued = false;
      // The header's length is that of the block written, so a short block counts only its own
      // frames.
      heard_ += b.header.dwBufferLength / sizeof(std::int16_t);
    }
  }
}

bool WaveOutput::has_room() {
  collect();
  return std::any_of(buffers_.begin(), buffers_.end(), [](const Buffer& b) { return !b.queued; });
}

// Call only when has_room says so: with both buffers queued the block is dropped.
void WaveOutput::write(std::span<const std::int16_t> block) {
  collect();
  for (Buffer& b : buffers_) {
    if (b.queued) continue;
    const std::size_t n = std::min(block.size(), b.frames.size());
    std::memcpy(b.frames.data(), block.data(), n * sizeof(std::int16_t));
    b.header.dwBufferLength = static_cast<DWORD>(n * sizeof(std::int16_t));
    // Clears the done flag alone, since waveOutWrite needs the prepared flag kept.
    b.header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    // A device that refuses the block has played it as far as the stream's timing goes.
    if (waveOutWrite(device_, &b.header, sizeof b.header) == MMSYSERR_NOERROR) b.queued = true;
    else heard_ += n;
    return;
  }
}

std::uint64_t WaveOutput::heard() {
  collect();
  return heard_;
}

// Frames cut off here still count as heard.
void WaveOutput::flush() {
  waveOutReset(device_);  // every queued buffer comes back marked done
  collect();
}

void WaveOutput::wait(std::chrono::milliseconds most) { WaitForSingleObject(done_, static_cast<DWORD>(most.count())); }

}  // namespace talvorn::sound

#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace rh {

// Reads a whole regular file of at most `maxBytes` into `out`. A directory, a FIFO, a device
// or a file that is too large is refused without reading it (a FIFO would block, a directory
// reads as a huge size); false with `error` ("not a regular file", ...).
bool ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes, std::string& out,
                     std::string& error);

}  // namespace rh

#pragma once
// Ogg Vorbis encoding of mono float samples.

#include <string>
#include <vector>

namespace assetgen {

// Encodes samples in [-1, 1] at the given rate (VBR quality -0.1..1) and writes the file
// atomically. Throws naming the path when the encoder refuses the settings or the write fails.
void write_ogg_vorbis(const std::string& path, const std::vector<float>& samples, int rate,
                      float quality);

}  // namespace assetgen

#pragma once

#include <functional>
#include <string>

namespace eng {

// The playing time in seconds of an Ogg Vorbis file, from its first and last pages (the sample
// rate and the last granule position). 0 when the file is missing or not Ogg Vorbis.
double ogg_vorbis_seconds(const std::string& path);
// Its channel count and sample rate from the first page; zeros when the file is missing or not
// Ogg Vorbis.
struct OggVorbisLayout {
    int channels = 0;
    int rate = 0;
};
OggVorbisLayout ogg_vorbis_layout(const std::string& path);

// Looks up the length of files named under `asset_dir`, reading each file once.
std::function<double(const std::string& file)> ogg_lengths_in(std::string asset_dir);

}  // namespace eng

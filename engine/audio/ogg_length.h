#pragma once

#include <functional>
#include <string>

namespace eng {

// The playing time in seconds of an Ogg Vorbis file, from its first and last pages (the sample
// rate and the last granule position). 0 when the file is missing or not Ogg Vorbis.
double ogg_vorbis_seconds(const std::string& path);
// Its channel count from the first page; 0 when the file is missing or not Ogg Vorbis.
int ogg_vorbis_channels(const std::string& path);

// Looks up the length of files named under `asset_dir`, reading each file once.
std::function<double(const std::string& file)> ogg_lengths_in(std::string asset_dir);

}  // namespace eng

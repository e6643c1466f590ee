/*
 * Encodes mono float samples into an Ogg Vorbis file inside the callback given to
 * write_atomically. Data passes through four stages: samples enter the analysis buffer in chunks,
 * blocks come out and are compressed into packets, packets enter the Ogg stream, and finished
 * pages go to disk. The libvorbis calls depend on this order, and the three header packets must
 * precede any audio. Failures are thrown as exceptions, with Encoder releasing the library state
 * on every exit.
 */
#include "vorbis_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "atomic_file.hpp"

namespace assetgen {
namespace {

// Cleanup runs in reverse order of setup. The dsp flag stays false until stream, block and
// analysis state exist, so a throw before that clears only vc and vi.
struct Encoder {
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    bool dsp = false;
    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Encoder() {
        if (dsp) {
            ogg_stream_clear(&os);
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

// A short count from either write is a failure. The error names path, the final file, since the
// caller writes to a temporary one.
void write_page(std::FILE* f, const ogg_page& page, const std::string& path) {
    if (std::fwrite(page.header, 1, page.header_len, f) != size_t(page.header_len) ||
        std::fwrite(page.body, 1, page.body_len, f) != size_t(page.body_len))
        throw std::runtime_error(path + ": write failed");
}

}  // namespace

void write_ogg_vorbis(const std::string& path, const std::vector<float>& samples, int rate,
                      float quality) {
    write_atomically(path, [&](const std::string& temp) {
        Encoder enc;
        if (vorbis_encode_init_vbr(&enc.vi, 1, rate, quality) != 0)
            throw std::runtime_error(path + ": the Vorbis encoder refused rate " +
                                     std::to_string(rate));
        vorbis_comment_add_tag(&enc.vc, "ENCODER", "skorrath assetgen");
        vorbis_analysis_init(&enc.vd, &enc.vi);
        vorbis_block_init(&enc.vd, &enc.vb);
        // A serial derived from the length keeps the output identical between builds.
        ogg_stream_init(&enc.os, static_cast<int>(samples.size() * 2654435761u));
        enc.dsp = true;

        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(temp.c_str(), "wb"),
                                                          std::fclose);
        if (!f) throw std::runtime_error(path + ": cannot create file");

        ogg_packet header, header_comm, header_code;
        vorbis_analysis_headerout(&enc.vd, &enc.vc, &header, &header_comm, &header_code);
        ogg_stream_packetin(&enc.os, &header);
        ogg_stream_packetin(&enc.os, &header_comm);
        ogg_stream_packetin(&enc.os, &header_code);
        // Flushing forces the headers onto pages of their own, so audio begins on a fresh page as
        // the Vorbis format requires.
        ogg_page page;
        while (ogg_stream_flush(&enc.os, &page) != 0) write_page(f.get(), page, path);

        const size_t chunk = 4096;
        size_t pos = 0;
        bool eos = false;
        while (!eos) {
            // For 10000 samples n runs 4096, 4096, 1808 and then 0.
            size_t n = std::min(chunk, samples.size() - pos);
            if (n == 0) {
                // Writing zero samples marks the end of input, which lets the encoder flag its
                // last packet; the loop ends once the page carrying that flag is written.
                vorbis_analysis_wrote(&enc.vd, 0);
            } else {
                float** buffer = vorbis_analysis_buffer(&enc.vd, static_cast<int>(n));
                for (size_t i = 0; i < n; ++i)
                    buffer[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
                vorbis_analysis_wrote(&enc.vd, static_cast<int>(n));
                pos += n;
            }
            while (vorbis_analysis_blockout(&enc.vd, &enc.vb) == 1) {
                vorbis_analysis(&enc.vb, nullptr);
                vorbis_bitrate_addblock(&enc.vb);
                ogg_packet op;
                while (vorbis_bitrate_flushpacket(&enc.vd, &op)) {
                    ogg_stream_packetin(&enc.os, &op);
                    // A page comes out only when enough data has gathered or the stream ends, so
                    // one packet may yield none.
                    while (!eos && ogg_stream_pageout(&enc.os, &page) != 0) {
                        write_page(f.get(), page, path);
                        if (ogg_page_eos(&page)) eos = true;
                    }
                }
            }
        }
        // Buffered data can still fail to reach the disk here, and the unique_ptr discards the
        // result of fclose.
        if (std::fflush(f.get()) != 0) throw std::runtime_error(path + ": write failed");
    });
}

}  // namespace assetgen

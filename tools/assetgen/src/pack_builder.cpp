/*
 * Turns a manifest into files under one output directory by queuing a job per asset, sorting the
 * queue by cost and letting a pool of threads drain it. The threads share the job list, an atomic
 * index that hands out work, a picture counter and a record of the first error. The list must be
 * complete and sorted before the first thread starts, because workers read it without a lock.
 * Errors are carried back to the calling thread and rethrown there once the pool has joined.
 */
#include "pack_builder.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "atomic_file.hpp"
#include "canvas.hpp"
#include "painters.hpp"
#include "vorbis_writer.hpp"
#include "words.hpp"

namespace assetgen {
namespace {

struct Job {
    double cost;  // rough weight so the long music tracks start first
    std::function<void()> run;
};

// A non-empty source replaces the system font directory and the entry's own file name, so every
// font entry is then copied from that one path.
void copy_font(const FontEntry& font, const std::string& source, const std::string& out) {
    std::filesystem::path from =
        source.empty() ? std::filesystem::path("/usr/share/fonts/truetype/dejavu") / font.source
                       : std::filesystem::path(source);
    if (!std::filesystem::is_regular_file(from))
        throw std::runtime_error(font.name + ": font source " + from.string() +
                                 " not found (install fonts-dejavu-core)");
    write_atomically(out, [&](const std::string& temp) {
        // The error_code overload keeps copy_file from throwing its own filesystem error, so the
        // message can name the font.
        std::error_code ec;
        std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) throw std::runtime_error(font.name + ": cannot copy " + from.string());
    });
}

}  // namespace

BuildReport build_pack(const Manifest& manifest, const BuildOptions& options) {
    const Painters& painters = all_painters();
    std::filesystem::create_directories(options.out_dir);
    std::vector<Job> jobs;
    std::atomic<int> pictures{0};
    for (const auto& p : manifest.pictures) {
        // The entry is copied into the job, while painters, options and the counter are held by
        // reference; those outlive the job because the pool is joined before build_pack returns.
        // Cost is area based: 400 by 200 pixels gives 2.0. The cast to double comes first so the
        // product is not computed in int.
        jobs.push_back({double(p.width) * p.height / 40000.0, [&, p] {
                            reset_drew_words();
                            cairo_surface_t* s = render_picture(p, painters);
                            try {
                                if (options.pictures_with_words && !drew_words()) {
                                    // This return bypasses the destroy at the end, so the surface
                                    // is released here, and the picture is not counted.
                                    cairo_surface_destroy(s);
                                    return;
                                }
                                save_png(s, options.out_dir + "/" + p.name);
                                ++pictures;
                            } catch (...) {
                                cairo_surface_destroy(s);
                                throw;
                            }
                            cairo_surface_destroy(s);
                        }});
    }
    for (const auto& s : manifest.sounds) {
        if (options.pictures_with_words) break;
        jobs.push_back(
            {s.seconds * 30.0, [&, s] {
                 auto it = painters.sounds.find(s.painter);
                 if (it == painters.sounds.end())
                     throw std::runtime_error(s.name + ": unknown painter \"" + s.painter + "\"");
                 std::vector<float> samples;
                 try {
                     samples = it->second(s, kSoundRate);
                 } catch (const std::exception& e) {
                     throw std::runtime_error(s.name + ": " + e.what());
                 }
                 if (samples.empty()) throw std::runtime_error(s.name + ": no samples made");
                 write_ogg_vorbis(options.out_dir + "/" + s.name, samples, kSoundRate, 0.3f);
             }});
    }
    // The scalable icon beside the PNG ones, where the pack has them (the icon has no words).
    if (!options.pictures_with_words &&
        std::any_of(manifest.pictures.begin(), manifest.pictures.end(),
                    [](const PictureEntry& p) { return p.name == "icons/skorrath_256.png"; })) {
        jobs.push_back(
            {1.0, [&] { write_app_icon_svg(options.out_dir + "/icons/skorrath.svg", 256); }});
    }
    for (const auto& f : manifest.fonts) {
        if (options.pictures_with_words) break;
        jobs.push_back(
            {1.0, [&, f] { copy_font(f, options.font_source, options.out_dir + "/" + f.name); }});
    }
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.cost > b.cost; });

    // An explicit thread count is used as given, without the cap of 8. hardware_concurrency may
    // return 0 when unknown, which the clamp raises to 1.
    int threads = options.threads > 0 ? options.threads
                                      : std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex error_mutex;
    std::string first_error;
    auto worker = [&] {
        for (;;) {
            // The atomic increment gives each index to one worker only. After a failure no new job
            // starts, but jobs already running finish.
            size_t i = next++;
            if (i >= jobs.size() || failed) return;
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(error_mutex);
                // exchange returns the old value, so only the first failure stores its message;
                // later ones are dropped.
                if (!failed.exchange(true)) first_error = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (failed) throw std::runtime_error(first_error);
    if (options.pictures_with_words) return {pictures, 0, 0};
    // Reaching this point means no job failed, so the manifest sizes equal the sounds and fonts
    // written. The SVG icon is not counted.
    return {pictures, int(manifest.sounds.size()), int(manifest.fonts.size())};
}

}  // namespace assetgen

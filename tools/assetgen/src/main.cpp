// assetgen: draws the Skorrath asset pack from its manifest.
//   assetgen --manifest FILE --out DIR [--font-source TTF] [--threads N]
//   assetgen --manifest FILE --out DIR --words CATALOGUE.mo   (only the pictures with words, in
//                                                               the catalogue's language)
//   assetgen --manifest FILE --contact-sheet OUT.png [--painters a,b,c]
//   assetgen --manifest FILE --bounds a,b,c   (drawn bounds on each canvas: "crop" values)

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "canvas.hpp"
#include "contact_sheet.hpp"
#include "cropping.hpp"
#include "engine/text/mo_catalogue.h"
#include "manifest.hpp"
#include "pack_builder.hpp"
#include "words.hpp"

namespace {

// One line per picture of the listed painters: name, then the drawn box on its canvas.
void print_bounds(const assetgen::Manifest& manifest, const std::string& painters) {
    // Wrapping both the list and the painter's name in commas makes whole names match: "chest" is
    // found in ",monster,chest,", while "monst" is not. A space after a comma would count as part
    // of the name.
    const std::string list = "," + painters + ",";
    for (const auto& p : manifest.pictures) {
        if (list.find("," + p.painter + ",") == std::string::npos) continue;
        cairo_surface_t* s = assetgen::render_canvas(p, assetgen::all_painters());
        auto box = assetgen::drawn_bounds(s);
        cairo_surface_destroy(s);
        if (box)
            std::printf("%s %d %d %d %d\n", p.name.c_str(), box->x, box->y, box->width,
                        box->height);
    }
}

}  // namespace

// Reads the options first, then does the work in one try block. Exit code 2 stands for a wrong
// command line, 1 for an exception from the work and 0 for success. Bounds, contact sheet and pack
// are independent steps, so one run can do several of them, in that order.
int main(int argc, char** argv) {
    std::string manifest_path, out_dir, font_source, sheet, sheet_painters, bounds_painters,
        words_catalogue;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and moves i past it, which works because i
        // is captured by reference; otherwise the loop would read the value as an option. If
        // nothing follows the option, the program ends here with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--manifest")
            manifest_path = value();
        else if (a == "--out")
            out_dir = value();
        else if (a == "--font-source")
            font_source = value();
        else if (a == "--threads")
            threads = std::atoi(value().c_str());
        else if (a == "--contact-sheet")
            sheet = value();
        else if (a == "--bounds")
            bounds_painters = value();
        else if (a == "--painters")
            sheet_painters = value();
        else if (a == "--words")
            words_catalogue = value();
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // A manifest is needed in each mode, together with at least one output. --painters and --words
    // refine another mode, so neither counts as an output.
    if (manifest_path.empty() || (out_dir.empty() && sheet.empty() && bounds_painters.empty())) {
        std::fprintf(stderr,
                     "usage: assetgen --manifest FILE (--out DIR | --contact-sheet OUT.png)\n");
        return 2;
    }
    try {
        // Taken before the manifest is read, so the time printed at the end also covers loading
        // and any bounds or contact sheet made in the same run.
        auto start = std::chrono::steady_clock::now();
        assetgen::Manifest manifest = assetgen::load_manifest(manifest_path);
        if (!bounds_painters.empty()) print_bounds(manifest, bounds_painters);
        if (!sheet.empty()) assetgen::write_contact_sheet(manifest, sheet, sheet_painters);
        // Declared outside the if because its address is handed to set_words_catalogue: it has to
        // live until build_pack below has returned.
        eng::MoCatalogue catalogue;
        if (!words_catalogue.empty()) {
            std::ifstream in(words_catalogue, std::ios::binary);
            // The stream is tested first, so load() is not tried on a file that did not open.
            if (!in || !catalogue.load(
                           {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}))
                throw std::runtime_error(words_catalogue + " is no readable caption catalogue");
            assetgen::set_words_catalogue(&catalogue);
        }
        if (!out_dir.empty()) {
            assetgen::BuildReport r = assetgen::build_pack(
                manifest, {out_dir, font_source, threads, !words_catalogue.empty()});
            double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("assetgen: %d pictures, %d sounds, %d fonts in %.1f s\n", r.pictures,
                        r.sounds, r.fonts, secs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}

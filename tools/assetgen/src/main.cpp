// assetgen: draws the Skorrath asset pack from its manifest.
//   assetgen --manifest FILE --out DIR [--font-source TTF] [--threads N]
//   assetgen --manifest FILE --contact-sheet OUT.png [--painters a,b,c]

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "contact_sheet.hpp"
#include "manifest.hpp"
#include "pack_builder.hpp"

int main(int argc, char** argv) {
    std::string manifest_path, out_dir, font_source, sheet, sheet_painters;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        else if (a == "--painters")
            sheet_painters = value();
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (manifest_path.empty() || (out_dir.empty() && sheet.empty())) {
        std::fprintf(stderr,
                     "usage: assetgen --manifest FILE (--out DIR | --contact-sheet OUT.png)\n");
        return 2;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        assetgen::Manifest manifest = assetgen::load_manifest(manifest_path);
        if (!sheet.empty()) assetgen::write_contact_sheet(manifest, sheet, sheet_painters);
        if (!out_dir.empty()) {
            assetgen::BuildReport r =
                assetgen::build_pack(manifest, {out_dir, font_source, threads});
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

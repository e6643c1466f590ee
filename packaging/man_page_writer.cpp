// Writes the man page: the template with its OPTIONS line filled in from the option table, so
// the page and --help cannot tell different stories. Usage: man_page_writer TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <string>

#include "host/common/options.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: man_page_writer TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "man_page_writer: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::string page;
    bool filled = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".\\\" OPTIONS:", 0) == 0) {
            page += skr::options_roff();
            filled = true;
        } else {
            page += line + '\n';
        }
    }
    if (!filled) {
        std::cerr << "man_page_writer: " << argv[1] << " has no OPTIONS line to fill\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "man_page_writer: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

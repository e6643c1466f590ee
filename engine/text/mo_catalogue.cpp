/*
 * Parses a compiled gettext catalogue held in memory into a map from English text to translation.
 * load() finds the byte order from the magic number, then reads two parallel tables through a
 * Reader, whose ok flag turns false at the first read out of bounds and stays so. The map is
 * replaced only after a complete read, so a damaged file leaves it empty.
 */
#include "engine/text/mo_catalogue.h"

#include <cstdint>

namespace eng {
namespace {

constexpr uint32_t kMagic = 0x950412de;

struct Reader {
    const std::string& bytes;
    bool swapped = false;
    bool ok = true;

    uint32_t word(size_t at) {
        // Written as a subtraction after the size test, so a huge offset cannot wrap round and
        // pass.
        if (at > bytes.size() || bytes.size() - at < 4) {
            ok = false;
            return 0;
        }
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return swapped ? (uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3])
                       : (uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0]);
    }
    // The string of table entry i of the table at `table`.
    std::string entry(uint32_t table, uint32_t i) {
        // Each table entry is 8 bytes, length then offset: entry 3 of a table at 28 is read at 52
        // and 56.
        const uint32_t length = word(table + size_t{i} * 8),
                       offset = word(table + size_t{i} * 8 + 4);
        if (!ok || offset > bytes.size() || bytes.size() - offset < length) {
            ok = false;
            return "";
        }
        return bytes.substr(offset, length);
    }
};

}  // namespace

bool MoCatalogue::load(const std::string& bytes) {
    messages_.clear();
    Reader r{bytes};
    if (r.word(0) != kMagic) {
        r.swapped = true;
        if (r.word(0) != kMagic) return false;
    }
    const uint32_t count = r.word(8), originals = r.word(12), translations = r.word(16);
    std::unordered_map<std::string, std::string> read;
    for (uint32_t i = 0; r.ok && i < count; ++i) {
        std::string english = r.entry(originals, i);
        std::string shown = r.entry(translations, i);
        // The header (empty id), messages with a context and plural forms are not captions here.
        if (english.empty() || english.find('\x04') != std::string::npos ||
            english.find('\0') != std::string::npos)
            continue;
        // emplace keeps the first of two messages with the same id. An empty translation is stored
        // as well; tr() then shows the English.
        read.emplace(std::move(english), std::move(shown));
    }
    if (!r.ok) return false;
    messages_ = std::move(read);
    return true;
}

const char* MoCatalogue::find(const char* english) const {
    // The returned pointer points into messages_ and is valid until the next load() or the
    // catalogue's end.
    auto it = messages_.find(english);
    return it == messages_.end() ? nullptr : it->second.c_str();
}

}  // namespace eng

#include "game/format/gold_format.h"

#include <cctype>
#include <cstdio>

namespace skr {
namespace {

// An amount above `above` moves to the next unit; the first unit whose threshold is not
// passed is the one shown.
struct GoldUnit {
    uint64_t above;
    const char* letter;
    double scale;
};

constexpr GoldUnit kUnitsLargestFirst[] = {
    {999999999999999999ULL, "E", 1e-18},
    {999999999999999ULL, "P", 1e-15},
    {999999999999ULL, "T", 1e-12},
    {999999999ULL, "G", 1e-9},
    {999999ULL, "M", 1e-6},
    {999ULL, "K", 1e-3},
};

const GoldUnit* unit_of(uint64_t v) {
    for (const GoldUnit& unit : kUnitsLargestFirst) {
        if (v > unit.above) {
            return &unit;
        }
    }
    return nullptr;
}

}  // namespace

std::string return_gold_unit(uint64_t v) {
    const GoldUnit* unit = unit_of(v);
    return unit ? unit->letter : "";
}

float return_gold_label(uint64_t v) {
    const GoldUnit* unit = unit_of(v);
    return unit ? static_cast<float>(static_cast<double>(v) * unit->scale) : 0.01f;
}

std::string gold_text(uint64_t v, int decimals) {
    const float mantissa = return_gold_label(v);
    const std::string unit = return_gold_unit(v);
    char text[64];
    if (static_cast<double>(mantissa) <= 0.02) {
        std::snprintf(text, sizeof text, "%llu%s", static_cast<unsigned long long>(v),
                      unit.c_str());
    } else {
        std::snprintf(text, sizeof text, "%.*f%s", decimals, static_cast<double>(mantissa),
                      unit.c_str());
    }
    return text;
}

std::string gold_counter_text(uint64_t v) { return gold_text(v, 2); }

std::string gold_amount_text(uint64_t v) { return gold_text(v, 1); }

uint64_t add_gold(uint64_t gold, uint64_t amount) {
    if (gold >= kGoldMax || amount >= kGoldMax - gold) {
        return kGoldMax;
    }
    return gold + amount;
}

std::string gold_save_text(uint64_t gold) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(gold));
    return text;
}

uint64_t parse_gold_text(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A negative amount would wrap to nearly the largest gold there is; a damaged save is
    // better read as no gold at all.
    uint64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        if (value > (kGoldMax - digit) / 10) {
            value = kGoldMax + 1;  // past the signed range: stays there whatever follows
            continue;
        }
        value = value * 10 + digit;
    }
    if (negative) {
        return 0;
    }
    return value > kGoldMax ? kGoldMax : value;
}

}  // namespace skr

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skr {

// Gold never grows past the largest signed 64-bit value, so the save text always reads back.
inline constexpr uint64_t kGoldMax = 9223372036854775807ULL;

// Unit letter of an amount: "" below 1000, then K, M, G, T, P, E.
std::string return_gold_unit(uint64_t v);
// Mantissa shown with the unit letter, in [1, 1000) before rounding; 0.01 below 1000.
float return_gold_label(uint64_t v);

// Label text of an amount: the plain integer below 1000, else the mantissa with `decimals`
// decimals followed by the unit letter.
std::string gold_text(uint64_t v, int decimals);
// The hero bar's gold counter: two decimals ("1.23K").
std::string gold_counter_text(uint64_t v);
// Costs and amounts on buttons, notices and reward texts: one decimal ("1.2K").
std::string gold_amount_text(uint64_t v);

// gold + amount, saturating at kGoldMax. Every gain of gold goes through here.
uint64_t add_gold(uint64_t gold, uint64_t amount);

// Decimal text written to the save.
std::string gold_save_text(uint64_t gold);
// Reads the saved text as a signed 64-bit decimal: text without a leading number gives 0, a
// negative number gives 0 and a number past the signed range gives kGoldMax.
uint64_t parse_gold_text(std::string_view text);

}  // namespace skr

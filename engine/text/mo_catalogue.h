#pragma once

#include <string>
#include <unordered_map>

#include "engine/text/captions.h"

namespace eng {

// A caption catalogue read from a compiled gettext catalogue (.mo), for platforms without libintl
// and for tools. Only singular messages without context are kept.
class MoCatalogue : public CaptionCatalogue {
  public:
    // Reads the bytes of a .mo file; false (and an empty catalogue) when they are not one.
    bool load(const std::string& bytes);
    const char* find(const char* english) const override;
    // English caption -> translation, every message read.
    const std::unordered_map<std::string, std::string>& messages() const { return messages_; }

  private:
    std::unordered_map<std::string, std::string> messages_;
};

}  // namespace eng

#include "engine/core/services.h"

namespace eng {
namespace {
Services g_services;
}

Services& services() { return g_services; }
void set_services(const Services& s) { g_services = s; }

}  // namespace eng

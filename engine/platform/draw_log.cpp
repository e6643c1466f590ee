/*
 * Keeps one process-wide draw observer; an empty one is reported as a null pointer.
 */
#include "engine/platform/draw_log.h"

namespace eng {
namespace {
DrawObserver g_observer;
}  // namespace

void set_draw_observer(DrawObserver observer) { g_observer = std::move(observer); }

const DrawObserver* draw_observer() { return g_observer ? &g_observer : nullptr; }

}  // namespace eng

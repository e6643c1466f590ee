/*
 * Checks how a renderer is chosen, from table rows that need no window or GL context. The choice
 * combines the kind asked for with a probe of the machine, and the probe in turn reads an
 * environment variable. Kind names and GL driver strings are parsed separately, so each test
 * covers one step by itself.
 */
#include "engine/ports/sdl/renderer_choice.h"

#include <gtest/gtest.h>

#include "scoped_env.h"

namespace {

using eng::GraphicsProbe;
using eng::RendererKind;

// An explicit request comes back unchanged even when the probe speaks against it; the flags decide
// only for Automatic. There {true, true} still gives Software, so the second flag outweighs the
// first.
TEST(RendererChoice, AutomaticAvoidsGlWhereItWouldBeSoftwareAnyway) {
    struct Case {
        const char* name;
        RendererKind asked;
        GraphicsProbe probe;
        RendererKind chosen;
    };
    const Case cases[] = {
        {"a GPU", RendererKind::Automatic, {true, false}, RendererKind::Accelerated},
        {"no GPU (a virtual X server)",
         RendererKind::Automatic,
         {false, false},
         RendererKind::Software},
        {"Mesa told to rasterise", RendererKind::Automatic, {true, true}, RendererKind::Software},
        {"asked for GL without a GPU",
         RendererKind::Accelerated,
         {false, false},
         RendererKind::Accelerated},
        {"asked for software with a GPU",
         RendererKind::Software,
         {true, false},
         RendererKind::Software},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::resolve_renderer(c.asked, c.probe), c.chosen);
    }
}

TEST(RendererChoice, NamesRoundTripAndOthersAreRefused) {
    for (RendererKind k :
         {RendererKind::Automatic, RendererKind::Accelerated, RendererKind::Software}) {
        // Starts at a kind other than k, so a parser that returns true without writing its result
        // fails the comparison.
        RendererKind back =
            k == RendererKind::Software ? RendererKind::Automatic : RendererKind::Software;
        ASSERT_TRUE(eng::parse_renderer_kind(eng::renderer_kind_name(k), &back));
        EXPECT_EQ(back, k);
    }
    // Shared by all the bad names, so a refused parse that still stored another kind shows after
    // the loop. Matching is exact: a capital letter or trailing space is enough to refuse.
    RendererKind untouched = RendererKind::Accelerated;
    for (const char* bad : {"", "Software", "gl", "software "}) {
        EXPECT_FALSE(eng::parse_renderer_kind(bad, &untouched)) << bad;
    }
    EXPECT_EQ(untouched, RendererKind::Accelerated);
}

TEST(RendererChoice, SoftwareGlDriversAreRecognised) {
    struct Case {
        const char* gl_renderer;
        bool software;
    };
    // Single words mislead here: the AMD row mentions LLVM and the Intel row Mesa, yet both are
    // hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::is_software_gl(c.gl_renderer), c.software) << c.gl_renderer;
}

TEST(RendererChoice, ProbeReadsMesasSoftwareSwitch) {
    struct Case {
        const char* value;
        bool forced;
    };
    // The value counts, not mere presence: "0" and "false" leave the switch off, just like an
    // unset variable.
    const Case cases[] = {{"1", true},      {"true", true}, {"0", false},
                          {"false", false}, {"", false},    {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        // Set before each probe, which must read the environment afresh: an answer kept from "1"
        // would fail at "0".
        sdltest::ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", c.value);
        EXPECT_EQ(eng::probe_graphics().gl_forced_software, c.forced);
    }
}

}  // namespace

/*
 * Checks that windowstacking::fitInside moves a window into a usable area without changing its
 * size. A table of cases gives the expected rectangle for each placement, including windows larger
 * than the area, which end at the area's left or top edge. A fixed run of 2000 random windows,
 * each no larger than the area, must each end wholly inside it.
 */
#include "look/WindowStacking.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

struct PlacementCase
{
    const char* what;
    R window, area, expected;
};

// A usable area that does not start at the origin, as beside a panel or on a second display.
const R area { 100, 40, 1820, 1000 };

// Example: a window at x 1700 and 600 wide ends at 2300, past the area's right edge at 1920, so it
// moves to 1920 - 600 = 1320.
const PlacementCase placementCases[] = {
    { "inside: unchanged", { 300, 200, 600, 400 }, area, { 300, 200, 600, 400 } },
    { "exactly the area", area, area, area },
    { "left of the area", { -140, 200, 600, 400 }, area, { 100, 200, 600, 400 } },
    { "above the area", { 300, 0, 600, 400 }, area, { 300, 40, 600, 400 } },
    { "past the right edge", { 1700, 200, 600, 400 }, area, { 1320, 200, 600, 400 } },
    { "past the bottom", { 300, 900, 600, 400 }, area, { 300, 640, 600, 400 } },
    { "off two edges", { 1800, 1000, 600, 400 }, area, { 1320, 640, 600, 400 } },
    { "far off the top-left", { -5000, -5000, 600, 400 }, area, { 100, 40, 600, 400 } },
    { "wider than the area", { -300, 200, 2000, 400 }, area, { 100, 200, 2000, 400 } },
    { "taller than the area", { 300, 500, 600, 1200 }, area, { 300, 40, 600, 1200 } },
    { "larger than the area, off to the right",
      { 900, 900, 2000, 1200 },
      area,
      { 100, 40, 2000, 1200 } },
    { "a small display", { 0, 0, 1540, 720 }, { 0, 0, 800, 600 }, { 0, 0, 1540, 720 } },
    { "on a second display",
      { 2400, 300, 600, 400 },
      { 1920, 0, 1280, 1024 },
      { 2400, 300, 600, 400 } },
    { "left of a second display",
      { 1800, 300, 600, 400 },
      { 1920, 0, 1280, 1024 },
      { 1920, 300, 600, 400 } },
};
} // namespace

TEST (WindowPlacement, FitsInsideTheUsableAreaKeepingTheSize)
{
    for (const auto& c : placementCases)
    {
        const auto placed = windowstacking::fitInside (c.window, c.area);
        EXPECT_EQ (placed, c.expected) << c.what << ": " << placed.toString();
        EXPECT_EQ (placed.getWidth(), c.window.getWidth()) << c.what;
        EXPECT_EQ (placed.getHeight(), c.window.getHeight()) << c.what;
    }
}

TEST (WindowPlacement, AnyWindowNoLargerThanTheAreaEndsWhollyInside)
{
    // The fixed seed gives the same windows on every run; the width and height ranges exclude
    // their upper ends, so no window exceeds the area's 1820 by 1000.
    juce::Random random (18);
    for (int i = 0; i < 2000; ++i)
    {
        const R window { random.nextInt ({ -4000, 4000 }), random.nextInt ({ -4000, 4000 }),
                         random.nextInt ({ 1, 1821 }), random.nextInt ({ 1, 1001 }) };
        EXPECT_TRUE (area.contains (windowstacking::fitInside (window, area))) << window.toString();
    }
}

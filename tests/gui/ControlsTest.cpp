/*
 * Tests the small custom controls on their own, without a window: the resettable and glide sliders
 * through their popup menus, the triangle panel button's direction, hit area and painted arrow,
 * and the clip lamp against a shared atomic flag. Menu choices are applied by passing item ids
 * straight to applyMenuResult, so no menu is ever shown.
 */
#include "look/ClipIndicatorLED.h"
#include "look/ResettableSlider.h"
#include "look/Resources.h"
#include "look/TrianglePanelButton.h"

#include <gtest/gtest.h>

namespace
{
// Walks the menu's top-level items in order, counting each one and, when the optional vectors are
// given, appending its text and ticked state, so callers can check entries by position; back() is
// the last item.
int countItems (const juce::PopupMenu& menu, std::vector<juce::String>* names = nullptr,
                std::vector<bool>* ticks = nullptr)
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        ++n;
        if (names != nullptr)
            names->push_back (it.getItem().text);
        if (ticks != nullptr)
            ticks->push_back (it.getItem().isTicked);
    }
    return n;
}

} // namespace

TEST (Controls, ResettableSliderMenuJumpsToDefaultOrReset)
{
    ResettableSlider s;
    s.setRange (-10.0, 10.0);
    s.setValue (5.0);
    std::vector<juce::String> names;
    EXPECT_EQ (countItems (s.createMenu(), &names), 2);
    EXPECT_EQ (names, (std::vector<juce::String> { "default", "reset" }));

    // Never set: both go to 0.
    s.applyMenuResult (ResettableSlider::defaultItem);
    EXPECT_EQ (s.getValue(), 0.0);

    s.defaultValue = 3.0;
    s.resetValue = -20.0; // clamped by the range
    s.applyMenuResult (ResettableSlider::resetItem);
    // -20 lies below the -10 minimum, so reset lands on -10, while the default of 3 is inside the
    // range and is reached unchanged.
    EXPECT_EQ (s.getValue(), -10.0);
    s.applyMenuResult (ResettableSlider::defaultItem);
    EXPECT_EQ (s.getValue(), 3.0);
    s.applyMenuResult (0); // dismissed
    EXPECT_EQ (s.getValue(), 3.0);

    // Listeners are told later, on the message loop, never from inside the menu callback.
    int notified = 0;
    s.onValueChange = [&notified] { ++notified; };
    s.applyMenuResult (ResettableSlider::resetItem);
    // No message is pumped in this test, so the counter stays at zero even though the value has
    // moved.
    EXPECT_EQ (notified, 0);
}

TEST (Controls, GlideSliderMenuTogglesLegato)
{
    GlideSlider s;
    s.setRange (0.0, 5000.0);
    std::vector<juce::String> names;
    std::vector<bool> ticks;
    // The glide menu has a third entry, legato, after the other two; it starts unticked because
    // legato starts off.
    EXPECT_EQ (countItems (s.createMenu(), &names, &ticks), 3);
    EXPECT_EQ (names.back(), "legato");
    EXPECT_FALSE (ticks.back());

    std::vector<bool> told;
    s.onLegatoToggled = [&told] (bool on) { told.push_back (on); };
    s.setValue (100.0);
    // Each legato choice flips the flag and reports the new state, and the value stays at 100.
    s.applyMenuResult (GlideSlider::legatoItem);
    s.applyMenuResult (GlideSlider::legatoItem);
    EXPECT_EQ (told, (std::vector<bool> { true, false }));
    EXPECT_EQ (s.getValue(), 100.0);

    s.legato = true;
    ticks.clear();
    countItems (s.createMenu(), nullptr, &ticks);
    EXPECT_TRUE (ticks.back());

    // The glide menu uses its own values.
    s.GlideSlider::defaultValue = 250.0;
    s.ResettableSlider::defaultValue = 999.0;
    s.applyMenuResult (GlideSlider::defaultItem);
    EXPECT_EQ (s.getValue(), 250.0);
}

TEST (Controls, PanelButtonDirectionAndHitArea)
{
    // With the toggle off, the arrow is flipped exactly when the constructor argument is true;
    // turning the toggle on inverts that.
    for (const bool pointsLeftWhenOff : { true, false })
    {
        TrianglePanelButton button (pointsLeftWhenOff);
        EXPECT_EQ (button.getName(), "panelToggle");
        button.setToggleState (false, juce::dontSendNotification);
        EXPECT_EQ (button.isFlipped(), pointsLeftWhenOff);
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (button.isFlipped(), ! pointsLeftWhenOff);
    }

    TrianglePanelButton button (false);
    button.setSize (60, 100);
    const auto area = button.getHitArea(); // 19.8 x 44.1 centred in 60 x 100
    EXPECT_NEAR (area.getWidth(), 19.8f, 1.0e-4f);
    EXPECT_NEAR (area.getHeight(), 44.1f, 1.0e-4f);
    EXPECT_TRUE (button.hitTest (30, 50));
    EXPECT_FALSE (button.hitTest (1, 1)); // a corner of the component
    // The hit area ends at 72.05 (27.95 + 44.1), so this point near the bottom corner misses.
    EXPECT_FALSE (button.hitTest (58, 98));
    EXPECT_TRUE (button.hitTest (21, 28));  // just inside the left and top edges (20.1, 27.95)
    EXPECT_FALSE (button.hitTest (40, 50)); // right edge 39.9

    // With both artwork arguments empty, the whole component is clickable, corners included.
    TrianglePanelButton noArt (false, {}, {});
    noArt.setSize (60, 100);
    EXPECT_TRUE (noArt.hitTest (1, 1));
}

TEST (Controls, PanelButtonMirrorsItsArrow)
{
    TrianglePanelButton button (false);
    button.setSize (40, 60);
    // Paints into a fresh transparent ARGB image, so alpha alone shows where the arrow was drawn.
    const auto paint = [&button]
    {
        juce::Image image (juce::Image::ARGB, 40, 60, true);
        juce::Graphics g (image);
        button.paintEntireComponent (g, false);
        return image;
    };
    const auto right = paint();
    button.setToggleState (true, juce::dontSendNotification);
    const auto left = paint();
    // The arrow's upper corner sits on the side it points away from.
    EXPECT_GT (right.getPixelAt (12, 13).getAlpha(), 200);
    EXPECT_LT (right.getPixelAt (27, 13).getAlpha(), 60);
    EXPECT_GT (left.getPixelAt (27, 13).getAlpha(), 200);
    EXPECT_LT (left.getPixelAt (12, 13).getAlpha(), 60);
}

TEST (Controls, ClipLampFollowsTheFlag)
{
    // The test calls timerCallback by hand instead of waiting for the timer, so the shown state
    // changes exactly at each call.
    std::atomic<bool> flag { false };
    ClipIndicatorLED lamp (flag);
    lamp.setSize (30, 30);
    EXPECT_FALSE (lamp.isShownLit());

    flag = true;
    lamp.timerCallback();
    EXPECT_TRUE (lamp.isShownLit());
    const auto lit = lamp.createComponentSnapshot (lamp.getLocalBounds());
    flag = false;
    lamp.timerCallback();
    EXPECT_FALSE (lamp.isShownLit());
    const auto unlit = lamp.createComponentSnapshot (lamp.getLocalBounds());
    EXPECT_GT (lit.getPixelAt (15, 15).getBrightness(), unlit.getPixelAt (15, 15).getBrightness());

    // Without artwork: a plain ellipse inset by 2 pixels.
    ClipIndicatorLED plain (flag, {}, {});
    plain.setSize (20, 20);
    const auto image = plain.createComponentSnapshot (plain.getLocalBounds());
    // The flag is false at this point, so this is the unlit fill; column 0 is inside the 2-pixel
    // inset and stays transparent.
    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colour (0xff555555));
    EXPECT_EQ (image.getPixelAt (0, 10).getAlpha(), 0);
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The arrow that opens and closes a side panel: drawn from artwork with a soft shadow, pointing
    right or left by its toggle state, clickable only on the arrow itself. */
class TrianglePanelButton : public juce::Button
{
public:
    /** The arrow's share of its artwork's size in points. */
    static constexpr float arrowShare = 0.9f;

    explicit TrianglePanelButton (bool pointsLeftWhenOff);
    TrianglePanelButton (bool pointsLeftWhenOff, juce::Image arrow, juce::Image shadow);

    /** True when the arrow points left. */
    bool isFlipped() const;

    /** The clickable rectangle: the scaled arrow centred in the component. */
    juce::Rectangle<float> getHitArea() const;

    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    juce::Image arrowImage, shadowImage;
    juce::Rectangle<float> arrowSize, shadowSize; // in points
    bool pointsLeftWhenOff;
};

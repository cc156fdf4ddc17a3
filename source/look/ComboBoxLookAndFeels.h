#pragma once

#include "PluginFontLookAndFeel.h"

/** The shape of the arrow drawn at the right end of a combo box. */
struct ComboBoxArrow
{
    int zoneWidth;   // Z: the zone starts this far from the right edge
    int arrowWidth;  // W
    float depth;     // d: half the arrow's height
    float thickness; // T

    /** The arrow's stroke: down from the left, up to the right, in the zone at the right end. */
    juce::Path arrowPath (int width, int height) const;

    /** Draws the rounded box and its arrow (shared by both combo-box looks). */
    void drawBox (juce::Graphics&, int width, int height, juce::ComboBox&) const;
};

/** Combo boxes of the editor's modulation panel: a clear arrow, the plug-in's smaller font. */
class ComboBoxArrowLookAndFeel : public PluginFontLookAndFeel
{
public:
    static constexpr ComboBoxArrow arrow { 18, 16, 3.0f, 2.0f };

    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};

/** Combo boxes of the LFO settings window: a small arrow the text may run over. */
class NoArrowComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr ComboBoxArrow arrow { 14, 10, 1.8f, 1.5f };

    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};

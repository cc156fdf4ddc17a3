/*
 * Gives two combo box look-and-feels that draw the same rounded box through
 * ComboBoxArrow::drawBox. They differ only in where they place the text label. drawBox fills and
 * outlines the box, then strokes the V path from arrowPath in the arrow colour, with a fixed alpha
 * for enabled and disabled boxes.
 */
#include "ComboBoxLookAndFeels.h"

namespace
{
constexpr float cornerSize = 3.0f;
constexpr juce::uint8 arrowAlphaEnabled = 0xe6;
constexpr juce::uint8 arrowAlphaDisabled = 0x33;
} // namespace

juce::Path ComboBoxArrow::arrowPath (int width, int height) const
{
    // The arrow's zone sits against the right edge and is clamped to the box's width, so it never
    // starts left of 0. With a width of 100 and a zoneWidth and arrowWidth of 20, the V runs
    // through x = 82, 90 and 98.
    const auto zoneX = static_cast<float> (width - juce::jmin (width, zoneWidth));
    const auto zoneW = juce::jmin (width, arrowWidth);
    // Integer halving puts the arrow's middle on a whole pixel row.
    const auto cy = static_cast<float> (height / 2);
    juce::Path path;
    path.startNewSubPath (zoneX + 2.0f, cy - depth);
    path.lineTo (zoneX + static_cast<float> (zoneW / 2), cy + depth);
    path.lineTo (zoneX + static_cast<float> (zoneW) - 2.0f, cy - depth);
    return path;
}

void ComboBoxArrow::drawBox (juce::Graphics& g, int width, int height, juce::ComboBox& box) const
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height),
                            cornerSize);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The half-pixel offset puts the 1-pixel outline on pixel centres so it draws sharp. The width
    // and height are clamped at 0 for empty boxes.
    g.drawRoundedRectangle (0.5f, 0.5f, static_cast<float> (juce::jmax (0, width - 1)),
                            static_cast<float> (juce::jmax (0, height - 1)), cornerSize, 1.0f);

    const auto path = arrowPath (width, height);
    // withAlpha replaces the arrow colour's own alpha with the enabled or disabled value.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId)
                     .withAlpha (box.isEnabled() ? arrowAlphaEnabled : arrowAlphaDisabled));
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered,
                                              juce::PathStrokeType::butt));
}

void ComboBoxArrowLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int,
                                             int, int, int, juce::ComboBox& box)
{
    arrow.drawBox (g, width, height, box);
}

void ComboBoxArrowLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label stops 21 pixels short of the box's width, which leaves the right-hand part clear
    // for the arrow.
    label.setBounds (1, 2, box.getWidth() - 21, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void NoArrowComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int,
                                               int, int, int, juce::ComboBox& box)
{
    arrow.drawBox (g, width, height, box);
}

void NoArrowComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Here the label fills the box inside its 1-pixel outline. The qualified call takes
    // LookAndFeel_V4's font directly, bypassing any override of getComboBoxFont.
    label.setBounds (1, 1, box.getWidth() - 2, box.getHeight() - 2);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setFont (LookAndFeel_V4::getComboBoxFont (box));
}

/*
 * Turns parameter specs and plain settings rows into knob ranges, then applies ranges, captions,
 * fonts and placement tables to JUCE controls. The usual order is to derive a KnobRange with one
 * of the knobRangeOf overloads and pass it in a KnobSpec to setUpKnob. setUpKnob calls setUpRotary
 * for the slider and setUpLabel for the caption, then adds both to the owner. textWidth measures
 * text for layouts that size controls around it.
 */
#include "ControlSetup.h"

#include "EditorMetrics.h"

#include <algorithm>
#include <cmath>

namespace editor
{
KnobRange knobRangeOf (params::Index index)
{
    // Delegates with an identity conversion, so the knob shows the parameter in its own units.
    return knobRangeOf (index, [] (double value) { return value; });
}

KnobRange knobRangeOf (params::Index index, double (*toKnob) (double))
{
    // The index must be a valid position in params::specs; nothing here checks it.
    const auto& spec = params::specs[static_cast<size_t> (index)];
    const auto start = toKnob (spec.start);
    const auto end = toKnob (spec.end);
    // Sorting the converted ends keeps minimum below maximum even when the conversion reverses
    // order. For example, a negating conversion turns start 0 and end 10 into 0 and -10, giving
    // the range -10 to 0. The default goes through the same conversion but is not clamped to the
    // range.
    return { std::min (start, end), std::max (start, end), toKnob (spec.defaultValue) };
}

KnobRange knobRangeOf (const settings::Row<float>& row, double scale)
{
    const auto minimum = scale * static_cast<double> (row.minimum);
    const auto maximum = scale * static_cast<double> (row.maximum);
    // For example, a row from 0 to 1 with default 0.5 and a scale of 100 gives 0 to 100 with a
    // reset of 50. A negative scale swaps the ends, and the min and max calls put them back in
    // order.
    return { std::min (minimum, maximum), std::max (minimum, maximum),
             scale * static_cast<double> (row.defaultValue) };
}

void setUpRotary (ResettableSlider& knob, const KnobRange& range, double step, double initialValue,
                  const char* suffix, int decimals)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRange (range.minimum, range.maximum, step);
    knob.setValue (initialValue, juce::dontSendNotification);
    // Two separate targets: defaultValue holds the value shown when the knob is set up, while
    // resetValue holds the range's factory value.
    knob.defaultValue = initialValue;
    knob.resetValue = range.resetValue;
    knob.setNumDecimalPlacesToDisplay (decimals);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    // A null or empty suffix leaves the slider's existing suffix as it is.
    if (suffix != nullptr && *suffix != 0)
        knob.setTextValueSuffix (suffix);
}

void setUpKnob (juce::Component& owner, ResettableSlider& knob, juce::Label& label,
                const KnobSpec& spec)
{
    constexpr double fineStep = 0.1;
    // A knob that shows decimals moves in steps of 0.1 whatever the decimal count; every other
    // knob moves in whole units.
    setUpRotary (knob, spec.range, spec.decimals != 0 ? fineStep : 1.0, spec.initialValue,
                 spec.suffix, spec.decimals);
    owner.addAndMakeVisible (knob);

    // Only the text is given, so the caption takes LabelSpec's centred justification and keeps the
    // look's font and colour.
    setUpLabel (label, { spec.labelText });
    owner.addAndMakeVisible (label);
}

void setUpLabel (juce::Label& label, const LabelSpec& spec)
{
    label.setText (spec.text, juce::dontSendNotification);
    if (spec.font.has_value())
        label.setFont (*spec.font);
    label.setJustificationType (spec.justification);
    if (spec.colour.has_value())
        label.setColour (juce::Label::textColourId, juce::Colour (*spec.colour));
}

juce::Font plainFont (float height)
{
    return juce::Font (height, juce::Font::plain);
}

juce::Font boldFont (float height)
{
    return juce::Font (height, juce::Font::bold);
}

void place (std::initializer_list<Placement> table)
{
    for (const auto& row : table)
        row.component->setBounds (row.bounds);
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // Bounding box of the laid-out glyphs, trailing whitespace included, rounded up. A width of
    // 41.2 pixels gives 42.
    return static_cast<int> (std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth()));
}
} // namespace editor

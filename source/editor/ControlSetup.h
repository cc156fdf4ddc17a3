#pragma once

#include "engine/Parameters.h"
#include "engine/PlainSettings.h"
#include "look/ResettableSlider.h"

#include <optional>

/** The few ways the window's controls are configured, shared by its sections. */
namespace editor
{
/** A knob's travel and its factory value (what its "reset" item restores), in knob units. */
struct KnobRange
{
    double minimum;
    double maximum;
    double resetValue;
};

/** The range and default of a host parameter, for a knob that shows the parameter's value. */
KnobRange knobRangeOf (params::Index index);

/** The same for a knob that shows the parameter's value through a conversion. */
KnobRange knobRangeOf (params::Index index, double (*toKnob) (double));

/** The range and default of a plain setting, for a knob that shows it times a scale (in percent
    or cents). */
KnobRange knobRangeOf (const settings::Row<float>& row, double scale);

/** A rotary knob with its caption: what the knob set-up needs. */
struct KnobSpec
{
    const char* labelText;
    KnobRange range;
    double initialValue;
    const char* suffix;
    int decimals;
};

/** Configures a rotary knob and its caption label and adds both to the owner: range with a step
    of 0.1 when decimals are shown (else 1), editable text box below, the initial value (without
    notification: opening the window must not write anything back) as the "default", the
    range's factory value as the "reset". */
void setUpKnob (juce::Component& owner, ResettableSlider& knob, juce::Label& label,
                const KnobSpec& spec);

/** A rotary knob without caption: range, step, value, reset value, text box and suffix. */
void setUpRotary (ResettableSlider& knob, const KnobRange& range, double step, double initialValue,
                  const char* suffix, int decimals);

/** A label's text, font, justification and colour; unset options keep the look's defaults. */
struct LabelSpec
{
    juce::String text;
    std::optional<juce::Font> font = {};
    juce::Justification justification = juce::Justification::centred;
    std::optional<juce::uint32> colour = {};
};

void setUpLabel (juce::Label& label, const LabelSpec& spec);

/** A plain font of a height, or a bold one. */
juce::Font plainFont (float height);
juce::Font boldFont (float height);

/** Sets the bounds of each component in a placement table. */
struct Placement
{
    juce::Component* component;
    juce::Rectangle<int> bounds;
};
void place (std::initializer_list<Placement> table);

/** The width of a text in a font, rounded up to whole pixels. */
int textWidth (const juce::Font& font, const juce::String& text);
} // namespace editor

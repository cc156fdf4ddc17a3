#pragma once

#include "Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace params
{
/** The fifteen host parameters in table order. The processor's parameter list owns them; the
    engine and the state document reach them through this set. */
struct ParameterSet
{
    std::array<juce::RangedAudioParameter*, count> items {};

    juce::RangedAudioParameter& at (Index index) const noexcept
    {
        return *items[static_cast<size_t> (index)];
    }

    /** The real (not normalised) value. The table says which kind each parameter is, so the
        audio thread needs no run-time type check. */
    float value (Index index) const noexcept
    {
        const auto i = static_cast<size_t> (index);
        if (! specs[i].isBool)
            return static_cast<const juce::AudioParameterFloat*> (items[i])->get();
        return items[i]->getValue() >= 0.5f ? 1.0f : 0.0f;
    }

    /** Sets a real value through the host, as automation would. */
    void setValueNotifyingHost (Index index, float realValue) const
    {
        auto& parameter = at (index);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (realValue));
    }
};
} // namespace params

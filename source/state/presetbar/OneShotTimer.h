#pragma once

#include <functional>
#include <juce_events/juce_events.h>

/** A delay that belongs to the component it serves: destroyed with it, so a late expiry never
    reaches a component that is gone and nothing is left pending when the program ends (unlike
    Timer::callAfterDelay). Starting it again replaces the pending expiry. */
struct OneShotTimer : juce::Timer
{
    std::function<void()> onExpiry;

    void timerCallback() override
    {
        stopTimer();
        if (onExpiry)
            onExpiry();
    }
};

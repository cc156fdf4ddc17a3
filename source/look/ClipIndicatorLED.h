#pragma once

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>

/** The output clip lamp: polls the processor's clip flag every 33 ms. */
class ClipIndicatorLED : public juce::Component, private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 33;

    explicit ClipIndicatorLED (const std::atomic<bool>& clipFlag);
    ClipIndicatorLED (const std::atomic<bool>& clipFlag, juce::Image off, juce::Image on);
    ~ClipIndicatorLED() override;

    void paint (juce::Graphics&) override;

    bool isShownLit() const noexcept { return isLit; }

    /** One poll of the flag (the timer's work). */
    void timerCallback() override;

private:
    juce::Image offImage, onImage;
    const std::atomic<bool>& clipFlag;
    bool isLit = false;
};

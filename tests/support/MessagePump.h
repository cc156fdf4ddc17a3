#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// JUCE's own message loop step (the plug-in wrappers use it the same way); modal loops are off
// in this build, so tests pump through it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace testsupport
{
/** Delivers messages, timer callbacks and window events for a while on the calling (message)
    thread. */
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        juce::Thread::sleep (2);
    } while (juce::Time::getMillisecondCounter() < end);
}

/** Delivers whatever messages are pending, or naps briefly when there are none. */
inline void dispatchPendingMessages()
{
    if (! juce::dispatchNextMessageOnSystemQueue (true))
        juce::Thread::sleep (2);
}

/** Runs `pumpStep` until the condition holds or `timeoutMs` has passed; true if it held. The
    condition is checked once more at the end, so a slow last step still counts. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs,
                       const std::function<void()>& pumpStep = dispatchPendingMessages)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (condition())
            return true;
        pumpStep();
    }
    return condition();
}
} // namespace testsupport

#pragma once

#include <juce_events/juce_events.h>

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
} // namespace testsupport

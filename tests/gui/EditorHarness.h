// Shared by the editor tests: a processor with its editor, a recorder of what the host hears,
// a message pump, and a window stand-in that counts repaints.

#pragma once

#include "editor/Kivo_ChoirAudioProcessorEditor.h"

#include "support/MessagePump.h"

#include <functional>
#include <vector>

namespace editortest
{
/** Runs the message loop (timers, asynchronous notifications) for a while, and then until every
    message already posted has been delivered, however slowly the machine runs. */
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

using testsupport::pumpUntil;

/** What the host is told about parameters, in order. */
struct HostRecorder : juce::AudioProcessorListener
{
    struct Event
    {
        enum Kind
        {
            change,
            begin,
            end
        } kind;
        int index;
        float value;
    };

    explicit HostRecorder (juce::AudioProcessor& p)
        : processor (p)
    {
        processor.addListener (this);
    }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        const juce::SpinLock::ScopedLockType lock (eventsLock);
        events.push_back ({ Event::change, index, value });
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        const juce::SpinLock::ScopedLockType lock (eventsLock);
        events.push_back ({ Event::begin, index, 0.0f });
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        const juce::SpinLock::ScopedLockType lock (eventsLock);
        events.push_back ({ Event::end, index, 0.0f });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Event> take()
    {
        const juce::SpinLock::ScopedLockType lock (eventsLock);
        return std::exchange (events, {});
    }

    juce::AudioProcessor& processor;
    juce::SpinLock eventsLock;
    std::vector<Event> events;
};

/** A processor and its editor, as the plug-in makes them. */
struct EditorHarness
{
    EditorHarness()
        : editor (static_cast<Kivo_ChoirAudioProcessorEditor*> (processor.createEditor()))
    {
    }

    Kivo_ChoirAudioProcessor processor { &Kivo_ChoirAudioProcessorEditor::create };
    std::unique_ptr<Kivo_ChoirAudioProcessorEditor> editor;

    Kivo_ChoirAudioProcessorEditor& e() { return *editor; }

    /** A click as the user makes it (delivered through the message loop). */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        pumpMessages (20);
    }
    void clickModPanelButton() { click (editor->modPanelButton); }
    void clickDetunePanelButton() { click (editor->detunePanelButton); }
    /** Sets the panels by clicking their buttons as needed. */
    void setPanels (bool modOpen, bool detuneOpen)
    {
        if (editor->isModPanelOpen() != modOpen)
            editor->modPanelButton.setToggleState (modOpen, juce::sendNotificationSync);
        if (editor->isDetunePanelOpen() != detuneOpen)
            editor->detunePanelButton.setToggleState (detuneOpen, juce::sendNotificationSync);
    }

    /** A component's bounds in the window's coordinates; one that was never added keeps the
        main-area coordinates it was placed in. */
    juce::Rectangle<int> boundsInWindow (const juce::Component& c) const
    {
        if (c.getParentComponent() == nullptr)
            return c.getBounds().translated (editor->panelShift(), 0);
        return editor->getLocalArea (c.getParentComponent(), c.getBounds());
    }
};

/** Stands in for a window on the desktop and notes every area that asks to be repainted. */
class RepaintCounter : public juce::Component
{
public:
    RepaintCounter()
    {
        setVisible (true);
        addToDesktop (0);
    }
    ~RepaintCounter() override { removeFromDesktop(); }

    /** The areas asked for since the last call. */
    juce::RectangleList<int> takeRepaints()
    {
        auto areas = repaints;
        repaints.clear();
        return areas;
    }

private:
    struct Peer : juce::ComponentPeer
    {
        Peer (RepaintCounter& owner, int windowStyle)
            : ComponentPeer (owner, windowStyle)
            , counter (owner)
        {
        }
        void* getNativeHandle() const override { return nullptr; }
        void setVisible (bool) override {}
        void setTitle (const juce::String&) override {}
        void setBounds (const juce::Rectangle<int>& r, bool) override { bounds = r; }
        juce::Rectangle<int> getBounds() const override { return bounds; }
        juce::Point<float> localToGlobal (juce::Point<float> p) override
        {
            return p + bounds.getPosition().toFloat();
        }
        juce::Point<float> globalToLocal (juce::Point<float> p) override
        {
            return p - bounds.getPosition().toFloat();
        }
        void setMinimised (bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen (bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon (const juce::Image&) override {}
        bool contains (juce::Point<int> p, bool) const override
        {
            return bounds.withZeroOrigin().contains (p);
        }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop (bool) override { return false; }
        void toFront (bool) override {}
        void toBehind (ComponentPeer*) override {}
        bool isFocused() const override { return false; }
        void grabFocus() override {}
        void repaint (const juce::Rectangle<int>& area) override { counter.repaints.add (area); }
        void performAnyPendingRepaintsNow() override {}
        void setAlpha (float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return { "Software" }; }
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

        RepaintCounter& counter;
        juce::Rectangle<int> bounds;
    };

    juce::ComponentPeer* createNewPeer (int style, void*) override
    {
        return new Peer (*this, style);
    }

    juce::RectangleList<int> repaints;
};
} // namespace editortest

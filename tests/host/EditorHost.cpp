// A minimal plug-in host for the window tests: loads the built VST3 through JUCE's plug-in
// hosting, as a JUCE-based host does, shows the plug-in's editor in a window of its own and
// takes commands on standard input, so that a script can close and reopen the editor:
//
//   open   creates the editor in a new window (if none is open)
//   close  deletes the window and the editor, as a host does when the user closes it
//   quit   closes the editor and ends the program
//
// It reports on standard output: "opened W H", "resized W H", "closed". End of input quits.
// Usage: vozoz-editor-host path/to/Plugin.vst3

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace
{
void report (const juce::String& line)
{
    std::cout << line << std::endl;
}

/** Holds the editor. The native title bar keeps the X window exactly the editor's size when no
    window manager draws a frame (as under Xvfb), so a script can check that size directly. */
class EditorWindow : public juce::DocumentWindow, private juce::ComponentListener
{
public:
    EditorWindow (juce::AudioProcessorEditor* editorToShow, std::function<void()> onCloseButton)
        : DocumentWindow ("Vozoz editor host", juce::Colours::black, DocumentWindow::closeButton)
        , editor (editorToShow)
        , closeButton (std::move (onCloseButton))
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (editor.get(), true);
        editor->addComponentListener (this);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }

    ~EditorWindow() override
    {
        editor->removeComponentListener (this);
        clearContentComponent();
    }

    void closeButtonPressed() override { closeButton(); }

private:
    void componentMovedOrResized (juce::Component& component, bool, bool wasResized) override
    {
        if (wasResized)
            report ("resized " + juce::String (component.getWidth()) + " " +
                    juce::String (component.getHeight()));
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::function<void()> closeButton;
};

class EditorHostApplication : public juce::JUCEApplication, private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "vozoz-editor-host"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        const auto path = commandLine.unquoted().trim();
        if (path.isEmpty())
            return fail ("usage: vozoz-editor-host path/to/Plugin.vst3");

        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, path);
        if (found.isEmpty())
            return fail ("no plug-in found in " + path);

        juce::String error;
        plugin = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
        if (plugin == nullptr)
            return fail ("cannot load " + path + ": " + error);
        plugin->prepareToPlay (sampleRate, blockSize);

        openEditor();
        startTimer (commandPollMs);
    }

    void shutdown() override
    {
        stopTimer();
        closeEditor();
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin = nullptr;
    }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    void fail (const juce::String& message)
    {
        std::cerr << message << std::endl;
        setApplicationReturnValue (1);
        quit();
    }

    void openEditor()
    {
        if (window != nullptr)
            return;
        auto* editor = plugin->createEditorIfNeeded();
        if (editor == nullptr)
            return fail ("the plug-in made no editor");
        window = std::make_unique<EditorWindow> (editor, [this] { closeEditor(); });
        report ("opened " + juce::String (editor->getWidth()) + " " +
                juce::String (editor->getHeight()));
    }

    void closeEditor()
    {
        if (window == nullptr)
            return;
        window = nullptr;
        report ("closed");
    }

    void run (const juce::String& command)
    {
        if (command == "open")
            openEditor();
        else if (command == "close")
            closeEditor();
        else if (command == "quit")
            quit();
        else if (command.isNotEmpty())
            std::cerr << "unknown command: " << command << std::endl;
    }

    // Standard input is polled without blocking on the message thread: no reader thread to stop.
    void timerCallback() override
    {
        pollfd input { STDIN_FILENO, POLLIN, 0 };
        while (::poll (&input, 1, 0) > 0)
        {
            char bytes[256];
            const auto count = ::read (STDIN_FILENO, bytes, sizeof (bytes));
            if (count <= 0)
            {
                stopTimer();
                quit();
                return;
            }
            pending += juce::String::fromUTF8 (bytes, static_cast<int> (count));
            for (auto end = pending.indexOfChar ('\n'); end >= 0; end = pending.indexOfChar ('\n'))
            {
                run (pending.substring (0, end).trim());
                pending = pending.substring (end + 1);
            }
        }
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;
    static constexpr int commandPollMs = 50;

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<EditorWindow> window;
    juce::String pending;
};
} // namespace

START_JUCE_APPLICATION (EditorHostApplication)

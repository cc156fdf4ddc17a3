// Writes the initial state document (the factory preset) that the plug-in embeds.

#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/InitialState.h"

#include <iostream>

int main (int argc, char** argv)
{
    // Exactly one argument, the target path, is required; anything else exits with code 2.
    if (argc != 2)
    {
        std::cerr << "usage: vozoz-make-initial-state resources/default_state.bin\n";
        return 2;
    }

    // The processor is used only to supply the sound state that the document is built from.
    Kivo_ChoirAudioProcessor scratch;
    const auto document = state::makeInitialDocument (scratch.getSoundState());
    const juce::File target (
        juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    // A relative path is resolved against the working directory. A failed write exits with code 1.
    if (! target.replaceWithData (document.getData(), document.getSize()))
    {
        std::cerr << "cannot write " << target.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "wrote " << document.getSize() << " bytes to " << target.getFullPathName() << "\n";
    return 0;
}

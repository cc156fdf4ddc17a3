// Draws the plug-in's artwork into a folder: the images the build embeds, and a contact sheet.

#include "Artwork.h"

#include <algorithm>
#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vozoz-artwork output-folder\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder =
        juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Every drawn row of the resource table needs its piece: the build embeds those files.
    for (int index = 0; index < resources::count; ++index)
    {
        const auto& pieces = artwork::pieces();
        const auto drawn = std::count_if (pieces.begin(), pieces.end(),
                                          [index] (const auto& p) { return p.resource == index; });
        if (drawn != (resources::rows[index].origin == resources::Origin::drawn ? 1 : 0))
        {
            std::cerr << "the artwork does not match the resource table at "
                      << resources::rows[index].fileName << "\n";
            return 1;
        }
    }

    for (const auto& piece : artwork::pieces())
        if (! artwork::write (artwork::render (piece), folder.getChildFile (piece.fileName())))
        {
            std::cerr << "cannot write " << piece.fileName() << "\n";
            return 1;
        }

    if (! artwork::write (artwork::contactSheet(), folder.getChildFile ("contact_sheet.png")))
        return 1;
    return 0;
}

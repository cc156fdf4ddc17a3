#pragma once

#include "state/SafeFile.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>

/** What the tests of files share: a file's bytes, a folder's names, writes made to fail, the
    special files a hostile folder holds, and the time a call takes. */
namespace filechecks
{
inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

/** Every name in a folder (and below it, with recursive), hidden ones included: a temporary
    file left behind shows. */
inline juce::StringArray namesIn (const juce::File& folder, bool recursive = false)
{
    juce::StringArray names;
    for (const auto& f :
         folder.findChildFiles (juce::File::findFilesAndDirectories, recursive, "*"))
        names.add (recursive ? f.getRelativePathFrom (folder) : f.getFileName());
    names.sort (true);
    return names;
}

/** Makes the given step of every write fail while it lives. */
struct FailingStep
{
    explicit FailingStep (files::Step step)
    {
        files::setFailureInjectorForTests ([step] (files::Step s) { return s == step; });
    }
    ~FailingStep() { files::setFailureInjectorForTests ({}); }
    FailingStep (const FailingStep&) = delete;
    FailingStep& operator= (const FailingStep&) = delete;
};

inline bool makeFifo (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0644) == 0;
}

/** The files a reader must neither block on nor take for a preset, named as a test's folder
    names them: a link to /dev/zero (endless), a FIFO (an open waits for a writer), a folder and
    a link to nothing. */
struct SpecialFiles
{
    juce::File linkToDevice, fifo, folder, danglingLink;
};

/** Makes the special files "zero", "x", "y" and "dangling" as fileNamed gives them (with an
    ending, if it adds one); false when one could not be made. */
inline bool makeSpecialFiles (const std::function<juce::File (const juce::String&)>& fileNamed,
                              SpecialFiles& made)
{
    made = { fileNamed ("zero"), fileNamed ("x"), fileNamed ("y"), fileNamed ("dangling") };
    return juce::File ("/dev/zero").createSymbolicLink (made.linkToDevice, true) &&
           makeFifo (made.fifo) && made.folder.createDirectory() &&
           fileNamed ("nowhere").createSymbolicLink (made.danglingLink, true);
}

template <typename Function>
double secondsTaken (Function&& function)
{
    const auto start = std::chrono::steady_clock::now();
    function();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}
} // namespace filechecks

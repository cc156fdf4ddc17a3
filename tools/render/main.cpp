/*
 * Command-line entry point that converts the arguments after the program name to UTF-8 strings and
 * returns render::run's result as the exit code.
 */
#include "RenderJob.h"

#include <iostream>
#include <unistd.h>

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    // The braced pair reports whether stdout and stderr are each attached to a terminal.
    return render::run (args, std::cout, std::cerr,
                        { ::isatty (STDOUT_FILENO) != 0, ::isatty (STDERR_FILENO) != 0 });
}

// Starting other programs. Programs are started with posix_spawn and an
// argument vector; no text ever passes through a shell.
#pragma once

#include <string>
#include <vector>

// Splits an argument text into words: blanks separate words, double quotes
// group blanks into a word and are dropped.
std::vector<std::string> Process_SplitArguments(const char* arguments);

// Starts the program with the arguments (split as above) in the folder (the
// current one when null or empty). With wait, polls every 50 ms, pumping
// window messages, until the program has ended. False when it cannot start.
bool ExecuteProgram(const char* program, const char* arguments, const char* folder, bool wait);

// Opens a document or URL with the desktop's handler (xdg-open, the target as
// one argument). An executable file is started with the parameters instead.
bool ExecuteShell(const char* file, const char* parameters, const char* folder);

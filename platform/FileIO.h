// Whole-file reads and writes with every step checked: what the game reads is a
// regular file of a bounded size, and what it writes reports a short write, a full
// disk or a failed close as a failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class FileReadStatus {
    Ok,
    Missing,     // no such file
    Unreadable,  // it exists but cannot be opened or read (permissions, a link loop, ...)
    NotRegular,  // a directory, a device, a pipe
    TooLarge,    // past the reader's bound
};

// Reads the whole file into `out` (empty unless Ok). `error` gets a short reason otherwise.
FileReadStatus readWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string* error = nullptr);

// Creates or truncates the file and writes the bytes; false (and errno set) when a write or the
// close fails.
bool writeWholeFile(const std::string& path, std::string_view bytes);

// Writes to a new temporary file beside the target ("<path>.tmp-<pid>-<n>"), flushes it to the
// disk and renames it over the target: a write cut off half-way leaves the old file whole.
// False (errno set, the temporary removed) on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Whether a file name is one of writeFileAtomically's temporaries for `target` (a bare file name).
// `pid` gets the process that made it.
bool isTemporaryOf(std::string_view name, std::string_view target, long& pid);

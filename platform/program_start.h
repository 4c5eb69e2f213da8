// Starting a program by its path without waiting for it, and testing whether a file exists.
#pragma once

#include <QString>
#include <stdexcept>

namespace kv {

// The program could not be started; the message names it and says why.
class ProgramStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // Starts the program at path with no arguments and returns at once. Throws
    // ProgramStartError when it cannot be started (an empty path among others).
    virtual void start(const QString& path) = 0;
    // True when path names an existing file, not a folder.
    virtual bool file_exists(const QString& path) const = 0;
};

// The system's own: never through a shell, and the path is never split into words.
class SystemPrograms final : public ProgramStarter {
public:
    void start(const QString& path) override;
    bool file_exists(const QString& path) const override;
};

}  // namespace kv

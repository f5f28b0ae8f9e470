#pragma once

#include <memory>

class InstanceLock;

// The program from its start to its end. Starting takes the one-instance
// lock, sets up the folders, the start-up values and the database check,
// then shows the login form; ending (the destructor) lets a member's notice
// still on its way finish, closes the database and frees the lock.
class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // False when the program must end at once with exit code 1: another
    // program runs on the same folder, its lock file cannot be held, or the
    // database cannot be opened or its employees read (the message has been
    // shown).
    bool started() const { return m_started; }

private:
    std::unique_ptr<InstanceLock> m_lock;
    bool m_started = false;
};

// Starts the program and runs until the last window closes. Returns the
// program's exit code (1 when it could not start).
int RunProgram();

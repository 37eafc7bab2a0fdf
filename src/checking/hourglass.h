#pragma once

// The hourglass pointer for one check operation: set unless an operation
// around it already set it, and restored only by the one that set it.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool set_;
};

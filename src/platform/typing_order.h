#pragma once

// What is typed keeps its order. The input method hands the character it
// composed (a dead key and its letter, a compose sequence) to its box at
// once, while the keys typed before it may still wait in the toolkit's
// queue, as they do while the program is busy; those keys are delivered
// first. Installing again is harmless.
void keepTypingInOrder();

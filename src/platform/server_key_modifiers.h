#pragma once

#include <Qt>

// The modifiers the window system held at the last key it reported, read
// as the key arrives, before the toolkit queues it. An input method hands
// the character it composed to its box at once, ahead of the keys queued
// before it, so the toolkit's own modifiers are those of an older key by
// then; these are the ones of the key that completed the character. Where
// no key came this way (the offscreen platform), the toolkit's own.
Qt::KeyboardModifiers serverKeyModifiers();

// Starts reading them; installing again is harmless.
void watchServerKeyModifiers();

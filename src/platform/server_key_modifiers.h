#pragma once

#include <Qt>

// The modifiers the window system held at the last key it reported, read
// as the key arrives, before the toolkit queues it. An input method hands
// the character it composed to its box at once, ahead of the keys queued
// before it, so the toolkit's own modifiers are those of an older key by
// then; these are the ones of the key that completed the character. Where
// no key came this way (the offscreen platform), the toolkit's own.
Qt::KeyboardModifiers serverKeyModifiers();

// The modifiers a key's window-system state (its native modifiers) holds.
Qt::KeyboardModifiers serverModifiersOf(quint32 state);

// A key that waited is read again: the modifiers reported are its own.
void useServerKeyModifiers(Qt::KeyboardModifiers held);

// Starts reading them; installing again is harmless.
void watchServerKeyModifiers();

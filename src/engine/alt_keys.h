#pragma once

// Alt with a key that stands for a character is an access key: where no
// menu, control or open menu takes it, it types nothing into any box, cell
// or list. AltGr types its character as before: it is no Alt to the toolkit
// here, and is Ctrl+Alt where it is one. Installed once on the application.
void InstallAltKeysTypeNothing();

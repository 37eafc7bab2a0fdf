#pragma once

// Loads the toolkit's own Hungarian texts (the text boxes' context menus,
// file dialogs, standard buttons the program does not caption itself), once
// per process; the program's own texts are Hungarian already.
void installToolkitTranslation();

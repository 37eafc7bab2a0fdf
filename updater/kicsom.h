// The start window: warns before the update and runs it on "&Ok".
#pragma once

#include <QDialog>

namespace duzedozir {

class Messages;

class Kicsom : public QDialog {
    Q_OBJECT
public:
    explicit Kicsom(Messages& messages, QWidget* parent = nullptr);

    // Checks for the tool and the archive in the current directory, unpacks
    // the archive there behind the wait box and reports the outcome.
    void RunUpdate();

    // An update cut off while its files moved left the program folder
    // without its old files: they go back before anything else, and the
    // user is told. The program calls it before the window shows.
    void RecoverInterruptedUpdate();

private:
    Messages& messages_;
};

} // namespace duzedozir

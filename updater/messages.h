// Every message box of the updater goes through this seam, so tests can read
// the texts without a box waiting for a click.
#pragma once

#include <QString>

class QWidget;

namespace duzedozir {

class Messages {
public:
    virtual ~Messages() = default;
    // An OK box without icon, titled with the program's own name.
    virtual void inform(QWidget* parent, const QString& text) = 0;
};

class BoxMessages final : public Messages {
public:
    void inform(QWidget* parent, const QString& text) override;
};

} // namespace duzedozir

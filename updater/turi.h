// The wait box shown while the archive is unpacked.
#pragma once

#include <QWidget>

namespace duzedozir {

class Turi : public QWidget {
    Q_OBJECT
public:
    // Places itself just below and right of the start window's corner.
    explicit Turi(QWidget* kicsom);
};

} // namespace duzedozir
